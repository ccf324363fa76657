#pragma once
// Runs a program under resource limits of its own, for the tests of deep inputs and
// exhausted memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"

namespace morvane::test {

// True when this build runs under AddressSanitizer, whose shadow memory needs more
// address space than any useful limit leaves.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ADDRESS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool ADDRESS_SANITIZED = true;
#else
inline constexpr bool ADDRESS_SANITIZED = false;
#endif
#else
inline constexpr bool ADDRESS_SANITIZED = false;
#endif

struct Limits {
  size_t stack_kib = 8192;       // the default main-thread stack of Linux
  size_t address_space_kib = 0;  // 0: no limit
};

// run_program with the limits set in the child before the program starts.
ProgramRun run_limited(const std::vector<std::string>& arguments, std::string_view input, const Limits& limits);

}  // namespace morvane::test
