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
// two states can be remembered by the other operand's id and handed out again.
//
// Remembered results are always objects made by that operation, after both
// operands, so the strong references between states never form a cycle.
//
// A state that an operation handed out to a further owner (a copy, or a
// remembered result found again) is `handed_out`: the insertion of a single symbol
// or Label into it is remembered too, so that the many words that add the same
// unknown byte to a morphology's Alphabet share one state, and every operation
// after it finds its results remembered. A state built up one insertion at a time
// by its only owner is not handed out, and its insertions stay unremembered.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/hash_table.h"

namespace morvane {

// A fresh id, never handed out before.
uint64_t new_state_id();

// The operations whose results are remembered. For the insertion of one symbol
// or Label the other operand is that symbol's code or that Label, not an id.
enum MemoKind : uint8_t { MEMO_INSERT, MEMO_COMPOSE, MEMO_INSERT_ONE };

// The remembered results of operations from one state. A null result means "the
// state does not change". A state that many others start from (the state of every
// new Alphabet, a morphology's Alphabet) remembers one result for each of them, so
// a few entries are searched directly and more through a table; past CAPACITY
// entries everything is forgotten, which bounds the memory that results keep.
template <class State>
class Memo {
 public:
  // `other` is the id of the other operand (or the symbol or Label inserted).
  struct Entry {
    uint64_t other;
    MemoKind kind;
    std::shared_ptr<State> result;
  };

  const Entry* find(uint64_t other, MemoKind kind) const {
    uint32_t at = position(other, kind);
    return at == NONE ? nullptr : &entries_[at];
  }

  // Remembers the result of an operation, in place of what was remembered for it.
  void remember(uint64_t other, MemoKind kind, std::shared_ptr<State> result) {
    if (uint32_t at = position(other, kind); at != NONE) {
      entries_[at].result = std::move(result);
      return;
    }
    if (entries_.size() == CAPACITY) forget();
    if (entries_.size() == SCANNED) {
      index_ = std::make_unique<HashTable<uint64_t, uint32_t, IdentityHash>>(2 * SCANNED);
      for (uint32_t i = 0; i < SCANNED; ++i) index_->insert(key_of(entries_[i].other, entries_[i].kind), i);
    }
    if (index_ != nullptr) index_->insert(key_of(other, kind), static_cast<uint32_t>(entries_.size()));
    entries_.push_back(Entry{other, kind, std::move(result)});
  }

  void forget() {
    entries_.clear();
    index_.reset();
  }

 private:
  static constexpr size_t SCANNED = 8;
  static constexpr size_t CAPACITY = 1024;
  static constexpr uint32_t NONE = UINT32_MAX;
  static uint64_t key_of(uint64_t other, MemoKind kind) { return other * 4 + kind; }

  uint32_t position(uint64_t other, MemoKind kind) const {
    if (index_ != nullptr) {
      const uint32_t* at = index_->find(key_of(other, kind));
      return at == nullptr ? NONE : *at;
    }
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].other == other && entries_[i].kind == kind) return i;
    return NONE;
  }

  std::vector<Entry> entries_;
  // Position of each entry by other and kind, once there are more than SCANNED.
  std::unique_ptr<HashTable<uint64_t, uint32_t, IdentityHash>> index_;
};

// The state held by `owner`, readied for a change in place: a private copy while
// other owners share it (the copy constructor of State gives a copy a new id and
// nothing remembered); else the state itself, which takes a new id and forgets
// what it remembered, since its content is about to change. State has the members
// `id` and `memo`.
template <class State>
State& writable(std::shared_ptr<State>& owner) {
  if (owner.use_count() > 1) {
    owner = std::make_shared<State>(*owner);
  } else {
    owner->id = new_state_id();
    owner->memo.forget();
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
  if (const auto* known = owner->memo.find(element, MEMO_INSERT_ONE); known != nullptr && fits(*known->result)) {
    share(owner, known->result);
    return;
  }
  // Holding the present state makes the change take a private copy, which the
  // present state then remembers.
  std::shared_ptr<State> before = owner;
  insert(writable(owner));
  before->memo.remember(element, MEMO_INSERT_ONE, owner);
}

}  // namespace morvane
