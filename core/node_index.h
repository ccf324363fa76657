#pragma once
// Depth-first pre-order numbering of the nodes reachable from a transducer's root:
// the root is 0, and each node gets the next number when first entered, following
// arcs in ALL_ARCS order. The file format names nodes by these numbers.
#include <cstdint>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

class NodeIndex {
 public:
  // Numbers every reachable node; advances the transducer's generation counter.
  explicit NodeIndex(Transducer& t);
  int32_t count() const { return count_; }
  // The number of a reachable node.
  int32_t number(const Node* node) const { return *numbers_.find(node); }

 private:
  int32_t count_ = 0;
  HashTable<const Node*, int32_t, AddressHash> numbers_;
};

}  // namespace morvane
