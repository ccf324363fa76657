#pragma once
// The two transducers of a run and the work done for one input word.
#include <cstdio>
#include <vector>

#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

class Generator {
 public:
  // Reads the morphology transducer, then the suffix transducer, from the open
  // files (each at its marker byte). A reader message ends the construction.
  Generator(FILE* morphology_file, FILE* suffix_file);

  // Writes every form of `line` (the word in the symbol notation, without its line
  // end): the word's one-path transducer, followed by the suffix transducer,
  // composed with the morphology transducer and minimised, one line per path:
  // right text, TAB, left text. True if at least one line was written.
  bool generate(const char* line, FILE* output);

  Transducer morphology;
  Transducer suffix;

 private:
  // The suffix transducer is read-only during a run, but every word walks it once
  // and so advances its 16-bit generation counter. Before the counter runs out,
  // the marks of all its nodes (listed once here) are cleared and the counter
  // starts again, so a run can handle any number of words.
  void renew_suffix_generations();
  std::vector<Node*> suffix_nodes;
  // The morphology's arcs by left Character, filled as the words reach its nodes.
  ArcIndex morphology_arcs;
};

}  // namespace morvane
