#include "operations/flag_composition.h"

#include <algorithm>
#include <utility>

#include "operations/workspace.h"

namespace morvane {

namespace internal {

// A node of the first operand, a node of the second and the flag settings that
// reached them: what one node of the result stands for.
struct FlagPair {
  const Node* first;
  FlaggedArcs::NodeId second;
  FlagStates::Id flags;
  bool operator==(const FlagPair& other) const {
    return first == other.first && second == other.second && flags == other.flags;
  }
};

struct FlagPairHash {
  size_t operator()(const FlagPair& p) const {
    uint64_t h = (reinterpret_cast<uintptr_t>(p.first) >> 3) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t{p.second} << 24 | p.flags) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
  }
};

// The scratch of a composition: the result node of each pair met, the pairs still
// to expand, and the second's nodes that one expansion reaches by flags.
struct FlagPairs {
  HashTable<FlagPair, Node*, FlagPairHash> nodes{100};
  std::vector<std::pair<FlagPair, Node*>> pending;
  std::vector<std::pair<FlaggedArcs::NodeId, FlagStates::Id>> closure;
};

}  // namespace internal

namespace {

using internal::FlagPair;
using internal::FlagPairs;

// Expands every pair reachable from the pair of roots. A pair is expanded together
// with the pairs that the flag arcs of its second node lead to where they succeed
// and write nothing (its flag closure): their steps leave the pair's own node,
// which is final if one of them is, so that a flag adds no node and no epsilon arc,
// and a flag that leads nowhere costs nothing. A step of the first operand alone
// is taken from the pair itself only, since the pair it leads to has the same
// closure. The order of expansion only decides where the result's nodes lie, not
// the relation it holds.
void compose_pairs(const Transducer& first, const FlaggedArcs& second, FlagStates& states, FlagPairs& pairs,
                   Transducer& result) {
  pairs.nodes.reset(100);
  pairs.pending.clear();
  FlagPair start{&first.root, FlaggedArcs::ROOT, FlagStates::START};
  pairs.nodes.insert(start, &result.root);
  pairs.pending.emplace_back(start, &result.root);
  while (!pairs.pending.empty()) {
    FlagPair pair = pairs.pending.back().first;
    Node* out = pairs.pending.back().second;
    pairs.pending.pop_back();
    auto step = [&](const Node* x, FlaggedArcs::NodeId y, FlagStates::Id flags, Label label) {
      auto [image, fresh] = pairs.nodes.insert(FlagPair{x, y, flags}, nullptr);
      if (fresh) {
        *image = result.new_node();
        pairs.pending.emplace_back(FlagPair{x, y, flags}, *image);
      }
      out->arcs.add_arc(label, *image, result);
    };
    auto& closure = pairs.closure;
    closure.assign(1, {pair.second, pair.flags});
    for (size_t i = 0; i < closure.size(); ++i) {
      auto [b, flags] = closure[i];
      if (pair.first->final && second.final(b)) out->final = true;
      for (ArcIterator it(pair.first->arcs, ALL_ARCS); !it.done(); it.advance()) {
        Label la = it->label;
        if (right_of(la) == 0) {
          // The pair this leads to has the same flag closure: one step serves it.
          if (i == 0) step(it->target, b, flags, la);
          continue;
        }
        for (auto [at, end] = second.reading(b, right_of(la)); at != end; ++at) {
          const FlaggedArcs::Entry& arc = second.arc(at);
          step(it->target, arc.target, flags, make_label(left_of(la), arc.output));
        }
      }
      for (auto [at, end] = second.silent(b); at != end; ++at) {
        const FlaggedArcs::Entry& arc = second.arc(at);
        step(pair.first, arc.target, flags, make_label(0, arc.output));
      }
      for (auto [at, end] = second.flagged(b); at != end; ++at) {
        const FlaggedArcs::Entry& arc = second.arc(at);
        FlagStates::Id after = states.apply(flags, second.flag_of(arc));
        if (after == FlagStates::FAILED) continue;
        if (arc.output != 0) {
          step(pair.first, arc.target, after, make_label(0, arc.output));
        } else if (std::find(closure.begin(), closure.end(), std::pair{arc.target, after}) == closure.end()) {
          closure.emplace_back(arc.target, after);
        }
      }
    }
  }
}

}  // namespace

