#include "generator/generator.h"

#include "generator/enumerate.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/minimise.h"

namespace morvane {

Generator::Generator(FILE* morphology_file, FILE* suffix_file, std::shared_ptr<const ArcIndex> shared_arcs)
    : morphology(morphology_file), suffix(suffix_file), morphology_arcs(std::move(shared_arcs)) {
  if (!morphology_arcs) morphology_arcs = std::make_shared<const ArcIndex>(morphology);
  suffix.advance_generation();
  suffix_copy_root = internal::copy_node(suffix, suffix.root, suffix_copy, false, false);
  reader = std::make_unique<WordReader>(morphology, suffix, *morphology_arcs);
}

bool Generator::generate(const char* line, LineSink output) {
  switch (reader->read(line, word_labels)) {
    case WordReader::Reading::NO_FORMS:
      return false;
    case WordReader::Reading::FULL_ROAD:
      return generate_in_full(line, output);
    case WordReader::Reading::LABELS:
      break;
  }
  // The full road's transducers with the Alphabet that the word would have there
  // but for new bytes the output does not show.
  auto joined = new_result(&workspace);
  joined->alphabet.copy(reader->joined());
  Node* word_end = joined->new_node();
  joined->root.arcs.add_arc(0, word_end, *joined);
  for (Label l : word_labels) {
    Node* next = joined->new_node();
    word_end->arcs.add_arc(l, next, *joined);
    word_end = next;
  }
  word_end->arcs.add_arc(0, suffix_copy_root, *joined);
  return compose_and_enumerate(std::move(joined), output);
}

bool Generator::generate_in_full(const char* line, LineSink output) {
  // What concatenating the word's one-path transducer with the suffix transducer
  // gives, built at once: an epsilon arc to the word's path, read in the extended
  // notation into a copy of the morphology's Alphabet, then the suffix's symbols and
  // Labels, and an epsilon arc from the end of the path to the suffix's copy.
  auto joined = new_result(&workspace);
  joined->alphabet.copy(morphology.alphabet);
  Node* word_start = joined->new_node();
  joined->root.arcs.add_arc(0, word_start, *joined);
  Node& word_end = joined->add_path(*word_start, line, true);
  joined->alphabet.copy(suffix.alphabet);
  word_end.arcs.add_arc(0, suffix_copy_root, *joined);
  return compose_and_enumerate(std::move(joined), output);
}

bool Generator::compose_and_enumerate(std::unique_ptr<Transducer> joined, LineSink output) {
  auto composed = compose(*joined, morphology, {.second_arcs = morphology_arcs.get(), .workspace = &workspace});
  joined.reset();
  // The minimal transducer's symbols are only looked up by name, so its Alphabet
  // need not be cut down to the symbols in use: the lines are the same.
  auto minimal = minimise_keeping_alphabet(*composed, {.workspace = &workspace});
  composed.reset();
  return enumerate(*minimal, output, true, visit_counts);
}

bool Generator::generate(const char* line, const FormHandler& each) {
  // The lines end with their separators: a TAB after the form, '\n' after the
  // analysis.
  auto take = [&each](std::string_view right, std::string_view left) {
    each(right.substr(0, right.size() - 1), left.substr(0, left.size() - 1));
  };
  using Take = decltype(take);
  LineSink sink(
      [](void* context, std::string_view right, std::string_view left) { (*static_cast<Take*>(context))(right, left); },
      &take);
  return generate(line, sink);
}

std::vector<std::pair<std::string, std::string>> Generator::forms(const char* line) {
  std::vector<std::pair<std::string, std::string>> found;
  generate(line, [&](std::string_view form, std::string_view analysis) { found.emplace_back(form, analysis); });
  return found;
}

}  // namespace morvane
