/*
 * Checks concatenation, union and star against exact result graphs and against the string pairs
 * the results accept. Each row of the table builds fresh operands. One shared test body runs the
 * row's operation, compares graph, pairs, flags and labels, and then confirms that the operands
 * are as they were. The tests after the table cover an operand joined with itself, a direct call
 * of link_finals, and alphabets that contradict each other.
 */
#include "operations/join.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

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

enum Operation { CONCATENATE, UNITE, STAR };

std::unique_ptr<Transducer> run(Operation op, Transducer& first, Transducer& second) {
  switch (op) {
    case CONCATENATE:
      return concatenate(first, second);
    case UNITE:
      return unite(first, second);
    case STAR:
      // Star takes one operand, so second is ignored here, though a star row must still supply a
      // Build for it.
      return star(first);
  }
  // Reached only by a value outside the enumeration; the caller then gets a null pointer.
  return nullptr;
}

using test::Build;
using test::path;

// The NamedCase base is the first element of the aggregate, so each row opens with its name in
// braces of its own, and the other values follow in the order of these fields.
struct JoinCase : NamedCase {
  Operation op;
  Build first, second;
  // Nodes are separated by |, a star after the number marks a final node, and each arc is written
  // label>target. So "2: <>>4 b>3" is a non-final node 2 with an epsilon arc to 4 and a b arc to
  // 3.
  const char* graph;  // of the result
  // Written input:output. Star accepts endlessly many pairs, so its rows list those reached in at
  // most ten arcs, epsilon arcs included: in StarOfFinalRoot five rounds of a and <> take ten
  // arcs, and a sixth would take twelve.
  std::set<std::string> pairs;
};

class JoinCases : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinCases, JoinsCopiesByEpsilonArcs) {
  const JoinCase& c = GetParam();
  Transducer first, second;
  c.first(first);
  c.second(second);
  // Both flags are set on the operands so that the checks below show the result does not inherit
  // them from its sources.
  first.deterministic = first.minimised = second.deterministic = second.minimised = true;
  const std::string first_before = describe(first), second_before = describe(second);

  auto result = run(c.op, first, second);

