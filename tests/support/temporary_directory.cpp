/*
 * Creates a uniquely named directory and deletes it with its contents when the object goes. The
 * file methods build their paths from path_, so a returned path is good only while the object
 * lives.
 */
#include "support/temporary_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/file_bytes.h"

namespace morvane::test {

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code, a failed removal is ignored instead of throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::file(std::string_view name) const {
  return (std::filesystem::path(path_) / name).string();
}

std::string TemporaryDirectory::write_file(std::string_view name, std::string_view bytes) const {
  std::string path = file(name);
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TemporaryDirectory::read_file(std::string_view name) const { return file_bytes(file(name)); }

}  // namespace morvane::test
