#pragma once
// A transducer's graph as flat arrays, its nodes numbered from 0 (the root): what
// the file reader hands out besides the transducer it builds, so that a flat copy
// of the arcs can be made without walking the graph again.
#include <cstdint>
#include <vector>

#include "core/types.h"

namespace morvane {

// An arc of a numbered graph: its Label and the number of its target.
struct NumberedArc {
  Label label;
  uint32_t target;
};

// Node k is final when final[k] is not 0; its arcs are arcs[first_arc[k]] up to
// arcs[first_arc[k + 1]], in the order in which they were added to the node (its
// lists, newest first, hold them in reverse). first_arc has one entry more than
// there are nodes; every target is below the node count.
struct NodeArrays {
  std::vector<uint32_t> first_arc;
  std::vector<uint8_t> final;
  std::vector<NumberedArc> arcs;

  uint32_t node_count() const { return static_cast<uint32_t>(final.size()); }
};

}  // namespace morvane
