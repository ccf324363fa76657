#pragma once
// A fresh directory for the files of one test, removed with everything in it when
// the object goes.
#include <string>
#include <string_view>

namespace morvane::test {

class TemporaryDirectory {
 public:
  TemporaryDirectory();  // a new empty directory under the system's temporary one
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the directory; the file need not exist.
  std::string file(std::string_view name) const;
  // Creates (or replaces) the file `name` holding exactly `bytes`; returns its path.
  std::string write_file(std::string_view name, std::string_view bytes) const;
  // The bytes of the file `name`.
  std::string read_file(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace morvane::test
