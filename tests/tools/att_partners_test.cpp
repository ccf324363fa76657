// AT&T text with other toolkits: transducers that lttoolbox, foma and OpenFst build
// and print are imported, and their string pairs are compared with those the tool
// itself gives. Each tool is run only as a partner; a test skips where it is missing.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

using Pairs = std::set<std::string>;  // "left<TAB>right" per string pair

// Turns what the partner tools print into sets of pairs, so that results compare without regard to
// order or repetition.
class Partners : public FstTest {
 protected:
  // Lines "left<TAB>right" as foma's print pairs writes them.
  static Pairs lines_of(const std::string& text) {
    Pairs pairs;
    std::istringstream in(text);
    // A pair with an empty side still has its tab and is kept; a line without a tab is not a pair
    // and is dropped.
    for (std::string line; std::getline(in, line);)
      if (line.find('\t') != std::string::npos) pairs.insert(line);
    return pairs;
  }

  // lt-proc's analyses "^word/a1/a2$" (one word a line) as pairs "word<TAB>a".
  static Pairs analyses_of(const std::string& text) {
    Pairs pairs;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // Only a complete analysis line counts. For example "^cats/cat<n><pl>$" loses its first and
      // last characters, splits at '/' and gives "cats<TAB>cat<n><pl>".
      if (line.size() < 2 || line.front() != '^' || line.back() != '$') continue;
      std::istringstream parts(line.substr(1, line.size() - 2));
      std::string word;
      std::getline(parts, word, '/');
      for (std::string analysis; std::getline(parts, analysis, '/');)
        if (analysis.front() != '*') pairs.insert(word + "\t" + analysis);
    }
    return pairs;
  }
};

// A dictionary of lttoolbox: surface forms on the left, analyses on the right,
// with a second section.
constexpr const char* DICTIONARY =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n"
    "<alphabet>abcdefghijklmnopqrstuvwxyz\xC3\xA4\xC3\xB6</alphabet>\n"
    "<sdefs><sdef n=\"n\"/><sdef n=\"pl\"/><sdef n=\"v\"/></sdefs>\n"
    "<section id=\"main\" type=\"standard\">\n"
    "<e><p><l>cats</l><r>cat<s n=\"n\"/><s n=\"pl\"/></r></p></e>\n"
    "<e><p><l>cat</l><r>cat<s n=\"n\"/></r></p></e>\n"
    "<e><p><l>b\xC3\xA4r</l><r>b\xC3\xA4r<s n=\"n\"/></r></p></e>\n"
    "<e><p><l>h\xC3\xB6rt</l><r>h\xC3\xB6ren<s n=\"v\"/></r></p></e>\n"
    "<e><p><l>walk</l><r>walk<s n=\"v\"/></r></p></e>\n"
    "</section>\n<section id=\"more\" type=\"inconditional\">\n"
    "<e><p><l>ox</l><r>ox<s n=\"n\"/></r></p></e>\n"
    "</section>\n</dictionary>\n";

// A relation of foma: tags written bare, UTF-8 characters, a space, epsilon on
// either side.
constexpr const char* FOMA_REGEX =
    "[c a t %+N:0 %+Pl:s] | [b \xC3\xA4 r %+N:0] | [a %  b] | [\xC3\xA4:a x] | [{wo}:{wa} 0:%^X] | [q:0 0:z] | "
    "[{ab}:{c}]";

// The six surface forms of DICTIONARY, and dog, which it does not hold and which must therefore
// give no pair.
constexpr const char* SURFACE_WORDS = "cats\ncat\nb\xC3\xA4r\nh\xC3\xB6rt\nwalk\nox\ndog\n";

