// AT&T text import and export.
#include "storage/att_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/printing.h"
#include "operations/checks.h"
#include "operations/minimise.h"

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

// Reads text as if it came from a file called t.att, the name that the expected error messages
// begin with. What the reader notices on the way is left in findings for the caller.
std::unique_ptr<Transducer> import(const std::string& text, const AttReading& reading, AttFindings& findings) {
  std::istringstream in(text);
  return read_att(in, "t.att", reading, findings);
}

// For tests that need no findings: they are dropped here. Without symbols, the names in the text
// get codes of the reader's own choosing.
std::unique_ptr<Transducer> import(const std::string& text, const Alphabet* symbols = nullptr) {
  AttReading reading;
  reading.symbols = symbols;
  AttFindings findings;
  return import(text, reading, findings);
}

// Shows the nodes under the numbers that printing gives them, not under the state numbers of the
// text: the states 7 and 3 appear as 0 and 1.
std::string printed(Transducer& t) {
  std::ostringstream out;
  print(out, t);
  return out.str();
}

std::string exported(Transducer& t) {
  std::ostringstream out;
  write_att(out, t);
  return out.str();
}

// State numbers are local to a section: in the last case both sections have a state 0, and these
// become the separate nodes 1 and 3 below a new root. The two cases before it hold the same Greek
// letter: it is epsilon in the text without @0@, and a letter of two bytes in the text that writes
// @0@.
TEST(Import, BuildsTheGraphOfTheText) {
  const struct {
    const char* text;
    const char* printed;  // the imported transducer in the text printing
  } cases[] = {
      // Weights are dropped; a final line may come before or after the arcs.
      {"0\t1\ta\tb\t0.5\n1\t0.25\n", "0\ta:b\t1\nfinal: 1\n"},
      {"0\n0\t0\tx\tx\n", "final: 0\n0\tx\t0\n"},
      // The state of the first line is the root, whatever its number.
      {"7\t3\ta\ta\n3\n", "0\ta\t1\nfinal: 1\n"},
      // The three spellings of epsilon; a pair of epsilons is an epsilon arc.
      {"0\t1\t@0@\tx\n1\t2\ty\t<eps>\n2\t3\t@_EPSILON_SYMBOL_@\t@0@\n3\n",
       "0\t<>:x\t1\n1\ty:<>\t2\n2\t<>\t3\nfinal: 3\n"},
      // Blank-separated fields; three fields are an arc with equal sides.
      {"0 1  a\n1   2 b c\n2\n", "0\ta\t1\n1\tb:c\t2\nfinal: 2\n"},
      // A character of several UTF-8 bytes becomes one arc per byte, the shorter
      // side padded with epsilon.
      {"0\t1\t\xC3\xA4\ta\n1\n", "0\t\xC3:a\t1\n1\t\xA4:<>\t2\nfinal: 2\n"},
      {"0\t1\t\xE2\x82\xAC\t\xC3\xA4\n1\n", "0\t\xE2:\xC3\t1\n1\t\x82:\xA4\t2\n2\t\xAC:<>\t3\nfinal: 3\n"},
      // Longer names are multi-character symbols, bracketed when they are not yet.
      {"0\t1\t+N\t<Pl>\n1\n", "0\t<+N>:<Pl>\t1\nfinal: 1\n"},
      {"0\t1\t@_SPACE_@\t@_TAB_@\n1\n", "0\t :\t\t1\nfinal: 1\n"},
      // Line ends of either kind and empty lines.
      {"0\t1\ta\ta\r\n\n1\r\n", "0\ta\t1\nfinal: 1\n"},
      {"", ""},
      // lt-print: lines end in a TAB and epsilon is a Greek epsilon, a space is itself.
      {"0\t1\ta\t\xCE\xB5\t0.000000\t\n1\t2\t \tb\t0.000000\t\n2\t0.000000\n", "0\ta:<>\t1\n1\t :b\t2\nfinal: 2\n"},
      // lt-print -H writes epsilon @0@, and the Greek letter is a letter.
      {"0\t1\t\xCE\xB5\t@0@\t0.000000\t\n1\t0.000000\n", "0\t\xCE:<>\t1\n1\t\xB5:<>\t2\nfinal: 2\n"},
      // Its sections are united: the root reaches the start of each by epsilon.
      {"0\t1\ta\ta\t0.000000\t\n1\t0.000000\n--\n0\t1\tb\tb\t0.000000\t\n1\t0.000000\n",
       "0\t<>\t1\n0\t<>\t3\n1\tb\t2\nfinal: 2\n3\ta\t4\nfinal: 4\n"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Transducer> t = import(c.text);
    EXPECT_EQ(printed(*t), c.printed) << c.text;
  }
}

// A weight never changes the graph, it is only counted, and any spelling of zero, such as -0.0 or
// 0.000, does not count. In the first case the lines with 0.5 and 0.25 give 2, while the third
// line adds nothing. An output such as 0.5 is counted as weight-like, but a plain 5 is not, since
// it may well be a real symbol.
TEST(Import, TakesZeroWeightsAndCountsTheOthers) {
  const struct {
    const char* text;
    bool acceptor;
    const char* printed;
    unsigned weighted;
    unsigned weight_like;
  } cases[] = {
      {"0\t1\ta\tb\t0.5\n1\t0.25\n1\t0\n", false, "0\ta:b\t1\nfinal: 1\n", 2, 0},
      {"0\t1\ta\tb\t-0.0\n1\t0.000\n", false, "0\ta:b\t1\nfinal: 1\n", 0, 0},
      // An acceptor: one label field, then the weight.
      {"0 1 c 0.5\n1 2 d\n2 1\n", true, "0\tc\t1\n1\td\t2\nfinal: 2\n", 2, 0},
      // Read as a transducer, the weight of an acceptor line is an output symbol,
      // which is counted so that the user hears of it.
      {"0 1 c 0.5\n1 2 d 1.5\n2\n", false, "0\tc:<0.5>\t1\n1\td:<1.5>\t2\nfinal: 2\n", 0, 2},
      {"0 1 c 5\n1\n", false, "0\tc:5\t1\nfinal: 1\n", 0, 0},
  };
  for (const auto& c : cases) {
    AttReading reading;
    reading.acceptor = c.acceptor;
    // Fresh for each case, so that no count carries over from the one before.
    AttFindings findings;
    std::unique_ptr<Transducer> t = import(c.text, reading, findings);
    EXPECT_EQ(printed(*t), c.printed) << c.text;
    EXPECT_EQ(findings.weighted_lines, c.weighted) << c.text;
    EXPECT_EQ(findings.weight_like_outputs, c.weight_like) << c.text;
    // The first such output is kept as the text spells it, without the brackets that its symbol
    // gets in the graph.
    if (c.weight_like > 0) {
      EXPECT_EQ(findings.first_weight_like, "0.5");
    }
  }
  // Numbers where symbols stand, as fstprint writes them without tables.
  for (auto [text, numbers_only] : {std::pair{"0\t1\t12\t3\n1\t2\t4\t0\n2\n", true}, std::pair{"0\t1\t1\t3\n1\n", true},
                                    std::pair{"0\t1\t12\ta\n1\n", false}, std::pair{"0\n", false}}) {
    // One symbol that is not a number, such as the a of 12:a, is enough to clear the flag, and a
    // text without arcs does not set it either.
    AttFindings found;
    import(text, AttReading(), found);
    EXPECT_EQ(found.numbers_only, numbers_only) << text;
  }
  // With this option a weight other than zero ends the import instead of being counted, on an arc
  // as well as on a final line; a zero is still taken.
  AttReading refusing;
  refusing.refuse_weights = true;
  AttFindings findings;
  EXPECT_EQ(printed(*import("0\t1\ta\ta\t0\n1\n", refusing, findings)), "0\ta\t1\nfinal: 1\n");
  for (const char* text : {"0\t1\ta\ta\t0.5\n", "0\t1\ta\ta\n1\t0.5\n"}) {
    std::string message = thrown_message([&] { import(text, refusing, findings); });
    EXPECT_TRUE(message.ends_with(": the weight 0.5 is refused (only 0 is taken)")) << text << ": " << message;
  }
}

// The table takes a TAB or a blank between name and number and skips the empty line at its end.
// Numbers turn into names first, and the names are then treated like those of a text without
// tables. So 1:3 is a paired with a letter of two bytes, which takes two arcs and an extra node;
// state 1 is therefore printed as 2 and state 2 as 3.
TEST(Import, ReadsLabelNumbersThroughSymbolTables) {
  std::istringstream table_text("<eps>\t0\na\t1\n+N\t2\n\xC3\xA4 3\n\n");
  NumberedSymbols table(table_text, "syms.txt");
  AttReading reading;
  // The reading holds only a pointer to the table, which must therefore outlive the imports below.
  reading.input_numbers = &table;
  reading.output_numbers = &table;
  AttFindings findings;
  std::unique_ptr<Transducer> t = import("0\t1\t1\t3\n1\t2\t2\t0\n2\n", reading, findings);
  EXPECT_EQ(printed(*t), "0\ta:\xC3\t1\n1\t<>:\xA4\t2\n2\t<+N>:<>\t3\nfinal: 3\n");
  // The third field is now the only label, looked up as the number 1, and the 0.0 after it is a
  // weight and not a second number to look up.
  reading.acceptor = true;
  EXPECT_EQ(printed(*import("0 1 1 0.0\n1\n", reading, findings)), "0\ta\t1\nfinal: 1\n");
  const struct {
    const char* text;
    const char* message;
  } errors[] = {
      {"0\t1\tx\t1\n", "t.att:1: 'x' is not a symbol number of syms.txt"},
      {"0\t1\t9\t1\n", "t.att:1: the symbol number 9 is not in syms.txt"},
  };
  // The lines below have an input and an output field; as acceptor lines their last field would be
  // taken for a weight.
  reading.acceptor = false;
  for (const auto& e : errors) {
    EXPECT_EQ(thrown_message([&] { import(e.text, reading, findings); }), e.message) << e.text;
  }
  for (auto [text, message] : {std::pair{"a\n", "syms.txt:1: a line of a symbol table holds a name and its number"},
                               std::pair{"a\t1\nb\t1\n", "syms.txt:2: the number 1 has a name already"},
                               std::pair{"a\t1\nb\t2\na\t3\n", "syms.txt:3: the name a has the number 1 already"}}) {
    // The table is read in its constructor, so the error comes from there. Names and numbers must
    // match one to one: a number given twice is refused just like a name given twice.
    std::istringstream in(text);
    EXPECT_EQ(thrown_message([&] { NumberedSymbols bad(in, "syms.txt"); }), message) << text;
  }
}

TEST(Import, RefusesABadLineWithItsNumberAndTheReason) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"0\t1\t@_UNKNOWN_SYMBOL_@\ta\n",
       "t.att:1: the symbol @_UNKNOWN_SYMBOL_@ is a special marker of another toolkit (such as its "
       "unknown or identity symbol) and has no counterpart here"},
      {"0\t1\ta\ta\n1\t2\tb\t@_IDENTITY_SYMBOL_@\n",
       "t.att:2: the symbol @_IDENTITY_SYMBOL_@ is a special marker of another toolkit (such as its "
       "unknown or identity symbol) and has no counterpart here"},
      {"0\t1\ta\ta\n\nx\t1\ta\tb\n", "t.att:3: 'x' is not a state number"},
      {"0\t99999999999\ta\ta\n", "t.att:1: '99999999999' is not a state number"},
      {"0\t\ta\ta\n", "t.att:1: a state number is missing"},
      {"0\t1\t\ta\n", "t.att:1: empty symbol"},
      {"0\t1\ta\ta\t0\tx\n",
       "t.att:1: a line holds either a final state (state [weight]) or an arc (source target input "
       "output [weight])"},
      {"0\n--\n0\n", "t.att:2: a text holding several transducers cannot be read"},
      {"0\t1\ta\ta\n1\t2\t@P.NUM.SG@\t@0@\n",
       "t.att:2: the flag diacritic @P.NUM.SG@ stands on one side of the arc only; a flag stands on both sides "
       "of its arc (as @P.NUM.SG@:@P.NUM.SG@)"},
      {"0\t1\tb\t@R.NUM@\n",
       "t.att:1: the flag diacritic @R.NUM@ stands on one side of the arc only; a flag stands on both sides of "
       "its arc (as @R.NUM@:@R.NUM@)"},
      {"0\t1\t@P.NUM.SG@\t@P.NUM.PL@\n",
       "t.att:1: the arc pairs two different flag diacritics, @P.NUM.SG@ and @P.NUM.PL@; a flag stands on both "
       "sides of its arc (as @P.NUM.SG@:@P.NUM.SG@)"},
      {"0\t1\t<>\t<>\n",
       "t.att:1: the symbol <> is the empty symbol (epsilon) in morvane's notation and cannot name another "
       "symbol; rename it in the other toolkit (epsilon is written @0@)"},
      {"0\t1\ta\ta\t0.5x\n", "t.att:1: '0.5x' is not a weight"},
      {"0\t1\ta\ta\t0\t\n\t\n",
       "t.att:2: a line holds either a final state (state [weight]) or an arc (source target input "
       "output [weight])"},
      {"0 1 a a\n   \n",
       "t.att:2: a line holds either a final state (state [weight]) or an arc (source target input "
       "output [weight])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thrown_message([&] { import(c.text); }), c.message) << c.text;
  }
  // The length is given because a C string would end at the NUL. The first line takes 8 of the 14
  // bytes, and the remaining 6 end with the NUL itself, so the bad line also has no line end.
  EXPECT_EQ(thrown_message([&] { import(std::string("0\t1\ta\ta\n0\t1\ta\0b\ta\n", 14)); }),
            "t.att:2: the line holds a NUL byte, which no symbol can hold");
}

