#include "operations/join.h"

#include "core/walk.h"
#include "operations/copy.h"
#include "operations/workspace.h"

namespace morvane {

namespace {

// The walk of link_finals: a final node is relinked when it is left, after all of
// its arcs were walked, so the walk never follows the new epsilon arcs.
struct LinkFinalsVisit : PlainVisit {
  Transducer& t;
  Node& target;

  bool enter(Node& node, State*, Arc*, State&, Result&) { return !Transducer::was_visited(node, t.generation); }
  Result leave(Node& node, State&) {
    if (node.final) {
      node.final = false;
      node.arcs.add_arc(0, &target, t);
    }
    return {};
  }
};

// Points every reachable arc into t's root at a stand-in node instead, made when
// the first such arc is met.
struct RootStandInVisit : PlainVisit {
  Transducer& t;
  Node* stand_in = nullptr;

  bool enter(Node& node, State*, Arc*, State&, Result&) { return !Transducer::was_visited(node, t.generation); }
  bool before_arc(Node&, State&, Arc& arc) {
    if (arc.target != &t.root) return true;
    if (stand_in == nullptr) stand_in = t.new_node();
    arc.target = stand_in;
    return false;
  }
};

// Gives t's root a fresh node as its stand-in when some reachable arc leads back to
// the root: the stand-in takes the root's arcs and finality and every arc into the
// root, and the root is left with a single epsilon arc to it. Returns the stand-in,
// or the root itself when nothing leads back to it.
Node& stand_in_for_root(Transducer& t) {
  t.advance_generation();
  RootStandInVisit visit{{}, t};
  walk(t.root, visit);
  if (visit.stand_in == nullptr) return t.root;
  Node& stand_in = *visit.stand_in;
  stand_in.final = t.root.final;
  stand_in.arcs = t.root.arcs;
  t.root.final = false;
  t.root.arcs = ArcLists{nullptr, nullptr};
  t.root.arcs.add_arc(0, &stand_in, t);
  return stand_in;
}

// A fresh result holding the symbols and Labels of both operands, with an epsilon
// arc from its root to a copy of first. Returns that result and, through
// second_image, a copy of second, which the root does not reach yet.
std::unique_ptr<Transducer> copy_both(const Transducer& first, const Transducer& second, Node*& second_image,
                                      Workspace* workspace) {
  auto result = new_result(workspace);
  result->alphabet.copy(first.alphabet);
  result->alphabet.copy(second.alphabet);
  first.advance_generation();
  Node* first_image = internal::copy_node(first, first.root, *result, false, false);
  result->root.arcs.add_arc(0, first_image, *result);
  second.advance_generation();
  second_image = internal::copy_node(second, second.root, *result, false, false);
  return result;
}

std::unique_ptr<Transducer> concatenate_with(const Transducer& first, const Transducer& second, Workspace* workspace) {
  Node* second_image;
  auto result = copy_both(first, second, second_image, workspace);
  result->advance_generation();
  internal::link_finals(*result, result->root, *second_image);
  return result;
}

}  // namespace

std::unique_ptr<Transducer> concatenate(const Transducer& first, const Transducer& second) {
  return concatenate_with(first, second, nullptr);
}

std::unique_ptr<Transducer> concatenate(const Transducer& first, const Transducer& second, Workspace& workspace) {
  return concatenate_with(first, second, &workspace);
}

std::unique_ptr<Transducer> unite(const Transducer& first, const Transducer& second) {
  Node* second_image;
  auto result = copy_both(first, second, second_image, nullptr);
  result->root.arcs.add_arc(0, second_image, *result);
  return result;
}

std::unique_ptr<Transducer> star(const Transducer& operand) {
  auto result = copy(operand);
  // Only a root that no arc leads back to can take the epsilon arcs of the
  // closure: through a root on a cycle, a path that merely returns to the root
  // would be accepted.
  Node& start = stand_in_for_root(*result);
  result->advance_generation();
  internal::link_finals(*result, start, result->root);
  result->root.final = true;
  result->deterministic = false;
  result->minimised = false;
  return result;
}

void internal::link_finals(Transducer& t, Node& node, Node& target) {
  LinkFinalsVisit visit{{}, t, target};
  walk(node, visit);
}

}  // namespace morvane
