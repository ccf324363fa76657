#include "generator/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace morvane {

bool status_messages = false;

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
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace morvane
