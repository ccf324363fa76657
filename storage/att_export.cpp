#include <string>
#include <string_view>

#include "core/flag_diacritics.h"
#include "core/messages.h"
#include "core/node_index.h"
#include "storage/att_fields.h"
#include "storage/att_text.h"

namespace morvane {

namespace {

using namespace internal;

// The inner text X of a name "<X>" when the reader reads X back as "<X>": longer
// than one character, not bracketed itself, and no special spelling.
std::string_view bare_form(std::string_view name) {
  if (name.size() < 4 || name.front() != '<' || name.back() != '>') return {};
  std::string_view inner = name.substr(1, name.size() - 2);
  if (is_one_utf8_character(inner) || (inner.front() == '<' && inner.back() == '>') || is_att_epsilon(inner) ||
      is_att_marker(inner) || inner == ATT_SPACE || inner == ATT_TAB)
    return {};
  return inner;
}

// The field text of a Character, or a thrown message when it cannot be written.
std::string_view field_of(const Alphabet& alphabet, Character c, const AttWriting& writing) {
  thread_local std::string message;
  if (c == 0) return ATT_EPSILON;
  const char* name = alphabet.symbol_name(c);
  if (name == nullptr) throw_formatted(message, "Character %u has no symbol name", static_cast<unsigned>(c));
  std::string_view text(name);
  if (text == "\t") return ATT_TAB;
  if (text.empty() || text.find_first_of("\t\n\r") != std::string_view::npos || is_att_epsilon(text) ||
      (is_att_marker(text) && !is_flag_diacritic(text)) || text == "<>")
    throw_formatted(message, "the symbol '%s' cannot be written in AT&T text", name);
  if (std::string_view bare = bare_form(text); writing.bare_names && !bare.empty()) return bare;
  return text;
}

}  // namespace

void write_att(std::ostream& out, const Transducer& t, const AttWriting& writing) {
  for_each_numbered_node(t, [&](const Node& node, int32_t number, const NodeIndex& index) {
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
      out << number << '\t' << index.number(it->target) << '\t' << field_of(t.alphabet, left_of(it->label), writing)
          << '\t' << field_of(t.alphabet, right_of(it->label), writing) << '\n';
    if (node.final) out << number << '\n';
  });
}

}  // namespace morvane
