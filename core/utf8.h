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

// The length of the UTF-8 character that begins at text[i], or 0 when the bytes
// there are no whole, shortest, valid character (a lone or cut-short byte, an
// overlong form, a surrogate, a code point above U+10FFFF). An ASCII byte is 1.
inline size_t valid_utf8_length(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  unsigned b = byte(i);
  if (b < 0x80) return 1;
  size_t length = utf8_length(static_cast<unsigned char>(b));
  if (length == 0) return 0;
  for (size_t k = 1; k < length; ++k)
    if (!is_utf8_continuation(static_cast<unsigned char>(byte(i + k)))) return 0;
  unsigned second = byte(i + 1);
  if ((b == 0xE0 && second < 0xA0) || (b == 0xF0 && second < 0x90)) return 0;  // overlong
  if (b == 0xED && second >= 0xA0) return 0;                                   // a surrogate
  if (b == 0xF4 && second >= 0x90) return 0;                                   // above U+10FFFF
  return length;
}

}  // namespace morvane::internal
