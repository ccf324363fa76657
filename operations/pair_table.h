#pragma once
// The table of node pairs that the product constructions (composition,
// intersection) build their results from: for each pair of operand nodes reached so
// far, the result node that stands for it.
#include <cstdint>
#include <utility>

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

// The table for pairs whose second node is given as `Second`.
template <class Second>
using PairTableOf = HashTable<std::pair<const Node*, Second>, Node*, NodePairHash>;
using PairTable = PairTableOf<const Node*>;

}  // namespace morvane::internal
