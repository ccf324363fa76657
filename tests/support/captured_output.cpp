/*
 * Collects what a callback writes to a stream in memory and to standard error.
 */
#include "support/captured_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace morvane::test {

MemoryFile::MemoryFile() : file(open_memstream(&data_, &size_)) {}

MemoryFile::~MemoryFile() {
  // Closing comes first, because it may still flush into the buffer that free releases.
  std::fclose(file);
  std::free(data_);
}

std::string MemoryFile::text() {
  std::fflush(file);
  return std::string(data_, size_);
}

Written run(const std::function<void(FILE*)>& call) {
  MemoryFile out;
  testing::internal::CaptureStderr();
  try {
    call(out.file);
  } catch (...) {
    // Ends the capture before the exception leaves.
    testing::internal::GetCapturedStderr();
    throw;
  }
  std::string err = testing::internal::GetCapturedStderr();
  return {out.text(), err};
}

}  // namespace morvane::test
