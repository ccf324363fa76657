#include "operations/acyclic_minimisation.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/hash_table.h"
#include "core/walk.h"
#include "operations/determinise.h"
#include "operations/sort_few.h"
#include "operations/workspace.h"

namespace morvane {

namespace {

// A future is kept as a node of a transducer of futures: its finality, and one arc
// per Label to the future that Label leads to. A node whose future is empty (it
// reaches no final node) has none.

// The arcs of a future's node, in list order, and its finality.
struct FutureHash {
  size_t operator()(const Node* future) const {
    // Each Label and target mixed into the low bits too, where the table's bucket
    // comes from.
    uint64_t hash = future->final ? 1 : 0;
    for (const Arc* arc = future->arcs.labelled; arc != nullptr; arc = arc->next) {
      hash = (hash ^ arc->label) * 0x9E3779B97F4A7C15ull;
      hash = (hash ^ (reinterpret_cast<uintptr_t>(arc->target) >> 3)) * 0xC2B2AE3D27D4EB4Full;
      hash ^= hash >> 29;
    }
    return static_cast<size_t>(hash);
  }
};

struct FutureEqual {
  bool operator()(const Node* a, const Node* b) const {
    if (a->final != b->final) return false;
    const Arc* x = a->arcs.labelled;
    const Arc* y = b->arcs.labelled;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next)
      if (x->label != y->label || x->target != y->target) return false;
    return x == y;
  }
};

// A step of a future: a Label and the future it leads to.
struct Step {
  Label label;
  Node* future;
};

}  // namespace

namespace internal {

// The buffers of one minimisation, kept in a workspace for the next.
class AcyclicMinimiser {
 public:
  std::unique_ptr<Transducer> run(const Transducer& operand, Workspace* workspace) {
    futures_ = new_result(workspace);
    known_.reset(100);
    failed_ = false;
    operand.advance_generation();
    FutureVisit visit{{}, *this, operand.generation};
    walk(operand.root, visit);
    if (failed_) return nullptr;
    // The futures are the result; the root takes the place of the operand root's
    // future, to which no arc leads (the Label sequences of a finite language cannot
    // end in all of it again).
    std::unique_ptr<Transducer> result = std::move(futures_);
    if (const Node* start = operand.root.forward) {
      result->root.final = start->final;
      result->root.arcs = start->arcs;
    }
    result->alphabet.copy(operand.alphabet);
    result->deterministic = true;
    result->minimised = true;
    return result;
  }

 private:
  // Gives each node of the operand its future in `forward` once the walk below it
  // is done (null for an empty one); `in_progress` marks a node the walk is below.
  struct FutureVisit : PlainVisit {
    AcyclicMinimiser& m;
    uint16_t generation;

    bool enter(Node& node, State*, Arc*, State&, Result&) {
      if (Transducer::was_visited(node, generation)) {
        if (node.forward == &m.in_progress_) m.failed_ = true;  // a cycle
        return false;
      }
      node.forward = &m.in_progress_;
      return true;
    }
    bool before_arc(Node&, State&, Arc&) { return !m.failed_; }
    bool after_arc(Node&, State&, Arc&, Result&) { return !m.failed_; }
    Result leave(Node& node, State&) {
      node.forward = m.failed_ ? nullptr : m.future_of(node);
      return {};
    }
  };

  // The future of node, whose arcs' targets have theirs: its own arcs, and the
  // steps and finality of the futures its epsilon arcs lead to. Its arcs go in the
  // order of the subset construction's Label table (ascending Label modulo its 53
  // buckets), each in front of the list, so that the list holds them as the
  // construction's result node does.
  Node* future_of(const Node& node) {
    steps_.clear();
    bool final = node.final;
    for (const Arc* arc = node.arcs.labelled; arc != nullptr; arc = arc->next)
      if (arc->target->forward != nullptr) steps_.push_back(Step{arc->label, arc->target->forward});
    for (const Arc* arc = node.arcs.epsilon; arc != nullptr; arc = arc->next) {
      const Node* future = arc->target->forward;
      if (future == nullptr) continue;
      final = final || future->final;
      for (const Arc* step = future->arcs.labelled; step != nullptr; step = step->next)
        steps_.push_back(Step{step->label, step->target});
    }
    if (steps_.empty() && !final) return nullptr;
    if (steps_.size() > 1 && !order_steps()) {
      failed_ = true;
      return nullptr;
    }
    // A new node for the future, dropped (left in the pool) when it is known.
    Node* future = futures_->new_node();
    future->final = final;
    for (const Step& step : steps_) future->arcs.add_arc(step.label, step.future, *futures_);
    return *known_.insert(future, future).first;
  }

  // Sorts steps_ by Label modulo the Label table's buckets, one step for steps equal
  // in both halves. False for one Label to two futures (their union is a future of
  // its own), for two Labels of one remainder (the construction's order of them
  // depends on the sets it was made from) and for more Labels than the table takes
  // without growing whatever else is entered.
  bool order_steps() {
    sort_few(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
      uint32_t ra = a.label % LABEL_TABLE_BUCKETS, rb = b.label % LABEL_TABLE_BUCKETS;
      if (ra != rb) return ra < rb;
      return a.label != b.label ? a.label < b.label : std::less<const Node*>()(a.future, b.future);
    });
    size_t kept = 1;
    for (size_t i = 1; i < steps_.size(); ++i) {
      const Step& last = steps_[kept - 1];
      if (steps_[i].label == last.label && steps_[i].future == last.future) continue;
      if (steps_[i].label % LABEL_TABLE_BUCKETS == last.label % LABEL_TABLE_BUCKETS) return false;
      steps_[kept++] = steps_[i];
    }
    steps_.resize(kept);
    return kept <= MOST_LABELS;
  }

  // The most Labels that the subset construction's Label table takes without
  // growing whatever else is entered.
  static constexpr size_t MOST_LABELS = LABEL_TABLE_BUCKETS - 1;

  std::unique_ptr<Transducer> futures_;
  HashTable<const Node*, Node*, FutureHash, FutureEqual> known_{100};
  std::vector<Step> steps_;
  Node in_progress_{};
  bool failed_ = false;
};

void ReleaseScratch::operator()(AcyclicMinimiser* minimiser) const { delete minimiser; }

std::unique_ptr<Transducer> minimise_acyclic(const Transducer& operand, Workspace* workspace) {
  std::unique_ptr<AcyclicMinimiser, ReleaseScratch> own;
  auto& minimiser = workspace != nullptr ? workspace->acyclic_minimiser : own;
  if (!minimiser) minimiser.reset(new AcyclicMinimiser);
  return minimiser->run(operand, workspace);
}

}  // namespace internal

}  // namespace morvane
