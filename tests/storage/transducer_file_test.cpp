// The writer's bytes, the reader's graph, and round trips between them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/node_index.h"
#include "operations/checks.h"
#include "operations/complement.h"
#include "operations/minimise.h"
#include "storage/file_helpers.h"
#include "storage/transducer_file.h"

#include "support/thrown_message.h"

namespace morvane::test {
namespace {

// The alphabet section of a transducer whose symbols are "<>" and the single
// bytes of `letters`, each with the Label letter:letter.
std::string letter_alphabet(const std::string& letters) {
  Bytes b;
  b.u16(static_cast<uint16_t>(letters.size() + 1)).symbol(0, "<>");
  for (char c : letters) b.symbol(static_cast<unsigned char>(c), std::string(1, c));
  b.u16(static_cast<uint16_t>(letters.size()));
  for (char c : letters) b.u16(static_cast<unsigned char>(c)).u16(static_cast<unsigned char>(c));
  return b.data;
}

TEST(TransducerFile, WorkedExampleBytes) {
  auto t = single_arc();
  const std::string expected(
      "\x61"
      "\x02\x00\x00\x00"
      "\x00\x01\x00"
      "\x61\x00\x61\x00\x01\x00\x00\x00"
      "\x01\x00\x00"
      "\x02\x00"
      "\x00\x00\x3C\x3E\x00"
      "\x61\x00\x61\x00"
      "\x01\x00"
      "\x61\x00\x61\x00",
      36);
  EXPECT_EQ(stored_bytes(*t), expected);
  EXPECT_EQ(stored_bytes(*read_transducer(expected)), expected);
}

TEST(TransducerFile, LoneRoot) {
  for (bool final : {false, true}) {
    auto t = std::make_unique<Transducer>();
    t->root.final = final;
    EXPECT_EQ(stored_bytes(*t), Bytes().header(1).node(final, 0).raw(letter_alphabet("")).data) << final;
  }
}

// Root: a to A, an epsilon arc to C, b to B and c back to itself, added in this
// order; A: d to C; B: e to C; A and C are final. The numbers of the first file are
// root 0, C 1, B 2, A 3.
std::unique_ptr<Transducer> letter_branching() { return branching({"a", "<>", "b", "c", "d", "e"}); }

TEST(TransducerFile, EachReadReversesTheArcsOfEveryList) {
  auto first = letter_branching();
  const std::string alphabet = letter_alphabet("abcde");
  // Epsilon arcs first, each list newest first; a record follows the first entry
  // naming its node only; the self-loop and the later arcs to C only name numbers.
  const std::string file1 = Bytes()
                                .header(4)
                                .node(false, 4)
                                .arc(0, 0, 1)
                                .node(true, 0)
                                .arc('c', 'c', 0)
                                .arc('b', 'b', 2)
                                .node(false, 1)
                                .arc('e', 'e', 1)
                                .arc('a', 'a', 3)
                                .node(true, 1)
                                .arc('d', 'd', 1)
                                .raw(alphabet)
                                .data;
  ASSERT_EQ(stored_bytes(*first), file1);
  EXPECT_EQ(first->generation, 2);
  EXPECT_EQ(stored_bytes(*first), file1) << "storing changes nothing but the marks";

  auto second = read_transducer(file1);
  const std::string file2 = Bytes()
                                .header(4)
                                .node(false, 4)
                                .arc(0, 0, 1)
                                .node(true, 0)
                                .arc('a', 'a', 2)
                                .node(true, 1)
                                .arc('d', 'd', 1)
                                .arc('b', 'b', 3)
                                .node(false, 1)
                                .arc('e', 'e', 1)
                                .arc('c', 'c', 0)
                                .raw(alphabet)
                                .data;
  ASSERT_EQ(stored_bytes(*second), file2);
  EXPECT_EQ(stored_bytes(*read_transducer(file2)), file1);
}

TEST(TransducerFile, ReaderCreatesNodesInRecordOrderEachBeforeItsArc) {
  // Records 1, 2, 3 of the first file are C, B and A.
  auto t = read_transducer(stored_bytes(*letter_branching()));
  Arc* to_c = t->root.arcs.epsilon;
  Arc* to_a = t->root.arcs.labelled;  // the last entry in the file, now first
  ASSERT_EQ(left_of(to_a->label), 'a');
  Arc* to_b = to_a->next;
  ASSERT_EQ(left_of(to_b->label), 'b');
  auto address = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  EXPECT_LT(address(to_c->target), address(to_c));
  EXPECT_LT(address(to_c), address(to_b->target));
  EXPECT_LT(address(to_b->target), address(to_b));
  EXPECT_LT(address(to_b), address(to_a->target));
  EXPECT_LT(address(to_a->target), address(to_a));
}

// What operations make of files that hold neither a deterministic nor a minimal
// transducer, read through the reader: they do not take the file's word for it.
TEST(TransducerFile, OperationsDoNotTrustWhatAFileHolds) {
  // {ab, cb} with a node of its own for every arc: five nodes where three do.
  Transducer two_paths;
  add_path(two_paths, "a b");
  add_path(two_paths, "c b");
  auto read = read_transducer(stored_bytes(two_paths));
  auto minimal = minimise(*read);
  EXPECT_EQ(NodeIndex(*minimal).count(), 3);
  EXPECT_EQ(accepted(*minimal), (std::set<std::string>{"ab:ab", "cb:cb"}));

  // {a} with a second arc a to a node that accepts nothing.
  Transducer only_a;
  add_path(only_a, "a");
  arc(only_a, &only_a.root, "a");
  auto x = read_transducer(stored_bytes(only_a));
  EXPECT_TRUE(is_empty(*intersect(*negate(*x), *x)));
  EXPECT_EQ(accepted(*negate(*x), 2), (std::set<std::string>{":", "aa:aa"}));
  Transducer a;
  add_path(a, "a");
  EXPECT_EQ(accepted(*intersect(*x, a)), (std::set<std::string>{"a:a"}));

  // Nothing, behind an arc to a dead end.
  Transducer nothing;
  arc(nothing, &nothing.root, "a");
  EXPECT_TRUE(is_empty(*read_transducer(stored_bytes(nothing))));
}

TEST(TransducerFile, ReadTransducerIsFlaggedNeitherDeterministicNorMinimal) {
  // An epsilon arc stored after a labelled one, and two arcs with one Label.
  const std::string file = Bytes()
                               .header(3)
                               .node(false, 3)
                               .arc('a', 'a', 1)
                               .node(false, 0)
                               .arc(0, 0, 2)
                               .node(true, 0)
                               .arc('a', 'a', 2)
                               .raw(letter_alphabet("a"))
                               .data;
  auto t = read_transducer(file);
  EXPECT_FALSE(t->deterministic);
  EXPECT_FALSE(t->minimised);
  EXPECT_EQ(t->generation, 1);
  ASSERT_NE(t->root.arcs.epsilon, nullptr);
  EXPECT_EQ(t->root.arcs.epsilon->label, 0u);
  EXPECT_EQ(t->root.arcs.epsilon->next, nullptr);
  EXPECT_EQ(t->root.arcs.labelled->target, t->root.arcs.epsilon->target);
  EXPECT_EQ(t->root.arcs.labelled->next->target->final, false);
  EXPECT_EQ(t->root.generation, 0);
  // The epsilon list comes first when the transducer is stored again.
  EXPECT_EQ(stored_bytes(*t), Bytes()
                                  .header(3)
                                  .node(false, 3)
                                  .arc(0, 0, 1)
                                  .node(true, 0)
                                  .arc('a', 'a', 1)
                                  .arc('a', 'a', 2)
                                  .node(false, 0)
                                  .raw(letter_alphabet("a"))
                                  .data);
}

TEST(TransducerFile, ReaderStopsRightAfterTheAlphabetSection) {
  const std::string first = stored_bytes(*letter_branching());
  const std::string second = stored_bytes(*single_arc());
  FILE* file = file_with(first + second + "Z");
  Transducer one(file);
  Transducer two(file);
  EXPECT_EQ(std::fgetc(file), 'Z');
  std::fclose(file);
  EXPECT_EQ(stored_bytes(one), stored_bytes(*read_transducer(first)));
  EXPECT_EQ(stored_bytes(two), second);
}

// The reader takes the node section in blocks, but never a byte past it: also on a
// pipe, which cannot be rewound, and for a file whose node section spans several
// blocks.
TEST(TransducerFile, ReaderStopsAfterTheAlphabetSectionOfALargeFileOnAPipe) {
  Transducer tree;
  for (int i = 0; i < 40000; ++i) tree.add_string(std::to_string(i * 7919 % 1000003).c_str(), false);
  tree.complete_alphabet();
  const std::string large = stored_bytes(tree);
  ASSERT_GT(large.size(), 800000u);
  const std::string small = stored_bytes(*single_arc());
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    const std::string bytes = large + small + "Z";
    for (size_t done = 0; done < bytes.size();) {
      ssize_t wrote = write(ends[1], bytes.data() + done, bytes.size() - done);
      if (wrote <= 0) break;
      done += static_cast<size_t>(wrote);
    }
    close(ends[1]);
  });
  FILE* file = fdopen(ends[0], "rb");
  ASSERT_NE(file, nullptr);
  Transducer one(file);
  Transducer two(file);
  EXPECT_EQ(std::fgetc(file), 'Z');
  EXPECT_EQ(std::fgetc(file), EOF);
  writer.join();
  std::fclose(file);
  EXPECT_TRUE(stored_bytes(one) == stored_bytes(*read_transducer(large)));
  EXPECT_EQ(stored_bytes(two), small);
}

