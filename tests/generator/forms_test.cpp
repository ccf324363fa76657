// The generator's forms handed to the caller are the lines it writes, in their
// order, with the same messages thrown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "generator/enumerate.h"
#include "generator/generator.h"
#include "operations/compose.h"
#include "operations/join.h"
#include "operations/minimise.h"
#include "support/captured_output.h"

namespace morvane {
namespace {

// An example's morphology and suffixes, as the build made them.
std::unique_ptr<Generator> example(const std::string& language) {
  std::string built = std::string(MORVANE_BUILD_DIR) + "/examples/" + language + "/";
  FILE* morphology = std::fopen((built + "morphology.fst").c_str(), "rb");
  FILE* suffixes = std::fopen((built + "suffixes.fst").c_str(), "rb");
  if (morphology == nullptr || suffixes == nullptr) std::abort();
  auto generator = std::make_unique<Generator>(morphology, suffixes);
  std::fclose(morphology);
  std::fclose(suffixes);
  return generator;
}

std::unique_ptr<Generator> english() { return example("english"); }

// An example's transducer file, read.
std::unique_ptr<Transducer> example_file(const std::string& language, const std::string& name) {
  FILE* file = std::fopen((std::string(MORVANE_BUILD_DIR) + "/examples/" + language + "/" + name).c_str(), "rb");
  if (file == nullptr) std::abort();
  auto t = std::make_unique<Transducer>(file);
  std::fclose(file);
  return t;
}

// What `make` gives, or "thrown: MESSAGE" for the message it throws.
template <class Make>
std::string or_thrown(Make make) {
  try {
    return make();
  } catch (const char* message) {
    return std::string("thrown: ") + message;
  }
}

// The lines of the road that the generator's own shortcuts stand for, taken with
// the library's operations: the word's one-path transducer, concatenated with the
// suffixes, composed with the morphology, minimised and enumerated; or the message
// thrown.
std::string by_the_algebra(const Transducer& morphology, const Transducer& suffix, const std::string& line) {
  return or_thrown([&] {
    Transducer word(line.c_str(), &morphology.alphabet);
    auto joined = concatenate(word, suffix);
    auto composed = compose(*joined, morphology);
    joined.reset();
    auto minimal = minimise(*composed);
    composed.reset();
    test::MemoryFile out;
    enumerate(*minimal, out.file, true);
    return out.text();
  });
}

// What generate(line, file) writes, or the message it throws.
std::string written(Generator& generator, const std::string& line) {
  return or_thrown([&] {
    test::MemoryFile out;
    generator.generate(line.c_str(), out.file);
    return out.text();
  });
}

// The same from forms(line), written the way the generator writes its lines.
std::string handed(Generator& generator, const std::string& line) {
  return or_thrown([&] {
    std::string text;
    for (const auto& [form, analysis] : generator.forms(line.c_str())) text += form + "\t" + analysis + "\n";
    return text;
  });
}

// The lines to generate for an example: `extra`, then the example's words.
std::vector<std::string> example_lines(const std::string& language, std::vector<std::string> extra) {
  std::ifstream words(std::string(MORVANE_SOURCE_DIR) + "/examples/" + language + "/words.txt");
  for (std::string word; std::getline(words, word);) extra.push_back(word);
  return extra;
}

TEST(Forms, AreTheLinesTheGeneratorWrites) {
  std::unique_ptr<Generator> generator = english();
  std::vector<std::string> lines = example_lines("english", {"", "zzz", "mouse<N>", "a:", "cat\r", "d:cat", "\xff"});
  ASSERT_GT(lines.size(), 20u);
  for (const std::string& line : lines) EXPECT_EQ(handed(*generator, line), written(*generator, line)) << line;
  EXPECT_EQ(handed(*generator, "a:"), "thrown: Error: incomplete symbol in input file");
  EXPECT_EQ(generator->forms("mouse"),
            (std::vector<std::pair<std::string, std::string>>{{"mouse", "mouse<N><Sg>"}, {"mice", "mouse<N><Pl>"}}));
}

// Byte for byte and in the same order, for the words of both examples and words
// that take the generator's other roads: unknown bytes, pairs, tags, errors.
TEST(Forms, AreTheLinesOfTheAlgebrasRoad) {
  const std::vector<std::string> extra = {"",      "zzz",    "mouse<N>",       "a:",   "cat\r",
                                          "d:cat", "\xff",   "m:mo:iu:cs:ee:", "wälk", "<N><Pl>",
                                          "c\\at", "Fu\xC3", "x<Sg>y"};
  for (const char* language : {"english", "german"}) {
    SCOPED_TRACE(language);
    std::unique_ptr<Generator> generator = example(language);
    auto morphology = example_file(language, "morphology.fst");
    auto suffix = example_file(language, "suffixes.fst");
    std::vector<std::string> lines = example_lines(language, extra);
    ASSERT_GT(lines.size(), 20u);
    size_t forms = 0;
    for (const std::string& line : lines) {
      std::string expected = by_the_algebra(*morphology, *suffix, line);
      EXPECT_EQ(written(*generator, line), expected) << line;
      forms += static_cast<size_t>(std::count(expected.begin(), expected.end(), '\n'));
    }
    EXPECT_GE(forms, 10u);  // the examples' words have forms
  }
}

// The same for random lines of the examples' words, letters, capitals, digits,
// control bytes, tags, pairs and escapes: each of the generator's shortcuts and
// each of its ways back to the full road meet the algebra's lines or message.
TEST(Forms, AreTheLinesOfTheAlgebrasRoadForRandomLines) {
  const std::vector<std::string> pieces = {"a",   "e",    "s",    "y",    "Z",  "7",    "\x01", "\x1f",
                                           ":",   "s:",   ":<>",  "<>",   "\\", "<N>",  "<Pl>", "<V>",
                                           "<X>", "\xc3", "\xa4", "\xff", "m:", "<Sg>", "x:y",  "ing"};
  std::mt19937 random(23);
  for (const char* language : {"english", "german"}) {
    SCOPED_TRACE(language);
    std::unique_ptr<Generator> generator = example(language);
    auto morphology = example_file(language, "morphology.fst");
    auto suffix = example_file(language, "suffixes.fst");
    std::vector<std::string> words = example_lines(language, {});
    ASSERT_FALSE(words.empty());
    size_t forms = 0;
    for (int i = 0; i < 300; ++i) {
      std::string line = random() % 2 != 0 ? words[random() % words.size()] : "";
      for (int n = static_cast<int>(random() % 4); n > 0; --n) {
        std::string piece = pieces[random() % pieces.size()];
        line.insert(random() % (line.size() + 1), piece);
      }
      std::string expected = by_the_algebra(*morphology, *suffix, line);
      EXPECT_EQ(written(*generator, line), expected) << testing::PrintToString(line);
      forms += static_cast<size_t>(std::count(expected.begin(), expected.end(), '\n'));
    }
    EXPECT_GE(forms, 20u);
  }
}

TEST(Forms, GenerateTellsWhetherThereWasOne) {
  std::unique_ptr<Generator> generator = english();
  int count = 0;
  EXPECT_TRUE(generator->generate("walk", [&](std::string_view, std::string_view) { ++count; }));
  EXPECT_GT(count, 3);
  EXPECT_FALSE(generator->generate("zzz", [&](std::string_view, std::string_view) { ++count; }));
}

}  // namespace
}  // namespace morvane
