#pragma once
// Temporary files that must not outlive the program: while one is listed, every
// signal whose default action ends the program (SIGINT, SIGTERM, SIGQUIT, SIGUSR1,
// SIGXCPU, a fault such as SIGSEGV, the real-time signals, ...) and whose action is
// still the default first removes every listed file and then ends the program as
// the signal would have. A signal that is ignored or handled elsewhere is left as
// it is. SIGKILL cannot be caught: it leaves the files behind.
#include <csignal>

namespace morvane::internal {

// A listed temporary file; its path stays valid while it is listed.
struct PendingFile {
  const char* path = nullptr;
  PendingFile* next = nullptr;
};

// Blocks, in the calling thread and for the life of the object, every signal that
// the removal catches, so that a listed file is never half made or half removed
// when the handler runs.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Lists a file (the first one installs the handler) and takes it off the list
// again (the last one puts the signals' actions back). Call both with the signals
// blocked.
void add_pending(PendingFile& file);
void drop_pending(PendingFile& file);

}  // namespace morvane::internal
