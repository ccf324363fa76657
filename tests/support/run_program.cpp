#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace morvane::test {

namespace {

// A pipe whose two ends are closed when it goes out of scope.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() {
    if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
  void close_end(int i) {
    if (ends[i] >= 0) close(ends[i]);
    ends[i] = -1;
  }
};

// The child's side: standard streams on the pipes, then the program. Only
// async-signal-safe calls, since the parent may have threads.
[[noreturn]] void start_child(Pipe& in, Pipe& out, Pipe& err, const std::vector<char*>& argv,
                              const std::string& working_directory) {
  dup2(in.ends[0], STDIN_FILENO);
  dup2(out.ends[1], STDOUT_FILENO);
  dup2(err.ends[1], STDERR_FILENO);
  signal(SIGPIPE, SIG_DFL);  // the parent ignores it; the program gets the default
  if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) {
    const char text[] = "run_program: cannot enter the working directory\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
    _exit(127);
  }
  execvp(argv[0], argv.data());
  const char text[] = "run_program: cannot start the program\n";
  (void)!write(STDERR_FILENO, text, sizeof text - 1);
  _exit(127);
}

// Moves what is readable on fd into text; false once the writer has closed it.
bool drain(int fd, std::string& text) {
  char chunk[65536];
  ssize_t got = read(fd, chunk, sizeof chunk);
  if (got > 0) {
    text.append(chunk, static_cast<size_t>(got));
    return true;
  }
  return got < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& arguments, std::string_view input,
                       const std::string& working_directory) {
  // A program that ends without reading all its input must not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  Pipe in, out, err;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) start_child(in, out, err, argv, working_directory);
  in.close_end(0);
  out.close_end(1);
  err.close_end(1);
  fcntl(in.ends[1], F_SETFL, O_NONBLOCK);
  if (input.empty()) in.close_end(1);

  ProgramRun run{{}, {}, 0};
  size_t written = 0;
  while (out.ends[0] >= 0 || err.ends[0] >= 0) {
    pollfd watched[3] = {{out.ends[0], POLLIN, 0}, {err.ends[0], POLLIN, 0}, {in.ends[1], POLLOUT, 0}};
    if (poll(watched, 3, -1) < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    if (watched[0].revents != 0 && !drain(out.ends[0], run.out)) out.close_end(0);
    if (watched[1].revents != 0 && !drain(err.ends[0], run.err)) err.close_end(0);
    if (watched[2].revents != 0) {
      ssize_t put = write(in.ends[1], input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<size_t>(put);
      if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.close_end(1);
    }
  }
  in.close_end(1);

  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) std::abort();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

bool installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program)) return true;
  return false;
}

}  // namespace morvane::test
