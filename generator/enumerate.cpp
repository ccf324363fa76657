#include "generator/enumerate.h"

#include <cstring>
#include <optional>
#include <vector>

namespace morvane {

namespace {

using internal::RankedArc;
using Frame = internal::PathFrame;

// A node of the current path with the ends of its texts there.
struct PathPoint {
  const Node* node;
  int32_t left_end;
  int32_t right_end;
  bool operator==(const PathPoint&) const = default;
};

struct PathPointHash {
  size_t operator()(const PathPoint& p) const {
    return AddressHash()(p.node) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(p.left_end) << 20) ^ p.right_end;
  }
};

// The depth-first path enumeration, with explicit stacks in place of recursion so
// that paths of any length fit; the lines come in the order of the recursive form.
// The ordered arc lists of all nodes on the path share one vector.
class PathWalk {
 public:
  // The stacks, the visit counts and the texts of Characters are the caller's.
  PathWalk(const Transducer& transducer, VisitCounts& visit_counts, std::vector<RankedArc>& arcs,
           std::vector<Frame>& frames, CharacterTexts& texts, char* left_text, char* right_text, LineSink out)
      : alphabet_(transducer.alphabet),
        counts_(visit_counts),
        arcs_(arcs),
        frames_(frames),
        texts_(texts),
        left_(left_text),
        right_(right_text),
        sink_(out),
        silent_arcs_possible_(transducer.alphabet.find_symbol("") >= 0 ||
                              (right_text != nullptr && !transducer.deterministic)) {
    arcs_.clear();
    frames_.clear();
    texts_.use(alphabet_);
    if (silent_arcs_possible_) on_path_.emplace(8);
  }

  bool run(const Node& start, int32_t left_end, int32_t right_end) {
    if (left_end > ENUMERATION_LIMIT || right_end > ENUMERATION_LIMIT) return false;
    enter(start, left_end, right_end);
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      if (frame.next == arcs_.size()) {
        arcs_.resize(frame.first);
        if (silent_arcs_possible_) on_path_->erase(PathPoint{frame.node, frame.left_end, frame.right_end});
        frames_.pop_back();
        continue;
      }
      const Arc& arc = *arcs_[frame.next++].arc;
      int32_t next_left_end = frame.left_end;
      int32_t next_right_end = frame.right_end;
      if (extend(arc.label, next_left_end, next_right_end)) enter(*arc.target, next_left_end, next_right_end);
    }
    return written_;
  }

 private:
  // Writes the node's line if it is final, counts the visit and pushes the node
  // with its arcs ordered by their targets' counts, ascending; the sort is stable,
  // so equal counts keep the ALL_ARCS order. The positions are within the limit:
  // extend() cuts every arc that would pass it.
  void enter(const Node& node, int32_t left_end, int32_t right_end) {
    if (silent_arcs_possible_ && !on_path_->insert(PathPoint{&node, left_end, right_end}, true).second)
      return;  // a silent cycle
    if (node.final) write_line(left_end, right_end);
    ++*counts_.insert(&node, 0).first;
    size_t first = arcs_.size();
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) {
      const int32_t* seen = counts_.find(it.current()->target);
      RankedArc ranked{it.current(), seen == nullptr ? 0 : *seen};
      size_t i = arcs_.size();
      arcs_.push_back(ranked);
      for (; i > first && arcs_[i - 1].count > ranked.count; --i) arcs_[i] = arcs_[i - 1];
      arcs_[i] = ranked;
    }
    frames_.push_back(Frame{&node, left_end, right_end, first, first});
  }

  void write_line(int32_t left_end, int32_t right_end) {
    std::string_view right_line;
    if (right_ != nullptr) {
      right_[right_end] = '\t';
      right_line = std::string_view(right_, static_cast<size_t>(right_end) + 1);
    }
    left_[left_end] = '\n';
    sink_(right_line, std::string_view(left_, static_cast<size_t>(left_end) + 1));
    written_ = true;
  }

  // Appends the text of an arc's Label at left_end (one-column) or its two sides at
  // left_end and right_end (two-column, an epsilon side adding nothing), moving the
  // ends. False when a text would end past the limit: the target would be cut on
  // entry anyway, and checking first keeps symbol names of any length inside the
  // buffers.
  bool extend(Label l, int32_t& left_end, int32_t& right_end) const {
    if (right_ == nullptr) {
      if (!fits(left_end, alphabet_.label_length(l))) return false;
      alphabet_.write_label(l, left_, left_end);
      return true;
    }
    return append(left_of(l), left_, left_end) && append(right_of(l), right_, right_end);
  }

  bool append(Character c, char* buffer, int32_t& pos) const { return texts_.append(c, buffer, pos); }

  static bool fits(int32_t pos, size_t length) { return length <= static_cast<size_t>(ENUMERATION_LIMIT - pos); }

  const Alphabet& alphabet_;
  VisitCounts& counts_;
  std::vector<RankedArc>& arcs_;
  std::vector<Frame>& frames_;
  CharacterTexts& texts_;
  char* left_;
  char* right_;
  LineSink sink_;
  bool written_ = false;
  // Whether the transducer can have arcs that add no text; then the nodes of the
  // current path, with their texts' ends, are kept to recognise a silent cycle.
  bool silent_arcs_possible_;
  std::optional<HashTable<PathPoint, bool, PathPointHash>> on_path_;
};

}  // namespace

