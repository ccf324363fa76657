#include "core/lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/string_generation.h"
#include "operations/checks.h"
#include "operations/compose.h"
#include "support/algebra_fixtures.h"
#include "support/captured_output.h"
#include "support/named_case.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::NOTHING_THROWN;
using test::thrown_message;

using test::case_name;
using test::NamedCase;

using test::add_path;
using test::arc;
using test::long_path;
using Results = std::vector<std::string>;

// What a lookup or the composing path finds for one word.
struct Found {
  Results results;  // in byte order
  bool complete;    // false when a cycle was cut
};

Found looked_up(Lookup& lookup, const std::string& word) {
  const std::vector<std::string_view>& results = lookup.find(word);
  return {Results(results.begin(), results.end()), lookup.complete()};
}

// The lines analyse_string or generate_from_string write, in byte order, and
// whether they warned of a cycle.
Found composed(Transducer& t, const std::string& word, LookupDirection direction) {
  test::Written written = test::run([&](FILE* file) {
    if (direction == ANALYSIS) {
      analyse_string(t, word.c_str(), file);
    } else {
      generate_from_string(t, word.c_str(), file);
    }
  });
  std::set<std::string> lines;
  std::istringstream in(written.out);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  if (lines.size() == 1 && *lines.begin() == "no result for " + word) lines.clear();
  return {Results(lines.begin(), lines.end()), written.err.empty()};
}

// The message a call throws, or null.
// ------------------------------------------------------------ fixed cases

// Left side to right side: dog<N> -> dogs, do<V> -> does and did, cat<N> -> cats.
class LookupSample : public testing::Test {
 protected:
  void SetUp() override {
    add_path(t, "d o g <N>:s");
    add_path(t, "d o <V>:e <>:s");
    add_path(t, "d o:i <V>:d");
    add_path(t, "c a t <N>:s");
  }
  Results generated(const std::string& word) {
    Lookup lookup(t, GENERATION);
    return looked_up(lookup, word).results;
  }
  Results analysed(const std::string& word) {
    Lookup lookup(t, ANALYSIS);
    return looked_up(lookup, word).results;
  }
  Transducer t;
};

TEST_F(LookupSample, MapsWordsBothWaysInByteOrder) {
  EXPECT_EQ(generated("dog<N>"), Results{"dogs"});
  EXPECT_EQ(generated("do<V>"), (Results{"did", "does"}));
  EXPECT_EQ(analysed("does"), Results{"do<V>"});
  EXPECT_EQ(analysed("cats"), Results{"cat<N>"});
  EXPECT_EQ(generated("dogs"), Results{});
  EXPECT_EQ(generated(""), Results{});
  EXPECT_EQ(analysed("dog<N>"), Results{});
}

TEST_F(LookupSample, ReadsTheWordOnItsOwnSide) {
  // A pair in the word: generation reads its right side, analysis its left side.
  EXPECT_EQ(generated("x:dog<N>"), Results{"dogs"});
  EXPECT_EQ(analysed("d:xogs"), Results{"dog<N>"});
  EXPECT_EQ(generated("d:xog<N>"), Results{});
  EXPECT_EQ(generated("<>d<>og<N>"), Results{"dogs"});
  // A byte that t lacks is a symbol that no arc reads.
  EXPECT_EQ(analysed("Dogs"), Results{});
  EXPECT_EQ(analysed("dogs"), Results{"dog<N>"});
}

TEST_F(LookupSample, RefusesWhatTheComposingPathRefuses) {
  Lookup lookup(t, GENERATION);
  EXPECT_EQ(thrown_message([&] { lookup.find("do:"); }), "Error: incomplete symbol in input file");
  EXPECT_EQ(thrown_message([&] { lookup.find("dog\\"); }), "Error: Use \"<>\" instead of character 0");
  EXPECT_EQ(thrown_message([&] { lookup.find(std::string("dog\0<N>", 7)); }), "a NUL byte cannot stand in a word");
  t.alphabet.define_symbol("<X>", 'x');
  Lookup clashing(t, GENERATION);
  const std::string message = thrown_message([&] { clashing.find("x"); });
  ASSERT_NE(message, NOTHING_THROWN);
  EXPECT_EQ(message, thrown_message([&] { composed(t, "x", GENERATION); }));
  // The lookup goes on after a refused word.
  EXPECT_EQ(looked_up(lookup, "dog<N>").results, Results{"dogs"});
}

