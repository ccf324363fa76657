/*
 * Checks how text becomes a transducer: one constructor takes a single string, another a stream
 * with one word per line, and add_string and add_path extend an existing tree. With an alphabet,
 * known symbols such as <N> and pairs such as a:b become single labels; without one they are split
 * into characters. Results are read back as path texts by collect_paths or as node counts by
 * measure. Both helpers expect a tree, for neither keeps marks and a cycle would never end.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/transducer.h"

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

// Every accepted path in pre-order (a path before its extensions, arcs in
// ALL_ARCS order), each written as its Label texts separated by spaces.
void collect_paths(const Transducer& t, const Node& node, const std::string& path, std::vector<std::string>& out) {
  // Testing final before going down puts a word ahead of its extensions. The recursion is as deep
  // as the path is long, so long lines are checked with measure instead.
  if (node.final) out.push_back(path);
  for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
    collect_paths(t, *it.current()->target,
                  (path.empty() ? "" : path + " ") + t.alphabet.label_text(it.current()->label), out);
}

std::vector<std::string> paths(const Transducer& t) {
  std::vector<std::string> out;
  collect_paths(t, t.root, "", out);
  return out;
}

// The nodes and the final nodes of a tree.
struct TreeSize {
  size_t nodes = 0;
  size_t finals = 0;
  // Lets EXPECT_EQ compare both counts at once.
  bool operator==(const TreeSize&) const = default;
};

// Counts the nodes of the tree below node with a stack of its own, so that the
// path of a long line cannot exhaust the call stack.
void measure(const Node& node, TreeSize& size) {
  // Counts are added to size, which is not reset here, so the caller passes a fresh one.
  std::vector<const Node*> pending{&node};
  while (!pending.empty()) {
    const Node* next = pending.back();
    pending.pop_back();
    ++size.nodes;
    size.finals += next->final;
    for (ArcIterator it(next->arcs, ALL_ARCS); !it.done(); it.advance()) pending.push_back(it->target);
  }
}

size_t node_count(const Node& node) {
  TreeSize size;
  measure(node, size);
  return size.nodes;
}

// The morphology-like alphabet the constructors are given: it knows "<N>" and
// already holds one Label.
struct GivenAlphabet : testing::Test {
  GivenAlphabet() {
    given.add_symbol("<N>");
    given.add_character('z');
    // z:z serves as a marker: finding it in a new transducer shows that the labels of the given
    // alphabet were taken over.
    given.label_set.insert(make_label('z', 'z'));
  }
  Alphabet given;
};

struct StringCase {
  const char* text;
  bool with_alphabet;
  const char* path;
  // A single path of n arcs has n + 1 nodes, which is how the node count is checked.
  size_t arcs;
};

std::ostream& operator<<(std::ostream& out, const StringCase& c) {
  return out << '"' << c.text << '"' << (c.with_alphabet ? " with an alphabet" : " without an alphabet");
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SingleString : public GivenAlphabet, public testing::WithParamInterface<StringCase> {};

TEST_P(SingleString, IsOnePathOfItsLabels) {
  const StringCase& c = GetParam();
  Transducer t(c.text, c.with_alphabet ? &given : nullptr);
  EXPECT_EQ(paths(t), std::vector<std::string>{c.path});
  EXPECT_EQ(node_count(t.root), c.arcs + 1);
  EXPECT_TRUE(t.deterministic);
  EXPECT_TRUE(t.minimised);
  EXPECT_EQ(t.generation, 0);
  // On a single path each node has at most one arc, so following the list heads visits every
  // label.
  for (const Node* node = &t.root; node->arcs.labelled != nullptr; node = node->arcs.labelled->target)
    EXPECT_TRUE(t.alphabet.label_set.contains(node->arcs.labelled->label));
  EXPECT_EQ(t.alphabet.label_set.contains(make_label('z', 'z')), c.with_alphabet);
}

// The same text differs by mode: dog<N> is 4 arcs with the alphabet and 6 without, and a:b is 1
// arc or 3. <> leaves no arc even without an alphabet, so a<>b has 2. The empty string is a path
// of no arcs, which makes the root final.
INSTANTIATE_TEST_SUITE_P(Cases, SingleString,
                         testing::Values(StringCase{"", true, "", 0}, StringCase{"", false, "", 0},
                                         StringCase{"dog<N>", true, "d o g <N>", 4},
                                         StringCase{"dog<N>", false, "d o g < N >", 6},
                                         StringCase{"a:b", true, "a:b", 1}, StringCase{"a:b", false, "a : b", 3},
                                         StringCase{"a<>b", false, "a b", 2}, StringCase{"aa", false, "a a", 2}));

TEST_F(GivenAlphabet, IsOnlyReadByTheConstructors) {
  Transducer word("dog<N>", &given);
  std::istringstream words("cat\n");
  Transducer list(words, &given, false);
  // -1 stands for not found: d and c were entered in the new transducers' alphabets, not in the
  // given one.
  EXPECT_EQ(given.find_symbol("d"), -1);
  EXPECT_EQ(given.find_symbol("c"), -1);
  EXPECT_EQ(given.label_set.size(), 1u);
  EXPECT_EQ(word.alphabet.find_symbol("<N>"), 65535);
  EXPECT_EQ(list.alphabet.find_symbol("<N>"), 65535);
}

TEST_F(GivenAlphabet, NotationErrorsPassThrough) {
  EXPECT_EQ(thrown_message([&] { Transducer t("ab:", &given); }), "Error: incomplete symbol in input file");
}

TEST(AddString, SharesPrefixesAndMarksEnds) {
  Transducer t;
  t.add_string("ab", false);
  t.add_string("ac", false);
  ASSERT_EQ(t.root.arcs.arc_count(), 1u);
  const Node& middle = *t.root.arcs.labelled->target;
  EXPECT_EQ(middle.arcs.arc_count(), 2u);
  // This holds only until "a" is added below, which marks the existing node instead of making a
  // new one.
  EXPECT_FALSE(middle.final);
  t.add_string("a", false);
  t.add_string("ab", false);
  // The root, the shared a, b and c: neither "a" nor the repeated "ab" adds a node.
  EXPECT_EQ(node_count(t.root), 4u);
  EXPECT_EQ(paths(t), (std::vector<std::string>{"a", "a c", "a b"}));
}

TEST(AddPath, StartsAtTheGivenNodeAndLeavesTheEndUnmarked) {
  Transducer t;
  Node* start = t.new_node();
  // The epsilon arc makes start reachable, so the finished path can be read from the root as "<> a
  // b".
  t.root.arcs.add_arc(0, start, t);
  Node& end = t.add_path(*start, "ab", false);
  EXPECT_FALSE(end.final);
  EXPECT_EQ(end.arcs.arc_count(), 0u);
  EXPECT_EQ(t.root.arcs.labelled, nullptr);
  EXPECT_EQ(&t.add_path(*start, "ab", false), &end);  // the path is shared
  // An empty text adds no arc and gives back the starting node itself.
  EXPECT_EQ(&t.add_path(*start, "", false), start);
  // add_path accepts nothing by itself; the caller marks the end, and without this line paths
  // would be empty.
  end.final = true;
  EXPECT_EQ(paths(t), (std::vector<std::string>{"<> a b"}));
  EXPECT_TRUE(t.alphabet.label_set.contains(make_label('b', 'b')));
}

struct ListCase {
  std::string input;
  bool with_alphabet;
  std::vector<std::string> paths;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) {
  return out << testing::PrintToString(c.input) << (c.with_alphabet ? " with an alphabet" : " without an alphabet");
}

class WordList : public GivenAlphabet, public testing::WithParamInterface<ListCase> {};

TEST_P(WordList, AcceptsExactlyItsLines) {
  const ListCase& c = GetParam();
  std::istringstream words(c.input);
  Transducer t(words, c.with_alphabet ? &given : nullptr, false);
  EXPECT_EQ(paths(t), c.paths);
  EXPECT_TRUE(t.deterministic);
  // The word list shares prefixes only; equal endings keep separate nodes.
  EXPECT_FALSE(t.minimised);
}

// No input means no words, but a lone newline is one empty word. In the third case the empty line
// gives "", the last line counts without its newline, and newer arcs come first: b before a, then
// a c before a b.
INSTANTIATE_TEST_SUITE_P(Cases, WordList,
                         testing::Values(ListCase{"", false, {}}, ListCase{"\n", false, {""}},
                                         ListCase{"ab\nac\n\nb", false, {"", "b", "a c", "a b"}},
                                         ListCase{"a:b\n<N>\n", true, {"<N>", "a:b"}},
                                         ListCase{"a:b\n<N>\n", false, {"< N >", "a : b"}}));

// Lines of any length are added whole, and so are the lines after them.
TEST(WordList, TakesLinesOfAnyLength) {
  for (size_t length : {size_t{9999}, size_t{10000}, size_t{100000}}) {
    std::istringstream words("x\n" + std::string(length, 'a') + "\ny");
    Transducer t(words, nullptr, false);
    TreeSize size;
    measure(t.root, size);
    // One root, one node for x, one for each a of the long line and one for y; the three words
    // give three final nodes.
    EXPECT_EQ(size, (TreeSize{1 + 1 + length + 1, 3})) << length;
  }
}

// Everything written to std::cerr while it lives.
class StderrCapture {
 public:
  // rdbuf installs the new buffer and returns the old one, which the destructor must put back
  // before text is destroyed, or std::cerr would keep writing to a dead buffer.
  StderrCapture() : saved(std::cerr.rdbuf(text.rdbuf())) {}
  ~StderrCapture() { std::cerr.rdbuf(saved); }
  std::string str() const { return text.str(); }

 private:
  // Must stay declared before saved: members are initialised in this order, and the initialiser of
  // saved already uses text.
  std::ostringstream text;
  std::streambuf* saved;
};

// Gives count lines in all: count - 1 times w, then last. The count must be at least 1, since the
// last line is written in any case.
std::string repeated_lines(int count, const std::string& last = "w") {
  std::string input;
  for (int i = 1; i < count; ++i) input += "w\n";
  return input + last + "\n";
}

struct ProgressCase {
  int lines;
  bool verbose;
  const char* progress;
};

std::ostream& operator<<(std::ostream& out, const ProgressCase& c) {
  return out << c.lines << " lines" << (c.verbose ? ", verbose" : "");
}

class WordListProgress : public testing::TestWithParam<ProgressCase> {};

// The opening newline comes with the first report and the closing one only if there was a report,
// so 9999 lines print nothing. Each report starts with a carriage return to overwrite the one
// before.
TEST_P(WordListProgress, CountsEvery10000Lines) {
  const ProgressCase& c = GetParam();
  std::istringstream words(repeated_lines(c.lines));
  StderrCapture err;
  Transducer t(words, nullptr, c.verbose);
  EXPECT_EQ(err.str(), c.progress);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordListProgress,
                         testing::Values(ProgressCase{9999, true, ""}, ProgressCase{10000, true, "\n\r10000 words\n"},
                                         ProgressCase{25000, true, "\n\r10000 words\r20000 words\n"},
                                         ProgressCase{25000, false, ""}));

TEST_F(GivenAlphabet, ProgressComesBeforeTheLineIsAdded) {
  std::istringstream words(repeated_lines(10000, "a:"));
  StderrCapture err;
  EXPECT_EQ(thrown_message([&] { Transducer t(words, &given, true); }), "Error: incomplete symbol in input file");
  // The closing newline is missing because the exception leaves the constructor before the end of
  // the list.
  EXPECT_EQ(err.str(), "\n\r10000 words");
}

}  // namespace
}  // namespace morvane
