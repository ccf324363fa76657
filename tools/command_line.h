#pragma once
// The subcommands of morvane-fst and the parsing of their arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::tools {

// The options a subcommand may accept, as bits of Command::options.
enum Option : unsigned {
  OUTPUT_OPTION = 1,        // -o FILE, --output FILE
  SYMBOLS_OPTION = 2,       // --symbols FILE
  SIDE_OPTION = 4,          // --left or --right, one of them required
  ATT_READING_OPTION = 8,   // --isymbols FILE, --osymbols FILE, --acceptor, --refuse-weights, --minimise
  BARE_NAMES_OPTION = 16,   // --bare-names
  BLANK_LINE_OPTION = 32,   // --blank-line
  QUIET_OPTION = 64,        // -q, --quiet: no progress line
  MAX_LENGTH_OPTION = 128,  // --max-length N
  FEATURE_OPTION = 256,     // --feature NAME, repeatable
  HIDE_FLAGS_OPTION = 512,  // --hide-flags
  FOLD_CASE_OPTION = 1024,  // --fold-case
};

// What the command line gives one subcommand. "-" names standard input among the
// files and standard output as the output.
struct Arguments {
  std::vector<std::string> files;
  std::string output = "-";
  std::string symbols;                // empty when --symbols was not given
  bool keep_left = false;             // --left (else --right)
  std::string input_symbols;          // --isymbols FILE, empty when not given
  std::string output_symbols;         // --osymbols FILE, empty when not given
  bool acceptor = false;              // --acceptor
  bool refuse_weights = false;        // --refuse-weights
  bool minimise = false;              // --minimise: store the minimal form of what was read
  bool bare_names = false;            // --bare-names
  bool blank_line = false;            // --blank-line
  bool fold_case = false;             // --fold-case
  bool quiet = false;                 // -q, --quiet
  uint32_t max_length = 0;            // --max-length N (at least 1), 0 when not given
  std::vector<std::string> features;  // each --feature NAME, in order
  bool hide_flags = false;            // --hide-flags
  bool help = false;                  // --help or -h: show the subcommand's help and do nothing else

  // The i-th file (from 0), or "-" when fewer were named.
  std::string file(size_t i) const { return i < files.size() ? files[i] : "-"; }
  // Every file named to be read: the files, then those of the options.
  std::vector<std::string> input_files() const;
};

// One subcommand: its name, the arguments it takes (for the usage line), a summary
// for the overview, the text of its --help, the options it accepts, how many files
// it takes, and the routine that runs it (which throws a message on failure).
struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  const char* help;
  unsigned options;
  size_t min_files;
  size_t max_files;
  void (*run)(const Arguments&);
};

// Every subcommand, in the order of the overview.
extern const std::vector<Command> COMMANDS;

// The subcommand named `name`, or null.
const Command* find_command(const std::string& name);

// Parses the arguments after the subcommand's name. Throws a message for an unknown
// option, an option without its value, a missing side, or a wrong number of files
// (none of which is checked when --help is given).
Arguments parse_arguments(const Command& command, const std::vector<std::string>& words);

// The help text of a subcommand, and the overview of all of them.
std::string command_help(const Command& command);
std::string overview();

}  // namespace morvane::tools
