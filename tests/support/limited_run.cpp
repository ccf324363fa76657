/*
 * Wraps a command in a shell that lowers its own limits first.
 */
#include "support/limited_run.h"

namespace morvane::test {

ProgramRun run_limited(const std::vector<std::string>& arguments, std::string_view input, const Limits& limits) {
  std::string script = "ulimit -s " + std::to_string(limits.stack_kib);
  if (limits.address_space_kib != 0) script += " && ulimit -v " + std::to_string(limits.address_space_kib);
  script += " && exec \"$@\"";
  // The last "sh" fills $0, so that "$@" holds exactly the arguments, unsplit.
  std::vector<std::string> shell{"/bin/sh", "-c", script, "sh"};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return run_program(shell, input);
}

}  // namespace morvane::test
