#pragma once
// Capturing what library calls write: to a C stream of their own and to the
// standard error stream.
#include <cstdio>
#include <functional>
#include <string>

namespace morvane::test {

// A C stream that collects what is written to it.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string text();
  FILE* const file;

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};

// What a call wrote to the stream and to the standard error stream.
struct Written {
  std::string out;
  std::string err;
};

// Runs call with a MemoryFile, capturing the standard error stream as well; an
// exception passes through.
Written run(const std::function<void(FILE*)>& call);

}  // namespace morvane::test
