#pragma once
// The generator's input, one line at a time.
#include <cstdio>

namespace morvane {

// Reads lines of any length from an open stream, each without its final '\n' (a
// '\r' stays). Tells the end of the input from a failure to read it.
class LineReader {
 public:
  explicit LineReader(FILE* input) : input_(input) {}
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, or null when no whole line could be read: at the end of the
  // input, or on a failure (see failed()). A last line without '\n' is a line; the
  // bytes before a read error are not.
  const char* next();

  // After next() returned null: true when the input could not be read to its end
  // (a read error, or no memory for a long line); error() is then the errno value.
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  FILE* input_;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  int error_ = 0;
};

}  // namespace morvane
