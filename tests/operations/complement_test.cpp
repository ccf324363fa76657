/*
 * Checks negation, intersection, subtraction and difference on small transducers built by hand.
 * Builder functions fill a fresh Transducer, which goes through an operation, and the string pairs
 * the result accepts are compared with a set written out in the case or computed here by brute
 * force. Loops accept endlessly many pairs, so those comparisons stop at MAX_LENGTH on both sides.
 * A few tests compare describe() output instead, and so also fix the node numbering and the order
 * of the arcs.
 */
#include "operations/complement.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/node_index.h"
#include "operations/checks.h"
#include "support/algebra_fixtures.h"
#include "support/named_case.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

using test::case_name;
using test::NamedCase;

using test::accepted;
using test::add_path;
using test::arc;
using test::describe;
using test::node_count;

using test::Build;

// Expected sets written out below depend on this value: abbb, of four Labels, is the longest word
// of a_then_any_b they list. Raising it to 5 would also require abbbb there.
constexpr int MAX_LENGTH = 4;

// Every sequence of at most MAX_LENGTH identity Labels over `symbols`, as accepted()
// writes it.
std::set<std::string> all_sequences(const std::string& symbols) {
  // `level` holds the strings of exactly the last length handled and `sides` those of every length
  // so far. Over "ab" the levels add 1, 2, 4, 8 and 16 strings, 31 in all; over "a" there are 5.
  std::set<std::string> sides{""};
  std::set<std::string> level{""};
  for (int length = 1; length <= MAX_LENGTH; ++length) {
    std::set<std::string> next;
    for (const std::string& s : level)
      for (char c : symbols) next.insert(s + c);
    sides.insert(next.begin(), next.end());
    level = next;
  }
  // Identity Labels read and write the same symbol, so both sides of a pair are equal. The empty
  // sequence becomes ":".
  std::set<std::string> pairs;
  for (const std::string& s : sides) pairs.insert(s + ":" + s);
  return pairs;
}

// `all` is taken by value, so the erasing works on a copy. A pair in `removed` that `all` lacks is
// passed over silently.
std::set<std::string> without(std::set<std::string> all, const std::set<std::string>& removed) {
  for (const std::string& s : removed) all.erase(s);
  return all;
}

// Operands over the symbols a and b, all of whose Labels are in their Label sets.
void word_a(Transducer& t) { add_path(t, "a"); }
// b is in the Label set but on no arc, so a negation has to accept words with b that the operand
// never mentions.
void word_a_over_ab(Transducer& t) {
  add_path(t, "a");
  test::label_of(t, "b");
}
// Accepts a, ab, abb and so on without end. It sets the mark itself, so cases can name it directly
// as their builder.
void a_then_any_b(Transducer& t) {
  Node* n = add_path(t, "a");
  arc(t, n, "b", n);
  t.deterministic = true;
}
// Not deterministic: two arcs a from the root, and an epsilon arc.
void a_or_ab_or_b(Transducer& t) {
  add_path(t, "a");
  add_path(t, "a b");
  add_path(t, "<> b");
}
// Only sets the mark and computes nothing. The transducer must already have no epsilon arcs and no
// two arcs of one Label leaving the same node.
void deterministic(Transducer& t) { t.deterministic = true; }

// ------------------------------------------------------------------ negate

struct NegateCase : NamedCase {
  Build build;
  // One character per symbol, and exactly the symbols of the operand's Label set, since
  // all_sequences builds the expected answer from them. LabelUnused therefore needs "ab" although
  // only a is on an arc.
  const char* symbols;
};

class NegateCases : public testing::TestWithParam<NegateCase> {};

