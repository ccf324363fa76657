#include "operations/refinable_partition.h"

#include <cassert>

namespace morvane::internal {

RefinablePartition::RefinablePartition(const std::vector<uint32_t>& group, uint32_t group_count)
    : elements_(group.size()), location_(group.size()), set_(group.size()) {
  // A counting sort by group: each group's range, then the elements into it.
  std::vector<uint32_t> start(group_count + 1, 0);
  for (uint32_t g : group) ++start[g + 1];
  for (uint32_t g = 0; g < group_count; ++g) start[g + 1] += start[g];
  std::vector<uint32_t> set_of_group(group_count);
  for (uint32_t g = 0; g < group_count; ++g) {
    if (start[g] == start[g + 1]) continue;
    set_of_group[g] = static_cast<uint32_t>(sets_.size());
    sets_.push_back(Range{start[g], start[g + 1], 0});
  }
  for (uint32_t e = 0; e < group.size(); ++e) {
    uint32_t position = start[group[e]]++;
    elements_[position] = e;
    location_[e] = position;
    set_[e] = set_of_group[group[e]];
  }
}

void RefinablePartition::mark(uint32_t element) {
  Range& range = sets_[set_[element]];
  uint32_t position = location_[element];
  uint32_t boundary = range.first + range.marked;
  assert(position >= boundary && "an element is marked twice");
  // Swap the element to the end of the marked front of its set.
  uint32_t other = elements_[boundary];
  elements_[position] = other;
  location_[other] = position;
  elements_[boundary] = element;
  location_[element] = boundary;
  if (range.marked++ == 0) touched_.push_back(set_[element]);
}

void RefinablePartition::split() {
  for (uint32_t s : touched_) {
    Range& range = sets_[s];
    uint32_t boundary = range.first + range.marked;
    range.marked = 0;
    if (boundary == range.end) continue;  // every element marked: nothing to split
    Range part;
    if (boundary - range.first <= range.end - boundary) {
      part = Range{range.first, boundary, 0};
      range.first = boundary;
    } else {
      part = Range{boundary, range.end, 0};
      range.end = boundary;
    }
    uint32_t fresh = static_cast<uint32_t>(sets_.size());
    for (uint32_t i = part.first; i < part.end; ++i) set_[elements_[i]] = fresh;
    sets_.push_back(part);  // after the last use of `range`, which this may move
  }
  touched_.clear();
}

}  // namespace morvane::internal
