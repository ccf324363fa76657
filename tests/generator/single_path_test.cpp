#include "generator/single_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "operations/minimise.h"
#include "support/algebra_fixtures.h"

namespace morvane::test {
namespace {

// Collects the lines of a LineSink.
struct Lines {
  std::string text;
  LineSink sink() {
    return LineSink([](void* context, std::string_view right,
                       std::string_view left) { static_cast<std::string*>(context)->append(right).append(left); },
                    &text);
  }
};

// What the full road writes for a composition: the lines of its minimal form.
std::string full_road(Transducer& composed) {
  Lines lines;
  enumerate(*minimise_keeping_alphabet(composed), lines.sink(), true);
  return lines.text;
}

// The short road's answer and lines.
struct ShortRoad {
  std::optional<bool> written;
  std::string text;
};

ShortRoad short_road(Transducer& composed) {
  SinglePathScratch scratch;
  Lines lines;
  std::optional<bool> written = write_single_path(composed, lines.sink(), scratch);
  return {written, lines.text};
}

struct Shape {
  const char* name;
  std::vector<Build> parts;
  std::optional<bool> written;  // what the short road answers
};

// A node with an arc b to a final node (so that its arc a leads on), and an arc c
// into a dead end.
void branching_at_one(Transducer& t) {
  Node* one = arc(t, &t.root, "a");
  arc(t, arc(t, one, "b"), "<>", final_node(t));
  arc(t, one, "c");
}

TEST(SinglePath, TakesExactlyTheCompositionsOfOneLabelSequence) {
  const Shape shapes[] = {
      {"one path", {path("a b:<> <>:c")}, true},
      {"dead branches and epsilon arcs are passed by", {branching_at_one}, true},
      {"two paths with one Label sequence", {path("a b"), path("<> a b")}, true},
      {"only the empty pair", {path("")}, true},
      {"nothing accepted", {[](Transducer& t) { arc(t, &t.root, "a"); }}, false},
      {"two sequences", {path("a b"), path("a c")}, std::nullopt},
      {"one sequence ends where another goes on", {path("a"), path("a b")}, std::nullopt},
      {"one sequence is a prefix through epsilon", {path("a <>"), path("a b")}, std::nullopt},
      {"a cycle", {[](Transducer& t) { arc(t, &t.root, "a", &t.root)->final = true; }}, std::nullopt},
      {"a set of nodes too large to follow",
       {[](Transducer& t) {
         for (int i = 0; i < 40; ++i) arc(t, arc(t, &t.root, "<>"), "a", final_node(t));
       }},
       std::nullopt},
      // Only one of them leads on; the others end in dead ends.
      {"too many Labels to search",
       {path("a"),
        [](Transducer& t) {
          for (Character c = 1; c <= 70; ++c) arc(t, &t.root, make_label(c, c));
        }},
       std::nullopt},
      {"a cycle before the end",
       {[](Transducer& t) {
         Node* loop = arc(t, &t.root, "a");
         arc(t, loop, "b", loop);
         arc(t, loop, "c", final_node(t));
       }},
       std::nullopt},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Transducer composed;
    for (const Build& part : s.parts) part(composed);
    ShortRoad road = short_road(composed);
    EXPECT_EQ(road.written, s.written);
    EXPECT_EQ(road.text, road.written ? full_road(composed) : "");
  }
}

// A text beyond the limit of the enumeration is left to the full road, which cuts it.
TEST(SinglePath, LeavesATextTooLongToTheFullRoad) {
  Transducer composed;
  std::string word;
  for (int i = 0; i < ENUMERATION_LIMIT + 1; ++i) word += "a ";
  add_path(composed, word);
  EXPECT_EQ(short_road(composed).written, std::nullopt);
}

// Random transducers over a few Labels, an epsilon among them: a path with further
// arcs that make branches, dead ends, detours and cycles. Wherever the short road
// answers, it writes what the full road writes; it answers for a good share.
TEST(SinglePath, WritesWhatTheFullRoadWrites) {
  std::mt19937 random(7731);
  const char* const labels[] = {"a", "b", "a:b", "b:<>", "<>"};
  int answered = 0;
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    Transducer composed;
    std::vector<Node*> nodes{&composed.root};
    for (unsigned n = 1 + random() % 6; n > 0; --n) nodes.push_back(arc(composed, nodes.back(), labels[random() % 5]));
    nodes.back()->final = true;
    for (unsigned n = random() % 4; n > 0; --n) {
      Node* from = nodes[random() % nodes.size()];
      Node* to = random() % 3 == 0 ? nodes[random() % nodes.size()] : composed.new_node();
      to->final = to->final || random() % 4 == 0;
      arc(composed, from, labels[random() % 5], to);
    }
    // Only where it answers is the full road's output small: the others may cycle.
    ShortRoad road = short_road(composed);
    if (!road.written) continue;
    ++answered;
    std::string expected = full_road(composed);
    EXPECT_EQ(road.text, expected);
    EXPECT_EQ(*road.written, !expected.empty());
  }
  EXPECT_GT(answered, 150);
}

// Scratch kept from one word to the next writes each word's own texts: byte texts
// looked up for one Alphabet are not taken for another.
TEST(SinglePath, KeptScratchWritesTheTextsOfTheAlphabetAtHand) {
  Transducer named, unnamed;
  named.alphabet.define_symbol("<one>", 1);
  for (Transducer* t : {&named, &unnamed})
    arc(*t, arc(*t, &t->root, make_label(1, 'a')), make_label(2, 2))->final = true;
  SinglePathScratch scratch;
  Lines lines;
  for (Transducer* t : {&named, &unnamed, &named}) EXPECT_EQ(write_single_path(*t, lines.sink(), scratch), true);
  EXPECT_EQ(lines.text, "a\\2\t<one>\\2\na\\2\t\\1\\2\na\\2\t<one>\\2\n");
}

// The road is tried on every word while it is taken, on one word in sixteen once it
// has not been taken for a while, and on every word again once it pays.
TEST(SinglePath, RoadIsTriedWhereItPays) {
  SinglePathRoad road;
  Lines lines;
  auto tried = [&](const char* second_path) {
    Transducer composed;
    add_path(composed, "a b");
    add_path(composed, second_path);
    uint16_t generation = composed.generation;
    road.write(composed, lines.sink());
    return composed.generation != generation;
  };
  auto pattern = [&](const char* second_path) {
    std::string tries;
    for (int i = 0; i < 32; ++i) tries += tried(second_path) ? '1' : '0';
    return tries;
  };
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(tried("a c"));
  EXPECT_EQ(pattern("a c"), "10000000000000001000000000000000");
  for (int i = 0; i < 62 * 16; ++i) tried("a b");  // the same sequence twice: taken
  EXPECT_EQ(pattern("a b"), "11111111111111111111111111111111");
}

}  // namespace
}  // namespace morvane::test
