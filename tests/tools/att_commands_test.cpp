// import-att and export-att through morvane-fst: the round trip and its errors.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

using AttCommands = FstTest;

TEST_F(AttCommands, ImportingTheExportGivesTheSameStringPairs) {
  compile("lexicon.fst", "dog<N>:<><Pl>:s\nmouse<N><Pl>\tmice\nb\xC3\xA4r<N>\na b\n<>:x\n");
  ProgramRun exported = fst({"export-att", "lexicon.fst"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  ProgramRun imported = fst({"import-att"}, exported.out);  // standard input to standard output
  ASSERT_EQ(imported.status, 0) << imported.err;
  directory.write_file("back.fst", imported.out);
  EXPECT_EQ(sorted_lines(fst({"strings", "back.fst"}).out), sorted_lines(fst({"strings", "lexicon.fst"}).out));
}

TEST_F(AttCommands, ImportSplitsUtf8CharactersIntoBytes) {
  directory.write_file("umlaut.att", "0\t1\ta\t\xC3\xA4\t0.0\n1\t2\t<N>\t@0@\n2\t0.0\n");
  ASSERT_EQ(fst({"import-att", "umlaut.att", "-o", "umlaut.fst"}).status, 0);
  // A word written in UTF-8 meets the byte path.
  ProgramRun generated = fst({"generate", "umlaut.fst"}, "a<N>\n");
  EXPECT_EQ(generated.out, "a<N>\t\xC3\xA4\n");
}

// The text's own transducer is stored, its epsilon arc and its two arcs a:b from one
// state kept, but not the arc d into a state that reaches no final state (nor the
// symbol d); --minimise stores the minimal transducer.
TEST_F(AttCommands, ImportKeepsTheTextsTransducerOrStoresItsMinimalForm) {
  directory.write_file("t.att", "0\t1\ta\tb\n0\t2\ta\tb\n1\t3\tc\tc\n2\t3\tc\tc\n0\t4\td\td\n1\t3\t@0@\t@0@\n3\n");
  ASSERT_EQ(fst({"import-att", "t.att", "-o", "imported.fst"}).status, 0);
  EXPECT_EQ(fst({"print", "imported.fst"}).out, "0\ta:b\t1\n0\ta:b\t3\n1\t<>\t2\n1\tc\t2\nfinal: 2\n3\tc\t2\n");
  EXPECT_EQ(fst({"info", "imported.fst"}).out,
            "nodes\t4\narcs\t5\nfinal nodes\t1\nepsilon arcs\t1\nsymbols\t4\nlabels\t2\ncyclic\tno\n"
            "right epsilon cycle\tno\n");
  ASSERT_EQ(fst({"import-att", "--minimise", "t.att", "-o", "minimal.fst"}).status, 0);
  EXPECT_EQ(fst({"print", "minimal.fst"}).out, "0\ta:b\t1\nfinal: 1\n1\tc\t2\nfinal: 2\n");
}

TEST_F(AttCommands, ImportRefusesMarkersWithTheirLine) {
  directory.write_file("any.att", "0\t1\ta\ta\n1\t2\t@_IDENTITY_SYMBOL_@\t@_IDENTITY_SYMBOL_@\n2\n");
  ProgramRun run = fst({"import-att", "any.att", "-o", "any.fst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "morvane-fst: any.att:2: the symbol @_IDENTITY_SYMBOL_@ is a special marker of another toolkit "
            "(such as its unknown or identity symbol) and has no counterpart here\n");
  EXPECT_FALSE(exists("any.fst"));
}

}  // namespace
}  // namespace morvane::test
