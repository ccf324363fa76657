#pragma once
// Runs as a user without privileges, for the tests of files and directories that
// such a user may not write: the tests run as root, which may write anything.
#include <string>
#include <vector>

namespace morvane::test {

// The user and group that commands run as: nobody and nogroup.
inline constexpr unsigned UNPRIVILEGED_ID = 65534;

// Empty when `program` can be run as that user here; otherwise why not (the test
// is not run as root, setpriv is missing, or that user may not run the program).
std::string why_not_unprivileged(const std::string& program);

// The command line that runs `command` as that user, without supplementary groups.
std::vector<std::string> as_unprivileged(const std::vector<std::string>& command);

// Gives the file or directory at path to that user and group.
void give_to_unprivileged(const std::string& path);

// A way in which that user may not replace an existing file: the directory lets no
// temporary file be made beside a file that may be written (so it could only be
// overwritten in place), or the file may not be written.
struct UnreplaceableFile {
  const char* what;
  bool writable_directory;
  // What follows the file's name in the message that refuses it.
  std::string reason;
};
std::vector<UnreplaceableFile> unreplaceable_files(const std::string& directory);

// Gives the directory and the file in it the owners of that case.
void arrange(const UnreplaceableFile& how, const std::string& directory, const std::string& file);

}  // namespace morvane::test
