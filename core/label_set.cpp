#include "core/label_set.h"

#include <algorithm>
#include <iterator>

namespace morvane {

bool LabelSet::insert(Label l) {
  uint32_t key = key_of(l);
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at != keys_.end() && *at == key) return false;
  keys_.insert(at, key);
  return true;
}

bool LabelSet::contains(Label l) const {
  return std::binary_search(keys_.begin(), keys_.end(), key_of(l));
}

void LabelSet::insert_all(const LabelSet& other) {
  if (other.keys_.empty()) return;
  if (keys_.empty()) {
    keys_ = other.keys_;
    return;
  }
  std::vector<uint32_t> merged;
  merged.reserve(keys_.size() + other.keys_.size());
  std::set_union(keys_.begin(), keys_.end(), other.keys_.begin(), other.keys_.end(),
                 std::back_inserter(merged));
  keys_.swap(merged);
}

}  // namespace morvane
