#include "generator/word_reader.h"

namespace morvane {

WordReader::WordReader(const Alphabet& morphology, const Alphabet& suffix, const ArcIndex& morphology_arcs,
                       std::bitset<32> suffix_controls)
    : morphology_(morphology), suffix_(suffix), arcs_(morphology_arcs) {
  try {
    joined_.copy(morphology_);
    joined_.copy(suffix_);
  } catch (const char*) {
    joins_ = false;
    return;
  }
  for (unsigned b = 1; b < 32; ++b) {
    const char name[2] = {static_cast<char>(b), 0};
    if (suffix_controls.test(b) || arcs_.has_character(static_cast<Character>(b))) continue;
    if (joined_.symbol_name(static_cast<Character>(b)) == nullptr && joined_.find_symbol(name, name + 1) < 0)
      joined_.define_symbol(name, static_cast<Character>(b));
  }
}

WordReader::Reading WordReader::read(const char* line, std::vector<Label>& labels) const {
  labels.clear();
  if (!joins_) return Reading::FULL_ROAD;
  std::bitset<256> new_bytes;
  // The full road enters a byte that names no symbol, unless it is 0 or its code
  // names another symbol: then it throws, and so does this reading, to hand the
  // word to the full road.
  auto unknown = [&](unsigned char b) -> int {
    if (b == 0 || morphology_.symbol_name(b) != nullptr) throw "a byte that cannot be entered";
    new_bytes.set(b);
    return b;
  };
  bool forms_possible = true;
  try {
    const char* cursor = line;
    for (Label l; (l = morphology_.read_label(cursor, true, unknown)) != 0;) {
      labels.push_back(l);
      if (right_of(l) != 0 && !arcs_.has_left(right_of(l))) forms_possible = false;
    }
  } catch (const char*) {
    return Reading::FULL_ROAD;
  }
  if (new_bytes.any() && new_bytes_matter(new_bytes, forms_possible)) return Reading::FULL_ROAD;
  return forms_possible ? Reading::LABELS : Reading::NO_FORMS;
}

bool WordReader::new_bytes_matter(const std::bitset<256>& new_bytes, bool forms_possible) const {
  for (unsigned b = 1; b < 256; ++b) {
    if (!new_bytes.test(b)) continue;
    const char name[2] = {static_cast<char>(b), 0};
    // The join enters every symbol of the suffix transducer's Alphabet with its
    // code: it fails where that Alphabet gives the byte's name another code, or
    // the byte's code another name.
    const int code = suffix_.find_symbol(name, name + 1);
    if (code >= 0 && code != static_cast<int>(b)) return true;
    const char* named = suffix_.symbol_name(static_cast<Character>(b));
    if (named != nullptr && code < 0) return true;
    // A form written with the byte shows its name, which joined() lacks only
    // where an arc carries the byte's code without one.
    if (forms_possible && joined_.symbol_name(static_cast<Character>(b)) == nullptr && b < 32) return true;
  }
  return false;
}

}  // namespace morvane
