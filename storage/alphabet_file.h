#pragma once
// What the alphabet section of a transducer file can hold.
#include "core/alphabet.h"

namespace morvane {

// Throws a message when the Alphabet has more symbols or Labels than the 16-bit
// counts of the alphabet section can describe (65535 each), or a symbol name longer
// than the reader accepts (99999 bytes). The writer checks this before it writes
// anything, so no file that cannot be read back is ever produced.
void check_storable(const Alphabet& alphabet);

}  // namespace morvane
