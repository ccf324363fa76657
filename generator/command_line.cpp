#include "generator/command_line.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

namespace morvane {

bool status_messages = false;
unsigned worker_count = 1;

namespace {

// The value of a whole decimal number, at most MAX_WORKERS; nothing for any other
// text.
std::optional<unsigned> worker_number(const char* text) {
  if (*text == 0) return std::nullopt;
  unsigned value = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    value = std::min(value * 10 + static_cast<unsigned>(*c - '0'), MAX_WORKERS + 1);
  }
  return value;
}

}  // namespace

unsigned core_count() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  return std::max(1u, std::thread::hardware_concurrency());
}

void print_usage() {
  std::cerr << "\nUsage: morvane [options] file1 file2 [file [file]]\n\n";
  std::cerr << "file1\tmorphology transducer\n";
  std::cerr << "file2\tsuffix transducer\n\n";
  std::cerr << "Options:\n";
  std::cerr << "-h:  print this message\n";
  std::cerr << "-q:  suppress status messages\n";
  std::cerr << "\nThis program reads words from the input, turns them into a transducer, appends the suffix "
               "transducer, composes the morphology transducer and generates output.\n\n";
  std::exit(1);
}

void print_version() {
  std::printf("morvane %s\n", MORVANE_VERSION);
  std::exit(0);
}

void filter_options(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-q") == 0) {
      status_messages = false;
    } else if (std::strcmp(argv[i], "-h") == 0) {
      print_usage();
    } else if (std::strcmp(argv[i], "--version") == 0) {
      print_version();
    } else if (std::strcmp(argv[i], "-j") == 0 || std::strcmp(argv[i], "--jobs") == 0) {
      std::optional<unsigned> number = i + 1 < argc ? worker_number(argv[i + 1]) : std::nullopt;
      if (number) ++i;
      worker_count = std::min(number.value_or(0) == 0 ? core_count() : *number, MAX_WORKERS);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace morvane
