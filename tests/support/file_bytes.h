#pragma once
// The bytes of a file, for tests that compare a file with a program's output.
#include <string>

namespace morvane::test {

// The bytes of the file at path. Throws when it cannot be read, so that a missing
// file fails the test for what it is, not as an empty text.
std::string file_bytes(const std::string& path);

}  // namespace morvane::test
