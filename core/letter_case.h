#pragma once
// Upper and lower case of letters in UTF-8 text, for looking words of running text
// up: the letters of the Latin (ASCII, Latin-1 and Latin Extended-A), Greek and
// Cyrillic alphabets. Every other character has no case.
#include <string>
#include <string_view>

namespace morvane {

// The code point of the UTF-8 character at text[i] and its length in bytes; a byte
// that begins no valid character stands for itself, one byte long.
char32_t character_at(std::string_view text, size_t i, size_t& length);

// Appends the UTF-8 bytes of a code point.
void append_character(std::string& out, char32_t c);

// The other case of a letter, or c itself for a character without that case.
char32_t lower_case(char32_t c);
char32_t upper_case(char32_t c);

inline bool is_upper_case(char32_t c) { return lower_case(c) != c; }
inline bool is_lower_case(char32_t c) { return upper_case(c) != c; }

}  // namespace morvane
