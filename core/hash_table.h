#pragma once
// The one chained hash table of the system. Its rules decide output order (the
// symbol entries of a file, the arcs of a determinised node), so every table uses
// this class:
//  - bucket counts come only from TABLE_PRIMES; a table made for a requested size
//    gets the smallest listed prime not below it;
//  - before every insertion (also one that finds its key present) the table grows
//    when count + 1 exceeds the bucket count, to the smallest prime not below
//    count + 1, relinking the old buckets in ascending index, each chain from its
//    head, every element put in front of its new chain;
//  - a new key goes in front of its bucket's chain;
//  - iteration runs through the buckets in ascending index, each chain from its head.
// The bucket of a key is hash(key) modulo the bucket count. Hashes are folded to
// 32 bits first, which leaves every hash below 2^32 (Characters, Labels) as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

inline constexpr uint32_t TABLE_PRIMES[28] = {
    53,       97,        193,       389,       769,       1543,       3079,        6151,       12289,    24593,
    49157,    98317,     196613,    393241,    786433,    1572869,    3145739,     6291469,    12582917, 25165843,
    50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473u, 4294967291u};

// The smallest listed prime not below `requested` (the largest prime beyond them).
constexpr uint32_t table_size_for(uint64_t requested) {
  for (uint32_t prime : TABLE_PRIMES)
    if (prime >= requested) return prime;
  return TABLE_PRIMES[27];
}

// Identity hash for Characters and Labels.
struct IdentityHash {
  size_t operator()(uint64_t value) const { return static_cast<size_t>(value); }
};

// Hash of a node (or any object) by its address; for tables that are never iterated.
struct AddressHash {
  size_t operator()(const void* p) const { return reinterpret_cast<uintptr_t>(p) >> 3; }
};

// FNV-1a over the bytes of a name; for the never-iterated table of symbol names.
struct NameHash {
  size_t operator()(std::string_view s) const {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
  }
};

// x modulo d for 32-bit x and d, by two multiplications with a precomputed
// reciprocal instead of a division (exact for every x and d).
class FastModulo {
 public:
  explicit FastModulo(uint32_t d) : d_(d), m_(UINT64_MAX / d + 1) {}
  uint32_t operator()(uint32_t x) const {
    return static_cast<uint32_t>((static_cast<unsigned __int128>(m_ * x) * d_) >> 64);
  }

 private:
  uint32_t d_;
  uint64_t m_;
};

template <class Key, class Value, class Hash, class Equal = std::equal_to<Key>>
class HashTable {
 public:
  explicit HashTable(uint64_t requested = 100)
      : buckets_(table_size_for(requested), NONE), modulo_(table_size_for(requested)) {
    entries_.reserve(INITIAL_ENTRIES);
  }

  size_t size() const { return count_; }
  size_t bucket_count() const { return buckets_.size(); }
  // The bytes of the table's own storage (not what keys or values refer to).
  size_t bytes() const { return buckets_.capacity() * sizeof(uint32_t) + entries_.capacity() * sizeof(Entry); }
  // Makes room for `count` entries at once, for a table whose size is known.
  void reserve_entries(size_t count) { entries_.reserve(count); }

  Value* find(const Key& key) {
    uint32_t i = locate(key);
    return i == NONE ? nullptr : &entries_[i].value;
  }
  const Value* find(const Key& key) const {
    uint32_t i = locate(key);
    return i == NONE ? nullptr : &entries_[i].value;
  }

  // Find-or-insert. Grows first, as every insertion does. A present key keeps its
  // value. Returns the stored value and whether the key was new. The pointer stays
  // valid only until the next insertion.
  std::pair<Value*, bool> insert(const Key& key, Value value = Value()) {
    if (count_ + 1 > buckets_.size()) grow(table_size_for(count_ + 1));
    size_t bucket = bucket_of(key);
    for (uint32_t i = buckets_[bucket]; i != NONE; i = entries_[i].next)
      if (equal_(entries_[i].key, key)) return {&entries_[i].value, false};
    uint32_t slot;
    if (free_ != NONE) {
      slot = free_;
      free_ = entries_[slot].next;
      entries_[slot].key = key;
      entries_[slot].value = std::move(value);
    } else {
      slot = static_cast<uint32_t>(entries_.size());
      entries_.push_back(Entry{key, std::move(value), NONE});
    }
    entries_[slot].next = buckets_[bucket];
    buckets_[bucket] = slot;
    ++count_;
    return {&entries_[slot].value, true};
  }

