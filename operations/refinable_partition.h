#pragma once
// A partition of the numbers 0 to n - 1 into sets, refined by marking some elements
// and splitting every set that holds both marked and unmarked ones. Each split
// costs as much as the smaller of its two parts, which is what makes partition
// refinement (minimisation by Hopcroft's method) run in O(m log n).
#include <cstdint>
#include <vector>

namespace morvane::internal {

class RefinablePartition {
 public:
  // The elements 0 to group.size() - 1, element e in the set of group[e]; the sets
  // are numbered in ascending group order, and a group without elements makes no
  // set. Every group number is below group_count.
  RefinablePartition(const std::vector<uint32_t>& group, uint32_t group_count);

  uint32_t set_count() const { return static_cast<uint32_t>(sets_.size()); }
  uint32_t set_of(uint32_t element) const { return places_[element].set; }
  // The elements of a set, in no particular order, valid until the next mark().
  const uint32_t* begin(uint32_t set) const { return elements_.data() + sets_[set].first; }
  const uint32_t* end(uint32_t set) const { return elements_.data() + sets_[set].end; }
  uint32_t size(uint32_t set) const { return sets_[set].end - sets_[set].first; }

  // Marks an element; marking one that is marked already is not allowed.
  void mark(uint32_t element);
  // Splits every set that has marked elements and unmarked ones: the smaller part
  // (the marked one when they are equal) becomes a new set, numbered after all
  // others, the rest keeps the old number. Afterwards nothing is marked.
  void split();

 private:
  // A set's elements are elements_[first, end); its marked ones come first.
  struct Range {
    uint32_t first;
    uint32_t end;
    uint32_t marked;
  };

  // Where an element is: its set and its position in elements_ (side by side, since
  // a mark reads both).
  struct Place {
    uint32_t set;
    uint32_t position;
  };

  std::vector<uint32_t> elements_;  // grouped by set
  std::vector<Place> places_;       // of each element
  std::vector<Range> sets_;
  std::vector<uint32_t> touched_;  // sets with marked elements
};

}  // namespace morvane::internal
