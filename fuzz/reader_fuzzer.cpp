// The transducer file reader on arbitrary bytes. Every input is either refused
// with a message or read; a transducer that was read must store to a file that
// reads back, and storing and reading twice more must give back that file's node
// section and Label entries (each reading reverses the arc lists, twice restores
// them).
#include <cstdint>
#include <string>

#include "fuzz/byte_files.h"

namespace {

using morvane::Transducer;
using morvane::fuzz::require;
using morvane::fuzz::stored;
using morvane::fuzz::transducer_from_bytes;

std::unique_ptr<Transducer> read_back(const std::string& bytes) {
  auto t = transducer_from_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  require(t != nullptr, "a stored file is refused");
  return t;
}

// Bytes of the alphabet section that `store` writes for t.
size_t alphabet_section_size(const Transducer& t) {
  size_t size = 2 + 2 + 4 * t.alphabet.label_set.size();
  t.alphabet.for_each_symbol([&](morvane::Character, std::string_view name) { size += 2 + name.size() + 1; });
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Transducer> input = transducer_from_bytes(data, size);
  if (input == nullptr) return 0;
  std::string first = stored(*input);
  auto once = read_back(first);
  std::string second = stored(*once);
  auto twice = read_back(second);
  std::string third = stored(*twice);

  size_t labels = 2 + 4 * input->alphabet.label_set.size();
  size_t nodes = first.size() - alphabet_section_size(*input);
  require(second.size() == first.size() && third.size() == first.size(), "stored sizes differ");
  require(third.compare(0, nodes, first, 0, nodes) == 0, "node section not restored");
  require(third.compare(third.size() - labels, labels, first, first.size() - labels, labels) == 0,
          "Label entries not restored");
  return 0;
}
