// Flag diacritics against foma: lexc lexicons with flags, compiled by foma and
// imported as they are. morvane-fst analyse and generate and the generator must
// give what foma's flookup gives on the flagged network, for the words of every path
// (also those whose flags fail); the generator the very lines it writes with foma's
// flag-eliminated network; eliminate-flags the minimal transducer of foma's
// eliminate flags; and the export, read back by foma, the same network. First a
// table of small lexicons, one per flag kind and corner, then random ones from fixed
// seeds: MORVANE_FLAG_CASES sets how many all shards run together (200 by default,
// 64 under AddressSanitizer). foma is only run, as an oracle.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/node_index.h"
#include "operations/checks.h"
#include "support/named_case.h"
#include "support/seeded_random.h"
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

constexpr int SHARDS = 16;

using Lines = std::multiset<std::string>;

// The tags of the lexicons, which morvane imports as <+N> and so on.
const char* const TAGS[] = {"+N", "+V", "+Sg", "+Pl"};

// foma's words in morvane's notation: each tag in angle brackets.
std::string in_notation(const std::string& words) {
  std::string text;
  for (size_t i = 0; i < words.size();) {
    bool tag = false;
    for (std::string_view t : TAGS)
      if (std::string_view(words).substr(i).starts_with(t)) {
        text += "<" + std::string(t) + ">";
        i += t.size();
        tag = true;
        break;
      }
    if (!tag) text += words[i++];
  }
  return text;
}

// morvane's text with the tags as foma writes them (the lexicons use no brackets).
std::string as_foma(std::string text) {
  std::erase(text, '<');
  std::erase(text, '>');
  return text;
}

// The lines of a text that are not empty (flookup parts words by empty lines).
Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.insert(line);
  return lines;
}

// Each line of the text once, in sorted order (the words of several paths may be the
// same).
std::string unique_lines(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.insert(line);
  std::string unique;
  for (const std::string& line : lines) unique += line + "\n";
  return unique;
}

class FlagPartners : public FstTest {
 protected:
  void SetUp() override {
    REQUIRE_PROGRAMS("foma", "flookup");
    directory.write_file("empty.att", "0\n");
    ASSERT_EQ(fst({"import-att", "empty.att", "-o", "empty.fst"}).status, 0);
  }

  // Runs foma on the script; it must succeed. Gives what foma wrote.
  std::string foma(const std::string& script) const {
    directory.write_file("script.foma", script);
    ProgramRun run = run_program({"foma", "-q", "-f", "script.foma"}, {}, directory.path());
    EXPECT_EQ(run.status, 0) << script << run.err;
    return run.out;
  }

  // foma compiles NAME.lexc into NAME.fsm and NAME.att, its flags eliminated into
  // NAME-eliminated.att, and writes the upper and lower words of every path, flags
  // disregarded, into NAME.upper and NAME.lower (unless `words` gives them: then
  // both are those words); morvane-fst imports the texts as NAME.fst and
  // NAME-eliminated.fst, the second with the codes of the first.
  void build(const std::string& name, const std::string& lexc, const char* words = nullptr) const {
    directory.write_file(name + ".lexc", lexc);
    std::string script = "read lexc " + name + ".lexc\nsave stack " + name + ".fsm\nwrite att " + name + ".att\n";
    if (words == nullptr)
      script += "set obey-flags OFF\nprint upper-words > " + name + ".upper\nprint lower-words > " + name + ".lower\n";
    script += "eliminate flags\nwrite att " + name + "-eliminated.att\n";
    foma(script);
    if (words != nullptr)
      for (const char* side : {".upper", ".lower"}) directory.write_file(name + side, words);
    ProgramRun flagged = fst({"import-att", name + ".att", "-o", name + ".fst"});
    ASSERT_EQ(flagged.status, 0) << flagged.err;
    ProgramRun eliminated =
        fst({"import-att", "--symbols", name + ".fst", name + "-eliminated.att", "-o", name + "-eliminated.fst"});
    ASSERT_EQ(eliminated.status, 0) << eliminated.err;
  }

