#pragma once
// How morvane-fst shows a transducer to people and to other toolkits: UTF-8
// characters as characters, and symbols in the notation that reads them back.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/string_generation.h"
#include "core/transducer.h"

namespace morvane::tools {

// t with the bytes of its UTF-8 characters regrouped into character symbols and
// minimised, or t itself when it holds no such bytes. Where some path's bytes spell
// no characters they stay bytes, and one warning on standard error says so. The
// result lives in `holder` when it is not t.
Transducer& character_form(Transducer& t, std::unique_ptr<Transducer>& holder);

// Renames the one-byte symbols : < > \ # and TAB to their escaped forms (\: \< \>
// \\ \# and a backslash before the TAB), so that Label texts read back as lexicon
// entries give the same Labels. The Labels of the Alphabet are dropped.
void use_notation_names(Alphabet& alphabet);

// Gives an Alphabet the names of use_notation_names for as long as it lives, then
// back the symbols and Labels it had, also when an exception ends its scope.
class NotationNames {
 public:
  explicit NotationNames(Alphabet& alphabet);
  ~NotationNames();
  NotationNames(const NotationNames&) = delete;
  NotationNames& operator=(const NotationNames&) = delete;

 private:
  Alphabet& alphabet_;
  Alphabet kept_;
};

// text as a word in the notation that morvane and analyse/generate read: a backslash
// before each \ : and <, so that every byte reads back as itself.
std::string notation_word(std::string_view text);

// Hands every string of t to `each` as the strings command writes them: t's
// character form, with the names of NotationNames, each string once (a t that is
// not deterministic is minimised first, so that no two paths spell one string), and
// the empty string as "<>" (compile reads an empty line as a comment). A cycle is
// followed once and cut as print_strings cuts it, which sets `cut` in place of a
// warning for each cut (STRINGS_CYCLE_WARNING is the caller's, once). t is left as
// it was, also on an exception.
void list_strings(Transducer& t, const StringHandler& each, bool& cut);

// What a listing of strings that cut a cycle warns of, once, whatever the number of
// cuts.
inline constexpr const char* STRINGS_CYCLE_WARNING =
    "Warning: cyclic transducer: the strings written follow each cycle once (cycles aborted)\n";

// Writes the reachable part of t as a Graphviz DOT graph: a node per state, numbered
// as the text printing numbers them, final states drawn as double circles and the
// start in bold, an edge per arc labelled with its Label's text. Walks t.
void write_dot(std::ostream& out, const Transducer& t);

}  // namespace morvane::tools
