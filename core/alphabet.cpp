#include "core/alphabet.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"

namespace morvane {

Alphabet::Alphabet() { insert_symbol("<>", 0); }

Alphabet::~Alphabet() { clear(); }

void Alphabet::clear() {
  symbol_names.for_each([](Character, std::string_view name) { std::free(const_cast<char*>(name.data())); });
  symbol_names.clear();
  symbol_codes.clear();
  label_set.clear();
  fresh_code_start = 65535;
}

void Alphabet::insert_symbol(std::string_view name, Character c) {
  auto* copy = static_cast<char*>(std::malloc(name.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, name.data(), name.size());
  copy[name.size()] = 0;
  std::string_view stored(copy, name.size());
  symbol_codes.insert(stored, c);
  symbol_names.insert(c, stored);
}

const char* Alphabet::symbol_name(Character c) const {
  const std::string_view* name = symbol_names.find(c);
  return name == nullptr ? nullptr : name->data();
}

int Alphabet::find_symbol(const char* begin, const char* end) const {
  const Character* code = symbol_codes.find(std::string_view(begin, static_cast<size_t>(end - begin)));
  return code == nullptr ? -1 : *code;
}

void Alphabet::add_character(unsigned char b) {
  if (b == 0) {
    static std::string message;
    throw_formatted(message, "Error: Use \"%s\" instead of character %d", "<>", 0);
  }
  const std::string_view* name = symbol_names.find(b);
  if (name == nullptr) {
    char text = static_cast<char>(b);
    insert_symbol(std::string_view(&text, 1), b);
    return;
  }
  if (name->size() == 1 && static_cast<unsigned char>((*name)[0]) == b) return;
  static std::string message;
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
  if (const Character* code = symbol_codes.find(text)) return *code;
  if (text.size() == 1) {
    add_character(static_cast<unsigned char>(text[0]));
    return static_cast<unsigned char>(text[0]);
  }
  for (uint32_t code = fresh_code_start; code >= 1; --code) {
    if (symbol_names.find(static_cast<Character>(code)) != nullptr) continue;
    insert_symbol(text, static_cast<Character>(code));
    fresh_code_start = code - 1;
    return static_cast<Character>(code);
  }
  fresh_code_start = 0;
  throw "Error: too many symbols in transducer definition";
}

void Alphabet::define_symbol(const char* name, Character c) {
  std::string_view text(name);
  if (const Character* code = symbol_codes.find(text)) {
    if (*code == c) return;
    static std::string message;
    if (text.size() < 60)
      throw_formatted(message, "reinserting symbol '%s' in alphabet with incompatible character value %u %u",
                      name, static_cast<unsigned>(*code), static_cast<unsigned>(c));
    throw "reinserting symbol in alphabet with incompatible character value";
  }
  const std::string_view* other = symbol_names.find(c);
  if (other == nullptr) {
    insert_symbol(text, c);
    return;
  }
  if (*other == text) return;  // unreachable while the tables are inverses
  static std::string message;
  if (text.size() < 70)
    throw_formatted(message, "Error: defining symbol %s as character %d (previously defined as %s)", name,
                    static_cast<int>(c), other->data());
  throw "Error: defining a (very long) symbol with previously used character";
}

size_t Alphabet::character_length(Character c) const {
  if (const std::string_view* name = symbol_names.find(c)) return name->size();
  if (c >= 32 && c <= 255) return 1;
  return 1 + std::to_string(c).size();
}

size_t Alphabet::label_length(Label l) const {
  size_t length = character_length(left_of(l));
  if (right_of(l) != left_of(l)) length += 1 + character_length(right_of(l));
  return length;
}

void Alphabet::write_character(Character c, char* buffer, int32_t& pos) const {
  if (const std::string_view* name = symbol_names.find(c)) {
    std::memcpy(buffer + pos, name->data(), name->size());
    pos += static_cast<int32_t>(name->size());
  } else if (c >= 32 && c <= 255) {
    buffer[pos++] = static_cast<char>(c);
  } else {
    pos += std::snprintf(buffer + pos, 8, "\\%u", static_cast<unsigned>(c));
  }
  buffer[pos] = 0;
}

void Alphabet::write_label(Label l, char* buffer, int32_t& pos) const {
  write_character(left_of(l), buffer, pos);
  if (right_of(l) != left_of(l)) {
    buffer[pos++] = ':';
    write_character(right_of(l), buffer, pos);
  }
}

namespace {

// The module buffers behind character_text and label_text, grown to fit any text.
template <class Length, class Write>
const char* text_in(std::vector<char>& buffer, Length length, Write write) {
  size_t needed = length() + 1;
  if (buffer.size() < needed) buffer.resize(needed);
  int32_t pos = 0;
  write(buffer.data(), pos);
  return buffer.data();
}

}  // namespace

const char* Alphabet::character_text(Character c) const {
  static std::vector<char> buffer;
  return text_in(buffer, [&] { return character_length(c); },
                 [&](char* b, int32_t& pos) { write_character(c, b, pos); });
}

const char* Alphabet::label_text(Label l) const {
  static std::vector<char> buffer;
  return text_in(buffer, [&] { return label_length(l); },
                 [&](char* b, int32_t& pos) { write_label(l, b, pos); });
}

void Alphabet::insert_symbols(const Alphabet& other) {
  other.for_each_symbol([&](Character c, std::string_view name) { define_symbol(name.data(), c); });
}

void Alphabet::copy(const Alphabet& other) {
  insert_symbols(other);
  label_set.insert_all(other.label_set);
}

void Alphabet::compose(const Alphabet& first, const Alphabet& second) {
  insert_symbols(first);
  insert_symbols(second);
  // Right Characters of second's Labels, indexed by their left Character, so that
  // each Label of first meets only the Labels it can be composed with.
  HashTable<Character, std::vector<Character>, IdentityHash> by_left(100);
  for (Label l : second.label_set) {
    if (left_of(l) == 0)
      label_set.insert(l);
    else
      by_left.insert(left_of(l)).first->push_back(right_of(l));
  }
  for (Label l : first.label_set) {
    if (right_of(l) == 0) {
      label_set.insert(l);
      continue;
    }
    if (const std::vector<Character>* rights = by_left.find(right_of(l)))
      for (Character r : *rights) label_set.insert(make_label(left_of(l), r));
  }
}

std::ostream& Alphabet::print(std::ostream& out) const {
  for_each_symbol([&](Character c, std::string_view name) { out << c << " -> " << name << "\n"; });
  for (Label l : label_set) out << label_text(l) << " ";
  out << "\n";
  return out;
}

}  // namespace morvane
