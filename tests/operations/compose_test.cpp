#include "operations/compose.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "operations/workspace.h"
#include "storage/transducer_file.h"
#include "support/algebra_fixtures.h"
#include "support/named_case.h"
#include "support/seeded_random.h"
#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

using test::case_name;
using test::NamedCase;

using test::accepted;
using test::add_path;
using test::arc;
using test::describe;

using test::Build;
using test::path;

// t stored and read back, and the index made from the records that reading the
// same file gives.
struct Reread {
  std::unique_ptr<Transducer> transducer;
  std::unique_ptr<ArcIndex> index;
};
Reread stored_and_read(const Transducer& t) {
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  t.store(file);
  std::rewind(file);
  Reread result{std::make_unique<Transducer>(file), nullptr};
  std::rewind(file);
  NodeRecords records;
  Alphabet alphabet;
  read_node_records(file, records, alphabet);
  std::fclose(file);
  result.index = std::make_unique<ArcIndex>(std::move(records));
  return result;
}

struct ComposeCase : NamedCase {
  Build first, second;
  const char* graph;  // of the result
  std::set<std::string> pairs;
};

class ComposeCases : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeCases, MatchesRightSidesOfFirstWithLeftSidesOfSecond) {
  const ComposeCase& c = GetParam();
  Transducer first, second;
  c.first(first);
  c.second(second);
  first.deterministic = first.minimised = second.deterministic = second.minimised = true;
  ArcIndex index(second);
  const std::string first_before = describe(first), second_before = describe(second);
  const uint16_t first_generation = first.generation, second_generation = second.generation;

  auto result = compose(first, second);

