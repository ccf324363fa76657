#pragma once
// Transducer files of simple shapes, spelt out byte by byte, for the end-to-end
// tests of large and deep inputs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_helpers.h"

namespace morvane::test {

// A symbol with its name.
using NamedSymbol = std::pair<Character, std::string>;

// The alphabet section naming "<>" and each symbol, with the Label of each symbol
// paired with itself.
inline std::string alphabet_section(const std::vector<NamedSymbol>& symbols) {
  Bytes b;
  b.u16(static_cast<uint16_t>(symbols.size() + 1)).symbol(0, "<>");
  for (const auto& [code, name] : symbols) b.symbol(code, name);
  b.u16(static_cast<uint16_t>(symbols.size()));
  for (const auto& symbol : symbols) b.u16(symbol.first).u16(symbol.first);
  return b.data;
}

// A file whose root starts a path of `arcs` arcs c:c; only its last node is final.
// Each record nests in the one before it, so the file is `arcs` levels deep.
inline std::string path_file(uint32_t arcs, const NamedSymbol& c) {
  Bytes b;
  b.header(arcs + 1);
  for (uint32_t i = 0; i < arcs; ++i) b.node(false, 1).arc(c.first, c.first, i + 1);
  b.node(true, 0);
  return b.data + alphabet_section({c});
}

// A file whose final root has a loop c:c for each symbol.
inline std::string loop_file(const std::vector<NamedSymbol>& symbols) {
  Bytes b;
  b.header(1).node(true, static_cast<uint16_t>(symbols.size()));
  for (const auto& symbol : symbols) b.arc(symbol.first, symbol.first, 0);
  return b.data + alphabet_section(symbols);
}

// A file whose only node is a final root: the empty string pair.
inline std::string empty_pair_file() { return Bytes().header(1).node(true, 0).data; }

}  // namespace morvane::test
