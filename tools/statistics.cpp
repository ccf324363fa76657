#include "tools/statistics.h"

#include "core/walk.h"

namespace morvane::tools {

namespace {

// Counts each node when it is first entered; a node entered again while it is still
// on the current path (its `forward` set) closes a cycle.
struct CountingVisit : PlainVisit {
  uint16_t generation;
  Statistics& statistics;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) {
      if (node.forward != nullptr) statistics.cyclic = true;
      return false;
    }
    node.forward = &node;
    ++statistics.nodes;
    if (node.final) ++statistics.final_nodes;
    statistics.arcs += node.arcs.arc_count();
    for (ArcIterator it(node.arcs, EPSILON_ARCS); !it.done(); it.advance()) ++statistics.epsilon_arcs;
    return true;
  }
  Result leave(Node& node, State&) {
    node.forward = nullptr;
    return {};
  }
};

}  // namespace

Statistics statistics_of(const Transducer& t) {
  Statistics statistics;
  t.advance_generation();
  CountingVisit visit{{}, t.generation, statistics};
  walk(t.root, visit);
  return statistics;
}

}  // namespace morvane::tools
