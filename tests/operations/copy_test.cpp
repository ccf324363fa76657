/*
 * Checks plain and level-swapping copies of a transducer, re-coding into a given Alphabet, and
 * projection to one side. Graphs are compared through the text of describe(), in which a star
 * marks a final node and arcs stand in list order, so an expected string pins down the order of
 * node creation and of each arc list as well as the graph. Two fixtures rebuild their cyclic
 * source before each test, and a parameterised suite runs single-arc sources through re-coding.
 * The steps underneath, copy_node and relabel, are also called directly.
 */
#include "operations/copy.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
using test::labels_of;

// The symbols in the order of the Alphabet's table, which a copy keeps.
std::vector<std::pair<Character, std::string>> symbols_in_table_order(const Alphabet& alphabet) {
  // A vector of pairs and not a map, so that comparing two results also compares the table order.
  std::vector<std::pair<Character, std::string>> symbols;
  alphabet.for_each_symbol([&](Character c, std::string_view name) { symbols.emplace_back(c, name); });
  return symbols;
}

// A cycle through the root, a self-loop, an epsilon arc and two arcs into one node.
struct Copy : testing::Test {
  Transducer source;
  void SetUp() override {
    Node* n1 = arc(source, &source.root, "a:b");
    Node* n2 = arc(source, &source.root, "c");
    arc(source, &source.root, "<>", n2);
    arc(source, n1, "d", &source.root);
    arc(source, n2, "e", n2);
    arc(source, n2, "f", n1);
    n2->final = true;
    // No arc uses this symbol, so a copy has it only if the Alphabet is taken over whole and not
    // rebuilt from the arcs met.
    source.alphabet.add_symbol("<unused>");
  }
};

TEST_F(Copy, PlainCopyKeepsGraphAlphabetAndFlagsWithListsReversed) {
  // Both flags are set by hand, although the root has an epsilon arc: the copy must carry them
  // over as they stand, not work them out from the graph.
  source.deterministic = true;
  source.minimised = true;
  const std::string before = describe(source);
  ASSERT_EQ(before, "0: <>>2 c>2 a:b>1 | 1: d>0 | 2*: f>1 e>2");

  auto result = copy(source);

  // Images are made in pre-order (n2 before n1) and each list is reversed.
  EXPECT_EQ(describe(*result), "0: <>>1 a:b>2 c>1 | 1*: e>1 f>2 | 2: d>0");
  EXPECT_EQ(accepted(*result), accepted(source));
  EXPECT_TRUE(result->deterministic);
  EXPECT_TRUE(result->minimised);
  EXPECT_EQ(symbols_in_table_order(result->alphabet), symbols_in_table_order(source.alphabet));
  EXPECT_EQ(labels_of(result->alphabet), labels_of(source.alphabet));
  EXPECT_EQ(describe(source), before);
}

TEST_F(Copy, FinalRootAndSelfLoopOnRoot) {
  // The loop g is added last and so heads the root's list; the copy meets it first and, with lists
  // reversed, has it at the end. Its target must be the result's own root, node 0.
  source.root.final = true;
  arc(source, &source.root, "g", &source.root);
  auto result = copy(source);
  EXPECT_TRUE(result->root.final);
  EXPECT_EQ(describe(*result), "0*: <>>1 a:b>2 c>1 g>0 | 1*: e>1 f>2 | 2: d>0");
}

TEST_F(Copy, SwapLevelsTurnsArcsAndLabelSet) {
  auto result = copy(source, true);
  // Only a:b changes, since a single letter such as c has the same Character on both sides. The
  // symbol table names single Characters, not pairs, so the swap leaves it as it was.
  EXPECT_EQ(describe(*result), "0: <>>1 b:a>2 c>1 | 1*: e>1 f>2 | 2: d>0");
  Alphabet& a = result->alphabet;
  Label ab = make_label('a', 'b');
  Label ba = make_label('b', 'a');
  EXPECT_TRUE(a.label_set.contains(ba));
  EXPECT_FALSE(a.label_set.contains(ab));
  EXPECT_EQ(a.label_set.size(), source.alphabet.label_set.size());
  EXPECT_EQ(symbols_in_table_order(a), symbols_in_table_order(source.alphabet));
}

