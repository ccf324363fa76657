// strings and compile are each other's inverse: what strings writes for a file,
// compiled, accepts the same string pairs, and strings writes the same lines for it.
// The files are random acyclic graphs, not deterministic, whose arcs spell UTF-8
// characters on either side (also split across the sides in unusual ways), tags,
// epsilon, bytes that the notation escapes and bytes that spell no character. Each
// shard runs its cases from fixed seeds; MORVANE_ROUND_TRIP_CASES sets how many all
// shards run together (96 by default, 24 under AddressSanitizer).
#include <string>
#include <vector>

#include "support/seeded_random.h"
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

constexpr int SHARDS = 8;
constexpr Character TAG = 65535;  // <N>
const Character UTF8_A[] = {0xC3, 0xA4};
const Character UTF8_O[] = {0xC3, 0xB6};
const Character EURO[] = {0xE2, 0x82, 0xAC};

// The byte Labels of one stretch of a path.
using Stretch = std::vector<Label>;

Stretch pairs(std::vector<Character> left, std::vector<Character> right) {
  Stretch labels;
  for (size_t i = 0; i < left.size() || i < right.size(); ++i)
    labels.push_back(make_label(i < left.size() ? left[i] : 0, i < right.size() ? right[i] : 0));
  return labels;
}

std::vector<Character> bytes(std::initializer_list<Character> list) { return list; }
template <size_t n>
std::vector<Character> bytes(const Character (&array)[n]) {
  return std::vector<Character>(array, array + n);
}

// One of the stretches an arc of the random graph spells.
Stretch random_stretch(Random& random) {
  switch (random.below(16)) {
    case 0:
      return {make_label('a', 'a')};
    case 1:
      return {make_label('b', 'c')};
    case 2:
      return {make_label(0, 'd')};
    case 3:
      return {make_label('e', 0)};
    case 4:
      return {random.chance(50) ? make_label(TAG, TAG) : make_label(TAG, 0)};
    case 5:
      return pairs(bytes(UTF8_A), bytes(UTF8_A));
    case 6:
      return pairs(bytes(UTF8_A), bytes({'a'}));
    case 7:
      return pairs(bytes({'a'}), bytes(UTF8_A));
    case 8:
      return pairs(bytes(UTF8_O), bytes({}));
    case 9:
      return pairs(bytes(UTF8_O), bytes(UTF8_A));
    case 10:
      return {make_label(0xC3, 0), make_label(0xA4, 'a')};  // ä:a, split another way
    case 11:
      return pairs(bytes(EURO), bytes({'e'}));
    case 12: {
      const Character escaped[] = {':', '<', '>', '\\', '#', '\t', ' '};
      Character c = escaped[random.below(7)];
      return {make_label(c, random.chance(50) ? c : 'x')};
    }
    case 13:
      return {0};
    case 14:
      return {make_label(0xA4, 0xA4)};  // a byte that spells no character
    default:
      return {make_label('a', 0), make_label(0, 'b')};
  }
}

// A random acyclic graph of up to 6 nodes (the root among them) whose arcs spell
// random stretches; the nodes inside a stretch are fresh.
void build_random(Transducer& t, Random& random) {
  for (const char* name : {"a", "b", "c", "d", "e", "x", ":", "<", ">", "\\", "#", "\t", " "})
    t.alphabet.add_symbol(name);
  for (Character byte : {0xC3, 0xA4, 0xB6, 0xE2, 0x82, 0xAC})
    t.alphabet.add_character(static_cast<unsigned char>(byte));
  t.alphabet.define_symbol("<N>", TAG);
  std::vector<Node*> nodes{&t.root};
  for (int n = random.below(6); n > 0; --n) nodes.push_back(t.new_node());
  for (Node* node : nodes) node->final = random.chance(35);
  nodes.back()->final = true;
  for (size_t from = 0; from < nodes.size(); ++from) {
    for (int arcs = random.below(3) + (from + 1 < nodes.size() ? 1 : 0); arcs > 0; --arcs) {
      if (from + 1 == nodes.size()) break;
      Node* to = nodes[from + 1 + static_cast<size_t>(random.below(static_cast<int>(nodes.size() - from - 1)))];
      Stretch stretch = random_stretch(random);
      Node* at = nodes[from];
      for (size_t i = 0; i < stretch.size(); ++i) {
        Node* next = i + 1 == stretch.size() ? to : t.new_node();
        at->arcs.add_arc(stretch[i], next, t);
        if (stretch[i] != 0) t.alphabet.label_set.insert(stretch[i]);
        at = next;
      }
    }
  }
}

class RoundTrip : public FstTest, public testing::WithParamInterface<int> {};

TEST_P(RoundTrip, CompilingWhatStringsWroteGivesTheSamePairs) {
  const int total = case_count("MORVANE_ROUND_TRIP_CASES", 96, 24);
  for (int i = GetParam(); i < total; i += SHARDS) {
    SCOPED_TRACE("case " + std::to_string(i));
    Random random(static_cast<uint64_t>(i) + 1);
    Transducer t;
    build_random(t, random);
    store(t, "random.fst");
    ProgramRun first = fst({"strings", "random.fst"});
    ASSERT_EQ(first.status, 0) << first.err;
    compile("again.fst", first.out);
    ProgramRun again = fst({"strings", "again.fst"});
    EXPECT_EQ(sorted_lines(again.out), sorted_lines(first.out));
    EXPECT_EQ(pairs_of("again.fst"), pairs_of("random.fst"));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RoundTrip, testing::Range(0, SHARDS));

}  // namespace
}  // namespace morvane::test
