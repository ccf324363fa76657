// Paradigms of other toolkits' morphologies: foma, lttoolbox and OpenFst build a
// morphology, morvane-fst imports it and derives its lemmas and suffixes, and morvane
// generates every lemma with them; the forms must be exactly those the partner's own
// expansion lists (foma's print pairs, lttoolbox's lt-expand), as sets. The partners
// are only run; a test skips where one is missing.
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/paradigm_fixture.h"

namespace morvane::test {
namespace {

class Partners : public ParadigmTest {
 protected:
  // Imports AT&T text into `name`.fst.
  void import(const std::string& name, std::vector<std::string> options = {}) const {
    options.insert(options.begin(), {"import-att", name + ".att", "-o", name + ".fst"});
    ProgramRun imported = fst(options);
    ASSERT_EQ(imported.status, 0) << imported.err;
  }

  // Lines "analysis<SEPARATOR>form" (foma's print pairs) or "form<SEPARATOR>analysis"
  // (lt-expand) as "form<TAB>analysis".
  static FormSet listed_forms(const std::string& text, char separator, bool analysis_first) {
    FormSet pairs;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      size_t at = line.find(separator);
      if (at == std::string::npos) continue;
      std::string first = line.substr(0, at), second = line.substr(at + 1);
      pairs.insert(analysis_first ? second + "\t" + first : first + "\t" + second);
    }
    return pairs;
  }

  static FormSet bare_forms(const FormSet& forms) {
    FormSet bare_set;
    for (const std::string& form : forms) bare_set.insert(bare(form));
    return bare_set;
  }
};

// Random foma morphologies: a few lemmas, each with endings of tags and letters
// that may change its last letter; some with a tag or a space within the lemma, a
// prefix tag, letters after the tags, or characters the notation escapes.
class RandomMorphology {
 public:
  explicit RandomMorphology(uint64_t seed) : random_(seed) {}

  std::string expression() {
    std::string regex;
    for (int entries = 1 + below(5); entries > 0; --entries) regex += (regex.empty() ? "" : " | ") + entry();
    return regex;
  }

 private:
  int below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  std::string letter() {
    static const char* const LETTERS[] = {"a", "b", "c", "\xC3\xA4", "\xC3\xB6", "%:", "%<", "%\\"};
    return LETTERS[chance(90) ? below(5) : 5 + below(3)];
  }
  std::string tag() {
    static const char* const TAGS[] = {"+N", "+V", "+Sg", "+Pl", "+Past", "+Cmp"};
    return std::string("\"") + TAGS[below(6)] + "\"";
  }

  std::string entry() {
    std::string lemma;
    for (int n = 1 + below(4); n > 0; --n) lemma += letter() + " ";
    if (chance(15)) lemma += (chance(50) ? tag() : "% ") + " " + letter() + " ";  // within the lemma
    std::string endings;
    for (int n = 1 + below(3); n > 0; --n) {
      std::string ending = chance(30) ? "0:" + letter() + " " : "";  // the stem's last letter changes
      for (int tags = 1 + below(3); tags > 0; --tags) ending += tag() + ":0 ";
      for (int letters = below(3); letters > 0; --letters) ending += "0:" + letter() + " ";
      if (chance(10)) ending += letter() + " ";  // letters after a tag on both sides
      endings += (endings.empty() ? "" : " | ") + ending;
    }
    std::string prefix = chance(10) ? "\"+Neg\":0 0:u 0:n " : "";
    return "[" + prefix + lemma + "[" + endings + "]]";
  }