// A name found in the given alphabet takes its code from there, even the single character a, which
// gets 400 instead of its byte value. Names that it lacks are coded as usual: b by its byte, and
// Tag, once bracketed, by the highest free code.
TEST(Import, GivesNamesTheCodesOfTheSymbolAlphabet) {
  Alphabet symbols;
  symbols.define_symbol("<N>", 300);
  symbols.define_symbol("a", 400);
  std::unique_ptr<Transducer> t = import("0\t1\ta\t<N>\n1\t2\tb\tTag\n2\n", &symbols);
  EXPECT_EQ(t->alphabet.find_symbol("<N>"), 300);
  EXPECT_EQ(t->alphabet.find_symbol("a"), 400);
  EXPECT_EQ(t->alphabet.find_symbol("b"), 'b');
  EXPECT_EQ(t->alphabet.find_symbol("<Tag>"), 65535);
  EXPECT_TRUE(t->alphabet.label_set.contains(make_label(400, 300)));
}

TEST(RoundTrip, FlagDiacriticsKeepTheirNamesAsWritten) {
  const std::string text = "0\t1\t@P.NUM.SG@\t@P.NUM.SG@\n1\t2\tcat\tcat\n2\t3\t@R.NUM@\t@R.NUM@\n3\n";
  std::unique_ptr<Transducer> t = import(text);
  Character flag = static_cast<Character>(t->alphabet.find_symbol("@P.NUM.SG@"));
  EXPECT_TRUE(t->alphabet.label_set.contains(make_label(flag, flag)));
  // Codes are handed out downwards in the order of the text: the first flag took 65535, so <cat>
  // is next.
  EXPECT_EQ(t->alphabet.find_symbol("<cat>"), 65534);
  EXPECT_EQ(exported(*t), "0\t1\t@P.NUM.SG@\t@P.NUM.SG@\n1\t2\t<cat>\t<cat>\n2\t3\t@R.NUM@\t@R.NUM@\n3\n");
  // Bare names leave flags as they are, and never write a bracketed name that
  // would read back as a flag.
  Character bracketed = t->alphabet.add_symbol("<@C.NUM@>");
  // The new arc is written first from the root, so its target becomes node 1 and the nodes of the
  // old path move up by one. Node 1 has no arcs and is not final, so no line starts with it.
  t->root.arcs.add_arc(make_label(bracketed, bracketed), t->new_node(), *t);
  AttWriting bare;
  bare.bare_names = true;
  std::ostringstream out;
  write_att(out, *t, bare);
  EXPECT_EQ(out.str(),
            "0\t1\t<@C.NUM@>\t<@C.NUM@>\n0\t2\t@P.NUM.SG@\t@P.NUM.SG@\n2\t3\tcat\tcat\n"
            "3\t4\t@R.NUM@\t@R.NUM@\n4\n");
}

