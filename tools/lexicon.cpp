#include "tools/lexicon.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/utf8.h"
#include "tools/progress.h"

namespace morvane::tools {

namespace {

struct Entry {
  unsigned number;  // line number in the lexicon
  std::string text;
};

// The position of the first TAB at or after `from` that no backslash escapes, or npos.
size_t separator_after(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '\t') return i;
    if (text[i] == '\\') ++i;
  }
  return std::string::npos;
}

// Enters every "<...>" name of an entry as a multi-character symbol. A name runs
// from an unescaped '<' to the first '>' after it, as the notation reads it.
void enter_names(const std::string& text, Alphabet& alphabet) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '<') {
      size_t end = text.find('>', i + 1);
      if (end == std::string::npos) return;
      alphabet.add_symbol(text.substr(i, end - i + 1).c_str());
      i = end;
    }
  }
}

// Pairs two sequences of Characters one by one, the shorter padded with epsilon,
// and appends the Labels (none for epsilon on both sides).
void pair_up(const std::vector<Character>& left, const std::vector<Character>& right, std::vector<Label>& labels) {
  for (size_t i = 0; i < left.size() || i < right.size(); ++i) {
    Label l = make_label(i < left.size() ? left[i] : 0, i < right.size() ? right[i] : 0);
    if (l != 0) labels.push_back(l);
  }
}

// The next symbol at the cursor, as the Characters it stands for: a UTF-8
// character of several bytes (not escaped) is one symbol of its bytes, epsilon is
// none, anything else one Character as the notation reads it. False at the end.
bool next_unit(const char*& cursor, Alphabet& alphabet, std::vector<Character>& unit) {
  unit.clear();
  size_t length = internal::utf8_length(static_cast<unsigned char>(*cursor));
  if (length > 1 && internal::is_one_utf8_character(std::string_view(cursor, strnlen(cursor, length)))) {
    for (size_t i = 0; i < length; ++i) unit.push_back(static_cast<Character>(alphabet.next_character(cursor, true)));
    return true;
  }
  int c = alphabet.next_character(cursor, true);
  if (c < 0) return false;
  if (c != 0) unit.push_back(static_cast<Character>(c));
  return true;
}

// The Labels of a one-sided entry, in the extended notation, with one difference:
// a UTF-8 character on a side of a pair is one symbol, so ä:a pairs both bytes of
// ä, the first with a and the second with epsilon, as strings writes such a pair
// and as a two-sided entry pairs the sides.
std::vector<Label> labels_of_entry(const std::string& text, Alphabet& alphabet) {
  std::vector<Label> labels;
  std::vector<Character> left, right;
  for (const char* cursor = text.c_str(); next_unit(cursor, alphabet, left);) {
    if (*cursor != ':') {
      pair_up(left, left, labels);
      continue;
    }
    ++cursor;
    if (!next_unit(cursor, alphabet, right)) throw "Error: incomplete symbol in input file";
    pair_up(left, right, labels);
  }
  return labels;
}

// The Characters of one side of a two-sided entry; epsilon adds none.
std::vector<Character> side_of(const std::string& text, Alphabet& alphabet) {
  std::vector<Character> characters;
  const char* cursor = text.c_str();
  for (int c; (c = alphabet.next_character(cursor, true)) != -1;)
    if (c != 0) characters.push_back(static_cast<Character>(c));
  return characters;
}

// The Labels of a two-sided entry.
std::vector<Label> labels_of_sides(const std::string& text, size_t separator, Alphabet& alphabet) {
  if (separator_after(text, separator + 1) != std::string::npos)
    throw "an entry holds at most one TAB, between its two sides";
  std::vector<Label> labels;
  pair_up(side_of(text.substr(0, separator), alphabet), side_of(text.substr(separator + 1), alphabet), labels);
  return labels;
}

// Adds the path of an entry, sharing the prefixes already in t.
void add_entry(Transducer& t, const std::string& text) {
  size_t separator = separator_after(text, 0);
  std::vector<Label> labels =
      separator == std::string::npos ? labels_of_entry(text, t.alphabet) : labels_of_sides(text, separator, t.alphabet);
  Node* node = &t.root;
  for (Label l : labels) {
    t.alphabet.label_set.insert(l);
    Node* next = node->arcs.find_target(l);
    if (next == nullptr) {
      next = t.new_node();
      node->arcs.add_arc(l, next, t);
    }
    node = next;
  }
  node->final = true;
}

}  // namespace

std::unique_ptr<Transducer> compile_lexicon(InputText& lexicon, const Alphabet* symbols, std::ostream& errors,
                                            bool quiet) {
  std::vector<Entry> entries;
  std::string line;
  for (unsigned number = 1; lexicon.next_line(line); ++number)
    if (!line.empty() && line[0] != '#') entries.push_back({number, line});

  auto t = std::make_unique<Transducer>();
  if (symbols != nullptr) t->alphabet.insert_symbols(*symbols);
  size_t bad = 0;
  // The entries that name a symbol once every code is taken: one line reports them
  // all, from the first of them on.
  size_t overflowing = 0;
  unsigned first_overflowing = 0;
  // Runs one step on every entry, reporting each failure with its line.
  auto each_entry = [&](auto step, Progress* progress) {
    for (const Entry& entry : entries) {
      try {
        if (entry.text.find('\0') != std::string::npos) throw "a NUL byte cannot stand in an entry";
        step(entry.text);
      } catch (const char* message) {
        if (progress != nullptr) progress->clear();
        ++bad;
        if (std::strcmp(message, TOO_MANY_SYMBOLS) == 0) {
          if (overflowing++ == 0) first_overflowing = entry.number;
        } else {
          errors << lexicon.name() << ":" << entry.number << ": " << message << "\n";
        }
      }
      if (progress != nullptr) progress->step();
    }
  };
  each_entry([&](const std::string& text) { enter_names(text, t->alphabet); }, nullptr);
  if (overflowing != 0) {
    errors << lexicon.name() << ":" << first_overflowing << ": " << TOO_MANY_SYMBOLS << " (" << overflowing
           << (overflowing == 1 ? " line names" : " lines from this one on name")
           << " symbols for which no code is left)\n";
  }
  if (bad == 0) {
    Progress progress("entries", quiet);
    each_entry([&](const std::string& text) { add_entry(*t, text); }, &progress);
  }
  if (bad != 0) {
    static std::string message;
    throw_formatted(message, "%s: %zu bad line%s, nothing compiled", lexicon.name().c_str(), bad, bad == 1 ? "" : "s");
  }
  return t;
}

}  // namespace morvane::tools
