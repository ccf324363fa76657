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
struct NodePairHash {
  size_t operator()(const std::pair<const Node*, const Node*>& p) const {
    uint64_t first = reinterpret_cast<uintptr_t>(p.first) >> 3;
    uint64_t second = reinterpret_cast<uintptr_t>(p.second) >> 3;
    return static_cast<size_t>((first * 0x9E3779B97F4A7C15ull) ^ second);
  }
};

using PairTable = HashTable<std::pair<const Node*, const Node*>, Node*, NodePairHash>;

}  // namespace morvane::internal
