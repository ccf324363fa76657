#include "core/symbol_table.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace morvane {

namespace {

std::string_view duplicate(std::string_view name) {
  auto* copy = static_cast<char*>(std::malloc(name.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, name.data(), name.size());
  copy[name.size()] = 0;
  return std::string_view(copy, name.size());
}

}  // namespace

SymbolTable::SymbolTable(uint64_t requested) : codes(requested), names(requested) {}

SymbolTable::SymbolTable(const SymbolTable& other)
    : codes(other.codes.bucket_count()), names(other.names), fresh_code_start(other.fresh_code_start) {
  // `names` now refers to the other table's copies of the names: give it its own,
  // and find them by name through `codes`, which is never iterated, so that only
  // its content matters.
  names.for_each([&](Character c, std::string_view& name) {
    name = duplicate(name);
    codes.insert(name, c);
  });
}

SymbolTable::~SymbolTable() {
  names.for_each([](Character, std::string_view name) { std::free(const_cast<char*>(name.data())); });
}

void SymbolTable::insert(std::string_view name, Character c) {
  std::string_view stored = duplicate(name);
  codes.insert(stored, c);
  names.insert(c, stored);
}

}  // namespace morvane
