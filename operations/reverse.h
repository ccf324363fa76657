#pragma once
// Reversal: the transducer that reads every accepted Label sequence backwards (the
// Labels themselves keep their sides).
#include <memory>

#include "core/transducer.h"

namespace morvane {

class Workspace;

// A new transducer whose root has an epsilon arc to the image of every final
// source node and whose arcs are the source's arcs turned round. Walks the source
// once.
std::unique_ptr<Transducer> reverse(const Transducer& source);
// The same with the result's pool on the workspace's spare blocks.
std::unique_ptr<Transducer> reverse(const Transducer& source, Workspace& workspace);

namespace internal {

// reverse(source) with an empty Alphabet (for an intermediate whose Alphabet nobody
// reads), its pool on the workspace's spare blocks when there is a workspace.
std::unique_ptr<Transducer> reverse_graph(const Transducer& source, Workspace* workspace);

}  // namespace internal

}  // namespace morvane