// The records can be read as one array instead: each record's head (arc count,
// finality) followed by its arcs in file order, the records by their numbers, and
// the same Alphabet.
TEST(TransducerFile, RecordsAreReadAsOneArray) {
  const std::string file = Bytes()
                               .header(4)
                               .node(false, 3)
                               .arc('a', 'b', 1)
                               .node(true, 1)
                               .arc(0, 0, 2)
                               .node(false, 0)
                               .arc('c', 'c', 0)
                               .arc('d', 0, 3)
                               .node(true, 1)
                               .arc('e', 'e', 1)
                               .raw(letter_alphabet("abcde"))
                               .data;
  FILE* stream = file_with(file + "Z");
  NodeRecords records;
  Alphabet alphabet;
  read_node_records(stream, records, alphabet);
  EXPECT_EQ(std::fgetc(stream), 'Z');
  std::fclose(stream);
  std::ostringstream symbols, expected;
  alphabet.print(symbols);
  read_transducer(file)->alphabet.print(expected);
  EXPECT_EQ(symbols.str(), expected.str());
  EXPECT_EQ(records.node_count, 4u);
  std::vector<std::pair<Label, uint32_t>> entries;
  for (const RecordEntry& entry : records.entries) entries.emplace_back(entry.label, entry.target);
  EXPECT_EQ(entries, (std::vector<std::pair<Label, uint32_t>>{{3, 0},
                                                              {make_label('a', 'b'), 1},
                                                              {make_label('c', 'c'), 0},
                                                              {make_label('d', 0), 3},
                                                              {1, 1},
                                                              {0, 2},
                                                              {0, 0},
                                                              {1, 1},
                                                              {make_label('e', 'e'), 1}}));
}

