#pragma once
// The generator's command line: morvane [options] file1 file2 [file [file]].
#include "core/word_forms.h"
#include "generator/output_options.h"

namespace morvane {

// Whether status texts are written while the transducers load. Starts cleared;
// "-q" clears it.
extern bool status_messages;

// How many workers generate the words: 1 unless "-j" or "--jobs" asks for more.
extern unsigned worker_count;

// How the forms are written: "--format F" and "--header" (the layout is bound once
// the morphology is read).
extern OutputOptions output_options;

// How words are read and their results written: "--bare-names", "--fold-case".
extern WordOptions word_options;

// The layout file of "--table LAYOUT", or null.
extern const char* layout_path;

// Whether warnings are written to the standard error stream; "-q" clears it.
extern bool warnings_wanted;

// The most workers a run starts, whatever it asks for.
inline constexpr unsigned MAX_WORKERS = 256;

// Removes every whole "-q" argument (clearing status_messages and warnings_wanted)
// and every whole "-j" or "--jobs" argument with the whole decimal number right
// after it, if there is one (setting worker_count to that number, up to
// MAX_WORKERS; without a number, or with 0, one worker per core), every "--format"
// with the format after it, every "--header" (setting output_options), every
// "--table" with the layout file after it (setting layout_path), every
// "--bare-names" and "--fold-case" (setting word_options), and stops with the usage
// text at the first whole "-h", with the help at the first "--help" and with the
// version at the first whole "--version", whichever comes first. A format or layout
// that is missing or unknown, a format that does not go with "--table" or its lack,
// or "--header" without "--format tsv" or with "--table", ends the process with a
// message and status 1. Afterwards argv holds the program name and the positional
// arguments in their order, and argc is 1 plus their number.
void filter_options(int& argc, char** argv);

// Writes the usage text to the unbuffered standard error stream and ends the
// process with status 1.
[[noreturn]] void print_usage();

// Writes the full help, every option, to standard output and ends the process with
// status 0 (1, with a message, when it cannot be written).
[[noreturn]] void print_help();

// Writes "morvane VERSION" and a line end to standard output and ends the process
// with status 0 (1, with a message, when it cannot be written).
[[noreturn]] void print_version();

// The number of cores this process may run on (at least 1).
unsigned core_count();

}  // namespace morvane
