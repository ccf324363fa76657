#pragma once
// The counts and properties that `morvane-fst info` reports about a transducer.
#include <cstddef>

#include "core/transducer.h"

namespace morvane::tools {

// What one walk over the reachable part of a transducer finds.
struct Statistics {
  size_t nodes = 0;
  size_t arcs = 0;
  size_t final_nodes = 0;
  size_t epsilon_arcs = 0;  // arcs whose Label is 0
  bool cyclic = false;      // some reachable node lies on a cycle
};

// Walks t once (advancing its generation counter; `forward` marks the nodes on the
// current path).
Statistics statistics_of(const Transducer& t);

}  // namespace morvane::tools
