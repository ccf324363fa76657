/*
 * Times two operations on Alphabets apart from the transducer work around them: filling a new one
 * from the morphology's, and combining two for a composition. Both benchmarks keep a plain pointer
 * to the set, so it must outlive their run.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/benchmarks.h"
#include "core/alphabet.h"

namespace morvane::bench {

void register_alphabet_benchmarks(BenchData& data) {
  BenchData* d = &data;
  benchmark::RegisterBenchmark((data.name + "/alphabet copy").c_str(), [d](benchmark::State& state) {
    for (auto _ : state) {
      Alphabet copy;
      copy.copy(d->morphology->alphabet);
      benchmark::DoNotOptimize(&copy);
    }
  })->Unit(benchmark::kMicrosecond);
  // The word followed by the suffixes against the morphology: the Alphabets of the
  // composition of every word.
  benchmark::RegisterBenchmark((data.name + "/alphabet compose").c_str(), [d](benchmark::State& state) {
    // Built before the timed loop, so that making the operands is not measured; the loop then uses
    // them in turn.
    std::vector<std::unique_ptr<Transducer>> joined;
    for (size_t i = 0; i < d->words.size(); ++i) joined.push_back(d->joined(i));
    size_t next = 0;
    for (auto _ : state) {
      Alphabet combined;
      combined.compose(joined[next]->alphabet, d->morphology->alphabet);
      benchmark::DoNotOptimize(&combined);
      next = (next + 1) % joined.size();
    }
  })->Unit(benchmark::kMicrosecond);
}

}  // namespace morvane::bench
