/*
 * Checks how strings are read off a transducer's paths: print_strings and generate_string write
 * path labels as text, and analyse_string and generate_from_string map a text from one side of the
 * paths to the other. Each test builds a small transducer, calls the routine inside run, and
 * compares the captured out and err text exactly. Expected line order depends on the order of the
 * build calls, because newer arcs are visited first. The overloads that take a routine are tested
 * against the file overloads, so the two must change together.
 */
#include "core/string_generation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/algebra_fixtures.h"
#include "support/captured_output.h"
#include "support/named_case.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

using test::case_name;
using test::NamedCase;

using test::add_path;
using test::arc;
using test::long_path;
using test::MemoryFile;
using test::run;
using test::Written;

const char* const WARNING = "Warning: cyclic analyses (cycle aborted)\n";

// ------------------------------------------------------------ print_strings

struct StringsCase : NamedCase {
  // Receives an empty transducer and adds the shape of the case to it.
  std::function<void(Transducer&)> build;
  const char* out;
  // A std::string rather than a const char*, because CutsOnly joins several warnings at run time.
  std::string err;
  // A yes or no result, not a count: PrefixesAndBranchOrder writes four lines and still expects 1.
  int found;
};

class PrintStringsCases : public testing::TestWithParam<StringsCase> {};