// The final line of a node follows that node's own arcs and is not saved for the end: the line for
// node 1 comes before the arc that leaves node 2.
TEST(Export, WritesArcsThenFinalLineInNumberOrder) {
  Transducer t;
  Node* n1 = t.new_node();
  Node* n2 = t.new_node();
  Character tag = t.alphabet.add_symbol("<N>");
  // A name of one byte gets that byte as its code, which the labels below rely on when they use
  // 'a' and ' ' directly.
  t.alphabet.add_symbol("a");
  t.alphabet.add_symbol(" ");
  t.root.arcs.add_arc(make_label('a', 0), n1, t);
  t.root.arcs.add_arc(0, n2, t);
  n1->arcs.add_arc(make_label(' ', tag), n2, t);
  n2->final = true;
  // Epsilon list first; node 1 is the epsilon arc's target, entered first.
  // A space is written as itself, as the other toolkits read it back.
  EXPECT_EQ(exported(t), "0\t1\t@0@\t@0@\n0\t2\ta\t@0@\n1\n2\t1\t \t<N>\n");
}

// Brackets are dropped only where the reader would put them back. Without them, <a> and the
// two-byte letter would become plain characters, <<x>> would become the symbol <x>, and <@0@>
// would become epsilon, so these four keep them.
TEST(Export, WritesBareNamesWhereTheyReadBackAsTheSameSymbol) {
  Transducer t;
  Node* n = &t.root;
  for (const char* name : {"<+N>", "<Pl>", "<a>", "<\xC3\xA4>", "<<x>>", "<@0@>", "<>"}) {
    // The comparison goes through std::string because two char pointers would compare addresses.
    // The empty symbol is not added to the alphabet but stands for the code 0, which is written
    // @0@.
    Character c = name == std::string("<>") ? 0 : t.alphabet.add_symbol(name);
    Node* next = t.new_node();
    n->arcs.add_arc(make_label(c, 'z'), next, t);
    // Moving on to the new node makes a chain with one arc per name, so the lines of the output
    // follow the order of the list.
    n = next;
  }
  t.alphabet.add_symbol("z");
  n->final = true;
  AttWriting bare;
  bare.bare_names = true;
  std::ostringstream out;
  write_att(out, t, bare);
  EXPECT_EQ(out.str(),
            "0\t1\t+N\tz\n1\t2\tPl\tz\n2\t3\t<a>\tz\n3\t4\t<\xC3\xA4>\tz\n4\t5\t<<x>>\tz\n5\t6\t<@0@>\tz\n"
            "6\t7\t@0@\tz\n7\n");
}

