/*
 * Checks the reversal of a transducer against hand-written graphs. In the expected graphs a new
 * root has an epsilon arc to the image of each final node, the arcs between images run backwards,
 * and the image of the source's root is final. The table cases share one parameterised body, which
 * compares the graph, the accepted pairs and the flags of the result and then looks at the source
 * again. Two tests outside the table cover the alphabet and a double reversal.
 */
#include "operations/reverse.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "support/algebra_fixtures.h"
#include "support/named_case.h"

namespace morvane {
namespace {

using test::case_name;
using test::NamedCase;

using test::accepted;
using test::add_path;
using test::arc;
using test::describe;

struct ReverseCase : NamedCase {
  std::function<void(Transducer&)> build;
  const char* graph;  // of the result
  std::set<std::string> pairs;
  // A loop accepts endlessly many pairs, so the paths are cut at this many arcs; the epsilon arc
  // from the new root counts as one of them.
  int max_arcs = 10;  // of the paths whose pairs are compared
};

class ReverseCases : public testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseCases, TurnsArcsRoundAndStartsAtTheFinals) {
  const ReverseCase& c = GetParam();
  Transducer source;
  c.build(source);
  const std::string before = describe(source);
  // Both flags are set on the source so that the checks below show that the result does not
  // inherit them. A reversed graph may well have several arcs to choose from at its start.
  source.deterministic = true;
  source.minimised = true;

  auto result = reverse(source);

  EXPECT_EQ(describe(*result), c.graph);
  EXPECT_EQ(accepted(*result, c.max_arcs), c.pairs);
  // Holds for a final source root too: the empty pair is then accepted through the epsilon arc to
  // that root's image, as in the case FinalRoot.
  EXPECT_FALSE(result->root.final);
  EXPECT_FALSE(result->deterministic);
  EXPECT_FALSE(result->minimised);
  EXPECT_EQ(describe(source), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReverseCases,
                         testing::Values(
                             // Images in pre-order; each arc added once the walk below its target is done.
                             ReverseCase{{"OnePath"},
                                         [](Transducer& t) { add_path(t, "a:x b:y"); },
                                         "0: <>>3 | 1*: | 2: a:x>1 | 3: b:y>2",
                                         {"ba:yx"}},
                             ReverseCase{
                                 {"FinalRoot"}, [](Transducer& t) { t.root.final = true; }, "0: <>>1 | 1*:", {":"}},
                             ReverseCase{{"NoFinalNode"}, [](Transducer& t) { arc(t, &t.root, "a"); }, "0:", {}},
                             ReverseCase{{"LoopStaysLoop"},
                                         [](Transducer& t) {
                                           // With a limit of 4 arcs, the epsilon arc and the c
                                           // take two, which leaves room for the loop a:b zero,
                                           // one or two times: c:c, ac:bc, aac:bbc.
                                           Node* n = arc(t, &t.root, "c");
                                           arc(t, n, "a:b", n);
                                           n->final = true;
                                         },
                                         "0: <>>2 | 1*: | 2: c>1 a:b>2",
                                         {"c:c", "ac:bc", "aac:bbc"},
                                         4},
                             // The walk meets the final of b before that of a; the root's epsilon list
                             // holds them the other way round. The dead end after d is not reachable.
                             ReverseCase{{"FinalsInReverseMeetingOrderDeadEndDropped"},
                                         [](Transducer& t) {
                                           arc(t, &t.root, "a")->final = true;
                                           arc(t, &t.root, "b")->final = true;
                                           arc(t, &t.root, "d");
                                         },
                                         "0: <>>3 <>>2 | 1*: | 2: b>1 | 3: a>1",
                                         {"a:a", "b:b"}}),
                         case_name);

// The epsilon arc that the new root gets must not show up in the label set: it still holds the one
// Label <N>:x. A symbol that stands on no arc keeps its name and code.
TEST(Reverse, KeepsAlphabet) {
  Transducer source;
  add_path(source, "<N>:x");
  source.alphabet.add_symbol("<unused>");
  auto result = reverse(source);
  EXPECT_EQ(result->alphabet.find_symbol("<N>"), 65535);
  EXPECT_EQ(result->alphabet.find_symbol("<unused>"), 65534);
  EXPECT_TRUE(result->alphabet.label_set.contains(make_label(65535, 'x')));
  EXPECT_EQ(result->alphabet.label_set.size(), 1u);
}

TEST(Reverse, TwiceAcceptsTheSourcePairsWithEpsilonsAround) {
  Transducer source;
  Node* n = add_path(source, "a:x b:y");
  arc(source, &source.root, "c", n);
  // The inner result dies at the end of this statement, so the outer one must not refer to its
  // nodes. Each reversal adds a root of its own: the three nodes of the source become five, with
  // an epsilon arc before and after the paths ab:xy and c:c.
  auto twice = reverse(*reverse(source));
  EXPECT_EQ(accepted(*twice), accepted(source));
  EXPECT_EQ(describe(*twice), "0: <>>4 | 1*: | 2: <>>1 | 3: b:y>2 | 4: c>2 a:x>3");
}

}  // namespace
}  // namespace morvane
