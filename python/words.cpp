#include "python/words.h"

namespace morvane::python {

namespace py = pybind11;

Word word_of(py::handle object) {
  Word word;
  if (PyBytes_Check(object.ptr())) {
    word = {std::string(py::reinterpret_borrow<py::bytes>(object)), true};
  } else if (PyUnicode_Check(object.ptr())) {
    py::object encoded =
        py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(object.ptr(), "utf-8", "surrogateescape"));
    if (!encoded) throw py::error_already_set();
    word = {std::string(py::reinterpret_borrow<py::bytes>(encoded)), false};
  } else {
    throw py::type_error("a word is a str or bytes, not " +
                         std::string(py::str(py::type::of(object).attr("__name__"))));
  }
  if (word.text.find('\0') != std::string::npos) throw "a NUL byte cannot stand in a word";
  return word;
}

py::object text_like(std::string_view text, bool as_bytes) {
  if (as_bytes) return py::bytes(text.data(), text.size());
  PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
  if (decoded == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(decoded);
}

std::string path_of(py::handle object) {
  py::object path = py::reinterpret_steal<py::object>(PyOS_FSPath(object.ptr()));
  if (!path) throw py::error_already_set();
  if (PyBytes_Check(path.ptr())) return std::string(py::reinterpret_borrow<py::bytes>(path));
  py::object encoded = py::reinterpret_steal<py::object>(PyUnicode_EncodeFSDefault(path.ptr()));
  if (!encoded) throw py::error_already_set();
  return std::string(py::reinterpret_borrow<py::bytes>(encoded));
}

}  // namespace morvane::python
