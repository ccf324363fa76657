#include "generator/enumerate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

using test::arc;
using test::final_node;

struct Output {
  bool written;
  std::string text;
};

Output run(const Transducer& t, bool two_columns) {
  char* data = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&data, &size);
  bool written = enumerate(t, file, two_columns);
  std::fclose(file);
  Output out{written, std::string(data, size)};
  std::free(data);
  return out;
}

Label same(Character c) { return make_label(c, c); }

// A transducer built arc by arc, by Label; the symbols of the given bytes are
// entered first.
struct Graph : testing::Test {
  Graph() {
    for (unsigned char c : std::string("abcpqrxyz")) t.alphabet.add_character(c);
  }
  Output lines(bool two_columns = false) { return run(t, two_columns); }

  Transducer t;
  Node* root = &t.root;
};

TEST_F(Graph, EmptyTransducerWritesNothing) {
  EXPECT_FALSE(lines().written);
  EXPECT_EQ(lines(true).text, "");
}

TEST_F(Graph, FinalRootWritesTheEmptyLine) {
  root->final = true;
  Output one = lines(false);
  Output two = lines(true);
  EXPECT_TRUE(one.written);
  EXPECT_EQ(one.text, "\n");
  EXPECT_TRUE(two.written);
  EXPECT_EQ(two.text, "\t\n");
}

TEST_F(Graph, EpsilonSidesAddNothingInTwoColumns) {
  Node* middle = t.new_node();
  arc(t, root, make_label('a', 0), middle);
  arc(t, middle, make_label(0, 'b'), final_node(t));
  EXPECT_EQ(lines(true).text, "b\ta\n");
  EXPECT_EQ(lines(false).text, "a:<><>:b\n");
}

TEST_F(Graph, OneColumnWritesLabels) {
  Node* middle = t.new_node();
  arc(t, root, make_label('a', 'b'), middle);
  arc(t, middle, same('c'), final_node(t));
  EXPECT_EQ(lines(false).text, "a:bc\n");
  EXPECT_EQ(lines(true).text, "bc\tac\n");
}

TEST_F(Graph, CharactersAreWrittenByNameByteOrCode) {
  Character tag = t.alphabet.add_symbol("<N>");
  Node* node = root;
  for (Label l : {same(tag), same(300), same(200), same(10), make_label('a', 'b')}) {
    Node* next = t.new_node();
    arc(t, node, l, next);
    node = next;
  }
  node->final = true;
  EXPECT_EQ(lines(true).text, "<N>\\300\xc8\\10b\t<N>\\300\xc8\\10a\n");
}

// Lines come in path order: a path before its extensions, arcs in ALL_ARCS order
// (epsilon list first, each list newest first) among targets of equal count.
TEST_F(Graph, EqualCountsKeepTheArcOrder) {
  root->final = true;
  arc(t, root, same('a'), final_node(t));
  arc(t, root, same('b'), final_node(t));
  arc(t, root, 0, final_node(t));
  arc(t, root, same('c'), final_node(t));
  EXPECT_EQ(lines(false).text, "\n<>\nc\nb\na\n");
  EXPECT_EQ(lines(true).text, "\t\n\t\nc\tc\nb\tb\na\ta\n");
}

// z reaches n only after x and y have both entered the final node m, so at n the
// arc to m (count 2) comes after the arcs to unentered nodes, whatever the list
// order; the two unentered ones keep their ALL_ARCS order. A node reached on two
// paths writes its line for each.
struct CountCase {
  const char* added;  // the order in which n's arcs p (to m), q and r are added
  const char* lines;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) { return out << "arcs added " << c.added; }

class CountOrder : public Graph, public testing::WithParamInterface<CountCase> {};

