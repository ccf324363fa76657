#pragma once
// Random cases from fixed seeds, the same on every platform, and how many a test
// runs: fewer under AddressSanitizer, where every run of a program takes several
// times as long.
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_UNDER_ASAN 1
#endif
#endif

namespace morvane::test {

// A small deterministic generator (SplitMix64).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint64_t state_;
};

// The number of cases named by the environment variable, or when it is not set
// `usual` (`under_asan` under AddressSanitizer).
inline int case_count(const char* variable, [[maybe_unused]] int usual, [[maybe_unused]] int under_asan) {
  if (const char* given = std::getenv(variable)) return std::atoi(given);
#ifdef MORVANE_UNDER_ASAN
  return under_asan;
#else
  return usual;
#endif
}

}  // namespace morvane::test
