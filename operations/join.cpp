#include "operations/join.h"

#include "core/walk.h"
#include "operations/copy.h"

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

// A fresh result holding the symbols and Labels of both operands, with an epsilon
// arc from its root to a copy of first. Returns that result and, through
// second_image, a copy of second, which the root does not reach yet.
std::unique_ptr<Transducer> copy_both(Transducer& first, Transducer& second, Node*& second_image) {
  auto result = std::make_unique<Transducer>();
  result->alphabet.copy(first.alphabet);
  result->alphabet.copy(second.alphabet);
  first.advance_generation();
  Node* first_image = copy_node(first, first.root, *result, false, false);
  result->root.arcs.add_arc(0, first_image, *result);
  second.advance_generation();
  second_image = copy_node(second, second.root, *result, false, false);
  return result;
}

}  // namespace

std::unique_ptr<Transducer> concatenate(Transducer& first, Transducer& second) {
  Node* second_image;
  auto result = copy_both(first, second, second_image);
  result->advance_generation();
  link_finals(*result, result->root, *second_image);
  return result;
}

std::unique_ptr<Transducer> unite(Transducer& first, Transducer& second) {
  Node* second_image;
  auto result = copy_both(first, second, second_image);
  result->root.arcs.add_arc(0, second_image, *result);
  return result;
}

std::unique_ptr<Transducer> star(Transducer& operand) {
  auto result = copy(operand);
  result->advance_generation();
  link_finals(*result, result->root, result->root);
  result->root.final = true;
  result->deterministic = false;
  result->minimised = false;
  return result;
}

void link_finals(Transducer& t, Node& node, Node& target) {
  LinkFinalsVisit visit{{}, t, target};
  walk(node, visit);
}

}  // namespace morvane
