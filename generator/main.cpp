// The morvane word-form generator: reads a morphology and a suffix transducer,
// then writes the forms of every input word.
#include <cstdio>

#include "generator/command_line.h"
#include "generator/main_loop.h"

int main(int argc, char** argv) {
  using namespace morvane;
  filter_options(argc, argv);
  if (argc < 3) print_usage();
  FILE* morphology = std::fopen(argv[1], "rb");
  if (morphology == nullptr) {
    std::fprintf(stderr, "\nError: Cannot open fst file %s\n\n", argv[1]);
    return 1;
  }
  FILE* suffix = std::fopen(argv[2], "rb");
  if (suffix == nullptr) {
    std::fprintf(stderr, "\nError: Cannot open fst file %s\n\n", argv[2]);
    return 1;
  }
  return run_generator(morphology, suffix, argc, argv);
}
