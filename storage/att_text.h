#pragma once
// The AT&T tabular text form that most finite-state toolkits read and write: one
// line "source<TAB>target<TAB>input<TAB>output[<TAB>weight]" per arc and one line
// "state[<TAB>weight]" per final state. The source of the first line is the start
// state. The epsilon symbol is written "@0@" (and read as "@0@", "<eps>" or
// "@_EPSILON_SYMBOL_@"); a space is written as itself and a TAB "@_TAB_@".
//
// The reader also takes the dialects of two toolkits: lttoolbox's lt-print (lines
// that end in a TAB, epsilon written "ε", transducers of several sections separated
// by "--") and OpenFst's fstprint (symbols written as numbers of a symbol table,
// acceptors with one label field).
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

// An OpenFst symbol table: the name of each symbol number.
class NumberedSymbols {
 public:
  // Reads the text form "name<TAB>number" (or blank-separated), one symbol a line.
  // Every error is thrown as "NAME:LINE: message", NAME naming the text.
  NumberedSymbols(std::istream& in, const std::string& name);

  // The name of number, or null when the table lacks it.
  const std::string* name_of(uint64_t number) const { return names_.find(number); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  HashTable<uint64_t, std::string, IdentityHash> names_;
};

// How read_att reads a text.
struct AttReading {
  // Names that this Alphabet knows keep its codes.
  const Alphabet* symbols = nullptr;
  // The label fields of the input (output) column are numbers of this table, 0 being
  // epsilon; null when they are symbol names.
  const NumberedSymbols* input_numbers = nullptr;
  const NumberedSymbols* output_numbers = nullptr;
  // An arc line has one label field, which stands for both sides.
  bool acceptor = false;
  // A weight other than 0 is an error instead of being dropped.
  bool refuse_weights = false;
};

// What the reader noticed and dropped or guessed, for the caller to tell the user.
struct AttFindings {
  unsigned weighted_lines = 0;       // lines whose weight other than 0 was dropped
  unsigned weight_like_outputs = 0;  // arcs of four fields whose output looks like a weight
  std::string first_weight_like;     // the first such output field
  // There are label fields read as names, and every one is a decimal number: the
  // text looks like fstprint's without symbol tables.
  bool numbers_only = false;
};

// Reads AT&T text into a new transducer (not determinised or minimised). Fields are
// separated by TABs, or by blanks on a line without a TAB; a line of three fields is
// an arc whose output equals its input. A one-byte symbol keeps its byte code; a
// symbol that is one multi-byte UTF-8 character becomes a path of one arc per byte,
// the shorter side of a pair padded with epsilon; any longer name is a
// multi-character symbol, put in angle brackets unless it already begins with '<'
// and ends with '>', except a flag diacritic (core/flag_diacritics.h), which keeps
// its name as written and must stand on both sides of its arc. Other markers of
// other toolkits ("@...@", such as the unknown and identity symbols), a symbol named
// "<>" and a NUL byte are refused. Every error is thrown as "NAME:LINE: message",
// NAME naming the text.
std::unique_ptr<Transducer> read_att(std::istream& in, const char* name, const AttReading& reading,
                                     AttFindings& findings);

// How write_att names symbols.
struct AttWriting {
  // A multi-character symbol "<X>" is written X when X reads back as that symbol (X
  // is longer than one character and is not itself bracketed), as the reader got it
  // from a toolkit that writes tags without brackets.
  bool bare_names = false;
};

// Writes the reachable part of t as AT&T text, nodes numbered as the text printing
// numbers them (the root 0), each node's arc lines in ALL_ARCS order followed by
// its final line. Numbers and walks t, advancing its generation counter twice.
// Throws a message for a Character that has no symbol name or whose name cannot
// stand in a field (an empty name, a name holding a TAB or line end, or one that
// reads back as an epsilon or as a marker other than a flag diacritic).
void write_att(std::ostream& out, const Transducer& t, const AttWriting& writing = {});

}  // namespace morvane
