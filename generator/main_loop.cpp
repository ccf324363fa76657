#include "generator/main_loop.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/node_records.h"
#include "core/notices.h"
#include "generator/command_line.h"
#include "generator/file_checks.h"
#include "generator/generator.h"
#include "generator/layout.h"
#include "generator/line_reader.h"
#include "generator/parallel_lines.h"
#include "generator/word_output.h"
#include "storage/output_file.h"
#include "storage/transducer_file.h"

namespace morvane {

namespace {

const char* const OUT_OF_MEMORY = "Error: out of memory";

int report(const char* message) {
  std::fputs(message, stderr);
  std::fputs("\n", stderr);
  return 1;
}

// Writes a warning line (a text without its end) through the notice handler.
void warn(const std::string& text) { notify(NoticeKind::WARNING, "morvane: warning: " + text + "\n"); }

// The input named by the third argument, else standard input. Null after the
// failure has been reported with the system's reason.
FILE* open_input(int argc, char** argv) {
  if (argc == 3) return stdin;
  FILE* input = std::fopen(argv[3], "rt");
  if (input == nullptr)
    std::fprintf(stderr, "\nError: Cannot open input file %s: %s\n\n", argv[3], std::strerror(errno));
  return input;
}

// Refuses an output that is one of the files the run reads: the two transducer
// files and the input (argv[1..3], or standard input for the third), whose
// identities were taken while they were open. Writing such a file would destroy
// that input, or feed the run its own output for ever when it is appended to. True
// after the refusal has been reported.
bool refuse_input_as_output(const std::vector<std::optional<FileIdentity>>& inputs, int argc, char** argv) {
  std::optional<FileIdentity> output = argc >= 5 ? regular_file_identity(argv[4]) : regular_file_identity(stdout);
  if (!output) return false;
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i] != output) continue;
    const char* input = static_cast<int>(i) + 1 < argc ? argv[i + 1] : "standard input";
    if (argc >= 5) {
      std::fprintf(stderr, "\nError: Output file %s is the same file as the input %s\n\n", argv[4], input);
    } else {
      std::fprintf(stderr, "\nError: Standard output is the same file as the input %s\n\n", input);
    }
    return true;
  }
  return false;
}

// Opens the output named by the fourth argument; false after the failure has been
// reported. Without a fourth argument the output stays standard output.
bool open_output(OutputFile& output, int argc, char** argv) {
  if (argc < 5 || output.open(argv[4])) return true;
  std::fprintf(stderr, "Error: Cannot open output file %s: %s\n\n", argv[4], output.failure().c_str());
  return false;
}

// The layout of "--table", read and bound to the morphology's symbols (its cells
// read as `words` reads words), or null without the option. Unless -q, warns of
// the cells that the suffix file (named suffix_name) has no tag string for.
std::unique_ptr<BoundLayout> bind_layout(Generator& generator, const WordForms& words, const char* suffix_name) {
  if (layout_path == nullptr) return nullptr;
  auto layout = std::make_unique<BoundLayout>(read_layout_file(layout_path), generator.morphology_alphabet(), &words);
  if (!warnings_wanted) return layout;
  std::string warning =
      missing_cells_warning(layout->cells_outside(generator.transducers()->suffix()), layout_path, suffix_name);
  if (!warning.empty()) warn(warning);
  return layout;
}

// Reports a failure to read the input (lines reports why); returns the status.
int report_read_failure(const LineReader& lines, int argc, char** argv) {
  if (argc == 3) {
    std::fprintf(stderr, "\nError: Cannot read standard input: %s\n\n", std::strerror(lines.error()));
  } else {
    std::fprintf(stderr, "\nError: Cannot read input file %s: %s\n\n", argv[3], std::strerror(lines.error()));
  }
  return 1;
}

// Reports a failure to write the output, with its reason; returns the status.
int report_write_failure(const OutputFile& output, int argc, char** argv) {
  std::fprintf(stderr, "\nError: Cannot write output %s: %s\n\n", argc >= 5 ? argv[4] : "to standard output",
               output.failure().c_str());
  return 1;
}

// The lines of the input with one Generator, in order, counting in lines_written
// those whose output is written. False as soon as the output of a line could not be
// written (a closed pipe where SIGPIPE is ignored, a full disk).
bool generate_lines(Generator& generator, LineReader& lines, FILE* output, size_t& lines_written) {
  while (const char* line = lines.next()) {
    write_word(generator, line, output_options, output);
    if (std::ferror(output)) return false;
    ++lines_written;
  }
  return true;
}

// Throws the failure of an input line again, the message with the input's name and
// the line's number in front: "NAME:LINE: message".
[[noreturn]] void throw_about_line(int argc, char** argv, size_t line) {
  const char* input = argc == 3 ? "standard input" : argv[3];
  thread_local std::string message;
  try {
    throw;
  } catch (const char* text) {
    throw_formatted(message, "%s:%zu: %s", input, line, text);
  } catch (const std::bad_alloc&) {
    throw_formatted(message, "%s:%zu: %s", input, line, OUT_OF_MEMORY);
  } catch (const std::exception& failure) {
    throw_formatted(message, "%s:%zu: %s", input, line, failure.what());
  }
}

