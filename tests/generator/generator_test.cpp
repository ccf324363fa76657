// The whole generator, end to end: the built program on transducer files written by
// the library, with its exact output, error text and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lexicon_files.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

const std::vector<std::string> TAGS = {"<N>", "<Sg>", "<Pl>", "<V>", "<Inf>", "<3sg>"};

// A small morphology (lemma and tags on the left, surface form on the right) and
// a suffix transducer of tag sequences, in one directory.
class Generator : public testing::Test {
 protected:
  void SetUp() override {
    write_lexicon_file(morphology, TAGS,
                       "cat<N>:<><Sg>:<>\n"
                       "cat<N>:<><Pl>:s\n"
                       "mouse<N>:<><Sg>:<>\n"
                       "m:mo:iu:<>s:ce<N>:<><Pl>:<>\n"
                       "walk<V>:<><Inf>:<>\n"
                       "walk<V>:<><3sg>:s\n");
    write_lexicon_file(suffix, TAGS, "<N><Sg>\n<N><Pl>\n<V><Inf>\n<V><3sg>\n");
  }

  ProgramRun run(const std::string& input, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {MORVANE_BINARY, morphology, suffix};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run_program(arguments, input);
  }

  TemporaryDirectory directory;
  std::string morphology = directory.file("morphology.fst");
  std::string suffix = directory.file("suffix.fst");
};

const std::string CAT = "cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n";

TEST_F(Generator, WritesEveryFormOfEachWordInOrder) {
  const struct {
    std::string input, output;
  } cases[] = {
      {"cat\n", CAT},
      {"mouse\nwalk\n", "mouse\tmouse<N><Sg>\nmice\tmouse<N><Pl>\nwalk\twalk<V><Inf>\nwalks\twalk<V><3sg>\n"},
      {"dog\n", "no result for \"dog\"\n"},
      {"d:cat\n", "cat\tdat<N><Sg>\ncats\tdat<N><Pl>\n"},  // the pair's left side is written
      {"c\\at\n", CAT},                                    // an escaped ordinary byte
      {"", ""},
      {"\n", "no result for \"\"\n"},            // an empty line is the empty word
      {"cat", CAT},                              // a last line without its line end
      {"cat\r\n", "no result for \"cat\r\"\n"},  // only the '\n' is removed
      {"dog\ncat\n\n", "no result for \"dog\"\n" + CAT + "no result for \"\"\n"},
  };
  for (const auto& c : cases) {
    ProgramRun result = run(c.input);
    EXPECT_EQ(result.out, c.output) << c.input;
    EXPECT_EQ(result.err, "") << c.input;
    EXPECT_EQ(result.status, 0) << c.input;
  }
}

