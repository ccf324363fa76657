#include "generator/line_reader.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdlib>

namespace morvane {

LineReader::~LineReader() { std::free(buffer_); }

const char* LineReader::next() {
  errno = 0;
  ssize_t length = getline(&buffer_, &capacity_, input_);
  // getline gives back the bytes read before an error as a line of their own, and
  // ends without setting either indicator when it finds no memory for the line.
  if (std::ferror(input_) || (length < 0 && !std::feof(input_))) {
    error_ = errno != 0 ? errno : EIO;
    return nullptr;
  }
  if (length <= 0) return nullptr;
  if (buffer_[length - 1] == '\n') buffer_[length - 1] = 0;
  return buffer_;
}

}  // namespace morvane
