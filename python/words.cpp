/*
 * Converts between Python objects and the byte strings, paths and integers that the library takes.
 * Words are decoded and encoded with the same "surrogateescape" handler, so a str whose bytes are
 * not UTF-8 comes back unchanged. A failing Python call leaves its exception set, and
 * error_already_set carries it on to the caller. All of this touches Python objects, so the
 * interpreter's lock must be held.
 */
#include "python/words.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace morvane::python {

namespace py = pybind11;

Word word_of(py::handle object) {
  Word word;
  if (PyBytes_Check(object.ptr())) {
    word = {std::string(py::reinterpret_borrow<py::bytes>(object)), true};
  } else if (PyUnicode_Check(object.ptr()) && PyUnicode_IS_ASCII(object.ptr())) {
    // An ASCII str holds its bytes as they are.
    word = {std::string(static_cast<const char*>(PyUnicode_DATA(object.ptr())),
                        static_cast<size_t>(PyUnicode_GET_LENGTH(object.ptr()))),
            false};
  } else if (PyUnicode_Check(object.ptr())) {
    // The handler turns U+DC80 to U+DCFF back into the bytes 80 to FF, so U+DCE9 gives the byte
    // E9; another lone surrogate, such as U+D800, raises UnicodeEncodeError.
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

PyObject* new_text_object(std::string_view text, bool as_bytes) {
  const auto size = static_cast<Py_ssize_t>(text.size());
  PyObject* object = nullptr;
  if (as_bytes) {
    object = PyBytes_FromStringAndSize(text.data(), size);
  } else if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    // ASCII, as most texts are, needs no decoding.
    object = PyUnicode_New(size, 127);
    // The limit of 127 given to PyUnicode_New makes one byte a character, which is why the copy is
    // valid only after the test above.
    if (object != nullptr) std::memcpy(PyUnicode_DATA(object), text.data(), text.size());
  } else {
    object = PyUnicode_DecodeUTF8(text.data(), size, "surrogateescape");
  }
  if (object == nullptr) throw py::error_already_set();
  return object;
}

py::object text_like(std::string_view text, bool as_bytes) {
  return py::reinterpret_steal<py::object>(new_text_object(text, as_bytes));
}

std::string path_of(py::handle object) {
  py::object path = py::reinterpret_steal<py::object>(PyOS_FSPath(object.ptr()));
  if (!path) throw py::error_already_set();
  if (PyBytes_Check(path.ptr())) return std::string(py::reinterpret_borrow<py::bytes>(path));
  // Paths take the file system encoding, which need not be the UTF-8 of words.
  py::object encoded = py::reinterpret_steal<py::object>(PyUnicode_EncodeFSDefault(path.ptr()));
  if (!encoded) throw py::error_already_set();
  return std::string(py::reinterpret_borrow<py::bytes>(encoded));
}

long long whole_number(py::handle object, const char* name) {
  if (!PyIndex_Check(object.ptr()))
    throw py::type_error(std::string(name) + " is None or a whole number, not " + Py_TYPE(object.ptr())->tp_name);
  py::object number = py::reinterpret_steal<py::object>(PyNumber_Index(object.ptr()));
  if (!number) throw py::error_already_set();
  int overflow = 0;
  long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  // Out of range, the call returns -1 without an exception, so overflow is tested first: 2**70
  // becomes LLONG_MAX, which a caller's range check can refuse. A real -1 passes the next test, as
  // no exception is set.
  if (overflow != 0) return overflow > 0 ? LLONG_MAX : LLONG_MIN;
  if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
  return value;
}

}  // namespace morvane::python