  std::mt19937_64 random_;
};

// How many random morphologies all shards compare together.
int random_cases() {
  const char* requested = std::getenv("MORVANE_PARADIGM_CASES");
  return requested != nullptr ? std::atoi(requested) : 200;
}

constexpr int SHARDS = 8;

class FomaShard : public Partners, public testing::WithParamInterface<int> {};

TEST_P(FomaShard, EveryFormOfARandomMorphologyComesOut) {
  REQUIRE_PROGRAMS("foma");
  std::vector<std::string> expressions;
  std::string script;
  for (int i = GetParam(); i < random_cases(); i += SHARDS) {
    expressions.push_back(RandomMorphology(0x70617261ull + static_cast<uint64_t>(i)).expression());
    std::string name = "m" + std::to_string(expressions.size());
    script += "regex " + expressions.back() + ";\nprint pairs > " + name + ".pairs\nwrite att " + name +
              ".att\nclear stack\n";
  }
  directory.write_file("all.foma", script);
  partner({"foma", "-q", "-f", "all.foma"});
  for (size_t k = 0; k < expressions.size(); ++k) {
    std::string name = "m" + std::to_string(k + 1);
    import(name);
    FormSet theirs = listed_forms(directory.read_file(name + ".pairs"), '\t', true);
    ASSERT_FALSE(theirs.empty()) << expressions[k];
    EXPECT_EQ(bare_forms(expansion(name + ".fst")), theirs) << expressions[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, FomaShard, testing::Range(0, SHARDS));

// A small Finnish noun morphology of foma, as a paradigm table: a cell with two
// variants (kissojen, kissain) and the empty singular of a plurale tantum (häät).
TEST_F(Partners, FomaMorphologyMakesAParadigmTable) {
  REQUIRE_PROGRAMS("foma");
  directory.write_file("fi.foma",
                       "define Case [\"+Sg\":0 \"+Nom\":0 | \"+Sg\":0 \"+Gen\":0 0:n | \"+Pl\":0 \"+Nom\":0 0:t];\n"
                       "regex [{talo} \"+N\":0 [Case | \"+Pl\":0 \"+Gen\":0 0:j 0:e 0:n]]\n"
                       "    | [{kiss} a \"+N\":0 Case] | [{kiss} a:o \"+N\":0 \"+Pl\":0 \"+Gen\":0 0:j 0:e 0:n]\n"
                       "    | [{kiss} a \"+N\":0 \"+Pl\":0 \"+Gen\":0 0:i 0:n]\n"
                       "    | [h \xC3\xA4 \xC3\xA4 t \"+N\":0 \"+Pl\":0 \"+Nom\":0]\n"
                       "    | [h \xC3\xA4 \xC3\xA4:i t:d \"+N\":0 \"+Pl\":0 \"+Gen\":0 0:e 0:n];\n"
                       "write att fi.att\n");
  partner({"foma", "-q", "-f", "fi.foma"});
  import("fi");
  ASSERT_EQ(fst({"lemmas", "fi.fst", "-o", "fi.lemmas"}).status, 0);
  ASSERT_EQ(fst({"suffixes", "fi.fst", "-o", "fi.suffixes"}).status, 0);
  directory.write_file("fi.layout",
                       "title\tSuomen substantiivit\ntable\tSubstantiivi\nsija\tyksikk\xC3\xB6\tmonikko\n"
                       "nominatiivi\t<+N><+Sg><+Nom>\t<+N><+Pl><+Nom>\ngenetiivi\t<+N><+Sg><+Gen>\t<+N><+Pl><+Gen>\n");
  ProgramRun table = generator({"fi.fst", "fi.suffixes", "fi.lemmas", "--table", "fi.layout"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.err, "");
  const std::string header =
      ": Substantiivi\n\n| sija | yksikk\xC3\xB6 | monikko |\n| --- | --- | --- |\n| nominatiivi | ";
  EXPECT_EQ(table.out, "## h\xC3\xA4\xC3\xA4t" + header +
                           "- | h\xC3\xA4\xC3\xA4t |\n| genetiivi | - | h\xC3\xA4iden |\n\n"
                           "## kissa" +
                           header +
                           "kissa | kissat |\n| genetiivi | kissan | kissojen, kissain |\n\n"
                           "## talo" +
                           header + "talo | talot |\n| genetiivi | talon | talojen |\n\n");
}

// lttoolbox dictionaries compiled right to left (analysis to surface, as morvane
// wants its morphology), with paradigms, a multiword with a blank and one with a
// lemma queue after the tags.
constexpr const char* DICTIONARY_HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n"
    "<alphabet>abcdefghijklmnopqrstuvwxyz\xC3\xA4\xC3\xB6</alphabet>\n"
    "<sdefs><sdef n=\"n\"/><sdef n=\"sg\"/><sdef n=\"pl\"/><sdef n=\"vblex\"/><sdef n=\"past\"/></sdefs>\n"
    "<pardefs>\n"
    "<pardef n=\"house__n\"><e><p><l></l><r><s n=\"n\"/><s n=\"sg\"/></r></p></e>"
    "<e><p><l>s</l><r><s n=\"n\"/><s n=\"pl\"/></r></p></e></pardef>\n"
    "<pardef n=\"bab/y__n\"><e><p><l>y</l><r>y<s n=\"n\"/><s n=\"sg\"/></r></p></e>"
    "<e><p><l>ies</l><r>y<s n=\"n\"/><s n=\"pl\"/></r></p></e></pardef>\n"
    "<pardef n=\"walk__vblex\"><e><p><l></l><r><s n=\"vblex\"/></r></p></e>"
    "<e><p><l>ed</l><r><s n=\"vblex\"/><s n=\"past\"/></r></p></e></pardef>\n"
    "</pardefs>\n<section id=\"main\" type=\"standard\">\n";

// foma's flookup and morvane-fst with --bare-names read the same words the same
// way: tags written bare (walk+V+Past), analysed and generated, over random
// morphologies.
TEST_F(Partners, BareNamesAreReadAsFlookupReadsThem) {
  REQUIRE_PROGRAMS("foma", "flookup");
  const int cases = 30;
  std::string script;
  for (int i = 0; i < cases; ++i) {
    std::string name = "b" + std::to_string(i);
    script += "regex " + RandomMorphology(0x62617265ull + static_cast<uint64_t>(i)).expression() + ";\nprint pairs > " +
              name + ".pairs\nwrite att " + name + ".att\nsave stack " + name + ".foma\nclear stack\n";
  }
  directory.write_file("all.foma", script);
  partner({"foma", "-q", "-f", "all.foma"});
  // The lines "word<TAB>result" of a lookup, without flookup's blank lines and misses.
  auto found = [](const std::string& text) {
    FormSet lines;
    for (const std::string& line : sorted_lines(text))
      if (line.size() >= 3 && line.compare(line.size() - 3, 3, "\t+?") != 0) lines.insert(line);
    return lines;
  };
  for (int i = 0; i < cases; ++i) {
    std::string name = "b" + std::to_string(i);
    import(name);
    // The two sides of the pairs, without the bytes that the notation of words reads
    // otherwise (a pair's colon, a bracket, a backslash).
    std::string upper, lower;
    for (const std::string& pair : sorted_lines(directory.read_file(name + ".pairs"))) {
      if (pair.find_first_of(":<\\") != std::string::npos) continue;
      size_t tab = pair.find('\t');
      upper += pair.substr(0, tab) + "\n";
      lower += pair.substr(tab + 1) + "\nzz" + pair.substr(tab + 1) + "\n";
    }
    std::string generated = fst({"generate", "--bare-names", name + ".fst"}, upper).out;
    EXPECT_EQ(found(generated), found(partner({"flookup", "-i", name + ".foma"}, upper))) << upper;
    std::string analysed = fst({"analyse", "--bare-names", name + ".fst"}, lower).out;
    EXPECT_EQ(found(analysed), found(partner({"flookup", name + ".foma"}, lower))) << lower;
  }
}

// lt-proc looks a capitalised or upper-case word up in lower case too and gives the
// result the word's case; morvane-fst --fold-case does the same.
TEST_F(Partners, FoldCaseFindsWhatLtProcFinds) {
  REQUIRE_PROGRAMS("lt-comp", "lt-print", "lt-proc", "lt-expand");
  directory.write_file(
      "c.dix",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n<alphabet>"
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\xA4\xC3\xB6\xC3\x84\xC3\x96</alphabet>\n"
      "<sdefs><sdef n=\"n\"/><sdef n=\"pl\"/><sdef n=\"sg\"/><sdef n=\"np\"/><sdef n=\"vblex\"/></sdefs>\n"
      "<pardefs><pardef n=\"cat__n\"><e><p><l></l><r><s n=\"n\"/><s n=\"sg\"/></r></p></e>"
      "<e><p><l>s</l><r><s n=\"n\"/><s n=\"pl\"/></r></p></e></pardef></pardefs>\n"
      "<section id=\"main\" type=\"standard\">\n"
      "<e lm=\"cat\"><i>cat</i><par n=\"cat__n\"/></e>\n<e lm=\"b\xC3\xA4r\"><i>b\xC3\xA4r</i><par n=\"cat__n\"/></e>\n"
      "<e lm=\"\xC3\xB6l\"><i>\xC3\xB6l</i><par n=\"cat__n\"/></e>\n"
      "<e lm=\"Paris\"><p><l>Paris</l><r>Paris<s n=\"np\"/></r></p></e>\n"
      "<e lm=\"paris\"><p><l>paris</l><r>paris<s n=\"n\"/></r></p></e>\n"
      "<e lm=\"take off\"><p><l>take<b/>off</l><r>take<b/>off<s n=\"vblex\"/></r></p></e>\n"
      "</section>\n</dictionary>\n");
  partner({"lt-comp", "lr", "c.dix", "c.bin"});
  directory.write_file("c.att", partner({"lt-print", "c.bin"}));
  import("c");
  // The surface forms, each in lower case, capitalised, upper case and capitalised
  // with more capitals after the first, seeded.
  auto upper = [](std::string text, size_t from, size_t every) {
    for (size_t i = from, n = 0; i < text.size(); ++i, ++n) {
      if (n % every != 0) continue;
      if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
      if (text[i] == '\xC3' && i + 1 < text.size() && (text[i + 1] == '\xA4' || text[i + 1] == '\xB6'))
        text[i + 1] = static_cast<char>(text[i + 1] - 0x20);
    }
    return text;
  };
  std::string words;
  std::mt19937_64 random(0x63617365);
  for (const std::string& pair : sorted_lines(partner({"lt-expand", "c.dix"}))) {
    std::string form = pair.substr(0, pair.find(':'));
    words += form + "\n" + upper(form, 0, 1000) + "\n" + upper(form, 0, 1) + "\n" +
             upper(upper(form, 0, 1000), 1, 1 + random() % 3) + "\n";
  }
  FormSet ours, theirs;
  for (const std::string& line : sorted_lines(fst({"generate", "--fold-case", "c.fst"}, words).out))
    if (line.compare(line.size() - 3, 3, "\t+?") != 0) ours.insert(line);
  for (const std::string& line : sorted_lines(partner({"lt-proc", "c.bin"}, words))) {
    std::string word = line.substr(1, line.find('/') - 1);
    for (size_t at = line.find('/'); at != std::string::npos; at = line.find('/', at + 1)) {
      size_t end = line.find_first_of("/$", at + 1);
      std::string analysis = line.substr(at + 1, end - at - 1);
      if (analysis[0] != '*') theirs.insert(word + "\t" + analysis);
    }
  }
  std::string differences;
  for (const FormSet* set : {&ours, &theirs})
    for (const std::string& line : *set)
      if (!(set == &ours ? theirs : ours).count(line))
        differences += (set == &ours ? "ours only: " : "lt-proc only: ") + line + "\n";
  EXPECT_EQ(differences, "");
  EXPECT_GT(ours.size(), 25u);
}

// A binary file of each partner, given where a morvane file is expected, is named
// with its toolkit and the commands that convert it, by both programs.
TEST_F(Partners, PeersBinaryFilesAreToldApart) {
  compile("s.fst", "<N>\n");
  directory.write_file(
      "t.dix", std::string(DICTIONARY_HEAD) + "<e><i>cat</i><par n=\"house__n\"/></e>\n</section>\n</dictionary>\n");
  directory.write_file("t.txt", "0 1 1 1\n1\n");
  const struct {
    const char* program;
    std::vector<std::string> make;
    const char* file;
    const char* description;
  } cases[] = {
      {"foma",
       {"foma", "-q", "-e", "regex a b;", "-e", "save stack net.foma", "-s"},
       "net.foma",
       "a foma file (gzip-compressed, as foma saves its networks), not a morvane transducer file; convert it: foma -e "
       "\"load stack net.foma\" -e \"write att net.foma.att\" -s, then morvane-fst import-att net.foma.att -o "
       "net.foma.fst"},
      {"fstcompile",
       {"fstcompile", "--acceptor", "t.txt", "t.ofst"},
       "t.ofst",
       "an OpenFst binary file, not a morvane transducer file; convert it: fstprint t.ofst > t.ofst.att, then "
       "morvane-fst import-att t.ofst.att -o t.ofst.fst (with --isymbols FILE --osymbols FILE where fstprint writes "
       "numbers)"},
      {"lt-comp",
       {"lt-comp", "rl", "t.dix", "t.bin"},
       "t.bin",
       "an lttoolbox binary file (a compiled dictionary), not a morvane transducer file; convert it: lt-print t.bin > "
       "t.bin.att, then morvane-fst import-att t.bin.att -o t.bin.fst (a dictionary compiled lr has the forms on the "
       "left: compile it with lt-comp rl, or morvane-fst invert the result)"},
  };
  int tried = 0;
  for (const auto& c : cases) {
    if (!installed(c.program)) continue;
    ++tried;
    partner(c.make);
    ProgramRun generated = generator({c.file, "s.fst"}, "cat\n");
    EXPECT_EQ(generated.status, 1);
    const std::string named = std::string(c.file) + ": Error: wrong file format (not an automaton)\n\n";
    EXPECT_EQ(generated.err, named + "morvane: warning: " + c.file + " is " + c.description + "\n");
    EXPECT_EQ(generator({"-q", "s.fst", c.file}, "cat\n").err, named);
    ProgramRun shown = fst({"info", c.file});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, std::string("morvane-fst: ") + c.file + ": " + c.description + "\n");
  }
  if (tried == 0)
    GTEST_SKIP() << "none of foma, fstcompile, lt-comp is installed (Debian packages foma, libfst-tools, lttoolbox)";
}

TEST_F(Partners, LttoolboxMorphologiesComeOutAsLtExpandListsThem) {
  REQUIRE_PROGRAMS("lt-comp", "lt-print", "lt-expand");
  std::mt19937_64 random(0x6c747462);
  const char* const STEMS[] = {"house", "b\xC3\xA4r", "cat", "d\xC3\xB6g", "tree", "ox"};
  const char* const BABIES[] = {"bab", "lad", "cit"};
  const char* const VERBS[] = {"walk", "talk", "jump"};
  for (int dictionary = 0; dictionary < 4; ++dictionary) {
    std::string entries;
    for (const char* stem : STEMS)
      if (random() % 2) entries += std::string("<e lm=\"") + stem + "\"><i>" + stem + "</i><par n=\"house__n\"/></e>\n";
    for (const char* stem : BABIES)
      if (random() % 2)
        entries += std::string("<e lm=\"") + stem + "y\"><i>" + stem + "</i><par n=\"bab/y__n\"/></e>\n";
    for (const char* stem : VERBS)
      if (random() % 2)
        entries += std::string("<e lm=\"") + stem + "\"><i>" + stem + "</i><par n=\"walk__vblex\"/></e>\n";
    entries +=
        "<e lm=\"take off\"><i>take<b/>off</i><par n=\"walk__vblex\"/></e>\n"
        "<e lm=\"give up\"><p><l>give</l><r>give<s n=\"vblex\"/><g><b/>up</g></r></p></e>\n";
    directory.write_file("t.dix", std::string(DICTIONARY_HEAD) + entries + "</section>\n</dictionary>\n");
    partner({"lt-comp", "rl", "t.dix", "t.bin"});
    directory.write_file("t.att", partner({"lt-print", "t.bin"}));
    import("t");
    FormSet theirs = listed_forms(partner({"lt-expand", "t.dix"}), ':', false);
    ASSERT_GT(theirs.size(), 4u);
    EXPECT_EQ(expansion("t.fst"), theirs) << entries;
  }
}

TEST_F(Partners, OpenFstMorphologyComesOutWhole) {
  REQUIRE_PROGRAMS("fstcompile", "fstprint");
  directory.write_file("syms.txt",
                       "<eps>\t0\nc\t1\na\t2\nt\t3\ns\t4\n+N\t5\n+Sg\t6\n+Pl\t7\no\t8\nx\t9\ne\t10\nn\t11\n");
  // cat+N+Sg:cat, cat+N+Pl:cats, ox+N+Sg:ox, ox+N+Pl:oxen.
  directory.write_file("t.txt",
                       "0 1 c c\n1 2 a a\n2 3 t t\n3 4 +N <eps>\n4 5 +Sg <eps>\n4 6 +Pl s\n5\n6\n"
                       "0 7 o o\n7 8 x x\n8 9 +N <eps>\n9 5 +Sg <eps>\n9 10 +Pl e\n10 6 <eps> n\n");
  partner({"fstcompile", "--isymbols=syms.txt", "--osymbols=syms.txt", "t.txt", "t.ofst"});
  directory.write_file("t.att", partner({"fstprint", "t.ofst"}));
  import("t", {"--isymbols", "syms.txt"});
  EXPECT_EQ(bare_forms(expansion("t.fst")),
            (FormSet{"cat\tcat+N+Sg", "cats\tcat+N+Pl", "ox\tox+N+Sg", "oxen\tox+N+Pl"}));
}

}  // namespace
}  // namespace morvane::test
