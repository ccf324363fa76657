#pragma once
// The two transducers of a run and the work done for one input word.
//
// A Generator owns everything that generating a word writes: its transducers (whose
// generation marks and `forward` links the walks rewrite) and the scratch memory of
// the operations. Generators share at most the morphology's arc index, which is
// only read, so several threads may generate at the same time, each with its own
// Generator; one Generator serves one call at a time.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/transducer.h"
#include "generator/enumerate.h"
#include "generator/word_reader.h"
#include "operations/arc_index.h"
#include "operations/workspace.h"

namespace morvane {

class Generator {
 public:
  // Reads the morphology transducer, then the suffix transducer, from the open
  // files (each at its marker byte). A reader message ends the construction. The
  // morphology's arc index is made, or with `shared_arcs` (the index of a
  // Generator that read the same morphology bytes) shared.
  Generator(FILE* morphology_file, FILE* suffix_file, std::shared_ptr<const ArcIndex> shared_arcs = nullptr);

  // Writes every form of `line` (the word in the symbol notation, without its line
  // end): the word's one-path transducer, followed by the suffix transducer,
  // composed with the morphology transducer and minimised, one line per path:
  // right text, TAB, left text. True if at least one line was written. `output` is
  // a FILE* or a LineSink that takes the lines.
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

  Transducer morphology;
  Transducer suffix;

  // The morphology's arcs by left Character, copied once into arrays; to be shared
  // with further Generators of the same morphology.
  const std::shared_ptr<const ArcIndex>& morphology_index() const { return morphology_arcs; }

 private:
  // The copy of the suffix transducer that concatenation makes, made once: every
  // word is joined to it, with the result that concatenating the word with `suffix`
  // gives. The joined transducer is only composed, and composition reads its
  // operands without marking them, so the words share this copy.
  Transducer suffix_copy;
  Node* suffix_copy_root;
  std::shared_ptr<const ArcIndex> morphology_arcs;
  // generate() by the full road: the word read into a copy of the morphology's
  // Alphabet.
  bool generate_in_full(const char* line, LineSink output);
  // The rest of either road: `joined`, the word followed by the suffix transducer,
  // composed with the morphology, minimised and enumerated.
  bool compose_and_enumerate(std::unique_ptr<Transducer> joined, LineSink output);

  // Tells which words may take the short road, and reads them.
  std::unique_ptr<WordReader> reader;
  // Scratch memory kept from one word to the next.
  Workspace workspace;
  VisitCounts visit_counts{100};
  std::vector<Label> word_labels;
};

}  // namespace morvane
