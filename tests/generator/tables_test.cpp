// morvane --table, end to end: a paradigm table per word in each format, with a cell
// of two variants and an empty cell marked, the same bytes with several workers,
// and the bundled layouts, which hold every form of their examples.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/layout.h"
#include "support/file_bytes.h"
#include "support/lexicon_files.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {
namespace {

// dream has two past forms, news no plural; the layout has a cell, <V><Fut>, that
// the suffix file lacks.
class Tables : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> tags = {"<N>", "<Sg>", "<Pl>", "<V>", "<Inf>", "<Past>"};
    // Both files are written from the one tag list. morvane ends the run when its two files give a
    // symbol different codes, so a tag added for one file has to go into this shared list.
    write_lexicon_file(directory.file("s.fst"), tags, "<N><Sg>\n<N><Pl>\n<V><Inf>\n<V><Past>\n");
    // Each line pairs an analysis on the left with a form on the right, and a tag over <> writes
    // nothing. For dream<V>:<><Past>:e<>:d the tag <Past> is paired with e and the empty symbol
    // with d, which gives dreamed; the next line gives dreamt, so the cell <V><Past> holds two
    // variants. Both tag strings of sheep give one form.
    write_lexicon_file(directory.file("m.fst"), tags,
                       "dream<V>:<><Inf>:<>\ndream<V>:<><Past>:e<>:d\ndream<V>:<><Past>:t\n"
                       "sheep<N>:<><Sg>:<>\nsheep<N>:<><Pl>:<>\nnews<N>:<><Sg>:<>\n");
    // Fields are parted by TABs: a table line gives the title, the next line the corner and the
    // column names, and each line after it a row name and its cells. Noun has a corner and a row
    // name while Verb leaves both empty, so the expected outputs cover both cases. The page title
    // holds the characters that HTML must escape.
    directory.write_file("t.layout",
                         "title\tTest <page> & \"quotes\"\ntable\tNoun\nnumber\tsingular\tplural\n"
                         "form\t<N><Sg>\t<N><Pl>\ntable\tVerb\n\tinfinitive\tpast\tfuture\n"
                         "\t<V><Inf>\t<V><Past>\t<V><Fut>\n");
  }

  // The files are named without a directory, so the messages can be compared without the path of
  // the temporary directory. The default words are one with a two-variant cell, one with an empty
  // cell and one without any result.
  ProgramRun run(std::vector<std::string> options, const std::string& words = "dream\nnews\nnothing\n") const {
    std::vector<std::string> arguments = {MORVANE_BINARY, "m.fst", "s.fst"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return run_program(arguments, words, directory.path());
  }

  // GoogleTest makes a new fixture object for each test, so the files a test adds are not there
  // for the next one.
  TemporaryDirectory directory;
};

// Expected on standard error of the runs that use t.layout without -q. It is only a warning: the
// status stays 0 and the cell is written as empty.
const char* const WARNING =
    "morvane: warning: t.layout: the cell <V><Fut> is no tag string of the suffix file s.fst, so no word has a form "
    "there\n";

