#include "operations/characters.h"

#include <string>
#include <utility>
#include <vector>

#include "core/hash_table.h"
#include "core/utf8.h"

namespace morvane {

namespace {

using internal::is_utf8_continuation;
using internal::utf8_length;

// What one side of a path holds back: the first bytes of a character not yet
// complete, and a completed symbol waiting for the other side to complete its own.
struct Side {
  uint32_t pending = 0;  // up to three bytes, the first in the lowest byte
  uint8_t count = 0;     // bytes pending
  uint8_t need = 0;      // bytes of the character they begin
  uint32_t waiting = 0;  // the waiting Character plus 1, or 0

  bool operator==(const Side&) const = default;
};

// A node of the result: a node of the source and what each side holds back there.
struct State {
  const Node* node = nullptr;
  Side left, right;

  bool operator==(const State&) const = default;
};

struct StateHash {
  size_t operator()(const State& s) const {
    uint64_t h = AddressHash()(s.node);
    for (uint64_t part : {uint64_t{s.left.pending} << 8 | s.left.count, uint64_t{s.left.waiting},
                          uint64_t{s.right.pending} << 8 | s.right.count, uint64_t{s.right.waiting}})
      h = (h ^ part) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ h >> 32);
  }
};

class Regrouping {
 public:
  Regrouping(const Transducer& source, Transducer& result)
      : piece_(65536, -1), byte_character_(256, 0), result_(result) {
    source.alphabet.for_each_symbol([&](Character c, std::string_view name) {
      auto b = static_cast<unsigned char>(name.empty() ? 0 : name[0]);
      if (name.size() == 1 && b >= 0x80) {
        piece_[c] = b;
        byte_character_[b] = c;
      }
    });
  }

  // Takes the next symbol x of one side; the symbols that side completes go to done.
  void feed(Side& side, Character x, std::vector<Character>& done) {
    if (x == 0) return;
    int b = piece_[x];
    if (side.count > 0 && (b < 0 || !is_utf8_continuation(static_cast<unsigned char>(b)))) flush(side, done);
    if (b < 0) {
      done.push_back(x);
    } else if (side.count == 0) {
      size_t length = utf8_length(static_cast<unsigned char>(b));
      if (length == 0) {
        kept_bytes = true;
        done.push_back(x);
        return;
      }
      side.pending = static_cast<uint32_t>(b);
      side.count = 1;
      side.need = static_cast<uint8_t>(length);
    } else if (side.count + 1 < side.need) {
      side.pending |= static_cast<uint32_t>(b) << (8 * side.count);
      ++side.count;
    } else {
      std::string name;
      for (int i = 0; i < side.count; ++i) name += static_cast<char>(side.pending >> (8 * i) & 0xFF);
      name += static_cast<char>(b);
      done.push_back(result_.alphabet.add_symbol(name.c_str()));
      side.pending = side.count = side.need = 0;
    }
  }

  // Gives up the bytes of a character cut short: each stays a byte symbol.
  void flush(Side& side, std::vector<Character>& done) {
    if (side.count > 0) kept_bytes = true;
    for (int i = 0; i < side.count; ++i) done.push_back(byte_character_[side.pending >> (8 * i) & 0xFF]);
    side.pending = side.count = side.need = 0;
  }

  // Pairs the completed symbols of the two sides into Labels, in order. What is
  // left on one side goes with epsilon, but for its last symbol, which waits while
  // the other side is in the middle of a character.
  void pair(Side& left, Side& right, std::vector<Character>& l, std::vector<Character>& r, std::vector<Label>& out) {
    if (left.waiting != 0) l.insert(l.begin(), static_cast<Character>(left.waiting - 1));
    if (right.waiting != 0) r.insert(r.begin(), static_cast<Character>(right.waiting - 1));
    left.waiting = right.waiting = 0;
    size_t i = 0;
    for (; i < l.size() && i < r.size(); ++i) out.push_back(make_label(l[i], r[i]));
    size_t l_end = l.size(), r_end = r.size();
    if (l_end > i && right.count > 0) left.waiting = l[--l_end] + 1u;
    if (r_end > i && left.count > 0) right.waiting = r[--r_end] + 1u;
    for (size_t k = i; k < l_end; ++k) out.push_back(make_label(l[k], 0));
    for (size_t k = i; k < r_end; ++k) out.push_back(make_label(0, r[k]));
  }

  // Links from to `to` by a path of the Labels, or by an epsilon arc when there are none.
  void link(Node* from, const std::vector<Label>& labels, Node* to) {
    if (labels.empty()) {
      if (from != to) from->arcs.add_arc(0, to, result_);
      return;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
      Node* next = i + 1 == labels.size() ? to : result_.new_node();
      from->arcs.add_arc(labels[i], next, result_);
      result_.alphabet.label_set.insert(labels[i]);
      from = next;
    }
  }

  bool kept_bytes = false;

 private:
  std::vector<int> piece_;                 // the byte a Character names, or -1 for any other symbol
  std::vector<Character> byte_character_;  // the Character naming each byte of 0x80 or more
  Transducer& result_;
};

}  // namespace

bool has_utf8_pieces(const Transducer& t) {
  std::vector<bool> piece(65536, false);
  bool any = false;
  t.alphabet.for_each_symbol([&](Character c, std::string_view name) {
    piece[c] = name.size() == 1 && static_cast<unsigned char>(name[0]) >= 0x80;
    any = any || piece[c];
  });
  if (!any) return false;
  HashTable<const Node*, bool, AddressHash> seen;
  std::vector<const Node*> stack = {&t.root};
  seen.insert(&t.root);
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      if (piece[left_of(it->label)] || piece[right_of(it->label)]) return true;
      if (seen.insert(it->target).second) stack.push_back(it->target);
    }
  }
  return false;
}

std::unique_ptr<Transducer> utf8_characters(const Transducer& t, bool& kept_bytes) {
  auto result = std::make_unique<Transducer>();
  result->alphabet.insert_symbols(t.alphabet);
  Regrouping regrouping(t, *result);
  HashTable<State, Node*, StateHash> images;
  std::vector<std::pair<State, Node*>> stack;
  images.insert(State{&t.root, {}, {}}, &result->root);
  stack.push_back({State{&t.root, {}, {}}, &result->root});
  std::vector<Character> left, right;
  std::vector<Label> labels;
  while (!stack.empty()) {
    auto [state, image] = stack.back();
    stack.pop_back();
    if (state.node->final) {
      Side l = state.left, r = state.right;
      left.clear();
      right.clear();
      labels.clear();
      regrouping.flush(l, left);
      regrouping.flush(r, right);
      regrouping.pair(l, r, left, right, labels);
      if (labels.empty()) {
        image->final = true;
      } else {
        Node* end = result->new_node();
        end->final = true;
        regrouping.link(image, labels, end);
      }
    }
    for (ArcIterator it(state.node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      State next{it->target, state.left, state.right};
      left.clear();
      right.clear();
      labels.clear();
      regrouping.feed(next.left, left_of(it->label), left);
      regrouping.feed(next.right, right_of(it->label), right);
      regrouping.pair(next.left, next.right, left, right, labels);
      auto [slot, fresh] = images.insert(next, nullptr);
      if (fresh) {
        *slot = result->new_node();
        stack.push_back({next, *slot});
      }
      regrouping.link(image, labels, *slot);
    }
  }
  kept_bytes = regrouping.kept_bytes;
  return result;
}

}  // namespace morvane
