#include "operations/lemma_split.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/flag_diacritics.h"
#include "core/messages.h"
#include "core/string_generation.h"
#include "core/walk.h"
#include "operations/checks.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/eliminate_flags.h"
#include "operations/finite_part.h"
#include "operations/minimise.h"
#include "operations/tags.h"

namespace morvane {

namespace {

// The morphology's left side as an acceptor: its projection, every symbol of the
// morphology named, without the arcs that lead to no final node. Flag diacritics
// read nothing and are not a lemma's letters nor tags: the side is that of the
// paths whose flags succeed, without the flags.
std::unique_ptr<Transducer> left_side(const Transducer& morphology) {
  std::unique_ptr<Transducer> plain = has_flag_diacritics(morphology.alphabet) ? eliminate_flags(morphology) : nullptr;
  auto side = project(plain ? *plain : morphology, true);
  side->alphabet.insert_symbols(morphology.alphabet);
  prune(*side);
  return side;
}

// A deterministic transducer made finite as `bound` says; deterministic too.
std::unique_ptr<Transducer> finite_part(std::unique_ptr<Transducer> deterministic, const StringBound& bound,
                                        bool& cut) {
  cut = false;
  if (bound.max_length > 0) return bounded_length(*deterministic, bound.max_length, cut);
  cut = cut_cycles(*deterministic);
  return deterministic;
}

// Walks the lemma part of a left side: from the root along the arcs that read no
// tag (epsilon arcs included), calling at(node) for every node entered.
template <class At>
struct LemmaPartVisit : PlainVisit {
  const Alphabet& alphabet;
  uint16_t generation;
  At at;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) return false;
    at(node);
    return true;
  }
  bool before_arc(Node&, State&, Arc& arc) { return !is_tag(alphabet, left_of(arc.label)); }
};

template <class At>
void walk_lemma_part(Transducer& side, At at) {
  side.advance_generation();
  LemmaPartVisit<At> visit{{}, side.alphabet, side.generation, std::move(at)};
  walk(side.root, visit);
}

}  // namespace

TagStrings tag_strings(const Transducer& morphology, const StringBound& bound) {
  std::unique_ptr<Transducer> side = left_side(morphology);
  // Where a lemma may end: a final node gives the empty tag string, an arc with a tag
  // the tag strings that begin with that arc.
  bool empty_string = false;
  std::vector<std::pair<Label, Node*>> first_tags;
  walk_lemma_part(*side, [&](Node& node) {
    empty_string |= node.final;
    for (ArcIterator it(node.arcs, LABELLED_ARCS); !it.done(); it.advance())
      if (is_tag(side->alphabet, left_of(it->label))) first_tags.emplace_back(it->label, it->target);
  });
  // The tag strings: a root with those first arcs into a copy of what follows them.
  Transducer set;
  set.alphabet.insert_symbols(side->alphabet);
  set.root.final = empty_string;
  side->advance_generation();
  for (auto [label, target] : first_tags)
    set.root.arcs.add_arc(label, internal::copy_node(*side, *target, set, false, false), set);
  TagStrings result;
  result.strings = finite_part(minimise(set), bound, result.cut);
  if (result.cut || bound.max_length > 0) {
    result.strings->minimised = false;
    result.strings = minimise(*result.strings);
  }
  return result;
}

Lemmas lemmas(const Transducer& morphology, const StringBound& bound) {
  std::unique_ptr<Transducer> side = left_side(morphology);
  // The lemma part alone: a lemma ends where its string ends or a tag follows.
  walk_lemma_part(*side, [&](Node& node) {
    for (ArcIterator it(node.arcs, LABELLED_ARCS); !it.done(); it.advance()) {
      if (!is_tag(side->alphabet, left_of(it->label))) continue;
      node.final = true;
      node.arcs.remove_arc(it.current());
    }
  });
  Lemmas result;
  // Made deterministic, each lemma is one path; minimising would cost much more,
  // since a lemma ends at so many nodes.
  std::unique_ptr<Transducer> finite = finite_part(determinise(*side), bound, result.cut);
  // A bound leaves dead ends, whose paths the listing would follow in vain.
  prune(*finite);
  if (count_paths(*finite, MAX_LEMMAS) > MAX_LEMMAS) {
    thread_local std::string message;
    if (bound.max_length > 0)
      throw_formatted(message, "more than %llu lemmas of at most %u symbols, too many to list: give a smaller length",
                      static_cast<unsigned long long>(MAX_LEMMAS), bound.max_length);
    throw_formatted(message, "%smore than %llu lemmas%s, too many to list: give a bound on their length",
                    result.cut ? "cyclic within its lemmas, and " : "", static_cast<unsigned long long>(MAX_LEMMAS),
                    result.cut ? " go round no cycle" : "");
  }
  print_strings(*finite, [&](std::string_view text) { result.texts.emplace_back(text); });
  std::sort(result.texts.begin(), result.texts.end());
  result.texts.erase(std::unique(result.texts.begin(), result.texts.end()), result.texts.end());
  return result;
}

}  // namespace morvane
