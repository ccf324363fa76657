#pragma once
// Whole-transducer tests and pruning: emptiness, reachable cycles that write nothing
// on the right side, cutting arcs that lead nowhere, and laying one minimal
// transducer onto another.
#include "core/transducer.h"

namespace morvane {

// True when t accepts nothing. A transducer not marked minimised is minimised into
// a temporary first; for a minimised one this is a look at the root.
bool is_empty(const Transducer& t);

// True when no node that the root reaches has an epsilon arc or two arcs with the
// same Label: what `deterministic` promises, found out. Walks t.
bool is_deterministic(const Transducer& t);

// True when a cycle of arcs whose right Character is 0 can be reached from the
// root; then the Labels of the path from the node where the search began to the
// closing arc are given as warnings (core/notices.h), one a line, closing arc
// first. Walks t.
bool has_right_epsilon_cycle(const Transducer& t);

// Removes, in place, every arc into a node from which no final node can be
// reached. Nodes stay in the pool; nothing is freed.
void prune(Transducer& t);

// True when the minimal form of first can be laid onto the minimal form of second,
// node for node, one to one, with equal finality and a same-Label arc of second for
// every arc of first. Operands not marked minimised are minimised into temporaries.
// A transducer given as both operands matches itself.
bool matches(const Transducer& first, const Transducer& second);

}  // namespace morvane
