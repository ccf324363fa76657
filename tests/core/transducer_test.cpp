/*
 * Fixes the behaviour of the graph underneath: nodes and arcs created by a transducer, the two arc
 * lists of a node, the iterator over them, and the generation marks used by walks. Creating an arc
 * does not link it; add_arc puts it at the front of the epsilon or the labelled list, and
 * ArcIterator goes through epsilon arcs before labelled ones. A walk first advances the generation
 * and then marks nodes with it, so old marks need no clearing until the counter starts over.
 * Expected visits are taken from the raw next links, which keeps the iterator from being tested
 * against itself.
 */
#include "core/transducer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/node_index.h"

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

const Label A = make_label('a', 'a');
const Label A_TO_B = make_label('a', 'b');
// One empty side does not make an epsilon arc: this label and A_INSERTED each have a 0 on one
// side, yet both belong in the labelled list.
const Label A_DELETED = make_label('a', 0);
const Label A_INSERTED = make_label(0, 'a');

// Follows the raw links and returns a snapshot, which still names the arcs after the list itself
// has been changed.
std::vector<Arc*> list_of(Arc* head) {
  std::vector<Arc*> arcs;
  for (Arc* arc = head; arc != nullptr; arc = arc->next) arcs.push_back(arc);
  return arcs;
}

std::vector<Arc*> visited(const ArcLists& lists, ArcMode mode) {
  std::vector<Arc*> arcs;
  for (ArcIterator it(lists, mode); !it.done(); it.advance()) arcs.push_back(it.current());
  return arcs;
}

TEST(Transducer, StartsEmpty) {
  Transducer t;
  EXPECT_FALSE(t.deterministic);
  EXPECT_FALSE(t.minimised);
  EXPECT_EQ(t.generation, 0);
  EXPECT_FALSE(t.root.final);
  EXPECT_EQ(t.root.generation, 0);
  EXPECT_EQ(t.root.arcs.arc_count(), 0u);
  EXPECT_EQ(t.root.forward, nullptr);
  // A new alphabet already holds one symbol, while one emptied by clear holds none.
  EXPECT_EQ(t.alphabet.symbol_count(), 1u);
  EXPECT_TRUE(t.alphabet.label_set.empty());
  NodeIndex index(t);
  EXPECT_EQ(index.count(), 1);
}

TEST(Transducer, NewNodesAndArcsAreInitialisedAndLinkedNowhere) {
  Transducer t;
  Node* node = t.new_node();
  EXPECT_FALSE(node->final);
  EXPECT_EQ(node->generation, 0);
  EXPECT_EQ(node->arcs.labelled, nullptr);
  EXPECT_EQ(node->arcs.epsilon, nullptr);
  EXPECT_EQ(node->forward, nullptr);
  Arc* arc = t.new_arc(A_TO_B, node);
  EXPECT_EQ(arc->label, A_TO_B);
  EXPECT_EQ(arc->target, node);
  EXPECT_EQ(arc->next, nullptr);
  // new_arc only fills in the arc; until add_arc is used, no node leads to it.
  EXPECT_EQ(t.root.arcs.arc_count(), 0u);
}

TEST(ArcLists, OnlyTheLabelZeroGoesToTheEpsilonList) {
  const struct {
    Label l;
    bool epsilon;
  } cases[] = {{0, true}, {A, false}, {A_TO_B, false}, {A_DELETED, false}, {A_INSERTED, false}};
  for (const auto& c : cases) {
    // A new transducer for each label means the list that was not chosen must be empty.
    Transducer t;
    Node* target = t.new_node();
    t.root.arcs.add_arc(c.l, target, t);
    Arc* arc = c.epsilon ? t.root.arcs.epsilon : t.root.arcs.labelled;
    ASSERT_NE(arc, nullptr) << c.l;
    EXPECT_EQ(c.epsilon ? t.root.arcs.labelled : t.root.arcs.epsilon, nullptr) << c.l;
    EXPECT_EQ(arc->label, c.l);
    EXPECT_EQ(arc->target, target);
    // find_target searches the labelled list only, so label 0 yields null even though the epsilon
    // arc is there.
    EXPECT_EQ(t.root.arcs.find_target(c.l), c.epsilon ? nullptr : target) << c.l;
  }
}

