/*
 * Edits arc lists, empties a transducer and manages the marks by which walks recognise visited
 * nodes. A walk first advances the counter, then takes nodes bearing its value as visited; when
 * the counter is used up, a search with its own set resets the marks.
 */
#include "core/transducer.h"

#include <vector>

#include "core/hash_table.h"
#include "core/walk.h"

namespace morvane {

Node* ArcLists::find_target(Label l) const {
  for (Arc* arc = labelled; arc != nullptr; arc = arc->next)
    if (arc->label == l) return arc->target;
  return nullptr;
}

bool ArcLists::remove_arc(Arc* arc) {
  // link addresses the pointer that leads to the current arc, so unlinking the head needs no
  // special case.
  for (Arc** link = arc->label == 0 ? &epsilon : &labelled; *link != nullptr; link = &(*link)->next) {
    if (*link != arc) continue;
    *link = arc->next;
    return true;
  }
  return false;
}

unsigned ArcLists::arc_count() const {
  unsigned count = 0;
  for (Arc* arc = epsilon; arc != nullptr; arc = arc->next) ++count;
  for (Arc* arc = labelled; arc != nullptr; arc = arc->next) ++count;
  return count;
}

void Transducer::clear() {
  deterministic = false;
  minimised = false;
  generation = 0;
  root.init();
  mem.clear();
  alphabet.clear();
}

void Transducer::advance_generation() const {
  // Adding 1 to 65535 would wrap to 0, the mark of new nodes, which would then pass for visited.
  if (generation == UINT16_MAX) renumber();
  ++generation;
}

void Transducer::renumber() const {
  // The marks cannot tell which nodes this walk has reached, so a set does.
  HashTable<const Node*, bool, AddressHash> reached;
  std::vector<const Node*> pending{&root};
  reached.insert(&root, true);
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    node->generation = 0;
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance())
      if (reached.insert(it.current()->target, true).second) pending.push_back(it.current()->target);
  }
  generation = 0;
}

namespace {

struct CompleteAlphabet : PlainVisit {
  Transducer& t;
  explicit CompleteAlphabet(Transducer& transducer) : t(transducer) {}
  bool enter(Node& node, State*, Arc* arc, State&, Result&) {
    // Taken before the visited test, so that an arc to an already entered node still adds its
    // Label.
    if (arc != nullptr && arc->label != 0) t.alphabet.label_set.insert(arc->label);
    return !Transducer::was_visited(node, t.generation);
  }
};

}  // namespace

void Transducer::complete_alphabet() {
  advance_generation();
  CompleteAlphabet visit(*this);
  walk(root, visit);
}

}  // namespace morvane
