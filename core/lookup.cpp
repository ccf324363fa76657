#include "core/lookup.h"

#include <algorithm>

#include "core/string_generation.h"
#include "core/walk.h"

namespace morvane {

Lookup::Lookup(const Transducer& t, LookupDirection direction) : direction_(direction) {
  symbols_.insert_symbols(t.alphabet);

  // The text of each Character an arc writes; epsilon has the empty text.
  outputs_.assign(UINT16_MAX + 1, {0, 0});
  std::vector<bool> named(UINT16_MAX + 1, false);
  named[0] = true;
  auto name_output = [&](Character c) {
    if (named[c]) return;
    named[c] = true;
    std::vector<char> buffer(symbols_.character_length(c) + 1);
    int32_t length = 0;
    symbols_.write_character(c, buffer.data(), length);
    outputs_[c] = {static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(length)};
    texts_.append(buffer.data(), static_cast<size_t>(length));
  };

  // Nodes are numbered in the order a walk first enters them; each one's `forward`
  // then points at its own slot in an array of placeholders, whose index is its
  // number, so that an arc's target gives its number without a table.
  std::vector<Node*> nodes;
  t.advance_generation();
  struct Collect : PlainVisit {
    uint16_t generation;
    std::vector<Node*>& nodes;
    bool enter(Node& node, State*, morvane::Arc*, State&, Result&) {
      if (Transducer::was_visited(node, generation)) return false;
      nodes.push_back(&node);
      return true;
    }
  } collect{{}, t.generation, nodes};
  walk(t.root, collect);
  std::vector<Node> slots(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n) nodes[n]->forward = &slots[n];

  // A flag read is an arc that reads nothing and applies the flag; a flag written
  // writes nothing.
  auto flags = std::make_shared<const FlagTable>(t.alphabet);
  bool flagged = !flags->empty();
  if (flagged) flag_states_ = std::make_unique<FlagStates>(flags);
  struct Entry {
    Arc arc;
    uint32_t flag;
  };
  std::vector<Entry> entries;
  for (Node* node : nodes) {
    auto first = static_cast<uint32_t>(arcs_.size());
    entries.clear();
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      Label l = it.current()->label;
      Character input = direction == ANALYSIS ? right_of(l) : left_of(l);
      Character output = direction == ANALYSIS ? left_of(l) : right_of(l);
      uint32_t flag = flagged ? flags->flag_of(input) : FlagTable::NOT_A_FLAG;
      if (flag != FlagTable::NOT_A_FLAG) input = 0;
      if (flagged && flags->is_flag(output)) output = 0;
      name_output(output);
      entries.push_back({{input, output, static_cast<uint32_t>(it.current()->target->forward - slots.data())}, flag});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.arc.input < b.arc.input; });
    for (const Entry& entry : entries) {
      arcs_.push_back(entry.arc);
      if (flagged) arc_flags_.push_back(entry.flag);
    }
    auto silent = std::count_if(arcs_.begin() + first, arcs_.end(), [](const Arc& arc) { return arc.input == 0; });
    states_.push_back(
        {first, first + static_cast<uint32_t>(silent), static_cast<uint32_t>(arcs_.size()), NONE, node->final});
  }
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

void Lookup::enter(uint32_t node, uint32_t position, uint32_t text_length, FlagStates::Id flags) {
  // A return to a node at the same position with the same flag settings is a cycle
  // that reads nothing. When it added no text it can give nothing new; otherwise it
  // is followed once more and then cut, as generate_string cuts its cycles. The
  // node's frames at one position are the nearest ones of its chain, since the
  // positions on the stack only grow.
  State& state = states_[node];
  uint32_t previous = state.last_frame;
  uint32_t same = previous;
  while (same != NONE && stack_[same].position == position && stack_[same].flags != flags) same = stack_[same].previous;
  bool repeated = false;
  if (same != NONE && stack_[same].position == position) {
    Frame& earlier = stack_[same];
    if (earlier.text_length == text_length) return;
    if (earlier.repeated) {
      earlier.cut = true;
      return;
    }
    repeated = true;
  }
  bool found = false;
  if (state.final && position == input_.size()) {
    if (text_length >= static_cast<uint32_t>(OUTPUT_BUFFER_SIZE)) throw OUTPUT_TOO_LONG;
    found_.emplace_back(static_cast<uint32_t>(found_text_.size()), text_length);
    found_text_.append(text_, 0, text_length);
    found = true;
  }
  state.last_frame = static_cast<uint32_t>(stack_.size());
  stack_.push_back({node, position, text_length, flags, state.first_arc, state.first_reading, previous, false, repeated,
                    found, false});
}

void Lookup::leave() {
  Frame& frame = stack_.back();
  states_[frame.node].last_frame = frame.previous;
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
    enter(0, 0, 0, FlagStates::START);
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next_arc == frame.end && !frame.reading) {
        // The arcs that read nothing are done; then those that read the next Character.
        frame.reading = true;
        if (frame.position < input_.size()) {
          auto begin = arcs_.begin() + frame.end, end = arcs_.begin() + states_[frame.node].end_arc;
          auto reading = std::equal_range(begin, end, Arc{input_[frame.position], 0, 0},
                                          [](const Arc& a, const Arc& b) { return a.input < b.input; });
          frame.next_arc = static_cast<uint32_t>(reading.first - arcs_.begin());
          frame.end = static_cast<uint32_t>(reading.second - arcs_.begin());
        }
      }
      if (frame.next_arc == frame.end) {
        leave();
        continue;
      }
      uint32_t index = frame.next_arc++;
      const Arc& arc = arcs_[index];
      FlagStates::Id flags = frame.flags;
      if (!arc_flags_.empty() && arc_flags_[index] != FlagTable::NOT_A_FLAG) {
        flags = flag_states_->apply(flags, arc_flags_[index]);
        if (flags == FlagStates::FAILED) continue;
      }
      auto [offset, length] = outputs_[arc.output];
      text_.resize(frame.text_length);
      text_.append(texts_, offset, length);
      enter(arc.target, frame.position + (arc.input != 0 ? 1 : 0), static_cast<uint32_t>(text_.size()), flags);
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
