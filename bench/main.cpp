// morvane-bench: micro-benchmarks of the stages of one word on the 30,000-lemma
// benchmark sets. Takes Google Benchmark's options and --data=DIR (see
// bench_data.h); without the data it says so and runs nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_data.h"
#include "bench/benchmarks.h"

int main(int argc, char** argv) {
  using morvane::bench::BenchData;
  benchmark::Initialize(&argc, argv);
  std::string directory = morvane::bench::data_directory(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<std::unique_ptr<BenchData>> sets;
  try {
    for (const char* name : {"en-30k", "rich-30k"}) {
      std::unique_ptr<BenchData> data = BenchData::load(directory, name);
      if (data == nullptr) {
        std::fprintf(stderr, "no benchmark set %s in %s (bench/run.sh makes it): skipped\n", name, directory.c_str());
        continue;
      }
      morvane::bench::register_stage_benchmarks(*data);
      morvane::bench::register_alphabet_benchmarks(*data);
      sets.push_back(std::move(data));
    }
  } catch (const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return 1;
  }
  if (!sets.empty()) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
