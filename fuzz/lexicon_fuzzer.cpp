// The lexicon compiler of morvane-fst on arbitrary text. The first byte holds the
// options: bit 0 compiles with the codes of a symbol file (--symbols) whose names
// clash with bytes and with the lexicon's tags in every way a file can make them.
// A lexicon is either refused, with one "fuzzed:LINE: " line for each bad line (or
// one for all the entries beyond the last code) and then the count of bad lines, or
// compiled; its minimal transducer must then store to a file that reads back with
// as many nodes and arcs.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "fuzz/byte_files.h"
#include "fuzz/graph_size.h"
#include "tools/commands.h"
#include "tools/lexicon.h"

namespace {

using morvane::Alphabet;
using morvane::Transducer;
using morvane::fuzz::graph_size;
using morvane::fuzz::require;

const Alphabet& symbol_file_alphabet() {
  static Alphabet* alphabet = [] {
    auto* a = new Alphabet;
    const struct {
      const char* name;
      morvane::Character code;
    } symbols[] = {{"<N>", 65535}, {"<Pl>", 65534}, {"<X>", 'x'}, {"a", 300}, {"<V>", 1}, {"<>x", 65533}};
    for (const auto& symbol : symbols) a->define_symbol(symbol.name, symbol.code);
    return a;
  }();
  return *alphabet;
}

// Every line of errors names the lexicon and a line, and there are at most `bad`.
void check_error_lines(const std::string& errors, const char* message) {
  size_t lines = 0;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line); ++lines) {
    require(line.rfind("fuzzed:", 0) == 0, "an error line without the lexicon's name");
    size_t digits = std::strspn(line.c_str() + 7, "0123456789");
    require(digits > 0 && line.compare(7 + digits, 2, ": ") == 0, "an error line without a line number");
  }
  unsigned long bad = 0;
  require(std::sscanf(message, "fuzzed: %lu bad line", &bad) == 1, "no count of the bad lines");
  require(lines >= 1 && lines <= bad, "the error lines disagree with their count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool with_symbols = (data[0] & 1) != 0;
  std::istringstream text(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  morvane::tools::InputText lexicon(text, "fuzzed");
  std::ostringstream errors;
  std::unique_ptr<Transducer> entries;
  try {
    entries = morvane::tools::compile_lexicon(lexicon, with_symbols ? &symbol_file_alphabet() : nullptr, errors, true);
  } catch (const char* message) {
    check_error_lines(errors.str(), message);
    return 0;
  }
  require(errors.str().empty(), "a compiled lexicon with error lines");
  std::unique_ptr<Transducer> minimal = morvane::tools::minimised_afresh(*entries);
  std::string file;
  try {
    file = morvane::fuzz::stored(*minimal);
  } catch (const char*) {
    return 0;  // more symbols than a file holds, or a name too long for one
  }
  auto again = morvane::fuzz::transducer_from_bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  require(again != nullptr, "a compiled lexicon's file is refused");
  require(graph_size(*again) == graph_size(*minimal), "a compiled lexicon's file does not keep the graph");
  return 0;
}
