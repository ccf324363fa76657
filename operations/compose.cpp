#include "operations/compose.h"

#include <vector>

namespace morvane {

namespace {

// One pair under expansion, with cursors that hand out its steps one at a time in
// the order of the recursive expansion: for each arc of a (ALL_ARCS order), either
// every arc of b whose left side meets its right side, or (right side epsilon) the
// arc alone with b staying; then every arc of b with an epsilon left side, with a
// staying.
class PairExpansion {
 public:
  PairExpansion(Node& a, Node& b, Node& out)
      : a_(&a), b_(&b), out_(&out), first_(a.arcs, ALL_ARCS), second_(b.arcs, ALL_ARCS) {}

  Node& out() const { return *out_; }

  // The next step: the pair it leads to and the Label of its arc; false when the
  // pair has no steps left.
  bool next(Node*& x, Node*& y, Label& l) {
    while (!after_first_) {
      if (matching_) {
        Label la = first_.current()->label;
        Character middle = right_of(la);
        while (!second_.done()) {
          Arc& arc = *second_.current();
          second_.advance();
          if (left_of(arc.label) != middle) continue;
          x = first_.current()->target;
          y = arc.target;
          l = make_label(left_of(la), right_of(arc.label));
          return true;
        }
        matching_ = false;
        first_.advance();
      }
      if (first_.done()) {
        after_first_ = true;
        second_ = ArcIterator(b_->arcs, ALL_ARCS);
        break;
      }
      Arc& arc = *first_.current();
      if (right_of(arc.label) != 0) {
        matching_ = true;
        second_ = ArcIterator(b_->arcs, ALL_ARCS);
        continue;
      }
      first_.advance();
      x = arc.target;
      y = b_;
      l = arc.label;
      return true;
    }
    while (!second_.done()) {
      Arc& arc = *second_.current();
      second_.advance();
      if (left_of(arc.label) != 0) continue;
      x = a_;
      y = arc.target;
      l = arc.label;
      return true;
    }
    return false;
  }

 private:
  Node* a_;
  Node* b_;
  Node* out_;
  ArcIterator first_;   // arcs of a
  ArcIterator second_;  // arcs of b, restarted for each matching arc of a and for the last phase
  bool matching_ = false;     // second_ scans b for the arc of a at first_
  bool after_first_ = false;  // every arc of a is done; second_ looks for epsilon left sides
};

}  // namespace

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second) {
  auto result = std::make_unique<Transducer>();
  result->alphabet.compose(first.alphabet, second.alphabet);
  PairTable table(100);
  table.insert({&first.root, &second.root}, &result->root);
  compose_nodes(first.root, second.root, result->root, *result, table);
  return result;
}

void compose_nodes(Node& a, Node& b, Node& out, Transducer& result, PairTable& table) {
  // An explicit stack of the pairs under expansion: a new pair is expanded at once,
  // before the step after the one that found it, as a recursion would do.
  std::vector<PairExpansion> stack;
  if (a.final && b.final) out.final = true;
  stack.emplace_back(a, b, out);
  Node* x;
  Node* y;
  Label l;
  while (!stack.empty()) {
    PairExpansion& pair = stack.back();
    if (!pair.next(x, y, l)) {
      stack.pop_back();
      continue;
    }
    auto [image, fresh] = table.insert({x, y}, nullptr);
    if (!fresh) {
      pair.out().arcs.add_arc(l, *image, result);
      continue;
    }
    Node* d = result.new_node();
    *image = d;
    pair.out().arcs.add_arc(l, d, result);
    if (x->final && y->final) d->final = true;
    stack.emplace_back(*x, *y, *d);
  }
}

}  // namespace morvane