// Markdown has to stay the first case, because the run without --format is compared with cases[0]
// after the loop.
TEST_F(Tables, WritesATablePerWordInEachFormat) {
  const struct {
    const char* format;
    const char* output;
  } cases[] = {
      {"markdown",
       "## dream: Verb\n\n|  | infinitive | past | future |\n| --- | --- | --- | --- |\n"
       "|  | dream | dreamed, dreamt | - |\n\n"
       "## news: Noun\n\n| number | singular | plural |\n| --- | --- | --- |\n| form | news | - |\n\n"
       "no result for \"nothing\"\n\n"},
      {"tsv",
       "dream\tVerb\n\tinfinitive\tpast\tfuture\n\tdream\tdreamed, dreamt\t-\n\n"
       "news\tNoun\nnumber\tsingular\tplural\nform\tnews\t-\n\nno result for \"nothing\"\n\n"},
      {"json",
       "{\"word\": \"dream\", \"tables\": [{\"title\": \"Verb\", \"corner\": \"\", \"columns\": [\"infinitive\", "
       "\"past\", \"future\"], \"rows\": [{\"name\": \"\", \"cells\": [[\"dream\"], [\"dreamed\", \"dreamt\"], "
       "[]]}]}]}\n"
       "{\"word\": \"news\", \"tables\": [{\"title\": \"Noun\", \"corner\": \"number\", \"columns\": [\"singular\", "
       "\"plural\"], \"rows\": [{\"name\": \"form\", \"cells\": [[\"news\"], []]}]}]}\n"
       "{\"word\": \"nothing\", \"tables\": []}\n"},
      {"html",
       "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
       "<title>Test &lt;page&gt; &amp; &quot;quotes&quot;</title>\n<style>\n"
       "body { font-family: sans-serif; margin: 2em; }\n"
       "table { border-collapse: collapse; margin: 0 0 1.5em 0; }\n"
       "caption { font-weight: bold; text-align: left; padding: 0.3em 0; }\n"
       "th, td { border: 1px solid #999; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
       "thead th, tbody th { background: #eee; }\ntd.empty { color: #999; text-align: center; }\n"
       "</style>\n</head>\n<body>\n<h1>Test &lt;page&gt; &amp; &quot;quotes&quot;</h1>\n"
       "<section>\n<h2>dream</h2>\n<table>\n<caption>Verb</caption>\n"
       "<thead><tr><th></th><th scope=\"col\">infinitive</th><th scope=\"col\">past</th>"
       "<th scope=\"col\">future</th></tr></thead>\n<tbody>\n"
       "<tr><th scope=\"row\"></th><td>dream</td><td>dreamed<br>dreamt</td><td class=\"empty\">-</td></tr>\n"
       "</tbody>\n</table>\n</section>\n"
       "<section>\n<h2>news</h2>\n<table>\n<caption>Noun</caption>\n"
       "<thead><tr><th>number</th><th scope=\"col\">singular</th><th scope=\"col\">plural</th></tr></thead>\n"
       "<tbody>\n<tr><th scope=\"row\">form</th><td>news</td><td class=\"empty\">-</td></tr>\n</tbody>\n</table>\n"
       "</section>\n<section>\n<h2>nothing</h2>\n<p>no result for &quot;nothing&quot;</p>\n</section>\n"
       "</body>\n</html>\n"},
  };
  for (const auto& c : cases) {
    ProgramRun tables = run({"--table", "t.layout", "--format", c.format});
    EXPECT_EQ(tables.status, 0) << c.format;
    EXPECT_EQ(tables.out, c.output) << c.format;
    // The comparison is exact, so it also shows that the word without a result is reported in the
    // output alone and adds nothing here.
    EXPECT_EQ(tables.err, WARNING);
    // -q: the same without the warning; several workers: the same bytes.
    ProgramRun quiet = run({"-q", "--table", "t.layout", "--format", c.format, "-j", "3"}, std::string(3000, '\n'));
    EXPECT_EQ(quiet.err, "");
    // Both runs read 3000 empty lines instead of the default words, and only their standard output
    // is compared, since the second run still prints the warning. EXPECT_TRUE reports a difference
    // without printing two long texts.
    EXPECT_TRUE(quiet.out == run({"--table", "t.layout", "--format", c.format}, std::string(3000, '\n')).out);
  }
  EXPECT_EQ(run({"--table", "t.layout"}).out, cases[0].output);  // Markdown unless told
  std::string words;
  // The four words repeated 400 times make 1600 for the four workers to share. The bytes can be
  // equal only if the tables come out in the order of the input, whichever worker finishes first.
  for (int i = 0; i < 400; ++i) words += "dream\nnews\nsheep\nnothing\n";
  EXPECT_TRUE(run({"--table", "t.layout", "--format", "html", "-j", "4"}, words).out ==
              run({"--table", "t.layout", "--format", "html"}, words).out);
}

