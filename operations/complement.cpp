#include "operations/complement.h"

#include "core/walk.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/pair_table.h"

namespace morvane {

namespace internal {

// Below node (walked after the caller advanced r's generation), inverts the finality
// of every node and, once a node's arcs have been walked, adds an arc to sink for
// each non-zero Label of r's Label set that the node has no arc for.
void complete_and_flip(Transducer& r, Node& node, Node& sink);

// Expands the pair (x, y), standing for out, and every new pair it reaches; x and y
// belong to deterministic transducers. With without_second, for the difference,
// x is also followed where y has no arc, and a pair accepts where x does and y does
// not.
void intersect_nodes(const Node& x, const Node& y, Node& out, Transducer& result, PairTable& table,
                     bool without_second);

}  // namespace internal

namespace {

struct CompleteAndFlip : PlainVisit {
  Transducer& r;
  Node& sink;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, r.generation)) return false;
    node.final = !node.final;
    return true;
  }
  Result leave(Node& node, State&) {
    // Each Label of the set is looked for once and the arcs added for them differ in
    // Label, so no added arc can be the one looked for: only the node's own arcs,
    // which stay behind the added ones in the list, are searched.
    const Arc* own = node.arcs.labelled;
    for (Label l : r.alphabet.label_set)
      if (l != 0 && !holds_label(own, l)) node.arcs.add_arc(l, &sink, r);
    return {};
  }

  // Whether the list that begins with arc holds an arc of Label l.
  static bool holds_label(const Arc* arc, Label l) {
    for (; arc != nullptr; arc = arc->next)
      if (arc->label == l) return true;
    return false;
  }
};

// The walk of the product constructions over the nodes x of the first operand, each
// frame carrying the node y of the second and the result node of the pair. Before
// an arc of x is followed, its pair's result node is looked up or made and the
// result arc added; only a new pair is walked further. The intersection keeps the
// pairs where both operands go on and accepts where both do; the difference also
// follows x where the second operand has no arc (y is then null) and accepts where
// x does and y does not.
struct ProductVisit {
  struct State {
    const Node* y;
    Node* out;
    const Node* next_y;  // second-operand node of the pair the current arc leads to
    Node* next_out;      // its result node
  };
  using Result = PlainVisit::Result;

  Transducer& result;
  internal::PairTable& table;
  const Node& start_y;
  Node& start_out;
  bool without_second;  // the difference, not the intersection

  bool enter(Node& x, State* parent, Arc*, State& state, Result&) {
    state.y = parent == nullptr ? &start_y : parent->next_y;
    state.out = parent == nullptr ? &start_out : parent->next_out;
    bool y_final = state.y != nullptr && state.y->final;
    if (x.final && (without_second ? !y_final : y_final)) state.out->final = true;
    return true;
  }
  bool before_arc(Node&, State& state, Arc& arc) {
    const Node* u = state.y == nullptr ? nullptr : state.y->arcs.find_target(arc.label);
    if (u == nullptr && !without_second) return false;
    auto [image, fresh] = table.insert({arc.target, u}, nullptr);
    if (fresh) *image = result.new_node();
    Node* target = *image;
    state.out->arcs.add_arc(arc.label, target, result);
    state.next_y = u;
    state.next_out = target;
    return fresh;
  }
  bool after_arc(Node&, State&, Arc&, Result&) { return true; }
  Result leave(Node&, State&) { return {}; }
};

}  // namespace

std::unique_ptr<Transducer> negate(const Transducer& operand) {
  if (operand.alphabet.label_set.empty()) throw "Negation of automaton with undefined alphabet attempted!";
  std::unique_ptr<Transducer> r = operand.deterministic ? copy(operand) : determinise(operand);
  Node* sink = r->new_node();
  sink->final = true;
  for (Label l : operand.alphabet.label_set)
    if (l != 0) sink->arcs.add_arc(l, sink, *r);
  r->advance_generation();
  internal::complete_and_flip(*r, r->root, *sink);
  r->minimised = false;  // the sink, and nodes that now lead only to it, make it not minimal
  return r;
}

void internal::complete_and_flip(Transducer& r, Node& node, Node& sink) {
  CompleteAndFlip visit{{}, r, sink};
  walk(node, visit);
}

namespace {

// The product of the two operands, determinised first where not marked
// deterministic, as ProductVisit describes it.
std::unique_ptr<Transducer> product(const Transducer& first, const Transducer& second, bool without_second) {
  std::unique_ptr<Transducer> first_determinised, second_determinised;
  if (!first.deterministic) first_determinised = determinise(first);
  if (!second.deterministic) second_determinised = determinise(second);
  const Transducer& a = first_determinised ? *first_determinised : first;
  const Transducer& b = second_determinised ? *second_determinised : second;
  auto result = std::make_unique<Transducer>();
  result->alphabet.copy(first.alphabet);
  result->alphabet.copy(second.alphabet);
  internal::PairTable table;
  table.insert({&a.root, &b.root}, &result->root);
  internal::intersect_nodes(a.root, b.root, result->root, *result, table, without_second);
  result->deterministic = true;
  return result;
}

}  // namespace

std::unique_ptr<Transducer> intersect(const Transducer& first, const Transducer& second) {
  return product(first, second, false);
}

void internal::intersect_nodes(const Node& x, const Node& y, Node& out, Transducer& result, PairTable& table,
                               bool without_second) {
  ProductVisit visit{result, table, y, out, without_second};
  walk(x, visit);
}

std::unique_ptr<Transducer> difference(const Transducer& first, const Transducer& second) {
  return product(first, second, true);
}

std::unique_ptr<Transducer> subtract(const Transducer& first, const Transducer& second) {
  std::unique_ptr<Transducer> negation = negate(second);
  return intersect(first, *negation);
}

}  // namespace morvane
