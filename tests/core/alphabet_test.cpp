/*
 * Exercises the two-way mapping between symbol names and 16-bit character codes in Alphabet, and
 * the texts written from it. Each test builds its own Alphabet, enters names and reads the mapping
 * back from both sides with find_symbol and symbol_name. add_symbol picks a code itself,
 * define_symbol takes the one it is given and add_character uses the byte's own value, so the
 * refusal tests set up a clash through one and provoke it through another. Messages are compared
 * whole, which makes their wording part of the contract. The later tests cover the text functions
 * and what clear leaves behind.
 */
#include "core/alphabet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

// A multi-character name of exactly `length` bytes.
std::string name_of_length(size_t length) { return "<" + std::string(length - 2, 'x') + ">"; }

TEST(Alphabet, StartsWithEpsilonOnly) {
  Alphabet a;
  EXPECT_EQ(a.symbol_count(), 1u);
  EXPECT_STREQ(a.symbol_name(0), "<>");
  // The two pointers bound the name with the end excluded, so text + 2 covers "<>" and is found,
  // while "<>a" and "<" give -1. The name needs no 0 byte after it.
  const char text[] = "<>a";
  EXPECT_EQ(a.find_symbol(text, text + 2), 0);
  EXPECT_EQ(a.find_symbol(text, text + 3), -1);
  EXPECT_EQ(a.find_symbol(text, text + 1), -1);
  EXPECT_EQ(a.symbol_name('a'), nullptr);
  EXPECT_TRUE(a.label_set.empty());
}

TEST(Alphabet, AddSymbolCountsMultiCharacterCodesDownFrom65535) {
  Alphabet a;
  EXPECT_EQ(a.add_symbol("<N>"), 65535);
  EXPECT_EQ(a.add_symbol("<V>"), 65534);
  EXPECT_EQ(a.add_symbol("<N>"), 65535);
  // After <N> and <V> the next code down would be 65533. Taking it and 65531 here forces <A> to
  // 65532 and <B> to 65530.
  a.define_symbol("<X>", 65533);
  a.define_symbol("<Y>", 65531);
  EXPECT_EQ(a.add_symbol("<A>"), 65532);  // codes given by define_symbol are skipped
  EXPECT_EQ(a.add_symbol("<B>"), 65530);
  EXPECT_EQ(a.add_symbol("a"), 97);  // a single byte is its own code
  EXPECT_STREQ(a.symbol_name(97), "a");
  EXPECT_EQ(a.find_symbol("<A>"), 65532);
  EXPECT_STREQ(a.symbol_name(65530), "<B>");
}

TEST(Alphabet, TakesCodesBelow256OnlyWhenAllAboveAreInUse) {
  Alphabet a;
  // The loop uses up the 65280 codes from 65535 down to 256, so <next> has to take 255. ASSERT
  // stops at the first wrong code, since the codes after it would be off as well.
  for (uint32_t code = 65535; code >= 256; --code)
    ASSERT_EQ(a.add_symbol(("<" + std::to_string(code) + ">").c_str()), code);
  EXPECT_EQ(a.add_symbol("<next>"), 255);
  // A byte entered as a character must have its own value as code, so it cannot move elsewhere
  // when 255 is taken.
  EXPECT_EQ(thrown_message([&] { a.add_character(255); }),
            "Error: Character '\xff' clashes with symbol <next>. Add a definition for the symbol with an unused "
            "character value.");
}

TEST(Alphabet, RefusesANewSymbolWhenEveryCodeIsNamed) {
  Alphabet a;
  // Codes 1 to 65535 together with epsilon at 0 make the 65536 entries counted below.
  for (uint32_t code = 1; code <= 65535; ++code) a.define_symbol(("<" + std::to_string(code) + ">").c_str(), code);
  EXPECT_EQ(thrown_message([&] { a.add_symbol("<new>"); }), "Error: too many symbols in transducer definition");
  // A second refusal shows that the failed search before it did not leave the alphabet ready to
  // hand out an occupied code.
  EXPECT_EQ(thrown_message([&] { a.add_symbol("<other>"); }), "Error: too many symbols in transducer definition");
  EXPECT_EQ(a.symbol_count(), 65536u);
  EXPECT_EQ(a.find_symbol("<new>"), -1);
  EXPECT_EQ(a.add_symbol("<77>"), 77);  // known names still answer
}

TEST(Alphabet, AddCharacterEntersTheByteUnderItsValue) {
  Alphabet a;
  a.add_character('a');
  a.add_character('a');  // already so: nothing to do
  // 200 lies above 127, where a plain char may be negative. The code must still come back as 200
  // and not as -56.
  a.add_character(200);
  EXPECT_EQ(a.symbol_count(), 3u);
  EXPECT_EQ(a.find_symbol("a"), 'a');
  EXPECT_EQ(a.find_symbol("\xc8"), 200);
  EXPECT_STREQ(a.symbol_name(200), "\xc8");
  EXPECT_EQ(thrown_message([&] { a.add_character(0); }), "Error: Use \"<>\" instead of character 0");
  EXPECT_EQ(a.symbol_count(), 3u);
}

