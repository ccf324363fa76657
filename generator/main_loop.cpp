#include "generator/main_loop.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

#include "generator/command_line.h"
#include "generator/generator.h"

namespace morvane {

namespace {

// One input line at a time, of any length, without its final '\n' (a '\r' stays).
class LineReader {
 public:
  explicit LineReader(FILE* input) : input_(input) {}
  ~LineReader() { std::free(buffer_); }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, or null at the end of the input or on a read error.
  const char* next() {
    ssize_t length = getline(&buffer_, &capacity_, input_);
    if (length <= 0) return nullptr;
    if (buffer_[length - 1] == '\n') buffer_[length - 1] = 0;
    return buffer_;
  }

 private:
  FILE* input_;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
};

int report(const char* message) {
  std::fputs(message, stderr);
  std::fputs("\n", stderr);
  return 1;
}

int process(Generator& generator, int argc, char** argv) {
  FILE* input = stdin;
  if (argc != 3) {
    input = std::fopen(argv[3], "rt");
    if (input == nullptr) {
      std::fprintf(stderr, "\nError: Cannot open input file %s\n\n", argv[3]);
      return 1;
    }
  }
  FILE* output = stdout;
  if (argc >= 5) {
    output = std::fopen(argv[4], "wt");
    if (output == nullptr) {
      std::fprintf(stderr, "Error: Cannot open output file %s\n\n", argv[4]);
      return 1;
    }
  }
  LineReader lines(input);
  while (const char* line = lines.next())
    if (!generator.generate(line, output)) std::fprintf(output, "no result for \"%s\"\n", line);
  if (std::fflush(output) != 0 || std::ferror(output)) {
    std::fprintf(stderr, "\nError: Cannot write output %s\n\n", argc >= 5 ? argv[4] : "to standard output");
    return 1;
  }
  return 0;
}

}  // namespace

int run_generator(FILE* morphology_file, FILE* suffix_file, int argc, char** argv) {
  try {
    if (status_messages) std::fputs("reading transducers...", stderr);
    std::unique_ptr<Generator> generator = std::make_unique<Generator>(morphology_file, suffix_file);
    if (status_messages) std::fputs("finished\n", stderr);
    std::fclose(morphology_file);
    std::fclose(suffix_file);
    return process(*generator, argc, argv);
  } catch (const char* message) {
    return report(message);
  } catch (const std::bad_alloc&) {
    return report("Error: out of memory");
  } catch (const std::exception& failure) {
    return report(failure.what());
  }
}

}  // namespace morvane
