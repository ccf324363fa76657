#include "operations/determinise.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

using test::arc;
using test::describe;

// The Labels of a node's labelled list, head first.
std::vector<Label> arc_labels(const Node& node) {
  std::vector<Label> labels;
  for (ArcIterator it(node.arcs, LABELLED_ARCS); !it.done(); it.advance()) labels.push_back(it.current()->label);
  return labels;
}

// A root with one arc per Label, added in the given order, each to its own final
// node without arcs.
void fan_out(Transducer& t, const std::vector<Label>& labels) {
  for (Label l : labels) {
    Node* target = t.new_node();
    target->final = true;
    t.root.arcs.add_arc(l, target, t);
  }
}

struct ArcOrderCase {
  const char* name;
  std::vector<Label> added;                // in the order of add_arc on the source root
  std::vector<Label> expected_head_first;  // the result root's labelled list
};

// The list head of the source is entered first; within a remainder modulo 53 the
// Label entered last comes first; the result list is the reverse of that order.
TEST(Determinise, RootArcsFollowTheLabelTableOrder) {
  const ArcOrderCase cases[] = {
      {"distinct remainders", {5, 2, 40}, {40, 5, 2}},
      {"colliding remainders", {3, 56, 1, 109, 54, 2}, {109, 56, 3, 2, 54, 1}},
      {"one label", {7}, {7}},
  };
  for (const ArcOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transducer source;
    fan_out(source, c.added);
    auto result = determinise(source);
    EXPECT_EQ(arc_labels(result->root), c.expected_head_first);
  }
}

// Past 53 Labels the table grows and relinks, also on a find of a Label already
// present; the order is that of a Label table of the shared hash table rules,
// started from a request of 8 and filled in list order.
TEST(Determinise, ManyLabelsFollowTheGrownTableOrder) {
  std::vector<Label> scattered;
  for (Label i = 1; scattered.size() < 150; ++i)
    scattered.push_back(make_label(static_cast<Character>(i * 7919 % 65521), static_cast<Character>(i % 3)));
  std::vector<Label> repeat_after_53{1};  // entered last, when 53 Labels are present
  for (Label i = 1; i <= 53; ++i) repeat_after_53.push_back(i);
  const std::pair<const char*, std::vector<Label>> cases[] = {
      {"150 scattered Labels", scattered},
      {"a repeated Label after 53", repeat_after_53},
  };
  for (const auto& [name, added] : cases) {
    SCOPED_TRACE(name);
    Transducer source;
    fan_out(source, added);
    HashTable<Label, int, IdentityHash> oracle(8);
    for (auto l = added.rbegin(); l != added.rend(); ++l) oracle.insert(*l);
    std::vector<Label> expected;
    oracle.for_each([&](Label l, int) { expected.insert(expected.begin(), l); });

    auto result = determinise(source);
    EXPECT_EQ(arc_labels(result->root), expected);
  }
}

// Labels of a NodeSet's nodes are entered node by node in ascending address order,
// not in the order in which the closure reached the nodes.
TEST(Determinise, LabelsAreEnteredInNodeAddressOrder) {
  Transducer source;
  Node* first = source.new_node();
  Node* second = source.new_node();
  ASSERT_TRUE(std::less<Node*>()(first, second));
  Node* end = source.new_node();
  end->final = true;
  source.root.arcs.add_arc(0, first, source);
  source.root.arcs.add_arc(0, second, source);  // the head of the epsilon list
  first->arcs.add_arc(1, end, source);
  second->arcs.add_arc(54, end, source);  // same remainder as 1
  auto result = determinise(source);
  EXPECT_EQ(arc_labels(result->root), (std::vector<Label>{1, 54}));
}

struct ShapeCase {
  const char* name;
  std::function<void(Transducer&)> build;
  const char* expected;  // describe() of the result
};

