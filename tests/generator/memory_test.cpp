// A run that needs more memory than it may have, while it reads its transducers or
// while it handles a word, ends with a message and status 1, after the complete
// output of the lines before; so does a morvane-fst command.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/fst_files.h"
#include "support/limited_run.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane {
namespace {

using test::Bytes;
using test::Limits;
using test::run_limited;
using test::TemporaryDirectory;

// The alphabet section naming each letter.
std::string alphabet_of(const std::string& letters) {
  std::vector<test::NamedSymbol> symbols;
  for (char c : letters) symbols.push_back({static_cast<unsigned char>(c), std::string(1, c)});
  return test::alphabet_section(symbols);
}

// The empty string, and every string over {a, b} whose symbol at position n is a
// (n > 1): nodes 0 (final) to n - 2 go on to the next node with a and b, node n - 1
// only with a, and node n is final with loops a and b. Read backwards, such a string
// must be remembered by its last n symbols: the reversal's subset construction
// makes 2^(n-1) nodes.
std::string nth_symbol_is_a(uint32_t n) {
  Bytes b;
  b.header(n + 1);
  for (uint32_t i = 0; i + 1 < n; ++i) b.node(i == 0, 2).arc('a', 'a', i + 1);
  b.node(false, 1).arc('a', 'a', n).node(true, 2).arc('a', 'a', n).arc('b', 'b', n);
  for (uint32_t i = n - 1; i > 0; --i) b.arc('b', 'b', i);
  return b.data + alphabet_of("ab");
}

// Every string over {a, b} whose n-th symbol from the end is a: the root loops on
// a and b and goes on to node 1 with a; nodes 1 to n - 1 go on to the next node
// with a and b; node n is final. Its subset construction makes 2^n nodes.
std::string nth_symbol_from_the_end_is_a(uint32_t n) {
  Bytes b;
  b.header(n + 1).node(false, 3).arc('a', 'a', 0).arc('b', 'b', 0).arc('a', 'a', 1);
  for (uint32_t i = 1; i < n; ++i) b.node(false, 2).arc('a', 'a', i + 1);
  b.node(true, 0);
  for (uint32_t i = n - 1; i > 0; --i) b.arc('b', 'b', i + 1);
  return b.data + alphabet_of("ab");
}

// "ok" alone, and "z" followed by any string over {a, b}: node 0 -o-> 1 -k-> 2
// (final), node 0 -z-> 3 (final, loops a and b).
std::string morphology_file() {
  return Bytes()
             .header(4)
             .node(false, 2)
             .arc('o', 'o', 1)
             .node(false, 1)
             .arc('k', 'k', 2)
             .node(true, 0)
             .arc('z', 'z', 3)
             .node(true, 2)
             .arc('a', 'a', 3)
             .arc('b', 'b', 3)
             .data +
         alphabet_of("abkoz");
}

struct Starved {
  const char* what;
  std::string morphology;
  std::string suffix;
  std::string output;
  std::string err;
};

TEST(ExhaustedMemory, EndsTheRunWithAMessageAfterTheCompleteOutputOfTheLinesBefore) {
  if (test::ADDRESS_SANITIZED) GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  const Starved cases[] = {
      {"while a word is minimised", morphology_file(), nth_symbol_is_a(48), "ok\tok\nno result for \"no\"\n",
       "standard input:3: Error: out of memory\n"},
      {"while the morphology is read", test::path_file(3000000, {'a', "a"}), nth_symbol_is_a(2), "",
       "Error: out of memory\n"},
  };
  for (const Starved& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    auto run =
        run_limited({MORVANE_BINARY, dir.write_file("morphology", c.morphology), dir.write_file("suffix", c.suffix)},
                    "ok\nno\nz\nok\n", Limits{8192, 64 * 1024});
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 1);
  }
}

TEST(ExhaustedMemory, EndsMorvaneFstWithAMessage) {
  if (test::ADDRESS_SANITIZED) GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  TemporaryDirectory dir;
  auto run = run_limited(
      {MORVANE_FST_BINARY, "minimise", dir.write_file("nfa", nth_symbol_from_the_end_is_a(48)), "-o", dir.file("out")},
      "", Limits{8192, 64 * 1024});
  EXPECT_EQ(run.err, "morvane-fst: out of memory\n");
  EXPECT_EQ(run.status, 1);
}

