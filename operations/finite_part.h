#pragma once
// Finite parts of a cyclic transducer, for listing a set of strings that its
// cycles make infinite.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/transducer.h"

namespace morvane {

// Removes, in place, every arc that closes a cycle in a depth-first walk from the
// root (an arc into a node still on the walk's path), which leaves t acyclic; the
// walk follows ALL_ARCS order. True if an arc was removed. Walks t, and leaves
// `forward` null in every reachable node.
bool cut_cycles(Transducer& t);

// The most nodes that bounded_length makes before it refuses.
inline constexpr size_t MAX_BOUNDED_NODES = size_t{1} << 22;

// The Label sequences of t of at most max_length Labels, as a new transducer with
// t's Alphabet; `cut` is set when t has longer ones. t must have no epsilon arcs
// (a deterministic transducer has none): each arc counts one Label. Walks t. Throws
// "the strings of at most N symbols need more than M nodes; give a smaller length"
// for a result of more than MAX_BOUNDED_NODES nodes.
std::unique_ptr<Transducer> bounded_length(const Transducer& t, uint32_t max_length, bool& cut);

// The number of paths from the root of an acyclic t to its final nodes (for a
// deterministic t, the number of its Label sequences), or limit + 1 when there are
// more: a few dozen nodes can hold more paths than any integer counts. Walks t.
uint64_t count_paths(const Transducer& acyclic, uint64_t limit);

}  // namespace morvane
