/*
 * Prints each node from a callback that runs once the numbering is finished, so an arc can name a
 * target whose own lines come later.
 */
#include "core/printing.h"

#include "core/node_index.h"
#include "core/plain_format.h"

namespace morvane {

std::ostream& print(std::ostream& out, const Transducer& t) {
  PlainFormat plain(out);
  for_each_numbered_node(t, [&](const Node& node, int32_t number, const NodeIndex& index) {
    // A node that is neither final nor has arcs gets no line of its own.
    if (node.final) out << "final: " << number << "\n";
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
      out << number << "\t" << t.alphabet.label_text(it->label) << "\t" << index.number(it->target) << "\n";
  });
  return out;
}

std::ostream& operator<<(std::ostream& out, const Transducer& t) { return print(out, t); }

}  // namespace morvane