TEST_F(Tables, RefusesALayoutItCannotUse) {
  directory.write_file("bad.layout", "table\tNoun\n\tsingular\tplural\n\t<N><Sg>\n");
  // The cell <N>: stops after the colon, a pair without its second half, so the fault lies in the
  // tag string and not in the number of fields.
  directory.write_file("cell.layout", "table\tNoun\n\tsingular\n\t<N>:\n");
  // A fault found in a layout is reported under the file's name, with the line if the content is
  // wrong; a bad combination of options is reported under morvane. The last case ends with
  // --table, so no argument is left to be the layout.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--table", "missing.layout"}, "missing.layout: No such file or directory\n"},
      {{"--table", "bad.layout"},
       "bad.layout:3: the row has 1 cells where the header names 2 columns (fields are parted by TABs)\n"},
      {{"--table", "cell.layout"}, "cell.layout:3: the cell '<N>:': Error: incomplete symbol in input file\n"},
      {{"--table", "t.layout", "--format", "lines"},
       "morvane: --table writes tsv, markdown, html or json, not lines\n"},
      {{"--format", "html"}, "morvane: --format markdown and html write tables: give --table LAYOUT\n"},
      {{"--table", "t.layout", "--format", "tsv", "--header"},
       "morvane: --header goes with --format tsv, without --table\n"},
      {{"--table"}, "morvane: --table needs the layout file\n"},
  };
  for (const auto& c : cases) {
    ProgramRun refused = run(c.options);
    EXPECT_EQ(refused.status, 1) << c.message;
    EXPECT_EQ(refused.err, c.message);
    // The words are on standard input here too, so an empty output shows that the refusal comes
    // before anything is written for them.
    EXPECT_EQ(refused.out, "");
  }
}

// Every form of the bundled examples' words stands in a cell of their layouts.
TEST(BundledLayouts, HoldEveryFormOfTheirExamples) {
  for (const std::string language : {"english", "german"}) {
    std::string built = std::string(MORVANE_BUILD_DIR) + "/examples/" + language + "/";
    std::string source = std::string(MORVANE_SOURCE_DIR) + "/examples/" + language + "/";
    FILE* morphology = std::fopen((built + "morphology.fst").c_str(), "rb");
    FILE* suffixes = std::fopen((built + "suffixes.fst").c_str(), "rb");
    // An ASSERT leaves the test at once, so the Generator below is not built from a null file.
    ASSERT_TRUE(morphology != nullptr && suffixes != nullptr) << language;
    Generator generator(morphology, suffixes);
    std::fclose(morphology);
    std::fclose(suffixes);
    BoundLayout layout(read_layout_file(source + "paradigms.layout"), generator.morphology_alphabet());
    // The counterpart of the warning about <V><Fut> above: no cell of a bundled layout may lack
    // its tag string in the suffix transducer.
    EXPECT_EQ(layout.cells_outside(generator.transducers()->suffix()), std::vector<std::string>{}) << language;
    std::istringstream words(file_bytes(source + "words.txt"));
    int filled = 0;
    for (std::string word; std::getline(words, word);) {
      Forms forms = generator.forms(word.c_str());
      // As sets, a form counts once however many cells or analyses it has. Equality works both
      // ways: a form without a cell fails, and so does a cell with a form the generator did not
      // give. Whether a form stands in the right cell is not compared.
      std::set<std::string> expected, laid_out;
      for (const auto& form : forms) expected.insert(form.first);
      for (const auto& table : layout.fill(word.c_str(), generator.morphology_alphabet(), forms).tables)
        for (const auto& row : table.rows)
          for (const auto& cell : row) laid_out.insert(cell.begin(), cell.end());
      EXPECT_EQ(laid_out, expected) << word;
      // Adds 1 for a word with forms and 0 for one without.
      filled += !expected.empty();
    }
    // Two empty sets are equal, so without this count the loop would also pass if no word had any
    // form.
    EXPECT_GT(filled, 5) << language;
  }
}

}  // namespace
}  // namespace morvane::test
