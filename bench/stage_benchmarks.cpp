#include "bench/benchmarks.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/input_ring.h"
#include "generator/enumerate.h"
#include "operations/compose.h"
#include "operations/determinise.h"
#include "operations/join.h"
#include "operations/minimise.h"
#include "operations/reverse.h"

namespace morvane::bench {

namespace {

using Prepare = std::unique_ptr<Transducer> (BenchData::*)(size_t);
using Stage = void (*)(BenchData&, Transducer&);

// A stage applied to inputs of one kind: the preparation that makes them, how
// many passes they stand, and the operation timed on each.
struct StageCase {
  const char* name;
  Prepare prepare;
  unsigned passes;
  Stage run;
};

// Keeps the result alive until the compiler cannot drop the work, then frees it as
// the pipeline does.
void consume(std::unique_ptr<Transducer> result) { benchmark::DoNotOptimize(result.get()); }

const StageCase STAGES[] = {
    {"concatenate", &BenchData::word, WALKED_PASSES,
     [](BenchData& d, Transducer& w) { consume(concatenate(w, d.suffix_for_walk())); }},
    {"compose", &BenchData::joined, READ_PASSES,
     [](BenchData& d, Transducer& r) { consume(compose(r, *d.morphology)); }},
    {"minimise/1 reverse", &BenchData::composed, WALKED_PASSES, [](BenchData&, Transducer& s) { consume(reverse(s)); }},
    {"minimise/2 determinise", &BenchData::reversed, READ_PASSES,
     [](BenchData&, Transducer& t) { consume(determinise(t)); }},
    {"minimise/3 reverse", &BenchData::determinised, WALKED_PASSES,
     [](BenchData&, Transducer& t) { consume(reverse(t)); }},
    {"minimise/4 determinise", &BenchData::reversed_again, READ_PASSES,
     [](BenchData&, Transducer& t) { consume(determinise(t)); }},
    {"minimise/5 reduce alphabet", &BenchData::determinised_again, 1,
     [](BenchData&, Transducer& t) { reduce_alphabet(t); }},
    {"minimise", &BenchData::composed, WALKED_PASSES, [](BenchData&, Transducer& s) { consume(minimise(s)); }},
    {"enumerate", &BenchData::minimal, READ_PASSES,
     [](BenchData& d, Transducer& m) { benchmark::DoNotOptimize(enumerate(m, d.sink, true)); }},
};

using Body = std::function<void(benchmark::State&)>;

// Registers "SET/name", in microseconds with a rate of words per second. Before
// each run of the benchmark (untimed) `setup` gives the body timed once per word.
void register_per_word(BenchData& data, const std::string& name, std::function<Body()> setup) {
  benchmark::RegisterBenchmark((data.name + "/" + name).c_str(), [setup](benchmark::State& state) {
    Body body = setup();
    for (auto _ : state) body(state);
    state.SetItemsProcessed(state.iterations());
  })->Unit(benchmark::kMicrosecond);
}

// A body that calls f(word) on the sample words in turn.
template <class F>
Body each_word(BenchData* d, F f) {
  return [d, f, next = size_t{0}](benchmark::State&) mutable {
    f(d->words[next].c_str());
    next = (next + 1) % d->words.size();
  };
}

}  // namespace

void register_stage_benchmarks(BenchData& data) {
  BenchData* d = &data;
  register_per_word(data, "word transducer", [d] {
    return each_word(d, [d](const char* line) {
      Transducer word(line, &d->morphology->alphabet);
      benchmark::DoNotOptimize(&word);
    });
  });
  for (const StageCase& stage : STAGES) {
    // Made on the first run only, so that only the benchmarks that run make inputs.
    auto ring = std::make_shared<std::unique_ptr<InputRing>>();
    register_per_word(data, stage.name, [d, &stage, ring]() -> Body {
      if (*ring == nullptr)
        *ring = std::make_unique<InputRing>(d->words.size(), stage.passes,
                                            [d, &stage](size_t i) { return (d->*stage.prepare)(i); });
      return [d, &stage, ring](benchmark::State& state) { stage.run(*d, (*ring)->next(state)); };
    });
  }
  register_per_word(data, "generate", [d] {
    return each_word(d, [d](const char* line) { benchmark::DoNotOptimize(d->generator->generate(line, d->sink)); });
  });
}

}  // namespace morvane::bench
