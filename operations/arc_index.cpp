#include "operations/arc_index.h"

#include <algorithm>

#include "core/hash_table.h"
#include "operations/sort_few.h"

namespace morvane {

namespace {

// The number of nodes and of arcs that t's root reaches; a walk over t.
std::pair<size_t, size_t> count_reachable(const Transducer& t) {
  t.advance_generation();
  Transducer::was_visited(t.root, t.generation);
  std::vector<const Node*> pending{&t.root};
  size_t nodes = 0, arcs = 0;
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    ++nodes;
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      ++arcs;
      if (!Transducer::was_visited(*it.current()->target, t.generation)) pending.push_back(it.current()->target);
    }
  }
  return {nodes, arcs};
}

}  // namespace

ArcIndex::ArcIndex(const Transducer& t) {
  // The arrays are made to their size at once: the index of a large transducer
  // holds hundreds of thousands of entries.
  auto [node_count, arc_count] = count_reachable(t);
  nodes_.reserve(node_count);
  arcs_.reserve(arc_count);
  // The nodes are numbered as they are found and copied depth first, so that the
  // records of a path lie close together.
  HashTable<const Node*, NodeId, AddressHash> ids(node_count);
  ids.reserve_entries(node_count);
  auto id_of = [&](const Node& node) {
    auto [id, fresh] = ids.insert(&node, static_cast<NodeId>(nodes_.size()));
    if (fresh) nodes_.push_back(NodeRecord{0, 0, node.final});
    return std::pair{*id, fresh};
  };
  // The nodes found and not yet copied.
  struct Pending {
    NodeId id;
    const Node* node;
  };
  std::vector<Pending> pending{{id_of(t.root).first, &t.root}};
  // A node's arcs in ALL_ARCS order, then sorted by left Character and position.
  struct Entry {
    uint64_t key;  // left Character above, position in ALL_ARCS order below
    const Arc* arc;
  };
  std::vector<Entry> sorted;
  while (!pending.empty()) {
    auto [id, node] = pending.back();
    pending.pop_back();
    sorted.clear();
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance())
      sorted.push_back(Entry{uint64_t{left_of(it.current()->label)} << 32 | sorted.size(), it.current()});
    internal::sort_few(sorted.begin(), sorted.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    nodes_[id].arcs_begin = static_cast<uint32_t>(arcs_.size());
    for (const Entry& entry : sorted) {
      auto [target, fresh] = id_of(*entry.arc->target);
      if (fresh) pending.push_back({target, entry.arc->target});
      arcs_.push_back(IndexedArc{entry.arc->label, target});
    }
    nodes_[id].arcs_end = static_cast<uint32_t>(arcs_.size());
  }
}

bool ArcIndex::may_stand_for(const Transducer& t) const {
  const NodeRecord& root = nodes_[ROOT];
  if (root.final != t.root.final) return false;
  std::vector<Label> copied, given;
  for (uint32_t at = root.arcs_begin; at < root.arcs_end; ++at) copied.push_back(arcs_[at].label);
  for (ArcIterator it(t.root.arcs, ALL_ARCS); !it.done(); it.advance()) given.push_back(it.current()->label);
  std::sort(copied.begin(), copied.end());
  std::sort(given.begin(), given.end());
  return copied == given;
}

uint32_t ArcIndex::first_with_left(NodeId id, Character c) const {
  const NodeRecord& record = nodes_[id];
  const IndexedArc* at = arcs_.data() + record.arcs_begin;
  const IndexedArc* end = arcs_.data() + record.arcs_end;
  // Most nodes have a few arcs: a scan finds the place sooner than a binary search.
  if (end - at > 8)
    at = std::lower_bound(at, end, c, [](const IndexedArc& arc, Character left) { return left_of(arc.label) < left; });
  else
    while (at != end && left_of(at->label) < c) ++at;
  return static_cast<uint32_t>(at - arcs_.data());
}

}  // namespace morvane
