#pragma once
// Lexicons: the readable text form from which morvane-fst compiles transducers.
//
// One entry per line. Empty lines and lines that begin with '#' are comments. An
// entry is a string in the extended symbol notation (a:b pairs, "<>" for epsilon, a
// backslash taking the next byte literally), for instance walk<V>:<><3sg>:s. An
// entry may instead hold two sides separated by a TAB, such as
// "mouse<N><Pl><TAB>mice": each side is a sequence of symbols (a colon is an ordinary
// character there), and the sides are paired symbol by symbol, the shorter one
// padded with epsilon. Every "<...>" name that appears in the lexicon is a
// multi-character symbol.
#include <memory>
#include <ostream>

#include "core/transducer.h"
#include "tools/files.h"

namespace morvane::tools {

// The letter tree of the lexicon's entries (not minimised). The "<...>" names are
// entered first, in their order of appearance: a name that `symbols` holds keeps its
// code there, every other one gets a fresh code. Each bad line is written to
// `errors` as "NAME:LINE: message"; if there was one, a message naming the number
// of bad lines is thrown after the whole lexicon has been read. While the entries
// are added, their count is shown as Progress (unless `quiet`).
std::unique_ptr<Transducer> compile_lexicon(InputText& lexicon, const Alphabet* symbols, std::ostream& errors,
                                            bool quiet);

}  // namespace morvane::tools
