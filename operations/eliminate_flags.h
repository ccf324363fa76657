#pragma once
// Flag elimination: the flag-free transducer of a transducer with flag diacritics
// (core/flag_diacritics.h).
#include <memory>
#include <string>
#include <vector>

#include "core/transducer.h"

namespace morvane {

// A transducer with the string pairs of t's paths whose flags all succeed, and no
// flags: each node of t is joined with every flag setting that reaches it, and a
// flag arc becomes an epsilon arc where its flag succeeds on the setting and is left
// out where it fails; every other arc keeps its Label. With `features`, only the
// flags of those features are eliminated, and the others stay ordinary symbols (to
// be obeyed later). The result is neither determinised nor minimised; its Alphabet
// is t's without the Labels of the eliminated flags. t is only read. Throws a
// message for a feature named that no flag of t has ("no flag diacritic has the
// feature F"), and for an arc with a flag to eliminate on one side only or with two
// different flags, which have no flag-free counterpart.
std::unique_ptr<Transducer> eliminate_flags(const Transducer& t, const std::vector<std::string>* features = nullptr);

}  // namespace morvane
