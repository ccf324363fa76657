#pragma once
// The AT&T tabular text form that most finite-state toolkits read and write: one
// line "source<TAB>target<TAB>input<TAB>output[<TAB>weight]" per arc and one line
// "state[<TAB>weight]" per final state. The source of the first line is the start
// state. The epsilon symbol is written "@0@" (and read as "@0@", "<eps>" or
// "@_EPSILON_SYMBOL_@"); a space is written "@_SPACE_@" and a TAB "@_TAB_@".
#include <istream>
#include <memory>
#include <ostream>

#include "core/transducer.h"

namespace morvane {

// Reads AT&T text into a new transducer (not determinised or minimised). Fields are
// separated by TABs, or by blanks on a line without a TAB; a line of three fields is
// an arc whose output equals its input; weights are ignored. A one-byte symbol keeps
// its byte code; a symbol that is one multi-byte UTF-8 character becomes a path of
// one arc per byte, the shorter side of a pair padded with epsilon; any longer name
// is a multi-character symbol, put in angle brackets unless it already begins with
// '<' and ends with '>'. With `symbols`, names that Alphabet knows keep its codes.
// Markers of other toolkits ("@...@", such as the unknown and identity symbols) are
// refused. Every error is thrown as "NAME:LINE: message", NAME naming the text.
std::unique_ptr<Transducer> read_att(std::istream& in, const char* name, const Alphabet* symbols);

// Writes the reachable part of t as AT&T text, nodes numbered as the text printing
// numbers them (the root 0), each node's arc lines in ALL_ARCS order followed by
// its final line. Numbers and walks t, advancing its generation counter twice.
// Throws a message for a Character that has no symbol name or whose name cannot
// stand in a field (an empty name, a name holding a TAB or line end, or one that
// reads back as an epsilon or a marker).
void write_att(std::ostream& out, Transducer& t);

}  // namespace morvane
