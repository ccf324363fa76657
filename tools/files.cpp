#include "tools/files.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/messages.h"

namespace morvane::tools {

namespace {

// Standard input can feed one file of a command only.
void take_standard_input() {
  static bool taken = false;
  if (taken) throw "standard input can stand for one file only";
  taken = true;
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
    standard_ = &std::cin;
    // Tied to standard output, every line read would first flush what was written.
    std::cin.tie(nullptr);
    return;
  }
  file_ = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file_) throw_about(name_, std::strerror(errno));
}

bool InputText::next_line(std::string& line) {
  if (!std::getline(stream(), line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::unique_ptr<Transducer> read_transducer(const std::string& path) {
  std::string name = display_name(path);
  FILE* file = stdin;
  if (path == "-") {
    take_standard_input();
  } else if ((file = std::fopen(path.c_str(), "rb")) == nullptr) {
    throw_about(name, std::strerror(errno));
  }
  try {
    auto t = std::make_unique<Transducer>(file);
    if (file != stdin) std::fclose(file);
    // The reader marks every file deterministic and minimal, which a file written
    // by another program need not be: no command may rely on those marks.
    t->deterministic = false;
    t->minimised = false;
    return t;
  } catch (const char* message) {
    if (file != stdin) std::fclose(file);
    throw_about(name, message);
  }
}

Output::~Output() {
  if (file_ == nullptr || file_ == stdout) return;
  std::fclose(file_);
  std::remove(path_.c_str());
}

FILE* Output::file() {
  if (file_ != nullptr) return file_;
  if (path_ == "-") return file_ = stdout;
  if ((file_ = std::fopen(path_.c_str(), "wb")) == nullptr) throw_about(path_, std::strerror(errno));
  return file_;
}

void Output::finish() {
  FILE* out = file();
  bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
  if (out == stdout) {
    if (failed) throw "standard output: could not be written completely";
    return;
  }
  failed = std::fclose(out) != 0 || failed;
  file_ = nullptr;
  if (failed) {
    std::remove(path_.c_str());
    throw_about(path_, "could not be written completely");
  }
}

void store(Transducer& t, const std::string& path) {
  Output output(path);
  t.store(output.file());
  output.finish();
}

void write_text(const std::string& path, std::string_view text) {
  Output output(path);
  output.write(text);
  output.finish();
}

}  // namespace morvane::tools
