#pragma once
// The two value types shared by every subsystem.
#include <cstdint>

namespace morvane {

// A symbol code. 0 is epsilon ("<>"); single bytes read from text use their own
// value 1..255; multi-character symbols get codes counted down from 65535.
using Character = uint16_t;

// A pair of Characters: the left one in bits 0-15, the right one in bits 16-31.
// The Label 0 (epsilon on both sides) is the epsilon Label.
using Label = uint32_t;

constexpr Character left_of(Label l) { return static_cast<Character>(l & 0xFFFFu); }
constexpr Character right_of(Label l) { return static_cast<Character>(l >> 16); }
constexpr Label make_label(Character left, Character right) {
  return static_cast<Label>(left) | (static_cast<Label>(right) << 16);
}

}  // namespace morvane
