#pragma once
// Writing the strings a transducer accepts, and mapping one string through a
// transducer: analysis (right side to left side) and generation (left to right).
// The one file of core/ that builds on operations/ (composition, projection,
// minimisation): it is built into the operations library, not the core one.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

#include "core/transducer.h"

namespace morvane {

// Size of the buffer that holds the text of the current path and its 0 byte.
inline constexpr int32_t OUTPUT_BUFFER_SIZE = 100000;
// Thrown for a path text that does not fit that buffer.
inline constexpr const char* OUTPUT_TOO_LONG = "Output string in function generate_string is too long";
// The warning given (core/notices.h: the standard error stream by default) where a
// cycle is cut.
inline constexpr const char* CYCLE_WARNING = "Warning: cyclic analyses (cycle aborted)\n";

// Takes one string of a walk (without a line end); the text changes after the call.
using StringHandler = std::function<void(std::string_view text)>;

// Writes, one "%s\n" line each, the Label texts of every path from node to a final
// node, the buffer holding the first `position` characters of the path so far.
// A node is expanded again on every path that reaches it; a cycle is followed once
// and then cut with the warning CYCLE_WARNING (a notice). Returns 1 if a line was
// written, else 0. The caller advances t's generation counter first; `forward` of
// the nodes is used as a mark and left null.
// A path text that does not fit the buffer throws "Output string in function
// generate_string is too long".
int generate_string(const Transducer& t, const Node& node, char* buffer, int32_t position, FILE* file);
// The same walk, handing each string to `each` in place of writing it.
int generate_string(const Transducer& t, const Node& node, char* buffer, int32_t position, const StringHandler& each);

// Writes every string of t as generate_string does from the root; returns its result.
int print_strings(const Transducer& t, FILE* file);
int print_strings(const Transducer& t, const StringHandler& each);
// The same walk, in which a cut cycle writes no warning but sets `cut`, for a
// caller that warns once.
int print_strings(const Transducer& t, const StringHandler& each, bool& cut);

// Writes each left-side string of t whose right side is text (read in t's extended
// notation), or "no result for TEXT\n" when there is none. A t with flag
// diacritics (core/flag_diacritics.h) is mapped obeying them: the strings are those
// of its flag-free form, and no flag is written.
void analyse_string(const Transducer& t, const char* text, FILE* file);
// Hands each of those strings to `each`, in the same order, with the same messages
// thrown; true if there was one (nothing is said when there is none).
bool analyse_string(const Transducer& t, const char* text, const StringHandler& each);

// Writes each right-side string of t whose left side is text, or "no result for
// TEXT\n" when there is none.
void generate_from_string(const Transducer& t, const char* text, FILE* file);
// Hands each of those strings to `each`, as analyse_string does.
bool generate_from_string(const Transducer& t, const char* text, const StringHandler& each);

}  // namespace morvane
