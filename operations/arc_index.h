#pragma once
// A flat copy of a transducer's arcs for composition, made once: each node that the
// root reaches gets a number (the root 0) and a record (its finality and its arcs
// grouped by left Character, ascending, each group in ALL_ARCS order), and each
// arc is copied as its Label and the number of its target. Composition with an
// index of its second operand steps through arrays -- only the arcs that match,
// with no per-node look-up and no pool-linked lists -- with the same steps in the
// same order as a scan of the lists, and names the second operand's nodes by their
// numbers.
//
// Meant for a transducer that is the second operand of many compositions (the
// generator's morphology). It stands for every transducer with the same nodes and
// arcs (each one read from the same file): it holds no reference to the
// transducer it was made from. It is only read once made, so threads may compose
// with one index at the same time.
#include <cstdint>
#include <vector>

#include "core/transducer.h"

namespace morvane {

class ArcIndex {
 public:
  // The number of a node in the index.
  using NodeId = uint32_t;
  static constexpr NodeId ROOT = 0;
  // An arc: its Label and the number of its target.
  struct IndexedArc {
    Label label;
    NodeId target;
  };
  // A run of arcs, positions [begin, end) of the index.
  struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
  };

  // Copies the arcs of every node that t's root reaches; a walk over t (advances
  // its generation counter).
  explicit ArcIndex(Transducer& t);

  bool final(NodeId id) const { return nodes_[id].final; }
  // The arcs of the node whose left Character is c, in ALL_ARCS order.
  Range arcs_with_left(NodeId id, Character c) const;
  const IndexedArc& arc(uint32_t position) const { return arcs_[position]; }

 private:
  struct Group {
    Character left;
    uint32_t end;  // the group's arcs end here and begin where the one before ends
  };
  struct NodeRecord {
    uint32_t groups_begin;  // positions [groups_begin, groups_end) of groups_
    uint32_t groups_end;
    uint32_t arcs_begin;  // where the node's first group begins
    bool final;
  };

  std::vector<NodeRecord> nodes_;
  std::vector<Group> groups_;  // per node, ascending left Character
  std::vector<IndexedArc> arcs_;
};

}  // namespace morvane
