/*
 * Maps symbol names to codes and back, with the name bytes held in reference-counted stores. A
 * name's bytes are secured first, by copying them into the table's own store or by sharing another
 * table's stores; only then do both hash tables take the view.
 */
#include "core/symbol_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace morvane {

NameStore::~NameStore() {
  for (char* name : names_) std::free(name);
}

std::string_view NameStore::keep(std::string_view name) {
  // Room first, so that a copy is never lost between its allocation and the list.
  if (names_.size() == names_.capacity()) names_.reserve(2 * names_.size() + 8);
  auto* copy = static_cast<char*>(std::malloc(name.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  names_.push_back(copy);
  std::memcpy(copy, name.data(), name.size());
  copy[name.size()] = 0;
  return std::string_view(copy, name.size());
}

SymbolTable::SymbolTable(uint64_t requested) : codes(requested), names(requested) {}

// own_store_ is not copied and starts false, so the copy's first insert opens a new store instead
// of appending to one shared with the original.
SymbolTable::SymbolTable(const SymbolTable& other)
    : codes(other.codes),
      names(other.names),
      fresh_code_start(other.fresh_code_start),
      longest_name(other.longest_name),
      stores_(other.stores_) {}

size_t SymbolTable::bytes() const {
  return sizeof(SymbolTable) + codes.bytes() + names.bytes() + stores_.capacity() * sizeof(stores_[0]);
}

void SymbolTable::insert(std::string_view name, Character c) {
  if (!own_store_) {
    stores_.push_back(std::make_shared<NameStore>());
    own_store_ = true;
  }
  enter(stores_.back()->keep(name), c);
}

// The name must be a view into one of from's stores, because only those are kept alive here; other
// text could leave both tables with a dangling view.
void SymbolTable::insert_shared(const SymbolTable& from, std::string_view name, Character c) {
  share_stores(from);
  enter(name, c);
}

void SymbolTable::share_stores(const SymbolTable& from) {
  for (const std::shared_ptr<NameStore>& store : from.stores_) {
    if (std::find(stores_.begin(), stores_.end(), store) != stores_.end()) continue;
    // A shared store goes before this table's own, which stays last.
    stores_.insert(own_store_ ? stores_.end() - 1 : stores_.end(), store);
  }
}

void SymbolTable::enter(std::string_view name, Character c) {
  codes.insert(name, c);
  names.insert(c, name);
  longest_name = std::max(longest_name, name.size());
}

}  // namespace morvane
