// morvane-fst's command line: help texts, usage errors and unreadable files.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

// Runs the morvane-fst binary through the fixture's fst() and checks the exit status and the exact
// bytes of both output streams. Help and version go to standard output with status 0, while a
// refusal leaves standard output empty, writes one message to standard error and exits with 1. The
// names below drive the help test, so a subcommand missing from them goes unchecked there.
const char* const COMMAND_NAMES[] = {"compile",     "union",    "concat", "compose",    "intersect",
                                     "subtract",    "star",     "invert", "project",    "minimise",
                                     "determinise", "negate",   "prune",  "print",      "strings",
                                     "analyse",     "generate", "info",   "import-att", "export-att"};

using FstCommandLine = FstTest;

TEST_F(FstCommandLine, EveryCommandHasHelpAndTheOverviewListsIt) {
  ProgramRun overview = fst({"--help"});
  EXPECT_EQ(overview.status, 0);
  for (const char* name : COMMAND_NAMES) {
    // The line break, two blanks and closing blank make the name match only as a whole entry at
    // the start of a listing line, not as a word in running text.
    EXPECT_NE(overview.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
    for (const char* flag : {"--help", "-h"}) {
      // Help wins over everything else on the line, even a missing side or file.
      ProgramRun help = fst({name, "missing.fst", flag});
      EXPECT_EQ(help.status, 0) << name;
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(help.out.rfind(std::string("Usage: morvane-fst ") + name + " ", 0), 0u) << name;
      EXPECT_EQ(help.err, "") << name;
    }
  }
}

TEST_F(FstCommandLine, WritesItsVersionAndTheOverviewSaysSo) {
  ProgramRun run = fst({"--version"});
  EXPECT_EQ(run.out, std::string("morvane-fst ") + MORVANE_VERSION + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(fst({"--help"}).out.find("morvane-fst --version"), std::string::npos);
}

TEST_F(FstCommandLine, WithoutArgumentsWritesTheOverviewToStandardError) {
  ProgramRun run = fst({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // Comparing with the output of --help keeps the two texts identical without a copy of the
  // wording here.
  EXPECT_EQ(run.err, fst({"--help"}).out);
}

TEST_F(FstCommandLine, RefusesWhatItCannotDo) {
  directory.write_file("text.txt", "not a transducer\n");
  // A valid AT&T text of one arc and a final state, so star must answer it with the import hint,
  // but text.txt with the plain format error.
  directory.write_file("t.att", "0\t1\ta\ta\n1\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"frobnicate"}, "unknown command 'frobnicate' (morvane-fst --help lists the commands)"},
      {{"star", "--frob"}, "star: unknown option --frob (see morvane-fst star --help)"},
      {{"star", "--symbols", "x.fst"}, "star: unknown option --symbols (see morvane-fst star --help)"},
      {{"compile", "lexicon.txt", "-o"}, "compile: the option -o needs a value"},
      {{"union", "a.fst"}, "union: wrong number of files (usage: morvane-fst union [-o OUT] FILE FILE...)"},
      {{"star", "a.fst", "b.fst"}, "star: wrong number of files (usage: morvane-fst star [-o OUT] [FILE])"},
      {{"project", "a.fst"}, "project: say which side to keep with --left or --right"},
      {{"star", "missing.fst"}, "missing.fst: No such file or directory"},
      {{"compile", "missing.txt"}, "missing.txt: No such file or directory"},
      {{"star", "text.txt"}, "text.txt: Error: wrong file format (not an automaton)"},
      {{"star", "t.att"},
       "t.att: an AT&T text file (as foma's write att, fstprint and lt-print write it), not a morvane transducer "
       "file; convert it: morvane-fst import-att t.att -o t.att.fst"},
      {{"star"}, "standard input: Error: wrong file format (not an automaton)"},
  };
  // The program's prefix and the line end are added below, so the table holds only what lies
  // between. This test writes no a.fst: the cases naming it show that file counts and required
  // options are checked before a file is opened.
  for (const auto& c : cases) {
    ProgramRun run = fst(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "morvane-fst: " + c.message + "\n");
  }
}

TEST_F(FstCommandLine, ReadsStandardInputForOneFileOnly) {
  compile("a.fst", "a\n");
  std::string a = directory.read_file("a.fst");
  // The second argument of fst is the standard input, here the bytes of a.fst, so both operands
  // are the same transducer.
  EXPECT_EQ(fst({"union", "-", "a.fst"}, a).status, 0);
  ProgramRun twice = fst({"union", "-", "-"}, a);
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err, "morvane-fst: standard input can stand for one file only\n");
}

}  // namespace
}  // namespace morvane::test
