#include "operations/refinement.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

#include "core/hash_table.h"
#include "operations/determinise.h"
#include "operations/minimise.h"
#include "operations/refinable_partition.h"

namespace morvane {

namespace internal {

// A deterministic transducer as arrays. States are numbered from 0, the root; the
// arcs (transitions) of state s are [first[s], first[s + 1]), each with its tail
// (s), its head and the number of its Label, Labels numbered densely.
struct FlatAutomaton {
  std::vector<uint32_t> first;
  std::vector<uint32_t> tail;
  std::vector<uint32_t> head;
  std::vector<uint32_t> label;
  std::vector<uint8_t> final;
  std::vector<Label> labels;  // the Label of each number

  uint32_t state_count() const { return static_cast<uint32_t>(final.size()); }
  uint32_t arc_count() const { return static_cast<uint32_t>(head.size()); }
};

// Fills flat with the states reachable from t's root; false, leaving flat
// unfinished, as soon as t proves not to be deterministic.
bool flatten(const Transducer& t, FlatAutomaton& flat);

// Drops the states from which no final state can be reached, and the arcs into them,
// keeping the order of the others. The root stays state 0 unless it is dropped too:
// then nothing is left.
void trim(FlatAutomaton& flat);

// The partition of the states into classes of equal futures, by Hopcroft's method
// for a trimmed automaton: the blocks start as final and non-final, and are split
// by the "cords" (the arcs of one Label into one block) until no cord splits a
// block.
RefinablePartition refine(const FlatAutomaton& flat);

}  // namespace internal

namespace {

using internal::FlatAutomaton;

// The arcs into each state: those of state s are arcs[first[s], first[s + 1]).
struct IncomingArcs {
  std::vector<uint32_t> first;
  std::vector<uint32_t> arcs;

