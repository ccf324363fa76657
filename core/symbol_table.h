#pragma once
// The state of an Alphabet's symbols, shared by every Alphabet with the same state
// (see shared_state.h).
//
// Invariant: `codes` and `names` are exact inverses. A name has at most one code and
// a code at most one name; both tables refer to one copy of each name, which is
// either owned by this table or borrowed from a table this one keeps alive. `names`
// is keyed by the code with the identity hash, so it is iterated in ascending code
// modulo its bucket count, newest first within a bucket: that is the order of every
// pass over the symbols (the file writer, print, insert_symbols).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/hash_table.h"
#include "core/shared_state.h"
#include "core/types.h"

namespace morvane {

struct SymbolTable : std::enable_shared_from_this<SymbolTable> {
  // Empty tables made for `requested` buckets.
  explicit SymbolTable(uint64_t requested = 100);
  // An exact copy (the same bucket counts and chain order, so that it goes on
  // exactly as the original would) that borrows the original's names, with a new
  // id and nothing remembered. The original must be held by a shared_ptr.
  SymbolTable(const SymbolTable& other);
  SymbolTable& operator=(const SymbolTable&) = delete;
  ~SymbolTable();

  // Enters name -> c and c -> name with no checks, with a copy of the name.
  void insert(std::string_view name, Character c);
  // The same with a name that a table passed to borrow_names holds, not copied.
  void insert_borrowed(std::string_view name, Character c);
  // Keeps `lender` (and so the names it holds) alive as long as this table.
  void borrow_names(std::shared_ptr<const SymbolTable> lender) { lenders_.push_back(std::move(lender)); }

  HashTable<std::string_view, Character, NameHash> codes;
  HashTable<Character, std::string_view, IdentityHash> names;
  // Every code above this one has a name (names are dropped only all at once), so
  // the search for a fresh multi-character code starts here.
  uint32_t fresh_code_start = 65535;
  uint64_t id = new_state_id();
  Memo<SymbolTable> memo;

 private:
  std::vector<char*> owned_;  // the names this table copied
  std::vector<std::shared_ptr<const SymbolTable>> lenders_;
};

}  // namespace morvane
