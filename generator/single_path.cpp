#include "generator/single_path.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace morvane {

namespace {

// Sets of nodes reached by the same Labels, and the Labels that leave one, stay few
// in a composition; more are left to the full road rather than searched.
constexpr size_t LARGEST_SET = 32;
constexpr size_t MOST_LABELS = 64;
// A sequence this long cannot be written (each Label but those of symbols with
// empty names adds a byte of text): a longer one goes round a cycle.
constexpr size_t LONGEST_SEQUENCE = 2 * ENUMERATION_LIMIT;

// Follows the Label sequence that a transducer accepts from its root, as long as
// it is the only one. Whether a node can reach a final node is found out only where
// the sequence could go two ways, by searches that leave their verdict in the
// node's generation mark, so that no node is searched twice.
class SingleSequence {
 public:
  enum class Found { ONE, NONE, OTHER };

  SingleSequence(Transducer& t, SinglePathScratch& scratch) : t_(t), s_(scratch) {
    for (uint16_t* mark : {&on_path_, &live_, &dead_}) {
      t.advance_generation();
      *mark = t.generation;
    }
  }

  // ONE: the sequence is in the scratch's labels; NONE: nothing is accepted;
  // OTHER: several sequences, or a case left to the full road.
  Found find() {
    s_.current.clear();
    s_.labels.clear();
    if (!add_closure(&t_.root, s_.current)) return Found::OTHER;
    while (s_.labels.size() <= LONGEST_SEQUENCE) {
      Step step = follow_one_label();
      if (step == Step::TAKEN) continue;
      if (step == Step::GIVEN_UP) return Found::OTHER;
      bool final = std::any_of(s_.current.begin(), s_.current.end(), [](const Node* n) { return n->final; });
      if (!collect_labels()) return Found::OTHER;
      Label next = 0;
      if (s_.leaving.empty()) return final ? Found::ONE : Found::NONE;
      if (final || s_.leaving.size() > 1) {
        // Where the sequence could end or go on, or go on two ways, only the ways
        // into nodes that reach a final node count.
        size_t ways = 0;
        for (Label l : s_.leaving) {
          std::optional<bool> live = label_reaches_final(l);
          if (!live) return Found::OTHER;
          if (*live) {
            if (final || ++ways > 1) return Found::OTHER;
            next = l;
          }
        }
        if (final) return Found::ONE;
        if (ways == 0) return Found::NONE;
      } else {
        next = s_.leaving.front();
      }
      s_.labels.push_back(next);
      s_.next.clear();
      for (const Node* node : s_.current)
        for (const Arc* arc = node->arcs.labelled; arc != nullptr; arc = arc->next)
          if (arc->label == next && !add_closure(arc->target, s_.next)) return Found::OTHER;
      s_.current.swap(s_.next);
    }
    return Found::OTHER;
  }

 private:
  enum class Step { TAKEN, BRANCH, GIVEN_UP };

  // The common step: when no node of the set is final and all their labelled arcs
  // have one Label, takes it (TAKEN); otherwise leaves the set as it is (BRANCH),
  // or gives up where the next set grows too large.
  Step follow_one_label() {
    s_.next.clear();
    Label label = 0;
    bool any = false;
    for (const Node* node : s_.current) {
      if (node->final) return Step::BRANCH;
      for (const Arc* arc = node->arcs.labelled; arc != nullptr; arc = arc->next) {
        if (!any) {
          label = arc->label;
          any = true;
        } else if (arc->label != label) {
          return Step::BRANCH;
        }
        if (!add_closure(arc->target, s_.next)) return Step::GIVEN_UP;
      }
    }
    if (!any) return Step::BRANCH;
    s_.labels.push_back(label);
    s_.current.swap(s_.next);
    return Step::TAKEN;
  }

  // Adds node and the nodes it reaches by epsilon arcs to the set, each once; false
  // when the set grows too large.
  static bool add_closure(const Node* node, std::vector<const Node*>& set) {
    for (const Node* member : set)
      if (member == node) return true;
    if (set.size() == LARGEST_SET) return false;
    set.push_back(node);
    return node->arcs.epsilon == nullptr || add_epsilon_targets(set, set.size() - 1);
  }

  // Adds what the members from `first` on reach by epsilon arcs.
  static bool add_epsilon_targets(std::vector<const Node*>& set, size_t first) {
    for (size_t i = first; i < set.size(); ++i) {
      for (const Arc* arc = set[i]->arcs.epsilon; arc != nullptr; arc = arc->next) {
        if (std::find(set.begin(), set.end(), arc->target) != set.end()) continue;
        if (set.size() == LARGEST_SET) return false;
        set.push_back(arc->target);
      }
    }
    return true;
  }

