#pragma once
// The ordered set of Labels a transducer uses. Labels are ordered by their left
// Character, then by their right Character, both unsigned -- not by the 32-bit
// value: 1:2 comes before 2:1. Inserting a present Label changes nothing.
//
// Copies share their content until one of them changes (see shared_state.h), so
// copying a set, or uniting it with a set it was united with before, costs no more
// than a pointer.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "core/shared_state.h"
#include "core/types.h"

namespace morvane {

class LabelSet {
 public:
  // Adds l; true if it was not present.
  bool insert(Label l);
  bool contains(Label l) const;
  // Adds every Label of other.
  void insert_all(const LabelSet& other);
  // Adds the Labels that the composition of a transducer using `first` with one
  // using `second` can carry: l:r for every l:m of first and m:r of second with m
  // not 0, every Label of first with right Character 0, and every Label of second
  // with left Character 0.
  void insert_composition(const LabelSet& first, const LabelSet& second);
  // Makes this set hold exactly the Labels of other, in a state of its own that no
  // other set shares and that remembers nothing.
  void assign_unshared(const LabelSet& other) {
    state_ = other.state_ ? std::make_shared<State>(*other.state_) : nullptr;
  }
  void clear() { state_.reset(); }
  size_t size() const { return state_ ? state_->sort_keys.size() : 0; }
  bool empty() const { return size() == 0; }

  // Visits the Labels in set order.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Label;
    using difference_type = std::ptrdiff_t;
    using pointer = const Label*;
    using reference = Label;

    explicit const_iterator(const uint32_t* p) : p_(p) {}
    Label operator*() const { return make_label(static_cast<Character>(*p_ >> 16), static_cast<Character>(*p_)); }
    const_iterator& operator++() {
      ++p_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(p_++); }
    bool operator==(const const_iterator& o) const { return p_ == o.p_; }
    bool operator!=(const const_iterator& o) const { return p_ != o.p_; }

   private:
    const uint32_t* p_;
  };
  const_iterator begin() const { return const_iterator(state_ ? state_->sort_keys.data() : nullptr); }
  const_iterator end() const {
    return const_iterator(state_ ? state_->sort_keys.data() + state_->sort_keys.size() : nullptr);
  }

 private:
  // Each Label stored as left * 65536 + right, so that plain sorting gives set order.
  static uint32_t sort_key(Label l) { return (static_cast<uint32_t>(left_of(l)) << 16) | right_of(l); }

  // The content of a set, shared by every set with the same state.
  struct State {
    State() = default;
    // A copy of the Labels, with a new id.
    State(const State& other) : sort_keys(other.sort_keys) {}
    State& operator=(const State&) = delete;
    // About the memory the state takes, for a Memo's budget.
    size_t bytes() const { return sizeof(State) + sort_keys.capacity() * sizeof(uint32_t); }

    std::vector<uint32_t> sort_keys;  // ascending, no duplicates
    uint64_t id = new_state_id();
    bool handed_out = false;
  };

  // The Labels that the composition of a transducer using `first` with one using
  // `second` can carry (see insert_composition), remembered by first's state under
  // second's id; null when there are none.
  static std::shared_ptr<State> composed_labels(const LabelSet& first, const LabelSet& second);
  // Adds the Labels of `other`: this set then shares `other` when it was empty, else
  // takes a new state that the present one remembers under other's id.
  void insert_state(const std::shared_ptr<State>& other);

  std::shared_ptr<State> state_;  // null for the empty set
};

}  // namespace morvane