TEST(ArcLists, NewArcsGoInFrontAndDuplicatesStay) {
  Transducer t;
  Node* first = t.new_node();
  Node* second = t.new_node();
  ArcLists& arcs = t.root.arcs;
  arcs.add_arc(A, first, t);
  arcs.add_arc(A_TO_B, first, t);
  arcs.add_arc(0, first, t);
  arcs.add_arc(A, second, t);
  arcs.add_arc(0, second, t);
  EXPECT_EQ(arcs.arc_count(), 5u);
  // Newest first, the labelled list is now A to second, A_TO_B to first, A to first, and the
  // epsilon list is second, first. The repeated A is kept as an arc of its own.
  std::vector<Arc*> labelled = list_of(arcs.labelled);
  ASSERT_EQ(labelled.size(), 3u);
  EXPECT_EQ(labelled[0]->target, second);
  EXPECT_EQ(labelled[1]->label, A_TO_B);
  EXPECT_EQ(labelled[2]->target, first);
  EXPECT_EQ(list_of(arcs.epsilon).front()->target, second);
  EXPECT_EQ(arcs.find_target(A), second);  // the one added last
  EXPECT_EQ(arcs.find_target(A_TO_B), first);
  EXPECT_EQ(arcs.find_target(make_label('b', 'a')), nullptr);
  EXPECT_EQ(arcs.find_target(0), nullptr);
}

TEST(ArcLists, RemoveArcUnlinksByIdentityFromTheListOfItsLabel) {
  Transducer t;
  Node* target = t.new_node();
  Node* other = t.new_node();
  for (Label l : {A, A_TO_B, A_DELETED, Label{0}, Label{0}}) t.root.arcs.add_arc(l, target, t);
  // This arc has the same label and target as one of the root's, so only its address tells the two
  // apart.
  other->arcs.add_arc(A, target, t);
  std::vector<Arc*> labelled = list_of(t.root.arcs.labelled);  // a:<>, a:b, a
  std::vector<Arc*> epsilon = list_of(t.root.arcs.epsilon);

  EXPECT_FALSE(t.root.arcs.remove_arc(other->arcs.labelled));  // another node's arc
  EXPECT_TRUE(t.root.arcs.remove_arc(labelled[1]));            // the middle
  // The kept link gives an iterator standing on a removed arc a way to go on.
  EXPECT_EQ(labelled[1]->next, labelled[2]);                   // keeps its own link
  // Removal is judged by membership in the list, not by the arc's contents, which are still intact
  // here.
  EXPECT_FALSE(t.root.arcs.remove_arc(labelled[1]));           // already removed
  EXPECT_TRUE(t.root.arcs.remove_arc(labelled[0]));            // the head
  EXPECT_TRUE(t.root.arcs.remove_arc(epsilon[1]));             // the tail of the other list
  EXPECT_EQ(list_of(t.root.arcs.labelled), (std::vector<Arc*>{labelled[2]}));
  EXPECT_EQ(list_of(t.root.arcs.epsilon), (std::vector<Arc*>{epsilon[0]}));
  EXPECT_EQ(t.root.arcs.arc_count(), 2u);
}

