#include "core/string_generation.h"

#include <iostream>
#include <memory>
#include <vector>

#include "core/walk.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/minimise.h"

namespace morvane {

namespace {

// The walk of generate_string. A node's first entry in the walk only marks its
// generation; an entry while it is being expanded (a cycle) sets `forward` and
// expands it once more; an entry while `forward` is set cuts the cycle.
struct GenerateVisit {
  struct State {
    int32_t position;        // length of the path text up to this node
    int32_t child_position;  // length after the Label of the arc being followed
    int found;
  };
  using Result = int;

  Transducer& t;
  char* buffer;
  int32_t start_position;
  FILE* file;

  bool enter(Node& node, State* parent, Arc*, State& state, Result& result) {
    if (node.generation != t.generation) {
      node.generation = t.generation;
      node.forward = nullptr;
    } else if (node.forward != nullptr) {
      std::cerr << CYCLE_WARNING;
      result = 0;
      return false;
    } else {
      node.forward = &node;
    }
    state.position = parent == nullptr ? start_position : parent->child_position;
    if (state.position >= OUTPUT_BUFFER_SIZE) throw OUTPUT_TOO_LONG;
    state.found = 0;
    if (node.final) {
      buffer[state.position] = '\0';
      std::fprintf(file, "%s\n", buffer);
      state.found = 1;
    }
    return true;
  }
  bool before_arc(Node&, State& state, Arc& arc) {
    if (state.position + t.alphabet.label_length(arc.label) + 1 > static_cast<size_t>(OUTPUT_BUFFER_SIZE))
      throw OUTPUT_TOO_LONG;
    state.child_position = state.position;
    t.alphabet.write_label(arc.label, buffer, state.child_position);
    return true;
  }
  bool after_arc(Node&, State& state, Arc&, Result& result) {
    state.found |= result;
    return true;
  }
  Result leave(Node& node, State& state) {
    node.forward = nullptr;
    return state.found;
  }
};

// Maps text through t: analysis composes t with the text and keeps the left side,
// generation composes the text with t and keeps the right side.
void map_string(Transducer& t, const char* text, FILE* file, bool analyse) {
  Transducer word(text, &t.alphabet);
  std::unique_ptr<Transducer> composed = analyse ? compose(t, word) : compose(word, t);
  std::unique_ptr<Transducer> side = project(*composed, analyse);
  composed.reset();
  std::unique_ptr<Transducer> result = minimise(*side);
  side.reset();
  result->alphabet.copy(t.alphabet);
  result->advance_generation();
  std::vector<char> buffer(OUTPUT_BUFFER_SIZE);
  if (generate_string(*result, result->root, buffer.data(), 0, file) == 0)
    std::fprintf(file, "no result for %s\n", text);
}

}  // namespace

int generate_string(Transducer& t, Node& node, char* buffer, int32_t position, FILE* file) {
  GenerateVisit visit{t, buffer, position, file};
  return walk(node, visit);
}

int print_strings(Transducer& t, FILE* file) {
  t.advance_generation();
  std::vector<char> buffer(OUTPUT_BUFFER_SIZE);
  return generate_string(t, t.root, buffer.data(), 0, file);
}

void analyse_string(Transducer& t, const char* text, FILE* file) { map_string(t, text, file, true); }

void generate_from_string(Transducer& t, const char* text, FILE* file) { map_string(t, text, file, false); }

}  // namespace morvane
