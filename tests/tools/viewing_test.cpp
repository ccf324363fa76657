// The viewing subcommands of morvane-fst: print, strings, info, analyse, generate.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

class Inspect : public FstTest {
 protected:
  void SetUp() override { compile("walk.fst", "walk<V>:<><3sg>:s\nwalk<N>:<><Pl>:s\nwalk<V>:<><Inf>:<>\n"); }

  void expect_output(const std::vector<std::string>& arguments, const std::string& input, const std::string& out,
                     const std::string& err = "") {
    ProgramRun run = fst(arguments, input);
    EXPECT_EQ(run.status, 0) << arguments[0];
    EXPECT_EQ(run.out, out) << arguments[0];
    EXPECT_EQ(run.err, err) << arguments[0];
  }
};

TEST_F(Inspect, PrintNumbersTheNodesAsTheFileHoldsThem) {
  Transducer t;  // root -a-> n1 -b-> n2 (final), root -c-> n2
  Node* n1 = t.new_node();
  Node* n2 = t.new_node();
  n2->final = true;
  for (const char* symbol : {"a", "b", "c"}) t.alphabet.add_symbol(symbol);
  t.root.arcs.add_arc(make_label('a', 'a'), n1, t);
  n1->arcs.add_arc(make_label('b', 'b'), n2, t);
  t.root.arcs.add_arc(make_label('c', 'c'), n2, t);
  store(t, "t.fst");
  // The reader turns each arc list round, so a comes first again.
  expect_output({"print", "t.fst"}, "", "0\ta\t1\n0\tc\t2\n1\tb\t2\nfinal: 2\n");
  expect_output({"print"}, directory.read_file("t.fst"), "0\ta\t1\n0\tc\t2\n1\tb\t2\nfinal: 2\n");
}

TEST_F(Inspect, StringsWritesEveryPathAndWarnsOfCycles) {
  ProgramRun strings = fst({"strings", "walk.fst"});
  EXPECT_EQ(sorted_lines(strings.out),
            (std::vector<std::string>{"walk<N>:<><Pl>:s", "walk<V>:<><3sg>:s", "walk<V>:<><Inf>:<>"}));
  compile("a.fst", "a\n");
  ASSERT_EQ(fst({"star", "a.fst", "-o", "loop.fst"}).status, 0);
  const std::string warning =
      "Warning: cyclic transducer: the strings written follow each cycle once (cycles aborted)\n";
  expect_output({"strings", "loop.fst"}, "", "<>\na\n", warning);
  // Two nodes, each final, with two arcs from each to the other: many cuts, one
  // warning.
  Transducer t;
  Node* other = t.new_node();
  t.root.final = other->final = true;
  for (const char* symbol : {"a", "b"}) {
    t.alphabet.add_symbol(symbol);
    Label label = make_label(symbol[0], symbol[0]);
    t.root.arcs.add_arc(label, other, t);
    other->arcs.add_arc(label, &t.root, t);
  }
  store(t, "two.fst");
  ProgramRun two = fst({"strings", "two.fst"});
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(sorted_lines(two.out).size(), 11u);  // after 12 cuts
  EXPECT_EQ(two.err, warning);
}

// What strings writes compiles back to the same string pairs, and strings writes the
// same lines again. `lines` is what strings writes for the lexicon, in byte order.
struct RoundTrip {
  const char* name;
  std::string lexicon;
  std::vector<std::string> lines;
};

TEST_F(Inspect, StringsWritesWhatCompileReadsBackAsTheSamePairs) {
  const RoundTrip cases[] = {
      {"escaped symbols",
       "a\\:b\na:b\n\\<N\\>\n\\#x\nt\\\tu\nback\\\\slash\n",
       {"\\#x", "\\<N\\>", "a:b", "a\\:b", "back\\\\slash", "t\\\tu"}},
      {"tags", "walk<V>:<><3sg>:s\n<N>\n<N>:x<A>\n", {"<N>", "<N>:x<A>", "walk<V>:<><3sg>:s"}},
      // A UTF-8 character on a side of a pair is one symbol of its bytes.
      {"UTF-8 pairs",
       "\xC3\xA4:a\na:\xC3\xA4\nb\xC3\xA4:<>\n<>:\xC3\xB6"
       "c\n\xC3\xB6:\xC3\xA4\n\xE2\x82\xAC:e\n",
       {"<>:\xC3\xB6"
        "c",
        "a:\xC3\xA4", "b\xC3\xA4:<>", "\xC3\xA4:a", "\xC3\xB6:\xC3\xA4", "\xE2\x82\xAC:e"}},
      // The empty string is "<>", not an empty line, which compile skips.
      {"the empty string", "<>\na\n", {"<>", "a"}},
      {"only the empty string", "<>\n", {"<>"}},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    compile("first.fst", c.lexicon);
    ProgramRun first = fst({"strings", "first.fst"});
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(sorted_lines(first.out), c.lines);
    compile("again.fst", first.out);
    EXPECT_EQ(fst({"strings", "again.fst"}).out, first.out);
    EXPECT_EQ(pairs_of("again.fst"), pairs_of("first.fst"));
  }
}

