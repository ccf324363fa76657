// The Python module morvane. Every message the library throws is raised as
// morvane.Error carrying the message's text (without a word "Error:" of its own).
#include <pybind11/pybind11.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "python/bindings.h"

namespace {

// A library message as morvane.Error carries it: without its line ends at the end,
// which a Python message does not carry, and without the word "Error:" that begins
// some of its lines or follows a file's name on them ("NAME: Error: ..."), which says
// what the exception's type says already.
std::string error_text(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string kept;
  for (size_t start = 0;;) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.substr(0, 7) == "Error: ") line.remove_prefix(7);
    size_t named = line.find(": Error: ");
    if (named != std::string_view::npos) {
      kept.append(line.substr(0, named + 2));
      line.remove_prefix(named + 9);
    }
    kept.append(line);
    if (end == text.size()) return kept;
    kept += '\n';
    start = end + 1;
  }
}

}  // namespace

PYBIND11_MODULE(morvane, module) {
  namespace py = pybind11;
  module.doc() = "Finite-state transducers and the morvane word-form generator.";
  module.attr("__version__") = MORVANE_VERSION;
  static py::exception<std::exception> error(module, "Error");
  error.doc() = "A failure reported by morvane; str() of it is the library's message.";
  static auto raise = [](std::string_view text) { PyErr_SetString(error.ptr(), error_text(text).c_str()); };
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
