#pragma once
// Determinisation by the subset construction. Every Label is one indivisible
// symbol; only arcs with Label 0 are removed, by epsilon closure. The source is only
// read: its generation counter, marks and `forward` links are left alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

class Workspace;

// A routine of the caller's, called with its context for every node that a
// determinisation makes, so that a long run can show how far it has come.
struct NodeCounter {
  void (*count)(void* context);
  void* context;
};

// What a caller can hand to a determinisation (and to minimisation, which passes
// them on to each of its passes); any of them, or none. The result is the same
// with or without them, up to the order that a workspace's reused blocks may give
// (see Workspace).
struct DeterminiseOptions {
  // Scratch buffers kept for the next call unless the result was large; the
  // result's pool takes its blocks from the workspace's spares.
  Workspace* workspace = nullptr;
  // Called for every node made.
  const NodeCounter* counter = nullptr;
};

// A deterministic, epsilon-free transducer accepting the source's Label sequences,
// with the source's whole Alphabet. Result nodes are created depth-first from the
// root; the arcs of each come from the iteration order of a Label table. `minimised`
// stays false.
std::unique_ptr<Transducer> determinise(const Transducer& source, const DeterminiseOptions& options = {});

// The canonical form of a set of source nodes: only the nodes with labelled arcs,
// in ascending address order, and whether any node of the set (with or without
// labelled arcs) is final. The entries are not owned by this record.
struct NodeSet {
  uint32_t count;
  const Node* const* nodes;
  bool final;
};

// Count and finality, then every entry's address, each mixed into all 64 bits.
struct NodeSetHash {
  size_t operator()(const NodeSet& set) const;
};

// Equal count, equal finality, the same node at every position.
struct NodeSetEqual {
  bool operator()(const NodeSet& a, const NodeSet& b) const;
};

// The result node of every NodeSet met so far. Entering a set stores a copy of its
// entries, owned by the table until it is destroyed.
class NodeSetTable {
 public:
  NodeSetTable() : nodes_(100) {}

  // What enter() found or made: the stored set, the place of its result node, and
  // whether the set is new (its node then still null, for the caller to set).
  struct Entry {
    NodeSet set;
    Node** node;
    bool fresh;
  };
  // The entry of the set equal to `set`, entering a copy of `set` when there is none;
  // the copy's entries live until the table is cleared or destroyed. The place of
  // the node stays valid until the next call. One look-up serves both cases.
  Entry enter(const NodeSet& set);
  // Forgets every set, keeping some room for the next use.
  void clear();
  size_t size() const { return nodes_.size(); }

 private:
  // Room for count entries that stays where it is as long as the table.
  const Node** store(uint32_t count);
  // Gives back the room of the last store(count).
  void unstore(uint32_t count);

  HashTable<NodeSet, Node*, NodeSetHash, NodeSetEqual> nodes_;
  // The stored entries, in chunks filled one after the other; a set larger than a
  // chunk gets room of its own.
  static constexpr uint32_t CHUNK = 1024;
  std::vector<std::unique_ptr<const Node*[]>> chunks_;
  uint32_t chunk_used_ = CHUNK;
  std::vector<std::unique_ptr<const Node*[]>> large_;
};

}  // namespace morvane