TEST_F(Copy, CopyNodeOfRootMakesFreshImageAndDrawsBackArcsToIt) {
  Transducer result;
  // Starts a new walk, in which no node of the source has an image yet. The counter must not be
  // advanced again before the second call below, which relies on the image noted in this walk.
  source.advance_generation();
  Node* image = internal::copy_node(source, source.root, result, false, false);
  // The image is a new node of the result, whose own root stays without arcs: using that root as
  // the image of the source's root is left to the caller of copy_node.
  ASSERT_NE(image, &result.root);
  EXPECT_EQ(result.root.arcs.arc_count(), 0u);
  // The cycle through the source's root closes on the fresh image.
  EXPECT_EQ(image->arcs.labelled->target->arcs.labelled->target, image);
  // A second call in the same walk hands back the existing image.
  EXPECT_EQ(internal::copy_node(source, source.root, result, false, false), image);
}

// One arc is copied into an Alphabet that holds just target_symbols; source_left and source_right
// are codes in the source's Alphabet, where 65535 is <B> and 65534 is <A>.
struct RecodeCase : NamedCase {
  std::vector<std::pair<const char*, Character>> target_symbols;
  bool swap_levels;
  Character source_left, source_right;
  Character left, right;  // codes of the image arc
  const char* text;       // its text in the result
};

class RecodeCases : public testing::TestWithParam<RecodeCase> {};

TEST_P(RecodeCases, ReCodesByNameIntoGivenAlphabet) {
  const RecodeCase& c = GetParam();
  Transducer source;
  source.alphabet.add_symbol("<B>");  // 65535
  source.alphabet.add_symbol("<A>");  // 65534
  Label l = make_label(c.source_left, c.source_right);
  source.root.arcs.add_arc(l, source.new_node(), source);
  source.alphabet.label_set.insert(l);
  Alphabet target;
  for (auto [name, code] : c.target_symbols) target.define_symbol(name, code);
  // The two sides differ so that a swap of the given Alphabet's Labels shows: 1:2 must become 2:1.
  target.label_set.insert(make_label(1, 2));

  auto result = copy(source, c.swap_levels, &target);

  Label image = result->root.arcs.labelled->label;
  EXPECT_EQ(left_of(image), c.left);
  EXPECT_EQ(right_of(image), c.right);
  EXPECT_STREQ(result->alphabet.label_text(image), c.text);
  // The result's Labels: the given Alphabet's (swapped with the levels) and the
  // re-coded arc's; not the source's.
  Alphabet expected;
  expected.label_set.insert(c.swap_levels ? make_label(2, 1) : make_label(1, 2));
  expected.label_set.insert(image);
  EXPECT_EQ(labels_of(result->alphabet), labels_of(expected));
}

// New codes are handed out from 65535 downwards, left side first. For <A>:<B> into an empty
// Alphabet, <A> goes from 65534 to 65535 and <B> from 65535 to 65534. With the levels swapped
// first, <B> is on the left and gets 65535, so the codes are equal in both cases and only the text
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecodeCases,
    testing::Values(RecodeCase{{"FreshCodesLeftFirst"}, {}, false, 65534, 65535, 65535, 65534, "<A>:<B>"},
                    RecodeCase{{"SwappedBeforeRecoding"}, {}, true, 65534, 65535, 65535, 65534, "<B>:<A>"},
                    RecodeCase{{"ExistingCodeOfTarget"}, {{"<B>", 300}}, false, 65534, 65535, 65535, 300, "<A>:<B>"},
                    RecodeCase{{"UnnamedCharacterKeepsCode"}, {}, false, 4000, 65535, 4000, 65535, "\\4000:<B>"},
                    RecodeCase{{"EpsilonStaysEpsilon"}, {}, false, 0, 65535, 0, 65535, "<>:<B>"}),
    case_name);

