#pragma once
// Negation, intersection and difference. A transducer is read as an automaton over
// its Labels, each Label one indivisible symbol; operands that are not deterministic
// are determinised first. Results are new transducers owned by the caller.
#include <memory>

#include "core/transducer.h"

namespace morvane {

// The Label sequences over the operand's Label set that the operand does not accept.
// Throws "Negation of automaton with undefined alphabet attempted!" for an empty
// Label set. A deterministic operand is copied (which walks it), another one
// determinised. The Label 0 of a Label set is no symbol of the sequences: it gives
// no arc. The result is deterministic and never marked minimised.
std::unique_ptr<Transducer> negate(const Transducer& operand);

// The Label sequences accepted by both operands, built from the pairs of nodes
// reachable from the pair of roots. The operands are only read. The result is
// marked deterministic, not minimised.
std::unique_ptr<Transducer> intersect(const Transducer& first, const Transducer& second);

// What first accepts and second does not, by the convention of this library: first
// intersected with the negation of second, which is taken over second's Label set
// only. So a path of first with a Label outside that set is dropped, and an empty
// Label set of second is refused as negate refuses it. For the plain difference
// use `difference`.
std::unique_ptr<Transducer> subtract(const Transducer& first, const Transducer& second);

// The Label sequences that first accepts and second does not, whatever Labels
// either uses (their Label sets may differ or be empty). Built from the pairs of a
// node of first with the node of second reached by the same Labels, or with none
// where second has no such path; operands not marked deterministic are
// determinised first and otherwise only read. The result is marked deterministic,
// not minimised.
std::unique_ptr<Transducer> difference(const Transducer& first, const Transducer& second);

}  // namespace morvane
