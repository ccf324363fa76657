// morvane says when its two files cannot match, one line each, before the words (or
// after the message a clash of codes ends the run with), and says nothing with -q.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

class Warnings : public testing::Test {
 protected:
  void SetUp() override {
    // The suffix file comes first because the morphology takes its symbols from it with --symbols.
    // That gives the tags the same codes in both files, which the tests of matching files depend
    // on.
    fst({"compile", "-o", "s.fst"}, "<N><Sg>\n<N><Pl>\n");
    fst({"compile", "--symbols", "s.fst", "-o", "m.fst"}, "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\n");
  }
  // Returns void because ASSERT_EQ needs that. A failure leaves only this helper, and the calling
  // test goes on without the file.
  void fst(std::vector<std::string> arguments, const std::string& input = {}) const {
    arguments.insert(arguments.begin(), MORVANE_FST_BINARY);
    ProgramRun run = run_program(arguments, input, directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // The input is the single word cat in every run, so the differences between runs come from the
  // files and options alone.
  ProgramRun morvane(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), MORVANE_BINARY);
    return run_program(arguments, "cat\n", directory.path());
  }
  TemporaryDirectory directory;
};

TEST_F(Warnings, SayWhenTheFilesCannotMatch) {
  fst({"invert", "m.fst", "-o", "inverted.fst"});
  // Compiled with the symbols of m.fst, so the codes agree and only the missing tags can be
  // reported. <N> stands in both files, which is why the warning lists <Du>, <Past> and <V> but
  // not <N>.
  fst({"compile", "--symbols", "m.fst", "-o", "other.fst"}, "<N><Du>\n<V><Past>\n");
  // The first three pairs of files still run to the end with status 0 and merely find no form. The
  // last pair matches and shows that a good pair brings no warning.
  const struct {
    std::vector<std::string> files;
    const char* out;
    const char* err;
  } cases[] = {
      {{"inverted.fst", "s.fst"},
       "no result for \"cat\"\n",
       "morvane: warning: the tags <N>, <Pl>, <Sg> of the suffix file s.fst stand only on the right side of the "
       "morphology inverted.fst: the morphology may be the wrong way round (its left side must hold the words with "
       "their tags); morvane-fst invert inverted.fst -o OUT turns it round\n"},
      {{"s.fst", "m.fst"},
       "no result for \"cat\"\n",
       "morvane: warning: the morphology s.fst holds only tags, as a suffix file does, and the suffix file m.fst "
       "holds letters, as a morphology does: the two files look swapped (morvane MORPHOLOGY SUFFIXES ...)\n"},
      {{"m.fst", "other.fst"},
       "no result for \"cat\"\n",
       "morvane: warning: the tags <Du>, <Past>, <V> of the suffix file other.fst are not on the left side of the "
       "morphology m.fst, so no word gets a form with them\n"},
      {{"m.fst", "s.fst"}, "cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n", ""},
  };
  for (const auto& c : cases) {
    ProgramRun run = morvane(c.files);
    EXPECT_EQ(run.status, 0) << c.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    std::vector<std::string> quiet = c.files;
    // The option goes after the file names, and it may change standard error only: the output must
    // stay that of the run before.
    quiet.push_back("-q");
    ProgramRun silent = morvane(quiet);
    EXPECT_EQ(silent.err, "");
    EXPECT_EQ(silent.out, c.out);
  }
}

TEST_F(Warnings, FollowTheMessageOfAClashOfCodesWithItsRemedy) {
  // Compiled on its own with the tags in another order than in s.fst. <Sg> is the second tag met
  // there and the third here, which fits the codes 65534 and 65533 in the expected message.
  fst({"compile", "-o", "apart.fst"}, "<Pl>\n<N>\n<Sg>\n");
  fst({"compile", "--symbols", "apart.fst", "-o", "apart-s.fst"}, "<N><Sg>\n<N><Pl>\n");
  // The clash shows up at the first word, hence "standard input:1" in the message and no output at
  // all.
  ProgramRun clash = morvane({"m.fst", "apart-s.fst"});
  EXPECT_EQ(clash.status, 1);
  EXPECT_EQ(clash.out, "");
  EXPECT_EQ(clash.err,
            "standard input:1: reinserting symbol '<Sg>' in alphabet with incompatible character value 65534 65533\n"
            "morvane: warning: the morphology m.fst and the suffix file apart-s.fst give their symbols different "
            "codes; make the suffix file with the morphology's codes: morvane-fst recode --symbols m.fst apart-s.fst "
            "-o OUT (or morvane-fst compile --symbols m.fst LEXICON)\n");
  // With -q the warning goes but the error message stays, with two workers as well.
  EXPECT_EQ(morvane({"-q", "m.fst", "apart-s.fst", "-j", "2"}).err,
            "standard input:1: reinserting symbol '<Sg>' in alphabet with incompatible character value 65534 "
            "65533\n");
  // As it says: recoded, the suffix file serves.
  fst({"recode", "--symbols", "m.fst", "apart-s.fst", "-o", "recoded.fst"});
  ProgramRun mended = morvane({"m.fst", "recoded.fst"});
  EXPECT_EQ(mended.err, "");
  EXPECT_EQ(mended.out, "cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n");
}

// An AT&T text given for a transducer file, as a user who has just written one with
// foma gives it, is told apart, with the command that imports it.
TEST_F(Warnings, FollowTheMessageOfAnAttTextWithItsImport) {
  // Each line of four fields is an arc with its source, target and two symbols; the lone 3 marks
  // the final state. Together they spell cat.
  directory.write_file("m.att", "0\t1\tc\tc\n1\t2\ta\ta\n2\t3\tt\tt\n3\n");
  ProgramRun text = morvane({"m.att", "s.fst"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err,
            "m.att: Error: wrong file format (not an automaton)\n\nmorvane: warning: m.att is an AT&T text file (as "
            "foma's write att, fstprint and lt-print write it), not a morvane transducer file; convert it: "
            "morvane-fst import-att m.att -o m.att.fst\n");
}

}  // namespace
}  // namespace morvane::test
