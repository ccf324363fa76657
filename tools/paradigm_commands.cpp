// The commands that take a morphology apart for paradigms: its tags, its lemmas and
// its tag strings, and the re-coding of a file to a morphology's codes.
#include <string>

#include "core/messages.h"
#include "core/notices.h"
#include "core/word_forms.h"
#include "operations/checks.h"
#include "operations/lemma_split.h"
#include "operations/minimise.h"
#include "operations/recode.h"
#include "operations/tags.h"
#include "tools/commands.h"
#include "tools/display.h"
#include "tools/files.h"

namespace morvane::tools {

namespace {

// Warns that a bound left strings out of the set.
void tell_cut(const Arguments& arguments, SplitSet set) {
  // The bound given on the command line decides the wording; the last argument is the option that
  // the message recommends when no bound was given.
  notify(NoticeKind::WARNING, "morvane-fst: warning: " + display_name(arguments.file(0)) + ": " +
                                  cut_set_warning(set, arguments.max_length, "--max-length N") + "\n");
}

}  // namespace

// Changes the caller's t: dead ends are cut and the alphabet reduced before the tags are read from
// it, so a tag that occurs on no complete path is not reported.
std::vector<TagUse> tags_on_paths(Transducer& t) {
  prune(t);
  reduce_alphabet(t);
  return tags_of_labels(t.alphabet);
}

// sides is a set of bits: both bits give "both", ON_LEFT alone "left", and whatever remains
// "right".
const char* side_name(unsigned sides) {
  if (sides == (ON_LEFT | ON_RIGHT)) return "both";
  return sides == ON_LEFT ? "left" : "right";
}

// A max_length of 0 means that no bound was set, so the strings left out are those that go round a
// cycle. With LEMMAS and 5 the text is "lemmas of more than 5 symbols were left out", and keep_all
// is not used. The file name and the line end are the caller's to add.
std::string cut_set_warning(SplitSet set, uint32_t max_length, const char* keep_all) {
  const char* what = set == SplitSet::LEMMAS ? "lemmas" : "tag strings";
  if (max_length > 0)
    return std::string(what) + " of more than " + std::to_string(max_length) + " symbols were left out";
  const char* where = set == SplitSet::LEMMAS ? "within its lemmas (a guesser, for instance)"
                                              : "after a tag (compounding, for instance)";
  return std::string("the morphology is cyclic ") + where + ", so its " + what +
         " are endless: those that go round a cycle were left out (" + keep_all +
         " keeps every one of at most N symbols instead)";
}

void run_tags(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  std::vector<TagUse> tags = tags_on_paths(*t);
  // Made after tags_on_paths, which alters the alphabet that the names come from. The false is the
  // place of fold_case: tags keep their case.
  WordForms names(t->alphabet, WordOptions{arguments.bare_names, false});
  std::string text;
  for (const TagUse& tag : tags)
    text += names.result(tag.name, LetterCase::AS_IT_IS) + "\t" + side_name(tag.sides) + "\n";
  write_text(arguments.output, text);
}

void run_lemmas(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  Lemmas found;
  try {
    found = lemmas(*t, StringBound{arguments.max_length});
  } catch (const char* message) {
    // main catches a bare const char*, so the text has to outlive this frame; a local string would
    // be destroyed while the exception unwinds the stack.
    static std::string slot;
    throw_formatted(slot, "%s: %s (--max-length N)", display_name(arguments.file(0)).c_str(), message);
  }
  // A cut set is still written; the warning tells that it is not complete.
  if (found.cut) tell_cut(arguments, SplitSet::LEMMAS);
  std::string text;
  size_t unwritten = 0;
  for (const std::string& lemma : found.texts) {
    // Written out, such a lemma would look like two entries. It is counted here, and one warning
    // after the loop gives the total.
    if (lemma.find('\n') != std::string::npos) {
      ++unwritten;
      continue;
    }
    text += notation_word(lemma) + "\n";
  }
  if (unwritten > 0)
    notify(NoticeKind::WARNING, "morvane-fst: warning: " + display_name(arguments.file(0)) + ": " +
                                    std::to_string(unwritten) + (unwritten == 1 ? " lemma holds" : " lemmas hold") +
                                    " a line end, which no line of words can hold; left out\n");
  write_text(arguments.output, text);
}

// Unlike the lemmas, the tag strings are stored as a transducer, not as lines of text. A message
// thrown by tag_strings goes up to main as it is, without the file name.
void run_suffixes(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  TagStrings found = tag_strings(*t, StringBound{arguments.max_length});
  if (found.cut) tell_cut(arguments, SplitSet::TAG_STRINGS);
  store(*found.strings, arguments.output);
}

// The --symbols file lends its codes alone; the transducer that is re-coded and stored is the
// first file. The option is checked before either file is read.
void run_recode(const Arguments& arguments) {
  if (arguments.symbols.empty()) throw "recode: name the file whose codes to take with --symbols FILE";
  std::unique_ptr<Transducer> codes = read_transducer(arguments.symbols);
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  std::unique_ptr<Transducer> recoded;
  try {
    recoded = recode(*t, codes->alphabet);
  } catch (const char* message) {
    // Static for the same reason as in run_lemmas: the message is read after this function has
    // been left.
    static std::string slot;
    throw_formatted(slot, "%s: its symbols cannot be re-coded by name to the codes of %s (%s)",
                    display_name(arguments.file(0)).c_str(), display_name(arguments.symbols).c_str(), message);
  }
  store_minimal(*recoded, arguments.output);
}

}  // namespace morvane::tools
