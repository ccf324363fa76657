// import-att with its options, and export-att --bare-names, on arbitrary text.
// Input: an options byte, the lengths of an input and an output symbol table (one
// byte each), those tables (OpenFst's text form), and the AT&T text. Options: bit 0
// --acceptor, bit 1 --refuse-weights, bit 2 --symbols (a symbol file whose names
// clash with bytes), bit 3 --isymbols, bit 4 --osymbols (one table given serves
// both columns, as in import-att), bit 5 export with --bare-names.
//
// A table is either refused with a message that names it and a line, or read; the
// text is either refused with a message that names it and a line, or read. What
// the export writes for a transducer that was read (unless it refuses one of its
// names) must read back, without any option, into as many nodes and arcs.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/byte_files.h"
#include "fuzz/graph_size.h"
#include "storage/att_text.h"

namespace {

using morvane::AttFindings;
using morvane::AttReading;
using morvane::NumberedSymbols;
using morvane::Transducer;
using morvane::fuzz::graph_size;
using morvane::fuzz::require;

enum Option : uint8_t {
  ACCEPTOR = 1,
  REFUSE_WEIGHTS = 2,
  SYMBOLS = 4,
  INPUT_TABLE = 8,
  OUTPUT_TABLE = 16,
  BARE_NAMES = 32,
};

const morvane::Alphabet& symbol_file_alphabet() {
  static morvane::Alphabet* alphabet = [] {
    auto* a = new morvane::Alphabet;
    a->define_symbol("<+N>", 65535);
    a->define_symbol("<X>", 'x');
    a->define_symbol("a", 300);
    return a;
  }();
  return *alphabet;
}

bool names(const char* message, const std::string& name) { return std::string(message).rfind(name + ":", 0) == 0; }

// The table in `text` when `given`; null when it is not given or refused.
std::unique_ptr<NumberedSymbols> table(bool given, const std::string& text, const std::string& name, bool& refused) {
  if (!given) return nullptr;
  std::istringstream in(text);
  try {
    return std::make_unique<NumberedSymbols>(in, name);
  } catch (const char* message) {
    require(names(message, name), "a symbol table's message does not name it");
    refused = true;
    return nullptr;
  }
}

std::unique_ptr<Transducer> read_text(const std::string& text, const AttReading& reading) {
  std::istringstream in(text);
  AttFindings findings;
  try {
    return morvane::read_att(in, "fuzzed", reading, findings);
  } catch (const char* message) {
    require(names(message, "fuzzed"), "an AT&T text's message does not name it");
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  uint8_t options = data[0];
  const char* rest = reinterpret_cast<const char*>(data) + 3;
  size_t left = size - 3;
  size_t input_size = std::min<size_t>(data[1], left);
  size_t output_size = std::min<size_t>(data[2], left - input_size);
  bool refused = false;
  auto input_table = table(options & INPUT_TABLE, std::string(rest, input_size), "in.syms", refused);
  auto output_table = table(options & OUTPUT_TABLE, std::string(rest + input_size, output_size), "out.syms", refused);
  if (refused) return 0;

  AttReading reading;
  reading.symbols = (options & SYMBOLS) ? &symbol_file_alphabet() : nullptr;
  reading.input_numbers = input_table ? input_table.get() : output_table.get();
  reading.output_numbers = output_table ? output_table.get() : input_table.get();
  reading.acceptor = (options & ACCEPTOR) != 0;
  reading.refuse_weights = (options & REFUSE_WEIGHTS) != 0;
  auto read = read_text(std::string(rest + input_size + output_size, left - input_size - output_size), reading);
  if (read == nullptr) return 0;

  std::ostringstream written;
  morvane::AttWriting writing;
  writing.bare_names = (options & BARE_NAMES) != 0;
  try {
    morvane::write_att(written, *read, writing);
  } catch (const char*) {
    return 0;
  }
  auto again = read_text(written.str(), {});
  require(again != nullptr, "written AT&T text is refused");
  require(graph_size(*again) == graph_size(*read), "AT&T text does not keep the graph");
  return 0;
}
