/*
 * Checks how an Alphabet turns text into Labels, in a plain notation and in an extended one with
 * pairs and escapes. A cursor moves through the text with each next_label call until 0 signals the
 * end, so 0 can never stand for a Label that was read. The parameterized cases compare whole
 * sequences of Labels, first for valid text and then for text that throws part-way. The single
 * tests look at what reading adds to the Alphabet and at next_symbol, which matches one bracketed
 * name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/alphabet.h"

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

// The first name added without a code gets 65535 and the next one 65534, so this holds only while
// "<N>" is added first.
constexpr Character N = 65535;  // "<N>" in the alphabets that define it

Label same(Character c) { return make_label(c, c); }
Label pair(Character left, Character right) { return make_label(left, right); }

// Every Label of text until the end mark.
std::vector<Label> labels_of(Alphabet& alphabet, const char* text, bool extended) {
  std::vector<Label> labels;
  const char* cursor = text;
  // Epsilon is skipped inside next_label and does not end the loop: "a<>b" gives a and b. The
  // cursor check below would catch a loop that stopped early.
  for (Label l; (l = alphabet.next_label(cursor, extended)) != 0;) labels.push_back(l);
  EXPECT_EQ(cursor, text + std::strlen(text)) << text;
  return labels;
}

struct LabelCase {
  const char* text;
  bool extended;
  bool defines_n;  // the alphabet knows "<N>" as 65535
  std::vector<Label> expected;
};

// Googletest finds this operator through the type's namespace and uses it to show the parameter
// when a case fails.
std::ostream& operator<<(std::ostream& out, const LabelCase& c) {
  return out << '"' << c.text << "\" in " << (c.extended ? "extended" : "plain") << " notation"
             << (c.defines_n ? " with <N>" : "");
}

class NotationLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(NotationLabels, ReadsTheExpectedLabels) {
  const LabelCase& c = GetParam();
  Alphabet alphabet;
  if (c.defines_n) {
    ASSERT_EQ(alphabet.add_symbol("<N>"), N);
  }
  EXPECT_EQ(labels_of(alphabet, c.text, c.extended), c.expected) << c.text;
}

// In "a::b" the first colon separates and the second is the right side, which gives a:':' and then
// b. In "<>:<>c" the pair is epsilon on both sides, so it is skipped like "<>" and only c remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotationLabels,
    testing::Values(
        LabelCase{"", true, false, {}}, LabelCase{"<>", false, false, {}}, LabelCase{"<><>:<><>", false, false, {}},
        LabelCase{"abc", false, false, {same('a'), same('b'), same('c')}},
        LabelCase{"a<>b", false, false, {same('a'), same('b')}},
        // Multi-character names are recognised only when the alphabet knows them.
        LabelCase{"a<N>", true, false, {same('a'), same('<'), same('N'), same('>')}},
        LabelCase{"a<N>", true, true, {same('a'), same(N)}}, LabelCase{"<N>>", true, true, {same(N), same('>')}},
        LabelCase{"<N", true, true, {same('<'), same('N')}}, LabelCase{"<N>:a", true, true, {pair(N, 'a')}},
        // Pairs, and epsilon on one side.
        LabelCase{"a:b", true, false, {pair('a', 'b')}}, LabelCase{"a:<>", true, false, {pair('a', 0)}},
        LabelCase{"<>:b", true, false, {pair(0, 'b')}}, LabelCase{"<>:<>c", true, false, {same('c')}},
        // Escapes take the next byte literally, even '<' of a known name.
        LabelCase{"\\:", true, false, {same(':')}}, LabelCase{"\\\\", true, false, {same('\\')}},
        LabelCase{"\\<N>", true, true, {same('<'), same('N'), same('>')}},
        LabelCase{"a\\:b", true, false, {same('a'), same(':'), same('b')}},
        // A leading colon is a Character, the next one a separator.
        LabelCase{"a::b", true, false, {pair('a', ':'), same('b')}}, LabelCase{":", true, false, {same(':')}},
        // The plain form has neither pairs nor escapes ...
        LabelCase{"a:b", false, false, {same('a'), same(':'), same('b')}},
        LabelCase{"a\\b", false, false, {same('a'), same('\\'), same('b')}},
        LabelCase{"a:", false, false, {same('a'), same(':')}},
        // ... except for the Label right after a skipped epsilon; the call after
        // that is plain again.
        LabelCase{"<>a:b", false, false, {pair('a', 'b')}},
        LabelCase{"<>a:b:c", false, false, {pair('a', 'b'), same(':'), same('c')}},
        LabelCase{"<>\\:", false, false, {same(':')}}));

TEST(Notation, NewBytesBecomeSymbolsWithTheirOwnCode) {
  Alphabet alphabet;
  labels_of(alphabet, "ab\xe9", false);
  EXPECT_EQ(alphabet.find_symbol("a"), 97);
  EXPECT_EQ(alphabet.find_symbol("b"), 98);
  // The byte must be taken as unsigned: where char is signed, "\xe9" would otherwise give a
  // negative code instead of 233.
  EXPECT_EQ(alphabet.find_symbol("\xe9"), 0xe9);
  // Three bytes were read; the fourth symbol is "<>", which a new Alphabet already holds under
  // code 0.
  EXPECT_EQ(alphabet.symbol_count(), 4u);
}

TEST(Notation, OneByteNameTakesTheCodeItWasDefinedWith) {
  Alphabet alphabet;
  alphabet.define_symbol("b", 300);
  EXPECT_EQ(labels_of(alphabet, "b", false), std::vector<Label>{same(300)});
  // Reading "b" must use the existing name and not also enter the byte's own code, 98.
  EXPECT_EQ(alphabet.symbol_name('b'), nullptr);
}

TEST(Notation, NextSymbolMovesTheCursorOnlyOnSuccess) {
  Alphabet alphabet;
  alphabet.add_symbol("<N>");
  alphabet.add_symbol("<a<b>");
  struct Case {
    const char* text;
    int code;
    size_t consumed;
  };
  // A name may contain a second '<', so "<a<b>" matches as one name of 5 bytes. An unknown or
  // unclosed name gives -1 and leaves the cursor in place, so the caller can read the same bytes
  // another way.
  for (const Case& c : {Case{"<N>x", N, 3}, Case{"<>", 0, 2}, Case{"<a<b>", N - 1, 5}, Case{"<M>", -1, 0},
                        Case{"<N", -1, 0}, Case{"N>", -1, 0}}) {
    const char* cursor = c.text;
    EXPECT_EQ(alphabet.next_symbol(cursor), c.code) << c.text;
    EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.consumed) << c.text;
  }
}

const char* const CLASH_X =
    "Error: Character 'x' clashes with symbol <X>. Add a definition for the symbol with an unused character "
    "value.";

struct ErrorCase {
  const char* text;
  bool extended;
  std::vector<Label> before;  // the Labels read before the error
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
  return out << '"' << c.text << "\" in " << (c.extended ? "extended" : "plain") << " notation";
}

class NotationErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(NotationErrors, ThrowsAfterTheLabelsBefore) {
  const ErrorCase& c = GetParam();
  Alphabet alphabet;
  // This occupies the code that the byte 'x' would need for itself, so reading a bare x fails
  // while "<X>" still reads as that code.
  alphabet.define_symbol("<X>", 'x');
  const char* cursor = c.text;
  // Declared outside the lambda, as is the cursor, so that both keep their state from before the
  // throw.
  std::vector<Label> read;
  EXPECT_EQ(thrown_message([&] {
              for (Label l; (l = alphabet.next_label(cursor, c.extended)) != 0;) read.push_back(l);
            }),
            c.message)
      << c.text;
  EXPECT_EQ(read, c.before) << c.text;
  // A backslash at the end makes the 0 byte the escaped one; stepping over it would leave the
  // cursor outside the text.
  EXPECT_LE(cursor, c.text + std::strlen(c.text)) << "the cursor passed the end of " << c.text;
}

// In "ab:c::" the labels a and b:c are complete; then the first colon of "::" is a Character, the
// second a separator, and no right side follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotationErrors,
    testing::Values(ErrorCase{"a:", true, {}, "Error: incomplete symbol in input file"},
                    ErrorCase{"::", true, {}, "Error: incomplete symbol in input file"},
                    ErrorCase{"ab:c::", true, {same('a'), pair('b', 'c')}, "Error: incomplete symbol in input file"},
                    ErrorCase{"a\\", true, {same('a')}, "Error: Use \"<>\" instead of character 0"},
                    ErrorCase{"a:\\", true, {}, "Error: Use \"<>\" instead of character 0"},
                    ErrorCase{"ax", false, {same('a')}, CLASH_X}, ErrorCase{"<X>a:x", true, {same('x')}, CLASH_X}));

}  // namespace
}  // namespace morvane
