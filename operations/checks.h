#pragma once
// Whole-transducer tests and pruning: emptiness, reachable cycles that write nothing
// on the right side, cutting arcs that lead nowhere, and laying one minimal
// transducer onto another.
#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

// The nodes on the current path of a cycle search; membership only.
using PathSet = HashTable<const Node*, bool, AddressHash>;

// True when t accepts nothing. A transducer not marked minimised is minimised into
// a temporary first; for a minimised one this is a look at the root.
bool is_empty(Transducer& t);

// True when a cycle of arcs whose right Character is 0 can be reached from the
// root; then the Labels of the path from the node where the search began to the
// closing arc are written to the standard error stream, one a line, closing arc
// first. Walks t.
bool has_right_epsilon_cycle(Transducer& t);

// The walk of has_right_epsilon_cycle: below node (walked after the caller advanced
// t's generation), searches every newly entered node for such a cycle.
bool scan_for_cycle(Transducer& t, Node& node);

// True when a path of arcs with right Character 0 from node closes a cycle with a
// node of `path` or of itself; writes the path's Labels as has_right_epsilon_cycle
// describes. The nodes of the path searched are added to and taken off `path`.
bool cycle_from(Node& node, PathSet& path, const Alphabet& alphabet);

// Removes, in place, every arc into a node from which no final node can be
// reached. Nodes stay in the pool; nothing is freed.
void prune(Transducer& t);

// The first walk of prune: true when a final node can be reached from node. Every
// node reachable from node gets its verdict in node.forward (itself when
// productive, else null); nodes entered by earlier walks of this generation are
// taken as already judged.
bool mark_productive(Transducer& t, Node& node);

// The second walk of prune: removes the arcs below node whose target is dead, and
// returns whether node is dead (judged unproductive and left without arcs).
bool cut_dead_arcs(Transducer& t, Node& node);

// True when the minimal form of first can be laid onto the minimal form of second,
// node for node, one to one, with equal finality and a same-Label arc of second for
// every arc of first. Operands not marked minimised are minimised into temporaries.
// A transducer given as both operands matches itself.
bool matches(Transducer& first, Transducer& second);

// The walk of matches from the pair (x, y); x belongs to ta, y to tb, whose
// generation counters the caller advanced. Pairs are recorded in the `forward` links.
bool match_nodes(Transducer& ta, Node& x, Node& y, Transducer& tb);

}  // namespace morvane
