#pragma once
// Generating a list of words for the Python module on several threads. The words
// go out in chunks; each chunk's forms are written into one buffer of its own, and
// the calling thread, which holds the interpreter's lock, turns the chunks that are
// done into Python objects in input order while the other threads go on.
#include <pybind11/pybind11.h>

#include <memory>
#include <vector>

#include "core/word_forms.h"
#include "generator/generator.h"
#include "python/words.h"

namespace morvane::python {

// The forms of every word as generate() gives them one by one: a list with a list
// of (form, analysis) tuples for each word, in input order, each text a str or
// bytes as its word, made with the first `workers` Generators: the calling thread
// holds the interpreter's lock and uses the first one, letting the lock go while
// it generates or waits; each further one serves a thread of its own. The first word in input order that fails
// ends the call with its failure (a Message for a thrown message) once the words
// before it are done; no word after a failure found is started. With `forms`, each
// word is read as it reads words (bare tags, case folded) and its forms are
// written back so.
pybind11::list generate_words(const std::vector<Word>& words, std::vector<std::unique_ptr<Generator>>& generators,
                              size_t workers, const WordForms* forms = nullptr);

}  // namespace morvane::python
