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

namespace internal {

// determinise(source, options) for a source whose nodes' `forward` links are all
// null and free (a transducer that reverse has just made), which it uses to find
// the result nodes of sets of one node: the same result, faster. Leaves the links
// pointing into the result. Without `with_alphabet` the result's Alphabet stays
// empty (for an intermediate whose Alphabet nobody reads).
std::unique_ptr<Transducer> determinise_with_free_links(const Transducer& source,
                                                        const DeterminiseOptions& options = {},
                                                        bool with_alphabet = true);

// The size asked of the Label table whose iteration orders each result node's arcs,
// and the bucket count it gets: as long as it does not grow, a node's arcs go by
// Label modulo that count. (The direct minimiser of acyclic transducers gives its
// arcs the same order.)
inline constexpr uint32_t LABEL_TABLE_REQUEST = 8;
inline constexpr uint32_t LABEL_TABLE_BUCKETS = table_size_for(LABEL_TABLE_REQUEST);

}  // namespace internal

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

// The result node of every NodeSet met so far. Entering a set of two or more
// entries stores a copy of them, owned by the table until it is destroyed; the
// sets of at most one entry (most sets of a word's transducers) are kept by that
// entry and their finality alone, in a table of their own.
class NodeSetTable {
 public:
  NodeSetTable() : nodes_(100), few_(100) {}

  // What enter() found or made: the stored set, the place of its result node, and
  // whether the set is new (its node then still null, for the caller to set).
  struct Entry {
    NodeSet set;
    Node** node;
    bool fresh;
  };
  // The entry of the set equal to `set`, entering it when there is none. A set of
  // two or more entries is entered as a copy, whose entries live until the table is
  // cleared or destroyed; the Entry of a smaller one refers to the entries of `set`
  // itself. The place of the node stays valid until the next call. One look-up
  // serves both cases.
  Entry enter(const NodeSet& set) {
    Entry entry{set, nullptr, false};
    if (set.count == 0)
      entry.node = &empty_[set.final ? 1 : 0];
    else if (set.count == 1 && forward_slots_ && set.nodes[0]->final == set.final)
      entry.node = &set.nodes[0]->forward;
    else
      return enter_elsewhere(set);
    entry.fresh = *entry.node == nullptr;
    if (entry.fresh) ++size_;
    return entry;
  }
  // Forgets every set, keeping some room for the next use. With `forward_slots`,
  // until the next clear, the `forward` link of a node stands for the set of that
  // node alone with the node's own finality: the caller guarantees that the links
  // are null and that nothing else uses them meanwhile.
  void clear(bool forward_slots = false);
  // The number of sets entered.
  size_t size() const { return size_; }

 private:
  // enter() for a set of one not kept in a `forward` link, or of more.
  Entry enter_elsewhere(const NodeSet& set);
  // Room for count entries that stays where it is as long as the table.
  const Node** store(uint32_t count);
  // Gives back the room of the last store(count).
  void unstore(uint32_t count);

  HashTable<NodeSet, Node*, NodeSetHash, NodeSetEqual> nodes_;
  // The sets of one entry (those not kept in `forward` links), by the address of
  // the entry with the finality in its lowest bit (nodes are aligned, so that bit is
  // free).
  HashTable<uint64_t, Node*, IdentityHash> few_;
  // The nodes of the two sets without entries, not final and final.
  Node* empty_[2] = {nullptr, nullptr};
  bool forward_slots_ = false;
  size_t size_ = 0;
  // The stored entries, in chunks filled one after the other; a set larger than a
  // chunk gets room of its own.
  static constexpr uint32_t CHUNK = 1024;
  std::vector<std::unique_ptr<const Node*[]>> chunks_;
  uint32_t chunk_used_ = CHUNK;
  std::vector<std::unique_ptr<const Node*[]>> large_;
};

}  // namespace morvane
