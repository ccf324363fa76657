#include "operations/acyclic_minimisation.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "operations/minimise.h"
#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

using test::arc;
using test::describe_as_reached;

// What the four passes make of the operand, and the direct way's result (null
// where it declines).
struct Results {
  std::string passes;
  std::unique_ptr<Transducer> direct;
};

Results minimise_both_ways(Transducer& operand) {
  Results r{describe_as_reached(*minimise_keeping_alphabet(operand)), internal::minimise_acyclic(operand, nullptr)};
  return r;
}

struct DirectCase {
  const char* name;
  std::function<void(Transducer&)> build;
  bool direct;  // whether the direct way takes it
};

// The direct way gives the passes' result wherever it takes an operand, and
// declines each operand whose result it cannot be sure of; minimise_for_lookups
// then gives the passes' result all the same.
TEST(AcyclicMinimisation, TakesWhatItCanBeSureOfAndDeclinesTheRest) {
  const DirectCase cases[] = {
      {"nothing accepted", [](Transducer& t) { arc(t, &t.root, "a"); }, true},
      {"the empty pair only", [](Transducer& t) { t.root.final = true; }, true},
      {"shared endings and a dead branch",
       [](Transducer& t) {
         Node* end = test::final_node(t);
         arc(t, arc(t, &t.root, "a"), "x", end);
         arc(t, arc(t, &t.root, "b"), "x", end);
         arc(t, arc(t, &t.root, "c"), "x");  // leads nowhere final
       },
       true},
      {"epsilon arcs, also to a final node",
       [](Transducer& t) {
         Node* word = arc(t, &t.root, "<>");
         Node* end = arc(t, word, "a");
         arc(t, end, "<>")->final = true;
         arc(t, arc(t, end, "<>"), "<N>:s")->final = true;
       },
       true},
      {"one Label twice to one future",
       [](Transducer& t) {
         arc(t, arc(t, &t.root, "a"), "b")->final = true;
         arc(t, arc(t, &t.root, "a"), "b")->final = true;
       },
       true},
      {"a cycle",
       [](Transducer& t) {
         Node* one = arc(t, &t.root, "a");
         arc(t, one, "b", &t.root);
         one->final = true;
       },
       false},
      {"one Label to two futures",
       [](Transducer& t) {
         arc(t, &t.root, "a")->final = true;
         arc(t, arc(t, &t.root, "a"), "b")->final = true;
       },
       false},
      {"one Label to two futures through epsilon arcs",
       [](Transducer& t) {
         arc(t, arc(t, &t.root, "<>"), "a")->final = true;
         arc(t, arc(t, arc(t, &t.root, "<>"), "a"), "b")->final = true;
       },
       false},
      {"two Labels of one remainder",
       [](Transducer& t) {
         arc(t, &t.root, Label{1})->final = true;
         arc(t, &t.root, Label{54})->final = true;
       },
       false},
      {"53 Labels",
       [](Transducer& t) {
         Node* end = test::final_node(t);
         for (Label l = 1; l <= 53; ++l) arc(t, &t.root, l, end);
       },
       false},
      {"52 Labels",
       [](Transducer& t) {
         Node* end = test::final_node(t);
         for (Label l = 1; l <= 52; ++l) arc(t, &t.root, l, end);
       },
       true},
  };
  for (const DirectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transducer operand;
    c.build(operand);
    Results r = minimise_both_ways(operand);
    ASSERT_EQ(r.direct != nullptr, c.direct);
    if (r.direct) {
      EXPECT_EQ(describe_as_reached(*r.direct), r.passes);
      EXPECT_TRUE(r.direct->deterministic && r.direct->minimised);
    }
    EXPECT_EQ(describe_as_reached(*internal::minimise_for_lookups(operand)), r.passes);
  }
}

// Random acyclic transducers (arcs only from earlier to later nodes) with epsilon
// arcs, shared nodes and dead branches: wherever the direct way takes one, its
// result is the passes' result, seen from the root.
TEST(AcyclicMinimisation, GivesWhatTheFourPassesGive) {
  const char* labels[] = {"a", "b", "c", "a:b", "b:<>", "<>:c", "<>", "<>"};
  std::mt19937 random(22);
  int taken = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    Transducer operand;
    const int node_count = 2 + static_cast<int>(random() % 8);
    std::vector<Node*> nodes{&operand.root};
    for (int i = 1; i < node_count; ++i) nodes.push_back(operand.new_node());
    for (Node* node : nodes) node->final = random() % 4 == 0;
    for (int a = static_cast<int>(random() % 16); a > 0; --a) {
      int from = static_cast<int>(random() % (node_count - 1));
      int to = from + 1 + static_cast<int>(random() % (node_count - 1 - from));
      arc(operand, nodes[from], labels[random() % std::size(labels)], nodes[to]);
    }
    Results r = minimise_both_ways(operand);
    if (!r.direct) continue;
    ++taken;
    EXPECT_EQ(describe_as_reached(*r.direct), r.passes);
  }
  EXPECT_GT(taken, 200);
}

}  // namespace
}  // namespace morvane