TEST(Determinise, ResultShapes) {
  const ShapeCase cases[] = {
      {"nothing accepted", [](Transducer&) {}, "0:"},
      {"empty pair only", [](Transducer& t) { t.root.final = true; }, "0*:"},
      {"epsilon chain to a final node", [](Transducer& t) { arc(t, arc(t, &t.root, "<>"), "<>")->final = true; },
       "0*:"},
      {"epsilon cycle",
       [](Transducer& t) {
         Node* one = arc(t, &t.root, "<>");
         Node* two = arc(t, one, "<>");
         arc(t, two, "<>", one);
         arc(t, two, "a")->final = true;
       },
       "0: a>1 | 1*:"},
      {"epsilon loop on the root and a labelled loop",
       [](Transducer& t) {
         arc(t, &t.root, "<>", &t.root);
         arc(t, &t.root, "a", &t.root);
         t.root.final = true;
       },
       "0*: a>0"},
      {"same label to two targets",
       [](Transducer& t) {
         Node* end = t.new_node();
         end->final = true;
         arc(t, arc(t, &t.root, "a"), "b", end);
         arc(t, arc(t, &t.root, "a"), "c", end);
       },
       "0: a>1 | 1: b>2 c>2 | 2*:"},
      {"a:<> and a:b stay apart",
       [](Transducer& t) {
         arc(t, &t.root, "a:<>")->final = true;
         arc(t, &t.root, "a:b")->final = true;
       },
       "0: a:<>>1 a:b>1 | 1*:"},
      // A single letter x is the Label x:x; modulo 53: a 4, c 9, e 14, b 33, d 38.
      {"sinks shared by finality",
       [](Transducer& t) {
         arc(t, &t.root, "a")->final = true;
         arc(t, &t.root, "b")->final = true;
         arc(t, &t.root, "c");
         arc(t, &t.root, "d");
         arc(t, arc(t, &t.root, "e"), "<>")->final = true;
       },
       "0: d>2 b>1 e>1 c>2 a>1 | 1*: | 2:"},
      {"sets differing only in nodes without labelled arcs merge",
       [](Transducer& t) {
         Node* shared = t.new_node();
         arc(t, shared, "b")->final = true;
         arc(t, arc(t, &t.root, "a"), "<>", shared);
         arc(t, &t.root, "c", shared);
       },
       "0: c>1 a>1 | 1: b>2 | 2*:"},
      {"nodes created depth first",
       [](Transducer& t) {
         arc(t, arc(t, &t.root, "a"), "c")->final = true;
         arc(t, arc(t, arc(t, &t.root, "b"), "d"), "e")->final = true;
       },
       "0: b>3 a>1 | 1: c>2 | 2*: | 3: d>4 | 4: e>2"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transducer source;
    c.build(source);
    auto result = determinise(source);
    EXPECT_EQ(describe(*result), c.expected);
    EXPECT_TRUE(result->deterministic);
    EXPECT_FALSE(result->minimised);
  }
}

// The result takes the whole Alphabet, also Labels on no arc; the source's counter,
// marks and forward links are left alone.
TEST(Determinise, KeepsTheAlphabetAndLeavesTheSourceAlone) {
  Transducer source;
  Character noun = source.alphabet.add_symbol("<N>");
  source.alphabet.label_set.insert(make_label('x', 'y'));
  Node* end = arc(source, &source.root, "a:<N>");
  end->final = true;
  source.generation = 7;

  auto result = determinise(source);
  EXPECT_EQ(result->alphabet.find_symbol("<N>"), noun);
  EXPECT_EQ(result->alphabet.symbol_count(), source.alphabet.symbol_count());
  EXPECT_TRUE(result->alphabet.label_set.contains(make_label('x', 'y')));
  EXPECT_TRUE(result->alphabet.label_set.contains(make_label('a', noun)));
  EXPECT_EQ(source.generation, 7);
  EXPECT_EQ(end->generation, 0);
  EXPECT_EQ(end->forward, nullptr);
}

}  // namespace
}  // namespace morvane
