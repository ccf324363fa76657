#include "support/started_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace morvane::test {

StartedProgram::StartedProgram(const std::vector<std::string>& arguments) {
  std::signal(SIGPIPE, SIG_IGN);  // a program that ends early must not kill the test
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ < 0) std::abort();
  if (pid_ == 0) {
    // Only async-signal-safe calls here, since the test may have threads.
    int null = open("/dev/null", O_WRONLY);
    dup2(ends[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    // A signal that dumps core (SIGQUIT, SIGXCPU) leaves no core file behind.
    struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ends[0]);
  input_ = ends[1];
}

StartedProgram::~StartedProgram() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  wait();
}

void StartedProgram::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(input_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // the program has closed its input
    bytes.remove_prefix(static_cast<size_t>(put));
  }
}

void StartedProgram::send(int signal) { kill(pid_, signal); }

int StartedProgram::wait() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0)
    if (errno != EINTR) std::abort();
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace morvane::test
