// Two limits that every walk over a transducer meets, one table each, so that a new
// walk joins in one place: an operand whose generation counter has run out is
// renumbered and gives what a fresh one gives; and a path of hundreds of thousands
// of nodes needs no deeper call stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "core/node_index.h"
#include "core/printing.h"
#include "core/string_generation.h"
#include "operations/checks.h"
#include "operations/complement.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/eliminate_flags.h"
#include "operations/flag_composition.h"
#include "operations/join.h"
#include "operations/minimise.h"
#include "operations/refinement.h"
#include "operations/reverse.h"
#include "support/algebra_fixtures.h"
#include "support/captured_output.h"
#include "support/named_case.h"

namespace morvane::test {
namespace {

// ------------------------------------------------------- generation overflow

// The operands: first is the path "a b" with an arc c from its end back to the
// root, second the path "b". The one whose counter runs out starts at `generation`
// with every node marked by an earlier walk. `run` gives a text of everything the
// operation made or wrote.
struct OverflowCase : NamedCase {
  uint16_t generation;
  bool second_overflows;
  std::function<std::string(Transducer& first, Transducer& second)> run;
};

class GenerationOverflow : public testing::TestWithParam<OverflowCase> {};

void build_operands(Transducer& first, Transducer& second) {
  Node* end = add_path(first, "a b");
  arc(first, end, "c", &first.root);
  add_path(second, "b");
}

TEST_P(GenerationOverflow, RenumbersAndGivesWhatAFreshOperandGives) {
  const OverflowCase& c = GetParam();
  Transducer fresh_first, fresh_second, first, second;
  build_operands(fresh_first, fresh_second);
  build_operands(first, second);
  Transducer& overflowing = c.second_overflows ? second : first;
  NodeIndex marked(overflowing);  // every node now holds the mark 1
  overflowing.generation = c.generation;
  EXPECT_EQ(c.run(first, second), c.run(fresh_first, fresh_second));
  EXPECT_LE(overflowing.generation, 2);
}

std::string text_of(std::unique_ptr<Transducer> t) { return describe(*t); }

std::string printed(const Transducer& t) {
  std::ostringstream out;
  print(out, t);
  return out.str();
}

const OverflowCase OVERFLOWS[] = {
    {{"NodeIndex"}, 65535, false, [](Transducer& t, Transducer&) { return std::to_string(NodeIndex(t).count()); }},
    // print numbers the nodes and then walks them: either walk may be the one.
    {{"PrintOnItsFirstWalk"}, 65535, false, [](Transducer& t, Transducer&) { return printed(t); }},
    {{"PrintOnItsSecondWalk"}, 65534, false, [](Transducer& t, Transducer&) { return printed(t); }},
    {{"Store"},
     65534,
     false,
     [](Transducer& t, Transducer&) {
       MemoryFile out;
       t.store(out.file);
       return out.text();
     }},
    {{"PrintStrings"},
     65535,
     false,
     [](Transducer& t, Transducer&) {
       t.root.final = true;
       MemoryFile out;
       print_strings(t, out.file);
       return out.text();
     }},
    {{"Copy"}, 65535, false, [](Transducer& t, Transducer&) { return text_of(copy(t)); }},
    {{"Project"}, 65535, false, [](Transducer& t, Transducer&) { return text_of(project(t, true)); }},
    {{"ConcatenateFirst"}, 65535, false, [](Transducer& a, Transducer& b) { return text_of(concatenate(a, b)); }},
    {{"ConcatenateSecond"}, 65535, true, [](Transducer& a, Transducer& b) { return text_of(concatenate(a, b)); }},
    {{"UniteFirst"}, 65535, false, [](Transducer& a, Transducer& b) { return text_of(unite(a, b)); }},
    {{"UniteSecond"}, 65535, true, [](Transducer& a, Transducer& b) { return text_of(unite(a, b)); }},
    {{"Star"}, 65535, false, [](Transducer& t, Transducer&) { return text_of(star(t)); }},
    {{"Reverse"}, 65535, false, [](Transducer& t, Transducer&) { return text_of(reverse(t)); }},
    {{"Minimise"}, 65535, false, [](Transducer& t, Transducer&) { return text_of(minimise(t)); }},
    {{"Negate"},
     65535,
     false,
     [](Transducer& t, Transducer&) {
       t.deterministic = true;  // so that it is copied, which walks it
       return text_of(negate(t));
     }},
    {{"Prune"},
     65534,
     false,
     [](Transducer& t, Transducer&) {
       prune(t);
       return describe(t);
     }},
    {{"RightEpsilonCycle"},
     65535,
     false,
     [](Transducer& t, Transducer&) { return std::to_string(has_right_epsilon_cycle(t)); }},
    {{"MatchesFirst"},
     65535,
     false,
     [](Transducer& a, Transducer&) {
       a.minimised = true;  // so that it is walked itself
       return std::to_string(matches(a, *copy(a)));
     }},
};

INSTANTIATE_TEST_SUITE_P(Walks, GenerationOverflow, testing::ValuesIn(OVERFLOWS), case_name);

// ------------------------------------------------------------- deep paths

// The operand is a path of `length` arcs labelled `label` from the root to a final
// node; `check` runs the operation on it and checks the result.
struct DeepCase : NamedCase {
  int length;
  Label label;
  std::function<void(Transducer& path, Node& end)> check;
};

class DeepPath : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepPath, NeedsNoDeepCallStack) {
  const DeepCase& c = GetParam();
  Transducer t;
  Node* end = long_path(t, c.length, c.label);
  c.check(t, *end);
}

constexpr int MILLION = 1'000'000;
const Label A = make_label('a', 'a');

const DeepCase DEEP_PATHS[] = {
    {{"NodeIndexAndCompleteAlphabet"},
     MILLION,
     make_label(1, 1),
     [](Transducer& t, Node& end) {
       end.arcs.add_arc(make_label(2, 2), &t.root, t);
       NodeIndex index(t);
       EXPECT_EQ(index.count(), MILLION + 1);
       EXPECT_EQ(index.number(&end), MILLION);
       t.complete_alphabet();
       EXPECT_EQ(t.alphabet.label_set.size(), 2u);
     }},
    {{"Print"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       std::ostringstream out;
       print(out, t);
       std::string text = out.str();
       EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), MILLION + 1);
       EXPECT_TRUE(text.ends_with("999999\ta\t1000000\nfinal: 1000000\n"));
     }},
    {{"CopySwappingLevels"},
     MILLION,
     make_label('a', 'b'),
     [](Transducer& t, Node&) { EXPECT_EQ(chain_length(*copy(t, true)), MILLION); }},
    {{"Project"},
     MILLION,
     make_label('a', 'b'),
     [](Transducer& t, Node&) { EXPECT_EQ(chain_length(*project(t, false)), MILLION); }},
    // Root epsilon, the path, the joining epsilon, then b.
    {{"Concatenate"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       Transducer b;
       add_path(b, "b");
       EXPECT_EQ(chain_length(*concatenate(t, b)), MILLION + 3);
       EXPECT_EQ(chain_length(*concatenate(b, t)), MILLION + 3);
     }},
    // One epsilon arc from the root, then the path backwards.
    {{"Reverse"},
     MILLION,
     make_label('a', 'b'),
     [](Transducer& t, Node&) { EXPECT_EQ(chain_length(*reverse(t)), MILLION + 1); }},
    {{"Compose"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       Transducer second;
       second.root.final = true;
       arc(second, &second.root, "a:b", &second.root);
       auto result = compose(t, second);
       EXPECT_EQ(chain_length(*result), MILLION);
       EXPECT_EQ(result->root.arcs.labelled->label, make_label('a', 'b'));
     }},
    {{"ComposeObeyingFlags"},
     300000,
     A,
     [](Transducer& t, Node&) {
       // Every node of the path but the first meets the second's root with and
       // without F set (the flag step itself adds no node).
       Transducer second;
       second.root.final = true;
       arc(second, &second.root, "a:b", &second.root);
       Character flag = second.alphabet.add_symbol("@P.F.V@");
       second.root.arcs.add_arc(make_label(flag, flag), &second.root, second);
       EXPECT_EQ(node_count(*compose_obeying_flags(t, second)), 2 * 300000 + 1);
     }},
    {{"EliminateFlags"},
     300000,
     make_label(65535, 65535),
     [](Transducer& t, Node&) {
       t.alphabet.define_symbol("@U.F.V@", 65535);
       auto result = eliminate_flags(t);
       EXPECT_EQ(node_count(*result), 300000 + 1);
       EXPECT_EQ(result->root.arcs.epsilon->label, 0u);
     }},
    {{"Determinise"},
     300000,
     A,
     [](Transducer& t, Node&) {
       auto result = determinise(t);
       int arcs = 0;
       const Node* node = &result->root;
       for (; node->arcs.labelled != nullptr; node = node->arcs.labelled->target) ++arcs;
       EXPECT_EQ(arcs, 300000);
       EXPECT_TRUE(node->final);
     }},
    {{"Minimise"}, 300000, A, [](Transducer& t, Node&) { EXPECT_EQ(node_count(*minimise(t)), 300000 + 1); }},
    // The negation of the path, minimised: a chain of a million and two nodes.
    {{"MinimiseByRefinement"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       EXPECT_EQ(chain_length(*minimise_by_refinement(t)), MILLION);
       label_of(t, "a");
       EXPECT_EQ(node_count(*minimise_by_refinement(*negate(t))), MILLION + 2);
     }},
    {{"Negate"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       label_of(t, "a");
       t.deterministic = true;
       auto negation = negate(t);
       EXPECT_EQ(node_count(*negation), MILLION + 2);
       EXPECT_TRUE(negation->root.final);
     }},
    {{"Intersect"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       Transducer second;
       long_path(second, MILLION, A);
       t.deterministic = second.deterministic = true;
       EXPECT_EQ(chain_length(*intersect(t, second)), MILLION);
     }},
    {{"RightEpsilonCycleWithoutOne"},
     MILLION,
     A,
     [](Transducer& t, Node&) { EXPECT_FALSE(has_right_epsilon_cycle(t)); }},
    // One search follows 300000 arcs before the last node closes the cycle.
    {{"RightEpsilonCycleAtTheEnd"},
     300000,
     make_label('a', 0),
     [](Transducer& t, Node& end) {
       end.arcs.add_arc(make_label('a', 0), &t.root, t);
       testing::internal::CaptureStderr();
       EXPECT_TRUE(has_right_epsilon_cycle(t));
       std::string path = testing::internal::GetCapturedStderr();
       EXPECT_EQ(std::count(path.begin(), path.end(), '\n'), 300001);
     }},
    {{"PruneKeepingThePath"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       prune(t);
       EXPECT_EQ(chain_length(t), MILLION);
     }},
    {{"PruneCuttingThePath"},
     MILLION,
     A,
     [](Transducer& t, Node& end) {
       end.final = false;
       prune(t);
       EXPECT_EQ(describe(t), "0:");
     }},
    {{"Matches"},
     MILLION,
     A,
     [](Transducer& t, Node&) {
       Transducer second;
       long_path(second, MILLION, A);
       t.minimised = second.minimised = true;
       EXPECT_TRUE(matches(t, second));
       second.root.arcs.labelled->target->final = true;
       EXPECT_FALSE(matches(t, second));
     }},
};

INSTANTIATE_TEST_SUITE_P(Walks, DeepPath, testing::ValuesIn(DEEP_PATHS), case_name);

}  // namespace
}  // namespace morvane::test
