#pragma once
// The one way out for the warnings and progress texts of the library and its tools
// (a cut cycle, a word count, a dropped weight): everything that is neither a result
// nor a thrown error. By default each text goes to the standard error stream as it
// is; a program or binding with a better place for them installs a handler (the
// Python module turns warnings into Python warnings and drops progress texts).
#include <string_view>

namespace morvane {

enum class NoticeKind {
  WARNING,   // something the caller should know about a result
  PROGRESS,  // how far a long run has come; may be dropped
};

// A routine of the caller's that takes every notice, with its context. `text` is
// what the standard error stream would get, line ends and terminal controls
// included; it changes after the call. It may be called from any thread that runs
// an operation, several at once, and may throw (the exception leaves the operation
// that gave the notice as the library's own messages do).
struct NoticeHandler {
  void (*take)(NoticeKind kind, std::string_view text, void* context) = nullptr;  // null: standard error
  void* context = nullptr;
};

// Makes handler take every notice from now on, in every thread, and returns the
// handler it replaces. NoticeHandler{} restores the standard error stream.
NoticeHandler set_notice_handler(NoticeHandler handler);

// Hands text to the handler installed, or writes it to the standard error stream.
void notify(NoticeKind kind, std::string_view text);

}  // namespace morvane
