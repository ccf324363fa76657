// The command line of the built program: options, the usage text and the opening
// of the two transducer files, all of which happen before a transducer is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

const std::string USAGE =
    "\nUsage: morvane [options] file1 file2 [file [file]]\n\n"
    "file1\tmorphology transducer\n"
    "file2\tsuffix transducer\n\n"
    "Options:\n"
    "-h:  print this message\n"
    "-q:  suppress status messages\n"
    "\nThis program reads words from the input, turns them into a transducer, appends the suffix transducer, "
    "composes the morphology transducer and generates output.\n\n";

std::string cannot_open(const std::string& name) {
  return "\nError: Cannot open fst file " + name + ": No such file or directory\n\n";
}

// Runs morvane with the arguments inside a fresh directory that holds one file,
// "present", so that every other relative name is missing.
class CommandLine : public testing::Test {
 protected:
  ProgramRun run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), MORVANE_BINARY);
    return run_program(arguments, "word\n", directory.path());
  }
  TemporaryDirectory directory;
  void SetUp() override { directory.write_file("present", "not read before the second file is open"); }
};

TEST_F(CommandLine, WritesTheUsageTextForHelpOrTooFewFiles) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"present"},
      {"-q", "present"},
      {"-q", "-q"},
      {"-h"},
      {"missing", "missing2", "-h"},
      {"-q", "-h", "missing"},
      {"present", "present", "input", "output", "-h"},
      {"present", "-j", "3"},  // the number belongs to -j
      {"--jobs", "12", "present"},
      {"present", "-j"},
  };
  for (const auto& arguments : cases) {
    ProgramRun result = run(arguments);
    std::string shown = testing::PrintToString(arguments);
    EXPECT_EQ(result.err, USAGE) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_EQ(result.status, 1) << shown;
  }
}

// "--version" is recognised like "-h", as a whole argument anywhere; the first of
// the two decides.
TEST_F(CommandLine, WritesTheVersionForAWholeVersionArgument) {
  const std::vector<std::vector<std::string>> cases = {
      {"--version"},
      {"missing", "missing2", "--version"},
      {"-q", "--version", "-h"},
  };
  for (const auto& arguments : cases) {
    ProgramRun result = run(arguments);
    std::string shown = testing::PrintToString(arguments);
    EXPECT_EQ(result.out, std::string("morvane ") + MORVANE_VERSION + "\n") << shown;
    EXPECT_EQ(result.err, "") << shown;
    EXPECT_EQ(result.status, 0) << shown;
  }
  ProgramRun help_first = run({"-h", "--version"});
  EXPECT_EQ(help_first.err, USAGE);
  EXPECT_EQ(help_first.status, 1);
}

// "--help" writes every option to standard output, wherever it stands, unless "-h"
// or "--version" comes first.
TEST_F(CommandLine, WritesTheHelpForAWholeHelpArgument) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"missing", "missing2", "--help"}, {"-q", "--help", "-h"}, {"--format", "json", "--help"}}) {
    ProgramRun result = run(arguments);
    std::string shown = testing::PrintToString(arguments);
    EXPECT_EQ(result.out.rfind("Usage: morvane [options] MORPHOLOGY SUFFIXES [INPUT [OUTPUT]]\n\n", 0), 0u) << shown;
    for (const char* option :
         {"-j N, --jobs N", "--format F", "--header", "--table LAYOUT", "-q ", "--version", "-h ", "--help"})
      EXPECT_NE(result.out.find(option), std::string::npos) << option;
    EXPECT_EQ(result.err, "") << shown;
    EXPECT_EQ(result.status, 0) << shown;
  }
  EXPECT_EQ(run({"-h", "--help"}).err, USAGE);
  EXPECT_EQ(run({"--version", "--help"}).out, std::string("morvane ") + MORVANE_VERSION + "\n");
}

// A format that is missing or unknown ends the run before any file is opened.
TEST_F(CommandLine, RefusesAFormatItDoesNotKnow) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"present", "present", "--format"}, "morvane: --format needs a value: lines, tsv, json, markdown or html\n"},
      {{"--format", "xml", "missing", "present"},
       "morvane: --format takes lines, tsv, json, markdown or html, not 'xml'\n"},
      {{"--format", "JSON", "missing", "present"},
       "morvane: --format takes lines, tsv, json, markdown or html, not 'JSON'\n"},
      {{"--header", "missing", "present"}, "morvane: --header goes with --format tsv, without --table\n"},
      {{"--format", "json", "--header", "missing", "present"},
       "morvane: --header goes with --format tsv, without --table\n"},
      {{"--format", "tsv", "--header", "missing", "present"}, cannot_open("missing")},
      {{"--format", "tsv", "present"}, USAGE},  // the format is no file
  };
  for (const auto& c : cases) {
    ProgramRun result = run(c.arguments);
    EXPECT_EQ(result.err, c.message) << testing::PrintToString(c.arguments);
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(CommandLine, ReportsTheFirstTransducerFileThatCannotBeOpened) {
  const struct {
    std::vector<std::string> arguments;
    std::string reported;
  } cases[] = {
      {{"missing", "present"}, "missing"},
      {{"missing", "missing2"}, "missing"},  // the second is not tried
      {{"present", "missing2"}, "missing2"},
      {{"missing", "-q", "present"}, "missing"},
      {{"-q", "present", "-q", "missing2", "-q"}, "missing2"},
      {{"-qh", "present"}, "-qh"},
      {{"--helps", "present"}, "--helps"},
      {{"-H", "present"}, "-H"},
      {{"-version", "present"}, "-version"},
      {{"--version=1", "present"}, "--version=1"},
      {{"--versions", "present"}, "--versions"},
      {{"-", "present"}, "-"},
      {{"present", "-x"}, "-x"},
      {{"present", "-"}, "-"},
      {{"sub/../missing", "present"}, "sub/../missing"},  // named as it was passed
      {{"present", "missing2", "in", "out", "fifth", "sixth"}, "missing2"},
      // -j and --jobs take the whole decimal number after them, if there is one.
      {{"-j4", "present"}, "-j4"},
      {{"--jobs=2", "present"}, "--jobs=2"},
      {{"-j", "2", "missing", "present"}, "missing"},
      {{"-j", "missing", "present"}, "missing"},
      {{"--jobs", "-1", "present"}, "-1"},
      {{"present", "-j", "007", "-j", "missing2"}, "missing2"},
  };
  for (const auto& c : cases) {
    ProgramRun result = run(c.arguments);
    std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, cannot_open(c.reported)) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_EQ(result.status, 1) << shown;
  }
}

TEST_F(CommandLine, OptionLikeNamesAreFilesWhenTheyExist) {
  directory.write_file("-qh", "");
  ProgramRun result = run({"-qh", "--helps"});
  EXPECT_EQ(result.err, cannot_open("--helps"));
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace morvane::test
