// The transducer file reader on arbitrary bytes. Every input is either refused
// with a message or read; a transducer that was read must store to a file that
// reads back, and storing and reading twice more must give back that file's node
// section and Label entries (each reading reverses the arc lists, twice restores
// them). Reading the bytes as records must refuse them with the same message, or
// read the same number of nodes.
#include <cstdint>
#include <string>

#include "core/node_index.h"
#include "core/node_records.h"
#include "fuzz/byte_files.h"
#include "storage/transducer_file.h"

namespace {

using morvane::Transducer;
using morvane::fuzz::open_bytes;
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

// The message that reading the bytes throws (null when they are read).
template <class Read>
const char* message_of(const uint8_t* data, size_t size, Read read) {
  FILE* file = open_bytes(data, size);
  const char* message = nullptr;
  try {
    read(file);
  } catch (const char* thrown) {
    message = thrown;
  }
  std::fclose(file);
  return message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Transducer> input;
  std::string graph_message;
  if (const char* m = message_of(data, size, [&](FILE* file) { input = std::make_unique<Transducer>(file); }))
    graph_message = m;
  morvane::NodeRecords records;
  const char* records_message = message_of(data, size, [&](FILE* file) {
    morvane::Alphabet alphabet;
    morvane::read_node_records(file, records, alphabet);
  });
  require(records_message == nullptr ? input != nullptr : input == nullptr && graph_message == records_message,
          "reading as records gives another verdict or message");
  if (input == nullptr) return 0;
  size_t reached = 0, arcs = 0;
  morvane::for_each_numbered_node(*input, [&](const morvane::Node& node, int32_t, const morvane::NodeIndex&) {
    ++reached;
    arcs += node.arcs.arc_count();
  });
  require(records.node_count == reached && records.entries.size() == reached + arcs, "records of another size");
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
