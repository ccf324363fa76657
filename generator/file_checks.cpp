/*
 * Compares the Alphabets of a morphology and a suffix file for signs that they do not fit, and
 * turns a failure message into hints on what to do. The tag comparison works on names and on the
 * side each tag stands on, while the remedies are picked by searching the message for known texts.
 * Results come back as strings for the caller to show, and an empty one means that there is
 * nothing to say. No state is kept between calls.
 */
#include "generator/file_checks.h"

#include <cstring>
#include <set>

#include "core/alphabet.h"
#include "operations/recode.h"
#include "operations/tags.h"
#include "storage/foreign_files.h"
#include "storage/transducer_file.h"

namespace morvane {

namespace {

// The names, up to five, and how many more there are.
std::string some_of(const std::vector<std::string>& names) {
  // Seven names give the first five parted by commas, then " and 2 more"; exactly five give no
  // such tail.
  std::string text;
  for (size_t i = 0; i < names.size() && i < 5; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > 5) text += " and " + std::to_string(names.size() - 5) + " more";
  return text;
}

// Whether a Label of the set has a one-byte symbol (a letter) on either side.
bool has_letters(const Alphabet& alphabet) {
  // Code 0 is skipped because it stands for no symbol, so a Label that pairs a tag with nothing
  // does not count as a letter.
  for (Label l : alphabet.label_set)
    for (Character c : {left_of(l), right_of(l)})
      if (c != 0 && !is_tag(alphabet, c)) return true;
  return false;
}

// Messages may have the name of a file, or of an input line, in front.
bool holds(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

}  // namespace

// At most one warning comes back, the first that applies: swapped files, a morphology the wrong
// way round, then tags missing on its left. The swap goes first because a swapped pair can have
// missing tags too, and would then get the advice on those instead.
std::vector<std::string> mismatch_warnings(const Alphabet& m, const Alphabet& s, const std::string& morphology_name,
                                           const std::string& suffix_name) {
  if (m.label_set.size() == 0 || s.label_set.size() == 0) return {};
  std::vector<TagUse> suffix_tags = tags_of_labels(s);
  if (!has_letters(m) && !suffix_tags.empty() && has_letters(s))
    return {"the morphology " + morphology_name + " holds only tags, as a suffix file does, and the suffix file " +
            suffix_name + " holds letters, as a morphology does: the two files look swapped (morvane MORPHOLOGY " +
            "SUFFIXES ...)"};
  std::set<std::string> left, right;
  // The sides are bits, so a tag used on both sides enters both sets.
  for (const TagUse& tag : tags_of_labels(m)) {
    if (tag.sides & ON_LEFT) left.insert(tag.name);
    if (tag.sides & ON_RIGHT) right.insert(tag.name);
  }
  // The suffixes' right side meets the morphology's left side.
  std::vector<std::string> missing;
  bool all_on_the_right = true;
  for (const TagUse& tag : suffix_tags) {
    // A tag that stands only on the suffixes' left side does not meet the morphology, so it is
    // passed over.
    if (!(tag.sides & ON_RIGHT) || left.count(tag.name)) continue;
    missing.push_back(tag.name);
    // One missing tag that the right side lacks as well makes this false for good: with <N> on the
    // right and <Pl> nowhere, both are reported as not on the left, without the advice to invert.
    all_on_the_right = all_on_the_right && right.count(tag.name);
  }
  if (missing.empty()) return {};
  std::string tags =
      (missing.size() == 1 ? "the tag " : "the tags ") + some_of(missing) + " of the suffix file " + suffix_name;
  if (all_on_the_right)
    return {tags + (missing.size() == 1 ? " stands" : " stand") + " only on the right side of the morphology " +
            morphology_name + ": the morphology may be the wrong way round (its left side must hold the words " +
            "with their tags); morvane-fst invert " + morphology_name + " -o OUT turns it round"};
  return {tags + (missing.size() == 1 ? " is" : " are") + " not on the left side of the morphology " + morphology_name +
          ", so no word gets a form with " + (missing.size() == 1 ? "it" : "them")};
}

std::string missing_cells_warning(const std::vector<std::string>& outside, const std::string& layout_name,
                                  const std::string& suffix_name) {
  if (outside.empty()) return "";
  bool one = outside.size() == 1;
  return layout_name + ": " + (one ? "the cell " : "the cells ") + some_of(outside) +
         (one ? " is no tag string of " : " are no tag strings of ") + "the suffix file " + suffix_name +
         ", so no word has a form there";
}

bool codes_differ(const Alphabet& morphology, const Alphabet& suffixes) { return !same_codes(morphology, suffixes); }

std::vector<std::string> failure_remedies(const char* message, bool codes_differ, const std::string& morphology_name,
                                          const std::string& suffix_name) {
  std::vector<std::string> remedies;
  if (holds(message, NOT_A_TRANSDUCER_FILE)) {
    // The file the message names, or both when it names none.
    std::vector<const std::string*> files;
    // The prefix must be the whole name with ": " after it, so for "m.fst" seven characters are
    // compared. substr stops at the end of a shorter message, which then just compares unequal.
    for (const std::string* name : {&morphology_name, &suffix_name})
      if (std::string_view(message).substr(0, name->size() + 2) == *name + ": ") files.push_back(name);
    if (files.empty()) files = {&morphology_name, &suffix_name};
    for (const std::string* name : files)
      if (std::optional<ForeignFile> foreign = recognise_foreign_file(*name))
        remedies.push_back(*name + " is " + foreign_file_advice(*name, *foreign));
    return remedies;
  }
  // Both conditions are needed: a clash while the two files agree on their codes has another
  // cause, which recoding the suffix file would not cure.
  if (is_code_clash(message) && codes_differ)
    remedies.push_back("the morphology " + morphology_name + " and the suffix file " + suffix_name +
                       " give their symbols different codes; make the suffix file with the morphology's codes: "
                       "morvane-fst recode --symbols " +
                       morphology_name + " " + suffix_name + " -o OUT (or morvane-fst compile --symbols " +
                       morphology_name + " LEXICON)");
  return remedies;
}

}  // namespace morvane
