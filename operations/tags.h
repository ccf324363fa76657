#pragma once
// Tags: the multi-character symbols of a transducer, such as <N> or <+Pl>, as
// opposed to its one-byte symbols, the characters that words are spelt with.
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/types.h"

namespace morvane {

// True when c is a tag in `alphabet`: a symbol whose name is longer than one byte,
// or a Character above 255 that has no name. Epsilon (0) is no tag.
bool is_tag(const Alphabet& alphabet, Character c);

// The sides of the Labels a tag stands on, as bits.
enum TagSides : unsigned { ON_LEFT = 1, ON_RIGHT = 2 };

struct TagUse {
  std::string name;
  unsigned sides;  // ON_LEFT, ON_RIGHT or both
};

// Every tag on the Labels of the Label set of `alphabet`, with the sides it stands
// on, ordered by name (bytes compared unsigned).
std::vector<TagUse> tags_of_labels(const Alphabet& alphabet);

// An analysis (a left-side text, such as walk<V><Past>) split into its lemma, the
// text before its first tag, and the symbols after it, each its name: a "<...>" name
// that `alphabet` knows is one symbol, every other byte one of its own.
struct AnalysisParts {
  std::string lemma;
  std::vector<std::string> rest;
};
AnalysisParts split_analysis(const Alphabet& alphabet, std::string_view analysis);

}  // namespace morvane
