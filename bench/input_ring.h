#pragma once
// The inputs of a stage benchmark: one transducer made from each sample word, used
// in turn. An operation that walks its operand advances the operand's 16-bit
// generation counter, and one that changes it in place uses it up, so after
// `passes` passes over the ring every input is made again, with the timing paused.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/transducer.h"

namespace morvane::bench {

class InputRing {
 public:
  using Make = std::function<std::unique_ptr<Transducer>(size_t word)>;

  // Makes `count` inputs with make(0) ... make(count - 1).
  InputRing(size_t count, unsigned passes, Make make) : inputs_(count), passes_(passes), make_(std::move(make)) {
    fill();
  }

  // The next input; refills the ring (timing paused) when it is used up.
  Transducer& next(benchmark::State& state) {
    if (position_ == inputs_.size()) {
      position_ = 0;
      if (++passes_done_ == passes_) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
      }
    }
    return *inputs_[position_++];
  }

 private:
  void fill() {
    for (size_t i = 0; i < inputs_.size(); ++i) {
      inputs_[i].reset();  // the old input goes first, so that its memory can serve the new one
      inputs_[i] = make_(i);
    }
    passes_done_ = 0;
  }

  std::vector<std::unique_ptr<Transducer>> inputs_;
  const unsigned passes_;
  unsigned passes_done_ = 0;
  size_t position_ = 0;
  Make make_;
};

// Passes after which inputs walked once per use are made again, safely below the
// 65535 walks their generation counter allows.
inline constexpr unsigned WALKED_PASSES = 60000;
// Passes for inputs that are only read.
inline constexpr unsigned READ_PASSES = 0xFFFFFFFFu;

}  // namespace morvane::bench
