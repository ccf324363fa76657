#pragma once
// The message a failing call throws. Every error of the system is thrown as a plain
// `const char*` message, so a test of a failure compares that text.
#include <string>
#include <utility>

namespace morvane::test {

// What thrown_message gives for a call that returned.
inline constexpr const char* NOTHING_THROWN = "(nothing thrown)";

// Calls f and gives the message it threw, or NOTHING_THROWN when it returned.
// Exceptions of other types pass through.
template <class F>
std::string thrown_message(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const char* message) {
    return message;
  }
  return NOTHING_THROWN;
}

}  // namespace morvane::test
