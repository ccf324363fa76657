/*
 * Converts between UTF-8 bytes and code points and maps letters to their other case. Both
 * directions of case use one table of upper-case ranges: lower_case adds a range's offset,
 * upper_case subtracts it and checks that the result lies in the range. Pairs that fit no range
 * are handled before the table. The two are not exact inverses: final ς goes to Σ, which goes back
 * to σ.
 */
#include "core/letter_case.h"

#include "core/utf8.h"

namespace morvane {

namespace {

// A range of letters whose other case is `offset` away: every one of them, or
// (with `alternate`) every second one, starting at `first`.
struct CaseRange {
  char32_t first, last;
  int offset;
  bool alternate;
};

// The upper-case letters, with the distance to their lower case.
constexpr CaseRange UPPER_RANGES[] = {
    {U'A', U'Z', 32, false},   {0xC0, 0xD6, 32, false},   {0xD8, 0xDE, 32, false},   {0x100, 0x12E, 1, true},
    {0x132, 0x136, 1, true},   {0x139, 0x147, 1, true},   {0x14A, 0x176, 1, true},   {0x179, 0x17D, 1, true},
    {0x386, 0x386, 38, false}, {0x388, 0x38A, 37, false}, {0x38C, 0x38C, 64, false}, {0x38E, 0x38F, 63, false},
    {0x391, 0x3A1, 32, false}, {0x3A3, 0x3AB, 32, false}, {0x400, 0x40F, 80, false}, {0x410, 0x42F, 32, false},
    {0x460, 0x480, 1, true},   {0x48A, 0x4BE, 1, true},   {0x4C1, 0x4CD, 1, true},   {0x4D0, 0x52E, 1, true},
};

bool in_range(const CaseRange& range, char32_t c) {
  // Parity is counted from first, since alternating ranges may start at an even or an odd code
  // point: 0x139 is upper case, 0x13A is not.
  return c >= range.first && c <= range.last && (!range.alternate || (c - range.first) % 2 == 0);
}

}  // namespace

char32_t character_at(std::string_view text, size_t i, size_t& length) {
  length = internal::valid_utf8_length(text, i);
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  switch (length) {
    case 2:
      // The masks strip the length and continuation marks: C3 A9 gives 3 << 6 | 0x29, which is
      // 0xE9.
      return (char32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (char32_t{byte(0)} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4:
      return (char32_t{byte(0)} & 0x07) << 18 | (char32_t{byte(1)} & 0x3F) << 12 | (char32_t{byte(2)} & 0x3F) << 6 |
             (byte(3) & 0x3F);
    default:
      // Sets the length to 1 whatever was reported, so a caller stepping by length always moves
      // on. The index i must lie inside text.
      length = 1;
      return byte(0);
  }
}

void append_character(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The limits follow the payload bits: 11 fit in two bytes, 16 in three. 0xE9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t lower_case(char32_t c) {
  if (c == 0x130) return U'i';   // İ
  if (c == 0x178) return 0xFF;   // Ÿ
  if (c == 0x4C0) return 0x4CF;  // Ӏ
  for (const CaseRange& range : UPPER_RANGES)
    if (in_range(range, c)) return c + static_cast<char32_t>(range.offset);
  return c;
}

char32_t upper_case(char32_t c) {
  if (c == 0x131) return U'I';   // ı
  if (c == 0xFF) return 0x178;   // ÿ
  if (c == 0x3C2) return 0x3A3;  // final ς
  if (c == 0x4CF) return 0x4C0;
  for (const CaseRange& range : UPPER_RANGES) {
    // The difference wraps round when c is below the offset, so the next line checks for that
    // before using it. For 'a', 97 - 32 is 65, inside A to Z; for 0xF7 the result 0xD7 falls
    // between two ranges, so that sign stays unchanged.
    char32_t upper = c - static_cast<char32_t>(range.offset);
    if (c >= static_cast<char32_t>(range.offset) && in_range(range, upper)) return upper;
  }
  return c;
}

}  // namespace morvane
