#pragma once
// Registration of the micro-benchmarks of one benchmark set.
#include "bench/bench_data.h"

namespace morvane::bench {

// The stages of one word, each on inputs made from the set's sample words: the
// word transducer, concatenation, composition, each step of minimisation, the
// whole minimisation, enumeration and the whole pipeline. Named "SET/stage".
void register_stage_benchmarks(BenchData& data);

// Copying the morphology's Alphabet (as every word transducer does) and
// combining Alphabets for a composition. Named "SET/alphabet ...".
void register_alphabet_benchmarks(BenchData& data);

}  // namespace morvane::bench
