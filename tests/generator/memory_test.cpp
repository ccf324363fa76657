// A run that needs more memory than it may have, while it reads its transducers or
// while it handles a word, ends with a message and status 1, after the complete
// output of the lines before; so does a morvane-fst command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fst_files.h"
#include "support/limited_run.h"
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

}  // namespace
}  // namespace morvane