TEST(TransducerFile, AlphabetSectionIsReadAsASet) {
  const std::string long_name(99999, 'x');
  const std::string file = Bytes()
                               .header(1)
                               .node(false, 0)
                               .u16(6)
                               .symbol(97, "a")
                               .symbol(0, "<>")
                               .symbol(300, "b")
                               .symbol(97, "a")
                               .symbol(65535, long_name)
                               .symbol(7, "")
                               .u16(4)
                               .u16(300)
                               .u16(97)
                               .u16(97)
                               .u16(97)
                               .u16(300)
                               .u16(97)
                               .u16(0)
                               .u16(0)
                               .data;
  auto t = read_transducer(file);
  const Alphabet& a = t->alphabet;
  EXPECT_EQ(a.symbol_count(), 5u);
  EXPECT_EQ(a.find_symbol("b"), 300);
  EXPECT_EQ(a.symbol_name(98), nullptr);
  EXPECT_EQ(a.symbol_name(65535), long_name);
  EXPECT_STREQ(a.symbol_name(7), "");
  std::vector<Label> labels;
  for (Label l : a.label_set) labels.push_back(l);
  EXPECT_EQ(labels, (std::vector<Label>{0, make_label(97, 97), make_label(300, 97)}));
}

TEST(TransducerFile, FileEndingAfterItsNodeRecordsHasAnEmptyAlphabet) {
  auto t = read_transducer(Bytes().header(2).node(false, 1).arc('a', 'b', 1).node(true, 0).data);
  EXPECT_EQ(t->alphabet.symbol_count(), 1u);
  EXPECT_STREQ(t->alphabet.symbol_name(0), "<>");
  EXPECT_TRUE(t->alphabet.label_set.empty());
  EXPECT_EQ(t->root.arcs.labelled->label, make_label('a', 'b'));
}

