#include "core/string_generation.h"

#include <memory>
#include <vector>

#include "core/flag_diacritics.h"
#include "core/notices.h"
#include "core/walk.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/flag_composition.h"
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

  const Transducer& t;
  char* buffer;
  int32_t start_position;
  const StringHandler& each;
  bool* cut;  // set where a cycle is cut; null: the warning is written instead

  bool enter(Node& node, State* parent, Arc*, State& state, Result& result) {
    if (node.generation != t.generation) {
      node.generation = t.generation;
      node.forward = nullptr;
    } else if (node.forward != nullptr) {
      if (cut != nullptr) {
        *cut = true;
      } else {
        notify(NoticeKind::WARNING, CYCLE_WARNING);
      }
      result = 0;
      return false;
    } else {
      node.forward = &node;
    }
    state.position = parent == nullptr ? start_position : parent->child_position;
    if (state.position >= OUTPUT_BUFFER_SIZE) throw OUTPUT_TOO_LONG;
    state.found = 0;
    if (node.final) {
      each(std::string_view(buffer, static_cast<size_t>(state.position)));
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
// generation composes the text with t and keeps the right side. A t with flag
// diacritics is composed obeying them, on the right of the text either way (for
// analysis with its sides exchanged), and the right side is kept.
bool map_string(const Transducer& t, const char* text, const StringHandler& each, bool analyse) {
  Transducer word(text, &t.alphabet);
  bool flagged = has_flag_diacritics(t.alphabet);
  std::unique_ptr<Transducer> composed = flagged   ? compose_obeying_flags(word, t, analyse)
                                         : analyse ? compose(t, word)
                                                   : compose(word, t);
  std::unique_ptr<Transducer> side = project(*composed, analyse && !flagged);
  composed.reset();
  std::unique_ptr<Transducer> result = minimise(*side);
  side.reset();
  result->alphabet.copy(t.alphabet);
  return print_strings(*result, each) != 0;
}

// Writes each string and its line end to the file.
StringHandler lines_of(FILE* file) {
  return [file](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
  };
}

void map_string(const Transducer& t, const char* text, FILE* file, bool analyse) {
  if (!map_string(t, text, lines_of(file), analyse)) std::fprintf(file, "no result for %s\n", text);
}

// The walk of print_strings from t's root; a cut cycle sets *cut, or without one
// gives the warning.
int strings_from_root(const Transducer& t, const StringHandler& each, bool* cut) {
  t.advance_generation();
  std::vector<char> buffer(OUTPUT_BUFFER_SIZE);
  GenerateVisit visit{t, buffer.data(), 0, each, cut};
  return walk(t.root, visit);
}

}  // namespace

int generate_string(const Transducer& t, const Node& node, char* buffer, int32_t position, const StringHandler& each) {
  GenerateVisit visit{t, buffer, position, each, nullptr};
  return walk(node, visit);
}

int generate_string(const Transducer& t, const Node& node, char* buffer, int32_t position, FILE* file) {
  return generate_string(t, node, buffer, position, lines_of(file));
}

int print_strings(const Transducer& t, const StringHandler& each) { return strings_from_root(t, each, nullptr); }

int print_strings(const Transducer& t, FILE* file) { return print_strings(t, lines_of(file)); }

int print_strings(const Transducer& t, const StringHandler& each, bool& cut) {
  return strings_from_root(t, each, &cut);
}

void analyse_string(const Transducer& t, const char* text, FILE* file) { map_string(t, text, file, true); }
bool analyse_string(const Transducer& t, const char* text, const StringHandler& each) {
  return map_string(t, text, each, true);
}

void generate_from_string(const Transducer& t, const char* text, FILE* file) { map_string(t, text, file, false); }
bool generate_from_string(const Transducer& t, const char* text, const StringHandler& each) {
  return map_string(t, text, each, false);
}

}  // namespace morvane