TEST(ArcIterator, VisitsTheListsTheModeNames) {
  Transducer t;
  Node* target = t.new_node();
  Node* full = t.new_node();
  Node* only_labelled = t.new_node();
  Node* only_epsilon = t.new_node();
  for (Label l : {A, Label{0}, A_TO_B, Label{0}}) full->arcs.add_arc(l, target, t);
  for (Label l : {A, A_TO_B}) only_labelled->arcs.add_arc(l, target, t);
  for (int i = 0; i < 2; ++i) only_epsilon->arcs.add_arc(0, target, t);
  // Builds the expected ALL_ARCS order by hand: the epsilon list, then the labelled list.
  auto both = [](Node* n) {
    std::vector<Arc*> arcs = list_of(n->arcs.epsilon);
    for (Arc* arc : list_of(n->arcs.labelled)) arcs.push_back(arc);
    return arcs;
  };
  const struct {
    Node* node;
    ArcMode mode;
    std::vector<Arc*> expected;
  } cases[] = {
      {full, ALL_ARCS, both(full)},
      {full, LABELLED_ARCS, list_of(full->arcs.labelled)},
      {full, EPSILON_ARCS, list_of(full->arcs.epsilon)},
      {only_labelled, ALL_ARCS, list_of(only_labelled->arcs.labelled)},
      {only_labelled, EPSILON_ARCS, {}},
      {only_epsilon, ALL_ARCS, list_of(only_epsilon->arcs.epsilon)},
      {only_epsilon, LABELLED_ARCS, {}},
      {target, ALL_ARCS, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(visited(c.node->arcs, c.mode), c.expected) << static_cast<int>(c.mode);
  EXPECT_EQ(visited(full->arcs, ALL_ARCS)[0]->label, 0u);
  // The two epsilon arcs take places 0 and 1, so place 2 is the head of the labelled list, A_TO_B,
  // which was added after A.
  EXPECT_EQ(visited(full->arcs, ALL_ARCS)[2]->label, A_TO_B);
}

TEST(ArcIterator, IgnoresArcsAddedWhileItRunsAndSurvivesRemovals) {
  Transducer t;
  Node* target = t.new_node();
  ArcLists& arcs = t.root.arcs;
  arcs.add_arc(A, target, t);
  arcs.add_arc(0, target, t);
  arcs.add_arc(0, target, t);
  // Taken before the loop: two epsilon arcs, then A. The loop must see exactly these three
  // although every round adds an arc to the front of both lists.
  std::vector<Arc*> expected = visited(arcs, ALL_ARCS);
  std::vector<Arc*> seen;
  for (ArcIterator it(arcs, ALL_ARCS); !it.done(); it.advance()) {
    seen.push_back(it.current());
    arcs.add_arc(0, target, t);
    arcs.add_arc(A_TO_B, target, t);
    // The current arc is removed before advance is called, so stepping on has to work from an
    // unlinked arc.
    EXPECT_TRUE(arcs.remove_arc(it.current()));
  }
  EXPECT_EQ(seen, expected);

  // With no epsilon arc when it starts, labelled arcs added later are not reached.
  Node* node = t.new_node();
  node->arcs.add_arc(0, target, t);
  // At this point the iterator has one epsilon arc ahead and an empty labelled list. The arc added
  // next must not appear once the epsilon arc is passed.
  ArcIterator it(node->arcs, ALL_ARCS);
  node->arcs.add_arc(A, target, t);
  it.advance();
  EXPECT_TRUE(it.done());
}

// After the counter's last value the marks of the nodes that the root reaches are
// reset and the counter starts over, so that walks never run out.
TEST(Transducer, GenerationCounterStartsOverWhenItRunsOut) {
  Transducer t;
  Node* reached = t.new_node();
  t.root.arcs.add_arc(A, reached, t);
  // The arc back to the root makes a cycle, so the reset has to cope with nodes it has already
  // met.
  reached->arcs.add_arc(A, &t.root, t);
  Node* unreached = t.new_node();
  t.advance_generation();
  EXPECT_EQ(t.generation, 1);
  // One advance has been made above; these 65534 more bring the counter to 65535.
  for (int walk = 2; walk <= 65535; ++walk) t.advance_generation();
  EXPECT_EQ(t.generation, 65535);
  // Marks are set by hand to the last value, so that afterwards a reset node can be told from an
  // untouched one.
  for (Node* node : {&t.root, reached, unreached}) node->generation = 65535;
  t.advance_generation();
  // It restarts at 1 and not at 0, because 0 is the mark of a node that no walk has met.
  EXPECT_EQ(t.generation, 1);
  EXPECT_EQ(t.root.generation, 0);
  EXPECT_EQ(reached->generation, 0);
  // The reset starts at the root, so a node that is not linked to it keeps its old mark.
  EXPECT_EQ(unreached->generation, 65535);
}

// was_visited tests and marks in one call: the first call for a generation answers false and the
// second true.
TEST(Transducer, WasVisitedMarksANodeForOneGeneration) {
  Transducer t;
  Node& node = *t.new_node();
  EXPECT_FALSE(Transducer::was_visited(node, 1));
  EXPECT_EQ(node.generation, 1);
  EXPECT_TRUE(Transducer::was_visited(node, 1));
  EXPECT_FALSE(Transducer::was_visited(node, 2));
  EXPECT_TRUE(Transducer::was_visited(node, 2));
  // A smaller number than the stored mark also counts as new. The marks are compared for equality,
  // not order, which the counter needs in order to start over.
  EXPECT_FALSE(Transducer::was_visited(node, 1));
}

TEST(Transducer, CompleteAlphabetAddsTheLabelsOfReachableArcs) {
  Transducer t;
  Node* a = t.new_node();
  Node* b = t.new_node();
  Node* unreachable = t.new_node();
  t.root.arcs.add_arc(A, a, t);
  t.root.arcs.add_arc(0, b, t);
  a->arcs.add_arc(A_TO_B, &t.root, t);  // back to the root
  b->arcs.add_arc(A_INSERTED, b, t);    // to itself
  b->arcs.add_arc(A_DELETED, a, t);
  // z:z must stay out of the label set, since no path from the root reaches this node.
  unreachable->arcs.add_arc(make_label('z', 'z'), a, t);
  t.alphabet.label_set.insert(make_label('q', 'q'));
  t.complete_alphabet();
  // The whole collection uses up one generation, and its marks are what end the walk on the two
  // cycles.
  EXPECT_EQ(t.generation, 1);
  std::vector<Label> labels(t.alphabet.label_set.begin(), t.alphabet.label_set.end());
  // The set's own order, not the order of the walk: 0:a, a:0, a:a, a:b, q:q. The label 0 is not
  // entered although its arc is followed to b, and q:q, there beforehand, stays.
  EXPECT_EQ(labels, (std::vector<Label>{A_INSERTED, A_DELETED, A, A_TO_B, make_label('q', 'q')}));
}

TEST(Transducer, ClearEmptiesEverythingAndStaysUsable) {
  Transducer t;
  Node* node = t.new_node();
  t.root.arcs.add_arc(A, node, t);
  t.root.final = true;
  // Everything clear must reset is first given a value other than its default; this pointer would
  // otherwise outlive the node's memory.
  t.root.forward = node;
  t.deterministic = t.minimised = true;
  t.alphabet.add_symbol("<N>");
  t.alphabet.label_set.insert(A);
  t.advance_generation();
  t.clear();
  EXPECT_FALSE(t.deterministic);
  EXPECT_FALSE(t.minimised);
  EXPECT_EQ(t.generation, 0);
  EXPECT_FALSE(t.root.final);
  EXPECT_EQ(t.root.generation, 0);
  EXPECT_EQ(t.root.forward, nullptr);
  EXPECT_EQ(t.root.arcs.arc_count(), 0u);
  // The memory is given up too, so node must not be used from here on.
  EXPECT_EQ(t.mem.current_buffer_for_test(), nullptr);
  EXPECT_EQ(t.alphabet.symbol_count(), 0u);
  EXPECT_TRUE(t.alphabet.label_set.empty());
  Node* fresh = t.new_node();
  t.root.arcs.add_arc(A, fresh, t);
  EXPECT_EQ(t.root.arcs.find_target(A), fresh);
  EXPECT_FALSE(fresh->final);
}

}  // namespace
}  // namespace morvane
