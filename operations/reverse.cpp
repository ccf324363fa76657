#include "operations/reverse.h"

#include "core/walk.h"
#include "operations/workspace.h"

namespace morvane {

namespace internal {

// The walk of reverse from node.
void reverse_node(const Transducer& source, const Node& node, Transducer& result);

}  // namespace internal

namespace {

// The walk of reverse_node: each node gets its image when first entered (with an
// epsilon arc from the result's root if it is final), and each arc n -> t becomes
// an arc from t's image to n's image once the walk below t has finished.
struct ReverseVisit : PlainVisit {
  const Transducer& source;
  Transducer& result;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, source.generation)) return false;
    node.forward = result.new_node();
    if (node.final) result.root.arcs.add_arc(0, node.forward, result);
    return true;
  }
  bool after_arc(Node& node, State&, Arc& arc, Result&) {
    arc.target->forward->arcs.add_arc(arc.label, node.forward, result);
    return true;
  }
};

std::unique_ptr<Transducer> reverse_with(const Transducer& source, Workspace* workspace, bool with_alphabet) {
  auto result = new_result(workspace);
  if (with_alphabet) result->alphabet.copy(source.alphabet);
  source.advance_generation();
  internal::reverse_node(source, source.root, *result);
  source.root.forward->final = true;
  return result;
}

}  // namespace

std::unique_ptr<Transducer> reverse(const Transducer& source) { return reverse_with(source, nullptr, true); }

std::unique_ptr<Transducer> reverse(const Transducer& source, Workspace& workspace) {
  return reverse_with(source, &workspace, true);
}

std::unique_ptr<Transducer> internal::reverse_graph(const Transducer& source, Workspace* workspace) {
  return reverse_with(source, workspace, false);
}

void internal::reverse_node(const Transducer& source, const Node& node, Transducer& result) {
  ReverseVisit visit{{}, source, result};
  walk(node, visit);
}

}  // namespace morvane
