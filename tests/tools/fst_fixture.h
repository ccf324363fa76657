#pragma once
// A fixture for the end-to-end tests of morvane-fst: the program runs in a fresh
// directory that holds the files of one test, named relative to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/transducer.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace morvane::test {

class FstTest : public testing::Test {
 protected:
  // Runs morvane-fst with the arguments and the input on standard input.
  ProgramRun fst(std::vector<std::string> arguments, std::string_view input = {}) const {
    arguments.insert(arguments.begin(), MORVANE_FST_BINARY);
    return run_program(arguments, input, directory.path());
  }

  // Compiles lexicon text into the file `name`, with the extra arguments.
  void compile(const std::string& name, const std::string& lexicon, std::vector<std::string> extra = {}) const {
    extra.insert(extra.begin(), {"compile", "-o", name});
    ProgramRun run = fst(extra, lexicon);
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Stores t in the file `name`, exactly as built.
  void store(Transducer& t, const std::string& name) const {
    FILE* file = std::fopen(directory.file(name).c_str(), "wb");
    t.store(file);
    std::fclose(file);
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(directory.file(name)); }

  // The lines of text in sorted order.
  static std::vector<std::string> sorted_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  TemporaryDirectory directory;
};

}  // namespace morvane::test
