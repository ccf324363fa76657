#pragma once
// Determinisation by the subset construction. Every Label is one indivisible
// symbol; only arcs with Label 0 are removed, by epsilon closure. The source is only
// read.
#include <memory>

#include "core/transducer.h"

namespace morvane {

// A deterministic, epsilon-free transducer accepting the source's Label sequences,
// with the source's whole Alphabet. `minimised` stays false.
std::unique_ptr<Transducer> determinise(Transducer& source);

}  // namespace morvane
