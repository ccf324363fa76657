#pragma once
// The spellings of special symbols in AT&T text, shared by its reader and writer.
#include <string_view>

#include "core/utf8.h"

namespace morvane::internal {

inline constexpr std::string_view ATT_EPSILON = "@0@";
inline constexpr std::string_view ATT_SPACE = "@_SPACE_@";
inline constexpr std::string_view ATT_TAB = "@_TAB_@";

inline bool is_att_epsilon(std::string_view s) { return s == ATT_EPSILON || s == "<eps>" || s == "@_EPSILON_SYMBOL_@"; }

// "@...@" names the special symbols of other toolkits (unknown, identity, flags).
inline bool is_att_marker(std::string_view s) { return s.size() >= 3 && s.front() == '@' && s.back() == '@'; }

}  // namespace morvane::internal
