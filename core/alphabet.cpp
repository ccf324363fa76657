/*
 * Keeps a transducer's symbols in a shared table and its Labels in a set of its own. Reads go
 * straight to the table, while changes first get a table that may be written or put a new one in
 * its place, so other Alphabets holding the old one see nothing. Names enter through checks that
 * keep the two directions, name to code and code to name, inverse to each other. Merging whole
 * Alphabets builds on the same checks and remembers its results per thread, and the text functions
 * measure and write Characters by one common set of rules.
 */
#include "core/alphabet.h"

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/plain_format.h"

namespace morvane {

namespace {

// What define_symbol throws when a name is known under another code (the first form
// for names shorter than 60 bytes) and when the code is another name's (the first
// form for names shorter than 70 bytes).
constexpr const char* REINSERTED_SYMBOL = "reinserting symbol '%s' in alphabet with incompatible character value %u %u";
constexpr const char* REINSERTED_LONG_SYMBOL = "reinserting symbol in alphabet with incompatible character value";
constexpr const char* REDEFINED_CHARACTER = "Error: defining symbol %s as character %d (previously defined as %s)";
constexpr const char* REDEFINED_CHARACTER_LONG = "Error: defining a (very long) symbol with previously used character";

// The state of every new Alphabet: only "<>" = 0. One per thread, since the state
// remembers the results of insertions into it: threads that each use their own
// transducers then share no state at all.
const std::shared_ptr<SymbolTable>& epsilon_only() {
  thread_local const std::shared_ptr<SymbolTable> table = [] {
    auto fresh = std::make_shared<SymbolTable>();
    fresh->insert("<>", 0);
    return fresh;
  }();
  return table;
}

}  // namespace

Alphabet::Alphabet() : symbols_(epsilon_only()) {}

Alphabet::~Alphabet() = default;

// The table is exchanged, not emptied in place, because other Alphabets may still share it.
void Alphabet::clear() {
  // Emptied tables keep the bucket counts they had grown to.
  symbols_ = std::make_shared<SymbolTable>(symbols_->names.bucket_count());
  label_set.clear();
}

void Alphabet::assign_unshared(const Alphabet& other) {
  symbols_ = std::make_shared<SymbolTable>(*other.symbols_);
  label_set.assign_unshared(other.label_set);
}

void Alphabet::insert_symbol(std::string_view name, Character c) {
  assert(find_symbol(name) < 0 && symbol_name(c) == nullptr && "the name or the code is already entered");
  // The first function accepts a table only if c has this very name there; it dereferences the
  // look-up, so c must be entered in the table it is given. The second makes the entry.
  insert_one(
      symbols_, c, [&](const SymbolTable& result) { return *result.names.find(c) == name; },
      [&](SymbolTable& table) { table.insert(name, c); });
}

const char* Alphabet::symbol_name(Character c) const {
  const std::string_view* name = symbols_->names.find(c);
  return name == nullptr ? nullptr : name->data();
}

int Alphabet::find_symbol(const char* begin, const char* end) const {
  const Character* code = symbols_->codes.find(std::string_view(begin, static_cast<size_t>(end - begin)));
  return code == nullptr ? -1 : *code;
}

void Alphabet::add_character(unsigned char b) {
  // Code 0 belongs to the epsilon "<>", so a 0 byte can never name itself.
  if (b == 0) {
    // Errors travel as const char*, so the text needs a home that outlasts this frame; one per
    // thread keeps concurrent errors apart.
    thread_local std::string message;
    throw_formatted(message, "Error: Use \"%s\" instead of character %d", "<>", 0);
  }
  // For b = 97 there are three outcomes: an unused code 97 gets the name "a", a code already named
  // "a" is left alone, and any other name on it is an error.
  const std::string_view* name = symbols_->names.find(b);
  if (name == nullptr) {
    char text = static_cast<char>(b);
    insert_symbol(std::string_view(&text, 1), b);
    return;
  }
  if (name->size() == 1 && static_cast<unsigned char>((*name)[0]) == b) return;
  thread_local std::string message;
  if (name->size() < 50)
    throw_formatted(message,
                    "Error: Character '%c' clashes with symbol %s. Add a definition for the symbol "
                    "with an unused character value.",
                    b, name->data());
  throw_formatted(message,
                  "Error: Character '%c' clashes with symbol <...>. Add a definition for the symbol "
                  "with an unused character value.",
                  b);
}

Character Alphabet::add_symbol(const char* name) {
  std::string_view text(name);
  if (const Character* code = symbols_->codes.find(text)) return *code;
  if (text.size() == 1) {
    add_character(static_cast<unsigned char>(text[0]));
    return static_cast<unsigned char>(text[0]);
  }
  // The search goes down from where the last one stopped. Starting at 65535 with 65535 and 65534
  // taken, it gives 65533 and leaves 65532 as the next start.
  uint32_t code = symbols_->fresh_code_start;
  while (code >= 1 && symbols_->names.find(static_cast<Character>(code)) != nullptr) --code;
  // Thrown before the table is made writable, so a failure changes nothing.
  if (code == 0) throw TOO_MANY_SYMBOLS;
  SymbolTable& table = writable(symbols_);
  table.fresh_code_start = code - 1;
  table.insert(text, static_cast<Character>(code));
  return static_cast<Character>(code);
}

void Alphabet::define_symbol(const char* name, Character c) {
  std::string_view text(name);
  // With "<N>" as 300, defining "<N>" as 300 again does nothing, "<N>" as 301 fails here, and
  // "<V>" as 300 fails further down, where the code is looked up.
  if (const Character* code = symbols_->codes.find(text)) {
    if (*code == c) return;
    thread_local std::string message;
    if (text.size() < 60)
      throw_formatted(message, REINSERTED_SYMBOL, name, static_cast<unsigned>(*code), static_cast<unsigned>(c));
    throw REINSERTED_LONG_SYMBOL;
  }
  const std::string_view* other = symbols_->names.find(c);
  if (other == nullptr) {
    insert_symbol(text, c);
    return;
  }
  if (*other == text) return;  // unreachable while the tables are inverses
  thread_local std::string message;
  if (text.size() < 70) throw_formatted(message, REDEFINED_CHARACTER, name, static_cast<int>(c), other->data());
  throw REDEFINED_CHARACTER_LONG;
}

bool is_code_clash(const char* message) {
  for (const char* form : {REINSERTED_SYMBOL, REINSERTED_LONG_SYMBOL, REDEFINED_CHARACTER, REDEFINED_CHARACTER_LONG}) {
    std::string_view fixed(form);
    // Only the text before the first placeholder is the same in every message, such as "Error:
    // defining symbol ". A form without one is kept whole, since find then gives npos. Searching
    // anywhere in the message allows for a prefix.
    fixed = fixed.substr(0, fixed.find('%'));
    if (std::string_view(message).find(fixed) != std::string_view::npos) return true;
  }
  return false;
}

// Must follow the same three cases as write_character_within, as text_in sizes its buffer by it.
// An unnamed 65 takes 1 byte, an unnamed 300 takes 4, for "\300".
size_t Alphabet::character_length(Character c) const {
  if (const std::string_view* name = symbols_->names.find(c)) return name->size();
  if (c >= 32 && c <= 255) return 1;
  return 1 + std::to_string(c).size();
}

size_t Alphabet::label_length(Label l) const {
  size_t length = character_length(left_of(l));
  // A Label with equal sides is written once, so a:a takes 1 byte and a:b takes 3.
  if (right_of(l) != left_of(l)) length += 1 + character_length(right_of(l));
  return length;
}

void Alphabet::write_character(Character c, char* buffer, int32_t& pos) const {
  // The largest possible room turns the length check off.
  write_character_within(c, SIZE_MAX, buffer, pos);
}

bool Alphabet::write_character_within(Character c, size_t room, char* buffer, int32_t& pos) const {
  std::string_view text;
  // The longest code text, "\65535", takes 6 bytes and its terminating 0, so 8 are enough.
  char byte_or_code[8];
  if (const std::string_view* name = symbols_->names.find(c)) {
    text = *name;
  } else if (c >= 32 && c <= 255) {
    byte_or_code[0] = static_cast<char>(c);
    text = std::string_view(byte_or_code, 1);
  } else {
    int length = std::snprintf(byte_or_code, sizeof byte_or_code, "\\%u", static_cast<unsigned>(c));
    text = std::string_view(byte_or_code, static_cast<size_t>(length));
  }
  // `room` does not count the 0 byte stored after the text, so the buffer needs room + 1 bytes
  // from pos on.
  if (text.size() > room) return false;
  std::memcpy(buffer + pos, text.data(), text.size());
  pos += static_cast<int32_t>(text.size());
  buffer[pos] = 0;
  return true;
}

void Alphabet::write_label(Label l, char* buffer, int32_t& pos) const {
  write_character(left_of(l), buffer, pos);
  if (right_of(l) != left_of(l)) {
    // The colon overwrites the 0 byte left by the first call; the second call ends the text again.
    buffer[pos++] = ':';
    write_character(right_of(l), buffer, pos);
  }
}

namespace {

// The module buffers behind character_text and label_text, grown to fit any text.
template <class Length, class Write>
const char* text_in(std::vector<char>& buffer, Length length, Write write) {
  // Measured first because the writers do not check for room; the extra byte is for the
  // terminating 0. The buffer never shrinks, and growing it may move it, so earlier pointers into
  // it become invalid.
  size_t needed = length() + 1;
  if (buffer.size() < needed) buffer.resize(needed);
  int32_t pos = 0;
  write(buffer.data(), pos);
  return buffer.data();
}

}  // namespace

const char* Alphabet::character_text(Character c) const {
  thread_local std::vector<char> buffer;
  return text_in(
      buffer, [&] { return character_length(c); }, [&](char* b, int32_t& pos) { write_character(c, b, pos); });
}

const char* Alphabet::label_text(Label l) const {
  // Separate from the buffer in character_text, so one result of each function can be used
  // together, but not two Label texts.
  thread_local std::vector<char> buffer;
  return text_in(
      buffer, [&] { return label_length(l); }, [&](char* b, int32_t& pos) { write_label(l, b, pos); });
}

void Alphabet::insert_symbols(const Alphabet& other) {
  if (other.symbols_ == symbols_) return;  // every symbol is there with its code
  const uint64_t other_id = other.symbols_->id;
  Memo<SymbolTable>& memo = Memo<SymbolTable>::of_this_thread();
  if (const auto* known = memo.find(symbols_->id, other_id, MEMO_INSERT)) {
    // A remembered null means that the insertion changed nothing, so the present table stays.
    if (*known) share(symbols_, *known);
    return;
  }
  // Holding the present state makes the first change take a private copy, so that
  // where the insertion led from the present state can be remembered. A failing
  // insertion is not remembered; the symbols entered before it stay, as they would
  // one by one.
  std::shared_ptr<SymbolTable> before = symbols_;
  other.for_each_symbol([&](Character c, std::string_view name) { define_symbol(name.data(), c); });
  memo.remember(before->id, other_id, MEMO_INSERT, symbols_ == before ? nullptr : symbols_);
}

void Alphabet::copy(const Alphabet& other) {
  // Symbols go first: if a clash throws, no Label has been added yet.
  insert_symbols(other);
  label_set.insert_all(other.label_set);
}

void Alphabet::compose(const Alphabet& first, const Alphabet& second) {
  // Labels hold codes, not names, so the middle Characters can be matched only if both operands
  // code their symbols alike. A clash between them, or with a symbol already here, throws before
  // the Label set is touched.
  insert_symbols(first);
  insert_symbols(second);
  label_set.insert_composition(first.label_set, second.label_set);
}

void Alphabet::restrict_symbols(const std::vector<Character>& codes) {
  auto restricted = std::make_shared<SymbolTable>(symbols_->names.bucket_count());
  // Names are looked up in the old table, which therefore stays in place until the new one is
  // complete. The look-up is dereferenced unchecked, so each code must have a name.
  for (Character c : codes) restricted->insert_shared(*symbols_, *symbols_->names.find(c), c);
  symbols_ = std::move(restricted);
}

std::ostream& Alphabet::print(std::ostream& out) const {
  PlainFormat plain(out);
  for_each_symbol([&](Character c, std::string_view name) { out << c << " -> " << name << "\n"; });
  // Each text is sent to the stream before the next call overwrites the shared buffer.
  for (Label l : label_set) out << label_text(l) << " ";
  out << "\n";
  return out;
}

}  // namespace morvane
