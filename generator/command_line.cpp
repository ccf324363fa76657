/*
 * Turns the argument vector into the global settings below and leaves only the program name and
 * the file names in it. filter_options makes one pass from left to right, storing each option as
 * it meets it, and checks the combination of format, layout and header once the pass is over,
 * since options may come in any order. Help, version, usage and mistakes end the process from
 * inside that pass, so code after it runs only with accepted options. The globals hold their final
 * values once filter_options has returned.
 */
#include "generator/command_line.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace morvane {

bool status_messages = false;
// Stays within 1 to MAX_WORKERS: filter_options caps whatever it stores here, and core_count gives
// at least 1.
unsigned worker_count = 1;
OutputOptions output_options;
// Points at the argument's own characters, not at a copy; filter_options moves only the pointers
// in argv, so the text stays valid.
const char* layout_path = nullptr;
WordOptions word_options;
bool warnings_wanted = true;

namespace {

// Ends the process after a text written to standard output: status 0 when all of
// it arrived, else 1 with the reason, as a run whose output cannot be written ends.
[[noreturn]] void end_after_output() {
  // Output is buffered, so a full disk may show only at the flush; ferror also catches an earlier
  // write that failed, which a later successful flush would not report.
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) std::exit(0);
  std::fprintf(stderr, "\nError: Cannot write output to standard output: %s\n\n", std::strerror(errno));
  std::exit(1);
}

// The value of a whole decimal number, at most MAX_WORKERS; nothing for any other
// text.
std::optional<unsigned> worker_number(const char* text) {
  // Without this test an empty argument would skip the loop and count as 0, which asks for one
  // worker per core.
  if (*text == 0) return std::nullopt;
  unsigned value = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    // Capping after every digit keeps the value from overflowing however long the number is: "300"
    // goes 3, 30, 257, and a further digit gives at least 2570, capped to 257 again. The result
    // can thus be MAX_WORKERS + 1, which the caller brings down to MAX_WORKERS.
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
  } FORMATS[] = {{"lines", OutputFormat::LINES},
                 {"tsv", OutputFormat::TSV},
                 {"json", OutputFormat::JSON},
                 {"markdown", OutputFormat::MARKDOWN},
                 {"html", OutputFormat::HTML}};
  // The match is exact and case-sensitive, so "JSON" is refused.
  for (const auto& known : FORMATS)
    if (std::strcmp(text, known.name) == 0) return known.format;
  std::string message = std::string("--format takes lines, tsv, json, markdown or html, not '") + text + "'";
  refuse(message.c_str());
}

// Refuses the formats that do not go with the layout given or its lack; a table
// without a format is written in Markdown.
void check_format(bool format_given) {
  bool tables_only = output_options.format == OutputFormat::MARKDOWN || output_options.format == OutputFormat::HTML;
  if (layout_path == nullptr && tables_only) refuse("--format markdown and html write tables: give --table LAYOUT");
  // Must come before the next test: the format in force without --format gives way to Markdown
  // here, while a "lines" that was asked for explicitly stays and is refused.
  if (layout_path != nullptr && !format_given) output_options.format = OutputFormat::MARKDOWN;
  if (layout_path != nullptr && output_options.format == OutputFormat::LINES)
    refuse("--table writes tsv, markdown, html or json, not lines");
  if (output_options.header && (output_options.format != OutputFormat::TSV || layout_path != nullptr))
    refuse("--header goes with --format tsv, without --table");
}

}  // namespace

unsigned core_count() {
  // The affinity mask counts only the cores this process may use: limited to 4 cores of a 64-core
  // machine, it gives 4. The call fails when the kernel's mask is larger than cpu_set_t.
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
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
  // The result of fputs needs no check here, since a failed write leaves the stream's error flag
  // set for end_after_output to find.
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
      "  --table LAYOUT   write a paradigm table per word instead, with the rows and\n"
      "                   columns of the layout file LAYOUT (lines \"table<TAB>TITLE\",\n"
      "                   \"CORNER<TAB>COLUMN...\", \"ROW<TAB>TAG STRING...\"), as\n"
      "                   --format markdown (the default), tsv, html (one page) or\n"
      "                   json; a cell holds its forms, each once, an empty one -\n"
      "  --bare-names     read a tag <X> written X, as foma writes tags (walk+V+Past\n"
      "                   for walk<+V><+Past>; the longest at each place), in the words\n"
      "                   and the layout's cells, and write the analyses' tags so\n"
      "  --fold-case      generate a capitalised or upper-case word in lower case too,\n"
      "                   and give those forms the word's case (Dog: Dog, Dogs), as\n"
      "                   lt-proc does; Latin, Greek and Cyrillic letters, never tags\n"
      "  -q               suppress status messages and warnings\n"
      "  --version        write the name and version and stop\n"
      "  -h               write the short usage text to standard error and stop\n"
      "                   (status 1)\n"
      "  --help           write this help and stop\n\n"
      "Options are recognised as whole arguments anywhere on the line; every other\n"
      "argument is a file name. The run ends with status 0 when the whole input has\n"
      "been handled, 1 after an error, which is written to standard error.\n",
      stdout);
  end_after_output();
}

void print_version() {
  std::printf("morvane %s\n", MORVANE_VERSION);
  end_after_output();
}

// Compacts argv in place. For "morvane -q a --format tsv b" it leaves "morvane a b" and argc 3.
// The slots from argc on keep old pointers, so argv[argc] need not be null and callers must go by
// argc.
void filter_options(int& argc, char** argv) {
  int kept = 1;
  bool format_given = false;
  // The first argument that ends the process wins: "--format bad --help" is refused, while
  // "--header --help" still prints the help, because combinations are checked only after the loop.
  // When --format, --table or -j is repeated, the last one counts.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-q") == 0) {
      status_messages = false;
      warnings_wanted = false;
    } else if (std::strcmp(argv[i], "-h") == 0) {
      print_usage();
    } else if (std::strcmp(argv[i], "--version") == 0) {
      print_version();
    } else if (std::strcmp(argv[i], "--help") == 0) {
      print_help();
    } else if (std::strcmp(argv[i], "--format") == 0) {
      if (i + 1 == argc) refuse("--format needs a value: lines, tsv, json, markdown or html");
      // The next argument is taken as the value whatever it looks like, so "--format -q" is
      // refused as an unknown format.
      output_options.format = format_named(argv[++i]);
      format_given = true;
    } else if (std::strcmp(argv[i], "--table") == 0) {
      if (i + 1 == argc) refuse("--table needs the layout file");
      layout_path = argv[++i];
    } else if (std::strcmp(argv[i], "--bare-names") == 0) {
      word_options.bare_names = true;
    } else if (std::strcmp(argv[i], "--fold-case") == 0) {
      word_options.fold_case = true;
    } else if (std::strcmp(argv[i], "--header") == 0) {
      output_options.header = true;
    } else if (std::strcmp(argv[i], "-j") == 0 || std::strcmp(argv[i], "--jobs") == 0) {
      // The number is optional: in "-j words.txt" the file name is not a whole number and stays
      // for the next round, but a file named "4" right after -j is read as the count.
      std::optional<unsigned> number = i + 1 < argc ? worker_number(argv[i + 1]) : std::nullopt;
      if (number) ++i;
      // A missing number and 0 both choose core_count, so number is dereferenced only when it
      // holds a value. The cap applies to machines with more than 256 cores too.
      worker_count = std::min(number.value_or(0) == 0 ? core_count() : *number, MAX_WORKERS);
    } else {
      // kept never exceeds i, so no argument is overwritten before it has been read.
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  check_format(format_given);
}

}  // namespace morvane
