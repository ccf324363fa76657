#pragma once
// Words between Python and the library: a word is a str (taken as UTF-8) or bytes,
// and what the library finds for it comes back as the same type.
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace morvane::python {

// A word's bytes, and whether it came as bytes (else as str).
struct Word {
  std::string text;
  bool is_bytes;
};

// The bytes of a str (UTF-8, lone surrogates as the bytes they escape) or of a
// bytes object; raises TypeError for anything else. A word holds no NUL byte: the
// library reads words as C strings, so one with a NUL raises morvane.Error.
Word word_of(pybind11::handle object);

// text as bytes, or as str (UTF-8; bytes that are no UTF-8 become lone
// surrogates, as the "surrogateescape" error handler makes them).
pybind11::object text_like(std::string_view text, bool as_bytes);
// The same as a new reference, for code that fills containers itself.
PyObject* new_text_object(std::string_view text, bool as_bytes);

// A file system path from a str, bytes or os.PathLike object.
std::string path_of(pybind11::handle object);

// The value of an int (or an object with __index__) given for the argument
// `name`, which takes None or a whole number, held to the range of long long;
// raises TypeError for anything else (a float, a str), as Python's own calls do.
long long whole_number(pybind11::handle object, const char* name);

}  // namespace morvane::python
