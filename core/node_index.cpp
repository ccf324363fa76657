/*
 * Numbers nodes by counting them as a walk from the root first enters them.
 */
#include "core/node_index.h"

#include "core/walk.h"

namespace morvane {

namespace {

struct Numbering : PlainVisit {
  uint16_t generation;
  HashTable<const Node*, int32_t, AddressHash>& numbers;
  int32_t& count;
  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) return false;
    numbers.insert(&node, count++);
    return true;
  }
};

}  // namespace

NodeIndex::NodeIndex(const Transducer& t) {
  // Must come before the visit copies the generation, or nodes marked by an earlier walk could
  // pass for visited.
  t.advance_generation();
  Numbering visit{{}, t.generation, numbers_, count_};
  walk(t.root, visit);
}

}  // namespace morvane