// Each name would be lost on reading back: <eps> is read as epsilon, @_UNKNOWN_SYMBOL_@ is refused
// by the import, and the TAB would split the field in two.
TEST(Export, RefusesNamesThatCannotStandInAField) {
  for (const char* name : {"<eps>", "@_UNKNOWN_SYMBOL_@", "a\tb"}) {
    Transducer t;
    t.alphabet.define_symbol(name, 500);
    t.root.arcs.add_arc(make_label(500, 500), t.new_node(), t);
    EXPECT_EQ(thrown_message([&] { exported(t); }),
              std::string("the symbol '") + name + "' cannot be written in AT&T text");
  }
  Transducer unnamed;
  unnamed.root.arcs.add_arc(make_label(300, 300), unnamed.new_node(), unnamed);
  // A code on an arc that has no name in the alphabet has nothing to be written as, so the export
  // throws; only the type of what it throws is checked here.
  EXPECT_THROW(exported(unnamed), const char*);
}

// The words cover what the text form has to carry over: multi-character symbols, epsilon on either
// side, a blank as a symbol and a letter of two bytes.
TEST(RoundTrip, ImportOfTheExportAcceptsTheSameStringPairs) {
  Alphabet symbols;
  for (const char* name : {"<N>", "<Pl>", "<V>"}) symbols.add_symbol(name);
  std::istringstream words(
      "dog<N>\ndog<N>:<><Pl>:s\nm:mo:iu:cs:ee:<><N>:<><Pl>:<>\nwalk<V>\na b\nk\xC3\xA4:ase\n<>:x\n");
  Transducer original(words, &symbols, false);
  std::unique_ptr<Transducer> minimal = minimise(original);
  // Passing the alphabet of the exported transducer gives each name its old code again; otherwise
  // the import would number the symbols in the order it meets them, and the labels could differ.
  std::unique_ptr<Transducer> imported = import(exported(*minimal), &minimal->alphabet);
  // The import is minimised as well, so that two minimal graphs are compared and the layout of
  // nodes that the import chose does not matter.
  std::unique_ptr<Transducer> back = minimise(*imported);
  EXPECT_TRUE(matches(*minimal, *back));
  EXPECT_TRUE(matches(*back, *minimal));
}

}  // namespace
}  // namespace morvane
