// morvane-fst and morvane with flag diacritics, on one small imported file: what
// each command shows, obeys or refuses. (flag_partners_test.cpp compares the
// semantics with foma's.)
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

// cat and sheep with the tags N and Sg or Pl; the flags keep the plural -s from
// sheep (PL set to IRR) and the bare plural from cat; the feature G is only tested.
constexpr const char* NOUNS_ATT =
    "0\t1\tc\tc\n1\t2\ta\ta\n2\t3\tt\tt\n0\t4\t@P.PL.IRR@\t@P.PL.IRR@\n4\t5\ts\ts\n5\t6\th\th\n6\t7\te\te\n"
    "7\t8\te\te\n8\t9\tp\tp\n9\t3\t@0@\t@0@\n3\t10\t<N>\t@0@\n10\t11\t<Sg>\t@0@\n10\t12\t@D.PL.IRR@\t@D.PL.IRR@\n"
    "12\t11\t<Pl>\ts\n10\t13\t@R.PL.IRR@\t@R.PL.IRR@\n13\t14\t@D.G@\t@D.G@\n14\t11\t<Pl>\t@0@\n11\n";

class Flags : public FstTest {
 protected:
  void SetUp() override {
    directory.write_file("nouns.att", NOUNS_ATT);
    ProgramRun imported = fst({"import-att", "nouns.att", "-o", "nouns.fst"});
    ASSERT_EQ(imported.status, 0) << imported.err;
  }

  void expect_output(const std::vector<std::string>& arguments, const std::string& input, const std::string& out,
                     const std::string& err = "", int status = 0) {
    ProgramRun run = fst(arguments, input);
    EXPECT_EQ(run.status, status) << arguments[0];
    EXPECT_EQ(run.out, out) << arguments[0];
    EXPECT_EQ(run.err, err) << arguments[0];
  }
};

TEST_F(Flags, LookupsObeyThemAndNeverWriteThem) {
  expect_output({"analyse", "nouns.fst"}, "cats\ncat\nsheep\nsheeps\n",
                "cats\tcat<N><Pl>\ncat\tcat<N><Sg>\nsheep\tsheep<N><Pl>\nsheep\tsheep<N><Sg>\nsheeps\t+?\n");
  expect_output({"generate", "nouns.fst"}, "cat<N><Pl>\nsheep<N><Pl>\n", "cat<N><Pl>\tcats\nsheep<N><Pl>\tsheep\n");
}

TEST_F(Flags, StringsShowThemOrHideThemWithThePathsTheyFail) {
  ProgramRun strings = fst({"strings", "nouns.fst"});
  EXPECT_EQ(strings.status, 0);
  EXPECT_EQ(sorted_lines(strings.out),
            (std::vector<std::string>{"@P.PL.IRR@sheep<N>:<><Sg>:<>", "@P.PL.IRR@sheep<N>:<>@D.PL.IRR@<Pl>:s",
                                      "@P.PL.IRR@sheep<N>:<>@R.PL.IRR@@D.G@<Pl>:<>", "cat<N>:<><Sg>:<>",
                                      "cat<N>:<>@D.PL.IRR@<Pl>:s", "cat<N>:<>@R.PL.IRR@@D.G@<Pl>:<>"}));
  ProgramRun hidden = fst({"strings", "--hide-flags", "nouns.fst"});
  EXPECT_EQ(hidden.status, 0);
  EXPECT_EQ(sorted_lines(hidden.out), (std::vector<std::string>{"cat<N>:<><Pl>:s", "cat<N>:<><Sg>:<>",
                                                                "sheep<N>:<><Pl>:<>", "sheep<N>:<><Sg>:<>"}));
  ProgramRun printed = fst({"print", "nouns.fst"});
  EXPECT_NE(printed.out.find("\t@R.PL.IRR@\t"), std::string::npos) << printed.out;
}

