#pragma once
// The work done for one input word, over the two transducers of a run.
//
// The transducers are a SharedTransducers, which Generators share and only read;
// a Generator owns everything that generating a word writes: unshared copies of
// the two Alphabets (whose states remember results), the word's transducers and
// the scratch memory of the operations. So several threads may generate at the
// same time, each with its own Generator over one SharedTransducers; one Generator
// serves one call at a time (it may move from one thread to another between calls).
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/transducer.h"
#include "generator/enumerate.h"
#include "generator/shared_transducers.h"
#include "generator/single_path.h"
#include "generator/word_reader.h"
#include "operations/flag_composition.h"
#include "operations/workspace.h"

namespace morvane {

class Generator {
 public:
  // Reads the morphology transducer, then the suffix transducer, from the open
  // files (each at its marker byte). A reader message ends the construction.
  Generator(FILE* morphology_file, FILE* suffix_file);
  // A Generator over transducers that other Generators may share.
  explicit Generator(std::shared_ptr<const SharedTransducers> transducers);

  // Writes every form of `line` (the word in the symbol notation, without its line
  // end): the word's one-path transducer, followed by the suffix transducer,
  // composed with the morphology transducer and minimised, one line per path:
  // right text, TAB, left text. True if at least one line was written. `output` is
  // a FILE* or a LineSink that takes the lines. The flag diacritics of a morphology
  // with flags are obeyed: the lines are those of the same morphology with its flags
  // eliminated.
  bool generate(const char* line, LineSink output);

  // Takes one form: the right text of a path (the form) and its left text (the
  // word with its tags), without separators; the texts change after the call.
  using FormHandler = std::function<void(std::string_view form, std::string_view analysis)>;

  // Hands every form of `line` to `each`, in the order of the lines that
  // generate(line, output) writes, with the same messages thrown. True if there
  // was a form.
  bool generate(const char* line, const FormHandler& each);

  // The forms of `line` as (form, analysis) pairs, in that order; empty when the
  // word has none.
  std::vector<std::pair<std::string, std::string>> forms(const char* line);

  // The transducers, to be shared with further Generators.
  const std::shared_ptr<const SharedTransducers>& transducers() const { return transducers_; }
  // This Generator's own copy of the morphology's Alphabet, for reading words as
  // it reads them; like the Generator, used by one thread at a time (copying from
  // an Alphabet writes to its states).
  const Alphabet& morphology_alphabet() const { return morphology_alphabet_; }

 private:
  std::shared_ptr<const SharedTransducers> transducers_;
  Alphabet morphology_alphabet_;
  Alphabet suffix_alphabet_;
  // generate() by the full road: the word read into a copy of the morphology's
  // Alphabet.
  bool generate_in_full(const char* line, LineSink output);
  // The rest of either road: `joined`, the word followed by the suffix transducer,
  // composed with the morphology, minimised and enumerated.
  bool compose_and_enumerate(std::unique_ptr<Transducer> joined, LineSink output);

  // Tells which words may take the short road, and reads them.
  std::unique_ptr<WordReader> reader_;
  // A morphology with flag arcs is composed with obeying them, by this in place of
  // the arc index; null for one without.
  std::unique_ptr<FlagComposer> flag_composer_;
  // Scratch memory kept from one word to the next.
  Workspace workspace_;
  EnumerationScratch enumeration_;
  SinglePathRoad single_path_;
  std::vector<Label> word_labels_;
};

}  // namespace morvane
