#pragma once
// A fixture for the end-to-end tests of morvane-fst: the program runs in a fresh
// directory that holds the files of one test, named relative to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/transducer.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

// Skips the test where one of the partner programs is missing.
#define REQUIRE_PROGRAMS(...)                                            \
  for (const char* program : {__VA_ARGS__})                              \
    if (!installed(program))                                             \
  GTEST_SKIP() << program                                                \
               << " is not installed (Debian packages lttoolbox, foma, " \
                  "libfst-tools); the test needs it as a partner"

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

  // The transducer file `name`, read.
  std::unique_ptr<Transducer> load(const std::string& name) const {
    FILE* file = std::fopen(directory.file(name).c_str(), "rb");
    EXPECT_NE(file, nullptr) << name;
    auto t = std::make_unique<Transducer>(file);
    std::fclose(file);
    return t;
  }

  // Runs a partner toolkit's program in the test's directory; it must succeed.
  std::string partner(std::vector<std::string> arguments, std::string_view input = {}) const {
    ProgramRun done = run_program(arguments, input, directory.path());
    EXPECT_EQ(done.status, 0) << arguments[0] << ": " << done.err;
    return done.out;
  }

  // Every string pair of an acyclic transducer file as "left<TAB>right", each side
  // the names of its symbols joined; with `bare`, a name <X> is written X.
  std::set<std::string> pairs_of(const std::string& name, bool bare = false) const {
    FILE* file = std::fopen(directory.file(name).c_str(), "rb");
    EXPECT_NE(file, nullptr) << name;
    Transducer t(file);
    std::fclose(file);
    std::set<std::string> pairs;
    collect(t, t.root, "", "", bare, pairs, 0);
    return pairs;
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

 private:
  static void collect(const Transducer& t, const Node& node, const std::string& left, const std::string& right,
                      bool bare, std::set<std::string>& pairs, int depth) {
    ASSERT_LT(depth, 200) << "the transducer is cyclic";
    if (node.final) pairs.insert(left + "\t" + right);
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
      collect(t, *it->target, left + text_of(t, left_of(it->label), bare),
              right + text_of(t, right_of(it->label), bare), bare, pairs, depth + 1);
  }

  static std::string text_of(const Transducer& t, Character c, bool bare) {
    if (c == 0) return "";
    std::string name = t.alphabet.character_text(c);
    if (bare && name.size() > 2 && name.front() == '<' && name.back() == '>') return name.substr(1, name.size() - 2);
    return name;
  }
};

}  // namespace morvane::test
