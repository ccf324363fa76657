#pragma once
// Minimisation by partition refinement: the minimal deterministic transducer of a
// transducer's Label sequences, each Label one indivisible symbol, built in
// O(m log n) time and O(m) memory for the n nodes and m arcs of the operand's
// deterministic form, whatever its shape. Double reversal (minimise.h) can take
// quadratic time on long chains such as negations; this is the method for large
// transducers.
#include <memory>

#include "core/transducer.h"

namespace morvane {

struct NodeCounter;

struct RefinementOptions {
  // When not null, called for every node that the determinisation of an operand
  // makes and for every node of the result, so that a long run can show progress.
  const NodeCounter* counter = nullptr;
};

// The minimal deterministic transducer accepting the operand's Label sequences: the
// graph that `minimise` gives, up to the order of nodes and arcs. An operand that
// is not deterministic (it has epsilon arcs, or a node with two arcs of one Label;
// its flag is not relied on) is determinised first; then the nodes from which no
// final node can be reached are dropped and the rest merged by refinement (Hopcroft's
// method, for automata whose nodes need not have an arc for every Label).
//
// The result's nodes are made depth-first from the root and each lists its arcs in
// Label order (left Character, then right), so its stored file depends on its
// Label sequences only, never on where nodes lay in memory. Its Alphabet is cut
// down as reduce_alphabet does; it is marked deterministic and minimised. The
// operand is only read.
std::unique_ptr<Transducer> minimise_by_refinement(const Transducer& operand, const RefinementOptions& options = {});

}  // namespace morvane
