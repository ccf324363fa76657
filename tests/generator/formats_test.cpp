// morvane --format tsv and json, end to end: JSON that a JSON reader takes back to
// the default output, the same bytes with several workers, and each pair once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/lexicon_files.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

// The lines of text in byte order.
std::string sorted(const std::string& text) {
  // getline drops the newline and each line gets one back, so a last line without a newline gains
  // one and can be compared with the others.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) joined += line;
  return joined;
}

// How often part stands in text.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search goes on one byte after each hit, so overlapping matches count: "aa" stands twice in
  // "aaa". An empty part would match at every position and at the end.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The compiled example transducers come from the build directory, so the example must be built
// before these tests run; its word list is read from the source directory.
const std::string ENGLISH = std::string(MORVANE_BUILD_DIR) + "/examples/english/";

// The options follow the two transducer files, and the words arrive on standard input.
ProgramRun english(std::vector<std::string> options, const std::string& words) {
  std::vector<std::string> arguments = {MORVANE_BINARY, ENGLISH + "morphology.fst", ENGLISH + "suffixes.fst"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return run_program(arguments, words);
}

// Python's JSON reader turns each object back into the lines of the default
// format; the text must be valid UTF-8 and every line one object.
constexpr const char* BACK_TO_LINES = R"(
import json, sys
out = sys.stdout.buffer
back = lambda s: s.encode("utf-8", "surrogateescape")
for line in sys.stdin.buffer:
    word = json.loads(line.decode("utf-8"))
    assert sorted(word) == ["forms", "word"]
    if not word["forms"]:
        out.write(b'no result for "' + back(word["word"]) + b'"\n')
    for form in word["forms"]:
        assert sorted(form) == ["analysis", "form"]
        out.write(back(form["form"]) + b"\t" + back(form["analysis"]) + b"\n")
)";

TEST(Formats, JsonReadsBackAsTheDefaultOutput) {
  if (!installed("python3")) GTEST_SKIP() << "python3 is not installed; the test reads the JSON back with it";
  // The added words are the hard ones for JSON: bytes that are not valid UTF-8, a quotation mark
  // and a backslash, a tab, an empty line, and a non-ASCII letter before a backslash and a tag.
  std::string words = file_bytes(std::string(MORVANE_SOURCE_DIR) + "/examples/english/words.txt") +
                      "\xFF\xC3\n\"quoted\\\"\n\ttab\n\n\xC3\xA4\\<N>\n";
  ProgramRun lines = english({}, words);
  ASSERT_EQ(lines.status, 0) << lines.err;
  ProgramRun json = english({"--format", "json"}, words);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  // The script ends with an error at the first line that is not valid UTF-8, not JSON or has other
  // keys, so the status check below covers the shape of every object.
  ProgramRun back = run_program({"python3", "-c", BACK_TO_LINES}, json.out);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, lines.out);
  EXPECT_NE(json.out.find("{\"word\": \"\\udcff\\udcc3\", \"forms\": []}\n"), std::string::npos);
}

TEST(Formats, EveryFormatGivesTheSameBytesWithSeveralWorkers) {
  // The list is repeated until it holds at least 40000 bytes, so that several workers have
  // something to share. The extra word "nothing" has no forms and puts the case without a result
  // between the others.
  std::string list = file_bytes(std::string(MORVANE_SOURCE_DIR) + "/examples/english/words.txt"), words;
  while (words.size() < 40000) words += list + "nothing\n";
  for (const std::vector<std::string>& format : std::vector<std::vector<std::string>>{
           {}, {"--format", "lines"}, {"--format", "tsv"}, {"--format", "tsv", "--header"}, {"--format", "json"}}) {
    ProgramRun one = english(format, words);
    ASSERT_EQ(one.status, 0) << one.err;
    std::vector<std::string> parallel = format;
    parallel.insert(parallel.end(), {"-j", "4"});
    ProgramRun four = english(parallel, words);
    EXPECT_EQ(four.status, 0) << four.err;
    // The outputs are compared inside EXPECT_TRUE, so a difference does not print both long texts;
    // the format is enough to find it.
    EXPECT_TRUE(four.out == one.out) << testing::PrintToString(format);
  }
  EXPECT_EQ(english({"--format", "lines"}, words).out, english({}, words).out);
  ProgramRun tsv = english({"--format", "tsv", "--header"}, "mouse\nnothing\n");
  // A word without forms keeps its row with the form and analysis columns empty, so no input word
  // disappears from the table.
  EXPECT_EQ(tsv.out, "word\tform\tanalysis\nmouse\tmouse\tmouse<N><Sg>\nmouse\tmice\tmouse<N><Pl>\nnothing\t\t\n");
}

