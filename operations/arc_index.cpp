#include "operations/arc_index.h"

#include <algorithm>

#include "core/hash_table.h"
#include "operations/sort_few.h"

namespace morvane {

namespace {

// The number of nodes and of arcs that t's root reaches; a walk over t.
std::pair<size_t, size_t> count_reachable(Transducer& t) {
  t.advance_generation();
  Transducer::was_visited(t.root, t.generation);
  std::vector<Node*> pending{&t.root};
  size_t nodes = 0, arcs = 0;
  while (!pending.empty()) {
    Node* node = pending.back();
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

ArcIndex::ArcIndex(Transducer& t) {
  // The arrays are made to their size at once: the index of a large transducer
  // holds hundreds of thousands of entries.
  auto [node_count, arc_count] = count_reachable(t);
  nodes_.reserve(node_count);
  std::vector<const Node*> numbered;  // the nodes by their numbers
  numbered.reserve(node_count);
  arcs_.reserve(arc_count);
  groups_.reserve(arc_count + 1);
  // The nodes are numbered as they are found and copied depth first, so that the
  // records of a path lie close together.
  HashTable<const Node*, NodeId, AddressHash> ids(node_count);
  auto id_of = [&](const Node& node) {
    auto [id, fresh] = ids.insert(&node, static_cast<NodeId>(nodes_.size()));
    if (fresh) {
      numbered.push_back(&node);
      nodes_.push_back(NodeRecord{0, 0, 0, node.final});
    }
    return std::pair{*id, fresh};
  };
  std::vector<NodeId> pending{id_of(t.root).first};
  // A node's arcs in ALL_ARCS order, then sorted by left Character and position.
  struct Entry {
    uint64_t key;  // left Character above, position in ALL_ARCS order below
    const Arc* arc;
  };
  std::vector<Entry> sorted;
  while (!pending.empty()) {
    NodeId id = pending.back();
    pending.pop_back();
    sorted.clear();
    for (ArcIterator it(numbered[id]->arcs, ALL_ARCS); !it.done(); it.advance())
      sorted.push_back(Entry{uint64_t{left_of(it.current()->label)} << 32 | sorted.size(), it.current()});
    internal::sort_few(sorted.begin(), sorted.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    auto groups_begin = static_cast<uint32_t>(groups_.size());
    nodes_[id].arcs_begin = static_cast<uint32_t>(arcs_.size());
    for (const Entry& entry : sorted) {
      const Arc* arc = entry.arc;
      if (groups_.size() == groups_begin || groups_.back().left != left_of(arc->label))
        groups_.push_back(Group{left_of(arc->label), 0});
      auto [target, fresh] = id_of(*arc->target);
      if (fresh) pending.push_back(target);
      arcs_.push_back(IndexedArc{arc->label, target});
      groups_.back().end = static_cast<uint32_t>(arcs_.size());
    }
    nodes_[id].groups_begin = groups_begin;
    nodes_[id].groups_end = static_cast<uint32_t>(groups_.size());
  }
  groups_.shrink_to_fit();
}

ArcIndex::Range ArcIndex::arcs_with_left(NodeId id, Character c) const {
  const NodeRecord& record = nodes_[id];
  const Group* first = groups_.data() + record.groups_begin;
  const Group* last = groups_.data() + record.groups_end;
  const Group* at = std::lower_bound(first, last, c, [](const Group& g, Character left) { return g.left < left; });
  if (at == last || at->left != c) return Range{};
  return Range{at == first ? record.arcs_begin : (at - 1)->end, at->end};
}

}  // namespace morvane
