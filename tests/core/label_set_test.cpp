#include "core/label_set.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

std::vector<Label> in_order(const LabelSet& set) { return std::vector<Label>(set.begin(), set.end()); }

// The Label set as label texts, each followed by a space (the form print uses).
std::string label_texts(const Alphabet& a) {
  std::string text;
  for (Label l : a.label_set) text += std::string(a.label_text(l)) + " ";
  return text;
}

// The symbols as (code, name) pairs. Their iteration order is not compared: a copy
// enters the entries of one bucket in the source's order, each in front, so it
// holds them the other way round.
std::set<std::pair<Character, std::string>> symbol_set(const Alphabet& a) {
  std::set<std::pair<Character, std::string>> symbols;
  a.for_each_symbol([&](Character c, std::string_view name) { symbols.emplace(c, name); });
  return symbols;
}

// Enters each side of each "left:right" (or "s" for s:s) with add_symbol, "<>"
// being epsilon, and the Labels into the set.
void add_labels(Alphabet& a, const std::vector<std::string>& labels) {
  auto code = [&](const std::string& side) -> Character { return side == "<>" ? 0 : a.add_symbol(side.c_str()); };
  for (const std::string& text : labels) {
    size_t colon = text.find(':', 1);
    std::string left = text.substr(0, colon);
    std::string right = colon == std::string::npos ? left : text.substr(colon + 1);
    a.label_set.insert(make_label(code(left), code(right)));
  }
}

TEST(LabelSet, OrdersByLeftThenRightCharacterNotByValue) {
  const struct {
    std::vector<Label> inserted;
    std::vector<Label> ordered;
  } cases[] = {
      {{make_label(2, 1), make_label(1, 2)}, {make_label(1, 2), make_label(2, 1)}},
      {{make_label(1, 2), make_label(1, 1), make_label(0, 5)}, {make_label(0, 5), make_label(1, 1), make_label(1, 2)}},
      {{make_label(65535, 0), make_label(1, 65535), make_label(0x8000, 1), make_label(1, 65535)},
       {make_label(1, 65535), make_label(0x8000, 1), make_label(65535, 0)}},
  };
  for (const auto& c : cases) {
    LabelSet set;
    for (Label l : c.inserted) set.insert(l);
    EXPECT_EQ(in_order(set), c.ordered);
  }
}

TEST(LabelSet, KeepsEveryLabelOnce) {
  LabelSet set;
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.insert(make_label(3, 4)));
  EXPECT_FALSE(set.insert(make_label(3, 4)));
  EXPECT_TRUE(set.insert(0));
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.contains(make_label(3, 4)));
  EXPECT_FALSE(set.contains(make_label(4, 3)));

  LabelSet other;
  for (Label l : {make_label(4, 3), make_label(3, 4), make_label(1, 9)}) other.insert(l);
  set.insert_all(other);
  EXPECT_EQ(in_order(set), (std::vector<Label>{0, make_label(1, 9), make_label(3, 4), make_label(4, 3)}));
  LabelSet empty;
  empty.insert_all(other);
  EXPECT_EQ(in_order(empty), in_order(other));
  set.clear();
  EXPECT_TRUE(set.empty());
}

TEST(AlphabetCopy, TakesOverSymbolsAndLabels) {
  Alphabet source;
  add_labels(source, {"a:<N>", "<V>", "b:<>"});
  source.define_symbol("c", 300);  // shares bucket 107 with <V> = 65534
  Alphabet fresh;
  fresh.copy(source);
  EXPECT_EQ(symbol_set(fresh), symbol_set(source));
  EXPECT_EQ(label_texts(fresh), label_texts(source));
  EXPECT_EQ(label_texts(fresh), "a:<N> b:<> <V> ");

  Alphabet target;  // copy adds to what is there
  add_labels(target, {"a:a"});
  target.copy(source);
  EXPECT_EQ(label_texts(target), "a a:<N> b:<> <V> ");
  EXPECT_EQ(target.find_symbol("c"), 300);
}

TEST(AlphabetCopy, RefusesAnotherNameForATakenCode) {
  Alphabet source, target;
  source.add_symbol("<N>");
  target.add_symbol("<V>");
  EXPECT_EQ(thrown_message([&] { target.copy(source); }),
            "Error: defining symbol <N> as character 65535 (previously defined as <V>)");
}

TEST(AlphabetCompose, CarriesTheLabelsTheCompositionCanUse) {
  const struct {
    std::vector<std::string> first, second, target;
    std::string composed;
  } cases[] = {
      {{"a:b", "c:<>"}, {"b:x", "b:y", "<>:z", "d:e"}, {}, "<>:z a:x a:y c:<> "},
      {{}, {}, {}, ""},
      {{"<>:m"}, {"m:<>"}, {}, "<> "},
      {{"a:b"}, {"b:c"}, {"q"}, "a:c q "},  // what was there stays
      {{"a:b", "x:b"}, {"c:d"}, {}, ""},    // nothing meets
  };
  for (const auto& c : cases) {
    Alphabet first, second, result;
    add_labels(first, c.first);
    add_labels(second, c.second);
    add_labels(result, c.target);
    result.compose(first, second);
    EXPECT_EQ(label_texts(result), c.composed);
    for (const Alphabet* operand : {&first, &second})
      operand->for_each_symbol(
          [&](Character code, std::string_view name) { EXPECT_EQ(result.find_symbol(name), code) << name; });
  }
}

TEST(AlphabetInsertSymbols, KeepsWhatWasEnteredBeforeAClash) {
  Alphabet source, target;
  source.define_symbol("<A>", 10);
  source.define_symbol("<B>", 20);
  target.define_symbol("<C>", 20);
  EXPECT_THROW(target.insert_symbols(source), const char*);
  EXPECT_EQ(target.find_symbol("<A>"), 10);  // bucket 10 comes before bucket 20
  EXPECT_EQ(target.find_symbol("<B>"), -1);
}

TEST(AlphabetPrint, WritesSymbolsInTableOrderThenLabels) {
  Alphabet fresh;
  std::ostringstream empty;
  fresh.print(empty);
  EXPECT_EQ(empty.str(), "0 -> <>\n\n");

  // 198 and 5 share bucket 5 of 193; the later entry comes first. 65535 is in
  // bucket 108, after 'a' = 97.
  Alphabet a;
  a.define_symbol("<c>", 5);
  a.define_symbol("<b>", 198);
  add_labels(a, {"a:<N>", "a", "<b>:<c>"});
  std::ostringstream out;
  EXPECT_EQ(&a.print(out), &out);
  EXPECT_EQ(out.str(), "0 -> <>\n198 -> <b>\n5 -> <c>\n97 -> a\n65535 -> <N>\na a:<N> <b>:<c> \n");
}

// Codes come out in decimal on a stream set to another format, which stays set.
TEST(AlphabetPrint, WritesDecimalWhateverTheStreamsFlags) {
  Alphabet a;
  a.define_symbol("<N>", 200);
  std::ostringstream out;
  out << std::hex << std::showbase << std::uppercase << std::showpos << std::setw(8) << std::left;
  const std::ios_base::fmtflags flags = out.flags();
  a.print(out);
  EXPECT_EQ(out.str(), "0 -> <>\n200 -> <N>\n\n");
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.width(), 8);
}

}  // namespace
}  // namespace morvane
