/*
 * Keeps a set of Labels as a sorted vector of keys in a state that several sets may share. Single
 * Labels go in by binary search, while unions and compositions build a new state and remember it
 * per thread under the ids of both operands. A composition is worked out first as a set of its own
 * and then united with this one.
 */
#include "core/label_set.h"

#include <algorithm>
#include <iterator>

#include "core/hash_table.h"

namespace morvane {

bool LabelSet::insert(Label l) {
  uint32_t key = sort_key(l);
  if (state_ == nullptr) {
    state_ = std::make_shared<State>();
  } else {
    auto at = std::lower_bound(state_->sort_keys.begin(), state_->sort_keys.end(), key);
    if (at != state_->sort_keys.end() && *at == key) return false;
  }
  insert_one(
      state_, l, [](const State&) { return true; },
      [&](State& state) {
        // The place is searched for in the state handed in, since the earlier search ran on the
        // state held before this call.
        std::vector<uint32_t>& keys = state.sort_keys;
        keys.insert(std::lower_bound(keys.begin(), keys.end(), key), key);
      });
  return true;
}

bool LabelSet::contains(Label l) const {
  return state_ != nullptr && std::binary_search(state_->sort_keys.begin(), state_->sort_keys.end(), sort_key(l));
}

void LabelSet::insert_state(const std::shared_ptr<State>& other) {
  if (other == nullptr || other->sort_keys.empty() || other == state_) return;
  if (state_ == nullptr) {
    share(state_, other);
    return;
  }
  Memo<State>& memo = Memo<State>::of_this_thread();
  // A remembered null means that the union adds nothing, so this set keeps its state.
  if (const auto* known = memo.find(state_->id, other->id, MEMO_INSERT)) {
    if (*known) share(state_, *known);
    return;
  }
  auto merged = std::make_shared<State>();
  merged->sort_keys.reserve(state_->sort_keys.size() + other->sort_keys.size());
  std::set_union(state_->sort_keys.begin(), state_->sort_keys.end(), other->sort_keys.begin(), other->sort_keys.end(),
                 std::back_inserter(merged->sort_keys));
  // The union holds at least the present keys, so an equal size means that other added none: {1:2,
  // 2:1} with {2:1} stays at 2. The result must be remembered before state_ is replaced, while its
  // old id is at hand.
  bool changed = merged->sort_keys.size() != state_->sort_keys.size();
  memo.remember(state_->id, other->id, MEMO_INSERT, changed ? merged : nullptr);
  if (changed) state_ = std::move(merged);
}

void LabelSet::insert_all(const LabelSet& other) { insert_state(other.state_); }

std::shared_ptr<LabelSet::State> LabelSet::composed_labels(const LabelSet& first, const LabelSet& second) {
  // The composed Labels depend on both operands only, so they are remembered by
  // the two states' ids, as a set of their own.
  const bool memorable = first.state_ && second.state_;
  Memo<State>& memo = Memo<State>::of_this_thread();
  if (memorable) {
    if (const auto* known = memo.find(first.state_->id, second.state_->id, MEMO_COMPOSE)) return *known;
  }
  LabelSet result;
  // Right Characters of second's Labels, indexed by their left Character, so that
  // each Label of first meets only the Labels it can be composed with.
  HashTable<Character, std::vector<Character>, IdentityHash> by_left(100);
  for (Label l : second) {
    if (left_of(l) == 0)
      result.insert(l);
    else
      by_left.insert(left_of(l)).first->push_back(right_of(l));
  }
  for (Label l : first) {
    if (right_of(l) == 0) {
      result.insert(l);
      continue;
    }
    // With a:b in first and b:c and b:d in second, this adds a:c and a:d. The same Label reached
    // through different middle Characters is kept once.
    if (const std::vector<Character>* rights = by_left.find(right_of(l)))
      for (Character r : *rights) result.insert(make_label(left_of(l), r));
  }
  if (memorable) memo.remember(first.state_->id, second.state_->id, MEMO_COMPOSE, result.state_);
  return result.state_;
}

void LabelSet::insert_composition(const LabelSet& first, const LabelSet& second) {
  if (first.empty() && second.empty()) return;
  insert_state(composed_labels(first, second));
}

}  // namespace morvane
