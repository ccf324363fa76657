// morvane-fst: makes, combines, inspects and converts morvane's transducer files.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/command_line.h"
#include "tools/files.h"
#include "tools/memory_limit.h"

namespace {

// Writes "morvane-fst: message" and a line end to standard error; the message's
// own line ends are dropped.
int fail(const char* message) {
  std::string text(message);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "morvane-fst: %s\n", text.c_str());
  return 1;
}

// Writes a text to standard output, as a command's output is written; returns the
// status: 1, with the reason, when it could not be written completely.
int write_out(const std::string& text) {
  try {
    morvane::tools::write_text("-", text);
    return 0;
  } catch (const char* message) {
    return fail(message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane::tools;
  // A command that needs more memory than there is must fail an allocation and say
  // so, not be killed by the kernel.
  limit_memory_to_available();
  if (argc < 2) {
    std::fputs(overview().c_str(), stderr);
    return 1;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h") return write_out(overview());
  if (name == "--version") return write_out(std::string("morvane-fst ") + MORVANE_VERSION + "\n");
  const Command* command = find_command(name);
  if (command == nullptr) {
    std::string message = "unknown command '" + name + "' (morvane-fst --help lists the commands)";
    return fail(message.c_str());
  }
  try {
    Arguments arguments = parse_arguments(*command, std::vector<std::string>(argv + 2, argv + argc));
    if (arguments.help) return write_out(command_help(*command));
    refuse_input_as_output(*command, arguments);
    command->run(arguments);
    return 0;
  } catch (const char* message) {
    return fail(message);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (const std::exception& failure) {
    // Caught rather than left to end the process, so that the stack unwinds and a
    // temporary output file is removed.
    return fail(failure.what());
  }
}
