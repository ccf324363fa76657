#pragma once
// Copy-on-write states that remember results.
//
// Alphabets and Label sets are copied into every transducer an operation makes,
// and most copies are of the same few states (a morphology's Alphabet, the Alphabet
// of a copy of it, ...). So their state lives in an object shared by every owner
// with the same content, and it is never changed while shared: a change first takes
// a private copy. Every state object has an id that no other state, earlier or
// later, has; an object changed in place (only while one owner holds it) takes a
// new id. An id therefore names one exact content -- for a hash table, including
// its bucket count and chain order -- and the result of a pure operation between
// two states can be remembered by the two ids and handed out again.
//
// The results are remembered by a Memo of the calling thread, not by the states:
// a bounded number of them, the oldest forgotten first. Results held by states
// would chain (a result remembers results of its own, and so on), and words with
// ever new bytes would grow that chain without end; a Memo keeps the memory of
// what is remembered bounded whatever runs, and the states themselves are never
// written once shared (but for `handed_out`).
//
// A state that an operation handed out to a further owner (a copy, or a
// remembered result found again) is `handed_out`: the insertion of a single symbol
// or Label into it is remembered too, so that the many words that add the same
// unknown byte to a morphology's Alphabet share one state, and every operation
// after it finds its results remembered. A state built up one insertion at a time
// by its only owner is not handed out, and its insertions stay unremembered.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/hash_table.h"

namespace morvane {

// A fresh id, never handed out before.
uint64_t new_state_id();

// The operations whose results are remembered. For the insertion of one symbol
// or Label the other operand is that symbol's code or that Label, not an id.
enum class MemoKind : uint8_t { MEMO_INSERT, MEMO_COMPOSE, MEMO_INSERT_ONE };
using enum MemoKind;

// The remembered results of operations between states of one kind, for the
// calling thread. A null result means "the state does not change". At most
// CAPACITY results are kept, of at most budget() bytes as State::bytes() counts
// them: MIN_BUDGET, or room for SPARE_ROOM results of the largest size
// remembered so far (a large morphology's Alphabet, so that the few states every
// word goes through stay remembered). The oldest are forgotten first.
template <class State>
class Memo {
 public:
  // The Memo of the calling thread for states of this kind.
  static Memo& of_this_thread() {
    thread_local Memo memo;
    return memo;
  }

  // The result of `kind` from the state `from` with `other` (the other operand's
  // id, or the element inserted), or null when none is remembered. Valid until the
  // next remember().
  const std::shared_ptr<State>* find(uint64_t from, uint64_t other, MemoKind kind) const {
    const uint64_t* sequence = index_.find(Key{from, other, kind});
    return sequence == nullptr ? nullptr : &entries_[*sequence - first_].result;
  }

  // Remembers a result, in place of what was remembered for the same operation.
  void remember(uint64_t from, uint64_t other, MemoKind kind, std::shared_ptr<State> result) {
    const Key key{from, other, kind};
    const size_t bytes = result == nullptr ? 0 : result->bytes();
    if (const uint64_t* sequence = index_.find(key)) {
      Entry& entry = entries_[*sequence - first_];
      bytes_ = bytes_ - entry.bytes + bytes;
      entry.result = std::move(result);
      entry.bytes = bytes;
      return;
    }
    budget_ = std::max(budget_, SPARE_ROOM * bytes);
    while (!entries_.empty() && (entries_.size() >= CAPACITY || bytes_ + bytes > budget_)) forget_oldest();
    index_.insert(key, first_ + entries_.size());
    entries_.push_back(Entry{key, std::move(result), bytes});
    bytes_ += bytes;
  }

  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  size_t budget() const { return budget_; }

  static constexpr size_t CAPACITY = 4096;
  static constexpr size_t MIN_BUDGET = size_t{2} << 20;
  static constexpr size_t SPARE_ROOM = 16;

 private:
  struct Key {
    uint64_t from;
    uint64_t other;
    MemoKind kind;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>((k.from * 0x9E3779B97F4A7C15ull ^ k.other) * 0xC2B2AE3D27D4EB4Full +
                                 static_cast<uint64_t>(k.kind));
    }
  };
  struct Entry {
    Key key;
    std::shared_ptr<State> result;
    size_t bytes;
  };

  void forget_oldest() {
    index_.erase(entries_.front().key);
    bytes_ -= entries_.front().bytes;
    entries_.pop_front();
    ++first_;
  }

  // Each entry's position in the order of remembering, counted from the first
  // entry ever remembered; the entries still kept start at `first_`.
  HashTable<Key, uint64_t, KeyHash> index_{2 * CAPACITY};
  std::deque<Entry> entries_;
  uint64_t first_ = 0;
  size_t bytes_ = 0;
  size_t budget_ = MIN_BUDGET;
};

// The state held by `owner`, readied for a change in place: a private copy while
// other owners share it (the copy constructor of State gives a copy a new id);
// else the state itself, which takes a new id, since its content is about to
// change (what was remembered for its old id is never asked for again). State has
// the member `id`.
template <class State>
State& writable(std::shared_ptr<State>& owner) {
  if (owner.use_count() > 1) {
    owner = std::make_shared<State>(*owner);
  } else {
    owner->id = new_state_id();
  }
  return *owner;
}

// Makes `owner` share `state` with the state's other owners, which marks it
// handed out. State has the member `handed_out`.
template <class State>
void share(std::shared_ptr<State>& owner, std::shared_ptr<State> state) {
  state->handed_out = true;
  owner = std::move(state);
}

// Inserts one element (a symbol's code, or a Label: `element`) into the state held
// by `owner`, by `insert(State&)` on a writable state. From a handed-out state the
// result is remembered under the element, and a remembered result that `fits`
// (given the result, true when it holds what `insert` would enter) is taken
// instead of inserting again.
template <class State, class Fits, class Insert>
void insert_one(std::shared_ptr<State>& owner, uint64_t element, Fits fits, Insert insert) {
  if (!owner->handed_out) {
    insert(writable(owner));
    return;
  }
  Memo<State>& memo = Memo<State>::of_this_thread();
  if (const auto* known = memo.find(owner->id, element, MEMO_INSERT_ONE); known != nullptr && fits(**known)) {
    share(owner, *known);
    return;
  }
  // Holding the present state makes the change take a private copy, which is
  // remembered as its result.
  std::shared_ptr<State> before = owner;
  insert(writable(owner));
  memo.remember(before->id, element, MEMO_INSERT_ONE, owner);
}

}  // namespace morvane