// `copies` times the lines of `words`, repeated to `lines` lines.
std::string input_of(const std::vector<std::string>& words, size_t lines, int copies) {
  std::string once;
  for (size_t i = 0; i < lines; ++i) once += words[i % words.size()] + "\n";
  std::string input;
  for (int i = 0; i < copies; ++i) input += once;
  return input;
}

// Inputs of one morphology: words it knows, and words of bytes it does not know.
struct UnknownBytesCase {
  const char* what;
  std::string morphology;  // the path of the morphology and of the suffix transducer
  std::string suffix;
  std::vector<std::string> known;
  std::vector<std::string> unknown;
  size_t lines;  // of each input, before it is repeated
};

// Words of bytes that a morphology does not know, however many and however often
// repeated, take no more memory than words it knows: the peak resident memory of
// runs over each kind of input, measured in a child started from a small process.
// Random capitals and digits have no forms; control bytes paired with letters on
// the left side give forms that name them, and most lines enter new ones. Where an
// arc of the morphology carries a control byte's code without a name, a word with
// that byte takes the full road, and its capitals make new Alphabet states.
TEST(BoundedMemory, WordsOfUnknownBytesTakeNoMoreMemoryThanKnownWords) {
  if (test::ADDRESS_SANITIZED) GTEST_SKIP() << "AddressSanitizer's shadow memory counts as resident";
  std::mt19937 random(23);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  auto capital = [&] { return alphabet[random() % alphabet.size()]; };
  auto control = [&] { return static_cast<char>(1 + random() % 8 + (random() % 2) * 11); };  // 1-8, 12-19
  const std::string examples = std::string(MORVANE_BUILD_DIR) + "/examples/english/";
  UnknownBytesCase english{"capitals", examples + "morphology.fst", examples + "suffixes.fst", {}, {}, 20000};
  std::ifstream words(std::string(MORVANE_SOURCE_DIR) + "/examples/english/words.txt");
  for (std::string word; std::getline(words, word);) english.known.push_back(word);
  ASSERT_FALSE(english.known.empty());
  UnknownBytesCase controls = english;
  controls.what = "control bytes";
  TemporaryDirectory dir;
  // Any string over c, a, t and the unnamed code 5.
  const std::string unnamed_five =
      Bytes().header(1).node(true, 4).arc('c', 'c', 0).arc('a', 'a', 0).arc('t', 't', 0).arc(5, 5, 0).data +
      alphabet_of("cat");
  UnknownBytesCase full_road{"the full road",
                             dir.write_file("morphology", unnamed_five),
                             dir.write_file("suffix", test::empty_pair_file()),
                             {"cat"},
                             {},
                             5000};
  for (int i = 0; i < 20000; ++i) {
    english.unknown.push_back({capital(), capital(), capital(), capital(), capital(), capital(), capital()});
    controls.unknown.push_back({control(), ':', 'w', control(), ':', 'a', control(), ':', 'l', 'k'});
    full_road.unknown.push_back({'\x05', ':', 'c', capital(), ':', 'a', capital(), ':', 't'});
  }
  for (const UnknownBytesCase& c : {english, controls, full_road}) {
    SCOPED_TRACE(c.what);
    auto peak_kib = [&](const std::vector<std::string>& lines, int copies) {
      test::ProgramRun run = test::run_program({PEAK_MEMORY_BINARY, MORVANE_BINARY, c.morphology, c.suffix},
                                               input_of(lines, c.lines, copies));
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err.substr(0, 5), "peak ");
      return std::stol(run.err.substr(5));
    };
    const long known = peak_kib(c.known, 1);
    const long once = peak_kib(c.unknown, 1);
    const long four_times = peak_kib(c.unknown, 4);
    EXPECT_LE(once, 3 * known) << "known words: " << known << " KiB";
    EXPECT_LE(four_times, once + once / 10) << "the input once: " << once << " KiB";
  }
}

}  // namespace
}  // namespace morvane