// A transducer with two paths for one string, or an epsilon arc, lists each string
// once.
TEST_F(Inspect, StringsWritesEachStringOnce) {
  Transducer t;
  t.alphabet.add_symbol("a");
  t.alphabet.add_symbol("b");
  Node* end = t.new_node();
  end->final = true;
  for (int i = 0; i < 2; ++i) t.root.arcs.add_arc(make_label('a', 'a'), t.new_node(), t);
  for (Arc* arc = t.root.arcs.labelled; arc != nullptr; arc = arc->next) arc->target->arcs.add_arc(0, end, t);
  t.root.arcs.add_arc(make_label('b', 'b'), end, t);
  store(t, "twice.fst");
  expect_output({"strings", "twice.fst"}, "", "b\na\n");
}

TEST_F(Inspect, StringsShowsUtf8CharactersAndSaysWhereBytesSpellNone) {
  directory.write_file("umlaut.att", "0\t1\t\xC3\xA4\ta\n1\t2\tx\tx\n2\n0\t3\tb\tb\n3\t4\t\xC3\xB6\t\xC3\xB6\n4\n");
  ASSERT_EQ(fst({"import-att", "umlaut.att", "-o", "umlaut.fst"}).status, 0);
  expect_output({"strings", "umlaut.fst"}, "", "\xC3\xA4:ax\nb\xC3\xB6\n");
  Transducer broken;  // a lone continuation byte, and a lead byte to a dead end
  broken.alphabet.add_symbol("\xA4");
  broken.alphabet.add_symbol("\xC3");
  Node* n = broken.new_node();
  broken.root.arcs.add_arc(make_label(0xA4, 0xA4), n, broken);
  broken.root.arcs.add_arc(make_label(0xC3, 0xC3), broken.new_node(), broken);
  n->final = true;
  store(broken, "broken.fst");
  expect_output({"strings", "broken.fst"}, "", "\xA4\n",
                "morvane-fst: warning: some paths hold bytes that spell no UTF-8 character; they are written one "
                "byte a symbol\n");
}

TEST_F(Inspect, AnalyseAndGenerateMapWordsInOppositeDirections) {
  expect_output({"generate", "walk.fst"}, "walk<V><3sg>\nwalk<V><Inf>\nwalks\n",
                "walk<V><3sg>\twalks\nwalk<V><Inf>\twalk\nwalks\t+?\n");
  // The strings of one word come in byte order.
  expect_output({"analyse", "walk.fst"}, "walks\n", "walks\twalk<N><Pl>\nwalks\twalk<V><3sg>\n");
  directory.write_file("words.txt", "walk\n");
  expect_output({"analyse", "walk.fst", "words.txt", "-o", "out.txt"}, "", "");
  EXPECT_EQ(directory.read_file("out.txt"), "walk\twalk<V><Inf>\n");
}

TEST_F(Inspect, BlankLineEndsTheLinesOfEachWord) {
  expect_output({"analyse", "--blank-line", "walk.fst"}, "walks\nwalked\n\n",
                "walks\twalk<N><Pl>\nwalks\twalk<V><3sg>\n\nwalked\t+?\n\n\t+?\n\n");
}

TEST_F(Inspect, AWordWithInfinitelyManyResultsFollowsTheCycleOnce) {
  compile("writes.fst", "<>:a\n");
  ASSERT_EQ(fst({"star", "writes.fst", "-o", "loop.fst"}).status, 0);
  expect_output({"generate", "loop.fst"}, "\na\n", "\t\n\ta\na\t+?\n", "Warning: cyclic analyses (cycle aborted)\n");
}

TEST_F(Inspect, ABadWordIsReportedWithItsLine) {
  for (const char* command : {"analyse", "generate"}) {
    ProgramRun run = fst({command, "walk.fst"}, "walk\nwalk:\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "morvane-fst: standard input:2: Error: incomplete symbol in input file\n");
    // A NUL byte would cut the word short: the line is refused.
    directory.write_file("words.txt", std::string("walk\nwa\0lk\n", 11));
    run = fst({command, "walk.fst", "words.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "morvane-fst: words.txt:2: a NUL byte cannot stand in a word\n");
  }
}

TEST_F(Inspect, InfoCountsAndTellsOfCycles) {
  compile("a.fst", "a\n");
  ASSERT_EQ(fst({"star", "a.fst", "-o", "loop.fst"}).status, 0);
  Transducer silent;  // a loop that writes nothing on the right side
  silent.alphabet.add_symbol("a");
  silent.root.final = true;
  silent.root.arcs.add_arc(make_label('a', 0), &silent.root, silent);
  store(silent, "silent.fst");
  const struct {
    const char* file;
    const char* info;
    const char* err;
  } cases[] = {
      // w a l k, a node after each of <V> and <N>, one final node. Every file read
      // has the symbol <>.
      {"walk.fst",
       "nodes\t8\narcs\t9\nfinal nodes\t1\nepsilon arcs\t0\nsymbols\t11\nlabels\t9\ncyclic\tno\n"
       "right epsilon cycle\tno\n",
       ""},
      {"loop.fst",
       "nodes\t1\narcs\t1\nfinal nodes\t1\nepsilon arcs\t0\nsymbols\t2\nlabels\t1\ncyclic\tyes\n"
       "right epsilon cycle\tno\n",
       ""},
      {"silent.fst",
       "nodes\t1\narcs\t1\nfinal nodes\t1\nepsilon arcs\t0\nsymbols\t2\nlabels\t0\ncyclic\tyes\n"
       "right epsilon cycle\tyes\n",
       "a:<>\n"},
  };
  for (const auto& c : cases) expect_output({"info", c.file}, "", c.info, c.err);
}

}  // namespace
}  // namespace morvane::test
