#pragma once
// Composition: the relation of first followed by second. The right Character of an
// arc of first meets the left Character of an arc of second. The operands are only
// read (no generation counter, no `forward`), so they may be the same transducer.
#include <memory>
#include <utility>

#include "core/hash_table.h"
#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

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

// The result node that stands for each pair of operand nodes reached so far.
using PairTable = HashTable<std::pair<const Node*, const Node*>, Node*, NodePairHash>;

// A new transducer built from the node pairs reachable from the pair of roots; a
// pair is final when both its nodes are. No epsilon filter. Never marked
// deterministic or minimised.
std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second);
// The same, faster, with an index of the second operand's arcs that the caller
// keeps across compositions with the same second operand.
std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, ArcIndex& second_arcs);

// Expands the pair (a, b), standing for out, and every new pair it reaches.
void compose_nodes(Node& a, Node& b, Node& out, Transducer& result, PairTable& table, ArcIndex* second_arcs = nullptr);

}  // namespace morvane
