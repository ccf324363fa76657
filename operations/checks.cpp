#include "operations/checks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hash_table.h"
#include "core/notices.h"
#include "core/walk.h"
#include "operations/minimise.h"

namespace morvane {

namespace internal {

// The nodes on the current path of a cycle search; membership only.
using PathSet = HashTable<const Node*, bool, AddressHash>;

// The walk of has_right_epsilon_cycle: below node (walked after the caller advanced
// t's generation), searches every newly entered node for such a cycle.
bool scan_for_cycle(const Transducer& t, const Node& node);

// True when a path of arcs with right Character 0 from node closes a cycle with a
// node of `path` or of itself; writes the path's Labels as has_right_epsilon_cycle
// describes. The nodes of the path searched are added to and taken off `path`.
bool cycle_from(const Node& node, PathSet& path, const Alphabet& alphabet);

// The first walk of prune: true when a final node can be reached from node. Every
// node reachable from node gets its verdict in node.forward (itself when
// productive, else null); nodes entered by earlier walks of this generation are
// taken as already judged.
bool mark_productive(Transducer& t, Node& node);

// The second walk of prune: removes the arcs below node whose target is dead, and
// returns whether node is dead (judged unproductive and left without arcs).
bool cut_dead_arcs(Transducer& t, Node& node);

// The walk of matches from the pair (x, y); x belongs to ta, y to tb, whose
// generation counters the caller advanced. Pairs are recorded in the `forward` links.
bool match_nodes(const Transducer& ta, const Node& x, const Node& y, const Transducer& tb);

}  // namespace internal

namespace {

// The minimal form of t: t itself when marked minimised, else a temporary kept in
// `holder`.
const Transducer& minimal_form(const Transducer& t, std::unique_ptr<Transducer>& holder) {
  if (t.minimised) return t;
  holder = minimise(t);
  return *holder;
}

// A walk whose Result is a verdict that ends every node above it once it is true.
struct SearchVisit {
  struct State {};
  using Result = bool;
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node&, State&, Arc&, Result& found) { return !found; }
  Result leave(Node&, State&) { return false; }
};

// Starts a fresh cycle search at every node it enters for the first time.
struct ScanVisit : SearchVisit {
  const Transducer& t;
  bool enter(Node& node, State*, Arc*, State&, Result& found) {
    if (Transducer::was_visited(node, t.generation)) return false;
    internal::PathSet path;
    found = internal::cycle_from(node, path, t.alphabet);
    return !found;
  }
};

// Follows arcs with right Character 0, keeping the nodes of the current path in
// `path`; on the way back from a closed cycle it writes each arc's Label.
struct CycleVisit : SearchVisit {
  internal::PathSet& path;
  const Alphabet& alphabet;
  bool enter(Node& node, State*, Arc*, State&, Result& found) {
    found = !path.insert(&node, true).second;
    return !found;
  }
  bool before_arc(Node&, State&, Arc& arc) { return right_of(arc.label) == 0; }
  bool after_arc(Node&, State&, Arc& arc, Result& found) {
    if (found) notify(NoticeKind::WARNING, std::string(alphabet.label_text(arc.label)) + "\n");
    return !found;
  }
  Result leave(Node& node, State&) {
    path.erase(&node);
    return false;
  }
};

// Decides productivity per strongly connected component (Tarjan's numbering, on
// the walk's explicit stack): every node of a component shares one verdict, taken
// when the walk leaves the component's first node, so a cycle that leads to a
// final node is productive even where the walk closes it before reaching that
// node. Nodes of unfinished components are kept in `members`; `order` maps each
// entered node to its discovery number, or to DECIDED once its component is done.
struct ProductiveVisit {
  static constexpr uint32_t DECIDED = UINT32_MAX;
  struct State {
    uint32_t number;
    uint32_t lowest;  // the lowest number of an unfinished node reached from here
    bool productive;  // a final node of this or a decided component is reachable
  };
  struct Result {
    bool productive;
    uint32_t lowest;
  };
  explicit ProductiveVisit(Transducer& walked) : t(walked) {}

  Transducer& t;
  HashTable<const Node*, uint32_t, AddressHash> order;
  std::vector<Node*> members;

  bool enter(Node& node, State*, Arc*, State& state, Result& result) {
    if (Transducer::was_visited(node, t.generation)) {
      const uint32_t* number = order.find(&node);  // absent: judged by an earlier walk
      bool decided = number == nullptr || *number == DECIDED;
      result = decided ? Result{node.forward != nullptr, DECIDED} : Result{false, *number};
      return false;
    }
    state.number = state.lowest = static_cast<uint32_t>(order.size());
    order.insert(&node, state.number);
    members.push_back(&node);
    state.productive = node.final;
    node.forward = nullptr;
    return true;
  }
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node&, State& state, Arc&, Result& result) {
    state.productive |= result.productive;
    state.lowest = std::min(state.lowest, result.lowest);
    return true;
  }
  Result leave(Node& node, State& state) {
    if (state.lowest < state.number) return {state.productive, state.lowest};
    Node* member;
    do {
      member = members.back();
      members.pop_back();
      member->forward = state.productive ? member : nullptr;
      *order.find(member) = DECIDED;
    } while (member != &node);
    return {state.productive, DECIDED};
  }
};