  // The distinct Labels of the labelled arcs that leave the current set, into
  // leaving; false when they are too many.
  bool collect_labels() {
    s_.leaving.clear();
    for (const Node* node : s_.current) {
      for (const Arc* arc = node->arcs.labelled; arc != nullptr; arc = arc->next) {
        if (std::find(s_.leaving.begin(), s_.leaving.end(), arc->label) != s_.leaving.end()) continue;
        if (s_.leaving.size() == MOST_LABELS) return false;
        s_.leaving.push_back(arc->label);
      }
    }
    return true;
  }

  // Whether an arc of Label l from the current set leads to a node that reaches a
  // final node; nothing when a search meets a cycle.
  std::optional<bool> label_reaches_final(Label l) {
    for (const Node* node : s_.current) {
      for (const Arc* arc = node->arcs.labelled; arc != nullptr; arc = arc->next) {
        if (arc->label != l) continue;
        std::optional<bool> live = reaches_final(arc->target);
        if (!live || *live) return live;
      }
    }
    return false;
  }

  // Whether a final node can be reached from node, by a depth-first search that
  // marks the nodes on its path live when it finds one, and a node dead once all it
  // reaches is searched; nothing when the search comes back to a node on its path.
  std::optional<bool> reaches_final(Node* node) {
    if (node->generation == live_) return true;
    if (node->generation == dead_) return false;
    s_.frames.clear();
    node->generation = on_path_;
    s_.frames.push_back({node, ArcIterator(node->arcs, ALL_ARCS)});
    while (!s_.frames.empty()) {
      SinglePathScratch::Frame& frame = s_.frames.back();
      if (frame.node->final) return found_final();
      if (frame.arcs.done()) {
        frame.node->generation = dead_;
        s_.frames.pop_back();
        continue;
      }
      Node* target = frame.arcs.current()->target;
      frame.arcs.advance();
      if (target->generation == live_) return found_final();
      if (target->generation == on_path_) return std::nullopt;
      if (target->generation == dead_) continue;
      target->generation = on_path_;
      s_.frames.push_back({target, ArcIterator(target->arcs, ALL_ARCS)});
    }
    return false;
  }

  bool found_final() {
    for (const SinglePathScratch::Frame& frame : s_.frames) frame.node->generation = live_;
    s_.frames.clear();
    return true;
  }

  Transducer& t_;
  SinglePathScratch& s_;
  uint16_t on_path_ = 0, live_ = 0, dead_ = 0;
};

}  // namespace

std::optional<bool> write_single_path(Transducer& composed, LineSink output, SinglePathScratch& scratch) {
  switch (SingleSequence(composed, scratch).find()) {
    case SingleSequence::Found::OTHER:
      return std::nullopt;
    case SingleSequence::Found::NONE:
      return false;
    case SingleSequence::Found::ONE:
      break;
  }
  char left[ENUMERATION_BUFFER_SIZE];
  char right[ENUMERATION_BUFFER_SIZE];
  int32_t left_end = 0, right_end = 0;
  scratch.texts.use(composed.alphabet);
  for (Label l : scratch.labels) {
    const int32_t start = left_end;
    if (!scratch.texts.append(left_of(l), left, left_end)) return std::nullopt;
    if (const int32_t length = left_end - start; right_of(l) == left_of(l) && length <= ENUMERATION_LIMIT - right_end) {
      // The same symbol on both sides, as on most arcs: its text once.
      for (int32_t i = 0; i < length; ++i) right[right_end + i] = left[start + i];
      right_end += length;
    } else if (!scratch.texts.append(right_of(l), right, right_end)) {
      return std::nullopt;
    }
  }
  right[right_end] = '\t';
  left[left_end] = '\n';
  output(std::string_view(right, static_cast<size_t>(right_end) + 1),
         std::string_view(left, static_cast<size_t>(left_end) + 1));
  return true;
}

std::optional<bool> SinglePathRoad::write(Transducer& composed, LineSink output) {
  if (words_++ % stride_ != 0) return std::nullopt;
  std::optional<bool> written = write_single_path(composed, output, scratch_);
  if (written) ++taken_;
  if (++tried_ == WINDOW) {
    stride_ = taken_ * 8 >= tried_ ? 1 : STRIDE;
    tried_ = taken_ = 0;
  }
  return written;
}

}  // namespace morvane
