// Generators that share one SharedTransducers, on threads at the same time, give
// every word what a Generator alone gives it. Under ThreadSanitizer (see .ci/run)
// this is also the test that nothing shared is written.
#include "generator/shared_transducers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "generator/generator.h"
#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

const std::string BUILT = std::string(MORVANE_BUILD_DIR) + "/examples/english/";

FILE* open_built(const std::string& name) {
  FILE* file = std::fopen((BUILT + name).c_str(), "rb");
  if (file == nullptr) std::abort();
  return file;
}

// The English example's transducers as the build made them.
std::shared_ptr<const SharedTransducers> english() {
  FILE* morphology = open_built("morphology.fst");
  FILE* suffixes = open_built("suffixes.fst");
  auto shared = std::make_shared<const SharedTransducers>(morphology, suffixes);
  std::fclose(morphology);
  std::fclose(suffixes);
  return shared;
}

// The example's words, and words that bring bytes the morphology does not know
// (which each Generator enters into its own Alphabets), pairs, and a word that
// fails.
std::vector<std::string> words() {
  std::vector<std::string> all;
  std::ifstream file(std::string(MORVANE_SOURCE_DIR) + "/examples/english/words.txt");
  for (std::string word; std::getline(file, word);) all.push_back(word);
  for (const char* odd : {"walk\xc3\xa9", "d\xc3\xb6g", "w:walk", "qqq", "", "walk:", "cat<N>", "\x01"})
    all.push_back(odd);
  return all;
}

// The lines a Generator writes for the word, or the message it throws.
std::string lines_of(Generator& generator, const std::string& word) {
  std::string text;
  try {
    if (!generator.generate(word.c_str(), [&](std::string_view form, std::string_view analysis) {
          text.append(form).append("\t").append(analysis).append("\n");
        }))
      text = "no result";
  } catch (const char* message) {
    text = std::string("thrown: ") + message;
  }
  return text;
}

// Generators of one SharedTransducers on threads at once, each starting at another
// word, three rounds over all of them; each must find `expected`.
void expect_on_threads(const std::shared_ptr<const SharedTransducers>& shared, const std::vector<std::string>& all,
                       const std::vector<std::string>& expected) {
  constexpr int THREADS = 8;
  std::vector<std::vector<std::string>> found(THREADS, std::vector<std::string>(all.size()));
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      Generator own(shared);
      for (size_t step = 0; step < 3 * all.size(); ++step) {
        size_t i = (step + t * all.size() / THREADS) % all.size();
        found[t][i] = lines_of(own, all[i]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < THREADS; ++t) EXPECT_TRUE(found[t] == expected) << "thread " << t;
}

TEST(SharedTransducers, GeneratorsOnThreadsAtOnceGiveWhatOneGives) {
  const std::vector<std::string> all = words();
  std::vector<std::string> expected;
  {
    FILE* morphology = open_built("morphology.fst");
    FILE* suffixes = open_built("suffixes.fst");
    Generator alone(morphology, suffixes);
    std::fclose(morphology);
    std::fclose(suffixes);
    for (const std::string& word : all) expected.push_back(lines_of(alone, word));
  }
  expect_on_threads(english(), all, expected);
}

// A morphology with flag diacritics: the Generators share its flagged arcs and
// keep the flag settings they meet apart. The flags keep the plural -s from sheep
// and the bare plural from cat.
TEST(SharedTransducers, GeneratorsObeyingFlagsOnThreadsAtOnce) {
  Transducer morphology, suffix;
  test::add_path(suffix, "<N> <Sg>");
  test::add_path(suffix, "<N> <Pl>");
  morphology.alphabet.insert_symbols(suffix.alphabet);
  test::add_path(morphology, "@P.PL.IRR@ s h e e p <N>:<> @R.PL.IRR@ <Pl>:<>");
  test::add_path(morphology, "@P.PL.IRR@ s h e e p <N>:<> @D.PL.IRR@ <Pl>:s");
  test::add_path(morphology, "@P.PL.IRR@ s h e e p <N>:<> <Sg>:<>");
  test::add_path(morphology, "c a t <N>:<> @D.PL.IRR@ <Pl>:s");
  test::add_path(morphology, "c a t <N>:<> @R.PL.IRR@ <Pl>:<>");
  test::add_path(morphology, "c a t <N>:<> <Sg>:<>");
  auto shared = std::make_shared<const SharedTransducers>(morphology, suffix);
  ASSERT_NE(shared->flagged_arcs(), nullptr);
  const std::vector<std::string> all = {"cat", "sheep", "dog", "cats", ""};
  const std::vector<std::string> expected = {"cat\tcat<N><Sg>\ncats\tcat<N><Pl>\n",
                                             "sheep\tsheep<N><Sg>\nsheep\tsheep<N><Pl>\n", "no result", "no result",
                                             "no result"};
  Generator alone(shared);
  std::vector<std::string> found;
  for (const std::string& word : all) found.push_back(lines_of(alone, word));
  EXPECT_EQ(found, expected);
  expect_on_threads(shared, all, expected);
}

// Transducers in memory give what their files give, and are no longer needed.
TEST(SharedTransducers, FromTransducersInMemoryAreThoseOfTheirFiles) {
  std::shared_ptr<const SharedTransducers> from_memory;
  {
    FILE* morphology_file = open_built("morphology.fst");
    FILE* suffix_file = open_built("suffixes.fst");
    Transducer morphology(morphology_file);
    Transducer suffix(suffix_file);
    std::fclose(morphology_file);
    std::fclose(suffix_file);
    from_memory = std::make_shared<const SharedTransducers>(morphology, suffix);
  }
  Generator in_memory(from_memory);
  Generator from_files(english());
  for (const std::string& word : words()) EXPECT_EQ(lines_of(in_memory, word), lines_of(from_files, word)) << word;
}

}  // namespace
}  // namespace morvane
