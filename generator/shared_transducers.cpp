#include "generator/shared_transducers.h"

#include "core/node_records.h"
#include "core/walk.h"
#include "operations/copy.h"
#include "storage/transducer_file.h"

namespace morvane {

namespace {

// The arc index of the morphology file, whose Alphabet goes to `alphabet` (a new
// Alphabet).
ArcIndex read_arcs(FILE* file, Alphabet& alphabet) {
  NodeRecords records;
  Alphabet read;
  read_node_records(file, records, read);
  // States of its own, which no memo of the reading thread refers to.
  alphabet.assign_unshared(read);
  return ArcIndex(std::move(records));
}

// The graph of t's copy in result, as concatenation copies its second operand: a
// walk over t. Returns the copy's root.
Node* copy_graph(Transducer& t, Transducer& result) {
  t.advance_generation();
  return internal::copy_node(t, t.root, result, false, false);
}

// The Characters below 32 of the arcs that the walk from `start`, a node of t,
// reaches; a walk over t.
std::bitset<32> control_characters(const Transducer& t, const Node& start) {
  struct Collect : PlainVisit {
    std::bitset<32> found;
    uint16_t generation;
    bool enter(Node& node, State*, Arc*, State&, Result&) { return !Transducer::was_visited(node, generation); }
    bool before_arc(Node&, State&, Arc& arc) {
      for (Character c : {left_of(arc.label), right_of(arc.label)})
        if (c < 32) found.set(c);
      return true;
    }
  };
  t.advance_generation();
  Collect visit{{}, {}, t.generation};
  walk(start, visit);
  return visit.found;
}

}  // namespace

SharedTransducers::SharedTransducers(FILE* morphology_file, FILE* suffix_file)
    : morphology_arcs_(read_arcs(morphology_file, morphology_alphabet_)),
      suffix_(std::make_unique<Transducer>(suffix_file)) {
  suffix_alphabet_.assign_unshared(suffix_->alphabet);
  suffix_root_ = copy_graph(*suffix_, suffix_copy_);
  suffix_controls_ = control_characters(suffix_copy_, *suffix_root_);
  find_flags();
}

SharedTransducers::SharedTransducers(Transducer& morphology, Transducer& suffix)
    : morphology_arcs_(morphology), suffix_(copy(suffix)) {
  morphology_alphabet_.assign_unshared(morphology.alphabet);
  suffix_alphabet_.assign_unshared(suffix.alphabet);
  // The copy's Alphabet would share states with the given one's.
  suffix_->alphabet.assign_unshared(suffix.alphabet);
  suffix_root_ = copy_graph(suffix, suffix_copy_);
  suffix_controls_ = control_characters(suffix_copy_, *suffix_root_);
  find_flags();
}

void SharedTransducers::find_flags() {
  auto flags = std::make_shared<const FlagTable>(morphology_alphabet_);
  if (flags->empty()) return;
  auto arcs = std::make_shared<const FlaggedArcs>(morphology_arcs_, flags);
  if (arcs->has_flag_arcs()) flagged_arcs_ = std::move(arcs);
}

}  // namespace morvane