// The bytes a stream holds after `t.store` threw `expected`.
std::string bytes_left_by_failed_store(Transducer& t, const char* expected) {
  FILE* file = std::tmpfile();
  EXPECT_EQ(thrown_message([&] { t.store(file); }), expected);
  std::rewind(file);
  std::string bytes = rest_of(file);
  std::fclose(file);
  return bytes;
}

TEST(TransducerFile, NodeRecordHoldsAtMost65535Arcs) {
  Transducer t;
  for (int i = 0; i < 65535; ++i) t.root.arcs.add_arc(make_label('a', 'a'), &t.root, t);
  const std::string stored = stored_bytes(t);
  EXPECT_EQ(stored.substr(0, 8), Bytes().header(1).node(false, 65535).data);
  EXPECT_EQ(stored.size(), 8 + 65535 * 8 + letter_alphabet("").size());

  t.root.arcs.add_arc(make_label('a', 'a'), &t.root, t);
  EXPECT_EQ(bytes_left_by_failed_store(t, "Error: in function store_node\n"), Bytes().header(1).u8(0).data);
}

TEST(TransducerFile, AlphabetSectionHoldsAtMost65535SymbolsAndLabels) {
  Transducer symbols;
  for (int code = 1; code < 65535; ++code) symbols.alphabet.define_symbol(std::to_string(code).c_str(), code);
  EXPECT_EQ(read_transducer(stored_bytes(symbols))->alphabet.symbol_count(), 65535u);
  symbols.alphabet.define_symbol("last", 65535);
  EXPECT_EQ(bytes_left_by_failed_store(symbols, "Error: too many symbols to store in a transducer file\n"), "");

  Transducer labels;
  for (Label l = 0; l < 65535; ++l) labels.alphabet.label_set.insert(l);
  EXPECT_EQ(read_transducer(stored_bytes(labels))->alphabet.label_set.size(), 65535u);
  labels.alphabet.label_set.insert(65535);
  EXPECT_EQ(bytes_left_by_failed_store(labels, "Error: too many Labels to store in a transducer file\n"), "");
}

// The reader takes names of at most 99999 bytes, so the writer stores no longer one.
TEST(TransducerFile, SymbolNamesHoldAtMost99999Bytes) {
  Transducer t;
  t.alphabet.define_symbol(std::string(99999, 'x').c_str(), 65535);
  EXPECT_EQ(read_transducer(stored_bytes(t))->alphabet.find_symbol(std::string(99999, 'x')), 65535);
  t.alphabet.define_symbol(std::string(100000, 'y').c_str(), 65534);
  EXPECT_EQ(bytes_left_by_failed_store(
                t, "Error: symbol name too long to store in a transducer file (99999 bytes at most)\n"),
            "");
}

TEST(TransducerFile, FailedWriteIsReportedAfterTheWholeFile) {
  auto t = letter_branching();
  FILE* read_only = std::fopen("/dev/null", "rb");
  ASSERT_NE(read_only, nullptr);
  EXPECT_EQ(thrown_message([&] { t->store(read_only); }), "Error encountered while writing alphabet to file\n");
  std::fclose(read_only);
  EXPECT_EQ(t->generation, 2) << "the walk went on after the first failed write";
}

TEST(TransducerFile, MillionNodePathUnderTheDefaultStack) {
  constexpr int LENGTH = 1000000;
  Transducer path;
  Node* node = &path.root;
  for (int i = 0; i < LENGTH; ++i) {
    Node* next = path.new_node();
    node->arcs.add_arc(make_label('a', 'b'), next, path);
    node = next;
  }
  node->final = true;
  const std::string stored = stored_bytes(path);
  EXPECT_EQ(stored.size(), 5 + (LENGTH + 1) * 3 + LENGTH * 8 + letter_alphabet("").size());
  EXPECT_EQ(stored.substr(stored.size() - 3 - letter_alphabet("").size(), 3), Bytes().node(true, 0).data);
  EXPECT_EQ(stored_bytes(*read_transducer(stored)), stored);
}

}  // namespace
}  // namespace morvane::test
