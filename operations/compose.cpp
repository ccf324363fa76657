#include "operations/compose.h"

#include <vector>

#include "operations/pair_table.h"
#include "operations/workspace.h"

namespace morvane {

namespace internal {

// Expands the pair (a, b), standing for out and entered in the scratch's table, and
// every new pair it reaches.
void compose_nodes(Node& a, Node& b, Node& out, Transducer& result, CompositionScratch& scratch, ArcIndex* second_arcs);

}  // namespace internal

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

  // A step: the pair it leads to and the Label of its arc.
  struct Step {
    Node* x;
    Node* y;
    Label label;
  };

  // The next step; false when the pair has no steps left.
  bool next(Step& step) {
    for (;;) {
      switch (phase_) {
        case Phase::ARCS_OF_A:
          if (first_.done()) {
            phase_ = Phase::EPSILON_LEFT_ARCS_OF_B;
            second_.start(b_->arcs, 0, index_, groups_);
          } else if (Character middle = right_of(first_.current()->label); middle != 0) {
            phase_ = Phase::MATCHES_OF_ARC;
            second_.start(b_->arcs, middle, index_, groups_);
          } else {
            const Arc& arc = *first_.current();
            first_.advance();
            step = {arc.target, b_, arc.label};
            return true;
          }
          break;
        case Phase::MATCHES_OF_ARC:
          if (const Arc* arc = second_.next()) {
            const Arc& from = *first_.current();
            step = {from.target, arc->target, make_label(left_of(from.label), right_of(arc->label))};
            return true;
          }
          phase_ = Phase::ARCS_OF_A;
          first_.advance();
          break;
        case Phase::EPSILON_LEFT_ARCS_OF_B:
          if (const Arc* arc = second_.next()) {
            step = {a_, arc->target, arc->label};
            return true;
          }
          return false;
      }
    }
  }

 private:
  // Below this many arcs a scan of b's lists costs less than a look-up in the index.
  static constexpr unsigned INDEXED = 8;
  // Where the expansion stands.
  enum class Phase : uint8_t {
    ARCS_OF_A,               // first_ is at the next arc of a to look at
    MATCHES_OF_ARC,          // second_ hands out b's arcs that meet the arc of a at first_
    EPSILON_LEFT_ARCS_OF_B,  // every arc of a is done; second_ hands out b's epsilon left sides
  };

  static bool has_many_arcs(const Node& b) {
    unsigned count = 0;
    for (ArcIterator it(b.arcs, ALL_ARCS); !it.done() && count < INDEXED; it.advance()) ++count;
    return count == INDEXED;
  }

  Node* a_;
  Node* b_;
  Node* out_;
  ArcIndex* index_;
  ArcIndex::Groups groups_;  // b's arcs in the index
  ArcIterator first_;        // arcs of a
  MatchingArcs second_;      // arcs of b, as the phase says
  Phase phase_ = Phase::ARCS_OF_A;
};

}  // namespace

namespace internal {

// The pair table and the stack of one composition, kept in a workspace for the next.
class CompositionScratch {
 public:
  PairTable table{100};
  std::vector<PairExpansion> stack;
};

void ReleaseScratch::operator()(CompositionScratch* scratch) const { delete scratch; }

}  // namespace internal

namespace {

std::unique_ptr<Transducer> compose_with(Transducer& first, Transducer& second, ArcIndex* second_arcs,
                                         Workspace* workspace) {
  auto result = new_result(workspace);
  result->alphabet.compose(first.alphabet, second.alphabet);
  std::unique_ptr<internal::CompositionScratch, internal::ReleaseScratch> own;
  auto& scratch = workspace != nullptr ? workspace->composition : own;
  if (!scratch) scratch.reset(new internal::CompositionScratch);
  scratch->table.reset(100);
  scratch->table.insert({&first.root, &second.root}, &result->root);
  internal::compose_nodes(first.root, second.root, result->root, *result, *scratch, second_arcs);
  return result;
}

}  // namespace

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second) {
  return compose_with(first, second, nullptr, nullptr);
}

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, ArcIndex& second_arcs) {
  return compose_with(first, second, &second_arcs, nullptr);
}

std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, ArcIndex& second_arcs,
                                    Workspace& workspace) {
  return compose_with(first, second, &second_arcs, &workspace);
}

void internal::compose_nodes(Node& a, Node& b, Node& out, Transducer& result, CompositionScratch& scratch,
                             ArcIndex* second_arcs) {
  // An explicit stack of the pairs under expansion: a new pair is expanded at once,
  // before the step after the one that found it, as a recursion would do. The room
  // of a deep one is given back.
  std::vector<PairExpansion>& stack = scratch.stack;
  PairTable& table = scratch.table;
  if (stack.capacity() > 4096) std::vector<PairExpansion>().swap(stack);
  stack.clear();
  if (a.final && b.final) out.final = true;
  stack.emplace_back(a, b, out, second_arcs);
  PairExpansion::Step step;
  while (!stack.empty()) {
    PairExpansion& pair = stack.back();
    if (!pair.next(step)) {
      stack.pop_back();
      continue;
    }
    auto [image, fresh] = table.insert({step.x, step.y}, nullptr);
    if (!fresh) {
      pair.out().arcs.add_arc(step.label, *image, result);
      continue;
    }
    Node* d = result.new_node();
    *image = d;
    pair.out().arcs.add_arc(step.label, d, result);
    if (step.x->final && step.y->final) d->final = true;
    stack.emplace_back(*step.x, *step.y, *d, second_arcs);
  }
}

}  // namespace morvane
