#include "core/transducer.h"

#include "core/walk.h"

namespace morvane {

Node* ArcLists::find_target(Label l) const {
  for (Arc* arc = labelled; arc != nullptr; arc = arc->next)
    if (arc->label == l) return arc->target;
  return nullptr;
}

bool ArcLists::remove_arc(Arc* arc) {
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
  generation = static_cast<uint16_t>(generation + 1);
  if (generation == 0) throw "Overflow of generation counter!";
}

namespace {

struct CompleteAlphabet : PlainVisit {
  Transducer& t;
  explicit CompleteAlphabet(Transducer& transducer) : t(transducer) {}
  bool enter(Node& node, State*, Arc* arc, State&, Result&) {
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
