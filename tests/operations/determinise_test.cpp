#include "operations/determinise.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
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
  std::vector<Label> one_remainder;  // the table grows before the 54th
  for (Label i = 1; i <= 54; ++i) one_remainder.push_back(i * 53 + 7);
  const std::pair<const char*, std::vector<Label>> cases[] = {
      {"150 scattered Labels", scattered},
      {"a repeated Label after 53", repeat_after_53},
      {"54 Labels of one remainder", one_remainder},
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
    // A fresh source's forward links are null, free for the faster form.
    EXPECT_EQ(describe(*internal::determinise_with_free_links(source)), c.expected);
  }
}

// A set of one node whose arcs have distinct Labels to targets without epsilon arcs
// is expanded without closures; every other set by the full construction, with
// the same result.
TEST(Determinise, SetsOfOneNodeThatTheShortWayCannotTake) {
  const ShapeCase cases[] = {
      {"a Label twice",
       [](Transducer& t) {
         Node* one = arc(t, &t.root, "x");
         arc(t, one, "a")->final = true;
         arc(t, arc(t, one, "a"), "b")->final = true;
       },
       "0: x>1 | 1: a>2 | 2*: b>3 | 3*:"},
      {"a target with an epsilon arc",
       [](Transducer& t) {
         Node* one = arc(t, &t.root, "x");
         arc(t, arc(t, one, "a"), "<>")->final = true;
       },
       "0: x>1 | 1: a>2 | 2*:"},
      // The node p alone, not final through the arc a, final through c (with f).
      {"one node, with and without a final node beside it",
       [](Transducer& t) {
         Node* p = t.new_node();
         arc(t, p, "b")->final = true;
         arc(t, &t.root, "a", p);
         Node* r = arc(t, &t.root, "c");
         arc(t, r, "<>", p);
         arc(t, r, "<>")->final = true;
       },
       "0: c>3 a>1 | 1: b>2 | 2*: | 3*: b>2"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transducer source;
    c.build(source);
    EXPECT_EQ(describe(*determinise(source)), c.expected);
    EXPECT_EQ(describe(*internal::determinise_with_free_links(source)), c.expected);
  }
}

// An epsilon loop on a node changes no closure, so a loop on every node changes no
// result, and no set can be expanded the short way: random transducers determinised
// with and without the loops come out the same.
TEST(Determinise, TheShortWayGivesWhatTheFullConstructionGives) {
  const char* labels[] = {"a", "b", "c", "a:b", "b:<>", "<>"};
  std::mt19937 random(22);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    Transducer plain;
    Transducer looped;
    const int node_count = 1 + static_cast<int>(random() % 7);
    std::vector<Node*> plain_nodes{&plain.root};
    std::vector<Node*> looped_nodes{&looped.root};
    for (int i = 1; i < node_count; ++i) {
      plain_nodes.push_back(plain.new_node());
      looped_nodes.push_back(looped.new_node());
    }
    for (int i = 0; i < node_count; ++i) {
      bool final = random() % 3 == 0;
      plain_nodes[i]->final = final;
      looped_nodes[i]->final = final;
    }
    for (int a = static_cast<int>(random() % 14); a > 0; --a) {
      size_t from = random() % node_count, to = random() % node_count;
      const char* l = labels[random() % std::size(labels)];
      arc(plain, plain_nodes[from], l, plain_nodes[to]);
      arc(looped, looped_nodes[from], l, looped_nodes[to]);
    }
    for (Node* node : looped_nodes) arc(looped, node, "<>", node);
    std::string expected = describe(*determinise(looped));
    EXPECT_EQ(describe(*determinise(plain)), expected);
    EXPECT_EQ(describe(*internal::determinise_with_free_links(plain)), expected);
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
