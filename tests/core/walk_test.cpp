/*
 * Checks walk() against a plain recursion over the same graph. For each seed a random transducer
 * is built and visited twice, first recursively and then by walk(), each time with a fresh tracing
 * visitor; the traces and the results must agree. Both visits mark the nodes of one transducer, so
 * the generation has to be advanced before each. A last test uses a small fixed graph with loops
 * to check that no node is expanded twice.
 */
#include "core/walk.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace morvane {
namespace {

// A visitor that uses every hook: it skips some arcs, stops some nodes early,
// sometimes leaves the result of an unexpanded node unset, and writes each event
// with its arguments into a trace. Its choices depend only on the events so far,
// so two walkers that call it identically produce identical traces.
struct TracingVisit {
  struct State {
    int id = -1;
    long sum = 0;
  };
  using Result = long;

  TracingVisit(uint16_t walk_generation, std::map<const Node*, int>& node_ids)
      : generation(walk_generation), ids(node_ids) {}
  uint16_t generation;
  std::map<const Node*, int>& ids;
  std::string trace;
  unsigned events = 0;

  // Throws for a node without an id, so every reachable node must be in the map before a walk
  // starts.
  int id_of(const Node& node) const { return ids.at(&node); }
  // The hooks share this one counter, so a missing or extra call that makes a choice shifts the
  // later ones and soon shows in the trace. The call that raises events to 10 answers true for
  // divisor 5 but not for 7.
  bool choice(unsigned divisor) { return ++events % divisor == 0; }
  void note(const std::string& text) { trace += text + " "; }

  bool enter(Node& node, State* parent, Arc* arc, State& state, Result& result) {
    note("enter" + std::to_string(id_of(node)) + (parent ? "<" + std::to_string(parent->id) : "") +
         (arc ? "/" + std::to_string(arc->label) : ""));
    if (Transducer::was_visited(node, generation)) {
      // When the choice is false, result keeps what the walker put there; the recursion starts it
      // at zero, and walk() has to match that.
      if (choice(2)) result = 1000 + id_of(node);
      return false;
    }
    state.id = id_of(node);
    return true;
  }
  bool before_arc(Node& node, State& state, Arc& arc) {
    note("before" + std::to_string(id_of(node)) + "-" + std::to_string(arc.label) + "@" + std::to_string(state.id));
    return !choice(5);
  }
  bool after_arc(Node& node, State& state, Arc& arc, Result& result) {
    note("after" + std::to_string(id_of(node)) + "-" + std::to_string(arc.label) + "=" + std::to_string(result));
    state.sum += result;
    if (!choice(7)) return true;
    // Returning false makes this value the node's result, and leave() is not called for it.
    result = state.sum * 3;
    return false;
  }
  Result leave(Node& node, State& state) {
    note("leave" + std::to_string(id_of(node)));
    return state.sum + id_of(node);
  }
};

// The recursion that walk() stands for.
template <class Visitor>
typename Visitor::Result visit_recursively(Visitor& v, Node& node, typename Visitor::State* parent, Arc* arc,
                                           ArcMode mode) {
  typename Visitor::State state{};
  typename Visitor::Result result{};
  if (!v.enter(node, parent, arc, state, result)) return result;
  for (ArcIterator it(node.arcs, mode); !it.done(); it.advance()) {
    Arc& a = *it.current();
    if (!v.before_arc(node, state, a)) continue;
    // The address of this frame's state becomes the child's parent pointer, which stays valid
    // because the child returns before the frame ends.
    result = visit_recursively(v, *a.target, &state, &a, mode);
    if (!v.after_arc(node, state, a, result)) return result;
  }
  return v.leave(node, state);
}

// A random graph of up to 12 nodes with up to 40 arcs, among them epsilon arcs,
// self-loops, arcs back to the root and parallel arcs.
void build_random_graph(Transducer& t, std::map<const Node*, int>& ids, std::mt19937& random) {
  std::vector<Node*> nodes = {&t.root};
  // Between 0 and 11 nodes join the root, which has id 0.
  for (unsigned n = random() % 12; n > 0; --n) nodes.push_back(t.new_node());
  for (size_t i = 0; i < nodes.size(); ++i) ids[nodes[i]] = static_cast<int>(i);
  for (unsigned n = random() % 40; n > 0; --n) {
    Node* from = nodes[random() % nodes.size()];
    Node* to = nodes[random() % nodes.size()];
    // About a third of the arcs get label 0, the epsilon label; the others draw from three labels,
    // so equal labels on one node are common.
    Label l = random() % 3 == 0 ? 0 : make_label(static_cast<Character>(1 + random() % 3), 1);
    from->arcs.add_arc(l, to, t);
  }
}

template <ArcMode mode>
void compare_with_recursion(unsigned seed) {
  std::mt19937 random(seed);
  Transducer t;
  std::map<const Node*, int> ids;
  build_random_graph(t, ids, random);
  // Must come before the visitor is constructed, since the visitor copies the generation number.
  t.advance_generation();
  TracingVisit expected(t.generation, ids);
  long expected_result = visit_recursively(expected, t.root, nullptr, nullptr, mode);
  // Without a new generation the root would still count as visited, and walk() would stop there.
  t.advance_generation();
  TracingVisit actual(t.generation, ids);
  long actual_result = walk<TracingVisit, mode>(t.root, actual);
  ASSERT_EQ(actual.trace, expected.trace) << "seed " << seed;
  ASSERT_EQ(actual_result, expected_result) << "seed " << seed;
}

TEST(Walk, DoesWhatTheRecursionDoesInEveryMode) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    // The generator is seeded afresh in each call, so the three modes see the same graph for a
    // seed.
    compare_with_recursion<ALL_ARCS>(seed);
    compare_with_recursion<LABELLED_ARCS>(seed);
    compare_with_recursion<EPSILON_ARCS>(seed);
  }
}

TEST(Walk, EntersEachNodeOnceThroughLoopsAndJoins) {
  Transducer t;
  Node* a = t.new_node();
  t.root.arcs.add_arc(make_label(1, 1), a, t);
  t.root.arcs.add_arc(make_label(2, 2), &t.root, t);
  a->arcs.add_arc(make_label(3, 3), a, t);
  a->arcs.add_arc(0, &t.root, t);
  std::map<const Node*, int> ids = {{&t.root, 0}, {a, 1}};
  t.advance_generation();
  // The root is entered first, then a; the other three arcs lead back to nodes already visited,
  // which leaves "01".
  std::string order;
  struct Entered : PlainVisit {
    uint16_t generation;
    std::map<const Node*, int>& ids;
    std::string& order;
    bool enter(Node& node, State*, Arc*, State&, Result&) {
      // This call also marks the node, as nothing else here records the visit.
      if (Transducer::was_visited(node, generation)) return false;
      order += std::to_string(ids.at(&node));
      return true;
    }
  } visit{{}, t.generation, ids, order};
  walk(t.root, visit);
  EXPECT_EQ(order, "01");
}

}  // namespace
}  // namespace morvane
