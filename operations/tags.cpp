/*
 * Tells tags from one-byte symbols by the length of their names, and uses that test both to gather
 * the tags on an alphabet's Labels and to split an analysis.
 */
#include "operations/tags.h"

#include <algorithm>
#include <map>

namespace morvane {

bool is_tag(const Alphabet& alphabet, Character c) {
  if (c == 0) return false;
  const char* name = alphabet.symbol_name(c);
  return name == nullptr ? c > 255 : name[0] != 0 && name[1] != 0;
}

std::vector<TagUse> tags_of_labels(const Alphabet& alphabet) {
  // Bits of all Labels merge per Character: a tag left on one Label and right on another ends with
  // sides 3.
  std::map<Character, unsigned> sides;
  for (Label l : alphabet.label_set) {
    if (is_tag(alphabet, left_of(l))) sides[left_of(l)] |= ON_LEFT;
    if (is_tag(alphabet, right_of(l))) sides[right_of(l)] |= ON_RIGHT;
  }
  std::vector<TagUse> tags;
  for (auto [c, on] : sides) tags.push_back({alphabet.character_text(c), on});
  // std::string compares its bytes as unsigned char.
  std::sort(tags.begin(), tags.end(), [](const TagUse& a, const TagUse& b) { return a.name < b.name; });
  return tags;
}

AnalysisParts split_analysis(const Alphabet& alphabet, std::string_view analysis) {
  AnalysisParts parts;
  bool in_lemma = true;
  for (size_t i = 0; i < analysis.size();) {
    size_t length = 1;
    if (analysis[i] == '<') {
      size_t close = analysis.find('>', i + 1);
      // An unclosed '<' gives -1, which the test below rejects as it does epsilon, so the '<'
      // stays a single byte.
      int code = close == std::string_view::npos ? -1 : alphabet.find_symbol(analysis.substr(i, close + 1 - i));
      if (code > 0 && is_tag(alphabet, static_cast<Character>(code))) length = close + 1 - i;
    }
    // Stays false after the first tag, so walk<V>s gives the lemma walk and the rest <V>, s.
    in_lemma = in_lemma && length == 1;
    if (in_lemma)
      parts.lemma += analysis[i];
    else
      parts.rest.emplace_back(analysis.substr(i, length));
    i += length;
  }
  return parts;
}

}  // namespace morvane