FlaggedArcs::FlaggedArcs(const ArcIndex& index, std::shared_ptr<const FlagTable> flags, bool swapped)
    : flags_(std::move(flags)) {
  // First the nodes in the order they are found from the root, each with the
  // position its record will have; then the records and arcs.
  std::vector<ArcIndex::NodeId> order{ArcIndex::ROOT};
  HashTable<uint64_t, uint32_t, IdentityHash> positions(100);
  positions.insert(ArcIndex::ROOT, 0);
  uint32_t size = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    ArcIndex::NodeId node = order[i];
    *positions.find(node) = size;
    uint32_t begin = index.first_with_left(node, 0), end = index.end_of(node);
    size += 1 + (end - begin);
    for (uint32_t at = begin; at != end; ++at)
      if (positions.insert(index.arc(at).target, 0).second) order.push_back(index.arc(at).target);
  }
  entries_.reserve(size);
  // Ordered by what they read: nothing, then each Character, then the flags.
  auto rank = [this](const Entry& arc) {
    return flags_->is_flag(arc.input) ? uint32_t{0x10000} + arc.input : uint32_t{arc.input};
  };
  std::vector<Entry> arcs;
  for (ArcIndex::NodeId node : order) {
    arcs.clear();
    uint32_t flagged = 0;
    for (uint32_t at = index.first_with_left(node, 0); at != index.end_of(node); ++at) {
      const ArcIndex::IndexedArc& arc = index.arc(at);
      Character input = swapped ? right_of(arc.label) : left_of(arc.label);
      Character output = swapped ? left_of(arc.label) : right_of(arc.label);
      if (flags_->is_flag(output)) output = 0;
      if (flags_->is_flag(input)) ++flagged;
      arcs.push_back(Entry{input, output, *positions.find(arc.target)});
    }
    std::stable_sort(arcs.begin(), arcs.end(), [&rank](const Entry& x, const Entry& y) { return rank(x) < rank(y); });
    auto count = static_cast<uint32_t>(arcs.size());
    entries_.push_back(Entry{static_cast<Character>(flagged & 0xFFFF), static_cast<Character>(flagged >> 16),
                             count << 1 | (index.final(node) ? 1u : 0u)});
    entries_.insert(entries_.end(), arcs.begin(), arcs.end());
    has_flag_arcs_ = has_flag_arcs_ || flagged != 0;
  }
}

FlaggedArcs::Range FlaggedArcs::silent(NodeId id) const {
  uint32_t end = id + 1, flags = flags_begin(id);
  while (end != flags && entries_[end].input == 0) ++end;
  return {id + 1, end};
}

FlaggedArcs::Range FlaggedArcs::reading(NodeId id, Character c) const {
  uint32_t first = id + 1, end = flags_begin(id);
  // Most nodes have a few arcs: a scan finds them sooner than a binary search.
  if (end - first > 8)
    first = static_cast<uint32_t>(std::lower_bound(entries_.begin() + first, entries_.begin() + end, c,
                                                   [](const Entry& arc, Character x) { return arc.input < x; }) -
                                  entries_.begin());
  else
    while (first != end && entries_[first].input < c) ++first;
  uint32_t last = first;
  while (last != end && entries_[last].input == c) ++last;
  return {first, last};
}

FlagComposer::FlagComposer(std::shared_ptr<const FlaggedArcs> second)
    : second_(std::move(second)), states_(second_->flags()), pairs_(std::make_unique<internal::FlagPairs>()) {}

FlagComposer::~FlagComposer() = default;

std::unique_ptr<Transducer> FlagComposer::compose(const Transducer& first, const Alphabet& second_alphabet,
                                                  Workspace* workspace) {
  auto result = new_result(workspace);
  result->alphabet.compose(first.alphabet, second_alphabet);
  compose_pairs(first, *second_, states_, *pairs_, *result);
  return result;
}

std::unique_ptr<Transducer> compose_obeying_flags(const Transducer& first, const Transducer& second, bool swap_second) {
  auto flags = std::make_shared<const FlagTable>(second.alphabet);
  FlagComposer composer(std::make_shared<const FlaggedArcs>(ArcIndex(second), flags, swap_second));
  if (!swap_second) return composer.compose(first, second.alphabet);
  Alphabet swapped;
  swapped.insert_symbols(second.alphabet);
  for (Label l : second.alphabet.label_set) swapped.label_set.insert(make_label(right_of(l), left_of(l)));
  return composer.compose(first, swapped);
}

}  // namespace morvane
