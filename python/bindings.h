#pragma once
// The parts of the Python module morvane, each adding its classes to the module.
#include <pybind11/pybind11.h>

#include <string>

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

}  // namespace morvane::python
