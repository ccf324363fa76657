#pragma once
// Words as running text and foma write them, for the lookups and the generator:
//
//   bare names  a tag <X> may be written X, as foma and HFST write tags (walk+V+Past
//               for walk<+V><+Past>) and export-att --bare-names writes them: where
//               a word has the bare form of a tag (the longest at each place) it is
//               read as that tag, and results write their tags bare;
//   fold case   a capitalised word (its first letter upper case) or an upper-case
//               one (its last letter too) is looked up as it is, in lower case and
//               capitalised (PARIS and PAriS as paris and Paris), and what these give
//               gets the word's case back (Dogs gives Dog<N><Pl>, DOGS DOG<N><Pl>),
//               as lt-proc does.
//
// Tags are the multi-character symbols of an Alphabet; their names, and the bytes of
// a word after a backslash, keep their case.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/alphabet.h"

namespace morvane {

struct WordOptions {
  bool bare_names = false;
  bool fold_case = false;
};

// How a word's case goes back onto what its lower-case form gave.
enum class LetterCase { AS_IT_IS, CAPITALISED, UPPER };

class WordForms {
 public:
  // The tags of `symbols` (read once; later changes are not seen).
  WordForms(const Alphabet& symbols, WordOptions options);

  // Whether the words need anything done: some option is on.
  bool active() const { return options_.bare_names || options_.fold_case; }

  struct Variant {
    std::string word;    // in the notation, every tag bracketed
    LetterCase restore;  // the case to give its results
  };
  // The words to look up for `word`: itself (its bare tags bracketed), then, with
  // fold_case and a capitalised or upper-case word, its lower-case and its
  // capitalised forms, each where it differs from those before.
  std::vector<Variant> variants(std::string_view word) const;

  // A result of a variant: in the variant's case, its tags bare with bare_names.
  std::string result(std::string_view text, LetterCase restore) const;

  // The word with its bare tags bracketed (the first variant's word).
  std::string bracketed(std::string_view word) const;

 private:
  // The length of the tag name "<...>" at text[i], or 0.
  size_t tag_at(std::string_view text, size_t i) const;
  // The bare form that begins at text[i], longest first: its length and its tag, or
  // nothing.
  std::pair<size_t, const std::string*> bare_at(std::string_view text, size_t i) const;

  WordOptions options_;
  std::vector<std::string> tags_;  // sorted
  // (bare form, tag), by the first byte of the bare form, then longest first.
  std::vector<std::pair<std::string, std::string>> bare_;
  // Where the bare forms that begin with each byte start in bare_; entry 256 is
  // the end.
  std::array<uint32_t, 257> bare_from_;
};

class Lookup;

// The strings that `lookup` finds for the variants of `word`, each written back as
// `forms` writes results, each once, in byte order, into `found` (replacing what it
// held). False when a variant has infinitely many results, of which those found up
// to the cut are given (Lookup::complete). Throws what Lookup::find throws.
bool find_variants(Lookup& lookup, const WordForms& forms, std::string_view word, std::vector<std::string>& found);

}  // namespace morvane
