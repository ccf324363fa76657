// The generator's forms handed to the caller are the lines it writes, in their
// order, with the same messages thrown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generator/generator.h"

namespace morvane {
namespace {

// The English example's morphology and suffixes, as the build made them.
std::unique_ptr<Generator> english() {
  std::string built = std::string(MORVANE_BUILD_DIR) + "/examples/english/";
  FILE* morphology = std::fopen((built + "morphology.fst").c_str(), "rb");
  FILE* suffixes = std::fopen((built + "suffixes.fst").c_str(), "rb");
  if (morphology == nullptr || suffixes == nullptr) std::abort();
  auto generator = std::make_unique<Generator>(morphology, suffixes);
  std::fclose(morphology);
  std::fclose(suffixes);
  return generator;
}

// What generate(line, file) writes, or the message it throws.
std::string written(Generator& generator, const std::string& line) {
  char* data = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&data, &size);
  std::string text;
  try {
    generator.generate(line.c_str(), file);
    std::fclose(file);
    text.assign(data, size);
  } catch (const char* message) {
    std::fclose(file);
    text = std::string("thrown: ") + message;
  }
  std::free(data);
  return text;
}

// The same from forms(line), written the way the generator writes its lines.
std::string handed(Generator& generator, const std::string& line) {
  try {
    std::string text;
    for (const auto& [form, analysis] : generator.forms(line.c_str())) text += form + "\t" + analysis + "\n";
    return text;
  } catch (const char* message) {
    return std::string("thrown: ") + message;
  }
}

TEST(Forms, AreTheLinesTheGeneratorWrites) {
  std::unique_ptr<Generator> generator = english();
  std::vector<std::string> lines = {"", "zzz", "mouse<N>", "a:", "cat\r", "d:cat", "\xff"};
  std::ifstream words(std::string(MORVANE_SOURCE_DIR) + "/examples/english/words.txt");
  for (std::string word; std::getline(words, word);) lines.push_back(word);
  ASSERT_GT(lines.size(), 20u);
  for (const std::string& line : lines) EXPECT_EQ(handed(*generator, line), written(*generator, line)) << line;
  EXPECT_EQ(handed(*generator, "a:"), "thrown: Error: incomplete symbol in input file");
  EXPECT_EQ(generator->forms("mouse"),
            (std::vector<std::pair<std::string, std::string>>{{"mouse", "mouse<N><Sg>"}, {"mice", "mouse<N><Pl>"}}));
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
