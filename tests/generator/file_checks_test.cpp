// The warnings of a morphology, a suffix file and a layout that cannot match, and
// the lines that follow the messages of a run that such files end.
#include "generator/file_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/algebra_fixtures.h"
#include "support/named_case.h"
#include "support/temporary_directory.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// The base class comes first in the braces of a case, so {"Matching"} fills the name and the three
// lists follow. An empty list of warnings means that the files must pass in silence.
struct FilesCase : test::NamedCase {
  std::vector<const char*> morphology;  // paths of Labels
  std::vector<const char*> suffixes;
  Lines warnings;
};

class Mismatch : public testing::TestWithParam<FilesCase> {};

// Both transducers are built path by path in memory, and just their alphabets are compared. The
// names m.fst and s.fst belong to no file on disk; they are there to appear in the messages.
TEST_P(Mismatch, IsToldInOneLineEach) {
  Transducer morphology, suffixes;
  for (const char* path : GetParam().morphology) test::add_path(morphology, path);
  for (const char* path : GetParam().suffixes) test::add_path(suffixes, path);
  EXPECT_EQ(mismatch_warnings(morphology.alphabet, suffixes.alphabet, "m.fst", "s.fst"), GetParam().warnings);
}

// Missing leaves seven tags without a match. In byte order they are <A>, <B>, <C>, <D>, <Du>, <E>
// and <V>: five are named and the other two counted as "2 more", while <N> is on the left side and
// is left out. Tags found only on the right side get the advice to invert, and files that look
// swapped get one warning about that instead of a list of tags. A morphology without labels gives
// no warning, although <N> is missing from it.
INSTANTIATE_TEST_SUITE_P(
    Files, Mismatch,
    testing::Values(
        FilesCase{{"Matching"}, {"c a t <N>:<> <Pl>:s"}, {"<N> <Pl>"}, {}},
        // A suffix file's left side plays no part: its right side meets the morphology.
        FilesCase{{"LeftOfSuffixesIgnored"}, {"c a t <N>:<>"}, {"<X>:<N>"}, {}},
        FilesCase{{"Missing"},
                  {"c a t <N>:<> <Pl>:s"},
                  {"<N> <Du>", "<V> <A> <B> <C> <D> <E>"},
                  {"the tags <A>, <B>, <C>, <D>, <Du> and 2 more of the suffix file s.fst are not on the left side "
                   "of the morphology m.fst, so no word gets a form with them"}},
        FilesCase{{"OneMissing"},
                  {"c a t <N>:<>"},
                  {"<V>"},
                  {"the tag <V> of the suffix file s.fst is not on the left side of the morphology m.fst, so no word "
                   "gets a form with it"}},
        FilesCase{{"WrongWayRound"},
                  {"c a t <>:<N> <>:<Pl>"},
                  {"<N> <Pl>"},
                  {"the tags <N>, <Pl> of the suffix file s.fst stand only on the right side of the morphology "
                   "m.fst: the morphology may be the wrong way round (its left side must hold the words with their "
                   "tags); morvane-fst invert m.fst -o OUT turns it round"}},
        FilesCase{{"Swapped"},
                  {"<N> <Pl>"},
                  {"c a t <N>:<> <Pl>:s"},
                  {"the morphology m.fst holds only tags, as a suffix file does, and the suffix file s.fst holds "
                   "letters, as a morphology does: the two files look swapped (morvane MORPHOLOGY SUFFIXES ...)"}},
        FilesCase{{"NoLabels"}, {}, {"<N>"}, {}}),
    test::case_name);

TEST(MissingCells, AreNamedUpToFive) {
  EXPECT_EQ(missing_cells_warning({}, "t.layout", "s.fst"), "");
  // No missing cells give an empty string, which stands for no warning, and a single cell has its
  // own singular wording.
  EXPECT_EQ(missing_cells_warning({"<V>"}, "t.layout", "s.fst"),
            "t.layout: the cell <V> is no tag string of the suffix file s.fst, so no word has a form there");
  // Seven cells are two more than the five that are named, so the last two are given as a number.
  EXPECT_EQ(missing_cells_warning({"a", "b", "c", "d", "e", "f", "g"}, "t.layout", "s.fst"),
            "t.layout: the cells a, b, c, d, e and 2 more are no tag strings of the suffix file s.fst, so no word "
            "has a form there");
}

TEST(FailureRemedies, FollowAClashOfCodesAndAFileOfAnotherToolkit) {
  // This is one of two wordings of the same clash; the other, about defining a symbol again, is
  // passed in below and must lead to the same advice.
  const char* clash = "reinserting symbol '<Pl>' in alphabet with incompatible character value 65534 65533";
  Lines recode = {
      "the morphology m.fst and the suffix file s.fst give their symbols different codes; make the suffix file "
      "with the morphology's codes: morvane-fst recode --symbols m.fst s.fst -o OUT (or morvane-fst "
      "compile --symbols m.fst LEXICON)"};
  EXPECT_EQ(failure_remedies(clash, true, "m.fst", "s.fst"), recode);
  EXPECT_EQ(
      failure_remedies("Error: defining symbol <M> as character 5 (previously defined as <N>)", true, "m.fst", "s.fst"),
      recode);
  EXPECT_EQ(failure_remedies(clash, false, "m.fst", "s.fst"), Lines{});  // the word's own symbols clashed
  // An error that has nothing to do with symbol codes or file formats gets no advice, even with
  // the flag set.
  EXPECT_EQ(failure_remedies("Error: incomplete symbol in input file", true, "m.fst", "s.fst"), Lines{});
  test::TemporaryDirectory directory;
  // The bytes 1F 8B open every gzip stream, the form in which foma saves its networks. What
  // follows them here is no valid compressed data, so the advice has to come without unpacking the
  // file.
  std::string foma = directory.write_file("m.foma", "\x1f\x8b...");
  std::string plain = directory.write_file("s.txt", "text");
  Lines told = failure_remedies("Error: wrong file format (not an automaton)\n", false, foma, plain);
  // The assertion ends the test if the list is empty, since told[0] would then be out of range.
  ASSERT_EQ(told.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so the result 0 means that
  // the message begins with this text. The rest of its wording is left open.
  EXPECT_EQ(told[0].rfind(foma + " is a foma file (gzip-compressed", 0), 0u) << told[0];
  // With no foma file among the two, the same error gets no advice.
  EXPECT_EQ(failure_remedies("Error: wrong file format (not an automaton)\n", false, plain, plain), Lines{});
}

}  // namespace
}  // namespace morvane
