// The symbol notation parser on arbitrary lines, in both forms, against the
// Alphabet of a morphology: multi-character symbols (one holding '<', ':' or a
// backslash, a long one), single-byte names under other codes, and codes of
// multi-character symbols that clash with bytes. Parsing either ends at the end of
// the line or throws a message; it never reads past the line, every Label it
// gives consumed at least one byte, and each of its Characters has a name.
#include <cstdint>
#include <string>

#include "core/alphabet.h"
#include "fuzz/byte_files.h"

namespace {

using morvane::Alphabet;
using morvane::fuzz::require;

const Alphabet& morphology_alphabet() {
  static Alphabet* alphabet = [] {
    auto* a = new Alphabet;
    const std::string long_name = "<" + std::string(300, 'L') + ">";
    const struct {
      const char* name;
      morvane::Character code;
    } symbols[] = {{"<N>", 65535},    {"<V>", 65534},
                   {"<pl>", 65533},   {"<a<b>", 65532},
                   {"<:>", 65531},    {"<\\>", 65530},
                   {"<X>", 'x'},      {"<Q>", 1},
                   {"a", 'a'},        {"b", 'b'},
                   {"y", 300},        {"<", 65000},
                   {"\xc3\xa4", 228}, {long_name.c_str(), 40000}};
    for (const auto& symbol : symbols) a->define_symbol(symbol.name, symbol.code);
    return a;
  }();
  return *alphabet;
}

void parse(const std::string& line, bool extended) {
  Alphabet alphabet;
  alphabet.copy(morphology_alphabet());
  const char* begin = line.c_str();
  const char* end = begin + line.size();
  const char* cursor = begin;
  try {
    for (;;) {
      const char* before = cursor;
      morvane::Label label = alphabet.next_label(cursor, extended);
      require(cursor >= before && cursor <= end, "cursor left the line");
      if (label == 0) {
        require(cursor == end, "end of text before the end of the line");
        return;
      }
      require(cursor > before, "a Label that consumed nothing");
      require(alphabet.symbol_name(morvane::left_of(label)) != nullptr &&
                  alphabet.symbol_name(morvane::right_of(label)) != nullptr,
              "a Character without a name");
    }
  } catch (const char*) {
    require(cursor >= begin && cursor <= end, "cursor left the line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A line read by the generator ends at its first 0 byte.
  std::string line(reinterpret_cast<const char*>(data), size);
  line.resize(line.find('\0') == std::string::npos ? size : line.find('\0'));
  parse(line, true);
  parse(line, false);
  return 0;
}