TEST(Alphabet, AddCharacterReportsTheNameHoldingItsCode) {
  const std::string tail = ". Add a definition for the symbol with an unused character value.";
  // The message quotes a holder's name of up to 49 bytes and puts <...> in place of one of 50, so
  // the last two rows stand on either side of that limit.
  const struct {
    std::string holder;
    std::string message;
  } cases[] = {
      {"<X>", "Error: Character 'a' clashes with symbol <X>" + tail},
      {"b", "Error: Character 'a' clashes with symbol b" + tail},  // a one-byte name a file gave code 97
      {name_of_length(49), "Error: Character 'a' clashes with symbol " + name_of_length(49) + tail},
      {name_of_length(50), "Error: Character 'a' clashes with symbol <...>" + tail},
  };
  for (const auto& c : cases) {
    Alphabet a;
    a.define_symbol(c.holder.c_str(), 'a');
    EXPECT_EQ(thrown_message([&] { a.add_character('a'); }), c.message);
    // For a one-byte name add_symbol wants the byte's own code too. It fails with the same message
    // and does not fall back to a free code from the top.
    EXPECT_EQ(thrown_message([&] { a.add_symbol("a"); }), c.message);
    EXPECT_EQ(a.symbol_count(), 2u) << c.holder;
    EXPECT_EQ(a.find_symbol("a"), -1) << c.holder;
  }
}

TEST(Alphabet, DefineSymbolAcceptsTheSameDefinitionAndRefusesAnother) {
  Alphabet a;
  a.define_symbol("<N>", 5);
  a.define_symbol("<N>", 5);
  a.define_symbol("<>", 0);
  EXPECT_EQ(thrown_message([&] { a.define_symbol("<N>", 6); }),
            "reinserting symbol '<N>' in alphabet with incompatible character value 5 6");
  EXPECT_EQ(thrown_message([&] { a.define_symbol("<M>", 5); }),
            "Error: defining symbol <M> as character 5 (previously defined as <N>)");
  EXPECT_EQ(thrown_message([&] { a.define_symbol("<M>", 0); }),
            "Error: defining symbol <M> as character 0 (previously defined as <>)");
  // Epsilon and <N> are the two symbols: repeating a definition adds nothing, and the refused ones
  // leave neither a name nor a code behind, as the next three checks confirm.
  EXPECT_EQ(a.symbol_count(), 2u);
  EXPECT_EQ(a.find_symbol("<N>"), 5);
  EXPECT_EQ(a.find_symbol("<M>"), -1);
  EXPECT_EQ(a.symbol_name(6), nullptr);
}

TEST(Alphabet, DefineSymbolShortensItsMessagesForLongNames) {
  const struct {
    size_t length;
    bool known_name;  // the name has another code; otherwise the code has another name
    std::string message;
  } cases[] = {
      {59, true,
       "reinserting symbol '" + name_of_length(59) + "' in alphabet with incompatible character value 65535 7"},
      {60, true, "reinserting symbol in alphabet with incompatible character value"},
      {69, false, "Error: defining symbol " + name_of_length(69) + " as character 7 (previously defined as <T>)"},
      {70, false, "Error: defining a (very long) symbol with previously used character"},
  };
  for (const auto& c : cases) {
    Alphabet a;
    std::string name = name_of_length(c.length);
    a.define_symbol("<T>", 7);
    // add_symbol gives the name 65535, which is why the message for 59 bytes ends in "65535 7".
    // Both conflicts then hold, as code 7 also belongs to <T>, and the one about the name is
    // reported. Without this step the name is new and just the code clashes.
    if (c.known_name) a.add_symbol(name.c_str());
    EXPECT_EQ(thrown_message([&] { a.define_symbol(name.c_str(), 7); }), c.message) << c.length;
  }
}

TEST(Alphabet, DefineSymbolMayGiveAByteNameAnyCode) {
  Alphabet a;
  a.define_symbol("b", 300);
  EXPECT_EQ(a.find_symbol("b"), 300);
  // A stored name is looked up before the byte's own value is considered, so the answer is 300 and
  // code 98 stays without a name.
  EXPECT_EQ(a.add_symbol("b"), 300);
  EXPECT_EQ(a.symbol_name('b'), nullptr);
  a.add_character('b' + 1);
  EXPECT_STREQ(a.symbol_name('c'), "c");
}

TEST(Alphabet, WritesCharactersAsNamesBytesOrDecimalCodes) {
  Alphabet a;
  a.add_symbol("<N>");
  a.define_symbol("x", 10);
  // A code with a name is written as that name, so 10 gives x. Without one, the rows put the raw
  // byte at 32 to 255 and a backslash with the decimal code outside that range, with 31, 32, 255
  // and 256 marking the edges.
  const struct {
    Character c;
    const char* text;
  } cases[] = {{65, "A"},  {200, "\xc8"},      {255, "\xff"}, {32, " "},      {31, "\\31"}, {256, "\\256"},
               {1, "\\1"}, {65534, "\\65534"}, {0, "<>"},     {65535, "<N>"}, {10, "x"}};
  for (const auto& c : cases) EXPECT_STREQ(a.character_text(c.c), c.text) << c.c;
}

