#pragma once
// One benchmark set of the data directory (made by make_data.py): its morphology
// and suffix transducers, a Generator over the same files, and a fixed sample of
// its run words, from which the micro-benchmarks make their inputs.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/transducer.h"
#include "generator/generator.h"

namespace morvane::bench {

// The data directory: the --data=DIR argument if given, else the environment
// variable MORVANE_BENCH_DATA, else the build tree's bench-data.
std::string data_directory(int& argc, char** argv);

class BenchData {
 public:
  // Loads the set `name` from the data directory; null if its files are missing.
  // Throws the library's message for a damaged file.
  static std::unique_ptr<BenchData> load(const std::string& directory, const std::string& name);

  const std::string name;
  std::unique_ptr<Transducer> morphology;
  // The first SAMPLE_SIZE lines of the set's words.txt.
  std::vector<std::string> words;
  std::unique_ptr<Generator> generator;
  // /dev/null, opened for the enumeration's output.
  FILE* sink;

  static constexpr size_t SAMPLE_SIZE = 256;

  ~BenchData();

  // The suffix transducer, ready for one more walk: every concatenation advances
  // its 16-bit generation counter, so it is read again before the counter runs out.
  Transducer& suffix_for_walk();

  // The inputs of the stages of one word, made afresh from sample word i, each
  // the previous one carried one stage further.
  std::unique_ptr<Transducer> word(size_t i);
  std::unique_ptr<Transducer> joined(size_t i);
  std::unique_ptr<Transducer> composed(size_t i);
  std::unique_ptr<Transducer> reversed(size_t i);
  std::unique_ptr<Transducer> determinised(size_t i);
  std::unique_ptr<Transducer> reversed_again(size_t i);
  std::unique_ptr<Transducer> determinised_again(size_t i);
  std::unique_ptr<Transducer> minimal(size_t i);

 private:
  BenchData(std::string set_name, std::string set_directory);
  std::unique_ptr<Transducer> read_file(const std::string& file) const;

  const std::string directory;
  std::unique_ptr<Transducer> suffix;
};

}  // namespace morvane::bench
