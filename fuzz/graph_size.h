#pragma once
// The size of a transducer's graph, for the fuzz targets that write a transducer
// in another form and read it back.
#include <cstddef>
#include <utility>

#include "core/walk.h"

namespace morvane::fuzz {

// Counts the reachable nodes and their arcs.
struct CountGraph : PlainVisit {
  uint16_t generation;
  size_t nodes = 0;
  size_t arcs = 0;
  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) return false;
    ++nodes;
    arcs += node.arcs.arc_count();
    return true;
  }
};

// The reachable nodes and arcs of t (one walk).
inline std::pair<size_t, size_t> graph_size(const Transducer& t) {
  t.advance_generation();
  CountGraph count{{}, t.generation};
  walk(t.root, count);
  return {count.nodes, count.arcs};
}

}  // namespace morvane::fuzz
