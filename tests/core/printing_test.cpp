/*
 * Checks the text form of a Transducer: one line per arc with source number, label and target
 * number, and a "final:" line ahead of the arcs of each final node. Each case builds a graph in an
 * empty Transducer, prints it to a string and compares the whole text, so the order of nodes and
 * arcs counts too. The later tests compare the numbers with a NodeIndex and check that the
 * stream's format settings neither affect the output nor get lost.
 */
#include "core/printing.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "core/node_index.h"
#include "support/algebra_fixtures.h"
#include "support/named_case.h"

namespace morvane {
namespace {

using test::case_name;
using test::NamedCase;

using test::add_path;
using test::arc;

std::string printed(Transducer& t) {
  std::ostringstream out;
  print(out, t);
  return out.str();
}

// The inner braces in the cases below fill the NamedCase base, and case_name at the end of the
// list supplies the test names.
struct PrintCase : NamedCase {
  std::function<void(Transducer&)> build;
  const char* expected;
};

class PrintCases : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintCases, WritesNodesInNumberOrderAndArcsInListOrder) {
  Transducer t;
  GetParam().build(t);
  // A root that is not final and has no arcs gives no line at all, hence the empty text for the
  // first case.
  EXPECT_EQ(printed(t), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrintCases,
    testing::Values(PrintCase{{"Empty"}, [](Transducer&) {}, ""},
                    PrintCase{{"FinalRootOnly"}, [](Transducer& t) { t.root.final = true; }, "final: 0\n"},
                    PrintCase{{"Path"}, [](Transducer& t) { add_path(t, "a b"); }, "0\ta\t1\n1\tb\t2\nfinal: 2\n"},
                    PrintCase{{"PairAndEpsilonTexts"},
                              [](Transducer& t) { add_path(t, "a:b <>:c d:<> <>"); },
                              "0\ta:b\t1\n1\t<>:c\t2\n2\td:<>\t3\n3\t<>\t4\nfinal: 4\n"},
                    PrintCase{{"UnnamedCharacters"},
                              [](Transducer& t) {
                                Node* n = t.new_node();
                                // Neither code has a name in this Alphabet, so each side prints as
                                // a backslash and the decimal code.
                                t.root.arcs.add_arc(make_label(300, 10), n, t);
                                n->final = true;
                              },
                              "0\t\\300:\\10\t1\nfinal: 1\n"},
                    // Epsilon arcs come first and lists run newest first, so the epsilon
                    // target D is 1 and y's target B comes before x's target A; the self-loop,
                    // the arc back to the root and the second arc into C change no number.
                    PrintCase{{"OrderAndSharedTargets"},
                              [](Transducer& t) {
                                Node* a = arc(t, &t.root, "x");
                                Node* b = arc(t, &t.root, "y");
                                Node* d = arc(t, &t.root, "<>");
                                Node* c = arc(t, a, "z");
                                // The walk goes through b before a, so c is numbered 3 from here
                                // and a comes last with 4.
                                arc(t, b, "w", c);
                                arc(t, c, "c", c);
                                // Added after the self-loop, so it is printed first: "3 r 0" comes
                                // before "3 c 3".
                                arc(t, c, "r", &t.root);
                                d->final = true;
                                c->final = true;
                              },
                              "0\t<>\t1\n0\ty\t2\n0\tx\t4\n"
                              "final: 1\n"
                              "2\tw\t3\n"
                              "final: 3\n3\tr\t0\n3\tc\t3\n"
                              "4\tz\t3\n"}),
    case_name);

TEST(Print, AgreesWithNodeIndexAndRepeatsItself) {
  Transducer t;
  Node* a = arc(t, &t.root, "a");
  arc(t, &t.root, "b", a);
  // arc() returns the target node, so it is the new node that becomes final, not a.
  arc(t, a, "c", t.new_node())->final = true;
  std::string first = printed(t);
  std::ostringstream again;
  again << t << "end";
  EXPECT_EQ(again.str(), first + "end");
  // Built after two printings, this index must still number the nodes as the printed text does.
  NodeIndex index(t);
  EXPECT_EQ(index.number(a), 1);
  EXPECT_EQ(first, "0\tb\t1\n0\ta\t1\n1\tc\t2\nfinal: 2\n");
}

// Node numbers come out in decimal on a stream set to another format, which stays
// set afterwards.
TEST(Print, WritesDecimalWhateverTheStreamsFlags) {
  Transducer t;
  Node* last = &t.root;
  // Eleven arcs bring the node numbers up to 11; 10 and 11 would read a and b in hexadecimal even
  // without a base prefix.
  for (int i = 0; i < 11; ++i) last = arc(t, last, "a");
  last->final = true;
  std::ostringstream out;
  out << std::hex << std::showbase << std::showpos << std::setw(6) << std::setfill('*');
  const std::ios_base::fmtflags flags = out.flags();
  print(out, t);
  std::string expected;
  for (int i = 0; i < 11; ++i) expected += std::to_string(i) + "\ta\t" + std::to_string(i + 1) + "\n";
  EXPECT_EQ(out.str(), expected + "final: 11\n");
  EXPECT_EQ(out.flags(), flags);
  // Standard inserters for numbers and strings reset the width to 0, so finding 6 here shows that
  // printing did not use up the caller's setting.
  EXPECT_EQ(out.width(), 6);
  EXPECT_EQ(out.fill(), '*');
}

}  // namespace
}  // namespace morvane
