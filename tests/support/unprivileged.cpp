#include "support/unprivileged.h"

#include <unistd.h>

#include <cstdlib>

#include "support/run_program.h"

namespace morvane::test {

std::string why_not_unprivileged(const std::string& program) {
  if (geteuid() != 0) return "the test runs without the privilege to switch users";
  if (!installed("setpriv")) return "setpriv is not installed";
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

}  // namespace morvane::test
