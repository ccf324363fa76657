/*
 * Reads a whole file into a string, unchanged by any newline translation.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace morvane::test {

std::string file_bytes(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  // An empty file passes this test and gives an empty string.
  if (!stream) throw std::runtime_error("cannot read " + path);
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

}  // namespace morvane::test