TEST_F(Generator, ReadsMultiCharacterSymbolsOfTheMorphologyInTheInput) {
  std::string tags_only = directory.file("numbers.fst");
  write_lexicon_file(tags_only, TAGS, "<Sg>\n<Pl>\n");
  ProgramRun result = run_program({MORVANE_BINARY, morphology, tags_only}, "cat<N>\ncat<X>\n");
  EXPECT_EQ(result.out, CAT + "no result for \"cat<X>\"\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(Generator, TakesLinesOfAnyLengthAsOneWord) {
  for (size_t length : {998u, 999u, 1000u, 5000u}) {
    std::string word(length, 'x');
    ProgramRun result = run(word + "\n");
    EXPECT_EQ(result.out, "no result for \"" + word + "\"\n") << length;
    EXPECT_EQ(result.status, 0);
  }
}

TEST_F(Generator, HandlesRunsLongerThanTheGenerationCounter) {
  const int lines = 70001;
  std::string input;
  for (int i = 0; i < lines; ++i) input += i % 2 ? "cat\n" : "dog\n";
  ProgramRun result = run(input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  std::string expected;
  for (int i = 0; i < lines; ++i) expected += i % 2 ? CAT : "no result for \"dog\"\n";
  EXPECT_TRUE(result.out == expected) << "output of " << result.out.size() << " bytes differs";
}

// Several workers write exactly the bytes of one, in input order: with more workers
// than lines or than cores (4500 lines are 18 batches of work), with one per core,
// from standard input or a file, to standard output or a file.
TEST_F(Generator, WritesTheSameBytesWithAnyNumberOfWorkers) {
  const std::string words[] = {"cat", "dog", "mouse", "", "walk", "m:mo:iu:<>s:ce", std::string(1500, 'x')};
  std::string many;
  for (int i = 0; i < 4500; ++i) many += words[i * 7 % 11 % 7] + "\n";
  const std::vector<std::string> options[] = {{"-j", "2"}, {"-j", "3"}, {"--jobs", "8"}, {"-j"}, {"-j", "100000"}};
  for (const std::string& input : {many, std::string("walk\n"), std::string("cat"), std::string()}) {
    ProgramRun alone = run(input);
    ASSERT_EQ(alone.status, 0);
    for (const auto& option : options) {
      std::string shown = testing::PrintToString(option) + " on " + std::to_string(input.size()) + " bytes";
      ProgramRun result = run(input, option);
      EXPECT_TRUE(result.out == alone.out) << shown;
      EXPECT_EQ(result.err, "") << shown;
      EXPECT_EQ(result.status, 0) << shown;
    }
  }
  ProgramRun alone = run(many);
  ProgramRun to_file = run("", {"-j", "4", directory.write_file("words", many), directory.file("forms")});
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.status, 0);
  EXPECT_TRUE(directory.read_file("forms") == alone.out);
}

// The run ends at the first line that fails, in input order, whichever worker
// meets it first: with its message, after the output of every line before it.
TEST_F(Generator, StopsAtTheFirstFailingLineWithAnyNumberOfWorkers) {
  for (int first_failure : {0, 300, 2500}) {
    std::string input;
    for (int i = 0; i < 4000; ++i) input += i == first_failure || i == first_failure + 700 ? "a:\n" : "cat\n";
    std::string expected;
    for (int i = 0; i < first_failure; ++i) expected += CAT;
    for (const char* workers : {"1", "4", "9"}) {
      std::string shown = std::string("-j ") + workers + ", first failure at " + std::to_string(first_failure);
      ProgramRun result = run(input, {"-j", workers});
      EXPECT_TRUE(result.out == expected) << shown;
      EXPECT_EQ(result.err,
                "standard input:" + std::to_string(first_failure + 1) + ": Error: incomplete symbol in input file\n")
          << shown;
      EXPECT_EQ(result.status, 1) << shown;
    }
  }
}

TEST_F(Generator, ReadsTheInputFileAndWritesTheOutputFile) {
  std::string input = directory.write_file("words", "cat\n");
  std::string output = directory.file("forms");
  ProgramRun to_stdout = run("", {input});
  EXPECT_EQ(to_stdout.out, CAT);
  ProgramRun to_file = run("", {input, output, "ignored"});
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(directory.read_file("forms"), CAT);
}

TEST_F(Generator, StopsAtAThrownMessageKeepingEarlierOutput) {
  ProgramRun result = run("cat\na:\nwalk\n");
  EXPECT_EQ(result.out, CAT);
  EXPECT_EQ(result.err, "standard input:2: Error: incomplete symbol in input file\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(Generator, RefusesASuffixTransducerWhoseSymbolCodesDisagree) {
  std::string other = directory.file("other.fst");
  write_lexicon_file(other, {"<Pl>", "<Sg>", "<N>"}, "<N><Sg>\n");
  ProgramRun result = run_program({MORVANE_BINARY, morphology, other}, "cat\n");
  EXPECT_EQ(result.out, "");
  // Found at the first word, which joins the two Alphabets; then the remedy.
  EXPECT_EQ(result.err,
            "standard input:1: reinserting symbol '<N>' in alphabet with incompatible character value 65535 65533\n"
            "morvane: warning: the morphology " +
                morphology + " and the suffix file " + other +
                " give their symbols different codes; make the suffix file with the morphology's codes: "
                "morvane-fst recode --symbols " +
                morphology + " " + other + " -o OUT (or morvane-fst compile --symbols " + morphology + " LEXICON)\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(Generator, ReportsFilesThatCannotBeUsed) {
  std::string broken = directory.write_file("broken.fst", "not a transducer");
  std::string missing = directory.file("missing");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      // A broken transducer file is reported before the input file is tried.
      {{broken, suffix, missing}, broken + ": Error: wrong file format (not an automaton)\n\n"},
      {{morphology, broken}, broken + ": Error: wrong file format (not an automaton)\n\n"},
      {{morphology, suffix, missing}, "\nError: Cannot open input file " + missing + ": No such file or directory\n\n"},
      {{morphology, suffix, "-", directory.file("no/such/dir")},
       "\nError: Cannot open input file -: No such file or directory\n\n"},  // the input is opened first
      {{morphology, suffix, directory.write_file("words", "cat\n"), directory.file("no/such/dir")},
       "Error: Cannot open output file " + directory.file("no/such/dir") + ": No such file or directory\n\n"},
      {{morphology, suffix, directory.file("words"), directory.path()},
       "Error: Cannot open output file " + directory.path() + ": Is a directory\n\n"},
      {{directory.write_file("cut.fst", directory.read_file("morphology.fst").substr(0, 40)), suffix},
       directory.file("cut.fst") + ": Error encountered while reading automaton from file\n"},
  };
  // Several workers read the transducers from the files' bytes: the same messages.
  for (const std::vector<std::string>& workers : {std::vector<std::string>{}, std::vector<std::string>{"-j", "4"}}) {
    for (const auto& c : cases) {
      std::vector<std::string> arguments = {MORVANE_BINARY};
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      arguments.insert(arguments.end(), workers.begin(), workers.end());
      ProgramRun result = run_program(arguments, "cat\n");
      EXPECT_EQ(result.err, c.err) << testing::PrintToString(arguments);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.status, 1);
    }
  }
}

}  // namespace
}  // namespace morvane::test
