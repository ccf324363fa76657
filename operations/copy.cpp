#include "operations/copy.h"

#include "core/walk.h"

namespace morvane {

namespace internal {

// The walk of project from node, whose image is given.
void project_node(const Transducer& source, const Node& node, Node& image, Transducer& result, bool keep_left);

}  // namespace internal

namespace {

// The walk of copy_node: a node gets its image when first entered, and each arc is
// added to that image after the walk below its target has returned the target's
// image. The start node takes `start_image` when one is given (copy's root).
struct CopyVisit {
  struct State {
    Node* image;
  };
  using Result = Node*;

  const Transducer& source;
  Transducer& result;
  bool swap_levels;
  bool recode;
  Node* start_image;

  bool enter(Node& node, State* parent, Arc*, State& state, Result& image) {
    if (Transducer::was_visited(node, source.generation)) {
      image = node.forward;
      return false;
    }
    state.image = parent == nullptr && start_image != nullptr ? start_image : result.new_node();
    node.forward = state.image;
    state.image->final = node.final;
    return true;
  }
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node&, State& state, Arc& arc, Result& target_image) {
    Label l = internal::relabel(source, arc.label, swap_levels, recode, result.alphabet);
    state.image->arcs.add_arc(l, target_image, result);
    return true;
  }
  Result leave(Node&, State& state) { return state.image; }
};

// The Character standing for c in target: the code of c's name there. A Character
// without a name in the source keeps its code, since nothing names it.
Character recode_character(const Alphabet& from, Character c, Alphabet& target) {
  const char* name = from.symbol_name(c);
  return name == nullptr ? c : target.add_symbol(name);
}

// The walk of project_node. Before an arc's target is entered, its image is fixed
// (the existing one when the target was already entered, else a fresh node) and the
// one-sided arc is added, so nodes are made in the order their first arcs are met.
struct ProjectVisit : PlainVisit {
  const Transducer& source;
  Transducer& result;
  bool keep_left;
  Node& start_image;

  bool enter(Node& node, State* parent, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, source.generation)) return false;
    if (parent == nullptr) node.forward = &start_image;
    if (node.final) node.forward->final = true;
    return true;
  }
  bool before_arc(Node& node, State&, Arc& arc) {
    Node& target = *arc.target;
    Node* image = target.generation == source.generation ? target.forward : result.new_node();
    Character kept = keep_left ? left_of(arc.label) : right_of(arc.label);
    node.forward->arcs.add_arc(make_label(kept, kept), image, result);
    target.forward = image;
    return true;
  }
};

}  // namespace

std::unique_ptr<Transducer> copy(const Transducer& source, bool swap_levels, const Alphabet* alphabet) {
  bool recode = alphabet != nullptr;
  const Alphabet& from = recode ? *alphabet : source.alphabet;
  auto result = std::make_unique<Transducer>();
  if (swap_levels) {
    result->alphabet.insert_symbols(from);
    for (Label l : from.label_set) result->alphabet.label_set.insert(make_label(right_of(l), left_of(l)));
  } else {
    result->alphabet.copy(from);
  }
  result->deterministic = source.deterministic;
  result->minimised = source.minimised;
  source.advance_generation();
  CopyVisit visit{source, *result, swap_levels, recode, &result->root};
  walk(source.root, visit);
  return result;
}

Node* internal::copy_node(const Transducer& source, const Node& node, Transducer& result, bool swap_levels,
                          bool recode) {
  CopyVisit visit{source, result, swap_levels, recode, nullptr};
  return walk(node, visit);
}

Label internal::relabel(const Transducer& source, Label l, bool swap_levels, bool recode, Alphabet& target) {
  if (swap_levels) l = make_label(right_of(l), left_of(l));
  if (!recode) return l;
  Character left = recode_character(source.alphabet, left_of(l), target);
  Character right = recode_character(source.alphabet, right_of(l), target);
  Label recoded = make_label(left, right);
  target.label_set.insert(recoded);
  return recoded;
}

std::unique_ptr<Transducer> project(const Transducer& source, bool keep_left) {
  auto result = std::make_unique<Transducer>();
  for (Label l : source.alphabet.label_set) {
    Character kept = keep_left ? left_of(l) : right_of(l);
    if (const char* name = source.alphabet.symbol_name(kept)) result->alphabet.define_symbol(name, kept);
    result->alphabet.label_set.insert(make_label(kept, kept));
  }
  source.advance_generation();
  internal::project_node(source, source.root, result->root, *result, keep_left);
  return result;
}

void internal::project_node(const Transducer& source, const Node& node, Node& image, Transducer& result,
                            bool keep_left) {
  ProjectVisit visit{{}, source, result, keep_left, image};
  walk(node, visit);
}

}  // namespace morvane
