// The algebra subcommands of morvane-fst, each on small compiled files.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

class Algebra : public FstTest {
 protected:
  void SetUp() override {
    compile("A.fst", "ab\nac\n");
    compile("B.fst", "ac\nb\n");
    compile("X.fst", "a:b\n");
    compile("Y.fst", "b:c\nb:d\n");
  }

  // Runs a command writing out.fst, then the words through it with generate: the
  // result column of its lines, "+?" for a word without any.
  std::string generated(std::vector<std::string> arguments, const std::string& words) {
    arguments.insert(arguments.end(), {"-o", "out.fst"});
    ProgramRun made = fst(arguments);
    EXPECT_EQ(made.status, 0) << made.err;
    std::istringstream lines(fst({"generate", "out.fst"}, words).out);
    std::string results;
    for (std::string line; std::getline(lines, line);) results += line.substr(line.find('\t') + 1) + "\n";
    return results;
  }
};

TEST_F(Algebra, CombinesFiles) {
  using Lines = std::vector<std::string>;
  const struct {
    std::vector<std::string> arguments;
    Lines strings;
  } cases[] = {
      {{"union", "A.fst", "B.fst"}, {"ab", "ac", "b"}},
      {{"union", "A.fst", "B.fst", "X.fst"}, {"a:b", "ab", "ac", "b"}},
      {{"concat", "A.fst", "B.fst"}, {"abac", "abb", "acac", "acb"}},
      {{"compose", "X.fst", "Y.fst"}, {"a:c", "a:d"}},
      {{"compose", "X.fst", "Y.fst", "A.fst"}, {}},
      {{"intersect", "A.fst", "B.fst"}, {"ac"}},
      {{"subtract", "A.fst", "B.fst"}, {"ab"}},
      {{"subtract", "A.fst", "X.fst"}, {"ab", "ac"}},  // A's Labels are not among X's
      {{"invert", "Y.fst"}, {"c:b", "d:b"}},
      {{"project", "--left", "Y.fst"}, {"b"}},
      {{"project", "--right", "Y.fst"}, {"c", "d"}},
      {{"minimise", "A.fst"}, {"ab", "ac"}},
      {{"determinise", "A.fst"}, {"ab", "ac"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", "out.fst"});
    ProgramRun made = fst(arguments);
    ASSERT_EQ(made.status, 0) << c.arguments[0] << ": " << made.err;
    EXPECT_EQ(sorted_lines(fst({"strings", "out.fst"}).out), c.strings) << c.arguments[0];
  }
}

TEST_F(Algebra, StarAndNegateMakeInfiniteLanguages) {
  EXPECT_EQ(generated({"star", "A.fst"}, "\nab\nacab\na\n"), "\nab\nacab\n+?\n");
  compile("a.fst", "a\n");
  EXPECT_EQ(generated({"negate", "a.fst"}, "\na\naaa\nb\n"), "\n+?\naaa\n+?\n");
}

// ((ab)*c)*: the minimal (ab)*c has its root on the cycle of ab, and starring it
// must not accept what only loops back to that root.
TEST_F(Algebra, StarOfARootOnACycle) {
  compile("ab.fst", "ab\n");
  compile("c.fst", "c\n");
  ASSERT_EQ(fst({"star", "ab.fst", "-o", "ab-star.fst"}).status, 0);
  ASSERT_EQ(fst({"concat", "ab-star.fst", "c.fst", "-o", "ab-star-c.fst"}).status, 0);
  EXPECT_EQ(generated({"star", "ab-star-c.fst"}, "\nab\ncab\nc\nabc\ncabc\n"), "\n+?\n+?\nc\nabc\ncabc\n");
}

TEST_F(Algebra, PruneAndDeterminiseStoreWhatTheyBuild) {
  Transducer dead_end;  // a, and a branch b that reaches no final node
  Node* end = dead_end.new_node();
  end->final = true;
  dead_end.alphabet.add_symbol("a");
  dead_end.alphabet.add_symbol("b");
  dead_end.root.arcs.add_arc(make_label('a', 'a'), end, dead_end);
  dead_end.root.arcs.add_arc(make_label('b', 'b'), dead_end.new_node(), dead_end);
  store(dead_end, "dead-end.fst");

  Transducer with_epsilon;  // an epsilon arc before a, beside a second a
  Node* middle = with_epsilon.new_node();
  Node* first = with_epsilon.new_node();
  Node* second = with_epsilon.new_node();
  first->final = second->final = true;
  with_epsilon.alphabet.add_symbol("a");
  with_epsilon.root.arcs.add_arc(0, middle, with_epsilon);
  middle->arcs.add_arc(make_label('a', 'a'), first, with_epsilon);
  with_epsilon.root.arcs.add_arc(make_label('a', 'a'), second, with_epsilon);
  store(with_epsilon, "epsilon.fst");

  for (const auto& arguments :
       {std::vector<std::string>{"prune", "dead-end.fst"}, std::vector<std::string>{"determinise", "epsilon.fst"}}) {
    ProgramRun made = fst({arguments[0], arguments[1], "-o", "out.fst"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(fst({"print", "out.fst"}).out, "0\ta\t1\nfinal: 1\n") << arguments[0];
  }
}

// subtract is the difference, also where the files' Labels differ or one file has
// none.
TEST_F(Algebra, SubtractIsTheDifference) {
  compile("cat-dog.fst", "cat\ndog\n");
  compile("cat.fst", "cat\n");
  compile("a.fst", "a\n");
  compile("empty-string.fst", "<>\n");
  EXPECT_EQ(generated({"subtract", "cat-dog.fst", "cat.fst"}, "cat\ndog\n"), "+?\ndog\n");
  EXPECT_EQ(generated({"subtract", "a.fst", "empty-string.fst"}, "a\n\n"), "a\n+?\n");
  EXPECT_EQ(generated({"subtract", "empty-string.fst", "a.fst"}, "a\n\n"), "+?\n\n");
}

// A file does not vouch for being deterministic or minimal, so the commands do the
// work. The file holds {ε, a} as an epsilon arc and an arc a from the root to
// one final node.
TEST_F(Algebra, FlagsOfReadFilesAreNotTrusted) {
  Transducer epsilon_or_a;
  Node* end = epsilon_or_a.new_node();
  end->final = true;
  epsilon_or_a.alphabet.add_symbol("a");
  epsilon_or_a.alphabet.label_set.insert(make_label('a', 'a'));
  epsilon_or_a.root.arcs.add_arc(0, end, epsilon_or_a);
  epsilon_or_a.root.arcs.add_arc(make_label('a', 'a'), end, epsilon_or_a);
  store(epsilon_or_a, "epsilon-or-a.fst");
  compile("a.fst", "a\n");

  EXPECT_EQ(generated({"negate", "epsilon-or-a.fst"}, "\na\naa\n"), "+?\n+?\naa\n");
  EXPECT_EQ(generated({"intersect", "epsilon-or-a.fst", "a.fst"}, "\na\n"), "+?\na\n");
  EXPECT_EQ(generated({"minimise", "epsilon-or-a.fst"}, "\na\naa\n"), "\na\n+?\n");
}

TEST_F(Algebra, ReportsFailuresAndLeavesNoFile) {
  compile("nothing.fst", "");
  // Operands whose codes cannot be matched: symbol_codes_test.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"negate", "nothing.fst"}, "Negation of automaton with undefined alphabet attempted!"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", "out.fst"});
    ProgramRun run = fst(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "morvane-fst: " + c.message + "\n");
    EXPECT_FALSE(exists("out.fst")) << c.arguments[0];
  }
}

}  // namespace
}  // namespace morvane::test
