#pragma once
// The spellings of special symbols in AT&T text, shared by its reader and writer.
#include <cstddef>
#include <string_view>

namespace morvane::internal {

inline constexpr std::string_view ATT_EPSILON = "@0@";
inline constexpr std::string_view ATT_SPACE = "@_SPACE_@";
inline constexpr std::string_view ATT_TAB = "@_TAB_@";

inline bool is_att_epsilon(std::string_view s) { return s == ATT_EPSILON || s == "<eps>" || s == "@_EPSILON_SYMBOL_@"; }

// "@...@" names the special symbols of other toolkits (unknown, identity, flags).
inline bool is_att_marker(std::string_view s) { return s.size() >= 3 && s.front() == '@' && s.back() == '@'; }

// The length of the UTF-8 sequence that lead byte b starts, or 0 if it starts none.
inline size_t utf8_length(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

inline bool is_utf8_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether s is exactly one UTF-8 character of two or more bytes.
inline bool is_one_utf8_character(std::string_view s) {
  if (s.size() < 2 || utf8_length(static_cast<unsigned char>(s[0])) != s.size()) return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!is_utf8_continuation(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace morvane::internal
