#include "tools/files.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <vector>

#include "core/messages.h"
#include "storage/foreign_files.h"
#include "storage/transducer_file.h"

namespace morvane::tools {

namespace {

const char* const UNWRITTEN = "could not be written completely";

// Standard input can feed one file of a command only.
void take_standard_input() {
  static bool taken = false;
  if (taken) throw "standard input can stand for one file only";
  taken = true;
}

// "what: the text of error", or what alone when no error number is known.
std::string failure_text(const char* what, int error) {
  return error == 0 ? what : std::string(what) + ": " + std::strerror(error);
}

}  // namespace

std::string display_name(const std::string& path) { return path == "-" ? "standard input" : path; }

void throw_about(const std::string& name, const char* message) {
  static std::string slot;
  std::string text(message);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  throw_formatted(slot, "%s: %s", name.c_str(), text.c_str());
}

InputText::InputText(const std::string& path) : name_(display_name(path)) {
  if (path == "-") {
    take_standard_input();
    stream_ = &std::cin;
    // Tied to standard output, every line read would first flush what was written.
    std::cin.tie(nullptr);
    return;
  }
  file_ = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file_) throw_about(name_, std::strerror(errno));
}

bool InputText::next_line(std::string& line) {
  errno = 0;
  bool read = static_cast<bool>(std::getline(stream(), line));
  // The bytes before a read error can come back as a last line without its end.
  if (!read || stream().eof()) check_read();
  if (!read) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void InputText::check_read() {
  // A file stream sets its bad bit on a read error, and so does any stream that
  // finds no memory for a line; standard input reads through the C stream, which
  // keeps its own error indicator.
  if (stream().bad() || (stream_ == &std::cin && std::ferror(stdin))) throw_unreadable();
}

void InputText::throw_unreadable() const { throw_about(name_, failure_text("cannot be read", errno).c_str()); }

std::unique_ptr<Transducer> read_transducer(const std::string& path) {
  std::string name = display_name(path);
  FILE* file = stdin;
  if (path == "-") {
    take_standard_input();
  } else if ((file = std::fopen(path.c_str(), "rb")) == nullptr) {
    throw_about(name, std::strerror(errno));
  }
  try {
    errno = 0;
    auto t = std::make_unique<Transducer>(file);
    if (file != stdin) std::fclose(file);
    return t;
  } catch (const char* message) {
    // A read error, such as a directory's, is no fault of the file's format.
    std::string failure = std::ferror(file) ? failure_text("cannot be read", errno) : message;
    if (file != stdin) std::fclose(file);
    // A file of another toolkit is named, with the commands that convert it.
    std::optional<ForeignFile> foreign =
        path == "-" || std::strcmp(message, NOT_A_TRANSDUCER_FILE) != 0 ? std::nullopt : recognise_foreign_file(path);
    if (foreign) failure = foreign_file_advice(path, *foreign);
    throw_about(name, failure.c_str());
  }
}

FILE* Output::file() {
  if (opened_) return output_.stream();
  if (path_ != "-" && !output_.open(path_)) throw_about(path_, output_.failure().c_str());
  opened_ = true;
  return output_.stream();
}

void Output::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file());
  if (output_.failed()) throw_failed(UNWRITTEN);
}

void Output::finish() {
  file();
  if (!output_.commit()) throw_failed(UNWRITTEN);
}

void Output::throw_failed(const char* message) const {
  std::string text(message);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (output_.failed()) text += ": " + output_.failure();
  throw_about(name(), text.c_str());
}

void refuse_input_as_output(const Command& command, const Arguments& arguments) {
  bool to_standard_output = arguments.output == "-";
  std::optional<FileIdentity> output =
      to_standard_output ? regular_file_identity(stdout) : regular_file_identity(arguments.output);
  if (!output) return;
  std::vector<std::string> inputs = arguments.input_files();
  // A command of a bounded number of files reads those left out from standard input.
  if (command.max_files != std::numeric_limits<size_t>::max() && arguments.files.size() < command.max_files)
    inputs.push_back("-");
  for (const std::string& input : inputs) {
    if ((input == "-" ? regular_file_identity(stdin) : regular_file_identity(input)) == output) {
      std::string message = "the output is the same file as the input " + display_name(input);
      throw_about(to_standard_output ? "standard output" : arguments.output, message.c_str());
    }
  }
}

void store(const Transducer& t, const std::string& path) {
  Output output(path);
  FILE* file = output.file();
  try {
    t.store(file);
  } catch (const char* message) {
    output.throw_failed(message);
  }
  output.finish();
}

void write_text(const std::string& path, std::string_view text) {
  Output output(path);
  output.write(text);
  output.finish();
}

}  // namespace morvane::tools