  EXPECT_EQ(describe(*result), c.graph);
  EXPECT_EQ(accepted(*result), c.pairs);
  // With an index of the second operand's arcs, kept over two compositions, the
  // steps and so the result are the same.
  for (int round = 0; round < 2; ++round)
    EXPECT_EQ(describe(*compose(first, second, {.second_arcs = &index})), c.graph) << round;
  EXPECT_FALSE(result->deterministic);
  EXPECT_FALSE(result->minimised);
  // The operands are only read: no walk over them.
  EXPECT_EQ(describe(first), first_before);
  EXPECT_EQ(describe(second), second_before);
  EXPECT_EQ(first.generation, first_generation);
  EXPECT_EQ(second.generation, second_generation);
  // So is an index made from the records of a reading of the second operand's file,
  // for that reading (whose arc lists run the other way).
  Reread read = stored_and_read(second);
  EXPECT_EQ(describe(*compose(first, *read.transducer, {.second_arcs = read.index.get()})),
            describe(*compose(first, *read.transducer)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeCases,
    testing::Values(
        ComposeCase{
            {"OnePath"}, path("a b c"), path("a:x b:y c:z"), "0: a:x>1 | 1: b:y>2 | 2: c:z>3 | 3*:", {"abc:xyz"}},
        // a:<> moves only the first operand, <>:b only the second.
        ComposeCase{{"OneSidedEpsilons"},
                    path("a:<> c"),
                    path("<>:b c"),
                    "0: <>:b>4 a:<>>1 | 1: <>:b>2 | 2: c>3 | 3*: | 4: a:<>>2",
                    {"ac:bc"}},
        // No epsilon filter: both orders of x:<> and <>:y, meeting at one pair.
        ComposeCase{{"BothOrdersOfOneSidedEpsilons"},
                    path("x:<>"),
                    path("<>:y"),
                    "0: <>:y>3 x:<>>1 | 1: <>:y>2 | 2*: | 3: x:<>>2",
                    {"x:y"}},
        ComposeCase{{"EpsilonArcsOfEither"}, path("<> a"), path("a <>"), "0: <>>1 | 1: a>2 | 2: <>>3 | 3*:", {"a:a"}},
        ComposeCase{{"NoStepBothRootsFinal"},
                    [](Transducer& t) {
                      t.root.final = true;
                      arc(t, &t.root, "a:b");
                    },
                    [](Transducer& t) {
                      t.root.final = true;
                      arc(t, &t.root, "c");
                    },
                    "0*:",
                    {":"}},
        ComposeCase{{"NoStepOneRootFinal"}, [](Transducer& t) { t.root.final = true; }, path("c"), "0:", {}},
        // Dead pairs are still built.
        ComposeCase{{"DeadPairKept"}, path("a:b"), [](Transducer& t) { arc(t, &t.root, "b:c"); }, "0: a:c>1 | 1:", {}},
        // Steps follow first's arcs in ALL_ARCS order, each with second's matching arcs
        // in ALL_ARCS order, then second's arcs with an epsilon left side; a new pair
        // is expanded at once; lists hold the arcs newest first.
        ComposeCase{{"StepOrder"},
                    [](Transducer& t) {
                      Node* f1 = t.new_node();
                      f1->final = true;
                      arc(t, &t.root, "<>", f1);
                      arc(t, &t.root, "a:m", f1);
                      arc(t, &t.root, "b:m", f1);
                    },
                    [](Transducer& t) {
                      Node* s1 = t.new_node();
                      s1->final = true;
                      arc(t, &t.root, "m:x", s1);
                      arc(t, &t.root, "m:y", s1);
                      arc(t, &t.root, "<>:z", s1);
                    },
                    "0: <>>1 <>:z>3 a:x>2 a:y>2 b:x>2 b:y>2 | 1: <>:z>2 | 2*: | 3: <>>2",
                    {":z", "a:x", "a:y", "b:x", "b:y"}}),
    case_name);

TEST(Compose, ResultAlphabetHoldsComposedLabels) {
  Transducer first, second;
  add_path(first, "a:m c:<>");
  add_path(second, "m:x <>:z q:r");
  auto result = compose(first, second);
  LabelSet& labels = result->alphabet.label_set;
  EXPECT_EQ(labels.size(), 3u);
  EXPECT_TRUE(labels.contains(make_label('a', 'x')));
  EXPECT_TRUE(labels.contains(make_label('c', 0)));
  EXPECT_TRUE(labels.contains(make_label(0, 'z')));
  EXPECT_GE(result->alphabet.find_symbol("q"), 0);
}

// A node of the second operand with many arcs, several per left Character and some
// with an epsilon left side, is looked up in the index: the steps stay the same.
TEST(Compose, IndexOfManyArcsKeepsTheSteps) {
  Transducer first, second;
  add_path(first, "x:a x:b <>:c y:<>");
  add_path(first, "x:b");
  Node* next = arc(second, &second.root, "a:1");
  for (const char* label : {"b:2", "a:3", "<>:4", "c:5", "b:6", "<>", "a:7", "d:8", "<>:9"})
    arc(second, &second.root, label, next);
  arc(second, next, "b:z", &second.root);
  arc(second, next, "<>:w", &second.root);
  next->final = second.root.final = true;
  std::string plain = describe(*compose(first, second));
  ArcIndex index(second);
  for (int round = 0; round < 2; ++round)
    EXPECT_EQ(describe(*compose(first, second, {.second_arcs = &index})), plain) << round;
  Reread read = stored_and_read(second);
  EXPECT_EQ(describe(*compose(first, *read.transducer, {.second_arcs = read.index.get()})),
            describe(*compose(first, *read.transducer)));
}

// True when the two indexes hold the same graph, node for node, with each node's
// arcs in the same order, whatever their numbers, and know the same left
// Characters.
bool same_index(const ArcIndex& x, const ArcIndex& y) {
  std::map<ArcIndex::NodeId, ArcIndex::NodeId> image{{ArcIndex::ROOT, ArcIndex::ROOT}};
  std::vector<std::pair<ArcIndex::NodeId, ArcIndex::NodeId>> pending{{ArcIndex::ROOT, ArcIndex::ROOT}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    if (x.final(a) != y.final(b) || x.end_of(a) - a != y.end_of(b) - b) return false;
    for (uint32_t i = a + 1, j = b + 1; i < x.end_of(a); ++i, ++j) {
      if (x.arc(i).label != y.arc(j).label) return false;
      auto [known, fresh] = image.emplace(x.arc(i).target, y.arc(j).target);
      if (fresh) pending.emplace_back(x.arc(i).target, y.arc(j).target);
      if (known->second != y.arc(j).target) return false;
    }
  }
  for (uint32_t c = 0; c < 65536; ++c)
    if (x.has_left(static_cast<Character>(c)) != y.has_left(static_cast<Character>(c))) return false;
  return true;
}

// An index made from a reader's records is the index of that reading, and so takes
// the steps that its arc lists give, on random operands whose nodes have up to 40
// arcs (several of one Label, epsilon arcs and one-sided epsilons among them) and
// cycles.
TEST(Compose, IndexFromTheReadersRecordsKeepsTheSteps) {
  std::mt19937 random(2212);
  auto some_label = [&] {
    auto side = [&] { return static_cast<Character>(random() % 4 == 0 ? 0 : 'a' + random() % 4); };
    return make_label(side(), side());
  };
  for (int round = 0; round < 150; ++round) {
    Transducer first, second;
    std::vector<Node*> nodes{&second.root};
    for (int i = 0; i < 6; ++i) nodes.push_back(second.new_node());
    for (Node* node : nodes) {
      node->final = random() % 3 == 0;
      for (int arcs = random() % 41; arcs > 0; --arcs)
        node->arcs.add_arc(some_label(), nodes[random() % nodes.size()], second);
    }
    second.complete_alphabet();
    for (int words = 0; words < 3; ++words) {
      Node* at = &first.root;
      for (int length = random() % 5; length > 0; --length) {
        Node* next = first.new_node();
        at->arcs.add_arc(some_label(), next, first);
        at = next;
      }
      at->final = true;
    }
    first.complete_alphabet();
    Reread read = stored_and_read(second);
    EXPECT_TRUE(same_index(*read.index, ArcIndex(*read.transducer))) << round;
    EXPECT_EQ(describe(*compose(first, *read.transducer, {.second_arcs = read.index.get()})),
              describe(*compose(first, *read.transducer)))
        << round;
  }
}

// An index holds no reference to the transducer it was made from: it serves as
// well for a transducer with the same nodes and arcs, read from the same bytes, as
// the workers of the generator share one index.
TEST(Compose, IndexServesATransducerReadFromTheSameBytes) {
  Transducer first, second;
  add_path(first, "a b");
  add_path(first, "a c:<>");
  Node* end = arc(second, &second.root, "a:x");
  arc(second, end, "b:y", end);
  arc(second, end, "c:z", &second.root);
  arc(second, end, "<>:w", &second.root);
  end->final = second.root.final = true;
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  second.store(file);
  std::rewind(file);
  Transducer reread(file);
  std::fclose(file);
  ArcIndex index(second);
  EXPECT_EQ(describe(*compose(first, reread, {.second_arcs = &index})), describe(*compose(first, reread)));
  // What composition asserts of the index it is given: the root agrees.
  EXPECT_TRUE(index.may_stand_for(reread));
  EXPECT_FALSE(index.may_stand_for(first));
  reread.root.final = false;
  EXPECT_FALSE(index.may_stand_for(reread));
}

// Composition as its recursive expansion spells it out, pair by pair, with an
// ordered map as the table of pairs.
using ReferenceTable = std::map<std::pair<const Node*, const Node*>, Node*>;
void reference_nodes(const Node& a, const Node& b, Node& out, Transducer& result, ReferenceTable& table) {
  if (a.final && b.final) out.final = true;
  auto step = [&](const Node* x, const Node* y, Label l) {
    if (auto found = table.find({x, y}); found != table.end()) {
      out.arcs.add_arc(l, found->second, result);
      return;
    }
    Node* d = result.new_node();
    table[{x, y}] = d;
    out.arcs.add_arc(l, d, result);
    reference_nodes(*x, *y, *d, result, table);
  };
  for (ArcIterator i(a.arcs, ALL_ARCS); !i.done(); i.advance()) {
    const Label la = i->label;
    if (right_of(la) == 0) {
      step(i->target, &b, la);
      continue;
    }
    for (ArcIterator j(b.arcs, ALL_ARCS); !j.done(); j.advance())
      if (left_of(j->label) == right_of(la)) step(i->target, j->target, make_label(left_of(la), right_of(j->label)));
  }
  for (ArcIterator j(b.arcs, ALL_ARCS); !j.done(); j.advance())
    if (left_of(j->label) == 0) step(&a, j->target, j->label);
}
std::unique_ptr<Transducer> reference_compose(const Transducer& first, const Transducer& second, size_t& pairs) {
  auto result = std::make_unique<Transducer>();
  ReferenceTable table{{{&first.root, &second.root}, &result->root}};
  reference_nodes(first.root, second.root, result->root, *result, table);
  pairs = table.size();
  return result;
}

// A random graph of `nodes` nodes with up to `most_arcs` arcs each, to any node
// (cycles and several arcs of one Label among them), over the symbols a, b, c and
// epsilon on either side.
void random_graph(Transducer& t, test::Random& random, int nodes, int most_arcs) {
  std::vector<Node*> all{&t.root};
  while (static_cast<int>(all.size()) < nodes) all.push_back(t.new_node());
  auto side = [&] { return static_cast<Character>(random.chance(25) ? 0 : 'a' + random.below(3)); };
  for (Node* node : all) {
    node->final = random.chance(30);
    // One draw a statement: the order in which a call's arguments are worked out
    // differs between compilers, and each must make the same graph.
    for (int arcs = random.below(most_arcs + 1); arcs > 0; --arcs) {
      Character left = side();
      Character right = side();
      Node* target = all[random.below(nodes)];
      node->arcs.add_arc(make_label(left, right), target, t);
    }
  }
  t.complete_alphabet();
}

// The steps, their order and the pairs found again are those of the recursive
// expansion, on random cyclic operands, with a workspace that keeps its table and
// stacks from one composition to the next, also after products of thousands of
// pairs. (Those span several pool blocks, whose addresses order their nodes in
// describe(): they are compared as reached from the root.)
TEST(Compose, TakesTheStepsOfTheRecursiveExpansion) {
  struct Size {
    int rounds, first_nodes, second_nodes, most_arcs;
    bool large;
  };
  test::Random random(2291);
  Workspace workspace;
  for (Size size : {Size{300, 8, 12, 4, false}, Size{3, 60, 80, 6, true}, Size{50, 8, 12, 4, false}}) {
    for (int round = 0; round < size.rounds; ++round) {
      Transducer first, second;
      random_graph(first, random, size.large ? size.first_nodes : 1 + random.below(size.first_nodes), size.most_arcs);
      random_graph(second, random, size.large ? size.second_nodes : 1 + random.below(size.second_nodes),
                   size.most_arcs);
      size_t pairs = 0;
      auto expected = reference_compose(first, second, pairs);
      auto text = size.large ? test::describe_as_reached : test::describe;
      const std::string graph = text(*expected);
      ArcIndex index(second);
      SCOPED_TRACE(testing::Message() << "round " << round << " of " << size.first_nodes);
      EXPECT_EQ(text(*compose(first, second)), graph);
      EXPECT_EQ(text(*compose(first, second, {.workspace = &workspace})), graph);
      EXPECT_EQ(text(*compose(first, second, {.second_arcs = &index, .workspace = &workspace})), graph);
      if (size.large) {
        EXPECT_GT(pairs, 2000u);
      }
    }
  }
}

TEST(Compose, WithItselfLeavesOperandAlone) {
  Transducer t;
  Node* end = arc(t, &t.root, "a:b");
  arc(t, &t.root, "b:c", end);
  end->final = true;
  const std::string before = describe(t);
  auto result = compose(t, t);
  EXPECT_EQ(describe(*result), "0: a:c>1 | 1*:");
  EXPECT_EQ(describe(t), before);
}

TEST(Compose, AlphabetClashPassesThrough) {
  Transducer first, second;
  first.alphabet.define_symbol("<N>", 65535);
  second.alphabet.define_symbol("<V>", 65535);
  EXPECT_EQ(thrown_message([&] { compose(first, second); }),
            "Error: defining symbol <V> as character 65535 (previously defined as <N>)");
}

}  // namespace
}  // namespace morvane
