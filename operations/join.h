#pragma once
// Concatenation, union and closure: transducers joined by epsilon arcs, nothing
// determinised. Each operand is walked once; results are owned by the caller and
// have `deterministic` and `minimised` false.
#include <memory>

#include "core/transducer.h"

namespace morvane {

class Workspace;

// The string pairs of first followed by those of second.
std::unique_ptr<Transducer> concatenate(const Transducer& first, const Transducer& second);
// The same with the result's pool on the workspace's spare blocks.
std::unique_ptr<Transducer> concatenate(const Transducer& first, const Transducer& second, Workspace& workspace);
// The string pairs of either operand.
std::unique_ptr<Transducer> unite(const Transducer& first, const Transducer& second);
// Any number of string pairs of the operand in a row, none included. Every final
// node gets an epsilon arc back to the root, which is made final; when an arc leads
// back to the operand's root, the copy of that root is a node of its own behind an
// epsilon arc from the root, so that no path accepts by merely returning to it.
std::unique_ptr<Transducer> star(const Transducer& operand);

namespace internal {

// Below node (walked after the caller advanced t's generation), every final node
// becomes non-final and gets an epsilon arc to target, after its own arcs were walked.
void link_finals(Transducer& t, Node& node, Node& target);

}  // namespace internal

}  // namespace morvane
