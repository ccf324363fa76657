#pragma once
// The tables of node pairs that the product constructions (composition,
// intersection) build their results from: for each pair of operand nodes reached so
// far, the result node that stands for it.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane::internal {

// Hash of a node pair. The first address is scrambled before it meets the second,
// so that pairs of one node with itself (a transducer composed with itself) do not
// all share one bucket, as a plain exclusive-or of the addresses would make them.
// The second node is given by its address or by its number in an arc index.
struct NodePairHash {
  static uint64_t bits(const Node* node) { return reinterpret_cast<uintptr_t>(node) >> 3; }
  static uint64_t bits(uint32_t number) { return number; }
  template <class Second>
  size_t operator()(const std::pair<const Node*, Second>& p) const {
    return static_cast<size_t>((bits(p.first) * 0x9E3779B97F4A7C15ull) ^ bits(p.second));
  }
};

// The table of intersection's pairs.
using PairTable = HashTable<std::pair<const Node*, const Node*>, Node*, NodePairHash>;

// The pair table of composition, which is only searched and filled, never
// iterated, so that its layout shows in no result: open addressing with linear
// probing in a power-of-two array, at most half full. A composition for one word
// enters a few dozen pairs, and this table finds them with one multiplication and
// a probe or two, and is emptied for the next composition without touching its
// slots: each slot carries the number of the filling it belongs to.
template <class Second>
class PairMap {
 public:
  PairMap() { reset(); }

  // Empties the table. Storage that a large composition made it take is given
  // back, so that the next small one probes a small array.
  void reset() {
    if (slots_.size() > KEPT_SLOTS || slots_.empty()) {
      std::vector<Slot>(INITIAL_SLOTS).swap(slots_);
      shift_ = 64 - INITIAL_BITS;
      filling_ = 1;
    } else if (++filling_ == 0) {
      // After 2^32 fillings the numbers start over, on slots that all count empty.
      for (Slot& slot : slots_) slot.filling = 0;
      filling_ = 1;
    }
    count_ = 0;
  }

  // Find-or-insert of the pair (first, second), new with the value null. Returns
  // where its value is kept and whether the pair was new; the pointer stays valid
  // until the next insertion.
  std::pair<Node**, bool> insert(const Node* first, Second second) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = slot_of(first, second);; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.filling != filling_) {
        slot = Slot{first, second, filling_, nullptr};
        ++count_;
        return {&slot.image, true};
      }
      if (slot.first == first && slot.second == second) return {&slot.image, false};
    }
  }

  size_t size() const { return count_; }

 private:
  static constexpr unsigned INITIAL_BITS = 7;
  static constexpr size_t INITIAL_SLOTS = size_t{1} << INITIAL_BITS;
  static constexpr size_t KEPT_SLOTS = size_t{1} << 12;

  struct Slot {
    const Node* first;
    Second second;
    uint32_t filling;  // the slot is in use when this is the table's filling_
    Node* image;
  };

  // The top bits of the pair's hash times an odd constant: every bit of the pair
  // counts.
  size_t slot_of(const Node* first, Second second) const {
    uint64_t h = NodePairHash()(std::pair<const Node*, Second>(first, second));
    return static_cast<size_t>((h * 0xC2B2AE3D27D4EB4Full) >> shift_);
  }

  // Twice the slots, the pairs of this filling entered again.
  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    --shift_;
    size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.filling != filling_) continue;
      size_t i = slot_of(slot.first, slot.second);
      while (slots_[i].filling == filling_) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  unsigned shift_ = 64;
  uint32_t filling_ = 0;
  size_t count_ = 0;
};

}  // namespace morvane::internal
