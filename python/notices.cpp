// The library's notices in Python: warnings are raised as Python warnings of the
// category morvane.Warning, which the warnings module shows, filters, records or
// turns into errors as the program asks; progress texts are dropped.
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "core/notices.h"
#include "python/bindings.h"

namespace morvane::python {

namespace py = pybind11;

namespace {

// Set once the module is imported; warnings are raised in this category.
PyObject* warning_category = nullptr;

// What a warning says: the text without its line ends, and without the word that
// calls it a warning (the category says so) or the program name of morvane's and
// morvane-fst's warnings (no program of that name gives it here).
std::string warning_text(std::string_view text) {
  for (std::string_view prefix : {"morvane-fst: warning: ", "morvane: warning: ", "Warning: "})
    if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return std::string(text);
}

void take_notice(NoticeKind kind, std::string_view text, void* /*context*/) {
  if (kind != NoticeKind::WARNING) return;
  std::string message = warning_text(text);
  // Operations run with the interpreter's lock released, on any thread.
  py::gil_scoped_acquire locked;
  // A warning that the filters make an error ends the operation with that error.
  if (PyErr_WarnEx(warning_category, message.c_str(), 1) < 0) throw py::error_already_set();
}

}  // namespace

void bind_notices(py::module_& module) {
  warning_category =
      PyErr_NewExceptionWithDoc("morvane.Warning", "What the library warns of, such as a cycle cut short in a listing.",
                                PyExc_UserWarning, nullptr);
  if (warning_category == nullptr) throw py::error_already_set();
  module.attr("Warning") = py::reinterpret_borrow<py::object>(warning_category);
  set_notice_handler(NoticeHandler{take_notice, nullptr});
  // After the interpreter has finished, notices go to standard error again.
  py::module_::import("atexit").attr("register")(py::cpp_function([] { set_notice_handler(NoticeHandler{}); }));
}

}  // namespace morvane::python
