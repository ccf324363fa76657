#include "generator/command_line.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace morvane {

bool status_messages = false;
unsigned worker_count = 1;
OutputOptions output_options;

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

// Ends the run after a mistake on the command line.
[[noreturn]] void refuse(const char* message) {
  std::fprintf(stderr, "morvane: %s\n", message);
  std::exit(1);
}

// The format named `text`.
OutputFormat format_named(const char* text) {
  static const struct {
    const char* name;
    OutputFormat format;
  } FORMATS[] = {{"lines", OutputFormat::LINES}, {"tsv", OutputFormat::TSV}, {"json", OutputFormat::JSON}};
  for (const auto& known : FORMATS)
    if (std::strcmp(text, known.name) == 0) return known.format;
  std::string message = std::string("--format takes lines, tsv or json, not '") + text + "'";
  refuse(message.c_str());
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

void print_help() {
  std::fputs(
      "Usage: morvane [options] MORPHOLOGY SUFFIXES [INPUT [OUTPUT]]\n\n"
      "Writes every form of every word of INPUT (standard input by default), one word\n"
      "a line in the symbol notation, to OUTPUT (standard output by default): the word\n"
      "followed by each string of the suffix transducer SUFFIXES, composed with the\n"
      "morphology transducer MORPHOLOGY, whose left side holds the words with their\n"
      "tags and whose right side the forms.\n\n"
      "Options:\n"
      "  -j N, --jobs N   generate with N workers (default 1); 0, or -j without a\n"
      "                   number, one per core; the output is the same\n"
      "  --format F       write the forms as F:\n"
      "                     lines  FORM<TAB>ANALYSIS for each path, and\n"
      "                            no result for \"WORD\" for a word without any\n"
      "                            (the default)\n"
      "                     tsv    WORD<TAB>FORM<TAB>ANALYSIS for each pair, and\n"
      "                            WORD<TAB><TAB> for a word without any; \\ TAB and\n"
      "                            line ends in a field written \\\\ \\t \\n \\r\n"
      "                     json   one object a word: {\"word\": W, \"forms\":\n"
      "                            [{\"form\": F, \"analysis\": A}, ...]}; a byte that\n"
      "                            is no part of a UTF-8 character is written \\udcXX\n"
      "                   tsv and json write each (form, analysis) pair once\n"
      "  --header         with --format tsv: first a line word<TAB>form<TAB>analysis\n"
      "  -q               suppress status messages\n"
      "  --version        write the name and version and stop\n"
      "  -h               write the short usage text to standard error and stop\n"
      "                   (status 1)\n"
      "  --help           write this help and stop\n\n"
      "Options are recognised as whole arguments anywhere on the line; every other\n"
      "argument is a file name. The run ends with status 0 when the whole input has\n"
      "been handled, 1 after an error, which is written to standard error.\n",
      stdout);
  std::exit(0);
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
    } else if (std::strcmp(argv[i], "--help") == 0) {
      print_help();
    } else if (std::strcmp(argv[i], "--format") == 0) {
      if (i + 1 == argc) refuse("--format needs a value: lines, tsv or json");
      output_options.format = format_named(argv[++i]);
    } else if (std::strcmp(argv[i], "--header") == 0) {
      output_options.header = true;
    } else if (std::strcmp(argv[i], "-j") == 0 || std::strcmp(argv[i], "--jobs") == 0) {
      std::optional<unsigned> number = i + 1 < argc ? worker_number(argv[i + 1]) : std::nullopt;
      if (number) ++i;
      worker_count = std::min(number.value_or(0) == 0 ? core_count() : *number, MAX_WORKERS);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (output_options.header && output_options.format != OutputFormat::TSV) refuse("--header goes with --format tsv");
}

}  // namespace morvane