TEST_P(PrintStringsCases, WritesEveryPathOnceAndCutsCycles) {
  Transducer t;
  GetParam().build(t);
  // -1 matches no expected value, so a callback that never ran cannot pass as "nothing found".
  int found = -1;
  Written written = run([&](FILE* file) { found = print_strings(t, file); });
  EXPECT_EQ(written.out, GetParam().out);
  EXPECT_EQ(written.err, GetParam().err);
  EXPECT_EQ(found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrintStringsCases,
    testing::Values(StringsCase{{"Empty"}, [](Transducer&) {}, "", "", 0},
                    StringsCase{{"FinalRoot"}, [](Transducer& t) { t.root.final = true; }, "\n", "", 1},
                    StringsCase{{"DeadPath"}, [](Transducer& t) { arc(t, &t.root, "a"); }, "", "", 0},
                    // A final node's string comes before those that extend it; branches follow
                    // the epsilon list, then the labelled list, newest first.
                    StringsCase{{"PrefixesAndBranchOrder"},
                                [](Transducer& t) {
                                  add_path(t, "a b");
                                  // The head of the labelled list is the arc a only while no other
                                  // path has been added. After the next add_path it would be c:d
                                  // and the wrong node would become final.
                                  t.root.arcs.labelled->target->final = true;
                                  add_path(t, "c:d");
                                  add_path(t, "<> e:<>");
                                },
                                "<>e:<>\nc:d\na\nab\n",
                                "",
                                1},
                    // A node reached along two paths is expanded for each of them.
                    StringsCase{{"Diamond"},
                                [](Transducer& t) {
                                  // f is the final end of x, and y is linked to that same node, so
                                  // f yields one line for each arc into it.
                                  Node* f = add_path(t, "x");
                                  arc(t, &t.root, "y", f);
                                  add_path(t, "z");
                                },
                                "z\ny\nx\n",
                                "",
                                1},
                    StringsCase{{"SelfLoop"},
                                [](Transducer& t) {
                                  // The first entry to f writes t, the second, through a, writes
                                  // ta, and the third is cut with a single warning.
                                  Node* f = add_path(t, "t");
                                  arc(t, f, "a", f);
                                },
                                "t\nta\n",
                                WARNING,
                                1},
                    // The root is expanded a second time when the cycle returns to it, and
                    // the third entry is cut.
                    StringsCase{{"CycleThroughRoot"},
                                [](Transducer& t) {
                                  t.root.final = true;
                                  // The inner call runs first and returns the new node after a,
                                  // from which b then leads back to the root.
                                  arc(t, arc(t, &t.root, "a"), "b", &t.root);
                                },
                                "\nab\n",
                                WARNING,
                                1},
                    // Each cut contributes nothing: a cycle with no final node finds nothing.
                    StringsCase{{"CutsOnly"},
                                [](Transducer& t) {
                                  // Four warnings come from two loops tried at two depths: n is
                                  // entered once through a, then a second time through c and again
                                  // through b, and from each of those second entries both loops
                                  // are cut, 2 * 2 = 4.
                                  Node* n = arc(t, &t.root, "a");
                                  arc(t, n, "b", n);
                                  arc(t, n, "c", n);
                                },
                                "",
                                std::string(WARNING) + WARNING + WARNING + WARNING,
                                0}),
    case_name);

TEST(GenerateString, LeavesForwardNullAndContinuesAGivenPrefix) {
  Transducer t;
  Node* f = add_path(t, "a");
  arc(t, f, "b", f);
  // New nodes carry generation 0, which is also the counter's first value, so the counter is moved
  // on before the walk is started by hand.
  t.advance_generation();
  char buffer[OUTPUT_BUFFER_SIZE] = "pre";
  // The 3 is the length of "pre", the place where the path text starts. Going back up the path
  // must leave those characters alone, since both lines begin with them.
  Written written = run([&](FILE* file) { EXPECT_EQ(generate_string(t, t.root, buffer, 3, file), 1); });
  EXPECT_EQ(written.out, "prea\npreab\n");
  // f lies on the cycle and the root does not; both must end with the null pointer they started
  // with.
  EXPECT_EQ(f->forward, nullptr);
  EXPECT_EQ(t.root.forward, nullptr);
}

// The path text and its 0 byte must fit the 100000-character buffer.
struct LengthCase {
  int repeats;       // arcs labelled a before the last arc
  const char* last;  // label of the last arc
  bool fits;
};

std::ostream& operator<<(std::ostream& out, const LengthCase& c) {
  return out << c.repeats << " times a, then " << c.last;
}

class StringLength : public testing::TestWithParam<LengthCase> {};

// One path of repeats arcs plus a last arc is printed just below and just above the limit,
// measured in written characters and not in arcs.
TEST_P(StringLength, LongestStringIs99999Characters) {
  Transducer t;
  t.alphabet.add_symbol("<N>");
  Node* end = long_path(t, GetParam().repeats, make_label('a', 'a'));
  // If end were final, the run of a's would be written as a line of its own ahead of the longest
  // string.
  end->final = false;
  arc(t, end, GetParam().last)->final = true;
  // The empty string of the root is written first, which gives the failing cases a line that must
  // outlast the error.
  t.root.final = true;
  std::string message;
  // The exception is caught inside run, so run still returns normally with the text written up to
  // that point.
  Written written = run([&](FILE* file) { message = thrown_message([&] { print_strings(t, file); }); });
  std::string longest = std::string(GetParam().repeats, 'a') + GetParam().last;
  if (GetParam().fits) {
    EXPECT_EQ(message, test::NOTHING_THROWN);
    EXPECT_EQ(written.out, "\n" + longest + "\n");
  } else {
    EXPECT_EQ(message, "Output string in function generate_string is too long");
    EXPECT_EQ(written.out, "\n");  // lines written before the error stay
  }
}

// Fitting cases come to 99999 characters: 99998 + 1 for b, and 99996 + 3 for <N>, which is one
// symbol but three characters. The others come to 100000: 99999 + 1, and 99997 + 3 for both <N>
// and b:c.
INSTANTIATE_TEST_SUITE_P(Limits, StringLength,
                         testing::Values(LengthCase{99998, "b", true}, LengthCase{99999, "b", false},
                                         LengthCase{99996, "<N>", true}, LengthCase{99997, "<N>", false},
                                         LengthCase{99997, "b:c", false}));

// ------------------------------------- analyse_string, generate_from_string

// Left side to right side: dog<N> -> dogs, do<V> -> does and did, with <N> and <V>
// multi-character symbols; cat<N> -> cats through a separate path.
class MappingSample : public testing::Test {
 protected:
  void SetUp() override {
    add_path(t, "d o g <N>:s");
    // The second arc has an empty left side, so generation from do<V> adds its s without consuming
    // input, and analysis of does consumes the s without writing anything.
    add_path(t, "d o <V>:e <>:s");
    add_path(t, "d o:i <V>:d");
    add_path(t, "c a t <N>:s");
  }
  Written generated(const char* text) {
    return run([&](FILE* file) { generate_from_string(t, text, file); });
  }
  Written analysed(const char* text) {
    return run([&](FILE* file) { analyse_string(t, text, file); });
  }
  Transducer t;
};

TEST_F(MappingSample, GeneratesRightSides) {
  EXPECT_EQ(generated("dog<N>").out, "dogs\n");
  EXPECT_EQ(generated("cat<N>").out, "cats\n");
  // Either order is accepted, so this test does not depend on how the two do<V> paths are stored.
  std::string does = generated("do<V>").out;
  EXPECT_TRUE(does == "does\ndid\n" || does == "did\ndoes\n") << does;
}

TEST_F(MappingSample, AnalysesLeftSides) {
  EXPECT_EQ(analysed("dogs").out, "dog<N>\n");
  EXPECT_EQ(analysed("did").out, "do<V>\n");
  EXPECT_EQ(analysed("does").out, "do<V>\n");
}

// Each text fails for its own reason: dogs is a right side, dog<N> a left side, cat stops before
// the final node, and the empty text would need a final root.
TEST_F(MappingSample, NothingFound) {
  EXPECT_EQ(generated("dogs").out, "no result for dogs\n");
  EXPECT_EQ(analysed("dog<N>").out, "no result for dog<N>\n");
  EXPECT_EQ(generated("").out, "no result for \n");
  Written nothing = generated("cat");
  EXPECT_EQ(nothing.out, "no result for cat\n");
  EXPECT_EQ(nothing.err, "");
}

TEST_F(MappingSample, NotationErrorsPassThrough) {
  EXPECT_EQ(thrown_message([&] { run([&](FILE* file) { generate_from_string(t, "do:", file); }); }),
            "Error: incomplete symbol in input file");
}

// The strings handed to a routine are the lines written to a file, in their order,
// and the messages thrown are the same; "no result" is the routine's false.
TEST_F(MappingSample, HandsTheWrittenStringsToARoutine) {
  using FileMapping = void (*)(const Transducer&, const char*, FILE*);
  using RoutineMapping = bool (*)(const Transducer&, const char*, const StringHandler&);
  // Both names are overloaded; the pointer type of each member selects the version that is stored.
  const struct {
    FileMapping to_file;
    RoutineMapping to_routine;
  } mappings[] = {{analyse_string, analyse_string}, {generate_from_string, generate_from_string}};
  for (const auto& m : mappings) {
    for (const char* text : {"dogs", "did", "do<V>", "dog<N>", "cat", "", "do:", "<V>:"}) {
      SCOPED_TRACE(text);
      std::string file_message, routine_message, handed;
      Written written;
      file_message = thrown_message([&] { written = run([&](FILE* file) { m.to_file(t, text, file); }); });
      bool found = false;
      routine_message = thrown_message([&] {
        found = m.to_routine(t, text, [&](std::string_view string) { handed += std::string(string) + "\n"; });
      });
      EXPECT_EQ(routine_message, file_message);
      // After an exception the assignment to written never took place, so there is no output to
      // compare.
      if (file_message != test::NOTHING_THROWN) continue;
      // rfind with position 0 can match only at the start, so this asks whether the output does
      // not begin with the message.
      EXPECT_EQ(found, written.out.rfind("no result for ", 0) != 0);
      EXPECT_EQ(found ? handed : "no result for " + std::string(text) + "\n", written.out);
    }
  }
}

// Flag diacritics are obeyed both ways and never written: the plural -s is kept
// from sheep, the bare plural from cat.
TEST(Mapping, ObeysFlagDiacritics) {
  // P sets the feature PL to IRR, R demands that value and D forbids it. For sheep the R path
  // survives and the D path, which would give sheeps, is blocked; cat never sets PL, so D passes
  // and R fails. cat<N> finds nothing because its paths end only after <Pl>.
  Transducer t;
  add_path(t, "@P.PL.IRR@ s h e e p <N>:<> @R.PL.IRR@ <Pl>:<>");
  add_path(t, "@P.PL.IRR@ s h e e p <N>:<> @D.PL.IRR@ <Pl>:s");
  add_path(t, "c a t <N>:<> @D.PL.IRR@ <Pl>:s");
  add_path(t, "c a t <N>:<> @R.PL.IRR@ <Pl>:<>");
  Written written = run([&](FILE* file) {
    for (const char* text : {"sheep<N><Pl>", "cat<N><Pl>", "cat<N>"}) generate_from_string(t, text, file);
    for (const char* text : {"sheep", "cats", "cat", "sheeps"}) analyse_string(t, text, file);
  });
  EXPECT_EQ(written.out,
            "sheep\ncats\nno result for cat<N>\n"
            "sheep<N><Pl>\ncat<N><Pl>\nno result for cat\nno result for sheeps\n");
}

TEST(PrintStrings, HandsEveryStringToARoutineAsItWritesThem) {
  Transducer t;
  add_path(t, "a b");
  add_path(t, "a:x");
  t.root.final = true;
  // Copies are kept instead of views, so the check does not rely on the handed text outliving the
  // call.
  std::vector<std::string> handed;
  EXPECT_EQ(print_strings(t, [&](std::string_view text) { handed.emplace_back(text); }), 1);
  std::string joined;
  for (const std::string& text : handed) joined += text + "\n";
  // The file version runs second on the same transducer, so this also requires that one walk
  // leaves nothing behind that changes the next.
  EXPECT_EQ(joined, run([&](FILE* file) { print_strings(t, file); }).out);
  EXPECT_EQ(handed.size(), 3u);
}

TEST(Mapping, EmptyTransducerFindsNothing) {
  Transducer t;
  Written written = run([&](FILE* file) {
    analyse_string(t, "abc", file);
    generate_from_string(t, "abc", file);
  });
  EXPECT_EQ(written.out, "no result for abc\nno result for abc\n");
}

}  // namespace
}  // namespace morvane
