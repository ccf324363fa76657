// morvane.Generator. Each Generator of the library serves one word at a time, and
// Generators over one SharedTransducers share only what they read, so a call over
// many words makes one Generator per thread over the transducers loaded once (kept
// for the next call) and hands the words out among them.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "python/bindings.h"
#include "python/words.h"

namespace morvane::python {

namespace py = pybind11;

namespace {

using Forms = std::vector<std::pair<std::string, std::string>>;

// A file opened for reading, closed when it goes.
struct OpenFile {
  explicit OpenFile(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {
    if (file == nullptr) throw Message{path + ": " + std::strerror(errno)};
  }
  ~OpenFile() { std::fclose(file); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  FILE* file;
};

// The forms as a list of (form, analysis) tuples, built in place: for many words
// this is much of the time spent holding the interpreter's lock.
py::list forms_list(const Forms& forms, bool as_bytes) {
  py::list list(forms.size());
  for (size_t i = 0; i < forms.size(); ++i) {
    py::tuple pair(2);
    PyTuple_SET_ITEM(pair.ptr(), 0, text_like(forms[i].first, as_bytes).release().ptr());
    PyTuple_SET_ITEM(pair.ptr(), 1, text_like(forms[i].second, as_bytes).release().ptr());
    PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), pair.release().ptr());
  }
  return list;
}

class PythonGenerator {
 public:
  PythonGenerator(py::object morphology, py::object suffixes) {
    OpenFile morphology_file(path_of(morphology));
    OpenFile suffix_file(path_of(suffixes));
    transducers_ = std::make_shared<const SharedTransducers>(morphology_file.file, suffix_file.file);
    generators_.push_back(std::make_unique<Generator>(transducers_));
  }

  py::list generate(py::object object) {
    Word word = word_of(object);
    Forms forms;
    {
      py::gil_scoped_release unlocked;
      std::lock_guard<std::mutex> lock(mutex_);
      forms = generators_[0]->forms(word.text.c_str());
    }
    return forms_list(forms, word.is_bytes);
  }

  py::list generate_many(py::iterable objects, std::optional<unsigned> threads) {
    std::vector<Word> words;
    for (py::handle object : objects) words.push_back(word_of(object));
    std::vector<Forms> results(words.size());
    {
      py::gil_scoped_release unlocked;
      std::lock_guard<std::mutex> lock(mutex_);
      run(words, results, worker_count(threads, words.size()));
    }
    py::list lists;
    for (size_t i = 0; i < words.size(); ++i) lists.append(forms_list(results[i], words[i].is_bytes));
    return lists;
  }

 private:
  static size_t worker_count(std::optional<unsigned> threads, size_t words) {
    size_t wanted = threads ? *threads : std::max(1u, std::thread::hardware_concurrency());
    if (wanted == 0) throw py::value_error("threads must be at least 1");
    return std::max<size_t>(1, std::min(wanted, words));
  }

  // Generates the words on `workers` threads, each with a Generator of its own,
  // taking the next word as it finishes one. A word that fails stops the words
  // after it from being started, and the failure of the first failing word is
  // thrown, as a run word by word would throw it.
  void run(const std::vector<Word>& words, std::vector<Forms>& results, size_t workers) {
    while (generators_.size() < workers) generators_.push_back(std::make_unique<Generator>(transducers_));
    std::atomic<size_t> next{0};
    std::atomic<size_t> first_failure{words.size()};
    std::vector<std::exception_ptr> failures(words.size());
    auto work = [&](Generator& generator) {
      for (size_t i = next++; i < words.size() && i < first_failure; i = next++) {
        try {
          results[i] = generator.forms(words[i].text.c_str());
        } catch (const char* message) {
          failures[i] = std::make_exception_ptr(Message{message});
        } catch (...) {
          failures[i] = std::current_exception();
        }
        if (!failures[i]) continue;
        size_t seen = first_failure;
        while (i < seen && !first_failure.compare_exchange_weak(seen, i)) {
        }
      }
    };
    std::vector<std::thread> helpers;
    for (size_t w = 1; w < workers; ++w) helpers.emplace_back(work, std::ref(*generators_[w]));
    work(*generators_[0]);
    for (std::thread& helper : helpers) helper.join();
    if (first_failure < words.size()) std::rethrow_exception(failures[first_failure]);
  }

  std::shared_ptr<const SharedTransducers> transducers_;
  std::vector<std::unique_ptr<Generator>> generators_;
  std::mutex mutex_;  // one call at a time uses the Generators
};

}  // namespace

void bind_generator(py::module_& module) {
  py::class_<PythonGenerator>(module, "Generator",
                              "The word-form generator: a morphology transducer file and a suffix transducer file, "
                              "as the morvane command takes them.")
      .def(py::init<py::object, py::object>(), py::arg("morphology_path"), py::arg("suffix_path"),
           "Reads both transducer files; raises morvane.Error when one cannot be read.")
      .def("generate", &PythonGenerator::generate, py::arg("word"),
           "The forms of word (str or bytes, in the symbol notation) as (form, word with tags) pairs, in the "
           "order in which morvane writes them; [] when there is none.")
      .def("generate_many", &PythonGenerator::generate_many, py::arg("words"), py::arg("threads") = py::none(),
           "generate() of every word of an iterable, as a list in the input order, on several threads "
           "(threads=None: one per processor; the threads share the transducers read once).");
}

}  // namespace morvane::python
