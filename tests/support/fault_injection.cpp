/*
 * Command lines that make one system call fail are put together here, next to helpers that watch a
 * directory for a writer's temporary files. The with_ functions only return arguments; nothing
 * runs until the caller passes them to something like run_program. wait_for_hidden_data polls
 * through hidden_files.
 */
#include "support/fault_injection.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include "support/run_program.h"

namespace morvane::test {

bool strace_usable() { return run_program({"strace", "-o", "/dev/null", "true"}).status == 0; }

namespace {

// With call "read" and nth 3 the last option becomes inject=read:error=EIO:when=3, which fails the
// third call alone.
std::vector<std::string> with_error(const std::string& call, const std::string& path, int nth,
                                    const std::vector<std::string>& command) {
  // The leak check of a sanitized build cannot run under a tracer.
  std::vector<std::string> line = {"strace",
                                   "-o",
                                   "/dev/null",
                                   "-E",
                                   "ASAN_OPTIONS=detect_leaks=0",
                                   "-P",
                                   path,
                                   "-e",
                                   "trace=" + call,
                                   "-e",
                                   "inject=" + call + ":error=EIO:when=" + std::to_string(nth)};
  line.insert(line.end(), command.begin(), command.end());
  return line;
}

}  // namespace

std::vector<std::string> with_read_error(const std::string& path, int nth, const std::vector<std::string>& command) {
  return with_error("read", path, nth, command);
}

std::vector<std::string> with_write_error(const std::string& path, int nth, const std::vector<std::string>& command) {
  return with_error("write", path, nth, command);
}

std::vector<int> ending_signals() {
  return {SIGTERM, SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,     SIGALRM,
          SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGRTMIN + 1};
}

// The iterator leaves out "." and "..", so they never appear here. A directory that cannot be
// opened throws.
std::vector<std::string> hidden_files(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  return names;
}

bool wait_for_hidden_data(const std::string& directory) {
  // 500 rounds of 10 ms make up the five seconds.
  for (int i = 0; i < 500; ++i) {
    for (const std::string& name : hidden_files(directory)) {
      std::error_code missing;  // the file may be gone by now
      // On an error file_size returns the largest value, which is above 0, so missing must be
      // tested as well.
      if (std::filesystem::file_size(std::filesystem::path(directory) / name, missing) > 0 && !missing) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace morvane::test
