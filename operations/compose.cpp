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

  // Calls each(label, target) for the arcs of the node whose left Character is
  // given, in ALL_ARCS order.
  template <class Each>
  void for_each_with_left(Place place, Character left, Each&& each) const {
    for (ArcIterator it(place->arcs, ALL_ARCS); !it.done(); it.advance())
      if (left_of(it->label) == left) each(it->label, static_cast<Place>(it->target));
  }
};

// The second operand read from an index of its arcs: a node stands as its number
// in the index, and the arcs with a given left Character are one run of an array.
class IndexedArcs {
 public:
  using Place = ArcIndex::NodeId;

  explicit IndexedArcs(const ArcIndex& index) : index_(&index) {}
  bool final(Place place) const { return index_->final(place); }

  // Calls each(label, target) for the arcs of the node whose left Character is
  // given, in ALL_ARCS order.
  template <class Each>
  void for_each_with_left(Place place, Character left, Each&& each) const {
    uint32_t end = index_->end_of(place);
    for (uint32_t at = index_->first_with_left(place, left); at != end; ++at) {
      const ArcIndex::IndexedArc& arc = index_->arc(at);
      if (left_of(arc.label) != left) break;
      each(arc.label, arc.target);
    }
  }

 private:
  const ArcIndex* index_;
};

// A step from a pair: the pair it leads to and the Label of its arc.
template <class Place>
struct Step {
  const Node* x;
  Place y;
  Label label;
};

// Appends the steps from the pair (a, b), in the order of the recursive
// expansion: for each arc of a (ALL_ARCS order), either every arc of b whose left
// side meets its right side, or (right side epsilon) the arc alone with b staying;
// then every arc of b with an epsilon left side, with a staying.
template <class Second>
void append_steps(const Node& a, const Second& second, typename Second::Place b,
                  std::vector<Step<typename Second::Place>>& steps) {
  using Place = typename Second::Place;
  for (ArcIterator it(a.arcs, ALL_ARCS); !it.done(); it.advance()) {
    const Arc& arc = *it;
    if (Character middle = right_of(arc.label); middle != 0) {
      second.for_each_with_left(b, middle, [&](Label label, Place target) {
        steps.push_back({arc.target, target, make_label(left_of(arc.label), right_of(label))});
      });
    } else {
      steps.push_back({arc.target, b, arc.label});
    }
  }
  second.for_each_with_left(b, 0, [&](Label label, Place target) { steps.push_back({&a, target, label}); });
}

// A pair under expansion: its steps not yet taken are steps[next, end), and out
// stands for it.
struct Frame {
  uint32_t next;
  uint32_t end;
  Node* out;
};

}  // namespace

namespace internal {

// The pair tables and the stacks of one composition, kept in a workspace for the
// next: one of each for either way of reading the second operand.
class CompositionScratch {
 public:
  template <class Second>
  struct Parts {
    PairMap<typename Second::Place> table;
    std::vector<Frame> frames;
    std::vector<Step<typename Second::Place>> steps;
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
  // An explicit stack of the pairs under expansion, each with its steps on a stack
  // of steps: a new pair is expanded at once, before the step after the one that
  // found it, as a recursion would do. The room of a deep one is given back.
  auto& parts = scratch.parts<Second>();
  auto& table = parts.table;
  auto& frames = parts.frames;
  auto& steps = parts.steps;
  if (frames.capacity() > 4096) std::vector<Frame>().swap(frames);
  if (steps.capacity() > 4096) std::vector<Step<typename Second::Place>>().swap(steps);
  frames.clear();
  steps.clear();
  auto expand = [&](const Node& x, typename Second::Place y, Node& image) {
    uint32_t first = static_cast<uint32_t>(steps.size());
    append_steps(x, second, y, steps);
    frames.push_back(Frame{first, static_cast<uint32_t>(steps.size()), &image});
  };
  if (a.final && second.final(b)) out.final = true;
  expand(a, b, out);
  while (!frames.empty()) {
    Frame& pair = frames.back();
    if (pair.next == pair.end) {
      frames.pop_back();
      if (!frames.empty()) steps.resize(frames.back().end);
      continue;
    }
    const Step step = steps[pair.next++];
    Node& from = *pair.out;
    auto [image, fresh] = table.insert(step.x, step.y);
    if (!fresh) {
      from.arcs.add_arc(step.label, *image, result);
      continue;
    }
    Node* d = result.new_node();
    *image = d;
    from.arcs.add_arc(step.label, d, result);
    if (step.x->final && second.final(step.y)) d->final = true;
    expand(*step.x, step.y, *d);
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
  table.reset();
  *table.insert(&first.root, second_root).first = &result->root;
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
