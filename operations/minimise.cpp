#include "operations/minimise.h"

#include "core/hash_table.h"
#include "core/label_set.h"
#include "core/walk.h"
#include "operations/acyclic_minimisation.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/reverse.h"

namespace morvane {

namespace internal {

// The named Characters met by collect_symbols. Their order of iteration is the
// order in which the reduced Alphabet enters them; the names themselves are taken
// from the Alphabet then.
using UsedSymbols = HashTable<Character, bool, IdentityHash>;

// Enters the Label of every arc reachable from node, not yet entered by the
// current walk, into labels, and each of its Characters that has a name in t's
// Alphabet into symbols. The caller has advanced t's generation counter.
void collect_symbols(Transducer& t, Node& node, UsedSymbols& symbols, LabelSet& labels);

}  // namespace internal

std::unique_ptr<Transducer> minimise(const Transducer& operand, const MinimiseOptions& options) {
  if (operand.minimised) return copy(operand);
  std::unique_ptr<Transducer> result = minimise_keeping_alphabet(operand, options);
  reduce_alphabet(*result);
  return result;
}

namespace {

// The four passes, each intermediate with its source's Alphabet when
// `with_alphabets`, else with none.
std::unique_ptr<Transducer> four_passes(const Transducer& operand, const MinimiseOptions& options,
                                        bool with_alphabets) {
  Workspace* workspace = options.workspace;
  auto reverse_pass = [&](const Transducer& t) {
    if (!with_alphabets) return internal::reverse_graph(t, workspace);
    return workspace != nullptr ? reverse(t, *workspace) : reverse(t);
  };
  // Each determinisation reads a reversal made just for it, whose `forward` links
  // are free.
  auto determinise_pass = [&](const Transducer& t) {
    return internal::determinise_with_free_links(t, options, with_alphabets);
  };
  // Each intermediate goes as soon as the next exists: at most two live at once.
  std::unique_ptr<Transducer> reversed = reverse_pass(operand);
  std::unique_ptr<Transducer> determinised = determinise_pass(*reversed);
  reversed.reset();
  reversed = reverse_pass(*determinised);
  determinised.reset();
  std::unique_ptr<Transducer> result = determinise_pass(*reversed);
  reversed.reset();
  result->minimised = true;
  return result;
}

}  // namespace

std::unique_ptr<Transducer> minimise_keeping_alphabet(const Transducer& operand, const MinimiseOptions& options) {
  return four_passes(operand, options, true);
}

std::unique_ptr<Transducer> internal::minimise_for_lookups(const Transducer& operand, const MinimiseOptions& options) {
  // The passes count the nodes they make for a caller who asks; the direct way
  // makes none of theirs.
  if (options.counter == nullptr) {
    if (auto direct = minimise_acyclic(operand, options.workspace)) return direct;
  }
  std::unique_ptr<Transducer> result = four_passes(operand, options, false);
  result->alphabet.copy(operand.alphabet);
  return result;
}

void reduce_alphabet(Transducer& t) {
  internal::UsedSymbols symbols(100);
  LabelSet labels;
  t.advance_generation();
  internal::collect_symbols(t, t.root, symbols, labels);
  std::vector<Character> codes;
  codes.reserve(symbols.size());
  symbols.for_each([&](Character c, bool) { codes.push_back(c); });
  t.alphabet.restrict_symbols(codes);
  t.alphabet.label_set.clear();
  t.alphabet.label_set.insert_all(labels);
}

namespace {

struct CollectSymbols : PlainVisit {
  Transducer& t;
  internal::UsedSymbols& symbols;
  LabelSet& labels;

  bool enter(Node& node, State*, Arc*, State&, Result&) { return !Transducer::was_visited(node, t.generation); }
  bool before_arc(Node&, State&, Arc& arc) {
    labels.insert(arc.label);
    for (Character c : {right_of(arc.label), left_of(arc.label)}) {
      if (symbols.find(c) == nullptr && t.alphabet.symbol_name(c) != nullptr) symbols.insert(c, true);
    }
    return true;
  }
};

}  // namespace

void internal::collect_symbols(Transducer& t, Node& node, UsedSymbols& symbols, LabelSet& labels) {
  CollectSymbols visit{{}, t, symbols, labels};
  walk(node, visit);
}

}  // namespace morvane
