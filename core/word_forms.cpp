/*
 * Turns a word into the strings to look up, and turns what they give back into the word's own
 * style. The constructor builds two sorted tables from the alphabet, which the other methods only
 * read. A word first gets its bare tags bracketed; then its case is judged and its folded
 * spellings are built, each paired with the case its results must regain. The lookup loop at the
 * end sends every string found through that restoring step and merges the answers.
 */
#include "core/word_forms.h"

#include <algorithm>

#include "core/letter_case.h"
#include "core/lookup.h"
#include "core/utf8.h"

namespace morvane {

namespace {

// Whether the inner text of a tag can be written bare: longer than one character and
// not bracketed itself.
bool bare_readable(std::string_view inner) {
  // A one-character inner text stays bracketed: if <N> could be written N, every plain N in a word
  // would read as the tag.
  if (inner.size() < 2 || internal::is_one_utf8_character(inner)) return false;
  return !(inner.front() == '<' && inner.back() == '>');
}

// Calls each(piece, is_tag) for the pieces of text: a tag (per tag_length), in the
// notation of words the byte after a backslash with the backslash, or one UTF-8
// character.
template <class TagLength, class Each>
void for_each_piece(std::string_view text, bool notation, TagLength tag_length, Each each) {
  for (size_t i = 0; i < text.size();) {
    size_t length = tag_length(i);
    bool tag = length > 0;
    // The minimum covers a backslash that ends the text, which is then a piece of one byte.
    if (!tag && notation && text[i] == '\\') length = std::min<size_t>(2, text.size() - i);
    if (length == 0) character_at(text, i, length);
    each(text.substr(i, length), tag);
    i += length;
  }
}

// The code point of a piece that is one whole UTF-8 character with a case, or 0.
char32_t letter_of(std::string_view piece) {
  // Bytes that are not valid UTF-8 count as caseless, so callers copy them unchanged instead of
  // encoding them anew.
  if (internal::valid_utf8_length(piece, 0) != piece.size()) return 0;
  size_t length;
  char32_t c = character_at(piece, 0, length);
  return is_upper_case(c) || is_lower_case(c) ? c : 0;
}

// The case of a word's letters outside its tags, as lt-proc tells it: capitalised
// when its first letter is upper case, upper case when its last one is too.
template <class TagLength>
LetterCase case_of(std::string_view word, TagLength tag_length) {
  char32_t first = 0, last = 0;
  int letters = 0;
  for_each_piece(word, true, tag_length, [&](std::string_view piece, bool tag) {
    char32_t c = tag || piece[0] == '\\' ? 0 : letter_of(piece);
    if (c == 0) return;
    if (letters++ == 0) first = c;
    last = c;
  });
  if (letters == 0 || !is_upper_case(first)) return LetterCase::AS_IT_IS;
  // Letters between the first and the last are not looked at. A lone capital is CAPITALISED, as
  // one letter cannot show that the rest would be upper case too.
  return letters >= 2 && is_upper_case(last) ? LetterCase::UPPER : LetterCase::CAPITALISED;
}

}  // namespace

WordForms::WordForms(const Alphabet& symbols, WordOptions options) : options_(options) {
  symbols.for_each_symbol([&](Character c, std::string_view name) {
    if (c == 0 || name.size() < 2) return;
    tags_.emplace_back(name);
    if (name.size() > 2 && name.front() == '<' && name.back() == '>' && bare_readable(name.substr(1, name.size() - 2)))
      bare_.emplace_back(name.substr(1, name.size() - 2), name);
  });
  std::sort(tags_.begin(), tags_.end());
  auto first_byte = [](const std::string& bare) { return static_cast<unsigned char>(bare[0]); };
  // Grouping by first byte lets two entries of bare_from_ delimit a group; longest first makes the
  // first match in bare_at the longest, so PastPart is tried before Past.
  std::sort(bare_.begin(), bare_.end(), [&](const auto& a, const auto& b) {
    if (first_byte(a.first) != first_byte(b.first)) return first_byte(a.first) < first_byte(b.first);
    return a.first.size() != b.first.size() ? a.first.size() > b.first.size() : a.first < b.first;
  });
  // Each byte's first bare form; a byte that begins none starts where the next one does.
  bare_from_.fill(static_cast<uint32_t>(bare_.size()));
  for (size_t k = bare_.size(); k-- > 0;) bare_from_[first_byte(bare_[k].first)] = static_cast<uint32_t>(k);
  // With only Pl and Sg, P starts at 0 and S at 1; Q and R both get 1, so the range for Q is
  // empty.
  for (size_t b = bare_from_.size() - 1; b-- > 0;) bare_from_[b] = std::min(bare_from_[b], bare_from_[b + 1]);
}

size_t WordForms::tag_at(std::string_view text, size_t i) const {
  if (text[i] != '<') return 0;
  size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return 0;
  std::string_view name = text.substr(i, close + 1 - i);
  // A bracketed text that the alphabet lacks is no tag: its characters are taken singly, and its
  // letters take part in case folding.
  return std::binary_search(tags_.begin(), tags_.end(), name) ? name.size() : 0;
}

std::pair<size_t, const std::string*> WordForms::bare_at(std::string_view text, size_t i) const {
  auto b = static_cast<unsigned char>(text[i]);
  // The extra entry 256 makes b + 1 a valid index even for byte 255.
  for (uint32_t k = bare_from_[b]; k < bare_from_[b + 1]; ++k)
    if (text.compare(i, bare_[k].first.size(), bare_[k].first) == 0) return {bare_[k].first.size(), &bare_[k].second};
  return {0, nullptr};
}

std::string WordForms::bracketed(std::string_view word) const {
  if (!options_.bare_names) return std::string(word);
  std::string out;
  for (size_t i = 0; i < word.size();) {
    size_t length = tag_at(word, i);
    // Bracketed tags and escaped bytes go before bare forms: in walk\+V the pair \+ is copied
    // whole, so a bare +V is not found there.
    if (length == 0 && word[i] != '\\') {
      auto [bare_length, tag] = bare_at(word, i);
      if (bare_length > 0) {
        out += *tag;
        i += bare_length;
        continue;
      }
    }
    if (length == 0) length = word[i] == '\\' ? std::min<size_t>(2, word.size() - i) : 1;
    out.append(word, i, length);
    i += length;
  }
  return out;
}

std::vector<WordForms::Variant> WordForms::variants(std::string_view word) const {
  // Bracketing comes first, so that the letters of a bare tag do not count towards the word's
  // case.
  std::string text = bracketed(word);
  auto tag_length = [&](size_t i) { return tag_at(text, i); };
  LetterCase word_case = options_.fold_case ? case_of(text, tag_length) : LetterCase::AS_IT_IS;
  if (word_case == LetterCase::AS_IT_IS) return {{std::move(text), LetterCase::AS_IT_IS}};
  // In lower case, and capitalised (PARIS and PAriS as Paris).
  std::string lowered, capitalised;
  bool capital_due = true;
  for_each_piece(text, true, tag_length, [&](std::string_view piece, bool tag) {
    char32_t c = tag || piece[0] == '\\' ? 0 : letter_of(piece);
    if (c == 0) {
      lowered += piece;
      capitalised += piece;
      return;
    }
    append_character(lowered, lower_case(c));
    append_character(capitalised, capital_due ? upper_case(c) : lower_case(c));
    // Caseless pieces leave the capital due, so it falls on the first letter even after a digit or
    // a tag.
    capital_due = false;
  });
  // Both comparisons must precede the moves below, which empty the strings. For Dogs the
  // capitalised form equals the text and is dropped, leaving Dogs and dogs.
  bool lowered_differs = lowered != text;
  bool capitalised_differs = capitalised != text && capitalised != lowered;
  std::vector<Variant> found;
  found.push_back({std::move(text), LetterCase::AS_IT_IS});
  if (lowered_differs) found.push_back({std::move(lowered), word_case});
  if (capitalised_differs) found.push_back({std::move(capitalised), word_case});
  return found;
}

std::string WordForms::result(std::string_view text, LetterCase restore) const {
  auto tag_length = [&](size_t i) { return tag_at(text, i); };
  std::string out;
  bool capital_due = restore == LetterCase::CAPITALISED;
  // Results are read without the notation, so a backslash here is an ordinary character and does
  // not shield the next one.
  for_each_piece(text, false, tag_length, [&](std::string_view piece, bool tag) {
    if (tag) {
      bool bare = options_.bare_names && bare_readable(piece.substr(1, piece.size() - 2));
      out += bare ? piece.substr(1, piece.size() - 2) : piece;
      return;
    }
    char32_t c = letter_of(piece);
    if (c != 0 && (restore == LetterCase::UPPER || capital_due))
      append_character(out, upper_case(c));
    else
      out += piece;
    // The first letter uses up the capital, even if it was upper case already.
    if (c != 0) capital_due = false;
  });
  return out;
}

bool find_variants(Lookup& lookup, const WordForms& forms, std::string_view word, std::vector<std::string>& found) {
  found.clear();
  bool complete = true;
  for (const WordForms::Variant& variant : forms.variants(word)) {
    for (std::string_view text : lookup.find(variant.word)) found.push_back(forms.result(text, variant.restore));
    // Asked after each find, so one variant cut short marks the whole answer incomplete.
    complete = complete && lookup.complete();
  }
  // Two variants can give the same string once the case is restored; unique drops only neighbours,
  // hence the sort before it.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return complete;
}

}  // namespace morvane
