// What the Python module does with its inputs, on a fuzzed transducer file and
// fuzzed words: Transducer.analyse and Transducer.generate, which keep one lookup
// for all the words given to one Transducer, and Transducer.strings.
// Input: an options byte, the file's length (2 bytes, little-endian), the file, and
// the words, one per line. Options: bit 0 looks the words up in both directions
// (else only ANALYSIS), bit 1 takes the strings.
//
// A word with a NUL byte is refused by the module before the lookup. What a word
// gets from the kept lookup (its strings, each once in byte order, or a message)
// must not depend on the words looked up before it. The strings, taken twice, must be the same and
// leave the transducer's symbols as they were. The file's transducer is kept small,
// since the number of strings can grow exponentially with it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/lookup.h"
#include "core/node_index.h"
#include "fuzz/byte_files.h"
#include "operations/copy.h"
#include "tools/display.h"

namespace {

using morvane::Lookup;
using morvane::LookupDirection;
using morvane::Transducer;
using morvane::fuzz::require;

constexpr int32_t MAX_NODES = 16;
constexpr size_t MAX_STRINGS = 1000;

// What one lookup of a word gave: its strings, or the message it threw.
struct Found {
  std::vector<std::string> strings;
  std::string message;
  bool complete = true;
  bool operator==(const Found&) const = default;
};

Found look_up(Lookup& lookup, const std::string& word) {
  Found found;
  try {
    for (std::string_view text : lookup.find(word)) found.strings.emplace_back(text);
    found.complete = lookup.complete();
  } catch (const char* message) {
    found.message = message;
  }
  return found;
}

// Looks the words up with one lookup in their order and with another in the
// reverse order: what a word gets must not depend on the words before it.
void check_words(const Transducer& t, const std::vector<std::string>& words, LookupDirection direction) {
  Lookup forwards(*morvane::copy(t), direction);
  std::vector<Found> found;
  for (const std::string& word : words) {
    found.push_back(look_up(forwards, word));
    const std::vector<std::string>& strings = found.back().strings;
    for (size_t i = 1; i < strings.size(); ++i)
      require(strings[i - 1] < strings[i], "strings not once each in byte order");
  }
  Lookup backwards(*morvane::copy(t), direction);
  for (size_t i = words.size(); i-- > 0;)
    require(look_up(backwards, words[i]) == found[i], "a word's result depends on the words looked up before it");
}

// The symbols of an Alphabet by code, and its Labels.
struct Symbols {
  std::vector<std::pair<morvane::Character, std::string>> names;
  std::vector<morvane::Label> labels;
  bool operator==(const Symbols&) const = default;
};
Symbols symbols_of(const morvane::Alphabet& alphabet) {
  Symbols symbols;
  alphabet.for_each_symbol([&](morvane::Character c, std::string_view name) { symbols.names.emplace_back(c, name); });
  std::sort(symbols.names.begin(), symbols.names.end());
  symbols.labels.assign(alphabet.label_set.begin(), alphabet.label_set.end());
  return symbols;
}

// The first MAX_STRINGS strings, as Transducer.strings takes them (stopping it
// there by a throw, as an exception of the interpreter would).
std::vector<std::string> strings_of(Transducer& t) {
  std::vector<std::string> texts;
  bool cut = false;
  try {
    morvane::tools::list_strings(
        t,
        [&](std::string_view text) {
          if (texts.size() == MAX_STRINGS) throw "enough";
          texts.emplace_back(text);
        },
        cut);
  } catch (const char*) {
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  uint8_t options = data[0];
  size_t file_size = std::min<size_t>(size - 3, data[1] | data[2] << 8);
  std::unique_ptr<Transducer> t = morvane::fuzz::transducer_from_bytes(data + 3, file_size);
  if (t == nullptr || morvane::NodeIndex(*t).count() > MAX_NODES) return 0;
  // As the module loads a file: not taken to be deterministic or minimal.
  t->deterministic = false;
  t->minimised = false;

  std::vector<std::string> words;
  std::string rest(reinterpret_cast<const char*>(data) + 3 + file_size, size - 3 - file_size);
  for (size_t start = 0; start <= rest.size();) {
    size_t end = std::min(rest.find('\n', start), rest.size());
    std::string word = rest.substr(start, end - start);
    if (word.find('\0') == std::string::npos) words.push_back(word);
    start = end + 1;
  }
  check_words(*t, words, morvane::ANALYSIS);
  if (options & 1) check_words(*t, words, morvane::GENERATION);

  if (options & 2) {
    auto symbols = symbols_of(t->alphabet);
    std::vector<std::string> first = strings_of(*t);
    require(symbols_of(t->alphabet) == symbols, "strings changed the symbols or Labels");
    require(strings_of(*t) == first, "strings differ the second time");
  }
  return 0;
}
