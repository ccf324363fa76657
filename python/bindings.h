#pragma once
// The parts of the Python module morvane, each adding its classes to the module.
#include <pybind11/pybind11.h>

#include <mutex>
#include <string>

#include "core/transducer.h"

namespace morvane::python {

// A message raised as morvane.Error, like the library's thrown messages, but held
// here: the library formats some messages into buffers that its next message
// overwrites, which a message reported later, from another thread, must not see.
struct Message {
  std::string text;
};

// morvane.Warning, and the library's notices routed into Python's warnings.
void bind_notices(pybind11::module_& module);

// morvane.Generator: the word-form generator over a morphology and a suffix file.
void bind_generator(pybind11::module_& module);

// morvane.Transducer: loading, storing, compiling, the algebra and lookups.
void bind_transducer(pybind11::module_& module);

// The transducer of a morvane.Transducer object, or null for any other object. It
// is only to be used holding transducer_lock().
const Transducer* transducer_of(pybind11::handle object);

// Held by every operation on the transducers of morvane.Transducer objects: those
// made from one another share the states of their Alphabets, and walks write the
// marks of their operands, so the operations run one at a time.
std::mutex& transducer_lock();

}  // namespace morvane::python
