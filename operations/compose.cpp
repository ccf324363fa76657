#include "operations/compose.h"

#include <vector>

namespace morvane {

namespace {

// The arcs of one node of the second operand whose left Character is given, in
// ALL_ARCS order: from the index when there is one, else by scanning the lists.
class MatchingArcs {
 public:
  void start(const ArcLists& arcs, Character left, ArcIndex* index, ArcIndex::Groups groups) {
    if (index != nullptr) {
      index_ = index;
      ArcIndex::Range range = index->arcs_with_left(groups, left);
      next_ = range.begin;
      end_ = range.end;
    } else {
      scan_ = ArcIterator(arcs, ALL_ARCS);
      left_ = left;
    }
  }
  Arc* next() {
    if (index_ != nullptr) return next_ < end_ ? index_->arc(next_++) : nullptr;
    while (!scan_.done()) {
      Arc* arc = scan_.current();
      scan_.advance();
      if (left_of(arc->label) == left_) return arc;
    }
    return nullptr;
  }

 private:
  ArcIndex* index_ = nullptr;
  uint32_t next_ = 0;
  uint32_t end_ = 0;
  ArcIterator scan_{ArcLists{nullptr, nullptr}, ALL_ARCS};
  Character left_ = 0;
};

// One pair under expansion, with cursors that hand out its steps one at a time in
// the order of the recursive expansion: for each arc of a (ALL_ARCS order), either
// every arc of b whose left side meets its right side, or (right side epsilon) the
// arc alone with b staying; then every arc of b with an epsilon left side, with a
// staying.
class PairExpansion {
 public:
  PairExpansion(Node& a, Node& b, Node& out, ArcIndex* index)
      : a_(&a), b_(&b), out_(&out), index_(has_many_arcs(b) ? index : nullptr), first_(a.arcs, ALL_ARCS) {
    if (index_ != nullptr) groups_ = index_->groups_of(b);
  }

  Node& out() const { return *out_; }

  // The next step: the pair it leads to and the Label of its arc; false when the
  // pair has no steps left.
  bool next(Node*& x, Node*& y, Label& l) {
    while (!after_first_) {
      if (matching_) {
        Label la = first_.current()->label;
        if (Arc* arc = second_.next()) {
          x = first_.current()->target;
          y = arc->target;
          l = make_label(left_of(la), right_of(arc->label));
          return true;
        }
        matching_ = false;
        first_.advance();
      }
      if (first_.done()) {
        after_first_ = true;
        second_.start(b_->arcs, 0, index_, groups_);
        break;
      }
      Arc& arc = *first_.current();
      if (right_of(arc.label) != 0) {
        matching_ = true;
        second_.start(b_->arcs, right_of(arc.label), index_, groups_);
        continue;
      }
      first_.advance();
      x = arc.target;
      y = b_;
      l = arc.label;
      return true;
    }
    if (Arc* arc = second_.next()) {
      x = a_;
      y = arc->target;
      l = arc->label;
      return true;
    }
    return false;
  }

 private:
  // Below this many arcs a scan of b's lists costs less than a look-up in the index.
  static constexpr unsigned INDEXED = 8;
  static bool has_many_arcs(const Node& b) {
    unsigned count = 0;
    for (ArcIterator it(b.arcs, ALL_ARCS); !it.done() && count < INDEXED; it.advance()) ++count;
    return count == INDEXED;
  }

  Node* a_;
  Node* b_;
  Node* out_;
  ArcIndex* index_;
  ArcIndex::Groups groups_;   // b's arcs in the index
  ArcIterator first_;         // arcs of a
  MatchingArcs second_;       // arcs of b for the arc of a at first_, then for the last phase
  bool matching_ = false;     // second_ holds b's arcs for the arc of a at first_
  bool after_first_ = false;  // every arc of a is done; second_ holds b's epsilon left sides
};

}  // namespace

namespace {

std::unique_ptr<Transducer> compose_with(Transducer& first, Transducer& second, ArcIndex* second_arcs) {
  auto result = std::make_unique<Transducer>();
  result->alphabet.compose(first.alphabet, second.alphabet);
  // One table serves every composition in turn (the system is single-threaded).
  static PairTable table(100);
  table.reset(100);
  table.insert({&first.root, &second.root}, &result->root);
  compose_nodes(first.root, second.root, result->root, *result, table, second_arcs);
  return result;
}

}  // namespace

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second) {
  return compose_with(first, second, nullptr);
}

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, ArcIndex& second_arcs) {
  return compose_with(first, second, &second_arcs);
}

void compose_nodes(Node& a, Node& b, Node& out, Transducer& result, PairTable& table, ArcIndex* second_arcs) {
  // An explicit stack of the pairs under expansion: a new pair is expanded at once,
  // before the step after the one that found it, as a recursion would do.
  // One stack serves every expansion in turn (the system is single-threaded); the
  // room of a deep one is given back.
  static std::vector<PairExpansion> stack;
  if (stack.capacity() > 4096) std::vector<PairExpansion>().swap(stack);
  stack.clear();
  if (a.final && b.final) out.final = true;
  stack.emplace_back(a, b, out, second_arcs);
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
    stack.emplace_back(*x, *y, *d, second_arcs);
  }
}

}  // namespace morvane
