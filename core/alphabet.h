#pragma once
// The symbol table of one transducer: symbol name <-> Character, plus the set of
// Labels the transducer uses.
//
// The symbols live in a SymbolTable (see symbol_table.h for its invariants) that
// Alphabets with the same state share: copying an Alphabet, or inserting symbols it
// took in before, costs no more than a pointer, however many symbols it has. Every
// change behaves exactly as on a private table. Shared states also remember the
// results of insertions, so copying an Alphabet into another writes to states that
// both may go on sharing: Alphabets copied from one another, like their
// transducers, are used by one thread at a time. A new Alphabet starts from the
// empty state of its thread, so threads with transducers of their own share none.
//
// Threads may read one Alphabet at the same time through the members that take no
// other Alphabet (names, codes, texts, the Label set) and as the source of
// assign_unshared; every member that takes another Alphabet (copy, compose,
// insert_symbols) may also write to the states of that one, so it is given an
// unshared copy instead.
//
// Every error is thrown as a `const char*` message.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include <memory>

#include "core/label_set.h"
#include "core/symbol_table.h"
#include "core/types.h"

namespace morvane {

// What add_symbol throws for a new name when every code from 1 to 65535 is taken.
inline constexpr const char* TOO_MANY_SYMBOLS = "Error: too many symbols in transducer definition";

// True when `message` holds one of the messages define_symbol throws for a name
// given two codes or a code given two names, also after a prefix that says where it
// arose: what two files that code their symbols differently meet with.
bool is_code_clash(const char* message);

class Alphabet {
 public:
  Alphabet();  // holds only "<>" = 0 and no Labels
  ~Alphabet();
  Alphabet(const Alphabet&) = delete;
  Alphabet& operator=(const Alphabet&) = delete;

  // Drops every symbol ("<>" included) and every Label.
  void clear();
  // Makes this Alphabet an exact copy of other -- the same symbols with the same
  // codes and table order, the same Labels -- in states of its own, which no other
  // Alphabet shares and which remember nothing. For an Alphabet that several
  // threads read: each thread works with its own unshared copy.
  void assign_unshared(const Alphabet& other);

  // Enters name -> c and c -> name with no checks; callers have made sure that
  // neither is present.
  void insert_symbol(std::string_view name, Character c);

  // The name of c, or null.
  const char* symbol_name(Character c) const;
  // The code of the symbol named exactly [begin, end), or -1.
  int find_symbol(const char* begin, const char* end) const;
  int find_symbol(std::string_view name) const { return find_symbol(name.data(), name.data() + name.size()); }

  // Makes the byte b a symbol with its own value as code (b must not be a name yet).
  // Throws for b = 0 and when another name already has that code.
  void add_character(unsigned char b);
  // The code of name, entering a new multi-character name under the highest free
  // code from 65535 down and a new one-byte name under its byte value. Throws
  // TOO_MANY_SYMBOLS when no code is free.
  Character add_symbol(const char* name);
  // Enters name with exactly the code c, or checks that it is already so.
  void define_symbol(const char* name, Character c);

  // Append the text of c (its name; else the byte for 32..255; else "\" and the
  // decimal code) or of a Label (left, then ":" and right if they differ) at
  // buffer[pos], advance pos and store a 0 byte after it. The caller guarantees room.
  void write_character(Character c, char* buffer, int32_t& pos) const;
  void write_label(Label l, char* buffer, int32_t& pos) const;
  // write_character when the text of c is at most `room` bytes long; otherwise
  // false, and nothing is written.
  bool write_character_within(Character c, size_t room, char* buffer, int32_t& pos) const;
  // Bytes write_character / write_label would append (without the 0 byte).
  size_t character_length(Character c) const;
  size_t label_length(Label l) const;
  // The same texts in a buffer of the calling thread that its next call of the same
  // kind overwrites.
  const char* character_text(Character c) const;
  const char* label_text(Label l) const;

