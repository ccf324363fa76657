/*
 * Turns the words after a subcommand's name into an Arguments value and builds the help screens,
 * both driven by the COMMANDS table. A name is looked up with find_command, and the row it gives
 * then steers parse_arguments, which knows an option only when its bit is set in that row. The
 * value helpers share the parser's word index and move it past what they take. Messages for bad
 * input are formatted into function-local static strings, which outlive the unwinding of the
 * stack.
 */
#include "tools/command_line.h"

#include <algorithm>
#include <cstring>

#include "core/messages.h"

namespace morvane::tools {

// The pointer leads into COMMANDS itself, so the caller does not own it. Names are compared whole,
// without abbreviations.
const Command* find_command(const std::string& name) {
  for (const Command& command : COMMANDS)
    if (name == command.name) return &command;
  return nullptr;
}

namespace {

// The value after an option, or a thrown message when it is missing.
const std::string& value_of(const Command& command, const std::vector<std::string>& words, size_t& i) {
  static std::string message;
  if (i + 1 >= words.size())
    throw_formatted(message, "%s: the option %s needs a value", command.name, words[i].c_str());
  // Advances the caller's index onto the value, and the parse loop's own increment then steps past
  // it. The value is taken as it stands, even with a leading dash: `-o -q` names the output -q.
  return words[++i];
}

// The value of --max-length: a whole decimal number from 1 to 2^32 - 1.
uint32_t length_of(const Command& command, const std::string& text) {
  static std::string message;
  uint64_t value = 0;
  for (char c : text) {
    // The limit is tested after every digit, so value never exceeds 2^32 - 1 before the next
    // multiplication and cannot overflow 64 bits. For 4294967296 the last step gives 429496729 *
    // 10 + 6, one too many.
    if (c < '0' || c > '9' || (value = value * 10 + static_cast<uint64_t>(c - '0')) > UINT32_MAX) {
      value = 0;
      break;
    }
  }
  // Zero stands for every refusal: empty text, a non-digit, too large a number, or 0 itself.
  // Leading zeros are accepted, so 007 gives 7.
  if (value == 0)
    throw_formatted(message, "%s: --max-length takes a whole number from 1 to %u, not '%s'", command.name, UINT32_MAX,
                    text.c_str());
  return static_cast<uint32_t>(value);
}

}  // namespace

// Files and options may come in any order. A repeated option keeps its last value, except
// --feature, which collects them.
Arguments parse_arguments(const Command& command, const std::vector<std::string>& words) {
  static std::string message;
  Arguments arguments;
  // Needed because keep_left is false both by default and after --right.
  bool side_given = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      arguments.help = true;
      return arguments;
    }
    // A file whose name begins with a dash has to be given with a path, such as ./-x.
    if (word == "-" || word.empty() || word[0] != '-') {
      arguments.files.push_back(word);
    } else if ((command.options & OUTPUT_OPTION) && (word == "-o" || word == "--output")) {
      arguments.output = value_of(command, words, i);
    } else if ((command.options & SYMBOLS_OPTION) && word == "--symbols") {
      arguments.symbols = value_of(command, words, i);
    } else if ((command.options & ATT_READING_OPTION) && word == "--isymbols") {
      arguments.input_symbols = value_of(command, words, i);
    } else if ((command.options & ATT_READING_OPTION) && word == "--osymbols") {
      arguments.output_symbols = value_of(command, words, i);
    } else if ((command.options & ATT_READING_OPTION) && word == "--acceptor") {
      arguments.acceptor = true;
    } else if ((command.options & ATT_READING_OPTION) && word == "--refuse-weights") {
      arguments.refuse_weights = true;
    } else if ((command.options & ATT_READING_OPTION) && word == "--minimise") {
      arguments.minimise = true;
    } else if ((command.options & BARE_NAMES_OPTION) && word == "--bare-names") {
      arguments.bare_names = true;
    } else if ((command.options & FOLD_CASE_OPTION) && word == "--fold-case") {
      arguments.fold_case = true;
    } else if ((command.options & BLANK_LINE_OPTION) && word == "--blank-line") {
      arguments.blank_line = true;
    } else if ((command.options & FEATURE_OPTION) && word == "--feature") {
      arguments.features.push_back(value_of(command, words, i));
    } else if ((command.options & HIDE_FLAGS_OPTION) && word == "--hide-flags") {
      arguments.hide_flags = true;
    } else if ((command.options & QUIET_OPTION) && (word == "-q" || word == "--quiet")) {
      arguments.quiet = true;
    } else if ((command.options & MAX_LENGTH_OPTION) && word == "--max-length") {
      arguments.max_length = length_of(command, value_of(command, words, i));
    } else if ((command.options & SIDE_OPTION) && (word == "--left" || word == "--right")) {
      arguments.keep_left = word == "--left";
      side_given = true;
    } else {
      throw_formatted(message, "%s: unknown option %s (see morvane-fst %s --help)", command.name, word.c_str(),
                      command.name);
    }
  }
  if ((command.options & SIDE_OPTION) && !side_given)
    throw_formatted(message, "%s: say which side to keep with --left or --right", command.name);
  // Only the words in files are counted, a lone dash included; files given through options are
  // not.
  size_t count = arguments.files.size();
  if (count < command.min_files || count > command.max_files)
    throw_formatted(message, "%s: wrong number of files (usage: morvane-fst %s %s)", command.name, command.name,
                    command.usage);
  return arguments;
}

std::vector<std::string> Arguments::input_files() const {
  std::vector<std::string> inputs = files;
  // An empty path means the option was not given. The output is left out, as it is not read.
  for (const std::string* option : {&symbols, &input_symbols, &output_symbols})
    if (!option->empty()) inputs.push_back(*option);
  return inputs;
}

std::string command_help(const Command& command) {
  return std::string("Usage: morvane-fst ") + command.name + " " + command.usage + "\n\n" + command.summary + "\n\n" +
         command.help;
}

std::string overview() {
  std::string text =
      "Usage: morvane-fst COMMAND [OPTIONS] [FILES]\n\n"
      "Makes, combines, inspects and converts the transducer files of morvane.\n"
      "A file named - or left out is standard input; the output is standard output\n"
      "unless -o FILE names a file.\n\nCommands:\n";
  // The summaries in one column, two blanks after the longest name.
  size_t width = 0;
  // The longest name, eliminate-flags, has 15 characters, so width is 17 and union is followed by
  // 12 blanks. Measuring all names first keeps the unsigned subtraction below from wrapping.
  for (const Command& command : COMMANDS) width = std::max(width, std::strlen(command.name) + 2);
  for (const Command& command : COMMANDS) {
    std::string name = command.name;
    text += "  " + name + std::string(width - name.size(), ' ') + command.summary + "\n";
  }
  text +=
      "\nmorvane-fst COMMAND --help describes one command.\n"
      "morvane-fst --version prints the name and version of morvane-fst.\n";
  return text;
}

}  // namespace morvane::tools
