// The whole per-word pipeline on two fuzzed transducer files and a fuzzed word.
// Input: the morphology file's length (2 bytes, little-endian), the suffix file's
// length (2 bytes), the morphology file, the suffix file, and the rest up to its
// first line end or 0 byte as the word.
//
// The pipeline's cost can grow exponentially with its input (the subset
// construction, the paths of a cyclic result), which is what such an input asks
// for, not a fault. So each word first goes through the steps one by one, and
// Generator::generate runs only when the composition is small and the minimal
// result has few paths and no cycle; it must then succeed, as the single steps did.
// A message thrown by a single step must be thrown by generate too.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/hash_table.h"
#include "core/node_index.h"
#include "core/walk.h"
#include "fuzz/byte_files.h"
#include "generator/generator.h"
#include "operations/compose.h"
#include "operations/join.h"
#include "operations/minimise.h"

namespace {

using morvane::Arc;
using morvane::Node;
using morvane::Transducer;
using morvane::fuzz::open_bytes;
using morvane::fuzz::require;

constexpr int32_t MAX_COMPOSED_NODES = 20;
constexpr uint64_t MAX_PATHS = 4096;

// Counts the paths from a node to final nodes, up to MAX_PATHS; finds cycles.
struct CountPaths {
  using State = uint64_t;  // paths below the node so far
  using Result = uint64_t;
  morvane::HashTable<const Node*, uint64_t, morvane::AddressHash> paths;
  bool cyclic = false;
  static constexpr uint64_t IN_PROGRESS = UINT64_MAX;

  bool enter(Node& node, State*, Arc*, State& state, Result& result) {
    if (const uint64_t* known = paths.find(&node)) {
      cyclic = cyclic || *known == IN_PROGRESS;
      result = cyclic ? MAX_PATHS : *known;
      return false;
    }
    paths.insert(&node, IN_PROGRESS);
    state = node.final ? 1 : 0;
    return true;
  }
  bool before_arc(Node&, State&, Arc&) { return !cyclic; }
  bool after_arc(Node&, State& state, Arc&, Result& result) {
    state = std::min(MAX_PATHS, state + result);
    return !cyclic;
  }
  Result leave(Node& node, State& state) {
    *paths.find(&node) = state;
    return state;
  }
};

bool enumeration_is_small(Transducer& minimal) {
  CountPaths count;
  uint64_t paths = morvane::walk(minimal.root, count);
  return !count.cyclic && paths < MAX_PATHS;
}

// Runs the steps of generate one by one on the transducers read from the same
// files: true when generate may follow.
bool steps_are_small(Transducer& morphology, Transducer& suffix, const char* word) {
  Transducer parsed(word, &morphology.alphabet);
  auto joined = morvane::concatenate(parsed, suffix);
  auto composed = morvane::compose(*joined, morphology);
  if (morvane::NodeIndex(*composed).count() > MAX_COMPOSED_NODES) return false;
  auto minimal = morvane::minimise(*composed);
  return enumeration_is_small(*minimal);
}

// The transducer of a part that the Generator has read.
std::unique_ptr<Transducer> read_part(const uint8_t* bytes, size_t size) {
  auto t = morvane::fuzz::transducer_from_bytes(bytes, size);
  require(t != nullptr, "a file that the Generator read is refused");
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  size_t rest = size - 4;
  size_t morphology_size = std::min<size_t>(rest, data[0] | data[1] << 8);
  size_t suffix_size = std::min<size_t>(rest - morphology_size, data[2] | data[3] << 8);
  const uint8_t* morphology_bytes = data + 4;
  const uint8_t* suffix_bytes = morphology_bytes + morphology_size;
  std::string word(reinterpret_cast<const char*>(suffix_bytes + suffix_size), rest - morphology_size - suffix_size);
  word = word.substr(0, std::min(word.find('\n'), word.find('\0')));

  FILE* morphology_file = open_bytes(morphology_bytes, morphology_size);
  FILE* suffix_file = open_bytes(suffix_bytes, suffix_size);
  std::unique_ptr<morvane::Generator> generator;
  try {
    generator = std::make_unique<morvane::Generator>(morphology_file, suffix_file);
  } catch (const char*) {
  }
  std::fclose(morphology_file);
  std::fclose(suffix_file);
  if (generator == nullptr) return 0;

  static FILE* sink = std::fopen("/dev/null", "w");
  auto morphology = read_part(morphology_bytes, morphology_size);
  auto suffix = read_part(suffix_bytes, suffix_size);
  std::optional<std::string> step_message;
  try {
    if (!steps_are_small(*morphology, *suffix, word.c_str())) return 0;
  } catch (const char* message) {
    step_message = message;
  }
  try {
    generator->generate(word.c_str(), sink);
    require(!step_message, "generate passed a step that threw alone");
  } catch (const char* message) {
    require(step_message == message, "generate threw another message than its steps");
  }
  return 0;
}
