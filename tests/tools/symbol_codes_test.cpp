// The algebra subcommands on files that give their symbols different codes.
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

class SymbolCodes : public FstTest {
 protected:
  // Compiled apart, the files give their first name the code 65535 and their
  // second 65534.
  void SetUp() override {
    compile("a.fst", "<A>x\n");
    compile("b.fst", "<B>y\n<A>z\n");
    compile("c.fst", "<A>z\n<C>w\n");
  }
  std::vector<std::string> strings_of(const std::string& file) { return sorted_lines(fst({"strings", file}).out); }
};

TEST_F(SymbolCodes, LaterOperandsAreRecodedByName) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> strings;
  } cases[] = {
      {{"union", "a.fst", "b.fst"}, {"<A>x", "<A>z", "<B>y"}},
      {{"concat", "a.fst", "b.fst"}, {"<A>x<A>z", "<A>x<B>y"}},
      {{"intersect", "b.fst", "c.fst"}, {"<A>z"}},
      {{"subtract", "b.fst", "a.fst"}, {"<A>z", "<B>y"}},
      {{"compose", "b.fst", "b.fst"}, {"<A>z", "<B>y"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", "out.fst"});
    ProgramRun run = fst(arguments);
    EXPECT_EQ(run.status, 0) << c.arguments[0] << ": " << run.err;
    EXPECT_EQ(strings_of("out.fst"), c.strings) << c.arguments[0];
  }
  // The result keeps the codes of the first file.
  ASSERT_EQ(fst({"union", "a.fst", "b.fst", "-o", "out.fst"}).status, 0);
  EXPECT_EQ(fst({"generate", "out.fst"}, "<A>x\n<B>y\n").out, "<A>x\t<A>x\n<B>y\t<B>y\n");
}

TEST_F(SymbolCodes, ACodeThatCannotBeMatchedNamesTheFiles) {
  Transducer x;  // <X> under the code of the byte x
  x.alphabet.define_symbol("<X>", 'x');
  x.alphabet.label_set.insert(make_label('x', 'x'));
  x.root.arcs.add_arc(make_label('x', 'x'), x.new_node(), x);
  x.root.arcs.labelled->target->final = true;
  store(x, "x.fst");
  ProgramRun run = fst({"union", "x.fst", "b.fst", "a.fst", "-o", "out.fst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "morvane-fst: a.fst: its symbols cannot be re-coded by name to the codes of x.fst, b.fst (Error: "
            "Character 'x' clashes with symbol <X>. Add a definition for the symbol with an unused character value.); "
            "compile the files with the same --symbols FILE\n");
  EXPECT_FALSE(exists("out.fst"));
}

}  // namespace
}  // namespace morvane::test