// The reference is what lt-proc finds with lttoolbox's own binary; the imported text must hold
// exactly those pairs.
TEST_F(Partners, LttoolboxPrintedTextImportsWithItsAnalyses) {
  REQUIRE_PROGRAMS("lt-comp", "lt-print", "lt-proc");
  directory.write_file("t.dix", DICTIONARY);
  partner({"lt-comp", "lr", "t.dix", "t.bin"});
  Pairs analyses = analyses_of(partner({"lt-proc", "t.bin"}, SURFACE_WORDS));
  // One analysis for each of the six known words. Without this check, a failed lookup could leave
  // two empty sets that compare equal.
  ASSERT_EQ(analyses.size(), 6u);
  // The same binary is printed plainly and with -H, which goes between the program name and t.bin;
  // both texts must import to the same pairs.
  for (const char* escapes : {"", "-H"}) {
    std::vector<std::string> print = {"lt-print", "t.bin"};
    if (*escapes != '\0') print.insert(print.begin() + 1, escapes);
    directory.write_file("t.att", partner(print));
    ProgramRun imported = fst({"import-att", "t.att", "-o", "t.fst"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The import must also be silent: a warning would leave the status at 0.
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(pairs_of("t.fst"), analyses) << escapes;
  }
}

// The opposite direction: lt-comp compiles morvane's exported text, and lt-proc's analyses must be
// the string pairs of the file that was exported.
TEST_F(Partners, LttoolboxReadsTheExportWithTheSameAnalyses) {
  REQUIRE_PROGRAMS("lt-comp", "lt-print", "lt-proc");
  // A lexicon of morvane, and lttoolbox's own dictionary through morvane.
  compile("lexicon.fst",
          "cats\tcat<n><pl>\nb\xC3\xA4r\tb\xC3\xA4r<n>\nh\xC3\xB6rt\th\xC3\xB6ren<v>\n"
          "k\xC3\xA4se\tk\xC3\xA4se<n>\nox\tox<n>\n");
  directory.write_file("t.dix", DICTIONARY);
  partner({"lt-comp", "lr", "t.dix", "t.bin"});
  directory.write_file("t.att", partner({"lt-print", "t.bin"}));
  ASSERT_EQ(fst({"import-att", "t.att", "-o", "dictionary.fst"}).status, 0);
  // The list must cover the left sides of both files, because the lookup is compared with all
  // pairs of each. The word added here is only in lexicon.fst, while cat and walk are only in the
  // dictionary; a word the current file lacks adds no pair.
  const std::string words = std::string(SURFACE_WORDS) + "k\xC3\xA4se\n";
  for (const char* file : {"lexicon.fst", "dictionary.fst"}) {
    ProgramRun exported = fst({"export-att", file, "-o", "back.att"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    partner({"lt-comp", "lr", "back.att", "back.bin"});
    EXPECT_EQ(analyses_of(partner({"lt-proc", "back.bin"}, words)), pairs_of(file)) << file;
  }
}

// One foma script writes both the reference pairs and the AT&T text, so the two describe the same
// network.
TEST_F(Partners, FomaTextImportsWithItsStringPairs) {
  REQUIRE_PROGRAMS("foma");
  directory.write_file("t.foma", std::string("regex ") + FOMA_REGEX + ";\nprint pairs > pairs.txt\nwrite att t.att\n");
  partner({"foma", "-q", "-f", "t.foma"});
  Pairs pairs = lines_of(directory.read_file("pairs.txt"));
  // One pair for each alternative of FOMA_REGEX; adding an alternative there changes this count.
  ASSERT_EQ(pairs.size(), 7u);
  ProgramRun imported = fst({"import-att", "t.att", "-o", "t.fst"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(pairs_of("t.fst", true), pairs);
}

// Sends a network from foma through morvane and back. foma prints the pairs before and after, so
// both lists are in its own notation.
TEST_F(Partners, FomaRoundTripThroughMorvaneIsTheIdentity) {
  REQUIRE_PROGRAMS("foma", "flookup");
  // The saved stack keeps the original network as a binary, for the lookup at the end.
  directory.write_file(
      "t.foma", std::string("regex ") + FOMA_REGEX + ";\nprint pairs > pairs.txt\nwrite att t.att\nsave stack t.bin\n");
  partner({"foma", "-q", "-f", "t.foma"});
  ASSERT_EQ(fst({"import-att", "t.att", "-o", "t.fst"}).status, 0);
  // The names go back bare because foma's pairs show tags such as +N without brackets.
  ProgramRun exported = fst({"export-att", "--bare-names", "t.fst", "-o", "back.att"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  directory.write_file("back.foma", "read att back.att\nprint pairs > back.txt\nsave stack back.bin\n");
  partner({"foma", "-q", "-f", "back.foma"});
  Pairs pairs = lines_of(directory.read_file("pairs.txt"));
  EXPECT_EQ(lines_of(directory.read_file("back.txt")), pairs);
  // foma's own lookup reads its words as UTF-8 characters and finds them.
  std::string words;
  // Looks up the left sides, for example "cat+N+Pl" of the pair "cat+N+Pl<TAB>cats". flookup
  // normally applies a network from the right side, hence -i below.
  for (const std::string& pair : pairs) words += pair.substr(0, pair.find('\t')) + "\n";
  std::string found = partner({"flookup", "-i", "t.bin"}, words);
  // flookup answers "+?" for a word it cannot find. Ruling that out for the original first keeps
  // the next comparison from matching two lists of failures.
  EXPECT_EQ(found.find("+?"), std::string::npos) << found;
  EXPECT_EQ(partner({"flookup", "-i", "back.bin"}, words), found);
}

TEST_F(Partners, FomaEmptyNamedSymbolIsRefusedAndFlagsImport) {
  REQUIRE_PROGRAMS("foma");
  directory.write_file("t.foma", "regex [a %<%>];\nwrite att t.att\n");
  partner({"foma", "-q", "-f", "t.foma"});
  ProgramRun imported = fst({"import-att", "t.att", "-o", "t.fst"});
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err,
            "morvane-fst: t.att:2: the symbol <> is the empty symbol (epsilon) in morvane's notation and cannot name "
            "another symbol; rename it in the other toolkit (epsilon is written @0@)\n");
  EXPECT_FALSE(exists("t.fst"));
  // Flags import as they are (tests/tools/flag_partners_test.cpp compares them with
  // foma); with the flags eliminated in foma, the text imports too, and the flags'
  // constraint (a with c, b without it) holds.
  directory.write_file("t.foma",
                       "regex [\"@U.C.x@\" a | \"@U.C.y@\" b] [\"@U.C.x@\" c | d];\neliminate flags\n"
                       "print pairs > pairs.txt\nwrite att t.att\n");
  partner({"foma", "-q", "-f", "t.foma"});
  ASSERT_EQ(fst({"import-att", "t.att", "-o", "t.fst"}).status, 0);
  EXPECT_EQ(pairs_of("t.fst"), lines_of(directory.read_file("pairs.txt")));
  // Of the four combinations, bc is missing: b sets C to y, which does not unify with the x that c
  // asks for, while d asks for nothing. Spelling the pairs out also keeps the comparison above
  // from passing on two equally wrong sets.
  EXPECT_EQ(pairs_of("t.fst"), (Pairs{"ac\tac", "ad\tad", "bd\tbd"}));
}

TEST_F(Partners, OpenFstNumbersReadThroughItsSymbolTables) {
  REQUIRE_PROGRAMS("fstcompile", "fstprint");
  directory.write_file("syms.txt", "<eps>\t0\na\t1\nb\t2\n+N\t3\n\xC3\xA4\t4\nx\t5\n");
  // ab:b, then <+N>:<> or x:ä; the second path weighs 0.5.
  directory.write_file("t.txt", "0 1 a <eps>\n1 2 b b\n2 3 +N <eps>\n2 3 x \xC3\xA4 0.5\n3\n");
  partner({"fstcompile", "--isymbols=syms.txt", "--osymbols=syms.txt", "t.txt", "t.ofst"});
  // The tag's name has several characters and so stands in brackets, while \xC3\xA4 is one
  // character of two bytes and stands plain.
  Pairs expected = {"ab<+N>\tb", "abx\tb\xC3\xA4"};
  // Printed without symbol tables, the text holds label numbers, for example 1 for a; the next
  // file holds the names themselves.
  directory.write_file("numbers.txt", partner({"fstprint", "t.ofst"}));
  directory.write_file("names.txt", partner({"fstprint", "--isymbols=syms.txt", "--osymbols=syms.txt", "t.ofst"}));
  const std::string warning =
      "morvane-fst: warning: %: 1 line has a weight other than 0; weights are dropped (--refuse-weights "
      "refuses them)\n";
  // Three ways to the same pairs: numbers with both tables, numbers with the input table alone,
  // which must then name the output symbols too, and names with no table.
  const struct {
    std::vector<std::string> arguments;
    const char* text;
  } cases[] = {
      {{"--isymbols", "syms.txt", "--osymbols", "syms.txt"}, "numbers.txt"},
      {{"--isymbols", "syms.txt"}, "numbers.txt"},
      {{}, "names.txt"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"import-att", c.text, "-o", "t.fst"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramRun imported = fst(arguments);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The file name takes the place of the percent sign in a copy, so the template serves the next
    // case too. The one weighted line is the arc from x.
    EXPECT_EQ(imported.err, std::string(warning).replace(warning.find('%'), 1, c.text));
    EXPECT_EQ(pairs_of("t.fst"), expected) << c.text;
  }
  // Without tables the numbers are still taken, with a warning. The text is searched and not
  // compared whole, so that other warnings, such as the one about the weight, may stand beside it.
  ProgramRun unread = fst({"import-att", "numbers.txt", "-o", "t.fst"});
  EXPECT_EQ(unread.status, 0);
  EXPECT_NE(unread.err.find("morvane-fst: warning: numbers.txt: every symbol is a number; if the text is fstprint's "
                            "without symbol tables, import it with --isymbols FILE and --osymbols FILE\n"),
            std::string::npos)
      << unread.err;
  // The same weight that was dropped above now fails the import; its arc is the fourth line of the
  // printed text.
  ProgramRun refused = fst({"import-att", "--refuse-weights", "names.txt", "-o", "t.fst"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "morvane-fst: names.txt:4: the weight 0.5 is refused (only 0 is taken)\n");
}

TEST_F(Partners, OpenFstAcceptorsTakeOneLabelAndTheirWeights) {
  REQUIRE_PROGRAMS("fstcompile", "fstprint");
  directory.write_file("syms.txt", "<eps>\t0\nc\t1\nd\t2\n");
  directory.write_file("t.txt", "0 1 c 0.5\n1 2 d\n0 2 <eps>\n2\n");
  partner({"fstcompile", "--acceptor", "--isymbols=syms.txt", "t.txt", "t.ofst"});
  directory.write_file("t.att", partner({"fstprint", "--acceptor", "--isymbols=syms.txt", "t.ofst"}));
  ProgramRun imported = fst({"import-att", "--acceptor", "t.att", "-o", "t.fst"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The lone tab is the pair of two empty strings, from the epsilon arc that goes straight to the
  // final state; the other path reads c and d. The 0.5 must leave no trace in either.
  EXPECT_EQ(pairs_of("t.fst"), (Pairs{"\t", "cd\tcd"}));
  // Read as a transducer, the weight would be an output symbol: that is said.
  ProgramRun guessed = fst({"import-att", "t.att", "-o", "t.fst"});
  EXPECT_EQ(guessed.status, 0);
  EXPECT_EQ(guessed.err,
            "morvane-fst: warning: t.att: 1 arc line has a number such as 0.5 as output symbol; if the text is an "
            "acceptor with weights, import it with --acceptor\n");
}

TEST_F(Partners, DrawWritesAGraphThatGraphvizRenders) {
  // The last arc pairs a double quote with a colon, two characters that need care in a drawn
  // label.
  directory.write_file("t.att", "0\t1\t\xC3\xA4\ta\n1\t2\t<N>\t@0@\n2\n0\t2\t\"\t:\n");
  ASSERT_EQ(fst({"import-att", "t.att", "-o", "t.fst"}).status, 0);
  ProgramRun drawn = fst({"draw", "t.fst"});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  // The text is compared whole, so the order of nodes and arcs counts too. In the label of the
  // second arc the quote is escaped for dot; the colon symbol is written with a backslash to set
  // it apart from the separator, and dot's quoting doubles that backslash.
  EXPECT_EQ(drawn.out,
            "digraph transducer {\n  rankdir=LR;\n  node [shape=circle];\n  0 [label=0, style=bold];\n"
            "  0 -> 1 [label=\"\xC3\xA4:a\"];\n  0 -> 2 [label=\"\\\":\\\\:\"];\n  1 [label=1];\n"
            "  1 -> 2 [label=\"<N>:<>\"];\n  2 [label=2, shape=doublecircle];\n}\n");
  // The skip comes only here, so the check of the drawn text also runs where Graphviz is missing.
  if (!installed("dot")) GTEST_SKIP() << "dot is not installed (Debian package graphviz); the rendering is not tried";
  directory.write_file("t.dot", drawn.out);
  std::string svg = partner({"dot", "-Tsvg", "t.dot"});
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("\xC3\xA4:a"), std::string::npos);
  // SVG is XML, so the angle brackets of the label <N>:<> appear as entities.
  EXPECT_NE(svg.find("&lt;N&gt;:&lt;&gt;"), std::string::npos);
}

}  // namespace
}  // namespace morvane::test
