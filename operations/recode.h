#pragma once
// Re-coding a transducer's symbols by name, so that transducers made apart (each
// giving its own codes to its multi-character symbols) can be combined.
#include <memory>

#include "core/alphabet.h"
#include "core/transducer.h"

namespace morvane {

// True when the two Alphabets never disagree: no name has two different codes in
// them and no code names two different symbols. Operations that combine two
// transducers need this of their operands' Alphabets.
bool same_codes(const Alphabet& a, const Alphabet& b);

// A copy of source (walked once, as copy walks it) whose every Character is re-coded
// by its name to the code that `codes` gives that name; a name that `codes` lacks
// gets a free code the way add_symbol gives one. The result's Alphabet holds the
// symbols of `codes`, then those of source, and source's Labels re-coded, but none of
// the Labels of `codes`. A Character without a name keeps its code. Throws the
// messages of add_symbol, such as the clash of a one-byte name with a symbol of
// `codes` that has that byte's code.
std::unique_ptr<Transducer> recode(const Transducer& source, const Alphabet& codes);

}  // namespace morvane
