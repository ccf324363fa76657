#pragma once
// The files of morvane-fst: "-" names standard input or standard output. Every
// error is thrown as a message that begins with the name of the file concerned.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <ios>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/transducer.h"
#include "storage/output_file.h"
#include "tools/command_line.h"

namespace morvane::tools {

// The name of a path in messages: the path itself, or "standard input" for "-".
std::string display_name(const std::string& path);

// Throws "NAME: message", without the line ends that ended message.
[[noreturn]] void throw_about(const std::string& name, const char* message);

// A text a command reads line by line: the named file or standard input. A text
// that cannot be read to its end (a read error, a directory, no memory for a long
// line) throws "NAME: cannot be read: REASON" rather than ending early.
class InputText {
 public:
  explicit InputText(const std::string& path);
  // A text read from a stream that the caller keeps (a test's, a fuzz target's),
  // called `name` in messages.
  InputText(std::istream& stream, std::string name) : name_(std::move(name)), stream_(&stream) {}
  const std::string& name() const { return name_; }
  // The next line without its line end (a final '\r' is dropped too); false at the end.
  bool next_line(std::string& line);

  // Runs read(stream) on the whole text and returns its result, then checks that
  // the text was read to its end. A read failure is reported in place of a message
  // that read threw, which a text cut short may well cause.
  template <class Read>
  auto read_whole(Read read) -> decltype(read(std::declval<std::istream&>())) {
    try {
      errno = 0;
      auto result = read(stream());
      check_read();
      return result;
    } catch (const char*) {
      check_read();
      throw;
    } catch (const std::ios_base::failure&) {
      // A read error of a file stream read through its buffer directly.
      throw_unreadable();
    }
  }

 private:
  std::istream& stream() { return file_ ? *file_ : *stream_; }
  // Throws when a read of the text has failed (as opposed to reaching its end).
  void check_read();
  [[noreturn]] void throw_unreadable() const;

  std::string name_;
  std::unique_ptr<std::ifstream> file_;
  std::istream* stream_ = nullptr;  // when there is no file_: standard input or the caller's
};

// Reads the transducer file at path (standard input for "-"), with the library's
// reader: the result is flagged neither deterministic nor minimised.
std::unique_ptr<Transducer> read_transducer(const std::string& path);

// Where a command writes: the named file, or standard output for "-". The file is
// opened when the first byte is written; a regular file (or a new one) is written
// beside its path and replaces it only when finish() succeeds, so a command that
// fails, or is ended by a signal, leaves the old file untouched (see OutputFile).
class Output {
 public:
  explicit Output(std::string path) : path_(std::move(path)) {}

  // The stream, opened at the first call; throws when it cannot be opened.
  FILE* file();
  // Writes text; throws as soon as a write has failed (a closed pipe, a full disk),
  // so that a command writing line by line stops at the first line lost.
  void write(std::string_view text);
  // Flushes and completes the file; throws when anything could not be written.
  void finish();
  // The output's name in messages: the path, or "standard output".
  std::string name() const { return path_ == "-" ? "standard output" : path_; }
  // Throws "NAME: message", followed by the reason when a write has failed.
  [[noreturn]] void throw_failed(const char* message) const;

 private:
  std::string path_;
  OutputFile output_;
  bool opened_ = false;
};

// Refuses an output that is one of the files the command reads, under any name
// (standard input and standard output included when they are regular files),
// before anything is opened for writing: writing it would destroy that input, or
// feed the command its own output for ever when it is appended to.
void refuse_input_as_output(const Command& command, const Arguments& arguments);

// Stores t in the transducer file at path (standard output for "-"). A failure of
// the writer is reported with the file's name before its message.
void store(const Transducer& t, const std::string& path);

// Writes text to path (standard output for "-").
void write_text(const std::string& path, std::string_view text);

}  // namespace morvane::tools
