#include "core/shared_state.h"

#include <atomic>

namespace morvane {

uint64_t new_state_id() {
  // Each thread takes ids from a range of its own, reserved at once from a shared
  // counter: states made on different threads never share an id, and the threads
  // do not meet on the counter for every state. Id 0 is never handed out.
  constexpr uint64_t RANGE = 1 << 16;
  static std::atomic<uint64_t> reserved{1};
  thread_local uint64_t next = 0;
  thread_local uint64_t end = 0;
  if (next == end) {
    next = reserved.fetch_add(RANGE, std::memory_order_relaxed);
    end = next + RANGE;
  }
  return next++;
}

}  // namespace morvane
