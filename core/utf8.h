#pragma once
// The shape of UTF-8 byte sequences, for the readers and writers that meet text of
// other programs: a character is a lead byte and its continuation bytes.
#include <cstddef>
#include <string_view>

namespace morvane::internal {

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