// For OneLabel the five sequences over a, less a:a, leave the empty one, aa, aaa and aaaa.
// Negating again must restore the operand's pairs, which only works if the negation carries the
// same Label set.
TEST_P(NegateCases, AcceptsExactlyTheOtherSequences) {
  Transducer operand;
  GetParam().build(operand);
  std::unique_ptr<Transducer> negation = negate(operand);
  EXPECT_TRUE(negation->deterministic);
  EXPECT_EQ(accepted(*negation, MAX_LENGTH), without(all_sequences(GetParam().symbols), accepted(operand, MAX_LENGTH)));
  std::unique_ptr<Transducer> twice = negate(*negation);
  EXPECT_EQ(accepted(*twice, MAX_LENGTH), accepted(operand, MAX_LENGTH));
  // The first negation left every node complete: the second one's sink is
  // unreachable.
  EXPECT_EQ(node_count(*twice), node_count(*negation));
}

INSTANTIATE_TEST_SUITE_P(Operands, NegateCases,
                         testing::Values(NegateCase{{"OneLabel"},
                                                    [](Transducer& t) {
                                                      word_a(t);
                                                      deterministic(t);
                                                    },
                                                    "a"},
                                         NegateCase{{"LabelUnused"},
                                                    [](Transducer& t) {
                                                      word_a_over_ab(t);
                                                      deterministic(t);
                                                    },
                                                    "ab"},
                                         NegateCase{{"Loop"}, a_then_any_b, "ab"},
                                         NegateCase{
                                             {"EmptyLanguage"}, [](Transducer& t) { test::label_of(t, "a"); }, "a"},
                                         NegateCase{{"NotDeterministic"}, a_or_ab_or_b, "ab"}),
                         case_name);

// The sink is the newest node; arcs to it stand in front of a node's own arcs, the
// highest Label first, and the sink's loops come in the same order.
TEST(Negate, FlipsFinalityAndCompletesEveryNodeIntoTheSink) {
  // The operand is 0 to 1 by a, with 1 final. Node 0 lacks b and node 1 lacks both Labels, so
  // these arcs go to the sink, node 2. Finality flips on 0 and 1, and the sink is final because a
  // word that falls off the operand is one it rejects.
  Transducer operand;
  word_a_over_ab(operand);
  deterministic(operand);
  std::unique_ptr<Transducer> negation = negate(operand);
  EXPECT_EQ(describe(*negation), "0*: b>2 a>1 | 1: b>2 a>2 | 2*: b>2 a>2");
  EXPECT_FALSE(negation->minimised);
}

// A minimal operand does not make a minimal negation: a* over {a} negates to a
// transducer whose only final node, the sink, cannot be reached. is_empty, which
// trusts the mark, must see that.
TEST(Negate, ResultIsNeverMarkedMinimised) {
  // The root already has its arc a, so no arc to the sink is added. With the mark copied over,
  // is_empty would take the root's loop as proof of an accepted word and answer false.
  Transducer operand;
  operand.root.final = true;
  arc(operand, &operand.root, "a", &operand.root);
  operand.deterministic = operand.minimised = true;
  std::unique_ptr<Transducer> negation = negate(operand);
  EXPECT_FALSE(negation->minimised);
  EXPECT_TRUE(is_empty(*negation));
}

// The arc a stays while the Label set is emptied, so the refusal depends on the set and not on the
// arcs. subtract meets the same refusal because it negates its second operand.
TEST(Negate, EmptyLabelSetIsRefused) {
  Transducer operand;
  add_path(operand, "a");
  operand.alphabet.label_set.clear();
  EXPECT_EQ(thrown_message([&] { negate(operand); }), "Negation of automaton with undefined alphabet attempted!");
  EXPECT_EQ(thrown_message([&] { subtract(operand, operand); }),
            "Negation of automaton with undefined alphabet attempted!");
}

// The Label 0 in a Label set stands for no symbol: it adds no epsilon arc, and the
// result stays deterministic.
TEST(Negate, EpsilonLabelInTheSetAddsNoArc) {
  // The expected text is that of a Label set holding a alone. Completing over Label 0 as well
  // would give the nodes epsilon arcs to the sink, and the deterministic mark would then be false.
  Transducer operand;
  word_a(operand);
  deterministic(operand);
  operand.alphabet.label_set.insert(0);
  std::unique_ptr<Transducer> negation = negate(operand);
  EXPECT_EQ(describe(*negation), "0*: a>1 | 1: a>2 | 2*: a>2");
}

