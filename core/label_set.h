#pragma once
// The ordered set of Labels a transducer uses. Labels are ordered by their left
// Character, then by their right Character, both unsigned -- not by the 32-bit
// value: 1:2 comes before 2:1. Inserting a present Label changes nothing.
#include <cstddef>
#include <iterator>
#include <vector>

#include "core/types.h"

namespace morvane {

class LabelSet {
 public:
  // Adds l; true if it was not present.
  bool insert(Label l);
  bool contains(Label l) const;
  // Adds every Label of other.
  void insert_all(const LabelSet& other);
  void clear() { keys_.clear(); }
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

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
    const_iterator& operator++() { ++p_; return *this; }
    const_iterator operator++(int) { return const_iterator(p_++); }
    bool operator==(const const_iterator& o) const { return p_ == o.p_; }
    bool operator!=(const const_iterator& o) const { return p_ != o.p_; }
   private:
    const uint32_t* p_;
  };
  const_iterator begin() const { return const_iterator(keys_.data()); }
  const_iterator end() const { return const_iterator(keys_.data() + keys_.size()); }

 private:
  // Each Label stored as left * 65536 + right, so that plain sorting gives set order.
  static uint32_t key_of(Label l) { return (static_cast<uint32_t>(left_of(l)) << 16) | right_of(l); }
  std::vector<uint32_t> keys_;  // sorted, no duplicates
};

}  // namespace morvane