  // This pins node numbers and arc order too, so a change that accepts the same pairs through
  // another layout still fails here.
  EXPECT_EQ(describe(*result), c.graph);
  EXPECT_EQ(accepted(*result), c.pairs);
  EXPECT_FALSE(result->deterministic);
  EXPECT_FALSE(result->minimised);
  // The expected labels are the union of the operands' label sets, or the first set alone for
  // star.
  Alphabet labels;
  labels.label_set.insert_all(first.alphabet.label_set);
  if (c.op != STAR) labels.label_set.insert_all(second.alphabet.label_set);
  EXPECT_EQ(test::labels_of(result->alphabet), test::labels_of(labels));
  EXPECT_EQ(describe(first), first_before);
  EXPECT_EQ(describe(second), second_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinCases,
    testing::Values(
        JoinCase{{"ConcatenateOnePaths"},
                 CONCATENATE,
                 path("a:x"),
                 path("b c"),
                 "0: <>>1 | 1: a:x>2 | 2: <>>3 | 3: b>4 | 4: c>5 | 5*:",
                 {"abc:xbc"}},
        JoinCase{{"ConcatenateEmptyFirst"},
                 CONCATENATE,
                 path(""),
                 path("b c"),
                 "0: <>>1 | 1: <>>2 | 2: b>3 | 3: c>4 | 4*:",
                 {"bc:bc"}},
        // The copy of the second operand stays unreachable.
        JoinCase{{"ConcatenateFirstWithoutFinal"},
                 CONCATENATE,
                 [](Transducer& t) { arc(t, &t.root, "a"); },
                 path("b"),
                 "0: <>>1 | 1: a>2 | 2:",
                 {}},
        // Finals are relinked post-order: the later final is relinked first, and the
        // epsilon arc comes before the labelled one.
        JoinCase{{"ConcatenateFinalsInsideFirst"},
                 CONCATENATE,
                 [](Transducer& t) {
                   Node* n1 = arc(t, &t.root, "a");
                   arc(t, n1, "b")->final = true;
                   // A final node with an arc of its own: it loses its mark but keeps b beside the
                   // new epsilon arc, so both a and ab lead on to c.
                   n1->final = true;
                 },
                 path("c"),
                 "0: <>>1 | 1: a>2 | 2: <>>4 b>3 | 3: <>>4 | 4: c>5 | 5*:",
                 {"ac:ac", "abc:abc"}},
        JoinCase{{"ConcatenateFinalSecondRoot"},
                 CONCATENATE,
                 path("a"),
                 path(""),
                 "0: <>>1 | 1: a>2 | 2: <>>3 | 3*:",
                 {"a:a"}},
        // The root's epsilon list holds the second copy before the first.
        JoinCase{{"UniteOnePaths"},
                 UNITE,
                 path("a:x"),
                 path("b"),
                 "0: <>>3 <>>1 | 1: a:x>2 | 2*: | 3: b>4 | 4*:",
                 {"a:x", "b:b"}},
        JoinCase{{"StarOfPath"},
                 STAR,
                 path("a b"),
                 path(""),
                 "0*: a>1 | 1: b>2 | 2: <>>0",
                 {":", "ab:ab", "abab:abab", "ababab:ababab"}},
        JoinCase{{"StarOfNothing"}, STAR, [](Transducer& t) { arc(t, &t.root, "a"); }, path(""), "0*: a>1 | 1:", {":"}},
        JoinCase{{"StarOfFinalRoot"},
                 STAR,
                 [](Transducer& t) {
                   // The root is relinked like any other final node, which gives the epsilon arc
                   // from 0 to itself, and it is still final in the result.
                   t.root.final = true;
                   add_path(t, "a");
                 },
                 path(""),
                 "0*: <>>0 a>1 | 1: <>>0",
                 {":", "a:a", "aa:aa", "aaa:aaa", "aaaa:aaaa", "aaaaa:aaaaa"}},
        // (ab)*c: the root lies on a cycle, so the closure starts at a node of its
        // own; ab and cab, which only loop back to the old root, are not accepted.
        JoinCase{{"StarOfRootOnCycle"},
                 STAR,
                 [](Transducer& t) {
                   arc(t, &t.root, "c")->final = true;
                   // The inner call makes the node after a, and the outer one sends b from there
                   // back to the root. In the result that old root is node 3 and not final, so ab
                   // stops there unaccepted, while abc goes on through 2 to the final node 0.
                   arc(t, arc(t, &t.root, "a"), "b", &t.root);
                 },
                 path(""),
                 "0*: <>>3 | 1: b>3 | 2: <>>0 | 3: c>2 a>1",
                 {":", "abababc:abababc", "ababc:ababc", "ababcc:ababcc", "abc:abc", "abcabc:abcabc", "abcc:abcc",
                  "c:c", "cababc:cababc", "cabc:cabc", "cc:cc", "ccc:ccc"}},
        // [a:b]* a:c: a self-loop on the root; a alone maps to c only.
        JoinCase{{"StarOfRootWithSelfLoop"},
                 STAR,
                 [](Transducer& t) {
                   arc(t, &t.root, "a:c")->final = true;
                   // Each round costs its letters plus two epsilon arcs: seven a:b and one a:c
                   // make ten arcs, the longest pair listed. The pair a:b is absent because the
                   // loop ends in node 2, which is not final.
                   arc(t, &t.root, "a:b", &t.root);
                 },
                 path(""),
                 "0*: <>>2 | 1: <>>0 | 2: a:c>1 a:b>2",
                 {":",
                  "a:c",
                  "aa:bc",
                  "aa:cc",
                  "aaa:bbc",
                  "aaa:bcc",
                  "aaa:cbc",
                  "aaa:ccc",
                  "aaaa:bbbc",
                  "aaaa:bbcc",
                  "aaaa:bcbc",
                  "aaaa:bccc",
                  "aaaa:cbbc",
                  "aaaa:cbcc",
                  "aaaa:ccbc",
                  "aaaaa:bbbbc",
                  "aaaaa:bbbcc",
                  "aaaaa:bbcbc",
                  "aaaaa:bcbbc",
                  "aaaaa:cbbbc",
                  "aaaaaa:bbbbbc",
                  "aaaaaa:bbbbcc",
                  "aaaaaa:bbbcbc",
                  "aaaaaa:bbcbbc",
                  "aaaaaa:bcbbbc",
                  "aaaaaa:cbbbbc",
                  "aaaaaaa:bbbbbbc",
                  "aaaaaaaa:bbbbbbbc"}}),
    case_name);

// Passing one object twice must still give separate nodes, 1 and 2 for the first copy, 3 and 4 for
// the second. With shared nodes the link from the final node would lead back into the same copy
// and form a loop.
TEST(Concatenate, WithItselfMakesTwoCopies) {
  Transducer t;
  add_path(t, "a:b");
  auto result = concatenate(t, t);
  EXPECT_EQ(describe(*result), "0: <>>1 | 1: a:b>2 | 2: <>>3 | 3: a:b>4 | 4*:");
  EXPECT_EQ(accepted(*result), (std::set<std::string>{"aa:bb"}));
}

TEST(LinkFinals, NeverFollowsTheArcsItAdds) {
  // The target is reachable only through the new arcs, so its final stays.
  Transducer t;
  Node* end = add_path(t, "a");
  Node* target = t.new_node();
  Node* beyond = arc(t, target, "b");
  beyond->final = true;
  t.advance_generation();
  internal::link_finals(t, t.root, *target);
  EXPECT_FALSE(end->final);
  // Had the walk gone through the new epsilon arc to target, it would have reached this node,
  // cleared its mark and linked it back to target.
  EXPECT_TRUE(beyond->final);
  EXPECT_EQ(end->arcs.epsilon->target, target);
}

// The first case gives one code two names, the second gives one name two codes. Both messages
// treat the first operand's definition as the earlier one, so the order in which the alphabets are
// merged matters. Star is left out because it has no second alphabet to clash with.
TEST(Join, AlphabetClashesPassThrough) {
  struct {
    const char* second_name;
    Character second_code;
    const char* message;
  } cases[] = {
      {"<V>", 65535, "Error: defining symbol <V> as character 65535 (previously defined as <N>)"},
      {"<N>", 65534, "reinserting symbol '<N>' in alphabet with incompatible character value 65535 65534"},
  };
  for (const auto& c : cases) {
    for (Operation op : {CONCATENATE, UNITE}) {
      SCOPED_TRACE(c.message);
      Transducer first, second;
      first.alphabet.define_symbol("<N>", 65535);
      second.alphabet.define_symbol(c.second_name, c.second_code);
      EXPECT_EQ(thrown_message([&] { run(op, first, second); }), c.message);
    }
  }
}

}  // namespace
}  // namespace morvane
