#pragma once
// The minimal transducer of an acyclic operand, made in one walk instead of the
// four passes of the double reversal.
//
// The double reversal gives the minimal deterministic transducer of the operand's
// Label sequences with every node able to reach a final node; that transducer is
// unique up to the naming of its nodes. The second subset construction gives each
// node's arcs in the order of a Label table: by Label modulo 53, ascending (each
// arc put in front of the list), as long as a node has at most 52 Labels and no
// two of them share a remainder -- otherwise the order depends on the sets it was
// made from. Where those conditions hold, every walk of the result from its root
// (the output enumeration's, the file writer's) meets the same finality and the
// same arcs in the same order, however it was made.
//
// The futures are found bottom-up in one walk: a node's future is its finality and,
// for each Label, the future its arcs lead to, taking in what its epsilon arcs
// reach; nodes with equal futures share one, which stands for them in the result.
// That needs an operand without cycles in which no Label leads from one node (with
// what its epsilon arcs reach) to two different futures.
#include <memory>

#include "core/transducer.h"

namespace morvane {

class Workspace;

namespace internal {

// What minimise_for_lookups(operand, {.workspace = workspace}) gives, up to the
// naming of the nodes (the same finality and arcs in the same order from the root
// on, the same flags), with a copy of the operand's Alphabet; or null when the
// operand has a cycle, when a Label leads from one of its nodes to two different
// futures, or when a node would have more than 52 Labels or two of one remainder
// modulo 53. Walks the operand (its counter, marks and `forward` links are
// overwritten). The result's pool may hold nodes that its root does not reach. The
// workspace may be null.
std::unique_ptr<Transducer> minimise_acyclic(const Transducer& operand, Workspace* workspace);

}  // namespace internal

}  // namespace morvane