  explicit IncomingArcs(const FlatAutomaton& flat) : first(flat.state_count() + 1, 0), arcs(flat.arc_count()) {
    for (uint32_t h : flat.head) ++first[h + 1];
    for (uint32_t s = 0; s < flat.state_count(); ++s) first[s + 1] += first[s];
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (uint32_t t = 0; t < flat.arc_count(); ++t) arcs[next[flat.head[t]]++] = t;
  }
};

}  // namespace

bool internal::flatten(const Transducer& t, FlatAutomaton& flat) {
  HashTable<const Node*, uint32_t, AddressHash> numbers;
  HashTable<Label, uint32_t, IdentityHash> label_numbers;
  std::vector<uint32_t> last_state;  // of each Label number: the state that last had it
  std::vector<const Node*> states{&t.root};
  numbers.insert(&t.root, 0);
  for (uint32_t s = 0; s < states.size(); ++s) {
    const Node* node = states[s];
    if (node->arcs.epsilon != nullptr) return false;
    flat.first.push_back(flat.arc_count());
    flat.final.push_back(node->final ? 1 : 0);
    for (const Arc* arc = node->arcs.labelled; arc != nullptr; arc = arc->next) {
      auto [known, fresh_label] = label_numbers.insert(arc->label, static_cast<uint32_t>(flat.labels.size()));
      uint32_t l = *known;
      if (fresh_label) {
        flat.labels.push_back(arc->label);
        last_state.push_back(UINT32_MAX);
      }
      if (last_state[l] == s) return false;  // a second arc of this Label
      last_state[l] = s;
      auto [target, fresh_state] = numbers.insert(arc->target, static_cast<uint32_t>(states.size()));
      if (fresh_state) states.push_back(arc->target);
      flat.tail.push_back(s);
      flat.head.push_back(*target);
      flat.label.push_back(l);
    }
  }
  flat.first.push_back(flat.arc_count());
  return true;
}

void internal::trim(FlatAutomaton& flat) {
  const uint32_t states = flat.state_count();
  std::vector<uint32_t> number(states, UINT32_MAX);  // UINT32_MAX: not (yet) known to be live
  {
    IncomingArcs incoming(flat);
    std::vector<uint32_t> pending;
    for (uint32_t s = 0; s < states; ++s)
      if (flat.final[s]) {
        number[s] = 0;
        pending.push_back(s);
      }
    while (!pending.empty()) {
      uint32_t s = pending.back();
      pending.pop_back();
      for (uint32_t i = incoming.first[s]; i < incoming.first[s + 1]; ++i) {
        uint32_t tail = flat.tail[incoming.arcs[i]];
        if (number[tail] == UINT32_MAX) {
          number[tail] = 0;
          pending.push_back(tail);
        }
      }
    }
  }
  uint32_t live = 0;
  for (uint32_t s = 0; s < states; ++s)
    if (number[s] != UINT32_MAX) number[s] = live++;
  if (live == 0 || number[0] != 0) {
    // The root reaches no final state: the automaton accepts nothing.
    flat = FlatAutomaton{{0, 0}, {}, {}, {}, {0}, std::move(flat.labels)};
    return;
  }
  // Compact in place: states and arcs only move towards the front.
  uint32_t arcs = 0;
  for (uint32_t s = 0; s < states; ++s) {
    if (number[s] == UINT32_MAX) continue;
    uint32_t begin = flat.first[s], end = flat.first[s + 1];
    flat.first[number[s]] = arcs;
    flat.final[number[s]] = flat.final[s];
    for (uint32_t t = begin; t < end; ++t) {
      if (number[flat.head[t]] == UINT32_MAX) continue;
      flat.tail[arcs] = number[s];
      flat.head[arcs] = number[flat.head[t]];
      flat.label[arcs] = flat.label[t];
      ++arcs;
    }
  }
  flat.first.resize(live + 1);
  flat.first[live] = arcs;
  flat.final.resize(live);
  for (std::vector<uint32_t>* v : {&flat.tail, &flat.head, &flat.label}) {
    v->resize(arcs);
    v->shrink_to_fit();
  }
}

internal::RefinablePartition internal::refine(const FlatAutomaton& flat) {
  std::vector<uint32_t> finality(flat.final.begin(), flat.final.end());
  RefinablePartition blocks(finality, 2);
  finality = {};
  RefinablePartition cords(flat.label, static_cast<uint32_t>(flat.labels.size()));
  IncomingArcs incoming(flat);
  // Each cord's tails are marked and split the blocks; then the cords are split by
  // every block that is new since, whose arcs in are marked. Of the first two blocks
  // only one needs to split the cords, and of every block split later only the
  // smaller part, which gets the new number: so a state is in a block that splits
  // cords O(log n) times.
  uint32_t next_block = 1;
  for (uint32_t c = 0; c < cords.set_count(); ++c) {
    for (const uint32_t* t = cords.begin(c); t != cords.end(c); ++t) blocks.mark(flat.tail[*t]);
    blocks.split();
    for (; next_block < blocks.set_count(); ++next_block) {
      for (const uint32_t* s = blocks.begin(next_block); s != blocks.end(next_block); ++s)
        for (uint32_t i = incoming.first[*s]; i < incoming.first[*s + 1]; ++i) cords.mark(incoming.arcs[i]);
      cords.split();
    }
  }
  return blocks;
}

namespace {

// Builds the transducer of the blocks: a node per block, made depth-first from the
// root's block in the order of the arcs, each with the arcs of one of its states
// (all have the same Labels into the same blocks) listed in Label order.
class QuotientBuilder {
 public:
  QuotientBuilder(const FlatAutomaton& flat, const internal::RefinablePartition& blocks, Transducer& result,
                  const NodeCounter* counter)
      : flat_(flat), blocks_(blocks), result_(result), counter_(counter), nodes_(blocks.set_count(), nullptr) {
    // The Label numbers in Label order: by left Character, then right Character.
    std::vector<uint32_t> by_label(flat.labels.size());
    std::iota(by_label.begin(), by_label.end(), 0u);
    auto key = [&flat](uint32_t l) { return std::rotl(flat.labels[l], 16); };
    std::sort(by_label.begin(), by_label.end(), [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
    rank_.resize(flat.labels.size());
    for (uint32_t r = 0; r < by_label.size(); ++r) rank_[by_label[r]] = r;
  }

  void build() {
    uint32_t root = blocks_.set_of(0);
    nodes_[root] = &result_.root;
    result_.root.final = flat_.final[0] != 0;
    push(root);
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      if (frame.next == frame.end) {
        finish(frame);
        frames_.pop_back();
        continue;
      }
      uint32_t target = arcs_[frame.next++].block;
      if (nodes_[target] != nullptr) continue;
      Node* node = result_.new_node();
      if (counter_ != nullptr) counter_->count(counter_->context);
      node->final = flat_.final[*blocks_.begin(target)] != 0;
      nodes_[target] = node;
      push(target);
    }
  }

 private:
  struct BlockArc {
    uint32_t label;  // its number
    uint32_t block;
  };
  // A block whose arcs arcs_[begin, end) are walked, arcs_[next] the next.
  struct Frame {
    uint32_t block;
    size_t begin;
    size_t next;
    size_t end;
  };

  void push(uint32_t block) {
    uint32_t state = *blocks_.begin(block);
    size_t begin = arcs_.size();
    for (uint32_t t = flat_.first[state]; t < flat_.first[state + 1]; ++t)
      arcs_.push_back(BlockArc{flat_.label[t], blocks_.set_of(flat_.head[t])});
    std::sort(arcs_.begin() + static_cast<std::ptrdiff_t>(begin), arcs_.end(),
              [this](const BlockArc& x, const BlockArc& y) { return rank_[x.label] > rank_[y.label]; });
    frames_.push_back(Frame{block, begin, begin, arcs_.size()});
  }

  // Gives the block's node its arcs, in Label order, so that its list (newest
  // first) holds them in the order in which they were walked.
  void finish(const Frame& frame) {
    Node* node = nodes_[frame.block];
    for (size_t i = frame.end; i > frame.begin; --i)
      node->arcs.add_arc(flat_.labels[arcs_[i - 1].label], nodes_[arcs_[i - 1].block], result_);
    arcs_.resize(frame.begin);
  }

  const FlatAutomaton& flat_;
  const internal::RefinablePartition& blocks_;
  Transducer& result_;
  const NodeCounter* counter_;
  std::vector<Node*> nodes_;    // of each block, null until made
  std::vector<uint32_t> rank_;  // of each Label number, in Label order
  std::vector<BlockArc> arcs_;
  std::vector<Frame> frames_;
};

}  // namespace

std::unique_ptr<Transducer> minimise_by_refinement(const Transducer& operand, const RefinementOptions& options) {
  FlatAutomaton flat;
  if (!internal::flatten(operand, flat)) {
    std::unique_ptr<Transducer> determinised = determinise(operand, {.counter = options.counter});
    flat = FlatAutomaton{};
    internal::flatten(*determinised, flat);
  }
  internal::trim(flat);
  auto result = std::make_unique<Transducer>();
  result->alphabet.copy(operand.alphabet);
  {
    internal::RefinablePartition blocks = internal::refine(flat);
    std::vector<uint32_t>().swap(flat.tail);  // the result is built without
    QuotientBuilder(flat, blocks, *result, options.counter).build();
  }
  result->deterministic = true;
  result->minimised = true;
  reduce_alphabet(*result);
  return result;
}

}  // namespace morvane