// --------------------------------------------------------------- intersect

struct IntersectCase : NamedCase {
  Build first;
  Build second;
  std::set<std::string> both;
};

class IntersectCases : public testing::TestWithParam<IntersectCase> {};

// The result must be marked deterministic even where an operand is not, as in the cases built with
// a_or_ab_or_b.
TEST_P(IntersectCases, AcceptsWhatBothAccept) {
  Transducer first, second;
  GetParam().first(first);
  GetParam().second(second);
  std::unique_ptr<Transducer> result = intersect(first, second);
  EXPECT_EQ(accepted(*result, MAX_LENGTH), GetParam().both);
  EXPECT_TRUE(result->deterministic);
  EXPECT_FALSE(result->minimised);
}

INSTANTIATE_TEST_SUITE_P(
    Operands, IntersectCases,
    testing::Values(IntersectCase{{"Self"}, a_then_any_b, a_then_any_b, {"a:a", "ab:ab", "abb:abb", "abbb:abbb"}},
                    IntersectCase{{"CommonWord"},
                                  [](Transducer& t) {
                                    add_path(t, "a b");
                                    // a:c is a single Label, different from a, so the root still
                                    // has one arc per Label and the mark set next is true.
                                    add_path(t, "a:c");
                                    deterministic(t);
                                  },
                                  [](Transducer& t) {
                                    add_path(t, "b");
                                    add_path(t, "a:c");
                                    add_path(t, "a b");
                                    t.deterministic = false;
                                  },
                                  {"ab:ab", "a:c"}},
                    IntersectCase{{"NothingInCommon"}, word_a, [](Transducer& t) { add_path(t, "b"); }, {}},
                    IntersectCase{{"NotDeterministic"}, a_or_ab_or_b, a_then_any_b, {"a:a", "ab:ab"}}),
    case_name);

// Pairs are made depth-first along the first operand's arcs in list order, and
// each result arc goes in front of its list.
TEST(Intersect, BuildsPairsInDepthFirstOrder) {
  // New arcs go to the front, so the first operand's inner node lists d, c, b. Following d leads
  // back to the existing pair 1, c makes pair 2 and b makes pair 3. Putting each result arc in
  // front turns the order round again, giving b>3 c>2 d>1.
  Transducer first, second;
  add_path(first, "a b");
  Node* a = first.root.arcs.labelled->target;
  arc(first, a, "c")->final = true;
  arc(first, a, "d", a);
  deterministic(first);
  Node* x = arc(second, &second.root, "a");
  arc(second, x, "b")->final = true;
  arc(second, x, "c")->final = true;
  arc(second, x, "d", x);
  deterministic(second);
  std::unique_ptr<Transducer> result = intersect(first, second);
  EXPECT_EQ(describe(*result), "0: a>1 | 1: b>3 c>2 d>1 | 2*: | 3*:");
}

TEST(Intersect, OperandsAreOnlyRead) {
  Transducer first, second;
  a_then_any_b(first);
  a_then_any_b(second);
  first.generation = 65535;  // a walk over an operand would overflow
  second.generation = 65535;
  std::unique_ptr<Transducer> result = intersect(first, second);
  // No link may be left behind on an operand's root once the result is built.
  EXPECT_EQ(first.root.forward, nullptr);
  EXPECT_EQ(describe(*result), "0: a>1 | 1*: b>1");
}

// Each transducer numbers its multi-character symbols on its own, so <N> and <V> both get 65535.
// The clash shows only when the two alphabets are brought together, the first operand's coming
// first.
TEST(Intersect, AlphabetClashIsReported) {
  Transducer first, second;
  add_path(first, "<N>");
  add_path(second, "<V>");
  EXPECT_EQ(thrown_message([&] { intersect(first, second); }),
            "Error: defining symbol <V> as character 65535 (previously defined as <N>)");
}

