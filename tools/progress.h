#pragma once
// How far a long command has come, on standard error: one line, rewritten in place,
// with a count and a rate ("120000 words, 350000 words/s"). It is shown only when
// standard error is a terminal and the command was not given -q, and only once the
// program has run for half a second, so that short runs and logs stay clean. The
// rate counts from the Progress's construction.
#include <chrono>
#include <cstddef>

namespace morvane::tools {

class Progress {
 public:
  // Counts `what` (a plural such as "words"); `quiet` shows nothing.
  Progress(const char* what, bool quiet);
  // Ends the line, if one was shown, with the final count.
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Takes the line away, if one is shown, so that another text can be written on
  // standard error; the next step that shows the line writes it again.
  void clear();

  // Counts one more; rewrites the line now and then.
  void step() {
    if (++count_ % CHECK_EVERY == 0 && enabled_) show(false);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t CHECK_EVERY = 256;  // steps between looks at the clock

  void show(bool last);

  const char* what_;
  bool enabled_;
  bool shown_ = false;
  size_t count_ = 0;
  Clock::time_point start_;
  Clock::time_point last_shown_;
};

}  // namespace morvane::tools
