// morvane-fst compile: lexicons in the symbol notation become transducer files.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

using Compile = FstTest;

TEST_F(Compile, UnitesTheEntriesOfALexicon) {
  const std::string lexicon =
      "# a comment, then an empty line\n"
      "\n"
      "walk<V>:<><3sg>:s\r\n"  // pairs, with a Windows line end
      "mouse<N><Pl>\tmice\n"   // two sides, paired symbol by symbol
      "\\#\\<N>a\\:b\n"        // escapes: a literal #, <N> spelt out, a colon
      "x<>y\n"                 // epsilon adds nothing
      "walk<V>:<><3sg>:s\n";   // a repeated entry
  compile("lexicon.fst", lexicon);
  ProgramRun strings = fst({"strings", "lexicon.fst"});
  EXPECT_EQ(strings.status, 0) << strings.err;
  // strings writes the escapes back, so that its lines compile to the same pairs.
  EXPECT_EQ(sorted_lines(strings.out),
            (std::vector<std::string>{"\\#\\<N\\>a\\:b", "mo:iu:cs:ee:<><N>:<><Pl>:<>", "walk<V>:<><3sg>:s", "xy"}));
}

TEST_F(Compile, ReadsStandardInputAndWritesStandardOutput) {
  ProgramRun compiled = fst({"compile"}, "ab\n");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_EQ(fst({"strings"}, compiled.out).out, "ab\n");
}

TEST_F(Compile, ReportsEveryBadLineAndWritesNothing) {
  directory.write_file("bad.lex", "good\na:\n# fine\nb\\\nx\ty\tz\n");
  ProgramRun run = fst({"compile", "bad.lex", "-o", "bad.fst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "bad.lex:2: Error: incomplete symbol in input file\n"
            "bad.lex:4: Error: Use \"<>\" instead of character 0\n"
            "bad.lex:5: an entry holds at most one TAB, between its two sides\n"
            "morvane-fst: bad.lex: 3 bad lines, nothing compiled\n");
  EXPECT_FALSE(exists("bad.fst"));
}

// Once every code is taken, the entries that name further symbols are reported in
// one line with their count, among the other bad lines.
TEST_F(Compile, ReportsTheEntriesBeyondTheLastCodeInOneLine) {
  std::string lexicon = "<t0>\n";
  lexicon += std::string("a\0b\n", 4);
  for (int i = 1; i < 70000; ++i) lexicon += "<t" + std::to_string(i) + ">\n";
  directory.write_file("tags.lex", lexicon);
  ProgramRun run = fst({"compile", "tags.lex", "-o", "tags.fst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tags.lex:2: a NUL byte cannot stand in an entry\n"
            "tags.lex:65537: Error: too many symbols in transducer definition (4465 lines from this one on name "
            "symbols for which no code is left)\n"
            "morvane-fst: tags.lex: 4466 bad lines, nothing compiled\n");
  EXPECT_FALSE(exists("tags.fst"));
}

// A tag longer than the file reader accepts is refused before anything is written.
TEST_F(Compile, RefusesATagTooLongToReadBack) {
  ProgramRun run = fst({"compile", "-o", "long.fst"}, "<" + std::string(100000, 'x') + ">\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "morvane-fst: long.fst: Error: symbol name too long to store in a transducer file (99999 bytes at most)\n");
  EXPECT_FALSE(exists("long.fst"));
}

// The generator refuses a morphology and a suffix file that give a tag two codes;
// --symbols makes the suffix file take the morphology's codes.
TEST_F(Compile, SymbolsGiveTheTagsTheCodesOfAnotherFile) {
  compile("morphology.fst", "dog<N>:<><Pl>:s\nwalk<V>:<><3sg>:s\n");
  const std::string suffixes = "<V><3sg>\n<N><Pl>\n";
  compile("apart.fst", suffixes);
  compile("agreed.fst", suffixes, {"--symbols", "morphology.fst"});

  ProgramRun apart =
      run_program({MORVANE_BINARY, directory.file("morphology.fst"), directory.file("apart.fst")}, "walk\n");
  EXPECT_EQ(apart.status, 1);
  EXPECT_NE(apart.err.find("symbol"), std::string::npos) << apart.err;

  ProgramRun agreed =
      run_program({MORVANE_BINARY, directory.file("morphology.fst"), directory.file("agreed.fst")}, "walk\ndog\n");
  EXPECT_EQ(agreed.status, 0) << agreed.err;
  EXPECT_EQ(agreed.out, "walks\twalk<V><3sg>\ndogs\tdog<N><Pl>\n");
}

}  // namespace
}  // namespace morvane::test
