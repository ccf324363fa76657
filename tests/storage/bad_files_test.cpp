// Damaged transducer files given to the generator, as its morphology or as its
// suffix transducer, or to morvane-fst: the run ends before any word with the
// reader's message on the standard error stream and status 1. Outside AddressSanitizer builds the run has
// only 64 MiB of address space, so a refusal that allocated by a count the file
// claims would end in "Error: out of memory" instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/file_helpers.h"
#include "support/limited_run.h"
#include "support/temporary_directory.h"

namespace morvane {
namespace {

using test::Bytes;
using test::Limits;
using test::run_limited;
using test::TemporaryDirectory;

const char* const NODE_SECTION = "Error encountered while reading automaton from file";
const char* const SYMBOLS = "Error1 occurred while reading alphabet!\n";

// The node section of a transducer with the arc a:a from its root to a final node.
std::string two_nodes() { return Bytes().header(2).node(false, 1).arc('a', 'a', 1).node(true, 0).data; }

// The same transducer with a complete alphabet section.
std::string good_file() {
  return two_nodes() + Bytes().u16(2).symbol(0, "<>").symbol('a', "a").u16(1).u16('a').u16('a').data;
}

struct BadFile {
  const char* what;
  std::string bytes;
  std::string message;
};

std::vector<BadFile> bad_files() {
  return {
      {"empty file", "", "Error: wrong file format (not an automaton)\n"},
      {"text file", "walk\twalk<V>\n", "Error: wrong file format (not an automaton)\n"},
      {"cut in the node count", Bytes().u8('a').u16(2).data, NODE_SECTION},
      {"node count 0", Bytes().header(0).node(true, 0).data, "Error: transducer file has a node count of 0\n"},
      {"65535 arcs announced, one there", Bytes().header(2).node(false, 65535).arc('a', 'a', 1).node(true, 0).data,
       NODE_SECTION},
      {"target beyond the node count", Bytes().header(2).node(false, 1).arc('a', 'a', 7).data,
       "Error: transducer file has an arc to node 7 but only 2 nodes\n"},
      {"four billion nodes announced", Bytes().header(4000000000u).node(false, 1).arc('a', 'a', 1).node(true, 0).data,
       "Error: transducer file announces 4000000000 nodes but holds 2\n"},
      {"name without its 0 byte", two_nodes() + Bytes().u16(1).u16('a').raw("a").data, SYMBOLS},
      {"100000 name bytes without a 0 byte", two_nodes() + Bytes().u16(1).u16(300).raw(std::string(100000, 'n')).data,
       SYMBOLS},
      {"one name with two codes", two_nodes() + Bytes().u16(2).symbol('a', "a").symbol('b', "a").u16(0).data,
       "reinserting symbol 'a' in alphabet with incompatible character value 97 98"},
      {"one code with two names", two_nodes() + Bytes().u16(2).symbol(300, "<N>").symbol(300, "<V>").u16(0).data,
       "Error: defining symbol <V> as character 300 (previously defined as <N>)"},
      {"cut in the Labels", two_nodes() + Bytes().u16(0).u16(65535).u16('a').u16('a').data,
       "Error3 occurred while reading alphabet!\n"},
  };
}

TEST(BadFiles, AreRefusedWithTheReadersMessageInEitherPlace) {
  const Limits limits{8192, test::ADDRESS_SANITIZED ? 0 : 64 * 1024};
  TemporaryDirectory dir;
  const std::string good = dir.write_file("good", good_file());
  for (const BadFile& bad : bad_files()) {
    SCOPED_TRACE(bad.what);
    const std::string path = dir.write_file("bad", bad.bytes);
    for (const auto& files : {std::vector<std::string>{path, good}, std::vector<std::string>{good, path}}) {
      auto run = run_limited({MORVANE_BINARY, files[0], files[1]}, "a\n", limits);
      EXPECT_EQ(run.err, path + ": " + bad.message + "\n");  // the bad one named, wherever it stands
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.status, 1);
    }
  }
}

// morvane-fst names the file before the reader's message, whose own line end it
// drops.
TEST(BadFiles, AreRefusedByMorvaneFstWithTheReadersMessage) {
  const Limits limits{8192, test::ADDRESS_SANITIZED ? 0 : 64 * 1024};
  TemporaryDirectory dir;
  for (const BadFile& bad : bad_files()) {
    SCOPED_TRACE(bad.what);
    const std::string path = dir.write_file("bad", bad.bytes);
    std::string message = bad.message;
    if (!message.empty() && message.back() == '\n') message.pop_back();
    auto run = run_limited({MORVANE_FST_BINARY, "info", path}, "", limits);
    EXPECT_EQ(run.err, "morvane-fst: " + path + ": " + message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
}  // namespace morvane
