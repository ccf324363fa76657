#pragma once
// Minimisation by double reversal: reverse, determinise, reverse, determinise.
#include <memory>

#include "core/transducer.h"

namespace morvane {

// The minimal deterministic transducer of the operand's Label sequences, with its
// Alphabet cut down to the symbols and Labels on its arcs. An operand already
// marked minimised gives a plain copy with its whole Alphabet.
std::unique_ptr<Transducer> minimise(Transducer& operand);

// Replaces the Alphabet by exactly the symbols and Labels of the reachable arcs,
// each symbol under its old code. Walks the transducer once.
void reduce_alphabet(Transducer& t);

}  // namespace morvane
