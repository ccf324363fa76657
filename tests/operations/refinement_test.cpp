#include "operations/refinement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/node_index.h"
#include "operations/checks.h"
#include "operations/minimise.h"
#include "support/algebra_fixtures.h"
#include "support/captured_output.h"

namespace morvane::test {
namespace {

int arc_count(Transducer& t) {
  int arcs = 0;
  for_each_numbered_node(t, [&arcs](const Node& node, int32_t, const NodeIndex&) { arcs += node.arcs.arc_count(); });
  return arcs;
}

// The bytes that store writes for t.
std::string stored(Transducer& t) {
  MemoryFile bytes;
  t.store(bytes.file);
  return bytes.text();
}

// A random transducer of up to seven nodes over a few Labels, an epsilon among them:
// not deterministic as a rule, with cycles, and with nodes that reach no final node.
void random_transducer(std::mt19937& random, Transducer& t) {
  const char* const labels[] = {"a", "b", "a:b", "b:<>", "<>"};
  std::vector<Node*> nodes{&t.root};
  for (unsigned n = random() % 7; n > 0; --n) nodes.push_back(t.new_node());
  for (Node* node : nodes) node->final = random() % 3 == 0;
  for (unsigned n = random() % (2 * nodes.size() + 2); n > 0; --n)
    arc(t, nodes[random() % nodes.size()], labels[random() % 5], nodes[random() % nodes.size()]);
}

// On random operands the result is the graph that double reversal gives: as many
// nodes and arcs, each laid onto the other from the root (so the two are the same
// graph), and the same Alphabet. The operand is only read.
TEST(MinimiseByRefinement, GivesTheGraphOfDoubleReversal) {
  std::mt19937 random(20240622);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    Transducer operand;
    random_transducer(random, operand);
    uint16_t generation = operand.generation;
    auto refined = minimise_by_refinement(operand);
    EXPECT_EQ(operand.generation, generation);
    auto reversed = minimise(operand);
    EXPECT_TRUE(refined->deterministic && refined->minimised);
    EXPECT_EQ(node_count(*refined), node_count(*reversed));
    EXPECT_EQ(arc_count(*refined), arc_count(*reversed));
    EXPECT_TRUE(matches(*refined, *reversed));
    EXPECT_TRUE(matches(*reversed, *refined));
    EXPECT_EQ(symbols_of(refined->alphabet), symbols_of(reversed->alphabet));
    EXPECT_EQ(labels_of(refined->alphabet), labels_of(reversed->alphabet));
  }
}

struct Shape {
  const char* name;
  std::vector<Build> parts;
  std::string graph;  // describe() of the result
};

// An arc from the root to a node that is not final and has no arcs.
void dead_end(Transducer& t) { arc(t, &t.root, "c"); }

TEST(MinimiseByRefinement, EdgeShapes) {
  const Shape shapes[] = {
      {"nothing accepted", {dead_end}, "0:"},
      {"only the empty pair", {path("")}, "0*:"},
      {"dead ends are dropped", {path("a b"), path("a"), dead_end}, "0: a>1 | 1*: b>2 | 2*:"},
      {"epsilon arcs disappear", {path("<> a <>")}, "0: a>1 | 1*:"},
      // The list of a node holds its arcs in descending Label order: by the right
      // Character among equal left ones, not by the value of the Label.
      {"arcs in descending Label order",
       {path("b"), path("a:c"), path("a:b"), path("c")},
       "0: c>1 b>1 a:c>1 a:b>1 | 1*:"},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Transducer operand;
    for (const Build& part : s.parts) part(operand);
    auto result = minimise_by_refinement(operand);
    EXPECT_EQ(describe(*result), s.graph);
  }
  Transducer nothing;
  nothing.alphabet.add_symbol("<N>");
  EXPECT_EQ(symbols_of(minimise_by_refinement(nothing)->alphabet), (std::set<std::pair<Character, std::string>>{}));
}

// Two transducers with the same Label sequences, built with their arcs and nodes in
// different orders, give the same file.
TEST(MinimiseByRefinement, StoresOneFileForOneLanguage) {
  Transducer first, second;
  for (const char* p : {"w a l k", "t a l k", "w a l k s", "t a l k e d", "w a l k e d"}) add_path(first, p);
  for (const char* p : {"w a l k e d", "t a l k e d", "t a l k", "w a l k s", "w a l k", "<> t a l k"})
    add_path(second, p);
  auto one = minimise_by_refinement(first);
  auto other = minimise_by_refinement(second);
  EXPECT_EQ(stored(*one), stored(*other));
}

}  // namespace
}  // namespace morvane::test
