#include "operations/refinable_partition.h"

#include <cassert>

namespace morvane::internal {

RefinablePartition::RefinablePartition(const std::vector<uint32_t>& group, uint32_t group_count)
    : elements_(group.size()), places_(group.size()) {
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
    places_[e] = Place{set_of_group[group[e]], position};
  }
}

void RefinablePartition::mark(uint32_t element) {
  Place& place = places_[element];
  Range& range = sets_[place.set];
  uint32_t boundary = range.first + range.marked;
  assert(place.position >= boundary && "an element is marked twice");
  // Swap the element to the end of the marked front of its set.
  uint32_t other = elements_[boundary];
  elements_[place.position] = other;
  places_[other].position = place.position;
  elements_[boundary] = element;
  place.position = boundary;
  if (range.marked++ == 0) touched_.push_back(place.set);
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
    for (uint32_t i = part.first; i < part.end; ++i) places_[elements_[i]].set = fresh;
    sets_.push_back(part);  // after the last use of `range`, which this may move
  }
  touched_.clear();
}

}  // namespace morvane::internal
