// Regrouping byte paths into UTF-8 characters.
#include "operations/characters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "operations/minimise.h"
#include "support/algebra_fixtures.h"

namespace morvane::test {
namespace {

// The texts of the Labels of t's reachable arcs, sorted, separated by spaces.
std::string label_texts(Transducer& t) {
  std::set<std::string> texts;
  std::vector<Node*> stack = {&t.root};
  std::set<Node*> seen = {&t.root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      texts.insert(t.alphabet.label_text(it->label));
      if (seen.insert(it->target).second) stack.push_back(it->target);
    }
  }
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

TEST(Utf8Characters, GroupsEachSidesBytesIntoCharactersWithTheSamePairs) {
  const struct {
    const char* paths;   // paths of space-separated Labels, one a line
    const char* labels;  // the Labels of the minimised result
    bool kept_bytes;
  } cases[] = {
      // ä:a as import-att makes it: the a waits for the second byte.
      {"\xC3:a \xA4:<> x", "x \xC3\xA4:a", false},
      {"b \xC3 \xA4 r <N>", "<N> b r \xC3\xA4", false},
      // Two symbols against one character: the first pairs, the second goes alone.
      {"a:\xC3 b:\xA4", "a:\xC3\xA4 b:<>", false},
      // Four bytes, and a character whose bytes lie on both sides of epsilon arcs.
      {"\xF0:<> \x9F:<> \x98:<> \x80:<>", "\xF0\x9F\x98\x80:<>", false},
      {"<>:\xE2 <>:\x82 <>:\xAC", "<>:\xE2\x82\xAC", false},
      // Paths whose bytes spell no character keep them, and say so.
      {"\xA4 a", "a \xA4", true},
      {"\xC3 <N>", "<N> \xC3", true},
      {"a \xC3", "a \xC3", true},
      {"\xC3 \xC3 \xA4", "\xC3 \xC3\xA4", true},
  };
  for (const auto& c : cases) {
    Transducer t;
    add_path(t, c.paths);
    bool kept_bytes = false;
    std::unique_ptr<Transducer> characters = utf8_characters(t, kept_bytes);
    EXPECT_EQ(kept_bytes, c.kept_bytes) << c.paths;
    EXPECT_EQ(accepted(*characters), accepted(t)) << c.paths;
    std::unique_ptr<Transducer> minimal = minimise(*characters);
    EXPECT_EQ(label_texts(*minimal), c.labels) << c.paths;
  }
}

TEST(Utf8Characters, KeepsCyclesAndSharedNodes) {
  Transducer t;  // (ä:a)* then ö or o, the loop through the root
  Node* middle = arc(t, &t.root, "\xC3:a");
  arc(t, middle, "\xA4:<>", &t.root);
  Node* o = arc(t, &t.root, "\xC3");
  Node* end = arc(t, o, "\xB6");
  arc(t, &t.root, "o", end);
  end->final = true;
  EXPECT_TRUE(has_utf8_pieces(t));
  bool kept_bytes = true;
  std::unique_ptr<Transducer> characters = utf8_characters(t, kept_bytes);
  EXPECT_FALSE(kept_bytes);
  EXPECT_EQ(accepted(*characters, 12), accepted(t, 12));
  EXPECT_EQ(label_texts(*minimise(*characters)), "o \xC3\xA4:a \xC3\xB6");
}

// Random acyclic transducers over bytes of UTF-8 characters, other symbols and
// epsilon: the string pairs stay, and where no bytes were kept every symbol of the
// result is a whole character or another symbol.
TEST(Utf8Characters, RandomTransducersKeepTheirStringPairs) {
  const char* symbols[] = {"a", "\xC3", "\xA4", "\xB6", "\xE2", "\x82", "\xAC", "<N>", "<>"};
  std::mt19937 random(16);
  for (int round = 0; round < 300; ++round) {
    Transducer t;
    std::vector<Node*> nodes = {&t.root};
    for (int i = 0; i < 6; ++i) nodes.push_back(t.new_node());
    for (int i = 0; i < 12; ++i) {
      size_t from = random() % (nodes.size() - 1);
      size_t to = from + 1 + random() % (nodes.size() - 1 - from);
      std::string label = std::string(symbols[random() % 9]) + ":" + symbols[random() % 9];
      arc(t, nodes[from], label, nodes[to]);
    }
    nodes.back()->final = true;
    nodes[random() % nodes.size()]->final = true;
    bool kept_bytes = false;
    std::unique_ptr<Transducer> characters = utf8_characters(t, kept_bytes);
    std::unique_ptr<Transducer> minimal = minimise(*characters);
    ASSERT_EQ(accepted(*minimal, 30), accepted(t, 30)) << describe(t);
    if (kept_bytes) continue;
    for (Label l : labels_of(minimal->alphabet))
      for (Character c : {left_of(l), right_of(l)}) {
        std::string name = minimal->alphabet.symbol_name(c);
        EXPECT_FALSE(name.size() == 1 && static_cast<unsigned char>(name[0]) >= 0x80) << describe(t);
      }
  }
}

TEST(Utf8Characters, PiecesCountWhereAnArcCarriesThem) {
  Transducer t;
  add_path(t, "a:b <N> c");
  EXPECT_FALSE(has_utf8_pieces(t));
  t.alphabet.add_symbol("\xC3");  // named, on no arc
  EXPECT_FALSE(has_utf8_pieces(t));
  Transducer u;
  add_path(u, "a b:\xC3");
  EXPECT_TRUE(has_utf8_pieces(u));
}

}  // namespace
}  // namespace morvane::test
