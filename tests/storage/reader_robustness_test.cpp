// The reader refuses every damaged file with a message and never reads a field
// that the file does not hold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/file_helpers.h"
#include "support/thrown_message.h"

namespace morvane::test {
namespace {

// These texts are compared whole, so the line ends count: NODE_SECTION is the one without any.
const char* const NOT_AN_AUTOMATON = "Error: wrong file format (not an automaton)\n";
const char* const NODE_SECTION = "Error encountered while reading automaton from file";
// The digit tells how far the alphabet section was read: 1 for the symbol count and the symbols, 2
// for the Label count, 3 for the Labels themselves.
const char* const SYMBOLS = "Error1 occurred while reading alphabet!\n";
const char* const LABEL_COUNT = "Error2 occurred while reading alphabet!\n";
const char* const LABELS = "Error3 occurred while reading alphabet!\n";

// The node section of the worked example: the arc a:a from the root to a final node.
std::string two_nodes() { return Bytes().header(2).node(false, 1).arc('a', 'a', 1).node(true, 0).data; }

// One damaged file and the exact message that both ways of reading it must throw; what only labels
// a failure.
struct Damaged {
  const char* what;
  std::string bytes;
  std::string message;
};

TEST(ReaderRobustness, RefusesDamagedFiles) {
  // symbol() does put a 0 byte after this name, so the case is refused for its length: 100000
  // bytes is one more than the reader takes.
  const std::string name_without_end = std::string(100000, 'x');
  // Nodes are numbered from 0, so with 2 nodes an arc to node 2 is already out of range. A record
  // must follow the first arc that names its node, in number order: with 3 nodes, a first arc to
  // node 2 is in range but refused, because record 1 is due.
  const std::vector<Damaged> cases = {
      {"empty file", "", NOT_AN_AUTOMATON},
      {"wrong marker", Bytes().u8('b').u32(1).node(false, 0).data, NOT_AN_AUTOMATON},
      {"short node count", Bytes().u8('a').u16(1).u8(0).data, NODE_SECTION},
      {"node count 0", Bytes().header(0).node(false, 0).data, "Error: transducer file has a node count of 0\n"},
      {"no root record", Bytes().header(1).data, NODE_SECTION},
      {"short arc count", Bytes().header(1).u8(1).u8(0).data, NODE_SECTION},
      {"short arc entry", Bytes().header(2).node(false, 1).u16('a').u16('a').u16(1).data, NODE_SECTION},
      {"missing nested record", Bytes().header(2).node(false, 1).arc('a', 'a', 1).data, NODE_SECTION},
      {"missing arc entry", Bytes().header(1).node(false, 2).arc('a', 'a', 0).data, NODE_SECTION},
      {"target equal to the node count", Bytes().header(2).node(false, 1).arc('a', 'a', 2).data,
       "Error: transducer file has an arc to node 2 but only 2 nodes\n"},
      {"target far beyond the node count", Bytes().header(1).node(false, 1).arc('a', 'a', 4000000000u).data,
       "Error: transducer file has an arc to node 4000000000 but only 1 nodes\n"},
      {"record out of number order", Bytes().header(3).node(false, 1).arc('a', 'a', 2).node(true, 0).data,
       "Error: transducer file has an arc to node 2 where the record of node 1 is due\n"},
      {"four billion nodes announced", Bytes().header(4000000000u).node(true, 0).data,
       "Error: transducer file announces 4000000000 nodes but holds 1\n"},
      {"half a symbol count", two_nodes() + Bytes().u8(1).data, SYMBOLS},
      {"short symbol code", two_nodes() + Bytes().u16(1).u8(0).data, SYMBOLS},
      {"name without its 0 byte", two_nodes() + Bytes().u16(1).u16(0).raw("<>").data, SYMBOLS},
      {"name of 100000 bytes", two_nodes() + Bytes().u16(1).symbol(65535, name_without_end).u16(0).data, SYMBOLS},
      {"fewer symbols than counted", two_nodes() + Bytes().u16(2).symbol(0, "<>").data, SYMBOLS},
      {"no Label count", two_nodes() + Bytes().u16(1).symbol(0, "<>").data, LABEL_COUNT},
      {"half a Label count", two_nodes() + Bytes().u16(1).symbol(0, "<>").u8(1).data, LABEL_COUNT},
      {"fewer Labels than counted", two_nodes() + Bytes().u16(0).u16(2).u16('a').u16('a').data, LABELS},
      {"half a Label", two_nodes() + Bytes().u16(0).u16(1).u16('a').u8('a').data, LABELS},
      {"epsilon under another code", two_nodes() + Bytes().u16(1).symbol(5, "<>").u16(0).data,
       "reinserting symbol '<>' in alphabet with incompatible character value 0 5"},
      {"code 0 for another name", two_nodes() + Bytes().u16(1).symbol(0, "e").u16(0).data,
       "Error: defining symbol e as character 0 (previously defined as <>)"},
      {"one name with two codes", two_nodes() + Bytes().u16(2).symbol(97, "a").symbol(98, "a").u16(0).data,
       "reinserting symbol 'a' in alphabet with incompatible character value 97 98"},
      {"one code with two names", two_nodes() + Bytes().u16(2).symbol(97, "a").symbol(97, "<A>").u16(0).data,
       "Error: defining symbol <A> as character 97 (previously defined as a)"},
  };
  // A file that is read after all gives NOTHING_THROWN, which differs from each message listed, so
  // a missed refusal fails too.
  for (const Damaged& c : cases) {
    EXPECT_EQ(read_error(c.bytes), c.message) << c.what;
    EXPECT_EQ(records_read_error(c.bytes), c.message) << c.what << ", as records";
  }
}

// Files written by store from transducers of several shapes.
std::vector<std::string> sample_files() {
  std::vector<std::string> files;
  files.push_back(stored_bytes(*single_arc()));
  files.push_back(stored_bytes(*branching({"a:b", "<>", "b:<>", "c", "<>:d", "e"})));

  // Codes above 255 need both bytes of their field, and 65535 is the largest that fits. The arc
  // back to the root makes a cycle, stored as a bare number because the root's record comes first.
  Transducer tagged;
  tagged.alphabet.define_symbol("<N>", 65535);
  tagged.alphabet.define_symbol("<a long tag name>", 300);
  tagged.alphabet.define_symbol("n", 'n');
  Node* noun = tagged.new_node();
  tagged.root.arcs.add_arc(make_label('n', 65535), noun, tagged);
  noun->arcs.add_arc(make_label(300, 0), &tagged.root, tagged);
  noun->final = true;
  tagged.complete_alphabet();
  files.push_back(stored_bytes(tagged));

  // The seed is fixed and the standard defines the generator's sequence, so a failing offset can
  // be reproduced on the next run.
  std::mt19937 random(20240611);
  Transducer dense;
  std::vector<Node*> nodes{&dense.root};
  for (int i = 1; i < 40; ++i) nodes.push_back(dense.new_node());
  for (int i = 0; i < 120; ++i) {
    Character left = static_cast<Character>('a' + random() % 6);
    // About one arc in eight is an epsilon arc. Ends are drawn freely from the 40 nodes, so
    // self-loops, parallel arcs and nodes without any arc can occur.
    Label l = random() % 8 == 0 ? 0 : make_label(left, left);
    nodes[random() % nodes.size()]->arcs.add_arc(l, nodes[random() % nodes.size()], dense);
  }
  for (Node* node : nodes) node->final = random() % 3 == 0;
  for (char c : std::string("abcdef")) dense.alphabet.add_character(static_cast<unsigned char>(c));
  dense.complete_alphabet();
  files.push_back(stored_bytes(dense));
  return files;
}

// Reads bytes; a transducer that is read must store again. False for a thrown message.
bool reads(const std::string& bytes) {
  // Storing again walks the whole graph, so a transducer that was read but cannot be written also
  // counts as not read.
  return thrown_message([&] { stored_bytes(*read_transducer(bytes)); }) == NOTHING_THROWN;
}

// Where the node section of a well-formed file ends: before its alphabet section,
// whose length the Alphabet read from the file tells.
size_t node_section_end(const std::string& bytes) {
  auto t = read_transducer(bytes);
  FILE* file = std::tmpfile();
  t->alphabet.store(file);
  // The alphabet section is the last one, so its stored length taken from the file's size leaves
  // the node section. For the single arc a, 36 bytes less 17 give 19. This needs bytes to hold
  // exactly one transducer with nothing after it.
  size_t alphabet_length = static_cast<size_t>(std::ftell(file));
  std::fclose(file);
  return bytes.size() - alphabet_length;
}

TEST(ReaderRobustness, EveryTruncationIsRefusedButTheOneAfterTheNodeRecords) {
  for (const std::string& file : sample_files()) {
    ASSERT_TRUE(reads(file));
    const size_t nodes_end = node_section_end(file);
    // The full length is left out, as it was checked above. Of the lengths 0 to 35 of the
    // single-arc file, only 19 may be read: there the alphabet section is absent altogether, which
    // the reader accepts as an empty one.
    for (size_t length = 0; length < file.size(); ++length) {
      const std::string truncated = file.substr(0, length);
      EXPECT_EQ(reads(truncated), length == nodes_end) << length << " of " << file.size();
      // Both readers must agree at each length, also where neither throws.
      EXPECT_EQ(records_read_error(truncated), read_error(truncated)) << length << " of " << file.size();
    }
  }
}

TEST(ReaderRobustness, CorruptedBytesAreReadOrRefusedWithAMessage) {
  std::mt19937 random(7);
  size_t refused = 0;
  size_t read = 0;
  for (const std::string& file : sample_files()) {
    for (size_t at = 0; at < file.size(); ++at) {
      for (int round = 0; round < 4; ++round) {
        std::string damaged = file;
        // The mask lies between 1 and 255, never 0, so the byte is sure to change.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 + random() % 255));
        // Anything but a message (a crash, an allocation failure) fails the test.
        (reads(damaged) ? read : refused) += 1;
        // Here only reading is compared, not storing again as in reads.
        EXPECT_EQ(records_read_error(damaged), read_error(damaged)) << at;
      }
    }
  }
  // Both outcomes must occur, or the loop would have tested only one side: some changes, as to a
  // finality or a letter, can leave a readable file, while others break its structure.
  EXPECT_GT(read, 0u);
  EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace morvane::test
