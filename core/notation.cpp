// The symbol notation: every byte is a symbol, a known multi-character name is
// written "<...>", and in the extended form a backslash takes the next byte
// literally and x:y joins two symbols into one Label. The text is only read.

#include "core/alphabet.h"

namespace morvane {

int Alphabet::next_symbol(const char*& cursor) const {
  if (*cursor != '<') return -1;
  // A '>' further away than the longest name closes no name, so the search stops
  // there: a text with many '<' and no '>' near them is read in linear time.
  const size_t longest = longest_name();
  const char* close = cursor + 1;
  for (; *close != '>'; ++close)
    if (*close == 0 || static_cast<size_t>(close - cursor) + 1 >= longest) return -1;
  int code = find_symbol(cursor, close + 1);
  if (code >= 0) cursor = close + 1;
  return code;
}

int Alphabet::next_character(const char*& cursor, bool extended) {
  if (*cursor == 0) return -1;
  int code = next_symbol(cursor);
  if (code >= 0) return code;
  if (extended && *cursor == '\\') ++cursor;
  auto byte = static_cast<unsigned char>(*cursor);
  // A backslash at the very end escapes the terminator: add_character(0) below
  // rejects it, and the cursor stays on the terminator.
  if (byte != 0) {
    // Most bytes name themselves: their code's name is the byte, and the tables are
    // inverses, so the look-up by code, cheaper than by name, finds them.
    const char* own = symbol_name(byte);
    code = own != nullptr && own[0] == *cursor && own[1] == 0 ? byte : find_symbol(cursor, cursor + 1);
    ++cursor;
    if (code >= 0) return code;
  }
  add_character(byte);
  return byte;
}

Label Alphabet::next_label(const char*& cursor, bool extended) {
  // An epsilon, alone or as "<>:<>", adds nothing: it is skipped, and the Label
  // after it is read in the extended form.
  for (;; extended = true) {
    int left = next_character(cursor, extended);
    if (left < 0) return 0;
    int right = left;
    if (extended && *cursor == ':') {
      ++cursor;
      right = next_character(cursor, true);
      if (right < 0) throw "Error: incomplete symbol in input file";
    }
    if (left != 0 || right != 0) return make_label(static_cast<Character>(left), static_cast<Character>(right));
  }
}

}  // namespace morvane