// The algebra takes flags as the symbols they are; where that is not what they mean,
// a warning says so.
TEST_F(Flags, AlgebraThatMatchesFlagsAsSymbolsWarns) {
  const std::string warning =
      "morvane-fst: warning: nouns.fst holds flag diacritics, which % matches as ordinary symbols, not by what "
      "they mean; for that, run eliminate-flags on it first\n";
  for (const char* command : {"compose", "intersect", "subtract"}) {
    ProgramRun run = fst({command, "nouns.fst", "nouns.fst", "-o", "out.fst"});
    EXPECT_EQ(run.status, 0) << command;
    std::string expected = warning;
    expected.replace(expected.find('%'), 1, command);
    EXPECT_EQ(run.err, expected + expected) << command;
  }
  ProgramRun negated = fst({"negate", "nouns.fst", "-o", "out.fst"});
  EXPECT_EQ(negated.err, std::string(warning).replace(warning.find('%'), 1, "negate"));
  for (const char* command : {"union", "concat"}) {
    ProgramRun run = fst({command, "nouns.fst", "nouns.fst", "-o", std::string(command) + ".fst"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.err, "") << command;
  }
  // Both keep every path's flags in order, obeyed as before; in a concatenation the
  // settings of the first word hold on in the second, as in foma.
  expect_output({"analyse", "union.fst"}, "sheep\n", "sheep\tsheep<N><Pl>\nsheep\tsheep<N><Sg>\n");
  expect_output({"analyse", "concat.fst"}, "catsheep\nsheepcats\nsheepsheep\n",
                "catsheep\tcat<N><Sg>sheep<N><Pl>\ncatsheep\tcat<N><Sg>sheep<N><Sg>\nsheepcats\t+?\n"
                "sheepsheep\tsheep<N><Pl>sheep<N><Pl>\nsheepsheep\tsheep<N><Pl>sheep<N><Sg>\n"
                "sheepsheep\tsheep<N><Sg>sheep<N><Pl>\nsheepsheep\tsheep<N><Sg>sheep<N><Sg>\n");
}

TEST_F(Flags, EliminateFlagsKeepsWhatTheyAllowAndTheFeaturesNotNamed) {
  ASSERT_EQ(fst({"eliminate-flags", "nouns.fst", "-o", "plain.fst"}).status, 0);
  EXPECT_EQ(sorted_lines(fst({"strings", "plain.fst"}).out),
            sorted_lines(fst({"strings", "--hide-flags", "nouns.fst"}).out));
  expect_output({"analyse", "plain.fst"}, "sheep\n", "sheep\tsheep<N><Pl>\nsheep\tsheep<N><Sg>\n");
  // Only G's flag goes; the flags of PL stay, and are still obeyed.
  ASSERT_EQ(fst({"eliminate-flags", "--feature", "G", "nouns.fst", "-o", "some.fst"}).status, 0);
  ProgramRun some = fst({"strings", "some.fst"});
  EXPECT_EQ(some.out.find("@D.G@"), std::string::npos) << some.out;
  EXPECT_NE(some.out.find("@R.PL.IRR@"), std::string::npos) << some.out;
  expect_output({"analyse", "some.fst"}, "sheep\ncats\n",
                "sheep\tsheep<N><Pl>\nsheep\tsheep<N><Sg>\ncats\tcat<N><Pl>\n");
  expect_output({"eliminate-flags", "--feature", "NUM", "nouns.fst", "-o", "none.fst"}, "", "",
                "morvane-fst: nouns.fst: no flag diacritic has the feature NUM\n", 1);
  EXPECT_FALSE(exists("none.fst"));
}

TEST_F(Flags, EliminateFlagsRefusesAFlagOnOneSide) {
  Transducer t;
  Character flag = t.alphabet.add_symbol("@P.F.V@");
  t.alphabet.add_symbol("a");
  t.root.arcs.add_arc(make_label(flag, 'a'), t.new_node(), t);
  t.root.arcs.labelled->target->final = true;
  store(t, "one-sided.fst");
  expect_output({"eliminate-flags", "one-sided.fst"}, "", "",
                "morvane-fst: one-sided.fst: the arc @P.F.V@:a holds a flag diacritic on one side only or two "
                "different ones, which cannot be eliminated; a flag stands on both sides of its arc\n",
                1);
}

// A file with flags on one side of some arcs, which import-att refuses but the
// algebra can make: the side a lookup reads decides, as in foma's flookup (whose
// results these are): a flag read is applied, a flag written is written as nothing.
TEST_F(Flags, LookupsReadAFlagOnTheSideTheyRead) {
  Transducer t;
  auto c = [&t](const char* name) { return static_cast<Character>(t.alphabet.add_symbol(name)); };
  std::vector<Node*> n{&t.root};
  for (int i = 1; i <= 6; ++i) n.push_back(t.new_node());
  auto arc = [&](int from, int to, Character left, Character right) {
    n[from]->arcs.add_arc(make_label(left, right), n[to], t);
  };
  arc(0, 1, c("@P.F.V@"), c("p"));
  arc(1, 2, c("x"), c("x"));
  arc(0, 2, c("y"), c("y"));
  arc(2, 3, c("@R.F.V@"), c("@R.F.V@"));
  arc(2, 4, c("@D.F@"), c("q"));
  arc(0, 5, c("@P.F.V@"), c("@D.F@"));
  arc(5, 6, c("@R.F.V@"), c("@R.F.V@"));
  for (int i : {3, 4, 6}) n[i]->final = true;
  store(t, "sides.fst");
  expect_output({"analyse", "sides.fst"}, "px\nyq\npxq\n\n", "px\t+?\nyq\ty\npxq\tx\n\t+?\n");
  expect_output({"generate", "sides.fst"}, "x\ny\n\n", "x\tpx\ny\tyq\n\t\n");
  // The generator reads the left side, as generate does.
  directory.write_file("empty.att", "0\n");
  ASSERT_EQ(fst({"import-att", "empty.att", "-o", "empty.fst"}).status, 0);
  ProgramRun generated = run_program({MORVANE_BINARY, "sides.fst", "empty.fst"}, "x\ny\n\n", directory.path());
  EXPECT_EQ(sorted_lines(generated.out), (std::vector<std::string>{"\t", "px\tx", "yq\ty"}));
}

TEST_F(Flags, TheGeneratorWritesTheFormsOfTheFlagFreeMorphology) {
  compile("suffixes.fst", "<N><Sg>\n<N><Pl>\n");
  directory.write_file("nouns.att", NOUNS_ATT);
  ASSERT_EQ(fst({"import-att", "--symbols", "suffixes.fst", "nouns.att", "-o", "nouns.fst"}).status, 0);
  ASSERT_EQ(fst({"eliminate-flags", "nouns.fst", "-o", "plain.fst"}).status, 0);
  const std::string words = "cat\nsheep\ndog\n";
  ProgramRun flagged = run_program({MORVANE_BINARY, "nouns.fst", "suffixes.fst"}, words, directory.path());
  ProgramRun plain = run_program({MORVANE_BINARY, "plain.fst", "suffixes.fst"}, words, directory.path());
  EXPECT_EQ(flagged.status, 0);
  EXPECT_EQ(flagged.err, "");
  EXPECT_EQ(flagged.out, plain.out);
  // Each worker composes with its own copy of the flagged arcs.
  EXPECT_EQ(run_program({MORVANE_BINARY, "-j", "2", "nouns.fst", "suffixes.fst"}, words, directory.path()).out,
            flagged.out);
  EXPECT_EQ(sorted_lines(flagged.out),
            (std::vector<std::string>{"cat\tcat<N><Sg>", "cats\tcat<N><Pl>", "no result for \"dog\"",
                                      "sheep\tsheep<N><Pl>", "sheep\tsheep<N><Sg>"}));
}

}  // namespace
}  // namespace morvane::test
