// morvane-fst tags, lemmas, suffixes and recode, end to end.
#include <string>

#include "support/algebra_fixtures.h"
#include "support/file_bytes.h"
#include "tools/paradigm_fixture.h"

namespace morvane::test {
namespace {

// The path goes through the build directory, so the example transducers have to be built before
// the tests that read them run.
std::string built_file(const std::string& path) {
  return file_bytes(std::string(MORVANE_BUILD_DIR) + "/examples/" + path);
}

class Paradigms : public ParadigmTest {
 protected:
  // Returns void because gtest's ASSERT macros need that; a failed one leaves only this helper,
  // and the calling test carries on.
  void repeated_then(const std::string& name, const std::string& repeated, const std::string& last);
};

// The lemmas and suffixes of each bundled morphology give back every form it has,
// and the suffixes are those the example ships.
TEST_F(Paradigms, BundledMorphologiesComeBackWhole) {
  for (const std::string language : {"english", "german"}) {
    // Both languages use the same two file names, so the second round overwrites the files of the
    // first.
    directory.write_file("m.fst", built_file(language + "/morphology.fst"));
    directory.write_file("s.fst", built_file(language + "/suffixes.fst"));
    // Has to run before the suffixes are compared below: it is expansion that writes
    // m.fst.suffixes, besides pairing each lemma with each suffix.
    FormSet expanded = expansion("m.fst");
    EXPECT_EQ(expanded, forms_of("m.fst")) << language;
    // Two empty sets would be equal as well, so a minimum size shows that the comparison had
    // something to compare.
    EXPECT_GT(expanded.size(), 30u) << language;
    EXPECT_EQ(sorted_lines(fst({"strings", "m.fst.suffixes"}).out), sorted_lines(fst({"strings", "s.fst"}).out))
        << language;
  }
}

constexpr const char* LEXICON =
    "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\n"
    "a\\:b<N>:<><Sg>:<>\n"      // the lemma a:b
    "x\\<y\\\\<N>:<><Pl>:<>\n"  // the lemma x<y backslash
    "take<b/>off<V>:<>\n"       // a tag within a lemma
    "<>:<Adv>fast<A>:<>\n";     // a tag on the right side only

TEST_F(Paradigms, WritesTagsAndLemmasAsTheNotationReadsThem) {
  compile("m.fst", LEXICON);
  ProgramRun tags = fst({"tags", "m.fst"});
  EXPECT_EQ(tags.status, 0) << tags.err;
  // The side follows from the entries: <N>:<> puts a tag on the left, <>:<Adv> on the right, and
  // <b/> on both.
  EXPECT_EQ(tags.out, "<A>\tleft\n<Adv>\tright\n<N>\tleft\n<Pl>\tleft\n<Sg>\tleft\n<V>\tleft\n<b/>\tboth\n");
  EXPECT_EQ(fst({"tags", "--bare-names", "m.fst"}).out,
            "<A>\tleft\nAdv\tright\n<N>\tleft\nPl\tleft\nSg\tleft\n<V>\tleft\nb/\tboth\n");  // <N>: N is a letter
  ProgramRun lemmas = fst({"lemmas", "m.fst"});
  EXPECT_EQ(lemmas.status, 0) << lemmas.err;
  EXPECT_EQ(lemmas.err, "");
  // A lemma is the left side up to its first tag: take<b/>off<V> gives take, while <Adv>, being on
  // the right only, does not cut fast short. Special characters come out escaped again, so that
  // morvane can read the list.
  EXPECT_EQ(lemmas.out, "a\\:b\ncat\nfast\ntake\nx\\<y\\\\\n");
  ProgramRun suffixes = fst({"suffixes", "m.fst", "-o", "s.fst"});
  EXPECT_EQ(suffixes.status, 0) << suffixes.err;
  // Suffixes start at the first tag on the left, so the letters of off stay in one. Six entries
  // give four suffixes because <N><Sg> and <N><Pl> each serve two lemmas.
  EXPECT_EQ(sorted_lines(fst({"strings", "s.fst"}).out),
            (std::vector<std::string>{"<A>", "<N><Pl>", "<N><Sg>", "<b/>off<V>"}));
  // Every lemma read back by morvane gives its forms.
  EXPECT_EQ(expansion("m.fst"), forms_of("m.fst"));
  // Five lemmas and four suffixes could pair in 20 ways; only the six entries of the lexicon may
  // come back.
  EXPECT_EQ(expansion("m.fst").size(), 6u);
}

// Compiles `name` as any number of the strings of `repeated` followed by one of `last`.
void Paradigms::repeated_then(const std::string& name, const std::string& repeated, const std::string& last) {
  compile("repeated.fst", repeated);
  compile("last.fst", last);
  // The star includes zero repetitions, so the strings of `last` alone belong to the result too.
  ASSERT_EQ(fst({"star", "repeated.fst", "-o", "star.fst"}).status, 0);
  ASSERT_EQ(fst({"concat", "star.fst", "last.fst", "-o", name}).status, 0);
}

TEST_F(Paradigms, CutsTheCyclesOfACompoundingMorphologyWithAWarning) {
  repeated_then("m.fst", "cat<N><Cmp>\ndog<N><Cmp>\n", "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\n");
  ProgramRun cut = fst({"suffixes", "m.fst", "-o", "s.fst"});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.err,
            "morvane-fst: warning: m.fst: the morphology is cyclic after a tag (compounding, for instance), so its tag "
            "strings are endless: those that go round a cycle were left out (--max-length N keeps every one of at "
            "most N symbols instead)\n");
  // With no trip round the cycle only the endings of the last word remain.
  EXPECT_EQ(sorted_lines(fst({"strings", "s.fst"}).out), (std::vector<std::string>{"<N><Pl>", "<N><Sg>"}));
  ProgramRun bounded = fst({"suffixes", "--max-length", "7", "m.fst", "-o", "s.fst"});
  EXPECT_EQ(bounded.err, "morvane-fst: warning: m.fst: tag strings of more than 7 symbols were left out\n");
  // A tag counts as one symbol: <N><Cmp>cat<N><Pl> has 2 + 3 + 2 = 7 and just fits, while one more
  // compound part would make 12.
  EXPECT_EQ(sorted_lines(fst({"strings", "s.fst"}).out),
            (std::vector<std::string>{"<N><Cmp>cat<N><Pl>", "<N><Cmp>cat<N><Sg>", "<N><Pl>", "<N><Sg>"}));
  ProgramRun lemmas = fst({"lemmas", "m.fst"});
  // The cycle is entered only after a tag, where the lemma has already ended, so the lemmas are
  // finite and no warning is due.
  EXPECT_EQ(lemmas.out, "cat\ndog\n");
  EXPECT_EQ(lemmas.err, "");
  // A guesser is cyclic within its lemmas.
  repeated_then("guesser.fst", "a\nb\n", "<Guess>\n");
  ProgramRun guessed = fst({"lemmas", "--max-length", "1", "guesser.fst"});
  EXPECT_EQ(guessed.status, 0);
  // The first line is the empty lemma, from zero repetitions; without a bound, below, it is the
  // only one that goes round no cycle.
  EXPECT_EQ(guessed.out, "\na\nb\n");
  EXPECT_EQ(guessed.err, "morvane-fst: warning: guesser.fst: lemmas of more than 1 symbols were left out\n");
  guessed = fst({"lemmas", "guesser.fst"});
  EXPECT_EQ(guessed.out, "\n");
  EXPECT_EQ(guessed.err,
            "morvane-fst: warning: guesser.fst: the morphology is cyclic within its lemmas (a guesser, for instance), "
            "so its lemmas are endless: those that go round a cycle were left out (--max-length N keeps every one of "
            "at most N symbols instead)\n");
}

TEST_F(Paradigms, RecodeGivesASuffixFileTheCodesOfItsMorphology) {
  compile("m.fst", "cat<N>:<><Sg>:<>\ncat<N>:<><Pl>:s\n");
  compile("apart.fst", "<Pl>\n<N>\n<Sg>\n");  // the same tags under other codes
  compile("s.fst", "<N><Sg>\n<N><Pl>\n", {"--symbols", "apart.fst"});
  // Shows first that the differing codes do fail, so that the success after recode means
  // something.
  ProgramRun clash = generator({"m.fst", "s.fst"}, "cat\n");
  EXPECT_EQ(clash.status, 1);
  // rfind from position 0 can match only at the start, so this checks the beginning of the message
  // and leaves the symbol open.
  EXPECT_EQ(clash.err.rfind("standard input:1: reinserting symbol '", 0), 0u) << clash.err;
  ProgramRun recoded = fst({"recode", "--symbols", "m.fst", "s.fst", "-o", "recoded.fst"});
  ASSERT_EQ(recoded.status, 0) << recoded.err;
  ProgramRun forms = generator({"m.fst", "recoded.fst"}, "cat\n");
  EXPECT_EQ(forms.status, 0) << forms.err;
  EXPECT_EQ(forms.out, "cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n");
}

TEST_F(Paradigms, RefusesWhatCannotBeDone) {
  compile("m.fst", "cat<N>:<>\n");
  Transducer x;  // <X> under the code of the byte x
  // bytes.fst needs the code of x for the letter itself, so taking over the codes of this file by
  // name must clash.
  x.alphabet.define_symbol("<X>", 'x');
  test::add_path(x, "<X>");
  store(x, "x.fst");
  compile("bytes.fst", "x\n");
  Transducer many;  // 2^24 lemmas: a or b at each of 24 places
  Node* at = &many.root;
  for (int i = 0; i < 24; ++i) {
    Node* next = test::arc(many, at, "a");
    // Both arcs lead to the same node, so the file stays small while the lemmas double at each
    // place: 2^24 is 16777216, above the limit of 10000000, where 23 places would give only
    // 8388608.
    test::arc(many, at, "b", next);
    at = next;
  }
  test::arc(many, at, "<N>", test::final_node(many));
  store(many, "many.fst");
  // The two numeric cases lie just outside the accepted range: 0 below 1, and 4294967296, which is
  // 2^32, one above the largest value.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"recode", "m.fst"}, "morvane-fst: recode: name the file whose codes to take with --symbols FILE\n"},
      {{"recode", "--symbols", "x.fst", "bytes.fst"},
       "morvane-fst: bytes.fst: its symbols cannot be re-coded by name to the codes of x.fst (Error: Character 'x' "
       "clashes with symbol <X>. Add a definition for the symbol with an unused character value.)\n"},
      {{"lemmas", "many.fst"},
       "morvane-fst: many.fst: more than 10000000 lemmas, too many to list: give a bound on their length "
       "(--max-length N)\n"},
      {{"lemmas", "--max-length", "0", "m.fst"},
       "morvane-fst: lemmas: --max-length takes a whole number from 1 to 4294967295, not '0'\n"},
      {{"suffixes", "--max-length", "4294967296", "m.fst"},
       "morvane-fst: suffixes: --max-length takes a whole number from 1 to 4294967295, not '4294967296'\n"},
      {{"suffixes", "--max-length"}, "morvane-fst: suffixes: the option --max-length needs a value\n"},
      {{"tags", "--max-length", "2", "m.fst"},
       "morvane-fst: tags: unknown option --max-length (see morvane-fst tags --help)\n"},
  };
  for (const auto& c : cases) {
    ProgramRun run = fst(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message);
    // A refused command must leave standard output empty, so no partial list can be taken for a
    // result.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace morvane::test
