#include "operations/compose.h"

#include <cassert>
#include <type_traits>
#include <vector>

#include "operations/pair_table.h"
#include "operations/workspace.h"

namespace morvane {

namespace {

// The second operand read from its arc lists: a node stands for itself, and the
// arcs of a node with a given left Character are found by scanning its lists.
class ListedArcs {
 public:
  using Place = const Node*;

  bool final(Place place) const { return place->final; }

  // The arcs of one node whose left Character is given, in ALL_ARCS order.
  class Matches {
   public:
    Matches() = default;
    Matches(const ListedArcs& /*second*/, Place place, Character left) : scan_(place->arcs, ALL_ARCS), left_(left) {}
    bool next(Label& label, Place& target) {
      while (!scan_.done()) {
        const Arc* arc = scan_.current();
        scan_.advance();
        if (left_of(arc->label) == left_) {
          label = arc->label;
          target = arc->target;
          return true;
        }
      }
      return false;
    }

   private:
    ArcIterator scan_{ArcLists{nullptr, nullptr}, ALL_ARCS};
    Character left_ = 0;
  };
};

// The second operand read from an index of its arcs: a node stands as its number
// in the index, and the arcs with a given left Character are one run of an array.
class IndexedArcs {
 public:
  using Place = ArcIndex::NodeId;

  explicit IndexedArcs(const ArcIndex& index) : index_(&index) {}
  bool final(Place place) const { return index_->final(place); }

  // The arcs of one node whose left Character is given, in ALL_ARCS order.
  class Matches {
   public:
    Matches() = default;
    Matches(const IndexedArcs& second, Place place, Character left)
        : index_(second.index_),
          next_(second.index_->first_with_left(place, left)),
          end_(second.index_->end_of(place)),
          left_(left) {}
    bool next(Label& label, Place& target) {
      if (next_ == end_) return false;
      const ArcIndex::IndexedArc& arc = index_->arc(next_);
      if (left_of(arc.label) != left_) return false;
      ++next_;
      label = arc.label;
      target = arc.target;
      return true;
    }

   private:
    const ArcIndex* index_ = nullptr;
    uint32_t next_ = 0;
    uint32_t end_ = 0;
    Character left_ = 0;
  };

 private:
  const ArcIndex* index_;
};

// One pair under expansion, with cursors that hand out its steps one at a time in
// the order of the recursive expansion: for each arc of a (ALL_ARCS order), either
// every arc of b whose left side meets its right side, or (right side epsilon) the
// arc alone with b staying; then every arc of b with an epsilon left side, with a
// staying.
template <class Second>
class PairExpansion {
 public:
  using Place = typename Second::Place;

  PairExpansion(const Node& a, Place b, Node& out) : a_(&a), b_(b), out_(&out), first_(a.arcs, ALL_ARCS) {}

  Node& out() const { return *out_; }

  // A step: the pair it leads to and the Label of its arc.
  struct Step {
    const Node* x;
    Place y;
    Label label;
  };

  // The next step; false when the pair has no steps left.
  bool next(const Second& second, Step& step) {
    for (;;) {
      switch (phase_) {
        case Phase::ARCS_OF_A:
          if (first_.done()) {
            phase_ = Phase::EPSILON_LEFT_ARCS_OF_B;
            matches_ = typename Second::Matches(second, b_, 0);
          } else if (Character middle = right_of(first_.current()->label); middle != 0) {
            phase_ = Phase::MATCHES_OF_ARC;
            matches_ = typename Second::Matches(second, b_, middle);
          } else {
            const Arc& arc = *first_.current();
            first_.advance();
            step = {arc.target, b_, arc.label};
            return true;
          }
          break;
        case Phase::MATCHES_OF_ARC:
          if (Label label; matches_.next(label, step.y)) {
            const Arc& from = *first_.current();
            step.x = from.target;
            step.label = make_label(left_of(from.label), right_of(label));
            return true;
          }
          phase_ = Phase::ARCS_OF_A;
          first_.advance();
          break;
        case Phase::EPSILON_LEFT_ARCS_OF_B:
          if (matches_.next(step.label, step.y)) {
            step.x = a_;
            return true;
          }
          return false;
      }
    }
  }

