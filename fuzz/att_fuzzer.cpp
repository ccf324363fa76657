// The AT&T text import of morvane-fst on arbitrary text. Every input is either
// refused with a message or read; the text written for a transducer that was read
// (unless the export refuses one of its names with a message) must read back into
// a transducer with as many nodes and arcs. Its UTF-8 characters regrouped are
// written too, and that text must read back.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/byte_files.h"
#include "fuzz/graph_size.h"
#include "operations/characters.h"
#include "storage/att_text.h"

namespace {

using morvane::Transducer;
using morvane::fuzz::graph_size;
using morvane::fuzz::require;

std::unique_ptr<Transducer> read_text(const std::string& text) {
  std::istringstream in(text);
  try {
    morvane::AttFindings findings;
    return morvane::read_att(in, "fuzzed", {}, findings);
  } catch (const char*) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = read_text(std::string(reinterpret_cast<const char*>(data), size));
  if (read == nullptr) return 0;
  std::ostringstream written;
  try {
    morvane::write_att(written, *read);
  } catch (const char*) {
    return 0;
  }
  auto again = read_text(written.str());
  require(again != nullptr, "written AT&T text is refused");
  require(graph_size(*again) == graph_size(*read), "AT&T text does not keep the graph");
  bool kept_bytes = false;
  std::unique_ptr<Transducer> characters = morvane::utf8_characters(*read, kept_bytes);
  std::ostringstream regrouped;
  morvane::write_att(regrouped, *characters);
  require(read_text(regrouped.str()) != nullptr, "AT&T text of the regrouped characters is refused");
  return 0;
}
