#include "core/printing.h"

#include "core/node_index.h"
#include "core/walk.h"

namespace morvane {

namespace {

// Writes all lines of a node when the walk first enters it; the walk then goes
// below its arcs in the same order, so nodes come in increasing number.
struct PrintVisit : PlainVisit {
  std::ostream& out;
  Transducer& t;
  const NodeIndex& index;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, t.generation)) return false;
    int32_t number = index.number(&node);
    if (node.final) out << "final: " << number << "\n";
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) {
      const Arc& arc = *it;
      out << number << "\t" << t.alphabet.label_text(arc.label) << "\t" << index.number(arc.target) << "\n";
    }
    return true;
  }
};

}  // namespace

std::ostream& print(std::ostream& out, Transducer& t) {
  NodeIndex index(t);
  t.advance_generation();
  PrintVisit visit{{}, out, t, index};
  walk(t.root, visit);
  return out;
}

std::ostream& operator<<(std::ostream& out, Transducer& t) { return print(out, t); }

}  // namespace morvane
