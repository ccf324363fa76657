// Transducers built from text: the one-path transducer of a string and the letter
// tree of a word list.
#include <iostream>
#include <string>

#include "core/notices.h"
#include "core/transducer.h"

namespace morvane {

namespace {

// The word-list progress count is written every this many lines.
constexpr long PROGRESS_STEP = 10000;

}  // namespace

void Transducer::add_string(const char* text, bool extended) { add_path(root, text, extended).final = true; }

Node& Transducer::add_path(Node& start, const char* text, bool extended) {
  Node* node = &start;
  const char* cursor = text;
  for (Label l; (l = alphabet.next_label(cursor, extended)) != 0;) {
    alphabet.label_set.insert(l);
    Node* next = node->arcs.find_target(l);
    if (next == nullptr) {
      next = new_node();
      node->arcs.add_arc(l, next, *this);
    }
    node = next;
  }
  return *node;
}

Transducer::Transducer(const char* text, const Alphabet* given, SpareBlocks* spares) : Transducer(spares) {
  deterministic = true;
  minimised = true;
  if (given != nullptr) alphabet.copy(*given);
  add_string(text, given != nullptr);
}

Transducer::Transducer(std::istream& words, const Alphabet* given, bool verbose) : Transducer() {
  deterministic = true;
  if (given != nullptr) alphabet.copy(*given);
  std::string line;  // grows to the longest line: every line is added whole
  long count = 0;
  while (std::getline(words, line)) {
    if (verbose && ++count % PROGRESS_STEP == 0)
      notify(NoticeKind::PROGRESS, (count == PROGRESS_STEP ? "\n\r" : "\r") + std::to_string(count) + " words");
    add_string(line.c_str(), given != nullptr);
  }
  if (verbose && count >= PROGRESS_STEP) notify(NoticeKind::PROGRESS, "\n");
}

}  // namespace morvane
