#pragma once
// Depth-first pre-order numbering of the nodes reachable from a transducer's root:
// the root is 0, and each node gets the next number when first entered, following
// arcs in ALL_ARCS order. The file format names nodes by these numbers.
#include <cassert>
#include <cstdint>

#include "core/hash_table.h"
#include "core/transducer.h"
#include "core/walk.h"

namespace morvane {

class NodeIndex {
 public:
  // Numbers every reachable node; advances the transducer's generation counter.
  explicit NodeIndex(const Transducer& t);
  int32_t count() const { return count_; }
  // The number of a reachable node.
  int32_t number(const Node* node) const {
    const int32_t* found = numbers_.find(node);
    assert(found != nullptr && "a node that the root does not reach has no number");
    return *found;
  }

 private:
  int32_t count_ = 0;
  HashTable<const Node*, int32_t, AddressHash> numbers_;
};

// Numbers the nodes, then calls visit(node, number, index) for every reachable
// node in the order of the numbers, with the index for the numbers of arc targets:
// the order in which the text forms list nodes. Two walks over t.
template <class Visit>
void for_each_numbered_node(const Transducer& t, Visit&& visit) {
  NodeIndex index(t);
  t.advance_generation();
  struct InNumberOrder : PlainVisit {
    const Transducer& t;
    const NodeIndex& index;
    Visit& visit;
    bool enter(Node& node, State*, Arc*, State&, Result&) {
      if (Transducer::was_visited(node, t.generation)) return false;
      visit(node, index.number(&node), index);
      return true;
    }
  } in_number_order{{}, t, index, visit};
  walk(t.root, in_number_order);
}

}  // namespace morvane
