// The morvane word-form generator: reads a morphology and a suffix transducer,
// then writes the forms of every input word.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "generator/command_line.h"
#include "generator/main_loop.h"

namespace {

// The transducer file at path, open for reading, or null after the failure has been
// reported with the system's reason.
FILE* open_transducer_file(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) std::fprintf(stderr, "\nError: Cannot open fst file %s: %s\n\n", path, std::strerror(errno));
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane;
  filter_options(argc, argv);
  if (argc < 3) print_usage();
  FILE* morphology = open_transducer_file(argv[1]);
  if (morphology == nullptr) return 1;
  FILE* suffix = open_transducer_file(argv[2]);
  if (suffix == nullptr) return 1;
  return run_generator(morphology, suffix, argc, argv);
}
