// Words that the generator reads without entering their bytes anywhere, and the
// words it hands to the full road: the program's output, messages and status are
// those of the full road for every kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fst_files.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

// Any string over c, a and t; the code of Q names the symbol <X>.
std::string morphology_file() { return loop_file({{'c', "c"}, {'a', "a"}, {'t', "t"}, {'Q', "<X>"}}); }

// Suffix transducers of the empty string pair, with what their Alphabets add.
std::string suffix_file(const std::vector<NamedSymbol>& symbols) {
  return Bytes().header(1).node(true, 0).data + alphabet_section(symbols);
}

struct WordCase {
  const char* name;
  std::vector<NamedSymbol> suffix_symbols;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

TEST(WordReader, GivesWhatTheFullRoadGives) {
  const std::string no_names;
  const WordCase cases[] = {
      {"a known word", {}, "cat\n", "cat\tcat\n", "", 0},
      {"a byte the morphology cannot read", {}, "cZt\nZ\n", "no result for \"cZt\"\nno result for \"Z\"\n", "", 0},
      {"a control byte it cannot read", {}, "\x01\n", "no result for \"\x01\"\n", "", 0},
      {"a new byte on the left side only", {}, "Z:cat\n", "cat\tZat\n", "", 0},
      // Named by its byte on the full road, where it is entered; written \1 unnamed.
      {"a new control byte on the left side",
       {},
       "\x01:cat\n",
       "cat\t\x01"
       "at\n",
       "",
       0},
      {"a message after a byte it cannot read",
       {},
       "cZt:\n",
       "",
       "standard input:1: Error: incomplete symbol in input file\n",
       1},
      {"an escaped end after a byte it cannot read",
       {},
       "cZt\\\n",
       "",
       "standard input:1: Error: Use \"<>\" instead of character 0\n",
       1},
      {"a byte whose code names a symbol",
       {},
       "cQt\n",
       "",
       "standard input:1: Error: Character 'Q' clashes with symbol <X>. Add a definition for the symbol with an unused "
       "character "
       "value.\n",
       1},
      {"a suffix Alphabet that codes the new byte otherwise",
       {{300, "Z"}},
       "cat\nZ\n",
       "cat\tcat\n",
       "standard input:2: reinserting symbol 'Z' in alphabet with incompatible character value 90 300\n",
       1},
      {"a suffix Alphabet that names the new byte's code otherwise",
       {{'Z', "<Z>"}},
       "cat\nZ:cat\n",
       "cat\tcat\n",
       "standard input:2: Error: defining symbol <Z> as character 90 (previously defined as Z)\n",
       1},
      {"the same for a word without forms",
       {{'Z', "<Z>"}},
       "Z\n",
       "",
       "standard input:1: Error: defining symbol <Z> as character 90 (previously defined as Z)\n",
       1},
      {"a suffix Alphabet that names the control byte",
       {{1, "\x01"}},
       "\x01:cat\n",
       "cat\t\x01"
       "at\n",
       "",
       0},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    // -q: the files are odd on purpose, and their warnings are not what is tested.
    ProgramRun run = run_program({MORVANE_BINARY, "-q", directory.write_file("morphology", morphology_file()),
                                  directory.write_file("suffix", suffix_file(c.suffix_symbols))},
                                 c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A control byte is written as \N without a name, as itself with one: a new one
// gets its name on the full road, and the short road names the others alike --
// except those that an arc of either transducer carries without a name, which
// stay \N unless the word enters them (then the full road takes it).
TEST(WordReader, NamesAControlByteOnlyWhereTheFullRoadWould) {
  // Any string of c, d:6, 5 and 7, where 5, 6 and 7 have no names; the suffix
  // transducer adds 9:7, without names.
  const std::string morphology =
      Bytes().header(1).node(true, 4).arc('c', 'c', 0).arc('d', 6, 0).arc(5, 5, 0).arc(7, 7, 0).data +
      alphabet_section({{'c', "c"}, {'d', "d"}});
  const std::string suffix = Bytes().header(2).node(false, 1).arc(9, 7, 1).node(true, 0).data;
  const struct {
    std::string input, out;
  } cases[] = {
      {"c\n", "c\\7\tc\\9\n"},          {"d\n", "\\6\\7\td\\9\n"},          {"\x08:c\n", "c\\7\t\x08\\9\n"},
      {"\x05:c\n", "c\\7\t\x05\\9\n"},  {"\x06:d\n", "\x06\\7\t\x06\\9\n"}, {"\x07:c\n", "c\x07\t\x07\\9\n"},
      {"\x09:c\n", "c\\7\t\x09\x09\n"},
  };
  TemporaryDirectory directory;
  const std::string files[] = {directory.write_file("morphology", morphology), directory.write_file("suffix", suffix)};
  for (const auto& c : cases) {
    ProgramRun run = run_program({MORVANE_BINARY, files[0], files[1]}, c.input);
    EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.input);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

}  // namespace
}  // namespace morvane::test