  // flookup's lines for the words (down from the upper side with `generate`),
  // each once; and morvane-fst's, its tags written as foma writes them.
  std::set<std::string> flookup(const std::string& name, bool generate, const std::string& words) const {
    std::vector<std::string> arguments = {"flookup", name + ".fsm"};
    if (generate) arguments.insert(arguments.begin() + 1, "-i");
    ProgramRun run = run_program(arguments, words, directory.path());
    EXPECT_EQ(run.status, 0) << run.err;
    Lines lines = lines_of(run.out);
    return {lines.begin(), lines.end()};
  }
  std::set<std::string> lookup(const std::string& name, bool generate, const std::string& words) const {
    ProgramRun run = fst({generate ? "generate" : "analyse", name + ".fst"}, in_notation(words));
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> lines;
    for (const std::string& line : lines_of(run.out)) EXPECT_TRUE(lines.insert(as_foma(line)).second) << line;
    return lines;
  }

  // The generator's output for the words with the suffix file.
  ProgramRun generator(const std::string& morphology, const std::string& suffixes, const std::string& words) const {
    ProgramRun run = run_program({MORVANE_BINARY, morphology, suffixes}, words, directory.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run;
  }

  // Every comparison with foma for the lexicon NAME that build() made.
  void check(const std::string& name, const std::string& about) const {
    const std::string upper = unique_lines(directory.read_file(name + ".upper"));
    const std::string lower = unique_lines(directory.read_file(name + ".lower"));
    EXPECT_EQ(lookup(name, false, lower), flookup(name, false, lower)) << "analyse, " << about;
    EXPECT_EQ(lookup(name, true, upper), flookup(name, true, upper)) << "generate, " << about;

    // The generator with a suffix file of the empty string writes, for each word,
    // what generate finds for it.
    std::string words = in_notation(upper);
    ProgramRun generated = generator(name + ".fst", "empty.fst", words);
    std::set<std::string> expected;
    for (const std::string& line : flookup(name, true, upper)) {
      size_t tab = line.find('\t');
      std::string word = line.substr(0, tab), form = line.substr(tab + 1);
      expected.insert(form == "+?" ? "no result for \"" + word + "\"" : form + "\t" + word);
    }
    std::set<std::string> found;
    for (const std::string& line : lines_of(generated.out)) found.insert(as_foma(line));
    EXPECT_EQ(found, expected) << "generator, " << about;

    // The flag-eliminated transducer gives the generator the very same lines.
    ProgramRun eliminated = fst({"eliminate-flags", name + ".fst", "-o", name + "-ours.fst"});
    ASSERT_EQ(eliminated.status, 0) << eliminated.err;
    EXPECT_EQ(generated.out, generator(name + "-ours.fst", "empty.fst", words).out)
        << "generator with the eliminated file, " << about;
    // foma's eliminate flags is the oracle where its network gives the lines that
    // flookup does: it drops @E flags without obeying them, and keeps the paths
    // through the tests of a feature that nothing on them sets.
    ProgramRun theirs_generated = generator(name + "-eliminated.fst", "empty.fst", words);
    std::set<std::string> theirs_found;
    for (const std::string& line : lines_of(theirs_generated.out)) theirs_found.insert(as_foma(line));
    if (theirs_found == expected) {
      EXPECT_EQ(generated.out, theirs_generated.out) << "generator with foma's eliminated network, " << about;
      std::unique_ptr<Transducer> ours = load(name + "-ours.fst");
      std::unique_ptr<Transducer> theirs = load(name + "-eliminated.fst");
      EXPECT_TRUE(matches(*ours, *theirs) && matches(*theirs, *ours)) << "eliminate-flags, " << about;
      EXPECT_EQ(NodeIndex(*ours).count(), NodeIndex(*theirs).count()) << "eliminate-flags, " << about;
    }

    // The export reads back into foma as the network foma made.
    ProgramRun exported = fst({"export-att", "--bare-names", name + ".fst", "-o", name + "-back.att"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    std::string same = foma("read att " + name + "-back.att\nload stack " + name + ".fsm\ntest equivalent\n");
    EXPECT_NE(same.find("1 (1 = TRUE"), std::string::npos) << "export-att, " << about << same;
  }
};

// ------------------------------------------------------------ the table

// A lexicon in which every setting of the features F and G meets one test: each
// setting is an entry of its own word (a, b, ...), followed by the test and x.
std::string matrix_of(const std::string& test) {
  const std::vector<std::string> settings = {
      "",        "@P.F.V@", "@P.F.W@",        "@N.F.V@",        "@N.F.W@",        "@C.F@",   "@P.F.V@@C.F@",
      "@P.G.V@", "@N.G.W@", "@P.F.V@@P.G.V@", "@N.F.W@@U.F.V@", "@P.F.W@@N.G.V@", "@U.F.V@", "@N.F.V@@N.G.V@"};
  std::string declared = test;
  for (size_t at; (at = declared.find("@@")) != std::string::npos;) declared.replace(at, 2, "@ @");
  std::string lexc = "Multichar_Symbols @P.F.V@ @P.F.W@ @N.F.V@ @N.F.W@ @C.F@ @P.G.V@ @N.G.W@ @N.G.V@ @U.F.V@ " +
                     declared + "\n\nLEXICON Root\n";
  for (size_t i = 0; i < settings.size(); ++i) lexc += settings[i] + std::string(1, 'a' + i) + " Test ;\n";
  return lexc + "\nLEXICON Test\n" + test + "x # ;\n";
}

struct LexiconCase : NamedCase {
  std::string lexc;
  const char* words = nullptr;  // the words to look up, when not every path's
};

class FlagLexicons : public FlagPartners, public testing::WithParamInterface<LexiconCase> {};

TEST_P(FlagLexicons, GiveWhatFomaGives) {
  const LexiconCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(build("t", c.lexc, c.words));
  check("t", c.lexc);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlagLexicons,
    testing::Values(
        LexiconCase{{"RequireValue"}, matrix_of("@R.F.V@")}, LexiconCase{{"RequireSet"}, matrix_of("@R.F@")},
        LexiconCase{{"DisallowValue"}, matrix_of("@D.F.V@")}, LexiconCase{{"DisallowSet"}, matrix_of("@D.F@")},
        LexiconCase{{"Unify"}, matrix_of("@U.F.V@")}, LexiconCase{{"UnifyTwice"}, matrix_of("@U.F.W@@U.F.W@")},
        LexiconCase{{"ClearThenRequire"}, matrix_of("@C.F@@R.F@")}, LexiconCase{{"Equal"}, matrix_of("@E.F.G@")},
        // Flags between the letters of words and tags, and at their ends; two
        // features apart.
        LexiconCase{{"InsideWords"},
                    "Multichar_Symbols +N +Pl +Sg @P.NUM.PL@ @R.NUM.PL@ @D.NUM.PL@ @U.GEN.M@ @U.GEN.F@\n\n"
                    "LEXICON Root\nlea@P.NUM.PL@f Noun ;\nfo@U.GEN.M@x Noun ;\nc@U.GEN.F@at Noun ;\nox Noun ;\n\n"
                    "LEXICON Noun\n+N:0 Number ;\n@U.GEN.M@+N:@U.GEN.M@0 Number ;\n\n"
                    "LEXICON Number\n@D.NUM.PL@+Sg:@D.NUM.PL@0 # ;\n@D.NUM.PL@+Pl:@D.NUM.PL@s # ;\n"
                    "@R.NUM.PL@+Pl00:@R.NUM.PL@ves # ;\n"},
        // A loop through flags, with a path that reads nothing between its flags:
        // the lookups see each (node, flag setting) once.
        LexiconCase{{"CompoundLoop"},
                    "Multichar_Symbols @P.CMP.ON@ @D.CMP.ON@ @R.CMP.ON@ @C.CMP@\n\n"
                    "LEXICON Root\nStem ;\n\n"
                    "LEXICON Stem\nhouse Link ;\nboat Link ;\n@D.CMP.ON@sky # ;\n@R.CMP.ON@end # ;\n\n"
                    "LEXICON Link\n@P.CMP.ON@ Stem ;\n@C.CMP@@P.CMP.ON@@C.CMP@ Stem ;\n# ;\n",
                    "house\nhouseboat\nsky\nhousesky\nend\nboatend\nhousehouseend\nboathouse\n\n"}),
    case_name);

// A paradigm whose flags keep lemmas from the endings that do not fit them, used
// with a suffix file of tags, as the generator is meant to be.
TEST_F(FlagPartners, GeneratorWritesTheParadigmsFomaAllows) {
  ASSERT_NO_FATAL_FAILURE(
      build("nouns",
            "Multichar_Symbols +N +Pl +Sg @P.PL.IRR@ @D.PL.IRR@ @R.PL.IRR@\n\n"
            "LEXICON Root\ncat Noun ;\n@P.PL.IRR@mouse:@P.PL.IRR@mice0 Noun ;\nsheep@P.PL.IRR@ Noun ;\n\n"
            "LEXICON Noun\n+N:0 Number ;\n\n"
            "LEXICON Number\n+Sg:0 # ;\n@D.PL.IRR@+Pl:@D.PL.IRR@s # ;\n@R.PL.IRR@+Pl:@R.PL.IRR@0 # ;\n"));
  compile("suffixes.fst", "<+N><+Sg>\n<+N><+Pl>\n", {"--symbols", "nouns.fst"});
  const std::string lemmas = "cat\nmouse\nsheep\ndog\n";
  ProgramRun generated = generator("nouns.fst", "suffixes.fst", lemmas);
  EXPECT_EQ(generated.out, generator("nouns-eliminated.fst", "suffixes.fst", lemmas).out);
  Lines expected;
  for (const std::string& line :
       flookup("nouns", true, "cat+N+Sg\ncat+N+Pl\nmouse+N+Sg\nmouse+N+Pl\nsheep+N+Sg\nsheep+N+Pl\n")) {
    size_t tab = line.find('\t');
    if (line.substr(tab + 1) != "+?") expected.insert(line.substr(tab + 1) + "\t" + line.substr(0, tab));
  }
  expected.insert("no result for \"dog\"");
  Lines found;
  for (const std::string& line : lines_of(generated.out)) found.insert(as_foma(line));
  EXPECT_EQ(found, expected);
  EXPECT_EQ(found, (Lines{"cat\tcat+N+Sg", "cats\tcat+N+Pl", "mice\tmouse+N+Sg", "mice\tmouse+N+Pl",
                          "sheep\tsheep+N+Sg", "sheep\tsheep+N+Pl", "no result for \"dog\""}));
  // Its lemmas and tag strings, derived, are the letters and the tags around the
  // flags, and give the same paradigms.
  ProgramRun derived_lemmas = fst({"lemmas", "nouns.fst", "-o", "lemmas.txt"});
  ASSERT_EQ(derived_lemmas.status, 0) << derived_lemmas.err;
  EXPECT_EQ(directory.read_file("lemmas.txt"), "cat\nmouse\nsheep\n");
  ASSERT_EQ(fst({"suffixes", "nouns.fst", "-o", "derived.fst"}).status, 0);
  EXPECT_EQ(sorted_lines(fst({"strings", "derived.fst"}).out), (std::vector<std::string>{"<+N><+Pl>", "<+N><+Sg>"}));
  ProgramRun paradigms = generator("nouns.fst", "derived.fst", directory.read_file("lemmas.txt"));
  found.clear();
  for (const std::string& line : lines_of(paradigms.out)) found.insert(as_foma(line));
  expected.erase("no result for \"dog\"");
  EXPECT_EQ(found, expected);
}

// eliminate-flags --feature: foma's eliminate flag, one feature at a time, with the
// other feature's flags kept and still obeyed.
TEST_F(FlagPartners, EliminatingOneFeatureGivesFomasNetwork) {
  ASSERT_NO_FATAL_FAILURE(build("p",
                                "Multichar_Symbols @P.F.V@ @P.G.V@ @R.F.V@ @R.G.V@ @D.G@ @N.F.W@ @U.G.W@ @D.F@\n\n"
                                "LEXICON Root\n@P.F.V@a X ;\n@P.G.V@b X ;\n@N.F.W@@U.G.W@c X ;\nd X ;\n\n"
                                "LEXICON X\n@R.F.V@x # ;\n@R.G.V@y # ;\n@D.G@z # ;\n@U.G.W@@D.F@w # ;\n"));
  for (const char* feature : {"F", "G"}) {
    std::string ours = std::string("p-") + feature;
    ProgramRun eliminated = fst({"eliminate-flags", "--feature", feature, "p.fst", "-o", ours + ".fst"});
    ASSERT_EQ(eliminated.status, 0) << eliminated.err;
    ASSERT_EQ(fst({"export-att", "--bare-names", ours + ".fst", "-o", ours + ".att"}).status, 0);
    std::string same = foma("read lexc p.lexc\neliminate flag " + std::string(feature) + "\nread att " + ours +
                            ".att\ntest equivalent\n");
    EXPECT_NE(same.find("1 (1 = TRUE"), std::string::npos) << feature << same;
  }
}

// ------------------------------------------------------- random lexicons

const char* const FEATURES[] = {"F", "G"};
const char* const VALUES[] = {"V", "W"};

// A random flag of the features F and G; @E.F.G@ only with `equal`.
std::string random_flag(Random& random, bool equal) {
  std::string feature = FEATURES[random.below(2)], value = VALUES[random.below(2)];
  switch (random.below(equal ? 9 : 8)) {
    case 0:
      return "@P." + feature + "." + value + "@";
    case 1:
      return "@N." + feature + "." + value + "@";
    case 2:
      return "@C." + feature + "@";
    case 3:
      return "@R." + feature + "." + value + "@";
    case 4:
      return "@R." + feature + "@";
    case 5:
      return "@D." + feature + "." + value + "@";
    case 6:
      return "@D." + feature + "@";
    case 8:
      return "@E.F.G@";
    default:
      return "@U." + feature + "." + value + "@";
  }
}

// A random acyclic lexicon of sublexicons PREFIX0 (its start), PREFIX1, ...: each
// entry a run of flags, letters, letter pairs and tags leading to a later
// sublexicon or to the end. The symbols it uses are added to `symbols`.
std::string random_lexicon(Random& random, const std::string& prefix, bool equal, std::set<std::string>& symbols) {
  const int lexicons = 2 + random.below(3);
  std::string body;
  for (int l = 0; l < lexicons; ++l) {
    body += "\nLEXICON " + prefix + std::to_string(l) + "\n";
    bool first = true;
    for (int e = 1 + random.below(3); e > 0; --e) {
      std::string upper, lower;
      for (int s = random.below(5); s > 0; --s) {
        switch (random.below(5)) {
          case 0:
          case 1: {
            std::string flag = random_flag(random, equal);
            symbols.insert(flag);
            upper += flag;
            lower += flag;
            break;
          }
          case 2:
            upper += random.chance(50) ? "a" : "b";
            lower += upper.back();
            break;
          case 3:
            upper += random.chance(50) ? "a" : "0";
            lower += random.chance(50) ? "b" : "c";
            break;
          default:
            upper += random.chance(50) ? "+N" : "+Pl";
            lower += random.chance(50) ? "0" : "s";
        }
      }
      std::string entry = upper == lower ? upper : (upper.empty() ? "0" : upper) + ":" + (lower.empty() ? "0" : lower);
      // The first entry leads to the next sublexicon, so that every one is reached.
      int next = first ? l + 1 : l + 1 + random.below(lexicons - l);
      first = false;
      body += entry + " " + (next >= lexicons ? std::string("#") : prefix + std::to_string(next)) + " ;\n";
    }
  }
  return body;
}

// Random lexicons, one for each seed, in one lexc text, each behind a letter of its
// own, so that one build of foma's compares them all: the flag settings start unset
// on each of their paths all the same. @E flags only with `equal`.
std::string random_lexicons(const std::vector<uint64_t>& seeds, bool equal) {
  std::set<std::string> symbols = {"+N", "+Pl"};
  std::string root = "LEXICON Root\n", bodies;
  for (size_t k = 0; k < seeds.size(); ++k) {
    Random random(seeds[k]);
    std::string letter(1, "pqrtuwxy"[k]);
    root += letter + " " + letter + "0 ;\n";
    bodies += random_lexicon(random, letter, equal, symbols);
  }
  std::string lexc = "Multichar_Symbols";
  for (const std::string& symbol : symbols) lexc += " " + symbol;
  return lexc + "\n\n" + root + bodies;
}

class RandomFlagLexicons : public FlagPartners, public testing::WithParamInterface<int> {};

TEST_P(RandomFlagLexicons, GiveWhatFomaGives) {
  const int total = case_count("MORVANE_FLAG_CASES", 200, 64);
  std::vector<uint64_t> seeds;
  for (int i = GetParam(); i < total || !seeds.empty(); i += SHARDS) {
    if (i < total) seeds.push_back(0x666C616773ull + i);
    if (seeds.size() < 8 && i < total) continue;
    // Half of the shards draw @E flags too, which foma's elimination cannot judge.
    std::string lexc = random_lexicons(seeds, GetParam() % 2 == 1);
    std::string name = "c" + std::to_string(i);
    ASSERT_NO_FATAL_FAILURE(build(name, lexc)) << lexc;
    check(name, lexc + "(seeds " + std::to_string(seeds.front()) + " to " + std::to_string(seeds.back()) + ")");
    seeds.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomFlagLexicons, testing::Range(0, SHARDS));

}  // namespace
}  // namespace morvane::test
