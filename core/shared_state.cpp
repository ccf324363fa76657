#include "core/shared_state.h"

#include <atomic>

namespace morvane {

uint64_t new_state_id() {
  // Atomic, so that states made on different threads never share an id.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace morvane
