#include "core/label_set.h"

#include <algorithm>
#include <iterator>

#include "core/hash_table.h"

namespace morvane {

bool LabelSet::insert(Label l) {
  uint32_t key = key_of(l);
  if (keys_ == nullptr) {
    keys_ = std::make_shared<Keys>();
  } else {
    auto at = std::lower_bound(keys_->keys.begin(), keys_->keys.end(), key);
    if (at != keys_->keys.end() && *at == key) return false;
    if (keys_.use_count() > 1) {
      auto copy = std::make_shared<Keys>();
      copy->keys = keys_->keys;
      keys_ = std::move(copy);
    } else {
      keys_->id = new_state_id();
      keys_->memo.forget();
    }
  }
  std::vector<uint32_t>& keys = keys_->keys;
  keys.insert(std::lower_bound(keys.begin(), keys.end(), key), key);
  return true;
}

bool LabelSet::contains(Label l) const {
  return keys_ != nullptr && std::binary_search(keys_->keys.begin(), keys_->keys.end(), key_of(l));
}

void LabelSet::unite(const std::vector<uint32_t>& keys, std::shared_ptr<Keys> as_is, uint64_t other_id, MemoKind kind) {
  if (keys.empty()) return;
  if (keys_ == nullptr) {
    keys_ = as_is ? std::move(as_is) : std::make_shared<Keys>(Keys{keys, new_state_id(), {}});
    return;
  }
  auto merged = std::make_shared<Keys>();
  merged->keys.reserve(keys_->keys.size() + keys.size());
  std::set_union(keys_->keys.begin(), keys_->keys.end(), keys.begin(), keys.end(), std::back_inserter(merged->keys));
  bool changed = merged->keys.size() != keys_->keys.size();
  if (other_id != 0) keys_->memo.remember(other_id, kind, changed ? merged : nullptr);
  if (changed) keys_ = std::move(merged);
}

void LabelSet::insert_all(const LabelSet& other) {
  if (other.keys_ == nullptr || other.keys_ == keys_) return;
  if (keys_ != nullptr) {
    if (const auto* known = keys_->memo.find(other.keys_->id, MEMO_INSERT)) {
      if (known->result) keys_ = known->result;
      return;
    }
  }
  unite(other.keys_->keys, other.keys_, other.keys_->id, MEMO_INSERT);
}

void LabelSet::insert_composition(const LabelSet& first, const LabelSet& second) {
  if (first.empty() && second.empty()) return;
  // The composed Labels depend on both operands only, so they are remembered by
  // the first operand's state under the second's id, as a set of their own.
  std::shared_ptr<Keys> composed;
  const auto* known = first.keys_ && second.keys_ ? first.keys_->memo.find(second.keys_->id, MEMO_COMPOSE) : nullptr;
  if (known != nullptr) {
    composed = known->result;
  } else {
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
      if (const std::vector<Character>* rights = by_left.find(right_of(l)))
        for (Character r : *rights) result.insert(make_label(left_of(l), r));
    }
    composed = result.keys_;
    if (first.keys_ && second.keys_) first.keys_->memo.remember(second.keys_->id, MEMO_COMPOSE, composed);
  }
  if (composed == nullptr) return;
  if (keys_ != nullptr) {
    if (const auto* united = keys_->memo.find(composed->id, MEMO_INSERT)) {
      if (united->result) keys_ = united->result;
      return;
    }
  }
  unite(composed->keys, composed, composed->id, MEMO_INSERT);
}

}  // namespace morvane
