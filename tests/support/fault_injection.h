#pragma once
// Faults for the end-to-end tests of reading and writing: a read or write error
// injected by strace, the signals that end a program, and the files a writer
// leaves beside its output.
#include <string>
#include <vector>

namespace morvane::test {

// True when strace is installed and may trace here (containers may forbid it).
bool strace_usable();

// The command line that runs `command` under strace, whose read number `nth` of the
// file at path (an absolute path) fails with EIO.
std::vector<std::string> with_read_error(const std::string& path, int nth, const std::vector<std::string>& command);

// The same with write number `nth` to the file at path failing with EIO: the writes
// after it would succeed.
std::vector<std::string> with_write_error(const std::string& path, int nth, const std::vector<std::string>& command);

// Signals whose default action ends a program, from the common ones to a real-time
// one: a program ended by any of them must leave no temporary file behind.
std::vector<int> ending_signals();

// The names of the hidden files in a directory, where a writer keeps its
// temporary files.
std::vector<std::string> hidden_files(const std::string& directory);

// Waits, for five seconds at most, until a hidden file of the directory holds
// data: a writer is then in the middle of its output. False if none did.
bool wait_for_hidden_data(const std::string& directory);

}  // namespace morvane::test
