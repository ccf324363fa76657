#pragma once
// The state of an Alphabet's symbols, shared by every Alphabet with the same state
// (see shared_state.h).
//
// Invariant: `codes` and `names` are exact inverses. A name has at most one code and
// a code at most one name; both tables refer to one copy of each name, kept in a
// NameStore that the table holds (and may share with other tables). `names`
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

// Copies of symbol names, added one by one and all freed with the store. Tables
// that share names share their stores; a store refers to no table, so tables and
// stores never keep each other alive in a circle.
class NameStore {
 public:
  NameStore() = default;
  NameStore(const NameStore&) = delete;
  NameStore& operator=(const NameStore&) = delete;
  ~NameStore();
  // A copy of name (with a 0 byte after it) that lives as long as the store.
  std::string_view keep(std::string_view name);

 private:
  std::vector<char*> names_;
};

struct SymbolTable {
  // Empty tables made for `requested` buckets.
  explicit SymbolTable(uint64_t requested = 100);
  // An exact copy (the same bucket counts and chain order, so that it goes on
  // exactly as the original would) that shares the original's names, with a new id.
  SymbolTable(const SymbolTable& other);
  SymbolTable& operator=(const SymbolTable&) = delete;

  // Enters name -> c and c -> name with no checks, with a copy of the name.
  void insert(std::string_view name, Character c);
  // The same with a name of `from`, which is shared rather than copied.
  void insert_shared(const SymbolTable& from, std::string_view name, Character c);

  HashTable<std::string_view, Character, NameHash> codes;
  HashTable<Character, std::string_view, IdentityHash> names;
  // Every code above this one has a name (names are dropped only all at once), so
  // the search for a fresh multi-character code starts here.
  uint32_t fresh_code_start = 65535;
  // No name is longer than this many bytes (names are dropped only all at once), so
  // a search for a name in a text need not look further.
  size_t longest_name = 0;
  uint64_t id = new_state_id();
  bool handed_out = false;

  // About the memory the table takes (its names are shared with other tables, and
  // not counted), for a Memo's budget.
  size_t bytes() const;

 private:
  void share_stores(const SymbolTable& from);
  void enter(std::string_view name, Character c);

  // The stores of the names this table refers to; the last one is this table's
  // own when `own_store_` is set.
  std::vector<std::shared_ptr<NameStore>> stores_;
  bool own_store_ = false;
};

}  // namespace morvane
