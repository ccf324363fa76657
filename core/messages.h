#pragma once
// Every error of the system is thrown as a plain `const char*` message. Messages
// with inserted values are formatted into a caller-owned slot (one thread_local
// string per message kind) so that the text outlives the throw and is never cut
// short, and threads that fail at the same time keep their own texts (a message that
// is to outlive its thread is copied).
#include <string>

namespace morvane {

[[noreturn]] void throw_formatted(std::string& slot, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace morvane
