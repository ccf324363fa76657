#pragma once
// The two transducers of a run in the form that generating words reads, made once
// and shared by every Generator of the run (the workers of `morvane -j N`, the
// threads of the Python module).
//
// Composition reads nothing of the morphology but its Alphabet and its arcs, so the
// morphology is kept as just these: an Alphabet and an index of its arcs, made
// straight from the file's records without building its graph. The suffix
// transducer is kept as its Alphabet and the copy of its graph that every word is
// joined to.
//
// Thread safety: once constructed, a SharedTransducers is only read, so any number
// of threads may use one at the same time. Generators walk nothing in it (walks
// write node marks): words are joined to the suffix copy by an arc of their own
// transducer, and composition reads those nodes without marking them; only
// suffix(), which no Generator uses, may be walked, by one thread at a time. Its Alphabets
// are not handed to Alphabet members that take another Alphabet (those may write to
// its states, see core/alphabet.h): each Generator works with unshared copies.
#include <bitset>
#include <cstdio>
#include <memory>

#include "core/alphabet.h"
#include "core/transducer.h"
#include "operations/arc_index.h"
#include "operations/flag_composition.h"

namespace morvane {

class SharedTransducers {
 public:
  // Reads the morphology transducer, then the suffix transducer, from the open
  // files (each at its marker byte, read as Transducer(FILE*) reads it, with its
  // messages).
  SharedTransducers(FILE* morphology_file, FILE* suffix_file);
  // The same from transducers in memory; walks both (advancing their generation
  // counters) and keeps no reference to them.
  SharedTransducers(Transducer& morphology, Transducer& suffix);
  SharedTransducers(const SharedTransducers&) = delete;
  SharedTransducers& operator=(const SharedTransducers&) = delete;

  const Alphabet& morphology_alphabet() const { return morphology_alphabet_; }
  const ArcIndex& morphology_arcs() const { return morphology_arcs_; }
  // The morphology's arcs for composing with it obeying its flag diacritics, when
  // some arc of it reads a flag; else null.
  const std::shared_ptr<const FlaggedArcs>& flagged_arcs() const { return flagged_arcs_; }
  const Alphabet& suffix_alphabet() const { return suffix_alphabet_; }
  // The suffix transducer as read, for looking strings up in it. Generators never
  // use it, so one thread at a time may walk it (walks write its marks).
  const Transducer& suffix() const { return *suffix_; }
  // The root of the suffix transducer's copy, for an epsilon arc from the end of a
  // word's path. The nodes behind it are only to be read (as composition does).
  Node* suffix_root() const { return suffix_root_; }
  // The Characters below 32 that arcs of the suffix transducer carry.
  std::bitset<32> suffix_controls() const { return suffix_controls_; }

 private:
  // Makes flagged_arcs_ where some arc of the morphology reads a flag.
  void find_flags();

  Alphabet morphology_alphabet_;
  ArcIndex morphology_arcs_;
  std::shared_ptr<const FlaggedArcs> flagged_arcs_;
  Alphabet suffix_alphabet_;
  std::unique_ptr<Transducer> suffix_;
  // The copy of the suffix transducer that concatenation would make of it: nodes
  // only (its Alphabet is suffix_alphabet_).
  Transducer suffix_copy_;
  Node* suffix_root_ = nullptr;
  std::bitset<32> suffix_controls_;
};

}  // namespace morvane
