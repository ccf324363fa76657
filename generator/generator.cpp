#include "generator/generator.h"

#include "generator/enumerate.h"
#include "operations/compose.h"
#include "operations/minimise.h"

namespace morvane {

Generator::Generator(FILE* morphology_file, FILE* suffix_file)
    : Generator(std::make_shared<const SharedTransducers>(morphology_file, suffix_file)) {}

Generator::Generator(std::shared_ptr<const SharedTransducers> transducers) : transducers_(std::move(transducers)) {
  morphology_alphabet_.assign_unshared(transducers_->morphology_alphabet());
  suffix_alphabet_.assign_unshared(transducers_->suffix_alphabet());
  reader_ = std::make_unique<WordReader>(morphology_alphabet_, suffix_alphabet_, transducers_->morphology_arcs(),
                                         transducers_->suffix_controls());
  if (transducers_->flagged_arcs()) flag_composer_ = std::make_unique<FlagComposer>(transducers_->flagged_arcs());
}

bool Generator::generate(const char* line, LineSink output) {
  switch (reader_->read(line, word_labels_)) {
    case WordReader::Reading::NO_FORMS:
      return false;
    case WordReader::Reading::FULL_ROAD:
      return generate_in_full(line, output);
    case WordReader::Reading::LABELS:
      break;
  }
  // The full road's transducers with the Alphabet that the word would have there
  // but for new bytes the output does not show.
  auto joined = new_result(&workspace_);
  joined->alphabet.copy(reader_->joined());
  Node* word_end = joined->new_node();
  joined->root.arcs.add_arc(0, word_end, *joined);
  for (Label l : word_labels_) {
    Node* next = joined->new_node();
    word_end->arcs.add_arc(l, next, *joined);
    word_end = next;
  }
  word_end->arcs.add_arc(0, transducers_->suffix_root(), *joined);
  return compose_and_enumerate(std::move(joined), output);
}

bool Generator::generate_in_full(const char* line, LineSink output) {
  // What concatenating the word's one-path transducer with the suffix transducer
  // gives, built at once: an epsilon arc to the word's path, read in the extended
  // notation into a copy of the morphology's Alphabet, then the suffix's symbols and
  // Labels, and an epsilon arc from the end of the path to the suffix's copy. The
  // joined transducer is only composed, and composition reads its operands
  // without marking them, so every word is joined to the one shared copy.
  auto joined = new_result(&workspace_);
  joined->alphabet.copy(morphology_alphabet_);
  Node* word_start = joined->new_node();
  joined->root.arcs.add_arc(0, word_start, *joined);
  Node& word_end = joined->add_path(*word_start, line, true);
  joined->alphabet.copy(suffix_alphabet_);
  word_end.arcs.add_arc(0, transducers_->suffix_root(), *joined);
  return compose_and_enumerate(std::move(joined), output);
}

bool Generator::compose_and_enumerate(std::unique_ptr<Transducer> joined, LineSink output) {
  auto composed = flag_composer_ ? flag_composer_->compose(*joined, morphology_alphabet_, &workspace_)
                                 : compose(*joined, morphology_alphabet_, transducers_->morphology_arcs(), &workspace_);
  joined.reset();
  // A composition that accepts one Label sequence gives the one line of that path.
  if (std::optional<bool> written = single_path_.write(*composed, output)) return *written;
  // The minimal transducer's symbols are only looked up by name, so its Alphabet
  // need not be cut down to the symbols in use, nor be carried through every pass:
  // the lines are the same.
  auto minimal = internal::minimise_for_lookups(*composed, {.workspace = &workspace_});
  composed.reset();
  return enumerate(*minimal, output, true, enumeration_);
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
