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
  // The array is made to its size at once: the index of a large transducer holds
  // hundreds of thousands of entries.
  auto [node_count, arc_count] = count_reachable(t);
  entries_.resize(node_count + arc_count);
  // A node's record is laid out when the node is found, so that its number is
  // known for the arcs that lead to it; its arcs are copied when it comes off the
  // stack, depth first, so that the records of a path lie close together.
  HashTable<const Node*, NodeId, AddressHash> numbers(node_count);
  numbers.reserve_entries(node_count);
  uint32_t laid_out = 0;
  struct Pending {
    NodeId number;
    const Node* node;
  };
  std::vector<Pending> pending;  // found, not yet copied
  auto number_of = [&](const Node& node) {
    auto [number, fresh] = numbers.insert(&node, laid_out);
    if (fresh) {
      uint32_t arcs = node.arcs.arc_count();
      entries_[laid_out] = IndexedArc{arcs, node.final ? 1u : 0u};
      laid_out += 1 + arcs;
      pending.push_back(Pending{*number, &node});
    }
    return *number;
  };
  number_of(t.root);
  // A node's arcs in ALL_ARCS order, then sorted by left Character and position.
  struct Entry {
    uint64_t key;  // left Character above, position in ALL_ARCS order below
    const Arc* arc;
  };
  std::vector<Entry> sorted;
  while (!pending.empty()) {
    auto [number, node] = pending.back();
    pending.pop_back();
    sorted.clear();
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance())
      sorted.push_back(Entry{uint64_t{left_of(it.current()->label)} << 32 | sorted.size(), it.current()});
    internal::sort_few(sorted.begin(), sorted.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
    uint32_t at = number + 1;
    for (const Entry& entry : sorted) {
      entries_[at++] = IndexedArc{entry.arc->label, number_of(*entry.arc->target)};
      mark(entry.arc->label);
    }
  }
}

ArcIndex::ArcIndex(NodeRecords&& records) : entries_(std::move(records.entries)) {
  // A node is numbered by the position of its record.
  std::vector<NodeId> number_of(records.node_count);
  for (uint32_t node = 0, at = 0; node < records.node_count; ++node) {
    number_of[node] = at;
    at += 1 + entries_[at].label;
  }
  // A node's arcs in file order are its arcs in the order they were added, so
  // reversed they stand newest first. Sorted stably by left Character, the epsilon
  // arcs before the labelled ones of left Character 0, they then stand in ALL_ARCS
  // order within each left Character.
  auto group = [](const IndexedArc& arc) { return uint32_t{left_of(arc.label)} << 1 | (arc.label != 0 ? 1 : 0); };
  auto before = [&group](const IndexedArc& x, const IndexedArc& y) { return group(x) < group(y); };
  for (NodeId head : number_of) {
    IndexedArc* arcs = entries_.data() + head + 1;
    IndexedArc* arcs_end = arcs + entries_[head].label;
    std::reverse(arcs, arcs_end);
    for (IndexedArc* arc = arcs; arc != arcs_end; ++arc) {
      arc->target = number_of[arc->target];
      mark(arc->label);
    }
    internal::stable_sort_few(arcs, arcs_end, before);
  }
}

bool ArcIndex::may_stand_for(const Transducer& t) const {
  // The Labels are compared as a multiset by their number, sum and sum of squares:
  // no allocation and no sorting, since this runs at every composition.
  struct Sums {
    uint64_t count = 0, sum = 0, squares = 0;
    void add(Label l) {
      ++count;
      sum += l;
      squares += uint64_t{l} * l;
    }
    bool operator==(const Sums&) const = default;
  } copied, given;
  for (uint32_t at = ROOT + 1; at < end_of(ROOT); ++at) copied.add(entries_[at].label);
  for (ArcIterator it(t.root.arcs, ALL_ARCS); !it.done(); it.advance()) given.add(it.current()->label);
  return final(ROOT) == t.root.final && copied == given;
}

}  // namespace morvane