// ---------------------------------------------------------------- subtract

TEST(Subtract, RemovesTheSecondOperandsSequences) {
  // The first operand has three arcs a from its root and is left unmarked. The second's b matches
  // nothing in the first, but puts b into the Label set, without which ab would be lost.
  Transducer first, second;
  add_path(first, "a");
  add_path(first, "a a");
  add_path(first, "a b");
  add_path(second, "a");
  add_path(second, "b");
  deterministic(second);
  EXPECT_EQ(accepted(*subtract(first, second), MAX_LENGTH), (std::set<std::string>{"aa:aa", "ab:ab"}));
  EXPECT_EQ(accepted(*subtract(first, first), MAX_LENGTH), std::set<std::string>{});
}

// Negation is taken over the second operand's Label set, so sequences using a
// Label outside it are not in the difference.
TEST(Subtract, DropsLabelsOutsideTheSecondLabelSet) {
  // The second Label set is {a}, so its negation accepts the empty sequence, aa, aaa and so on. b
  // and ac are lost although the second operand does not accept them.
  Transducer first, second;
  add_path(first, "a a");
  add_path(first, "b");
  add_path(first, "a c");
  add_path(second, "a");
  deterministic(second);
  EXPECT_EQ(accepted(*subtract(first, second), MAX_LENGTH), std::set<std::string>{"aa:aa"});
}

// -------------------------------------------------------------- difference

struct DifferenceCase : NamedCase {
  Build first, second;
  std::set<std::string> pairs;
};

class Difference : public testing::TestWithParam<DifferenceCase> {};

TEST_P(Difference, KeepsWhatOnlyTheFirstAccepts) {
  const DifferenceCase& c = GetParam();
  Transducer first, second;
  c.first(first);
  c.second(second);
  // Taken before the call, so that a change to an operand's nodes, arcs or arc order shows up
  // afterwards.
  const std::string first_before = describe(first), second_before = describe(second);
  std::unique_ptr<Transducer> result = difference(first, second);
  EXPECT_EQ(accepted(*result, MAX_LENGTH), c.pairs);
  EXPECT_TRUE(result->deterministic);
  EXPECT_FALSE(result->minimised);
  EXPECT_EQ(describe(first), first_before);
  EXPECT_EQ(describe(second), second_before);
}

// d, o and g are missing from the Label set of cat, yet difference must keep dog, where subtract
// would drop it.
void cat_or_dog(Transducer& t) {
  add_path(t, "c a t");
  add_path(t, "d o g");
}
void cat(Transducer& t) { add_path(t, "c a t"); }
// Has an empty Label set, which subtract refuses in a second operand and difference must accept.
void empty_string(Transducer& t) { t.root.final = true; }
void nothing(Transducer&) {}

INSTANTIATE_TEST_SUITE_P(
    Operands, Difference,
    testing::Values(DifferenceCase{{"LabelsOnlyInTheFirst"}, cat_or_dog, cat, {"dog:dog"}},
                    DifferenceCase{{"SecondWithEmptyLabelSet"}, word_a, empty_string, {"a:a"}},
                    DifferenceCase{{"EmptyStringRemoved"}, a_or_ab_or_b, empty_string, {"a:a", "ab:ab", "b:b"}},
                    DifferenceCase{{"BothWithEmptyLabelSets"}, empty_string, nothing, {":"}},
                    DifferenceCase{{"FromItself"}, cat_or_dog, cat_or_dog, {}},
                    DifferenceCase{{"SecondNotDeterministic"}, a_then_any_b, a_or_ab_or_b, {"abb:abb", "abbb:abbb"}},
                    DifferenceCase{{"PairsAreIndivisible"},
                                   [](Transducer& t) {
                                     // a:b and a share their left side but are different Labels,
                                     // so removing a leaves a:b in place.
                                     add_path(t, "a:b");
                                     add_path(t, "a");
                                   },
                                   test::path("a"),
                                   {"a:b"}}),
    case_name);

}  // namespace
}  // namespace morvane
