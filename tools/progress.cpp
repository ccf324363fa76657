#include "tools/progress.h"

#include <unistd.h>

#include <cstdio>

#include "core/notices.h"

namespace morvane::tools {

namespace {

constexpr std::chrono::milliseconds FIRST_AFTER(500);  // of the program's run
constexpr std::chrono::milliseconds EVERY(100);

// About when the program started: before main, with the other static objects.
const std::chrono::steady_clock::time_point PROGRAM_START = std::chrono::steady_clock::now();

}  // namespace

Progress::Progress(const char* what, bool quiet)
    : what_(what), enabled_(!quiet && isatty(fileno(stderr)) == 1), start_(Clock::now()) {}

Progress::~Progress() {
  if (shown_) show(true);
}

void Progress::clear() {
  if (!shown_) return;
  notify(NoticeKind::PROGRESS, "\r\033[K");
  shown_ = false;
}

void Progress::show(bool last) {
  Clock::time_point now = Clock::now();
  if (!last && (now - PROGRAM_START < FIRST_AFTER || now - last_shown_ < EVERY)) return;
  double seconds = std::chrono::duration<double>(now - start_).count();
  // "\033[K" clears what a longer line before left behind.
  char line[200];
  std::snprintf(line, sizeof line, "\r%zu %s, %.0f %s/s\033[K%s", count_, what_, static_cast<double>(count_) / seconds,
                what_, last ? "\n" : "");
  notify(NoticeKind::PROGRESS, line);
  shown_ = true;
  last_shown_ = now;
}

}  // namespace morvane::tools
