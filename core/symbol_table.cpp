#include "core/symbol_table.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace morvane {

SymbolTable::SymbolTable(uint64_t requested) : codes(requested), names(requested) {}

SymbolTable::SymbolTable(const SymbolTable& other)
    : std::enable_shared_from_this<SymbolTable>(),
      codes(other.codes),
      names(other.names),
      fresh_code_start(other.fresh_code_start),
      lenders_{other.shared_from_this()} {}

SymbolTable::~SymbolTable() {
  for (char* name : owned_) std::free(name);
}

void SymbolTable::insert(std::string_view name, Character c) {
  owned_.reserve(owned_.size() + 1);
  auto* copy = static_cast<char*>(std::malloc(name.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  owned_.push_back(copy);
  std::memcpy(copy, name.data(), name.size());
  copy[name.size()] = 0;
  insert_borrowed(std::string_view(copy, name.size()), c);
}

void SymbolTable::insert_borrowed(std::string_view name, Character c) {
  codes.insert(name, c);
  names.insert(c, name);
}

}  // namespace morvane
