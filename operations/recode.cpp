/*
 * Compares two Alphabets by symbol name and code, and copies a transducer into another Alphabet's
 * coding by matching names.
 */
#include "operations/recode.h"

#include <string>

#include "operations/copy.h"

namespace morvane {

bool same_codes(const Alphabet& a, const Alphabet& b) {
  bool same = true;
  a.for_each_symbol([&](Character c, std::string_view name) {
    int code = b.find_symbol(name);
    const char* other = b.symbol_name(c);
    // Walking a alone is enough, since a clash needs a symbol of each: x=300 in a fails against
    // x=301 or y=300 in b.
    if ((code >= 0 && code != c) || (other != nullptr && name != other)) same = false;
  });
  return same;
}

std::unique_ptr<Transducer> recode(const Transducer& source, const Alphabet& codes) {
  Alphabet symbols;
  // These go in first, so that their codes are settled before source's names are added.
  symbols.insert_symbols(codes);
  source.alphabet.for_each_symbol(
      [&](Character, std::string_view name) { symbols.add_symbol(std::string(name).c_str()); });
  std::unique_ptr<Transducer> result = copy(source, false, &symbols);
  for (Label l : source.alphabet.label_set) internal::relabel(source, l, false, true, result->alphabet);
  return result;
}

}  // namespace morvane
