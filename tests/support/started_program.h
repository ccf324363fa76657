#pragma once
// A program started in the background with a pipe to its standard input, for the
// tests that act on a program while it runs (a signal in the middle of its work).
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace morvane::test {

class StartedProgram {
 public:
  // Starts arguments[0] (a path) with the argument list; its standard output and
  // standard error go to /dev/null.
  explicit StartedProgram(const std::vector<std::string>& arguments);
  // Kills a program that is still running and waits for it.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Writes all of bytes to the program's standard input.
  void write(std::string_view bytes);
  void send(int signal);
  pid_t pid() const { return pid_; }
  // Closes the program's standard input and waits for it to end: its exit status,
  // or 128 + the number of the signal that ended it.
  int wait();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

}  // namespace morvane::test