void CharacterTexts::look_up() {
  // The names live as long as the Alphabet's symbols stay as they are; a Character
  // without one is written as the byte itself or a backslash and the code, kept
  // here in static storage.
  static const struct Unnamed {
    char texts[256][4];
    Unnamed() {
      for (unsigned c = 0; c < 256; ++c) {
        int32_t pos = 0;
        Alphabet none;
        none.clear();
        none.write_character(static_cast<Character>(c), texts[c], pos);
      }
    }
  } unnamed;
  for (unsigned c = 1; c < 256; ++c) {
    const char* name = alphabet_->symbol_name(static_cast<Character>(c));
    const char* bytes = name != nullptr ? name : unnamed.texts[c];
    texts_[c] = Text{bytes, static_cast<uint32_t>(std::strlen(bytes))};
  }
  version_ = alphabet_->symbols_version();
}

LineSink::LineSink(FILE* file)
    : LineSink(
          [](void* context, std::string_view right, std::string_view left) {
            FILE* out = static_cast<FILE*>(context);
            // A usual line goes in one write, which costs less than two.
            char line[512];
            if (right.size() + left.size() <= sizeof line) {
              if (!right.empty()) std::memcpy(line, right.data(), right.size());
              std::memcpy(line + right.size(), left.data(), left.size());
              std::fwrite(line, 1, right.size() + left.size(), out);
              return;
            }
            if (!right.empty()) std::fwrite(right.data(), 1, right.size(), out);
            std::fwrite(left.data(), 1, left.size(), out);
          },
          file) {}

bool internal::enumerate_node(const Transducer& transducer, const Node& node, VisitCounts& counts, char* left,
                              int32_t left_end, char* right, int32_t right_end, LineSink sink) {
  std::vector<RankedArc> arcs;
  std::vector<Frame> frames;
  CharacterTexts texts;
  return PathWalk(transducer, counts, arcs, frames, texts, left, right, sink).run(node, left_end, right_end);
}

bool enumerate(const Transducer& transducer, LineSink sink, bool two_columns) {
  EnumerationScratch scratch;
  return enumerate(transducer, sink, two_columns, scratch);
}

bool enumerate(const Transducer& transducer, LineSink sink, bool two_columns, EnumerationScratch& scratch) {
  scratch.counts.reset(100);
  char left[ENUMERATION_BUFFER_SIZE];
  char right[ENUMERATION_BUFFER_SIZE];
  return PathWalk(transducer, scratch.counts, scratch.arcs, scratch.frames, scratch.texts, left,
                  two_columns ? right : nullptr, sink)
      .run(transducer.root, 0, 0);
}

}  // namespace morvane
