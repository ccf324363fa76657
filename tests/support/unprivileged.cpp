/*
 * Builds command lines that drop to UNPRIVILEGED_ID through setpriv, and sets owners so that this
 * user is refused a write. Tests ask why_not_unprivileged first, since switching users and giving
 * files away need root.
 */
#include "support/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "support/run_program.h"

namespace morvane::test {

std::string why_not_unprivileged(const std::string& program) {
  if (geteuid() != 0) return "the test runs without the privilege to switch users";
  if (!installed("setpriv")) return "setpriv is not installed";
  // A trial run goes through the same command line the tests use, so it also finds a program that
  // this user cannot reach.
  ProgramRun run = run_program(as_unprivileged({program, "--version"}));
  if (run.status != 0) return "user " + std::to_string(UNPRIVILEGED_ID) + " cannot run " + program + ": " + run.err;
  return {};
}

std::vector<std::string> as_unprivileged(const std::vector<std::string>& command) {
  std::string id = std::to_string(UNPRIVILEGED_ID);
  std::vector<std::string> line = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  line.insert(line.end(), command.begin(), command.end());
  return line;
}

void give_to_unprivileged(const std::string& path) {
  if (chown(path.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0) std::abort();
}

std::vector<UnreplaceableFile> unreplaceable_files(const std::string& directory) {
  return {
      // Written in place, a failure would destroy the file: nothing is written.
      {"read-only directory", false,
       "cannot be replaced safely, as no temporary file can be made in " + directory +
           " (Permission denied); write to standard output instead"},
      {"read-only file", true, "Permission denied"},
  };
}

// For the read-only directory, root owns the directory and the user owns the file; for the
// read-only file the owners are swapped. The file's mode is left alone, so that refusal relies on
// it giving others no write permission.
void arrange(const UnreplaceableFile& how, const std::string& directory, const std::string& file) {
  if (chown(directory.c_str(), how.writable_directory ? UNPRIVILEGED_ID : 0, 0) != 0 ||
      chmod(directory.c_str(), 0755) != 0 || chown(file.c_str(), how.writable_directory ? 0 : UNPRIVILEGED_ID, 0) != 0)
    std::abort();
}

}  // namespace morvane::test