  // Removes the key if present; true if it was.
  bool erase(const Key& key) {
    size_t bucket = bucket_of(key);
    for (uint32_t* link = &buckets_[bucket]; *link != NONE; link = &entries_[*link].next) {
      uint32_t i = *link;
      if (!equal_(entries_[i].key, key)) continue;
      *link = entries_[i].next;
      entries_[i] = Entry{Key(), Value(), free_};
      free_ = i;
      --count_;
      return true;
    }
    return false;
  }

  // Empties the table and gives it the bucket count that a new table made for
  // `requested` has: a reused table then behaves exactly as a new one. Its storage
  // is kept for the next use, unless it had grown large.
  void reset(uint64_t requested) {
    uint32_t size = table_size_for(requested);
    if (entries_.empty() && buckets_.size() == size) return;  // as new already
    if (buckets_.size() != size) {
      if (buckets_.capacity() > KEPT_STORAGE) std::vector<uint32_t>().swap(buckets_);
      buckets_.resize(size);
      modulo_ = FastModulo(size);
    }
    std::fill(buckets_.begin(), buckets_.end(), NONE);
    if (entries_.capacity() > KEPT_STORAGE) {
      std::vector<Entry>().swap(entries_);
      entries_.reserve(INITIAL_ENTRIES);
    }
    entries_.clear();
    free_ = NONE;
    count_ = 0;
  }

  // Drops every element; the bucket count stays.
  void clear() {
    std::fill(buckets_.begin(), buckets_.end(), NONE);
    entries_.clear();
    free_ = NONE;
    count_ = 0;
  }

  // Calls f(key, value) for every element in iteration order.
  template <class F>
  void for_each(F&& f) const {
    for (uint32_t head : buckets_)
      for (uint32_t i = head; i != NONE; i = entries_[i].next) f(entries_[i].key, entries_[i].value);
  }
  template <class F>
  void for_each(F&& f) {
    for (uint32_t head : buckets_)
      for (uint32_t i = head; i != NONE; i = entries_[i].next) f(entries_[i].key, entries_[i].value);
  }

 private:
  static constexpr uint32_t NONE = UINT32_MAX;
  // Room taken at once, since most tables are small and short-lived.
  static constexpr size_t INITIAL_ENTRIES = 16;
  // The most buckets or entries that reset() keeps room for.
  static constexpr size_t KEPT_STORAGE = 1 << 14;
  struct Entry {
    Key key;
    Value value;
    uint32_t next;
  };

  static uint32_t folded(size_t hash) { return static_cast<uint32_t>(hash ^ (uint64_t{hash} >> 32)); }
  size_t bucket_of(const Key& key) const { return modulo_(folded(hash_(key))); }

  uint32_t locate(const Key& key) const {
    size_t bucket = bucket_of(key);
    for (uint32_t i = buckets_[bucket]; i != NONE; i = entries_[i].next)
      if (equal_(entries_[i].key, key)) return i;
    return NONE;
  }

  void grow(uint32_t size) {
    std::vector<uint32_t> fresh(size, NONE);
    FastModulo modulo(size);
    for (uint32_t head : buckets_) {
      for (uint32_t i = head; i != NONE;) {
        uint32_t next = entries_[i].next;
        size_t bucket = modulo(folded(hash_(entries_[i].key)));
        entries_[i].next = fresh[bucket];
        fresh[bucket] = i;
        i = next;
      }
    }
    buckets_.swap(fresh);
    modulo_ = modulo;
  }

  std::vector<uint32_t> buckets_;
  FastModulo modulo_;
  std::vector<Entry> entries_;
  uint32_t free_ = NONE;
  size_t count_ = 0;
  [[no_unique_address]] Hash hash_;
  [[no_unique_address]] Equal equal_;
};

}  // namespace morvane
