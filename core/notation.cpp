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

namespace {

// What next_character does with a byte that names no symbol: enters it.
struct EnterByte {
  Alphabet& alphabet;
  int operator()(unsigned char b) {
    alphabet.add_character(b);
    return b;
  }
};

}  // namespace

int Alphabet::next_character(const char*& cursor, bool extended) {
  EnterByte enter{*this};
  return read_character(cursor, extended, enter);
}

Label Alphabet::next_label(const char*& cursor, bool extended) {
  EnterByte enter{*this};
  return read_label(cursor, extended, enter);
}

}  // namespace morvane
