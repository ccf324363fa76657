// Alphabets and Label sets share their states between copies and remember the
// results of insertions. Whatever is shared or remembered, every Alphabet must
// behave exactly as one with private tables would.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "core/symbol_table.h"

namespace morvane {
namespace {

using Symbols = std::vector<std::pair<Character, std::string>>;

// The symbols in iteration order: what the file writer and print see.
Symbols symbols_of(const Alphabet& a) {
  Symbols out;
  a.for_each_symbol([&](Character c, std::string_view name) { out.emplace_back(c, std::string(name)); });
  return out;
}

std::vector<Label> labels_of(const Alphabet& a) { return std::vector<Label>(a.label_set.begin(), a.label_set.end()); }

// An Alphabet given symbols whose codes share buckets, so that chain order shows.
void fill(Alphabet& a, const Symbols& symbols) {
  for (const auto& [code, name] : symbols) a.define_symbol(name.c_str(), code);
}

const Symbols SOME = {{300, "<a>"}, {107, "k"}, {493, "<b>"}, {65534, "<c>"}, {7, "<d>"}};

TEST(SharedState, CopiesAreIndependentInBothDirections) {
  Alphabet original;
  fill(original, SOME);
  original.label_set.insert(make_label(107, 300));
  Alphabet copy;
  copy.copy(original);
  Symbols before = symbols_of(original);

  copy.add_symbol("<new>");
  copy.label_set.insert(make_label(7, 7));
  EXPECT_EQ(symbols_of(original), before);
  EXPECT_EQ(labels_of(original), std::vector<Label>{make_label(107, 300)});

  Alphabet second;
  second.copy(original);
  original.define_symbol("z", 122);
  original.label_set.insert(make_label(1, 1));
  EXPECT_EQ(second.find_symbol("z"), -1);
  EXPECT_EQ(labels_of(second), std::vector<Label>{make_label(107, 300)});
}

TEST(SharedState, RepeatedInsertionsGiveWhatInsertingByHandGives) {
  Alphabet source;
  fill(source, SOME);
  Alphabet base;
  fill(base, {{300, "<a>"}, {86, "V"}});
  // The reference: the same insertions into a table no other Alphabet shares.
  Alphabet reference;
  fill(reference, symbols_of(base));
  fill(reference, symbols_of(source));
  for (int round = 0; round < 3; ++round) {
    Alphabet target;
    target.copy(base);
    target.insert_symbols(source);
    EXPECT_EQ(symbols_of(target), symbols_of(reference)) << round;
  }
}

TEST(SharedState, AnOperandChangedInPlaceIsNotTakenForItsOldState) {
  Alphabet source;
  fill(source, SOME);
  Alphabet first;
  first.insert_symbols(source);
  source.define_symbol("<late>", 900);  // source alone holds its table: changed in place
  Alphabet second;
  second.insert_symbols(source);
  EXPECT_EQ(second.find_symbol("<late>"), 900);
  EXPECT_EQ(first.find_symbol("<late>"), -1);

  LabelSet labels;
  labels.insert(1);
  LabelSet into;
  into.insert(2);
  LabelSet again = into;
  into.insert_all(labels);
  labels.insert(3);
  again.insert_all(labels);
  EXPECT_EQ(std::vector<Label>(again.begin(), again.end()), (std::vector<Label>{1, 2, 3}));
}

// Words add their unknown bytes to copies of one morphology's Alphabet; the state
// each addition leads to is remembered, under the code, and must still hold the
// name that each later addition asks for.
TEST(SharedState, SingleInsertionsIntoACopiedStateAreRememberedByCodeAndName) {
  Alphabet base;
  fill(base, SOME);
  base.label_set.insert(make_label(107, 107));
  // The reference: what copying and the two additions do to a private table.
  Alphabet reference;
  fill(reference, symbols_of(base));
  fill(reference, {{80, "P"}, {55, "7"}});
  for (int round = 0; round < 4; ++round) {
    Alphabet word;
    word.copy(base);
    word.add_character('P');
    word.add_character('7');
    word.label_set.insert(make_label(80, 80));
    word.label_set.insert(make_label(55, 80));
    EXPECT_EQ(symbols_of(word), symbols_of(reference)) << round;
    EXPECT_EQ(labels_of(word), (std::vector<Label>{make_label(55, 80), make_label(80, 80), make_label(107, 107)}))
        << round;
    // The same code under another name is another state.
    Alphabet other;
    other.copy(base);
    other.define_symbol("<P>", 80);
    EXPECT_EQ(other.find_symbol("P"), -1) << round;
    EXPECT_STREQ(other.symbol_name(80), "<P>") << round;
  }
  Alphabet untouched;
  fill(untouched, SOME);
  EXPECT_EQ(symbols_of(base), symbols_of(untouched));
  EXPECT_EQ(labels_of(base), std::vector<Label>{make_label(107, 107)});
}

// More remembered results than a state keeps: the oldest are forgotten, and every
// Alphabet still holds exactly what it was given.
TEST(SharedState, ManyDifferentInsertionsIntoOneStateStayExact) {
  Alphabet base;
  fill(base, SOME);
  for (int round = 0; round < 2; ++round) {
    for (Character c = 1000; c < 2500; ++c) {
      Alphabet word;
      word.copy(base);
      word.define_symbol(("<s" + std::to_string(c) + ">").c_str(), c);
      word.label_set.insert(make_label(c, 7));
      ASSERT_EQ(word.symbol_count(), SOME.size() + 2) << c;
      ASSERT_EQ(word.find_symbol("<s" + std::to_string(c) + ">"), c);
      ASSERT_EQ(labels_of(word), std::vector<Label>{make_label(c, 7)});
    }
  }
  EXPECT_EQ(base.symbol_count(), SOME.size() + 1);
}

// Words that each add their own sequence of new bytes to a copy of one Alphabet
// (the generator's words of unknown bytes, or a fuzzer's) lead to ever new states,
// each of which further additions start from: what is remembered stays within the
// thread's bounds however many there are, and every Alphabet stays exact.
TEST(SharedState, WhatIsRememberedStaysBoundedWhateverIsInserted) {
  Alphabet base;
  fill(base, SOME);
  base.label_set.insert(make_label(107, 107));
  const std::string bytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (size_t word = 0; word < 30000; ++word) {
    Alphabet copy;
    copy.copy(base);
    std::string added;
    for (size_t n = word; added.size() < 3; n /= bytes.size()) added += bytes[n % bytes.size()];
    for (char b : added) {
      copy.add_character(static_cast<unsigned char>(b));
      copy.label_set.insert(make_label(static_cast<unsigned char>(b), 107));
    }
    Alphabet joined;
    joined.copy(copy);
    for (char b : added) ASSERT_EQ(joined.find_symbol(std::string(1, b)), static_cast<unsigned char>(b)) << word;
    ASSERT_EQ(joined.symbol_count(), SOME.size() + 1 + std::set<char>(added.begin(), added.end()).size()) << word;
  }
  const auto& symbols = Memo<SymbolTable>::of_this_thread();
  EXPECT_LE(symbols.size(), Memo<SymbolTable>::CAPACITY);
  EXPECT_LE(symbols.bytes(), symbols.budget());
  EXPECT_LE(symbols.budget(), Memo<SymbolTable>::MIN_BUDGET);
  EXPECT_EQ(base.symbol_count(), SOME.size() + 1);
}

TEST(SharedState, AFailingInsertionKeepsWhatCameBeforeAndIsNotRemembered) {
  Alphabet source;
  fill(source, {{5, "<x>"}, {6, "<y>"}, {7, "<z>"}});
  for (int round = 0; round < 2; ++round) {
    Alphabet target;
    target.define_symbol("<y>", 60);
    EXPECT_THROW(target.insert_symbols(source), const char*) << round;
    EXPECT_EQ(target.find_symbol("<x>"), 5) << round;  // entered before the clash
    EXPECT_EQ(target.find_symbol("<z>"), -1) << round;
  }
}

TEST(SharedState, ClearedAndRestrictedTablesKeepTheirBucketCount) {
  Alphabet grown;
  for (Character c = 1000; c < 1300; ++c) grown.define_symbol(("<s" + std::to_string(c) + ">").c_str(), c);
  // 301 symbols grew the table to 389 buckets: 1250, 1000, 1061 fall in buckets 83,
  // 222, 283 there, but in 92, 35, 96 of a new table's 193.
  const std::vector<Character> kept = {1061, 1000, 1250};
  Alphabet by_hand;
  by_hand.copy(grown);
  std::vector<std::string> names;
  for (Character c : kept) names.push_back(by_hand.symbol_name(c));
  by_hand.clear();
  for (size_t i = 0; i < kept.size(); ++i) by_hand.define_symbol(names[i].c_str(), kept[i]);

  Alphabet restricted;
  restricted.copy(grown);
  restricted.restrict_symbols(kept);
  EXPECT_EQ(symbols_of(restricted), symbols_of(by_hand));
  EXPECT_EQ(symbols_of(restricted), (Symbols{{1250, "<s1250>"}, {1000, "<s1000>"}, {1061, "<s1061>"}}));
}

}  // namespace
}  // namespace morvane
