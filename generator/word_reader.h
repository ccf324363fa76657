#pragma once
// Reads an input word for the generator without entering anything into an
// Alphabet, and tells what generating it can come to, so that most words take a
// shorter road than the full one with the same output.
//
// The full road reads the word into a copy of the morphology's Alphabet, entering
// every byte that names no symbol there (a new byte), joins that Alphabet with the
// suffix transducer's, and composes the word's path, followed by the suffix
// transducer, with the morphology. Every path of the composition takes every arc
// of the word: an arc whose right Character is not the left Character of any arc
// of the morphology ends every path, and no form comes out. A new byte is named by
// itself; the name changes what is written only for a byte below 32, which is
// written \N without a name. So the other words can be composed with one Alphabet,
// the morphology's joined with the suffix transducer's, and each control byte
// that names nothing there named by itself -- unless an arc of the two
// transducers carries that byte's code without a name, which is then written \N.
#include <bitset>
#include <vector>

#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

class WordReader {
 public:
  // What the full road makes of a word.
  enum class Reading {
    // No form and no message: generating the word writes nothing.
    NO_FORMS,
    // No message; the forms are those of the word's Labels composed with the
    // Alphabet of joined().
    LABELS,
    // Anything else (a message, or a new byte that the forms may name): only the
    // full road can tell.
    FULL_ROAD,
  };

  // For the Alphabets of the morphology and the suffix transducer of a generator,
  // the morphology's arc index and the control Characters (below 32) that arcs of
  // the suffix transducer carry; the first three outlive the reader. The
  // Alphabets are copied from (whose states remember it): a Generator's own.
  WordReader(const Alphabet& morphology, const Alphabet& suffix, const ArcIndex& morphology_arcs,
             std::bitset<32> suffix_controls);
  WordReader(const WordReader&) = delete;
  WordReader& operator=(const WordReader&) = delete;

  // Reads `line` in the extended notation against the morphology's Alphabet, as
  // the full road does, into `labels`.
  Reading read(const char* line, std::vector<Label>& labels) const;

  // The morphology's Alphabet joined with the suffix transducer's, as every word
  // without new bytes has it after the join, and the control bytes named as
  // above: the names of every Character of a word read as LABELS.
  const Alphabet& joined() const { return joined_; }

 private:
  // Whether joining an Alphabet with the new bytes to the suffix transducer's
  // could fail, or give one of the bytes a name the output would show.
  bool new_bytes_matter(const std::bitset<256>& new_bytes, bool forms_possible) const;

  const Alphabet& morphology_;
  const Alphabet& suffix_;
  const ArcIndex& arcs_;
  Alphabet joined_;
  // False when the morphology's and the suffix transducer's Alphabets do not join
  // (every word then ends with the join's message, which the full road gives).
  bool joins_ = true;
};

}  // namespace morvane
