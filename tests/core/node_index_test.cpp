#include "core/node_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

// An arc of a test graph between nodes given by creation index (0 is the root).
struct Edge {
  int from;
  bool epsilon;
  int to;
};

// Builds `node_count` nodes and the edges in the order given, numbers them, and
// returns each node's number (-1 for a node the index does not hold).
std::vector<int> numbers_of(int node_count, const std::vector<Edge>& edges, int* count = nullptr) {
  Transducer t;
  std::vector<Node*> nodes = {&t.root};
  while (static_cast<int>(nodes.size()) < node_count) nodes.push_back(t.new_node());
  for (const Edge& e : edges) nodes[e.from]->arcs.add_arc(e.epsilon ? 0 : make_label('x', 'x'), nodes[e.to], t);
  // Mark the nodes the walk can reach, so that only their numbers are asked for.
  std::vector<bool> reachable(node_count, false);
  std::vector<int> pending = {0};
  while (!pending.empty()) {
    int n = pending.back();
    pending.pop_back();
    if (reachable[n]) continue;
    reachable[n] = true;
    for (const Edge& e : edges)
      if (e.from == n) pending.push_back(e.to);
  }
  NodeIndex index(t);
  if (count != nullptr) *count = index.count();
  std::vector<int> numbers;
  for (int n = 0; n < node_count; ++n) numbers.push_back(reachable[n] ? index.number(nodes[n]) : -1);
  return numbers;
}

TEST(NodeIndex, NumbersNodesDepthFirstInPreOrder) {
  const bool L = false, E = true;
  const struct {
    const char* what;
    int nodes;
    std::vector<Edge> edges;
    std::vector<int> numbers;  // by creation index
  } cases[] = {
      // root -x-> A (1), root -y-> B (2), A -z-> C (3): the newest arc first.
      {"worked example", 4, {{0, L, 1}, {0, L, 2}, {1, L, 3}}, {0, 2, 1, 3}},
      // The same with an epsilon arc to D (4), which has a child E (5).
      {"epsilon first", 6, {{0, L, 1}, {0, L, 2}, {1, L, 3}, {0, E, 4}, {4, L, 5}}, {0, 4, 3, 5, 1, 2}},
      // An epsilon arc added before a labelled one still comes first.
      {"epsilon added earlier", 3, {{0, E, 1}, {0, L, 2}}, {0, 1, 2}},
      {"root alone", 1, {}, {0}},
      {"root with loops", 1, {{0, L, 0}, {0, E, 0}}, {0}},
      // A is reached first through B, since root's arc to B is newer.
      {"join", 3, {{0, L, 1}, {0, L, 2}, {2, L, 1}}, {0, 2, 1}},
      // Node 2 exists in the pool but no arc leads to it.
      {"unreachable", 4, {{0, L, 1}, {2, L, 3}, {1, L, 3}}, {0, 1, -1, 2}},
      {"cycle back to root", 3, {{0, L, 1}, {1, L, 2}, {2, E, 0}, {2, L, 1}}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(numbers_of(c.nodes, c.edges, &count), c.numbers) << c.what;
    int reachable = 0;
    for (int number : c.numbers) reachable += number >= 0;
    EXPECT_EQ(count, reachable) << c.what;
  }
}

TEST(NodeIndex, GivesTheSameNumbersAgainAndAdvancesTheCounterPerIndex) {
  Transducer t;
  std::vector<Node*> nodes;
  for (int i = 0; i < 50; ++i) nodes.push_back(t.new_node());
  for (int i = 0; i < 50; ++i) {
    nodes[i]->arcs.add_arc(make_label('a', 'a'), nodes[(i * 7 + 3) % 50], t);
    (i % 3 == 0 ? t.root : *nodes[(i * 11) % 50]).arcs.add_arc(i % 4 == 0 ? 0 : make_label('b', 'b'), nodes[i], t);
  }
  NodeIndex first(t);
  NodeIndex second(t);
  EXPECT_EQ(t.generation, 2);
  ASSERT_EQ(first.count(), second.count());
  EXPECT_EQ(second.number(&t.root), 0);
  for (Node* node : nodes) {
    if (node->generation != 2) continue;  // not reachable
    EXPECT_EQ(first.number(node), second.number(node));
  }
}

}  // namespace
}  // namespace morvane
