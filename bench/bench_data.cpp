/*
 * Finds the benchmark data, loads one set from it and makes the input of each pipeline stage for a
 * sample word. The stage methods call one another in a chain, from the word transducer through
 * concatenation, composition and the steps of minimisation, so asking for a late stage runs every
 * earlier one again. They share the morphology and the suffix transducer, and the latter is
 * replaced from its file as its counter fills up.
 */
#include "bench/bench_data.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "operations/compose.h"
#include "operations/determinise.h"
#include "operations/join.h"
#include "operations/minimise.h"
#include "operations/reverse.h"

namespace morvane::bench {

namespace {

// Opens a file for reading, closing it when the holder goes.
struct OpenFile {
  explicit OpenFile(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}
  ~OpenFile() {
    if (file != nullptr) std::fclose(file);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  FILE* file;
};

}  // namespace

std::string data_directory(int& argc, char** argv) {
  static const char OPTION[] = "--data=";
  std::string directory;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    // The comparison leaves out the terminating 0 of OPTION, so 7 bytes must match. Other
    // arguments move down over the removed ones: {"bench", "--data=/d", "x"} becomes {"bench",
    // "x"} with argc 2. The last of several --data= wins, and an empty one counts as not given.
    if (std::strncmp(argv[i], OPTION, sizeof OPTION - 1) == 0)
      directory = argv[i] + sizeof OPTION - 1;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  if (!directory.empty()) return directory;
  if (const char* variable = std::getenv("MORVANE_BENCH_DATA")) return variable;
  return MORVANE_BENCH_DATA;
}

BenchData::BenchData(std::string set_name, std::string set_directory)
    : name(std::move(set_name)), sink(std::fopen("/dev/null", "w")), directory(std::move(set_directory)) {}

BenchData::~BenchData() { std::fclose(sink); }

std::unique_ptr<BenchData> BenchData::load(const std::string& directory, const std::string& name) {
  std::string base = directory + "/" + name + "/";
  OpenFile morphology_file(base + "morphology.fst");
  OpenFile suffix_file(base + "suffixes.fst");
  std::ifstream words(base + "words.txt");
  if (morphology_file.file == nullptr || suffix_file.file == nullptr || !words) return nullptr;

  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<BenchData> data(new BenchData(name, base));
  data->generator = std::make_unique<Generator>(morphology_file.file, suffix_file.file);
  data->morphology = data->read_file("morphology.fst");
  data->suffix = data->read_file("suffixes.fst");
  // The size is tested before the read, so no line beyond the sample is taken; a shorter file
  // gives a smaller sample.
  for (std::string line; data->words.size() < SAMPLE_SIZE && std::getline(words, line);) data->words.push_back(line);
  return data;
}

std::unique_ptr<Transducer> BenchData::read_file(const std::string& file) const {
  OpenFile opened(directory + file);
  if (opened.file == nullptr) throw "a benchmark file cannot be opened";
  return std::make_unique<Transducer>(opened.file);
}

Transducer& BenchData::suffix_for_walk() {
  // Replacing the transducer destroys the old one, so a reference from an earlier call must not be
  // kept across this one.
  if (suffix->generation >= UINT16_MAX - 1) suffix = read_file("suffixes.fst");
  return *suffix;
}

std::unique_ptr<Transducer> BenchData::word(size_t i) {
  return std::make_unique<Transducer>(words[i].c_str(), &morphology->alphabet);
}

// The temporary operands here and below live until the full expression ends, which is after the
// operation has returned.
std::unique_ptr<Transducer> BenchData::joined(size_t i) { return concatenate(*word(i), suffix_for_walk()); }
std::unique_ptr<Transducer> BenchData::composed(size_t i) { return compose(*joined(i), *morphology); }
std::unique_ptr<Transducer> BenchData::reversed(size_t i) { return reverse(*composed(i)); }
std::unique_ptr<Transducer> BenchData::determinised(size_t i) { return determinise(*reversed(i)); }
std::unique_ptr<Transducer> BenchData::reversed_again(size_t i) { return reverse(*determinised(i)); }
std::unique_ptr<Transducer> BenchData::determinised_again(size_t i) { return determinise(*reversed_again(i)); }
std::unique_ptr<Transducer> BenchData::minimal(size_t i) { return minimise(*composed(i)); }

}  // namespace morvane::bench