// One (form, analysis) pair along two alignments of its symbols: one line a path in
// the default format, once in the others.
TEST(Formats, TsvAndJsonWriteEachPairOnce) {
  TemporaryDirectory directory;
  write_lexicon_file(directory.file("s.fst"), {"<N>"}, "<N>\n");
  // The first line maps a to x and b to nothing, the second a to nothing and b to x, so both read
  // ab<N> and give x along different paths. The third maps a to y and keeps b, which gives yb.
  write_lexicon_file(directory.file("m.fst"), {"<N>"}, "a:xb:<><N>:<>\na:<>b:x<N>:<>\na:yb<N>:<>\n");
  std::vector<std::string> files = {MORVANE_BINARY, directory.file("m.fst"), directory.file("s.fst")};
  auto run = [&](std::vector<std::string> options) {
    options.insert(options.begin(), files.begin(), files.end());
    ProgramRun done = run_program(options, "ab\n");
    EXPECT_EQ(done.status, 0) << done.err;
    return done.out;
  };
  // The lines are sorted because the order of the paths does not matter here. The default format
  // shows x twice, which proves that there really are two paths.
  EXPECT_EQ(sorted(run({})), "x\tab<N>\nx\tab<N>\nyb\tab<N>\n");
  std::string json = run({"--format", "json"});
  EXPECT_EQ(occurrences(json, "{\"form\": \"x\", \"analysis\": \"ab<N>\"}"), 1u) << json;
  EXPECT_EQ(occurrences(json, "{\"form\": \"yb\", \"analysis\": \"ab<N>\"}"), 1u) << json;
  // A single input word makes a single object on a single line, however many forms it has.
  EXPECT_EQ(occurrences(json, "\n"), 1u) << json;
  EXPECT_EQ(sorted(run({"--format", "tsv"})), "ab\tx\tab<N>\nab\tyb\tab<N>\n");
}

// --bare-names reads tags as foma writes them and writes the analyses' tags so;
// --fold-case generates a capitalised or upper-case word in lower case too.
TEST(Formats, WordsReadAsFomaAndRunningTextWriteThem) {
  TemporaryDirectory directory;
  // The plus signs belong to the tag names, so without the brackets <+N><+Sg> reads +N+Sg, the way
  // foma writes tags.
  const std::vector<std::string> tags = {"<+N>", "<+Sg>", "<+Pl>"};
  write_lexicon_file(directory.file("s.fst"), tags, "<+N><+Sg>\n<+N><+Pl>\n");
  write_lexicon_file(directory.file("m.fst"), tags, "cat<+N>:<><+Sg>:<>\ncat<+N>:<><+Pl>:s\nParis<+N>:<><+Sg>:<>\n");
  // After the title and the column heads, the last line holds the cells, written with bare names.
  // They can be matched to the suffix file's tags because --bare-names is given with the table.
  directory.write_file("t.layout", "table\tNoun\n\tsingular\tplural\n\t+N+Sg\t+N+Pl\n");
  // The run starts in the test's directory so that t.layout can be named by a relative path.
  // Standard error must stay empty, so a warning fails the test as well.
  auto run = [&](std::vector<std::string> options, const std::string& words) {
    options.insert(options.begin(), {MORVANE_BINARY, directory.file("m.fst"), directory.file("s.fst")});
    ProgramRun done = run_program(options, words, directory.path());
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.err, "");
    return done.out;
  };
  const std::string words = "Cat\nCAT\ncat\ncAt\nPARIS\n";
  // The capitals of the input return in both form and analysis: Cat gives Cats and CAT gives CATS.
  // PARIS is found although the lexicon holds just Paris, so an upper-case word is also tried with
  // only its first letter capital. The mixed cAt is not folded and has no result.
  EXPECT_EQ(run({"--bare-names", "--fold-case"}, words),
            "Cat\tCat+N+Sg\nCats\tCat+N+Pl\nCAT\tCAT+N+Sg\nCATS\tCAT+N+Pl\ncat\tcat+N+Sg\ncats\tcat+N+Pl\n"
            "no result for \"cAt\"\nPARIS\tPARIS+N+Sg\n");
  // Without the options the same words must match exactly, and the tags keep their brackets.
  EXPECT_EQ(run({}, words),
            "no result for \"Cat\"\nno result for \"CAT\"\ncat\tcat<+N><+Sg>\ncats\tcat<+N><+Pl>\n"
            "no result for \"cAt\"\nno result for \"PARIS\"\n");
  EXPECT_EQ(run({"--fold-case", "--format", "json"}, "Cat\n"),
            "{\"word\": \"Cat\", \"forms\": [{\"form\": \"Cat\", \"analysis\": \"Cat<+N><+Sg>\"}, {\"form\": \"Cats\", "
            "\"analysis\": \"Cat<+N><+Pl>\"}]}\n");
  // In a table the word takes the place of "table" in the title line, and each cell is replaced by
  // its form with the capital kept.
  EXPECT_EQ(run({"--bare-names", "--fold-case", "--table", "t.layout", "--format", "tsv"}, "Cat\n"),
            "Cat\tNoun\n\tsingular\tplural\n\tCat\tCats\n\n");
  std::string many;
  for (int i = 0; i < 300; ++i) many += words;
  // 300 rounds of five words make 1500 lines for three workers, whose output must come in the same
  // order as that of a run without -j.
  EXPECT_EQ(run({"--bare-names", "--fold-case", "-j", "3"}, many), run({"--bare-names", "--fold-case"}, many));
}

}  // namespace
}  // namespace morvane::test