// Removes each arc whose target is judged dead once the walk below it returns.
struct CutVisit {
  struct State {};
  using Result = bool;
  Transducer& t;

  bool enter(Node& node, State*, Arc*, State&, Result& dead) {
    if (!Transducer::was_visited(node, t.generation)) return true;
    dead = node.forward == nullptr;
    return false;
  }
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node& node, State&, Arc& arc, Result& dead) {
    if (dead) node.arcs.remove_arc(&arc);
    return true;
  }
  Result leave(Node& node, State&) {
    if (node.arcs.labelled != nullptr || node.arcs.epsilon != nullptr) node.forward = &node;
    return node.forward == nullptr;
  }
};

// The walk of match_nodes over the nodes x of the first transducer; each frame
// carries x's partner y, and before an arc is followed the partner of its target.
struct MatchVisit {
  struct State {
    const Node* y;
    const Node* next_y;  // target of y's arc with the Label of the arc being followed
  };
  using Result = bool;
  const Transducer& ta;
  const Transducer& tb;
  const Node& start_y;

  bool enter(Node& x, State* parent, Arc*, State& state, Result& matched) {
    const Node* y = parent == nullptr ? &start_y : parent->next_y;
    matched = false;
    if (y == nullptr) return false;
    if (Transducer::was_visited(x, ta.generation)) {
      matched = Transducer::was_visited(*y, tb.generation) && x.forward == y && y->forward == &x;
      return false;
    }
    if (Transducer::was_visited(*y, tb.generation)) return false;
    x.forward = const_cast<Node*>(y);  // a partner's identity, never written through
    y->forward = &x;
    if (x.final != y->final) return false;
    state.y = y;
    return true;
  }
  bool before_arc(Node&, State& state, Arc& arc) {
    state.next_y = state.y->arcs.find_target(arc.label);
    return true;
  }
  bool after_arc(Node&, State&, Arc&, Result& matched) { return matched; }
  Result leave(Node&, State&) { return true; }
};

}  // namespace

bool is_empty(const Transducer& t) {
  std::unique_ptr<Transducer> holder;
  const Node& root = minimal_form(t, holder).root;
  return !root.final && root.arcs.labelled == nullptr && root.arcs.epsilon == nullptr;
}

bool is_deterministic(const Transducer& t) {
  // Stops at the first node with an epsilon arc or a repeated Label.
  struct Check : SearchVisit {
    const Transducer& t;
    std::vector<Label> labels;
    bool enter(Node& node, State*, Arc*, State&, Result& found) {
      if (Transducer::was_visited(node, t.generation)) return false;
      labels.clear();
      for (const Arc* arc = node.arcs.labelled; arc != nullptr; arc = arc->next) labels.push_back(arc->label);
      std::sort(labels.begin(), labels.end());
      found = node.arcs.epsilon != nullptr || std::adjacent_find(labels.begin(), labels.end()) != labels.end();
      return !found;
    }
  } check{{}, t, {}};
  t.advance_generation();
  return !walk(t.root, check);
}

bool has_right_epsilon_cycle(const Transducer& t) {
  t.advance_generation();
  return internal::scan_for_cycle(t, t.root);
}

bool internal::scan_for_cycle(const Transducer& t, const Node& node) {
  ScanVisit visit{{}, t};
  return walk(node, visit);
}

bool internal::cycle_from(const Node& node, PathSet& path, const Alphabet& alphabet) {
  CycleVisit visit{{}, path, alphabet};
  return walk(node, visit);
}

void prune(Transducer& t) {
  t.advance_generation();
  internal::mark_productive(t, t.root);
  t.advance_generation();
  internal::cut_dead_arcs(t, t.root);
}

bool internal::mark_productive(Transducer& t, Node& node) {
  ProductiveVisit visit{t};
  return walk(node, visit).productive;
}

bool internal::cut_dead_arcs(Transducer& t, Node& node) {
  CutVisit visit{t};
  return walk(node, visit);
}

bool matches(const Transducer& first, const Transducer& second) {
  if (&first == &second) return true;
  std::unique_ptr<Transducer> first_minimised, second_minimised;
  const Transducer& a = minimal_form(first, first_minimised);
  const Transducer& b = minimal_form(second, second_minimised);
  a.advance_generation();
  b.advance_generation();
  return internal::match_nodes(a, a.root, b.root, b);
}

bool internal::match_nodes(const Transducer& ta, const Node& x, const Node& y, const Transducer& tb) {
  MatchVisit visit{ta, tb, y};
  return walk(x, visit);
}

}  // namespace morvane
