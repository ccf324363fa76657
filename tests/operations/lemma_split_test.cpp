#include "operations/lemma_split.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "operations/finite_part.h"
#include "operations/tags.h"
#include "support/algebra_fixtures.h"
#include "support/named_case.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::accepted;
using test::add_path;
using test::arc;
using test::final_node;
using Strings = std::set<std::string>;

// The strings of an acceptor: "x:x" pairs of accepted() as x.
Strings strings_of(Transducer& t, int max_arcs = 20) {
  Strings strings;
  for (const std::string& pair : accepted(t, max_arcs)) strings.insert(pair.substr(0, pair.size() / 2));
  return strings;
}

Strings lemma_set(Transducer& morphology, StringBound bound = {}) {
  Lemmas found = lemmas(morphology, bound);
  return Strings(found.texts.begin(), found.texts.end());
}

struct SplitCase : test::NamedCase {
  std::vector<const char*> paths;  // space-separated Labels, each path from the root
  Strings lemmas;
  Strings tag_strings;
};

class Split : public testing::TestWithParam<SplitCase> {};

// Every left-side string is its lemma and its tag string, each found once.
TEST_P(Split, GivesTheLemmasAndTheTagStringsOfTheLeftSide) {
  Transducer morphology;
  for (const char* path : GetParam().paths) add_path(morphology, path);
  Lemmas found = lemmas(morphology);
  EXPECT_EQ(Strings(found.texts.begin(), found.texts.end()), GetParam().lemmas);
  EXPECT_TRUE(std::is_sorted(found.texts.begin(), found.texts.end()));
  EXPECT_EQ(found.texts.size(), GetParam().lemmas.size());
  EXPECT_FALSE(found.cut);
  TagStrings tags = tag_strings(morphology);
  EXPECT_EQ(strings_of(*tags.strings), GetParam().tag_strings);
  EXPECT_FALSE(tags.cut);
  // Under the morphology's codes, with only the symbols in use.
  EXPECT_EQ(tags.strings->alphabet.find_symbol("<N>"), morphology.alphabet.find_symbol("<N>"));
  EXPECT_EQ(tags.strings->alphabet.find_symbol("c"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Morphologies, Split,
    testing::Values(SplitCase{{"Paradigms"},
                              {"c a t <N>:<> <Sg>:<>", "c a t <N>:<> <Pl>:s", "m o:i u:c s:<> e <N>:<> <Pl>:<>",
                               "w a l k <V>:<> <Past>:e <>:d"},
                              {"cat", "mouse", "walk"},
                              {"<N><Sg>", "<N><Pl>", "<V><Past>"}},
                    // A tag ends the lemma: the rest of the string, letters and all, is the tag string.
                    SplitCase{{"TagsWithinLemmas"},
                              {"t a k e <b/> o f f <V>", "t a k e <V> # o u t", "t a k e <V>"},
                              {"take"},
                              {"<b/>off<V>", "<V>#out", "<V>"}},
                    // A string without tags is all lemma; one that begins with a tag has the empty lemma.
                    SplitCase{
                        {"EmptyLemmaAndEmptyTagString"}, {"t h e", "<Neg> d o <V>"}, {"", "the"}, {"", "<Neg>do<V>"}},
                    // Epsilon on the left side reads nothing; the right side plays no part.
                    SplitCase{{"EpsilonOnTheLeft"},
                              {"<>:x g o <V>:<> <Past>:<>", "g <>:w o <N>:<N>", "<>:<N> b e <V>"},
                              {"be", "go"},
                              {"<V><Past>", "<N>", "<V>"}},
                    // Flags read nothing: only the paths whose flags succeed count, without
                    // their flags (dog's class fails the test before its tags).
                    SplitCase{{"FlagDiacritics"},
                              {"@P.C.N@ c a t @R.C.N@ <N> <Sg>", "@P.C.V@ d o g @R.C.N@ <N> <Pl>", "w a @D.C@ l k <V>",
                               "@U.C.V@ r u n @R.C.V@ <V> <Past>:a"},
                              {"cat", "run", "walk"},
                              {"<N><Sg>", "<V>", "<V><Past>"}},
                    SplitCase{{"Nothing"}, {}, {}, {}}),
    test::case_name);

// cat<N><Sg> and cat<N><Cmp> + another part: a compound loops back to the lemmas.
void build_compounds(Transducer& t) {
  Node* stem = arc(t, arc(t, arc(t, &t.root, "c"), "a"), "t");
  Node* noun = arc(t, stem, "<N>");
  arc(t, noun, "<Sg>", final_node(t));
  arc(t, noun, "<Cmp>", &t.root);
}

// A guesser: any word of a and b, and the word ab, each with its tag.
void build_guesser(Transducer& t) {
  Node* any = &t.root;
  arc(t, any, "a", any);
  arc(t, any, "b", any);
  arc(t, any, "<Guess>", final_node(t));
  add_path(t, "a b <N>");
}

TEST(Split, CutsTheCyclesOfACompoundingMorphologyAfterItsTags) {
  Transducer compounds;
  build_compounds(compounds);
  // The tag strings that go round the cycle (<N><Cmp>cat<N>...) are left out.
  TagStrings tags = tag_strings(compounds);
  EXPECT_TRUE(tags.cut);
  EXPECT_EQ(strings_of(*tags.strings), (Strings{"<N><Sg>"}));
  EXPECT_EQ(lemma_set(compounds), (Strings{"cat"}));  // the lemmas are not cyclic
  EXPECT_FALSE(lemmas(compounds).cut);
  // A length bound keeps every tag string up to it instead.
  tags = tag_strings(compounds, StringBound{8});
  EXPECT_TRUE(tags.cut);
  EXPECT_EQ(strings_of(*tags.strings), (Strings{"<N><Sg>", "<N><Cmp>cat<N><Sg>"}));
  tags = tag_strings(compounds, StringBound{2});
  EXPECT_EQ(strings_of(*tags.strings), (Strings{"<N><Sg>"}));
}

TEST(Split, CutsTheCyclesOfAGuesserWithinItsLemmas) {
  Transducer guesser;
  build_guesser(guesser);
  Lemmas found = lemmas(guesser);
  EXPECT_TRUE(found.cut);
  // Its deterministic automaton has two nodes, the root and the one after a, and the
  // arcs back to the root close its cycles.
  EXPECT_EQ(Strings(found.texts.begin(), found.texts.end()), (Strings{"", "a"}));
  EXPECT_EQ(lemma_set(guesser, StringBound{2}), (Strings{"", "a", "aa", "ab", "b", "ba", "bb"}));
  EXPECT_TRUE(lemmas(guesser, StringBound{2}).cut);
  TagStrings tags = tag_strings(guesser);
  EXPECT_FALSE(tags.cut);
  EXPECT_EQ(strings_of(*tags.strings), (Strings{"<Guess>", "<N>"}));
  // A bound above the longest string cuts nothing.
  Transducer finite;
  add_path(finite, "a b <N>");
  EXPECT_FALSE(lemmas(finite, StringBound{2}).cut);
  EXPECT_TRUE(lemmas(finite, StringBound{1}).cut);
  EXPECT_FALSE(tag_strings(finite, StringBound{1}).cut);
}

// Two letters at each of `places` places, each way to the next node: 2^places
// strings on places + 1 nodes, ending in the tag <N>.
Node* build_choices(Transducer& t, int places) {
  Node* at = &t.root;
  for (int i = 0; i < places; ++i) {
    Node* next = arc(t, at, "a");
    arc(t, at, "b", next);
    at = next;
  }
  arc(t, at, "<N>", final_node(t));
  return at;
}

// A few dozen nodes hold more lemmas than can be listed, and a cyclic morphology
// with its cycles cut as many (the number patterns of an Apertium generator hold
// 10^35 in 139 nodes): lemmas() refuses them at once instead of running out of memory.
TEST(Split, RefusesMoreLemmasThanItCanList) {
  Transducer finite;
  build_choices(finite, 24);
  EXPECT_EQ(test::thrown_message([&] { lemmas(finite); }),
            "more than 10000000 lemmas, too many to list: give a bound on their length");
  EXPECT_TRUE(lemmas(finite, StringBound{23}).texts.empty());  // a tag follows the 24th letter
  EXPECT_EQ(test::thrown_message([&] { lemmas(finite, StringBound{24}); }),
            "more than 10000000 lemmas of at most 24 symbols, too many to list: give a smaller length");
  Transducer cyclic;
  Node* last = build_choices(cyclic, 40);
  arc(cyclic, last, "c", &cyclic.root);
  EXPECT_EQ(test::thrown_message([&] { lemmas(cyclic); }),
            "cyclic within its lemmas, and more than 10000000 lemmas go round no cycle, too many to list: give a "
            "bound on their length");
  // The tag strings are one, however many the lemmas.
  EXPECT_EQ(strings_of(*tag_strings(cyclic).strings), (Strings{"<N>"}));
}

TEST(FinitePart, CountPathsStopsCountingAboveItsLimit) {
  Transducer t;
  build_choices(t, 100);  // 2^100 paths: more than any 64-bit count
  EXPECT_EQ(count_paths(t, 1000), 1001u);
  EXPECT_EQ(count_paths(t, UINT64_MAX), UINT64_MAX);
  Transducer few;
  build_choices(few, 3);
  few.root.final = true;
  EXPECT_EQ(count_paths(few, 1000), 9u);
  EXPECT_EQ(count_paths(few, 8), 9u);
  EXPECT_EQ(count_paths(few, 9), 9u);
}

TEST(Tags, AreTheSymbolsOfMoreThanOneByte) {
  Transducer t;
  t.alphabet.define_symbol("b", 300);  // a byte's name under another code
  t.alphabet.define_symbol("<X>", 'x');
  const Alphabet& a = t.alphabet;
  EXPECT_FALSE(is_tag(a, 0));
  EXPECT_FALSE(is_tag(a, 'a'));  // no name: the byte
  EXPECT_FALSE(is_tag(a, 300));
  EXPECT_TRUE(is_tag(a, 'x'));
  EXPECT_TRUE(is_tag(a, 400));  // no name, above the bytes
  add_path(t, "<N>:a b:<Pl> <X>");
  std::vector<std::pair<std::string, unsigned>> found;
  for (const TagUse& tag : tags_of_labels(t.alphabet)) found.emplace_back(tag.name, tag.sides);
  EXPECT_EQ(found, (std::vector<std::pair<std::string, unsigned>>{
                       {"<N>", ON_LEFT}, {"<Pl>", ON_RIGHT}, {"<X>", ON_LEFT | ON_RIGHT}}));
}

TEST(FinitePart, CutCyclesDropsTheArcsThatCloseACycle) {
  Transducer t;
  Node* a = arc(t, &t.root, "a");
  Node* b = arc(t, a, "b", final_node(t));
  arc(t, b, "c", a);        // closes the cycle a b c
  arc(t, b, "d", &t.root);  // and the cycle back to the root
  arc(t, a, "e", b);        // not a cycle: a second way to b
  EXPECT_TRUE(cut_cycles(t));
  EXPECT_EQ(strings_of(t), (Strings{"ab", "ae"}));
  EXPECT_FALSE(cut_cycles(t));
}

TEST(FinitePart, BoundedLengthKeepsTheShortStrings) {
  Transducer loop;
  loop.root.final = true;
  arc(loop, &loop.root, "a", &loop.root);
  arc(loop, &loop.root, "b", final_node(loop));
  bool cut = false;
  std::unique_ptr<Transducer> bounded = bounded_length(loop, 2, cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(strings_of(*bounded), (Strings{"", "a", "b", "aa", "ab"}));
  std::unique_ptr<Transducer> none = bounded_length(loop, 0, cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(strings_of(*none), (Strings{""}));
  Transducer path;
  add_path(path, "a b");
  EXPECT_EQ(strings_of(*bounded_length(path, 2, cut)), (Strings{"ab"}));
  EXPECT_FALSE(cut);
  EXPECT_EQ(test::thrown_message([&] { bounded_length(loop, UINT32_MAX, cut); }),
            "the strings of at most 4294967295 symbols need more than 4194304 nodes; give a smaller length");
}

}  // namespace
}  // namespace morvane