 private:
  // Where the expansion stands.
  enum class Phase : uint8_t {
    ARCS_OF_A,               // first_ is at the next arc of a to look at
    MATCHES_OF_ARC,          // matches_ hands out b's arcs that meet the arc of a at first_
    EPSILON_LEFT_ARCS_OF_B,  // every arc of a is done; matches_ hands out b's epsilon left sides
  };

  const Node* a_;
  Place b_;
  Node* out_;
  ArcIterator first_;                 // arcs of a
  typename Second::Matches matches_;  // arcs of b, as the phase says
  Phase phase_ = Phase::ARCS_OF_A;
};

}  // namespace

namespace internal {

// The pair tables and the stacks of one composition, kept in a workspace for the
// next: one of each for either way of reading the second operand.
class CompositionScratch {
 public:
  template <class Second>
  struct Parts {
    PairTableOf<typename Second::Place> table{100};
    std::vector<PairExpansion<Second>> stack;
  };
  Parts<ListedArcs> listed;
  Parts<IndexedArcs> indexed;

  template <class Second>
  Parts<Second>& parts() {
    if constexpr (std::is_same_v<Second, IndexedArcs>)
      return indexed;
    else
      return listed;
  }
};

void ReleaseScratch::operator()(CompositionScratch* scratch) const { delete scratch; }

}  // namespace internal

namespace {

// Expands the pair (a, b), standing for out and entered in the scratch's table, and
// every new pair it reaches.
template <class Second>
void compose_nodes(const Node& a, const Second& second, typename Second::Place b, Node& out, Transducer& result,
                   internal::CompositionScratch& scratch) {
  // An explicit stack of the pairs under expansion: a new pair is expanded at once,
  // before the step after the one that found it, as a recursion would do. The room
  // of a deep one is given back.
  std::vector<PairExpansion<Second>>& stack = scratch.parts<Second>().stack;
  auto& table = scratch.parts<Second>().table;
  if (stack.capacity() > 4096) std::vector<PairExpansion<Second>>().swap(stack);
  stack.clear();
  if (a.final && second.final(b)) out.final = true;
  stack.emplace_back(a, b, out);
  typename PairExpansion<Second>::Step step;
  while (!stack.empty()) {
    PairExpansion<Second>& pair = stack.back();
    if (!pair.next(second, step)) {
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
    if (step.x->final && second.final(step.y)) d->final = true;
    stack.emplace_back(*step.x, step.y, *d);
  }
}

template <class Second>
std::unique_ptr<Transducer> compose_with(const Transducer& first, const Alphabet& second_alphabet, const Second& second,
                                         typename Second::Place second_root, Workspace* workspace) {
  auto result = new_result(workspace);
  result->alphabet.compose(first.alphabet, second_alphabet);
  std::unique_ptr<internal::CompositionScratch, internal::ReleaseScratch> own;
  auto& scratch = workspace != nullptr ? workspace->composition : own;
  if (!scratch) scratch.reset(new internal::CompositionScratch);
  auto& table = scratch->parts<Second>().table;
  table.reset(100);
  table.insert({&first.root, second_root}, &result->root);
  compose_nodes(first.root, second, second_root, result->root, *result, *scratch);
  return result;
}

}  // namespace

std::unique_ptr<Transducer> compose(const Transducer& first, const Transducer& second) {
  return compose(first, second, ComposeOptions());
}

std::unique_ptr<Transducer> compose(const Transducer& first, const Transducer& second, const ComposeOptions& options) {
  if (options.second_arcs == nullptr)
    return compose_with(first, second.alphabet, ListedArcs(), &second.root, options.workspace);
  // An index of another transducer would compose first with that one.
  assert(options.second_arcs->may_stand_for(second));
  return compose(first, second.alphabet, *options.second_arcs, options.workspace);
}

std::unique_ptr<Transducer> compose(const Transducer& first, const Alphabet& second_alphabet,
                                    const ArcIndex& second_arcs, Workspace* workspace) {
  return compose_with(first, second_alphabet, IndexedArcs(second_arcs), ArcIndex::ROOT, workspace);
}

}  // namespace morvane
