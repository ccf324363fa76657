#pragma once
// A morphology's left side split into lemmas and tag strings. Every string s on the
// left side is w t, where w, the lemma, is the longest beginning of s made of
// one-byte symbols (no tag: see tags.h) and t, the tag string, is the rest of s:
// empty, or beginning with a tag. Generating every lemma followed by every tag
// string therefore gives every string pair of the morphology. A tag within a lemma
// (lttoolbox's <b/>, a compound marker) ends the lemma, and the rest of that
// string, letters and all, is its tag string. The strings of a morphology with flag
// diacritics are those of its paths whose flags succeed, without the flags, which
// the generator obeys and no word or suffix file holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/transducer.h"

namespace morvane {

// How a set that a cyclic morphology makes infinite is cut to a finite one.
struct StringBound {
  // 0: only where the set is infinite, the arcs that close its cycles in a
  // depth-first walk over its deterministic automaton are dropped (cut_cycles),
  // which keeps the strings that go round no cycle: the minimal automaton for tag
  // strings, the subset construction's for lemmas. Otherwise every string of at most this many
  // symbols, finite set or not.
  uint32_t max_length = 0;
};

struct TagStrings {
  // A minimal acceptor (each Label t:t) of the tag strings, its symbols under the
  // morphology's codes, its Alphabet reduced to the symbols in use.
  std::unique_ptr<Transducer> strings;
  bool cut = false;  // some tag strings were left out by the bound
};

// The tag strings of the morphology's left side. The morphology is walked (its
// counter and marks are overwritten) and not changed otherwise. Throws the message of
// bounded_length for a length bound that makes too large a result, and that of
// eliminate_flags for a flag that has no flag-free counterpart.
TagStrings tag_strings(const Transducer& morphology, const StringBound& bound = {});

struct Lemmas {
  std::vector<std::string> texts;  // the text of each lemma's symbols, in byte order, each once
  bool cut = false;                // some lemmas were left out by the bound
};

// The most lemmas that lemmas() lists.
inline constexpr uint64_t MAX_LEMMAS = 10000000;

// The lemmas of the morphology's left side, as tag_strings walks it. Throws
// "more than 10000000 lemmas, too many to list: ..." when the bound leaves more
// than MAX_LEMMAS (a cyclic morphology's lemmas with their cycles cut can be
// astronomically many), and the message of bounded_length.
Lemmas lemmas(const Transducer& morphology, const StringBound& bound = {});

}  // namespace morvane