TEST_P(CountOrder, LessEnteredTargetsComeFirst) {
  Node* m = final_node(t);
  Node* n = t.new_node();
  arc(t, root, same('z'), n);
  arc(t, root, same('x'), m);
  arc(t, root, same('y'), m);
  for (const char* c = GetParam().added; *c != 0; ++c) arc(t, n, same(*c), *c == 'p' ? m : final_node(t));
  EXPECT_EQ(lines().text, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountOrder,
                         testing::Values(CountCase{"rqp", "y\nx\nzq\nzr\nzp\n"}, CountCase{"prq", "y\nx\nzq\nzr\nzp\n"},
                                         CountCase{"qpr", "y\nx\nzr\nzq\nzp\n"}));

// The order of a node's arcs is fixed when the node is entered: following a's
// subtree enters b's target twice, yet b still comes before c.
TEST_F(Graph, CountsAreTakenWhenTheNodeIsEntered) {
  Node* a = t.new_node();
  Node* b = final_node(t);
  arc(t, root, same('c'), final_node(t));
  arc(t, root, same('b'), b);
  arc(t, root, same('a'), a);
  arc(t, a, same('x'), b);
  arc(t, a, same('y'), b);
  EXPECT_EQ(lines().text, "ay\nax\nb\nc\n");
}

// Checks that text is exactly the lines line(0) .. line(count - 1), each ended by
// '\n', and reports the first line that differs.
template <class Line>
void expect_lines(const std::string& text, int count, Line line) {
  size_t start = 0;
  for (int k = 0; k < count; ++k) {
    size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "only " << k << " lines";
    ASSERT_EQ(text.substr(start, end - start), line(k)) << "line " << k;
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "more than " << count << " lines";
}

TEST_F(Graph, LoopRunsUpToTheLimitOnBothSides) {
  root->final = true;
  arc(t, root, same('a'), root);
  Output two = lines(true);
  EXPECT_TRUE(two.written);
  expect_lines(two.text, 9901, [](int k) { return std::string(k, 'a') + "\t" + std::string(k, 'a'); });
  expect_lines(lines(false).text, 9901, [](int k) { return std::string(k, 'a'); });
  EXPECT_EQ(t.generation, 0);
  EXPECT_EQ(t.root.generation, 0);
}

// A cycle that adds no text (an empty name, an epsilon arc in two columns) is not
// followed round again, while a cycle with text goes on to the limit.
TEST_F(Graph, SilentCyclesAreNotFollowedRoundAgain) {
  t.alphabet.define_symbol("", 300);
  Node* middle = final_node(t);
  arc(t, root, same('a'), middle);
  arc(t, middle, same(300), root);
  expect_lines(lines(true).text, 9900, [](int k) { return std::string(k + 1, 'a') + "\t" + std::string(k + 1, 'a'); });

  Transducer silent;
  silent.alphabet.define_symbol("", 300);
  silent.root.final = true;
  silent.root.arcs.add_arc(same(300), &silent.root, silent);
  EXPECT_EQ(run(silent, true).text, "\t\n");
  EXPECT_EQ(run(silent, false).text, "\n");

  Transducer epsilon;  // not deterministic: it may hold epsilon cycles
  Node* next = epsilon.new_node();
  next->final = true;
  epsilon.root.arcs.add_arc(0, next, epsilon);
  next->arcs.add_arc(0, &epsilon.root, epsilon);
  EXPECT_EQ(run(epsilon, true).text, "\t\n");
}

// The loop's target, the node itself, already counts 1 when its arcs are ordered,
// so the exit b is taken before the loop at every depth.
TEST_F(Graph, LoopComesAfterTheWayOut) {
  arc(t, root, same('b'), final_node(t));
  arc(t, root, same('a'), root);
  expect_lines(lines(false).text, 9900, [](int k) { return std::string(k, 'a') + "b"; });
}

TEST_F(Graph, NodeEnteredPastTheLimitIsNeitherWrittenNorCounted) {
  root->final = true;
  std::string left(ENUMERATION_BUFFER_SIZE, 'l');
  std::string right(ENUMERATION_BUFFER_SIZE, 'r');
  VisitCounts counts(100);
  EXPECT_FALSE(internal::enumerate_node(t, t.root, counts, left.data(), 9901, right.data(), 0, stdout));
  EXPECT_FALSE(internal::enumerate_node(t, t.root, counts, left.data(), 0, right.data(), 9901, stdout));
  EXPECT_EQ(counts.size(), 0u);
  std::FILE* sink = std::tmpfile();
  EXPECT_TRUE(internal::enumerate_node(t, t.root, counts, left.data(), 9900, right.data(), 9900, sink));
  EXPECT_EQ(std::ftell(sink), 2 * 9901);
  std::fclose(sink);
  EXPECT_EQ(*counts.find(&t.root), 1);
}

// Names of any length stay inside the buffers: a path whose next name would end
// past the limit is cut exactly as the limit cuts it.
struct LongNameCase {
  int name_length;  // bytes of the name, brackets included
  bool two_columns;
  int lines;  // lines written: one for each number of loops before the name
};

std::ostream& operator<<(std::ostream& out, const LongNameCase& c) {
  return out << "name of " << c.name_length << " bytes, " << (c.two_columns ? "two columns" : "one column");
}

class LongNames : public Graph, public testing::WithParamInterface<LongNameCase> {};

TEST_P(LongNames, AreCutAtTheLimit) {
  const LongNameCase& c = GetParam();
  std::string name = "<" + std::string(c.name_length - 2, 'n') + ">";
  Character tag = t.alphabet.add_symbol(name.c_str());
  arc(t, root, make_label(tag, c.two_columns ? 'b' : tag), final_node(t));
  arc(t, root, same('a'), root);
  Output out = lines(c.two_columns);
  EXPECT_EQ(out.written, c.lines > 0);
  expect_lines(out.text, c.lines, [&](int k) {
    std::string as(k, 'a');
    return c.two_columns ? as + "b\t" + as + name : as + name;
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, LongNames,
                         testing::Values(LongNameCase{200, false, 9701}, LongNameCase{200, true, 9701},
                                         LongNameCase{9900, true, 1}, LongNameCase{9901, true, 0},
                                         LongNameCase{20000, false, 0}));

TEST_F(Graph, OneColumnLabelOfTwoLongNamesIsCutAsAWhole) {
  Character left = t.alphabet.add_symbol(("<" + std::string(4948, 'l') + ">").c_str());
  Character right = t.alphabet.add_symbol(("<" + std::string(4948, 'r') + ">").c_str());
  arc(t, root, make_label(left, right), final_node(t));
  Output one = lines(false);
  EXPECT_FALSE(one.written);
  EXPECT_EQ(one.text, "");
  EXPECT_EQ(lines(true).text.size(), 2 * 4950 + 2u);
}

// Kept scratch memory remembers the texts of single bytes for the Alphabet it last
// served: another Alphabet, or the same one given a name meanwhile, writes its own.
TEST(Enumerate, KeptScratchWritesTheTextsOfTheAlphabetAtHand) {
  Transducer named, unnamed;
  named.alphabet.define_symbol("<one>", 1);
  named.alphabet.define_symbol("Z", 'a');
  for (Transducer* t : {&named, &unnamed})
    arc(*t, arc(*t, &t->root, make_label(1, 'a')), make_label(2, 2))->final = true;
  std::string text;
  LineSink sink([](void* out, std::string_view right,
                   std::string_view left) { static_cast<std::string*>(out)->append(right).append(left); },
                &text);
  EnumerationScratch scratch;
  enumerate(named, sink, true, scratch);
  enumerate(unnamed, sink, true, scratch);
  named.alphabet.define_symbol("<two>", 2);
  enumerate(named, sink, true, scratch);
  EXPECT_EQ(text,
            "Z\\2\t<one>\\2\n"
            "a\\2\t\\1\\2\n"
            "Z<two>\t<one><two>\n");
}

}  // namespace
}  // namespace morvane