// The symbol a has to keep the code of its letter, which the target already gives to <X>; the
// error from the Alphabet must reach the caller of copy unchanged.
TEST(Recode, ClashInTargetAlphabetPassesThrough) {
  Transducer source;
  add_path(source, "a");
  Alphabet target;
  target.define_symbol("<X>", 'a');
  EXPECT_EQ(thrown_message([&] { copy(source, false, &target); }),
            "Error: Character 'a' clashes with symbol <X>. Add a definition for the symbol with an "
            "unused character value.");
}

TEST(Relabel, WithoutRecodeTouchesNoLabelSet) {
  Transducer source;
  Alphabet target;
  // Without re-coding the result is just the Label, swapped or not, and the target passed in must
  // stay untouched.
  EXPECT_EQ(internal::relabel(source, make_label(1, 2), true, false, target), make_label(2, 1));
  EXPECT_EQ(internal::relabel(source, make_label(1, 2), false, false, target), make_label(1, 2));
  EXPECT_TRUE(target.label_set.empty());
}

// Arcs a:c and a:b from the root, x:<> and <>:y further on, and an unused symbol.
struct ProjectSample : testing::Test {
  Transducer source;
  void SetUp() override {
    Node* n1 = arc(source, &source.root, "a:b");
    Node* n2 = arc(source, &source.root, "a:c");
    arc(source, n1, "x:<>", n2);
    arc(source, n2, "<>:y", &source.root);
    n2->final = true;
    // On no arc, so it must be missing from a projection, whose Alphabet holds only what the kept
    // side uses.
    source.alphabet.add_symbol("q");
    // Set by hand so that the test can see projection clear both flags: a:b and a:c, distinct
    // here, both become a on the left side.
    source.deterministic = true;
    source.minimised = true;
  }
};

TEST_F(ProjectSample, KeepsOneSide) {
  struct {
    bool keep_left;
    const char* graph;
    std::vector<const char*> symbols;
    std::vector<Label> labels;
  } cases[] = {
      {true, "0: a>2 a>1 | 1*: <>>0 | 2: x>1", {"<>", "a", "x"}, {0, make_label('a', 'a'), make_label('x', 'x')}},
      {false,
       "0: b>2 c>1 | 1*: y>0 | 2: <>>1",
       {"<>", "b", "c", "y"},
       {0, make_label('b', 'b'), make_label('c', 'c'), make_label('y', 'y')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keep_left ? "left" : "right");
    auto result = project(source, c.keep_left);
    EXPECT_EQ(describe(*result), c.graph);
    EXPECT_EQ(labels_of(result->alphabet), c.labels);
    // The count, together with the lookups by name, rules out leftovers such as q or the symbols
    // of the dropped side.
    EXPECT_EQ(result->alphabet.symbol_count(), c.symbols.size());
    for (const char* name : c.symbols) EXPECT_GE(result->alphabet.find_symbol(name), 0) << name;
    EXPECT_FALSE(result->deterministic);
    EXPECT_FALSE(result->minimised);
  }
}

TEST(Project, AcceptsTheKeptSideOnBothLevels) {
  Transducer source;
  // The left sides are a, c and epsilon, the right sides b, epsilon and d; the epsilons vanish
  // from the accepted strings, leaving ac and bd.
  add_path(source, "a:b c:<> <>:d");
  EXPECT_EQ(accepted(*project(source, true)), (std::set<std::string>{"ac:ac"}));
  EXPECT_EQ(accepted(*project(source, false)), (std::set<std::string>{"bd:bd"}));
}

}  // namespace
}  // namespace morvane
