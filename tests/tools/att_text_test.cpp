// AT&T text import and export.
#include "storage/att_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/printing.h"
#include "operations/checks.h"
#include "operations/minimise.h"

namespace morvane {
namespace {

std::unique_ptr<Transducer> import(const std::string& text, const Alphabet* symbols = nullptr) {
  std::istringstream in(text);
  return read_att(in, "t.att", symbols);
}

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

TEST(Import, BuildsTheGraphOfTheText) {
  const struct {
    const char* text;
    const char* printed;  // the imported transducer in the text printing
  } cases[] = {
      // Weights are ignored; a final line may come before or after the arcs.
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
  };
  for (const auto& c : cases) {
    std::unique_ptr<Transducer> t = import(c.text);
    EXPECT_EQ(printed(*t), c.printed) << c.text;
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
  };
  for (const auto& c : cases) {
    try {
      import(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const char* message) {
      EXPECT_STREQ(message, c.message);
    }
  }
}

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

TEST(Export, WritesArcsThenFinalLineInNumberOrder) {
  Transducer t;
  Node* n1 = t.new_node();
  Node* n2 = t.new_node();
  Character tag = t.alphabet.add_symbol("<N>");
  t.alphabet.add_symbol("a");
  t.alphabet.add_symbol(" ");
  t.root.arcs.add_arc(make_label('a', 0), n1, t);
  t.root.arcs.add_arc(0, n2, t);
  n1->arcs.add_arc(make_label(' ', tag), n2, t);
  n2->final = true;
  // Epsilon list first; node 1 is the epsilon arc's target, entered first.
  EXPECT_EQ(exported(t), "0\t1\t@0@\t@0@\n0\t2\ta\t@0@\n1\n2\t1\t@_SPACE_@\t<N>\n");
}

TEST(Export, RefusesNamesThatCannotStandInAField) {
  for (const char* name : {"<eps>", "@_UNKNOWN_SYMBOL_@", "a\tb"}) {
    Transducer t;
    t.alphabet.define_symbol(name, 500);
    t.root.arcs.add_arc(make_label(500, 500), t.new_node(), t);
    try {
      exported(t);
      ADD_FAILURE() << name;
    } catch (const char* message) {
      EXPECT_EQ(std::string(message), std::string("the symbol '") + name + "' cannot be written in AT&T text");
    }
  }
  Transducer unnamed;
  unnamed.root.arcs.add_arc(make_label(300, 300), unnamed.new_node(), unnamed);
  EXPECT_THROW(exported(unnamed), const char*);
}

TEST(RoundTrip, ImportOfTheExportAcceptsTheSameStringPairs) {
  Alphabet symbols;
  for (const char* name : {"<N>", "<Pl>", "<V>"}) symbols.add_symbol(name);
  std::istringstream words(
      "dog<N>\ndog<N>:<><Pl>:s\nm:mo:iu:cs:ee:<><N>:<><Pl>:<>\nwalk<V>\na b\nk\xC3\xA4:ase\n<>:x\n");
  Transducer original(words, &symbols, false);
  std::unique_ptr<Transducer> minimal = minimise(original);
  std::unique_ptr<Transducer> imported = import(exported(*minimal), &minimal->alphabet);
  std::unique_ptr<Transducer> back = minimise(*imported);
  EXPECT_TRUE(matches(*minimal, *back));
  EXPECT_TRUE(matches(*back, *minimal));
}

}  // namespace
}  // namespace morvane
