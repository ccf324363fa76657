#pragma once
// Runs a program as a child process, feeding it standard input and capturing what
// it writes, for end-to-end tests of the built executables.
#include <string>
#include <string_view>
#include <vector>

namespace morvane::test {

// What one run of a program produced.
struct ProgramRun {
  std::string out;  // every byte written to standard output
  std::string err;  // every byte written to standard error
  int status;       // the exit status; 128 + the signal number when a signal ended it
};

// Runs arguments[0] (searched in PATH when it has no '/') with the whole argument
// list, the bytes of `input` as standard input (closed after them) and, when
// `working_directory` is not empty, in that directory. Waits for the program to end;
// a program that cannot be started gives status 127 and a message on `err`.
ProgramRun run_program(const std::vector<std::string>& arguments, std::string_view input = {},
                       const std::string& working_directory = {});

// Whether program is found in PATH, for tests that skip where a partner is missing.
bool installed(const std::string& program);

}  // namespace morvane::test
