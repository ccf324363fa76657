#pragma once
// The arcs of a transducer's nodes grouped by their left Character, each group in
// ALL_ARCS order, made for each node the first time it is asked for. Composition
// with an index of its second operand steps only through the arcs that match,
// instead of scanning the node's whole lists for every arc of the first operand --
// with the same steps in the same order. Meant for a transducer that is the second
// operand of many compositions (the generator's morphology); valid as long as the
// arcs of that transducer do not change.
#include <cstdint>
#include <vector>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

class ArcIndex {
 public:
  // A run of arcs, positions [begin, end) of the index.
  struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
  };
  // The groups of one node, positions [begin, end) of the group list.
  struct Groups {
    uint32_t begin = 0;
    uint32_t end = 0;
  };

  // The groups of node, made now if they do not exist yet.
  Groups groups_of(const Node& node);
  // The arcs among `groups` whose left Character is c.
  Range arcs_with_left(Groups groups, Character c) const;
  Arc* arc(uint32_t position) const { return arcs_[position]; }

 private:
  struct Group {
    Character left;
    Range arcs;
  };
  HashTable<const Node*, Groups, AddressHash> nodes_{1000};
  std::vector<Group> groups_;  // per node, ascending left Character
  std::vector<Arc*> arcs_;
  std::vector<Arc*> scratch_;
};

}  // namespace morvane
