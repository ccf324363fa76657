#include "operations/minimise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/node_index.h"
#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

using test::add_path;
using test::arc;
using test::node_count;
using test::symbols_of;

// Every Label sequence from the root to a final node of an acyclic transducer, as
// the Label texts separated by spaces.
void collect_paths(Transducer& t, const Node& node, const std::string& prefix, std::set<std::string>& paths) {
  if (node.final) paths.insert(prefix);
  for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) {
    std::string step = t.alphabet.label_text(it.current()->label);
    collect_paths(t, *it.current()->target, prefix.empty() ? step : prefix + " " + step, paths);
  }
}
std::set<std::string> label_paths(Transducer& t) {
  std::set<std::string> paths;
  collect_paths(t, t.root, "", paths);
  return paths;
}

std::vector<Label> labels_of(const Alphabet& a) { return std::vector<Label>(a.label_set.begin(), a.label_set.end()); }

// An operand marked minimised is copied as it is: graph, flags and whole Alphabet.
TEST(Minimise, MarkedOperandIsCopiedWhole) {
  Transducer operand;
  add_path(operand, "a b");
  add_path(operand, "c b");  // not minimal, but marked so
  operand.alphabet.add_symbol("<unused>");
  operand.alphabet.label_set.insert(make_label('x', 'y'));
  operand.minimised = true;

  auto result = minimise(operand);
  EXPECT_EQ(node_count(*result), node_count(operand));
  EXPECT_EQ(label_paths(*result), label_paths(operand));
  EXPECT_TRUE(result->minimised);
  EXPECT_FALSE(result->deterministic);
  EXPECT_EQ(symbols_of(result->alphabet), symbols_of(operand.alphabet));
  EXPECT_EQ(labels_of(result->alphabet), labels_of(operand.alphabet));
}

struct EdgeCase {
  const char* name;
  std::vector<const char*> paths;  // each added from the root by add_path
  int expected_nodes;
  std::set<std::string> expected_paths;
};

TEST(Minimise, ResultIsMinimalAndAcceptsTheSameSequences) {
  const EdgeCase cases[] = {
      {"nothing accepted", {}, 1, {}},
      {"empty pair only", {""}, 1, {""}},
      {"equal paths collapse", {"a b", "a b"}, 3, {"a b"}},
      {"common suffixes are shared", {"a b", "c b", "d"}, 3, {"a b", "c b", "d"}},
      {"epsilon sides are ordinary Labels", {"x:<> <>:y", "<>:y x:<>"}, 4, {"x:<> <>:y", "<>:y x:<>"}},
      {"epsilon arcs disappear", {"<> a <>", "a"}, 2, {"a"}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transducer operand;
    for (const char* path : c.paths) add_path(operand, path);
    auto result = minimise(operand);
    EXPECT_TRUE(result->deterministic);
    EXPECT_TRUE(result->minimised);
    EXPECT_EQ(node_count(*result), c.expected_nodes);
    EXPECT_EQ(label_paths(*result), c.expected_paths);
  }
}

// The union of a transducer with itself, made by epsilon arcs from a new root to
// two copies of it, minimises to as many nodes as the transducer alone.
TEST(Minimise, UnionWithItselfGivesTheSameSize) {
  auto build = [](Transducer& t, Node* start) {
    Node* shared = arc(t, arc(t, start, "a"), "b");
    shared->final = true;
    arc(t, arc(t, start, "c"), "b", shared);
    arc(t, arc(t, shared, "d"), "e")->final = true;
    arc(t, start, "<N>", start);
  };
  Transducer alone;
  build(alone, &alone.root);
  Transducer twice;
  build(twice, arc(twice, &twice.root, "<>"));
  build(twice, arc(twice, &twice.root, "<>"));

  auto minimal_alone = minimise(alone);
  auto minimal_twice = minimise(twice);
  EXPECT_EQ(node_count(*minimal_twice), node_count(*minimal_alone));
  EXPECT_EQ(node_count(*minimal_alone), 5);
}

// The Alphabet keeps exactly the symbols on reachable arcs, under their old codes:
// no "<>" without an epsilon side, nothing from an arc that led nowhere.
TEST(Minimise, AlphabetIsReducedToTheSymbolsInUse) {
  Transducer operand;
  Character noun = operand.alphabet.add_symbol("<N>");
  operand.alphabet.add_symbol("<unused>");
  add_path(operand, "a:<N>");
  arc(operand, &operand.root, "<V>");  // a dead end: not on any accepted path

  auto result = minimise(operand);
  EXPECT_EQ(symbols_of(result->alphabet), (std::set<std::pair<Character, std::string>>{{'a', "a"}, {noun, "<N>"}}));
  EXPECT_EQ(labels_of(result->alphabet), (std::vector<Label>{make_label('a', noun)}));
  EXPECT_EQ(result->alphabet.find_symbol("<>"), -1);
}

// Without the reduction the graph is the same and the Alphabet the operand's.
TEST(Minimise, KeepingTheAlphabetGivesTheSameGraph) {
  Transducer operand;
  operand.alphabet.add_symbol("<unused>");
  add_path(operand, "a:<N> b");
  add_path(operand, "a:<N> c <>:d");
  arc(operand, &operand.root, "<V>");
  auto reduced = minimise(operand);
  auto kept = minimise_keeping_alphabet(operand);
  EXPECT_EQ(test::describe(*kept), test::describe(*reduced));
  EXPECT_TRUE(kept->minimised && kept->deterministic);
  EXPECT_EQ(symbols_of(kept->alphabet), symbols_of(operand.alphabet));
}

// reduce_alphabet keeps "<>" for an epsilon side and the Label of a Character that
// has no name, but no symbol for it.
TEST(Minimise, ReduceAlphabetKeepsEpsilonSidesAndNamelessCharacters) {
  Transducer t;
  Node* middle = arc(t, &t.root, "a:<>");
  middle->arcs.add_arc(make_label(300, 300), t.new_node(), t);
  t.alphabet.add_symbol("<unused>");
  t.alphabet.label_set.insert(make_label('z', 'z'));

  reduce_alphabet(t);
  EXPECT_EQ(symbols_of(t.alphabet), (std::set<std::pair<Character, std::string>>{{0, "<>"}, {'a', "a"}}));
  EXPECT_EQ(labels_of(t.alphabet), (std::vector<Label>{make_label('a', 0), make_label(300, 300)}));
}

}  // namespace
}  // namespace morvane
