#include "core/shared_state.h"

namespace morvane {

uint64_t new_state_id() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace morvane
