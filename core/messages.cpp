/*
 * Formats a message in two passes, the first only measuring, so that the slot fits the text it
 * then throws.
 */
#include "core/messages.h"

#include <cstdarg>
#include <cstdio>

namespace morvane {

void throw_formatted(std::string& slot, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  slot.assign(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(slot.data(), slot.size() + 1, format, again);
  va_end(again);
  throw static_cast<const char*>(slot.c_str());
}

}  // namespace morvane
