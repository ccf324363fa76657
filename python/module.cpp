// The Python module morvane. Every message the library throws is raised as
// morvane.Error carrying the message's text (without a word "Error:" of its own).
#include <pybind11/pybind11.h>

#include <algorithm>
#include <string>

#include "python/bindings.h"

PYBIND11_MODULE(morvane, module) {
  namespace py = pybind11;
  module.doc() = "Finite-state transducers and the morvane word-form generator.";
  module.attr("__version__") = MORVANE_VERSION;
  static py::exception<std::exception> error(module, "Error");
  error.doc() = "A failure reported by morvane; str() of it is the library's message.";
  // The library's messages may end with line ends of their own, which a Python
  // message does not carry.
  // The word "Error:" that begins some of them (or follows a file's name) says
  // what the exception's type says already.
  static auto raise = [](std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
      if (text.compare(line, 7, "Error: ") == 0) text.erase(line, 7);
      size_t end = std::min(text.find('\n', line), text.size());
      size_t named = text.find(": Error: ", line);
      if (named < end) text.erase(named + 2, 7);
      if (end == text.size()) break;
    }
    PyErr_SetString(error.ptr(), text.c_str());
  };
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const char* message) {
      raise(message);
    } catch (const morvane::python::Message& message) {
      raise(message.text);
    }
  });
  morvane::python::bind_notices(module);
  morvane::python::bind_generator(module);
  morvane::python::bind_transducer(module);
}
