#pragma once
// Minimisation by double reversal: reverse, determinise, reverse, determinise.
#include <memory>

#include "core/transducer.h"
#include "operations/determinise.h"

namespace morvane {

// The choices of a minimisation: a workspace whose scratch memory serves every
// pass, and a counter called for every node that either determinisation makes.
using MinimiseOptions = DeterminiseOptions;

// The minimal deterministic transducer of the operand's Label sequences, with its
// Alphabet cut down to the symbols and Labels on its arcs. An operand already
// marked minimised gives a plain copy with its flags and whole Alphabet. The
// operand's counter, marks and `forward` links are overwritten by the walks.
std::unique_ptr<Transducer> minimise(const Transducer& operand, const MinimiseOptions& options = {});

// The four passes of minimise, also on an operand marked minimised, without the
// reduction of the Alphabet: the same graph and flags as minimise gives, with the
// operand's whole Alphabet (shared, so it costs nothing). For callers that only
// look up the names of the result's Characters, which are the same either way.
std::unique_ptr<Transducer> minimise_keeping_alphabet(const Transducer& operand, const MinimiseOptions& options = {});

namespace internal {

// The graph and flags of minimise_keeping_alphabet(operand, options) with a copy of
// the operand's Alphabet made once, not through every pass: the same symbols and
// Labels, but the symbols may be iterated in another order. For a caller that only
// looks symbols up (the generator's enumeration). Made directly where it can be
// (see operations/acyclic_minimisation.h), else by the four passes.
std::unique_ptr<Transducer> minimise_for_lookups(const Transducer& operand, const MinimiseOptions& options = {});

}  // namespace internal

// Replaces the Alphabet by exactly the symbols and Labels of the reachable arcs,
// each symbol under its old code; "<>" stays only if some Label has an epsilon
// side. Walks the transducer once.
void reduce_alphabet(Transducer& t);

}  // namespace morvane
