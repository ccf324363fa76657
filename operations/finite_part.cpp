#include "operations/finite_part.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/hash_table.h"
#include "core/messages.h"
#include "core/node_index.h"
#include "core/walk.h"

namespace morvane {

namespace {

// A node is on the walk's path from the time it is entered until it is left: its
// `forward` points to itself meanwhile.
struct CycleCutVisit : PlainVisit {
  uint16_t generation;
  bool removed = false;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) return false;
    node.forward = &node;
    return true;
  }
  bool before_arc(Node& node, State&, Arc& arc) {
    Node& target = *arc.target;
    if (target.generation != generation || target.forward == nullptr) return true;
    node.arcs.remove_arc(&arc);
    removed = true;
    return false;
  }
  Result leave(Node& node, State&) {
    node.forward = nullptr;
    return {};
  }
};

// The paths from each node to a final node, counted after the node's arcs are
// walked; in an acyclic transducer a node met again has been left, and its count
// is kept in the table.
struct PathCountVisit {
  using State = uint64_t;
  using Result = uint64_t;
  uint16_t generation;
  uint64_t limit;
  HashTable<const Node*, uint64_t, AddressHash> counts{100};

  bool enter(Node& node, State*, Arc*, State& state, Result& result) {
    if (Transducer::was_visited(node, generation)) {
      result = *counts.find(&node);
      return false;
    }
    state = node.final ? 1 : 0;
    return true;
  }
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node&, State& state, Arc&, Result& result) {
    state = state > limit || result > limit - state ? limit + 1 : state + result;
    return true;
  }
  Result leave(Node& node, State& state) {
    counts.insert(&node, state);
    return state;
  }
};

}  // namespace

uint64_t count_paths(const Transducer& acyclic, uint64_t limit) {
  acyclic.advance_generation();
  PathCountVisit visit{acyclic.generation, std::min(limit, UINT64_MAX - 1)};
  return walk(acyclic.root, visit);
}

bool cut_cycles(Transducer& t) {
  t.advance_generation();
  CycleCutVisit visit{{}, t.generation};
  walk(t.root, visit);
  return visit.removed;
}

std::unique_ptr<Transducer> bounded_length(const Transducer& t, uint32_t max_length, bool& cut) {
  auto result = std::make_unique<Transducer>();
  result->alphabet.copy(t.alphabet);
  NodeIndex index(t);
  // The images of the nodes reached by exactly `depth` Labels, layer by layer; a
  // layer is a table by node number and the list of the nodes it holds.
  using Layer = std::pair<std::vector<Node*>, std::vector<const Node*>>;
  Layer now{std::vector<Node*>(static_cast<size_t>(index.count())), {&t.root}};
  Layer next{std::vector<Node*>(static_cast<size_t>(index.count())), {}};
  now.first[0] = &result->root;
  size_t made = 1;
  cut = false;
  for (uint32_t depth = 0;; ++depth) {
    for (const Node* node : now.second) {
      Node* image = now.first[static_cast<size_t>(index.number(node))];
      image->final = node->final;
      for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
        if (depth == max_length) {
          cut = true;
          break;
        }
        Node*& target = next.first[static_cast<size_t>(index.number(it->target))];
        if (target == nullptr) {
          if (++made > MAX_BOUNDED_NODES) {
            thread_local std::string message;
            throw_formatted(message,
                            "the strings of at most %u symbols need more than %zu nodes; give a smaller length",
                            max_length, MAX_BOUNDED_NODES);
          }
          target = result->new_node();
          next.second.push_back(it->target);
        }
        image->arcs.add_arc(it->label, target, *result);
      }
    }
    for (const Node* node : now.second) now.first[static_cast<size_t>(index.number(node))] = nullptr;
    if (next.second.empty()) break;
    std::swap(now, next);
    next.second.clear();
  }
  return result;
}

}  // namespace morvane
