#pragma once
// A flat copy of a transducer's arcs for composition, made once: each node that the
// root reaches gets a record (its finality and the number of its arcs) followed by
// its arcs, sorted by left Character and, within one, in ALL_ARCS order; each arc
// is copied as its Label and the number of its target, which is the position of
// the target's record (the root 0). Composition with an index of its second
// operand steps through one array -- only the arcs that match, with no per-node
// look-up and no pool-linked lists, a node's record on the cache line of its first
// arcs -- with the same steps in the same order as a scan of the lists, and names
// the second operand's nodes by their numbers.
//
// Meant for a transducer that is the second operand of many compositions (the
// generator's morphology). It stands for every transducer with the same nodes and
// arcs (each one read from the same file): it holds no reference to the
// transducer it was made from. It is only read once made, so threads may compose
// with one index at the same time.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/node_records.h"
#include "core/transducer.h"

namespace morvane {

class ArcIndex {
 public:
  // The number of a node in the index.
  using NodeId = uint32_t;
  static constexpr NodeId ROOT = 0;
  // An arc: its Label and the number of its target. (The same entries as a file's
  // records, whose layout the index keeps.)
  using IndexedArc = RecordEntry;

  // Copies the arcs of every node that t's root reaches; a walk over t (advances
  // its generation counter).
  explicit ArcIndex(const Transducer& t);
  // The index of a transducer read from a file, made in place from the records
  // that read_node_records gave (storage/transducer_file.h), without the graph.
  // Every node counts as reached.
  explicit ArcIndex(NodeRecords&& records);

  // False when t is certainly not a transducer that the index stands for: its root
  // differs from the one copied in finality, number of arcs or their Labels. A
  // look at the root only, cheap enough for an assertion at every composition.
  bool may_stand_for(const Transducer& t) const;

  bool final(NodeId id) const { return entries_[id].target != 0; }
  // Where the arcs of the node whose left Character is c begin, in ALL_ARCS order;
  // they run up to the first position whose Label has another left Character or
  // that is the node's end (end_of).
  uint32_t first_with_left(NodeId id, Character c) const {
    const IndexedArc* at = entries_.data() + id + 1;
    const IndexedArc* end = at + entries_[id].label;
    // Most nodes have a few arcs: a scan finds the place sooner than a binary
    // search. The arcs with an epsilon left side, asked for at every pair of a
    // composition, come first.
    if (c != 0) {
      if (end - at > 8)
        at = std::lower_bound(at, end, c,
                              [](const IndexedArc& arc, Character left) { return left_of(arc.label) < left; });
      else
        while (at != end && left_of(at->label) < c) ++at;
    }
    return static_cast<uint32_t>(at - entries_.data());
  }
  uint32_t end_of(NodeId id) const { return id + 1 + entries_[id].label; }
  const IndexedArc& arc(uint32_t position) const { return entries_[position]; }
  // Whether some arc has c as its left Character; as either Character.
  bool has_left(Character c) const { return (lefts_[c / 64] >> (c % 64) & 1) != 0; }
  bool has_character(Character c) const { return (characters_[c / 64] >> (c % 64) & 1) != 0; }

 private:
  // Every node's record, then its arcs. A record is an entry whose `label` holds
  // the number of the node's arcs and whose `target` is 1 for a final node, else 0.
  std::vector<IndexedArc> entries_;
  // One bit for each Character: whether it is the left Character of some arc; a
  // Character of some arc.
  std::vector<uint64_t> lefts_ = std::vector<uint64_t>(65536 / 64);
  std::vector<uint64_t> characters_ = std::vector<uint64_t>(65536 / 64);
  // Marks the Characters of an arc's Label in both.
  void mark(Label l) {
    for (Character c : {left_of(l), right_of(l)}) characters_[c / 64] |= uint64_t{1} << (c % 64);
    lefts_[left_of(l) / 64] |= uint64_t{1} << (left_of(l) % 64);
  }
};

}  // namespace morvane
