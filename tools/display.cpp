/*
 * Turns a transducer into text, either a listing of its strings or a DOT graph. For the listing,
 * list_strings picks the character form, minimises where needed, and swaps escaped symbol names
 * into the Alphabet only while print_strings runs. The graph writer takes the transducer and its
 * Alphabet as it finds them and escapes Label texts for DOT only.
 */
#include "tools/display.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/node_index.h"
#include "core/notices.h"
#include "operations/characters.h"
#include "operations/checks.h"
#include "tools/commands.h"

namespace morvane::tools {

Transducer& character_form(Transducer& t, std::unique_ptr<Transducer>& holder) {
  if (!has_utf8_pieces(t)) return t;
  bool kept_bytes = false;
  std::unique_ptr<Transducer> characters = utf8_characters(t, kept_bytes);
  if (kept_bytes)
    notify(NoticeKind::WARNING,
           "morvane-fst: warning: some paths hold bytes that spell no UTF-8 character; "
           "they are written one byte a symbol\n");
  holder = minimised_afresh(*characters);
  return *holder;
}

void use_notation_names(Alphabet& alphabet) {
  std::vector<std::pair<Character, std::string>> symbols;
  alphabet.for_each_symbol([&](Character c, std::string_view name) {
    // strchr also finds the terminating NUL of its list, so a name that starts with a NUL byte has
    // to be ruled out first.
    bool escaped = name.size() == 1 && name[0] != 0 && std::strchr(":<>\\#\t", name[0]) != nullptr;
    std::string shown = escaped ? "\\" : "";
    symbols.emplace_back(c, shown.append(name));
  });
  // Each symbol is defined again under its old code, so the Labels on the arcs keep their meaning.
  alphabet.clear();
  for (const auto& [c, name] : symbols) alphabet.define_symbol(name.c_str(), c);
}

void list_strings(Transducer& t, const StringHandler& each, bool& cut) {
  std::unique_ptr<Transducer> holder;
  Transducer* shown = &character_form(t, holder);
  // A result other than t comes from minimised_afresh already, so only t itself is tested, its
  // flag before the walk.
  if (shown == &t && !t.deterministic && !is_deterministic(t)) {
    holder = minimised_afresh(t);
    shown = holder.get();
  }
  // Declared after holder, so it is destroyed first and gives the names back while the Alphabet it
  // refers to still exists.
  NotationNames names(shown->alphabet);
  print_strings(
      *shown, [&](std::string_view text) { each(text.empty() ? std::string_view("<>") : text); }, cut);
}

NotationNames::NotationNames(Alphabet& alphabet) : alphabet_(alphabet) {
  // A new Alphabet holds "<>", which the one kept may lack.
  kept_.clear();
  kept_.copy(alphabet);
  use_notation_names(alphabet);
}

NotationNames::~NotationNames() {
  alphabet_.clear();
  alphabet_.copy(kept_);
}

std::string notation_word(std::string_view text) {
  std::string word;
  for (char c : text) {
    // For example, a:b becomes a\:b.
    if (c == '\\' || c == ':' || c == '<') word.push_back('\\');
    word.push_back(c);
  }
  return word;
}

namespace {

// A text as a DOT string: quotes and backslashes escaped, control bytes as \code.
std::string dot_string(std::string_view text) {
  std::string quoted = "\"";
  for (char byte : text) {
    auto b = static_cast<unsigned char>(byte);
    if (b == '"' || b == '\\') quoted += '\\';
    // A TAB is written as \\9, which DOT shows as \9.
    if (b < 0x20)
      quoted += "\\\\" + std::to_string(b);
    else
      quoted += byte;
  }
  return quoted + "\"";
}

}  // namespace

void write_dot(std::ostream& out, const Transducer& t) {
  out << "digraph transducer {\n  rankdir=LR;\n  node [shape=circle];\n";
  for_each_numbered_node(t, [&](const Node& node, int32_t number, const NodeIndex& index) {
    out << "  " << number << " [label=" << number;
    if (node.final) out << ", shape=doublecircle";
    if (&node == &t.root) out << ", style=bold";
    out << "];\n";
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
      out << "  " << number << " -> " << index.number(it->target)
          << " [label=" << dot_string(t.alphabet.label_text(it->label)) << "];\n";
  });
  out << "}\n";
}

}  // namespace morvane::tools