TEST(Alphabet, WritesLabelsWithAColonOnlyWhenTheSidesDiffer) {
  Alphabet a;
  a.add_character('a');
  a.add_character('b');
  a.add_character(':');
  // The colon and backslash inside this name reach the label text unchanged, so "<a:b\>:b" cannot
  // be split at its first colon.
  a.define_symbol("<a:b\\>", 500);
  const struct {
    Label l;
    const char* text;
  } cases[] = {
      {make_label('a', 'b'), "a:b"},
      {make_label('a', 'a'), "a"},
      {0, "<>"},
      {make_label(0, 'a'), "<>:a"},
      {make_label('a', 0), "a:<>"},
      {make_label(':', 'a'), "::a"},  // nothing is escaped
      {make_label(500, 'b'), "<a:b\\>:b"},
      {make_label(7, 65535), "\\7:\\65535"},
  };
  for (const auto& c : cases) EXPECT_STREQ(a.label_text(c.l), c.text) << c.l;
}

TEST(Alphabet, WriteCharacterAppendsAtThePositionAndTerminates) {
  Alphabet a;
  a.add_symbol("<N>");
  char buffer[32];
  std::memset(buffer, 'X', sizeof buffer);
  int32_t pos = 2;
  a.write_character(65535, buffer, pos);
  // The three bytes of <N> move the position from 2 to 5. The 0 byte goes to index 5 but is not
  // counted, so the next write starts on top of it: "\300:q" has six bytes and ends at 11.
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(std::string(buffer, 6), std::string("XX<N>\0", 6));
  a.write_label(make_label(300, 'q'), buffer, pos);
  EXPECT_EQ(pos, 11);
  EXPECT_STREQ(buffer + 2, "<N>\\300:q");
}

TEST(Alphabet, WriteCharacterWithinWritesOnlyATextThatFitsTheRoom) {
  Alphabet a;
  a.add_symbol("<N>");
  // The room counts the bytes of the text without its 0 byte: <N> fits in 3 and \300 needs 4. A
  // caller must therefore keep one more byte free beyond the room it states.
  const struct {
    Character c;
    size_t room;
    bool written;
  } cases[] = {{65535, 3, true}, {65535, 2, false}, {'a', 1, true},   {'a', 0, false},
               {300, 4, true},   {300, 3, false},   {65534, 6, true}, {0, 1, false}};
  for (const auto& c : cases) {
    char buffer[16];
    std::memset(buffer, 'X', sizeof buffer);
    int32_t pos = 1;
    EXPECT_EQ(a.write_character_within(c.c, c.room, buffer, pos), c.written) << c.c << " " << c.room;
    if (c.written) {
      EXPECT_STREQ(buffer + 1, a.character_text(c.c)) << c.c;
    } else {
      // A refused text leaves the position and the buffer as they were, so the caller can go on
      // from the same place.
      EXPECT_EQ(pos, 1) << c.c;
      EXPECT_EQ(buffer[1], 'X') << c.c;
    }
  }
}

TEST(Alphabet, TextBuffersHoldAnyTextAndAreKeptApart) {
  Alphabet a;
  std::string long_name = name_of_length(5000);
  Character code = a.add_symbol(long_name.c_str());
  const char* character = a.character_text('A');
  const char* label = a.label_text(make_label(code, code));
  EXPECT_EQ(label, long_name);
  EXPECT_STREQ(character, "A");  // the label text went elsewhere
  // The pointer in label is not read after this call, as nothing here checks that one label text
  // survives the next.
  EXPECT_EQ(std::string(a.label_text(make_label(code, 'b'))), long_name + ":b");
}

TEST(Alphabet, ClearLeavesNoSymbolAtAll) {
  Alphabet a;
  a.add_symbol("<N>");
  a.add_character('a');
  a.label_set.insert(make_label('a', 65535));
  a.clear();
  EXPECT_EQ(a.symbol_count(), 0u);
  EXPECT_EQ(a.symbol_name(0), nullptr);
  EXPECT_EQ(a.find_symbol("<>"), -1);
  EXPECT_EQ(a.find_symbol("<N>"), -1);
  // clear removes epsilon as well, so a cleared alphabet differs from a new one: code 0 is written
  // as a number until <> is defined again.
  EXPECT_STREQ(a.character_text(0), "\\0");
  EXPECT_TRUE(a.label_set.empty());
  // Everything can be entered again, with codes counted afresh.
  EXPECT_EQ(a.add_symbol("<V>"), 65535);
  a.define_symbol("<>", 0);
  EXPECT_EQ(a.add_symbol("a"), 'a');
  EXPECT_EQ(a.symbol_count(), 3u);
}

}  // namespace
}  // namespace morvane
