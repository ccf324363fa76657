#pragma once
// Copying and projection. Both walk the source once (advancing its generation
// counter and overwriting the marks and `forward` links of its reachable nodes) and
// return a new transducer owned by the caller.
#include <memory>

#include "core/transducer.h"

namespace morvane {

// A transducer with the graph of source. swap_levels exchanges the two sides of
// every Label; a given Alphabet makes every Character be re-coded by its name into
// the result's Alphabet, which starts from that Alphabet. Flags and root finality
// are taken from the source; each list of an image holds its arcs in the reverse
// order of the source's list.
std::unique_ptr<Transducer> copy(const Transducer& source, bool swap_levels = false,
                                 const Alphabet* alphabet = nullptr);

// Keeps one side of every Label: l:r becomes l:l (keep_left) or r:r. Never marked
// deterministic.
std::unique_ptr<Transducer> project(const Transducer& source, bool keep_left);

namespace internal {

// Copies the part of source reachable from node into result and returns the
// node's image (a node already entered in the current walk gives its existing
// image). The caller has advanced source's generation counter for this walk.
Node* copy_node(const Transducer& source, const Node& node, Transducer& result, bool swap_levels, bool recode);

// The Label of an image arc: sides swapped if asked; re-coded by name into target
// (left side first, and entered in its Label set) if recode. A Character that has
// no name in source's Alphabet keeps its code.
Label relabel(const Transducer& source, Label l, bool swap_levels, bool recode, Alphabet& target);

}  // namespace internal

}  // namespace morvane
