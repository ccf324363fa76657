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
#include <cstdint>
#include <memory>
#include <vector>

namespace morvane {

// A fresh id, never handed out before.
uint64_t new_state_id();

// The operations whose results are remembered.
enum MemoKind : uint8_t { MEMO_INSERT, MEMO_COMPOSE };

// A few remembered results of operations from one state. A null result means "the
// state does not change".
template <class State>
class Memo {
 public:
  // `other` is the id of the other operand.
  struct Entry {
    uint64_t other;
    MemoKind kind;
    std::shared_ptr<State> result;
  };

  const Entry* find(uint64_t other, MemoKind kind) const {
    for (const Entry& e : entries_)
      if (e.other == other && e.kind == kind) return &e;
    return nullptr;
  }

  void remember(uint64_t other, MemoKind kind, std::shared_ptr<State> result) {
    Entry entry{other, kind, std::move(result)};
    if (entries_.size() < CAPACITY) {
      entries_.push_back(std::move(entry));
      return;
    }
    entries_[next_] = std::move(entry);
    next_ = (next_ + 1) % CAPACITY;
  }

  void forget() {
    entries_.clear();
    next_ = 0;
  }

 private:
  static constexpr size_t CAPACITY = 8;
  std::vector<Entry> entries_;
  size_t next_ = 0;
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

}  // namespace morvane