// Opens the input and the output and generates every line, with `generator` alone
// or with worker_count workers. The output file replaces what its path held only
// when the whole input has been read and written.
int process(std::unique_ptr<Generator> generator, std::vector<std::optional<FileIdentity>>& inputs, int argc,
            char** argv) {
  FILE* input = open_input(argc, argv);
  if (input == nullptr) return 1;
  inputs.push_back(regular_file_identity(input));
  if (refuse_input_as_output(inputs, argc, argv)) return 1;
  OutputFile output;
  if (!open_output(output, argc, argv)) return 1;
  LineReader lines(input);
  std::fputs(output_header(output_options).c_str(), output.stream());
  size_t lines_written = 0;
  bool written;
  try {
    written = worker_count > 1
                  ? generate_in_parallel(std::move(generator), worker_count, lines, output.stream(), lines_written)
                  : generate_lines(*generator, lines, output.stream(), lines_written);
  } catch (...) {
    throw_about_line(argc, argv, lines_written + 1);
  }
  if (!written) return report_write_failure(output, argc, argv);
  if (lines.failed()) return report_read_failure(lines, argc, argv);
  std::fputs(output_footer(output_options).c_str(), output.stream());
  if (!output.commit()) return report_write_failure(output, argc, argv);
  return 0;
}

// Which of the two transducer files a failed load was reading. They are read
// morphology first: a read error names its file; otherwise the morphology is read
// once more alone, and the suffix file is at fault when that succeeds. A
// morphology that cannot be read again (a pipe) is at fault unless reading the
// suffix file has begun.
FILE* failed_file(FILE* morphology_file, FILE* suffix_file) {
  if (std::ferror(morphology_file)) return morphology_file;
  if (std::ferror(suffix_file)) return suffix_file;
  if (std::fseek(morphology_file, 0, SEEK_SET) == 0) {
    try {
      NodeRecords records;
      Alphabet alphabet;
      read_node_records(morphology_file, records, alphabet);
      return suffix_file;
    } catch (...) {
      return morphology_file;
    }
  }
  return std::feof(suffix_file) || std::ftell(suffix_file) > 0 ? suffix_file : morphology_file;
}

// Throws the message of a failed load again with the name of the file at fault in
// front: "NAME: message". After a read error (`error` is its errno) the system's
// reason follows the reader's message, which for a file that could not be read at
// all says the read failed rather than that the format is wrong.
[[noreturn]] void throw_about_load(const char* message, int error, FILE* morphology_file, FILE* suffix_file,
                                   char** argv) {
  std::string text(message);
  FILE* file = failed_file(morphology_file, suffix_file);
  const char* name = file == morphology_file ? argv[1] : argv[2];
  thread_local std::string named;
  if (!std::ferror(file)) throw_formatted(named, "%s: %s", name, text.c_str());
  if (text == NOT_A_TRANSDUCER_FILE) text = NODE_SECTION_READ_ERROR;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  throw_formatted(named, "%s: %s: %s", name, text.c_str(), std::strerror(error));
}

// The Generator of the two open transducer files. A reader's message names the
// file it was reading.
std::unique_ptr<Generator> load(FILE* morphology_file, FILE* suffix_file, char** argv) {
  errno = 0;
  try {
    return std::make_unique<Generator>(morphology_file, suffix_file);
  } catch (const char* message) {
    throw_about_load(message, errno, morphology_file, suffix_file, argv);
  }
}

// Reports a failure message and, unless -q, what may mend it.
int report_failure(const char* message, bool codes_differ, char** argv) {
  report(message);
  if (warnings_wanted)
    for (const std::string& remedy : failure_remedies(message, codes_differ, argv[1], argv[2])) warn(remedy);
  return 1;
}

}  // namespace

int run_generator(FILE* morphology_file, FILE* suffix_file, int argc, char** argv) {
  bool clash_ahead = false;
  try {
    if (status_messages) std::fputs("reading transducers...", stderr);
    std::unique_ptr<Generator> generator = load(morphology_file, suffix_file, argv);
    if (status_messages) std::fputs("finished\n", stderr);
    const Alphabet& suffix_symbols = generator->transducers()->suffix_alphabet();
    clash_ahead = codes_differ(generator->morphology_alphabet(), suffix_symbols);
    if (warnings_wanted)
      for (const std::string& warning :
           mismatch_warnings(generator->morphology_alphabet(), suffix_symbols, argv[1], argv[2]))
        warn(warning);
    std::vector<std::optional<FileIdentity>> inputs = {regular_file_identity(morphology_file),
                                                       regular_file_identity(suffix_file)};
    std::fclose(morphology_file);
    std::fclose(suffix_file);
    WordForms words(generator->morphology_alphabet(), word_options);
    output_options.words = &words;
    std::unique_ptr<BoundLayout> layout = bind_layout(*generator, words, argv[2]);
    output_options.layout = layout.get();
    return process(std::move(generator), inputs, argc, argv);
  } catch (const char* message) {
    return report_failure(message, clash_ahead, argv);
  } catch (const std::bad_alloc&) {
    return report(OUT_OF_MEMORY);
  } catch (const std::exception& failure) {
    return report(failure.what());
  }
}

}  // namespace morvane