TEST(Lookup, WritesCodesWithoutANameAsTheComposingPathDoes) {
  Transducer t;  // 1:1, a:1 and a:300, the codes 1 and 300 without a name
  t.alphabet.add_symbol("a");
  Node* f = t.new_node();
  f->final = true;
  t.root.arcs.add_arc(make_label(1, 1), f, t);
  t.root.arcs.add_arc(make_label('a', 1), f, t);
  t.root.arcs.add_arc(make_label('a', 300), f, t);
  for (LookupDirection direction : {ANALYSIS, GENERATION}) {
    Lookup lookup(t, direction);
    for (const char* word : {"\x01", "a", "\\1"})
      EXPECT_EQ(looked_up(lookup, word).results, composed(t, word, direction).results) << word;
  }
  Lookup lookup(t, GENERATION);
  EXPECT_EQ(looked_up(lookup, "a").results, (Results{"\\1", "\\300"}));
  EXPECT_EQ(looked_up(lookup, "\x01").results, Results{"\\1"});
}

// Cycles that read nothing of the word.
struct CycleCase : NamedCase {
  void (*build)(Transducer&);
  Results results;  // for the empty word, in generation
  bool complete;
};

class LookupCycles : public testing::TestWithParam<CycleCase> {};

TEST_P(LookupCycles, FollowsACycleOnceAndSaysSo) {
  Transducer t;
  GetParam().build(t);
  Lookup lookup(t, GENERATION);
  Found found = looked_up(lookup, "");
  EXPECT_EQ(found.results, GetParam().results);
  EXPECT_EQ(found.complete, GetParam().complete);
  EXPECT_EQ(composed(t, "", GENERATION).complete, GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LookupCycles,
                         testing::Values(CycleCase{{"WritingLoopOnFinalRoot"},
                                                   [](Transducer& t) {
                                                     t.root.final = true;
                                                     arc(t, &t.root, "<>:a", &t.root);
                                                   },
                                                   {"", "a"},
                                                   false},
                                         // Epsilon arcs round a cycle add nothing, so nothing is lost.
                                         CycleCase{{"SilentCycle"},
                                                   [](Transducer& t) {
                                                     Node* n = arc(t, &t.root, "<>");
                                                     arc(t, n, "<>:b")->final = true;
                                                     arc(t, n, "<>", &t.root);
                                                     t.root.final = true;
                                                   },
                                                   {"", "b"},
                                                   true},
                                         // A writing cycle from which no final node can be reached loses nothing.
                                         CycleCase{{"DeadWritingCycle"},
                                                   [](Transducer& t) {
                                                     t.root.final = true;
                                                     Node* n = arc(t, &t.root, "<>:x");
                                                     arc(t, n, "<>:y", n);
                                                   },
                                                   {""},
                                                   true},
                                         CycleCase{{"TwoNodeCycle"},
                                                   [](Transducer& t) {
                                                     Node* n = arc(t, &t.root, "<>:a");
                                                     arc(t, n, "<>:b", &t.root);
                                                     n->final = true;
                                                   },
                                                   {"a", "aba"},
                                                   false}),
                         case_name);

// A result must fit generate_string's buffer with its 0 byte.
TEST(Lookup, LongestResultIs99999Characters) {
  for (int length : {OUTPUT_BUFFER_SIZE - 1, OUTPUT_BUFFER_SIZE}) {
    Transducer t;
    t.alphabet.add_symbol("a");
    long_path(t, length, make_label(0, 'a'));
    Lookup lookup(t, GENERATION);
    const std::string message = thrown_message([&] { lookup.find(""); });
    if (length < OUTPUT_BUFFER_SIZE) {
      EXPECT_EQ(message, NOTHING_THROWN);
      EXPECT_EQ(lookup.find("").at(0).size(), static_cast<size_t>(length));
    } else {
      EXPECT_EQ(message, OUTPUT_TOO_LONG);
    }
  }
}

// ------------------------------------------ against the composing path

// Checks that the lookup finds what analyse_string or generate_from_string write. A
// word with infinitely many results gets a part of them either way, with a warning;
// then each string the lookup gives must be one of them.
void expect_same_results(Transducer& t, Lookup& lookup, const std::string& word, LookupDirection direction) {
  Found expected = composed(t, word, direction);
  Found found = looked_up(lookup, word);
  ASSERT_EQ(found.complete, expected.complete) << word;
  if (expected.complete) {
    EXPECT_EQ(found.results, expected.results) << word;
    return;
  }
  for (const std::string& result : found.results) {
    Transducer word_path(word.c_str(), &t.alphabet);
    Transducer result_path(result.c_str(), &t.alphabet);
    Transducer& left = direction == ANALYSIS ? result_path : word_path;
    Transducer& right = direction == ANALYSIS ? word_path : result_path;
    std::unique_ptr<Transducer> first = compose(left, t);
    std::unique_ptr<Transducer> both = compose(*first, right);
    EXPECT_FALSE(is_empty(*both)) << word << " -> " << result;
  }
}

// A random transducer of up to 6 nodes over a, b, <X> and epsilon, often with
// cycles, and random words over its symbols.
class RandomTransducers : public testing::TestWithParam<unsigned> {};

TEST_P(RandomTransducers, LookupFindsWhatTheComposingPathWrites) {
  std::mt19937 random(GetParam());
  const char* const symbols[] = {"<>", "a", "b", "<X>"};
  Transducer t;
  t.alphabet.add_symbol("<X>");
  std::vector<Node*> nodes{&t.root};
  for (unsigned i = 1 + random() % 6; i > 1; --i) nodes.push_back(t.new_node());
  for (unsigned i = random() % 13; i > 0; --i) {
    std::string label = std::string(symbols[random() % 4]) + ":" + symbols[random() % 4];
    arc(t, nodes[random() % nodes.size()], label, nodes[random() % nodes.size()]);
  }
  for (Node* node : nodes) node->final = random() % 3 == 0;
  Lookup analysis(t, ANALYSIS);
  Lookup generation(t, GENERATION);
  for (int w = 0; w < 6; ++w) {
    std::string word;
    for (unsigned i = random() % 4; i > 0; --i) word += symbols[1 + random() % 3];
    expect_same_results(t, analysis, word, ANALYSIS);
    expect_same_results(t, generation, word, GENERATION);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTransducers, testing::Range(0u, 400u));

// Every word form and every analysis of the English example's expected output, and
// some near misses, both ways through its morphology.
TEST(LookupOnTheEnglishExample, FindsWhatTheComposingPathWrites) {
  std::string path = std::string(MORVANE_BUILD_DIR) + "/examples/english/morphology.fst";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  Transducer t(file);
  std::fclose(file);
  std::ifstream expected(std::string(MORVANE_SOURCE_DIR) + "/examples/english/expected-output.txt");
  std::vector<std::string> words{"", "Dogs", "walk<V>", "<N><Pl>", "dogss"};
  for (std::string line; std::getline(expected, line);) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    words.push_back(line.substr(0, tab));
    words.push_back(line.substr(tab + 1));
  }
  ASSERT_GT(words.size(), 20u);
  Lookup analysis(t, ANALYSIS);
  Lookup generation(t, GENERATION);
  for (const std::string& word : words) {
    expect_same_results(t, analysis, word, ANALYSIS);
    expect_same_results(t, generation, word, GENERATION);
  }
}

}  // namespace
}  // namespace morvane
