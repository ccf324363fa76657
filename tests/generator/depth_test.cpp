// Inputs that make the walks of a run a million levels deep (the file reader, the
// copy of the suffix transducer, composition, minimisation, the enumeration), or a
// word a million bytes long, run to their end under the default 8 MiB stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fst_files.h"
#include "support/limited_run.h"
#include "support/named_case.h"
#include "support/temporary_directory.h"

namespace morvane {
namespace {

using test::case_name;
using test::NamedCase;

using test::empty_pair_file;
using test::Limits;
using test::loop_file;
using test::NamedSymbol;
using test::path_file;
using test::run_limited;
using test::TemporaryDirectory;

constexpr uint32_t MILLION = 1000000;
const NamedSymbol A{'a', "a"};
// A symbol whose name is empty: arcs with it add no text, so the enumeration of a
// path of them goes as deep as the path is long.
const NamedSymbol SILENT{300, ""};

struct DeepRun {
  std::string morphology;
  std::string suffix;
  std::string input;
  std::string output;
};

// A run, named, made only when its test runs.
struct DeepCase : NamedCase {
  DeepRun (*make)();
  // Also run with two workers, whose threads have the default stack of a thread.
  bool with_workers = false;
};

class Depth : public testing::TestWithParam<DeepCase> {};

TEST_P(Depth, RunsToItsEndUnderTheDefaultStack) {
  const DeepRun run = GetParam().make();
  TemporaryDirectory dir;
  const std::string morphology = dir.write_file("morphology", run.morphology);
  const std::string suffix = dir.write_file("suffix", run.suffix);
  std::vector<std::vector<std::string>> options = {{}};
  if (GetParam().with_workers) options.push_back({"-j", "2"});
  for (const std::vector<std::string>& workers : options) {
    SCOPED_TRACE(testing::PrintToString(workers));
    std::vector<std::string> arguments = {MORVANE_BINARY, morphology, suffix};
    arguments.insert(arguments.end(), workers.begin(), workers.end());
    auto result = run_limited(arguments, run.input, Limits{});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out == run.output)
        << "output of " << result.out.size() << " bytes starts with " << result.out.substr(0, 100);
  }
}

// The word follows a morphology path of a million arcs: the reader nests a million
// records deep, composition and minimisation walk a million pairs and sets. The
// form is longer than any line may be, so there is no result.
DeepRun word_along_a_long_morphology_path() {
  std::string word(MILLION, 'a');
  return {path_file(MILLION, A), empty_pair_file(), word + "\n", "no result for \"" + word + "\"\n"};
}

// A word of 200000 symbols is one word; the line after it is handled as usual.
DeepRun long_word() {
  std::string word(200000, 'a');
  return {loop_file({A}), empty_pair_file(), word + "\naa\n", "no result for \"" + word + "\"\naa\taa\n"};
}

// The suffix transducer is a path of a million silent arcs: every word copies it,
// and the enumeration follows the whole path to write the one empty line.
DeepRun long_suffix_path() { return {loop_file({SILENT}), path_file(MILLION, SILENT), "\n", "\t\n"}; }

// The morphology is a path of a million silent arcs and the suffix a loop, so the
// composition itself walks the whole path.
DeepRun long_morphology_path_reached_by_the_suffix() {
  return {path_file(MILLION, SILENT), loop_file({SILENT}), "\n", "\t\n"};
}

// A word of a million '<' that only the last one opens a name for: the search for
// each name's end stops after the longest name, so the line is read in linear time.
DeepRun long_run_of_opening_brackets() {
  constexpr Character NAMED = 65535;
  std::string morphology = loop_file({{'<', "<"}, {NAMED, "<name>"}});
  std::string word = std::string(MILLION, '<') + "name>";
  return {morphology, empty_pair_file(), word + "\n<<name>\n", "no result for \"" + word + "\"\n<<name>\t<<name>\n"};
}

INSTANTIATE_TEST_SUITE_P(
    MillionLevels, Depth,
    testing::Values(DeepCase{{"WordAlongALongMorphologyPath"}, word_along_a_long_morphology_path, true},
                    DeepCase{{"LongWord"}, long_word}, DeepCase{{"LongSuffixPath"}, long_suffix_path, true},
                    DeepCase{{"LongMorphologyPathReachedByTheSuffix"}, long_morphology_path_reached_by_the_suffix},
                    DeepCase{{"LongRunOfOpeningBrackets"}, long_run_of_opening_brackets}),
    case_name);

}  // namespace
}  // namespace morvane
