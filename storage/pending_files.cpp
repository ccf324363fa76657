#include "storage/pending_files.h"

#include <pthread.h>
#include <unistd.h>

#include <vector>

namespace morvane::internal {

namespace {

// Every signal whose default action ends the program, with or without a core dump:
// all but SIGKILL and SIGSTOP (which cannot be caught) and those whose default is
// to be ignored or to stop the program.
const std::vector<int>& ending_signals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                             SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
    return list;
  }();
  return signals;
}

// The actions the signals had before the handler was installed, by signal number,
// and whether it was installed for each.
struct sigaction previous_actions[NSIG];
bool handler_installed[NSIG];

// The temporary files being written. Changed only with the ending signals blocked.
PendingFile* pending_files = nullptr;

// Removes every temporary file, then ends the program with the signal: the action
// was reset to the default on entry, and the signal, blocked in here, arrives again
// as soon as the handler returns (a fault, such as SIGSEGV, comes back when the
// faulting instruction runs again).
extern "C" void remove_pending_files(int signal) {
  for (PendingFile* file = pending_files; file != nullptr; file = file->next) unlink(file->path);
  raise(signal);
}

// Installs the handler for every ending signal whose action is the default one.
void install_handler() {
  struct sigaction action {};
  action.sa_handler = remove_pending_files;
  action.sa_flags = SA_RESETHAND;
  sigfillset(&action.sa_mask);
  for (int signal : ending_signals()) {
    handler_installed[signal] = sigaction(signal, nullptr, &previous_actions[signal]) == 0 &&
                                previous_actions[signal].sa_handler == SIG_DFL &&
                                sigaction(signal, &action, nullptr) == 0;
  }
}

void restore_actions() {
  for (int signal : ending_signals())
    if (handler_installed[signal]) sigaction(signal, &previous_actions[signal], nullptr);
}

}  // namespace

EndingSignalsBlocked::EndingSignalsBlocked() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : ending_signals()) sigaddset(&blocked, signal);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void add_pending(PendingFile& file) {
  if (pending_files == nullptr) install_handler();
  file.next = pending_files;
  pending_files = &file;
}

void drop_pending(PendingFile& file) {
  for (PendingFile** link = &pending_files; *link != nullptr; link = &(*link)->next) {
    if (*link == &file) {
      *link = file.next;
      break;
    }
  }
  if (pending_files == nullptr) restore_actions();
}

}  // namespace morvane::internal