  // The symbol notation: a known "<...>" name at the cursor, or -1 (the cursor moves
  // only on success); the next Character (-1 only at the end of the text); the next
  // Label, skipping epsilon pairs (0 at the end). `extended` honours backslash
  // escapes and x:y pairs.
  int next_symbol(const char*& cursor) const;
  int next_character(const char*& cursor, bool extended);
  Label next_label(const char*& cursor, bool extended);
  // next_character and next_label as they would read the text, without entering
  // anything: a byte that names no symbol, which they enter with add_character, is
  // handed to `unknown(b)` instead, which returns the code it stands for (or throws).
  template <class Unknown>
  int read_character(const char*& cursor, bool extended, Unknown& unknown) const;
  template <class Unknown>
  Label read_label(const char*& cursor, bool extended, Unknown& unknown) const;

  // Every symbol of other, entered here with the same code by define_symbol.
  void insert_symbols(const Alphabet& other);
  // insert_symbols(other), then every Label of other.
  void copy(const Alphabet& other);
  // The symbols of both, and the Labels the composition of first's transducer with
  // second's can carry: l:r for l:m in first and m:r in second (m not 0), plus the
  // Labels of first with right 0 and of second with left 0.
  void compose(const Alphabet& first, const Alphabet& second);
  // Replaces the symbols by those of `codes` (distinct codes that all have names
  // here), entered in that order into emptied tables that keep their bucket counts:
  // what saving the names, clear() and define_symbol for each would do. The Labels
  // stay.
  void restrict_symbols(const std::vector<Character>& codes);
  // One line "code -> name" per symbol, then every Label's text and a space, then
  // "\n". Codes are written in decimal whatever out's format flags (restored after).
  std::ostream& print(std::ostream& out) const;

  // The alphabet section of a transducer file, at the stream's position
  // (storage/alphabet_file.cpp).
  void store(FILE* file) const;
  void read(FILE* file);

  size_t symbol_count() const { return symbols_->names.size(); }
  // A number for the present symbols: equal for two calls only while no symbol of
  // this Alphabet changed (and its names stay where they are), so that a caller may
  // keep what it looked up under it.
  uint64_t symbols_version() const { return symbols_->id; }
  // No symbol name is longer than this many bytes.
  size_t longest_name() const { return symbols_->longest_name; }
  // Calls f(code, name) for every symbol in the iteration order of the table of names.
  template <class F>
  void for_each_symbol(F&& f) const {
    symbols_->names.for_each([&](Character c, std::string_view name) { f(c, name); });
  }

  LabelSet label_set;

 private:
  std::shared_ptr<SymbolTable> symbols_;
};

template <class Unknown>
int Alphabet::read_character(const char*& cursor, bool extended, Unknown& unknown) const {
  if (*cursor == 0) return -1;
  int code = next_symbol(cursor);
  if (code >= 0) return code;
  if (extended && *cursor == '\\') ++cursor;
  auto byte = static_cast<unsigned char>(*cursor);
  // A backslash at the very end escapes the terminator, which is handed on as an
  // unknown byte 0; the cursor stays on the terminator.
  if (byte != 0) {
    // Most bytes name themselves: their code's name is the byte, and the tables are
    // inverses, so the look-up by code, cheaper than by name, finds them.
    const char* own = symbol_name(byte);
    code = own != nullptr && own[0] == *cursor && own[1] == 0 ? byte : find_symbol(cursor, cursor + 1);
    ++cursor;
    if (code >= 0) return code;
  }
  return unknown(byte);
}

template <class Unknown>
Label Alphabet::read_label(const char*& cursor, bool extended, Unknown& unknown) const {
  // An epsilon, alone or as "<>:<>", adds nothing: it is skipped, and the Label
  // after it is read in the extended form.
  for (;; extended = true) {
    int left = read_character(cursor, extended, unknown);
    if (left < 0) return 0;
    int right = left;
    if (extended && *cursor == ':') {
      ++cursor;
      right = read_character(cursor, true, unknown);
      if (right < 0) throw "Error: incomplete symbol in input file";
    }
    if (left != 0 || right != 0) return make_label(static_cast<Character>(left), static_cast<Character>(right));
  }
}

}  // namespace morvane
