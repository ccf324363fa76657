#pragma once
// The files of morvane-fst: "-" names standard input or standard output. Every
// error is thrown as a message that begins with the name of the file concerned.
#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "core/transducer.h"

namespace morvane::tools {

// The name of a path in messages: the path itself, or "standard input" for "-".
std::string display_name(const std::string& path);

// Throws "NAME: message", without the line ends that ended message.
[[noreturn]] void throw_about(const std::string& name, const char* message);

// A text a command reads line by line: the named file or standard input.
class InputText {
 public:
  explicit InputText(const std::string& path);
  std::istream& stream() { return file_ ? *file_ : *standard_; }
  const std::string& name() const { return name_; }
  // The next line without its line end (a final '\r' is dropped too); false at the end.
  bool next_line(std::string& line);

 private:
  std::string name_;
  std::unique_ptr<std::ifstream> file_;
  std::istream* standard_ = nullptr;
};

// Reads the transducer file at path (standard input for "-"). The result is
// flagged neither deterministic nor minimised, whatever the file holds.
std::unique_ptr<Transducer> read_transducer(const std::string& path);

// Where a command writes: the named file, created only when the first byte is
// written, or standard output for "-". A file that was created but not finished is
// removed, so that a failed command leaves no half-written file behind.
class Output {
 public:
  explicit Output(std::string path) : path_(std::move(path)) {}
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  FILE* file();
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file()); }
  // Flushes and closes; throws when anything could not be written.
  void finish();

 private:
  std::string path_;
  FILE* file_ = nullptr;
};

// Stores t in the transducer file at path (standard output for "-").
void store(Transducer& t, const std::string& path);

// Writes text to path (standard output for "-").
void write_text(const std::string& path, std::string_view text);

}  // namespace morvane::tools
