#pragma once
// Reading the byte paths of a transducer as UTF-8 characters. Text is compiled and
// imported one byte a symbol, so a character such as "ä" is a path of two byte
// Labels (and a pair ä:a may be \xC3:a followed by \xA4:<>). Other toolkits and
// readers want the characters: this regroups each side's bytes into them.
#include <memory>

#include "core/transducer.h"

namespace morvane {

// Whether an arc that the root reaches carries a Character whose name is a single
// byte of 0x80 or more, a piece of a UTF-8 character of several bytes; without one,
// t has nothing to regroup. Only reads t.
bool has_utf8_pieces(const Transducer& t);

// A new transducer with the string pairs of t in which, on each side separately,
// the bytes that spell one UTF-8 character of several bytes are one symbol named by
// that character (entered in the result's Alphabet, which starts as a copy of t's);
// a completed character on one side is paired with the next symbol of the other
// side where that side is in the middle of a character, so ä:a is one Label.
// Bytes that spell no character (a lone continuation byte, a character cut short by
// another symbol or by the end of a path) stay byte symbols, and kept_bytes is set.
// The result has epsilon arcs and is not minimal; t is only read.
std::unique_ptr<Transducer> utf8_characters(const Transducer& t, bool& kept_bytes);

}  // namespace morvane
