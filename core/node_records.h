#pragma once
// The node section of a transducer file as one array, which the file reader hands
// out instead of building the graph, so that a flat copy of the arcs can be made
// from it in place.
#include <cstdint>
#include <vector>

#include "core/types.h"

namespace morvane {

// An entry of NodeRecords: an arc, or the head of a node's record.
struct RecordEntry {
  Label label;
  uint32_t target;
};

// The records in the order of the node numbers (which is the order in which the
// reader creates the nodes; the root is 0). A record is a head -- `label` the
// number of the node's arcs, `target` 1 for a final node, else 0 -- followed by
// an entry for each arc in file order, the order in which the arcs were added to
// the node (its lists, newest first, hold them in reverse): its Label and the
// number of its target, which is below node_count.
struct NodeRecords {
  std::vector<RecordEntry> entries;
  uint32_t node_count = 0;
};

}  // namespace morvane
