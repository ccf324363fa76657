#include "operations/checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/algebra_fixtures.h"
#include "support/named_case.h"

namespace morvane {
namespace {

using test::case_name;
using test::NamedCase;

using test::add_path;
using test::arc;
using test::describe;

using test::Build;

struct NamedBuild {
  const char* name;
  Build build;
};

// ---------------------------------------------------------------- is_empty

struct EmptinessCase : NamedCase {
  Build build;
  bool empty;
};

class IsEmpty : public testing::TestWithParam<EmptinessCase> {};

TEST_P(IsEmpty, JudgesTheMinimalForm) {
  Transducer t;
  GetParam().build(t);
  EXPECT_EQ(is_empty(t), GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, IsEmpty,
    testing::Values(EmptinessCase{{"DefaultConstructed"}, [](Transducer&) {}, true},
                    EmptinessCase{{"FinalRoot"}, [](Transducer& t) { t.root.final = true; }, false},
                    EmptinessCase{{"Path"}, [](Transducer& t) { add_path(t, "a b:c"); }, false},
                    EmptinessCase{{"OnlyDeadBranches"},
                                  [](Transducer& t) {
                                    Node* n = arc(t, &t.root, "a");
                                    arc(t, n, "b", n);
                                  },
                                  true},
                    EmptinessCase{{"UnreachableFinalNode"}, [](Transducer& t) { t.new_node()->final = true; }, true},
                    // A transducer marked minimised is taken as it is: its root has an arc.
                    EmptinessCase{{"MarkedMinimisedWithDeadArc"},
                                  [](Transducer& t) {
                                    arc(t, &t.root, "a");
                                    t.minimised = true;
                                  },
                                  false}),
    case_name);

// ------------------------------------------------- has_right_epsilon_cycle

struct CycleCase : NamedCase {
  Build build;
  bool found;
  const char* path;  // written to the standard error stream
};

class RightEpsilonCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(RightEpsilonCycle, FindsReachableCyclesAndWritesTheirPath) {
  Transducer t;
  GetParam().build(t);
  testing::internal::CaptureStderr();
  bool found = has_right_epsilon_cycle(t);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().path);
  EXPECT_EQ(found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RightEpsilonCycle,
    testing::Values(
        CycleCase{{"LoopWithEmptyRightSide"},
                  [](Transducer& t) {
                    Node* n = add_path(t, "b");
                    arc(t, n, "a:<>", n);
                  },
                  true,
                  "a:<>\n"},
        CycleCase{{"EpsilonLoop"}, [](Transducer& t) { arc(t, &t.root, "<>", &t.root); }, true, "<>\n"},
        CycleCase{{"LoopWithRightSide"},
                  [](Transducer& t) {
                    Node* n = add_path(t, "b");
                    arc(t, n, "a:b", n);
                  },
                  false,
                  ""},
        CycleCase{{"LoopWritingOnlyOnTheRight"}, [](Transducer& t) { arc(t, &t.root, "<>:a", &t.root); }, false, ""},
        CycleCase{{"Acyclic"}, [](Transducer& t) { add_path(t, "a:<> b:<> <>"); }, false, ""},
        // Two right-epsilon paths meet at one node: the first path is taken off the
        // search set before the second is tried.
        CycleCase{{"RejoiningPaths"},
                  [](Transducer& t) {
                    Node* n = arc(t, &t.root, "x:<>");
                    arc(t, &t.root, "y:<>", n);
                    arc(t, n, "z:<>", t.new_node())->final = true;
                  },
                  false,
                  ""},
        // The path from the root into the cycle is written after the cycle,
        // closing arc first.
        CycleCase{{"PathIntoCycle"},
                  [](Transducer& t) {
                    Node* a = arc(t, &t.root, "x:<>");
                    Node* b = arc(t, a, "y:<>");
                    arc(t, b, "z:<>", a);
                  },
                  true,
                  "z:<>\ny:<>\nx:<>\n"},
        // The cycle is behind an arc with a right side, so the search that finds
        // it starts at the node after that arc.
        CycleCase{{"CycleBehindRightSide"},
                  [](Transducer& t) {
                    Node* a = arc(t, &t.root, "a");
                    Node* b = arc(t, a, "b:<>");
                    arc(t, b, "c:<>", a);
                  },
                  true,
                  "c:<>\nb:<>\n"}),
    case_name);

// -------------------------------------------------------------------- prune

struct PruneCase : NamedCase {
  Build build;
  const char* pruned;  // describe() after prune
};

class Prune : public testing::TestWithParam<PruneCase> {};

TEST_P(Prune, CutsArcsIntoDeadNodes) {
  Transducer t;
  GetParam().build(t);
  prune(t);
  EXPECT_EQ(describe(t), GetParam().pruned);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Prune,
    testing::Values(
        PruneCase{{"NothingDead"}, [](Transducer& t) { add_path(t, "a <> b"); }, "0: a>1 | 1: <>>2 | 2: b>3 | 3*:"},
        PruneCase{{"DeadBranch"},
                  [](Transducer& t) {
                    add_path(t, "a b");
                    arc(t, arc(t, &t.root, "c"), "d");
                  },
                  "0: a>1 | 1: b>2 | 2*:"},
        PruneCase{{"DeadCycleAndDeadEpsilon"},
                  [](Transducer& t) {
                    Node* f = add_path(t, "a");
                    Node* loop = arc(t, &t.root, "c");
                    arc(t, loop, "d", loop);
                    arc(t, f, "<>");
                  },
                  "0: a>1 | 1*:"},
        PruneCase{{"AllDead"}, [](Transducer& t) { arc(t, arc(t, &t.root, "a"), "b"); }, "0:"},
        // The back arc into the root is kept: the first walk found the root
        // productive before the second walk reaches it again.
        PruneCase{{"CycleThroughProductiveRoot"},
                  [](Transducer& t) {
                    Node* f = arc(t, &t.root, "f");
                    f->final = true;
                    Node* b = arc(t, &t.root, "b");
                    arc(t, b, "a", &t.root);
                  },
                  "0: b>2 f>1 | 1*: | 2: a>0"},
        // x's node X reaches a final node only through its child Y and the root,
        // both still being walked when the walk meets X again from Y; the three
        // share one component with the root, so Y's arc back to X stays.
        PruneCase{{"BackArcToNodeStillBeingWalked"},
                  [](Transducer& t) {
                    Node* f = arc(t, &t.root, "f");
                    f->final = true;
                    Node* x = arc(t, &t.root, "x");
                    Node* y = arc(t, x, "y");
                    arc(t, y, "a", &t.root);
                    arc(t, y, "b", x);
                  },
                  "0: x>2 f>1 | 1*: | 2: y>3 | 3: b>2 a>0"},
        // (a(bc*d)*e)*: the loop on c lies below a node still being walked when
        // the walk reaches it, and leads to the final root; nothing is cut.
        PruneCase{{"LoopBelowNodeStillBeingWalked"},
                  [](Transducer& t) {
                    t.root.final = true;
                    Node* x = arc(t, &t.root, "a");
                    arc(t, x, "e", &t.root);
                    Node* y = arc(t, x, "b");
                    arc(t, y, "c", y);
                    arc(t, y, "d", x);
                  },
                  "0*: a>1 | 1: b>2 e>0 | 2: d>1 c>2"},
        // A dead cycle hanging off a productive one is still cut.
        PruneCase{{"DeadCycleBelowProductiveCycle"},
                  [](Transducer& t) {
                    t.root.final = true;
                    Node* x = arc(t, &t.root, "a");
                    arc(t, x, "b", &t.root);
                    Node* d = arc(t, x, "c");
                    arc(t, arc(t, d, "d"), "e", d);
                  },
                  "0*: a>1 | 1: b>0"}),
    case_name);

// ------------------------------------------------------------------ matches

// Hand-made deterministic transducers marked minimised, so that matches lays them
// on each other as they are.
Build minimal(Build build) {
  return [build](Transducer& t) {
    build(t);
    t.deterministic = true;
    t.minimised = true;
  };
}

void a_only(Transducer& t) { add_path(t, "a"); }
void a_or_b(Transducer& t) {
  Node* f = add_path(t, "a");
  arc(t, &t.root, "b", f);
}
void a_plus(Transducer& t) {
  Node* n = add_path(t, "a");
  arc(t, n, "a", n);
}
void a_plus_unrolled(Transducer& t) {
  Node* second = add_path(t, "a a");
  arc(t, second, "a", second);
  t.root.arcs.labelled->target->final = true;
}

struct MatchCase : NamedCase {
  Build first;
  Build second;
  bool matched;
};

class MatchesCases : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchesCases, LaysFirstOntoSecond) {
  Transducer first, second;
  GetParam().first(first);
  GetParam().second(second);
  EXPECT_EQ(matches(first, second), GetParam().matched);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchesCases,
                         testing::Values(MatchCase{{"Same"}, minimal(a_or_b), minimal(a_or_b), true},
                                         MatchCase{{"SecondHasMoreArcs"}, minimal(a_only), minimal(a_or_b), true},
                                         MatchCase{{"FirstHasMoreArcs"}, minimal(a_or_b), minimal(a_only), false},
                                         MatchCase{{"FinalityDiffers"},
                                                   minimal(a_only),
                                                   minimal([](Transducer& t) {
                                                     add_path(t, "a");
                                                     t.root.final = true;
                                                   }),
                                                   false},
                                         MatchCase{{"LoopOntoLoop"}, minimal(a_plus), minimal(a_plus), true},
                                         // The same Label sequences, but two nodes of second would
                                         // have to stand for the one node of the loop.
                                         MatchCase{{"NotOneToOne"}, minimal(a_plus), minimal(a_plus_unrolled), false},
                                         MatchCase{
                                             {"NotOneToOneReversed"}, minimal(a_plus_unrolled), minimal(a_plus), false},
                                         // Minimised first, both give the same minimal form.
                                         MatchCase{{"EquivalentAfterMinimising"}, a_plus, a_plus_unrolled, true},
                                         MatchCase{{"DifferentAfterMinimising"}, a_plus, a_only, false}),
                         case_name);

TEST(Matches, TransducerMatchesItself) {
  Transducer t;
  minimal(a_or_b)(t);
  EXPECT_TRUE(matches(t, t));
}

}  // namespace
}  // namespace morvane
