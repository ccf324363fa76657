#include "core/lookup.h"

#include <algorithm>

#include "core/node_index.h"
#include "core/string_generation.h"

namespace morvane {

Lookup::Lookup(Transducer& t, LookupDirection direction) : direction_(direction) {
  symbols_.insert_symbols(t.alphabet);

  // The text of each output Character once, found through a table by code.
  std::vector<uint32_t> text_of(UINT16_MAX + 1, NONE);
  auto output_text = [&](Character c) {
    if (text_of[c] == NONE) {
      text_of[c] = static_cast<uint32_t>(texts_.size());
      std::vector<char> buffer(symbols_.character_length(c) + 1);
      int32_t length = 0;
      symbols_.write_character(c, buffer.data(), length);
      texts_.append(buffer.data(), static_cast<size_t>(length));
    }
    return text_of[c];
  };

  for_each_numbered_node(t, [&](Node& node, int32_t, const NodeIndex& index) {
    first_arc_.push_back(static_cast<uint32_t>(arcs_.size()));
    final_.push_back(node.final);
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) {
      const morvane::Arc& arc = *it.current();
      Character input = direction == ANALYSIS ? right_of(arc.label) : left_of(arc.label);
      Character output = direction == ANALYSIS ? left_of(arc.label) : right_of(arc.label);
      uint32_t text = output == 0 ? 0 : output_text(output);
      uint32_t length = output == 0 ? 0 : static_cast<uint32_t>(symbols_.character_length(output));
      arcs_.push_back({input, static_cast<uint32_t>(index.number(arc.target)), text, length});
    }
  });
  first_arc_.push_back(static_cast<uint32_t>(arcs_.size()));

  // Each node's arcs by input Character: those that read nothing come first.
  first_input_.resize(final_.size());
  for (size_t n = 0; n < final_.size(); ++n) {
    auto begin = arcs_.begin() + first_arc_[n], end = arcs_.begin() + first_arc_[n + 1];
    std::stable_sort(begin, end, [](const Arc& a, const Arc& b) { return a.input < b.input; });
    auto reading = std::find_if(begin, end, [](const Arc& a) { return a.input != 0; });
    first_input_[n] = static_cast<uint32_t>(reading - arcs_.begin());
  }
  last_frame_.assign(final_.size(), NONE);
}

void Lookup::read_word(std::string_view word) {
  if (word.find('\0') != std::string_view::npos) throw "a NUL byte cannot stand in a word";
  word_.assign(word);
  input_.clear();
  const char* cursor = word_.c_str();
  for (Label l; (l = symbols_.next_label(cursor, true)) != 0;) {
    Character read = direction_ == ANALYSIS ? left_of(l) : right_of(l);
    if (read != 0) input_.push_back(read);
  }
}

void Lookup::enter(uint32_t node, uint32_t position, uint32_t text_length) {
  // A return to a node at the same position is a cycle that reads nothing. When it
  // added no text it can give nothing new; otherwise it is followed once more and
  // then cut, as generate_string cuts its cycles.
  uint32_t previous = last_frame_[node];
  bool repeated = false;
  if (previous != NONE && stack_[previous].position == position) {
    Frame& earlier = stack_[previous];
    if (earlier.text_length == text_length) return;
    if (earlier.repeated) {
      earlier.cut = true;
      return;
    }
    repeated = true;
  }
  bool found = false;
  if (final_[node] && position == input_.size()) {
    if (text_length >= static_cast<uint32_t>(OUTPUT_BUFFER_SIZE)) throw OUTPUT_TOO_LONG;
    found_.emplace_back(static_cast<uint32_t>(found_text_.size()), text_length);
    found_text_.append(text_, 0, text_length);
    found = true;
  }
  last_frame_[node] = static_cast<uint32_t>(stack_.size());
  stack_.push_back(
      {node, position, text_length, first_arc_[node], first_input_[node], previous, false, repeated, found, false});
}

void Lookup::leave() {
  Frame& frame = stack_.back();
  last_frame_[frame.node] = frame.previous;
  // A cut cycle through a node from which a result can be reached loses results.
  if (frame.cut && frame.found) complete_ = false;
  bool found = frame.found;
  stack_.pop_back();
  if (found && !stack_.empty()) stack_.back().found = true;
}

const std::vector<std::string_view>& Lookup::find(std::string_view word) {
  read_word(word);
  found_.clear();
  found_text_.clear();
  text_.clear();
  complete_ = true;
  try {
    enter(0, 0, 0);
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next_arc == frame.end && !frame.reading) {
        // The arcs that read nothing are done; then those that read the next Character.
        frame.reading = true;
        if (frame.position < input_.size()) {
          Character next = input_[frame.position];
          auto begin = arcs_.begin() + frame.end, end = arcs_.begin() + first_arc_[frame.node + 1];
          auto reading = std::equal_range(begin, end, Arc{next, 0, 0, 0},
                                          [](const Arc& a, const Arc& b) { return a.input < b.input; });
          frame.next_arc = static_cast<uint32_t>(reading.first - arcs_.begin());
          frame.end = static_cast<uint32_t>(reading.second - arcs_.begin());
        }
      }
      if (frame.next_arc == frame.end) {
        leave();
        continue;
      }
      const Arc& arc = arcs_[frame.next_arc++];
      text_.resize(frame.text_length);
      text_.append(texts_, arc.text, arc.text_length);
      enter(arc.target, frame.position + (arc.input != 0 ? 1 : 0), static_cast<uint32_t>(text_.size()));
    }
  } catch (...) {
    while (!stack_.empty()) leave();
    throw;
  }

  results_.clear();
  for (auto [offset, length] : found_) results_.emplace_back(found_text_.data() + offset, length);
  std::sort(results_.begin(), results_.end());
  results_.erase(std::unique(results_.begin(), results_.end()), results_.end());
  return results_;
}

}  // namespace morvane
