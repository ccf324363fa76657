// morvane.Generator. Each Generator of the library serves one word at a time, and
// Generators over one SharedTransducers share only what they read, so a call over
// many words makes one Generator per thread over the transducers loaded once (kept
// for the next call) and hands the words out among them.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/notices.h"
#include "core/word_forms.h"
#include "generator/command_line.h"
#include "generator/file_checks.h"
#include "generator/generator.h"
#include "generator/layout.h"
#include "generator/word_output.h"
#include "operations/copy.h"
#include "operations/tags.h"
#include "python/bindings.h"
#include "python/many_words.h"
#include "python/words.h"
#include "storage/foreign_files.h"
#include "storage/transducer_file.h"
#include "tools/files.h"

namespace morvane::python {

namespace py = pybind11;

namespace {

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

// morvane.Form: a struct sequence that is the pair (form, analysis), with the
// analysis's lemma and tags as further fields.
PyTypeObject* form_type = nullptr;

py::object form_object(const std::pair<std::string, std::string>& form, const AnalysisParts& parts, bool as_bytes) {
  py::object object = py::reinterpret_steal<py::object>(PyStructSequence_New(form_type));
  if (!object) throw py::error_already_set();
  py::tuple tags(parts.rest.size());
  for (size_t i = 0; i < parts.rest.size(); ++i) tags[i] = text_like(parts.rest[i], as_bytes);
  PyStructSequence_SetItem(object.ptr(), 0, text_like(form.first, as_bytes).release().ptr());
  PyStructSequence_SetItem(object.ptr(), 1, text_like(form.second, as_bytes).release().ptr());
  PyStructSequence_SetItem(object.ptr(), 2, text_like(parts.lemma, as_bytes).release().ptr());
  PyStructSequence_SetItem(object.ptr(), 3, tags.release().ptr());
  return object;
}

// The filled tables of a paradigm as dicts, as --format json writes them.
py::list tables_list(const Paradigm& paradigm, bool as_bytes) {
  py::list tables;
  for (const Paradigm::FilledTable& filled : paradigm.tables) {
    if (!filled.filled) continue;
    const Layout::Table& table = *filled.table;
    py::list columns, rows;
    for (const std::string& column : table.columns) columns.append(text_like(column, false));
    for (size_t r = 0; r < table.rows.size(); ++r) {
      py::list cells;
      for (size_t c = 0; c < table.columns.size(); ++c) {
        if (table.rows[r].cells[c].empty()) {
          cells.append(py::none());
          continue;
        }
        py::list forms;
        for (const std::string& form : filled.rows[r][c]) forms.append(text_like(form, as_bytes));
        cells.append(forms);
      }
      py::dict row;
      row["name"] = text_like(table.rows[r].name, false);
      row["cells"] = cells;
      rows.append(row);
    }
    py::dict entry;
    entry["title"] = text_like(table.title, false);
    entry["corner"] = text_like(table.corner, false);
    entry["columns"] = columns;
    entry["rows"] = rows;
    tables.append(entry);
  }
  return tables;
}

class PythonGenerator {
 public:
  PythonGenerator(py::object morphology, py::object suffixes, bool bare_names, bool fold_case)
      : morphology_name_(name_of(morphology, "MORPHOLOGY")), suffix_name_(name_of(suffixes, "SUFFIXES")) {
    if (transducer_of(morphology) == nullptr && transducer_of(suffixes) == nullptr) {
      OpenFile morphology_file(morphology_name_);
      OpenFile suffix_file(suffix_name_);
      try {
        transducers_ = std::make_shared<const SharedTransducers>(morphology_file.file, suffix_file.file);
      } catch (const char* message) {
        throw Message{named_failure(message)};
      }
    } else {
      // Copies, made holding the lock of the Transducers' operations, which walk them.
      const Transducer* given_morphology = transducer_of(morphology);
      const Transducer* given_suffixes = transducer_of(suffixes);
      std::unique_ptr<Transducer> morphology_copy, suffix_copy;
      {
        py::gil_scoped_release unlocked;
        std::lock_guard<std::mutex> hold(transducer_lock());
        morphology_copy = in_memory(given_morphology, morphology_name_);
        suffix_copy = in_memory(given_suffixes, suffix_name_);
      }
      transducers_ = std::make_shared<const SharedTransducers>(*morphology_copy, *suffix_copy);
    }
    generators_.push_back(std::make_unique<Generator>(transducers_));
    if (bare_names || fold_case)
      words_ =
          std::make_unique<const WordForms>(generators_[0]->morphology_alphabet(), WordOptions{bare_names, fold_case});
    for (const std::string& warning : mismatch_warnings(
             generators_[0]->morphology_alphabet(), transducers_->suffix_alphabet(), morphology_name_, suffix_name_))
      notify(NoticeKind::WARNING, "morvane: warning: " + warning + "\n");
    codes_differ_ = codes_differ(generators_[0]->morphology_alphabet(), transducers_->suffix_alphabet());
  }

  // The forms of a word as morvane.Form objects: (form, analysis) with the analysis
  // split into its lemma and tags.
  py::list forms(py::object object) {
    Word word = word_of(object);
    Forms forms;
    std::vector<AnalysisParts> parts;
    {
      py::gil_scoped_release unlocked;
      std::lock_guard<std::mutex> lock(mutex_);
      forms = generate_one(word);
      for (const auto& form : forms)
        parts.push_back(split_analysis(generators_[0]->morphology_alphabet(), form.second));
    }
    py::list list;
    for (size_t i = 0; i < forms.size(); ++i) list.append(form_object(forms[i], parts[i], word.is_bytes));
    return list;
  }

  // The paradigm tables of a word, laid out by the layout file at `layout`: as
  // --table LAYOUT --format json writes them, a dict for each table that holds a
  // form of the word.
  py::list paradigm(py::object object, py::object layout_path) {
    Word word = word_of(object);
    std::string path = path_of(layout_path);
    Paradigm paradigm;
    {
      py::gil_scoped_release unlocked;
      std::lock_guard<std::mutex> lock(mutex_);
      std::unique_ptr<BoundLayout>& layout = layouts_[path];
      if (layout == nullptr) {
        layout =
            std::make_unique<BoundLayout>(read_layout_file(path), generators_[0]->morphology_alphabet(), words_.get());
        std::string warning = missing_cells_warning(layout->cells_outside(transducers_->suffix()), path, suffix_name_);
        if (!warning.empty()) notify(NoticeKind::WARNING, "morvane: warning: " + warning + "\n");
      }
      paradigm =
          with_remedies([&] { return paradigm_of_word(*generators_[0], word.text.c_str(), *layout, words_.get()); });
    }
    return tables_list(paradigm, word.is_bytes);
  }

  py::list generate(py::object object) {
    Word word = word_of(object);
    Forms forms;
    {
      py::gil_scoped_release unlocked;
      std::lock_guard<std::mutex> lock(mutex_);
      forms = generate_one(word);
    }
    return forms_list(forms, word.is_bytes);
  }

  py::list generate_many(py::object objects, py::object threads) {
    if (PyUnicode_Check(objects.ptr()) || PyBytes_Check(objects.ptr()))
      throw py::type_error("generate_many takes an iterable of words, not one word (generate takes one)");
    std::vector<Word> words;
    for (py::handle object : objects) words.push_back(word_of(object));
    const size_t workers = worker_count(threads, words.size());
    // The Generators are taken without the interpreter's lock, which generate_words
    // then holds while it makes the results.
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    {
      py::gil_scoped_release unlocked;
      lock.lock();
    }
    while (generators_.size() < workers) generators_.push_back(std::make_unique<Generator>(transducers_));
    return with_remedies([&] { return generate_words(words, generators_, workers, words_.get()); });
  }

 private:
  // threads=None or 0: one per core, as morvane -j 0.
  static size_t worker_count(py::object threads, size_t words) {
    long long wanted = threads.is_none() ? 0 : whole_number(threads, "threads");
    if (wanted < 0)
      throw py::value_error("threads is 0 (one per core) or more, not " + py::str(threads).cast<std::string>());
    size_t count = wanted == 0 ? core_count() : static_cast<size_t>(wanted);
    return std::max<size_t>(1, std::min(count, words));
  }

  // The forms of one word.
  Forms generate_one(const Word& word) {
    return with_remedies([&] { return forms_of(*generators_[0], word.text.c_str()); });
  }

  // What work returns; a failure that a clash of the files' codes explains gets its
  // remedy as a warning.
  template <class Work>
  auto with_remedies(Work&& work) -> decltype(work()) {
    try {
      return work();
    } catch (const char* message) {
      warn_of_remedies(message);
      throw Message{message};
    } catch (const Message& message) {
      warn_of_remedies(message.text.c_str());
      throw;
    }
  }

  void warn_of_remedies(const char* message) const {
    for (const std::string& remedy : failure_remedies(message, codes_differ_, morphology_name_, suffix_name_))
      notify(NoticeKind::WARNING, "morvane: warning: " + remedy + "\n");
  }

  // A reader's message with the name of the file that is no transducer file in
  // front, and what the file of another toolkit is and how to convert it.
  std::string named_failure(const char* message) const {
    if (std::strcmp(message, NOT_A_TRANSDUCER_FILE) != 0) return message;
    for (const std::string* name : {&morphology_name_, &suffix_name_}) {
      OpenFile file(*name);
      if (std::fgetc(file.file) == TRANSDUCER_FILE_MARKER) continue;
      std::optional<ForeignFile> foreign = recognise_foreign_file(*name);
      return *name + ": " + (foreign ? foreign_file_advice(*name, *foreign) : message);
    }
    return message;
  }

  // The forms of a word, read as the options of the Generator ask.
  Forms forms_of(Generator& generator, const char* word) const {
    return words_ ? forms_of_word(generator, word, *words_) : generator.forms(word);
  }

  // The path of a file argument, or `what` for a morvane.Transducer.
  static std::string name_of(py::handle object, const char* what) {
    return transducer_of(object) != nullptr ? what : path_of(object);
  }

  // A copy of the transducer given, or the transducer file at path read.
  static std::unique_ptr<Transducer> in_memory(const Transducer* given, const std::string& path) {
    return given != nullptr ? copy(*given) : tools::read_transducer(path);
  }

  std::string morphology_name_;
  std::string suffix_name_;
  bool codes_differ_ = false;
  std::unique_ptr<const WordForms> words_;  // --bare-names, --fold-case; null without
  std::shared_ptr<const SharedTransducers> transducers_;
  std::vector<std::unique_ptr<Generator>> generators_;
  std::map<std::string, std::unique_ptr<BoundLayout>> layouts_;  // by path, bound once
  std::mutex mutex_;                                             // one call at a time uses the Generators
};

}  // namespace

void bind_generator(py::module_& module) {
  static PyStructSequence_Field fields[] = {
      {"form", "the form (the right side of the path)"},
      {"analysis", "the word with its tags (the left side)"},
      {"lemma", "the analysis before its first tag"},
      {"tags", "the symbols of the analysis after its lemma, each its name, as a tuple"},
      {nullptr, nullptr}};
  static PyStructSequence_Desc description = {
      "morvane.Form",
      "A form of a word: the pair (form, analysis), which it compares and unpacks as, with the analysis split into "
      "its lemma and its tags.",
      fields, 2};
  form_type = PyStructSequence_NewType(&description);
  if (form_type == nullptr) throw py::error_already_set();
  module.attr("Form") = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(form_type));
  py::class_<PythonGenerator>(module, "Generator",
                              "The word-form generator: a morphology transducer and a suffix transducer, as the "
                              "morvane command takes them, each given by its path or as a morvane.Transducer.")
      .def(py::init<py::object, py::object, bool, bool>(), py::arg("morphology"), py::arg("suffixes"),
           py::arg("bare_names") = false, py::arg("fold_case") = false,
           "Reads both transducers (a path, or a Transducer, which is copied); raises morvane.Error when one "
           "cannot be read, and warns (morvane.Warning) when the two cannot match, as morvane does. bare_names "
           "and fold_case read the words as morvane --bare-names and --fold-case do: tags written as foma writes "
           "them (walk+V+Past), and capitalised or upper-case words of running text also in lower case, their "
           "forms in the word's case.")
      .def("generate", &PythonGenerator::generate, py::arg("word"),
           "The forms of word (str or bytes, in the symbol notation) as (form, word with tags) pairs, in the "
           "order in which morvane writes them; [] when there is none.")
      .def("forms", &PythonGenerator::forms, py::arg("word"),
           "The forms of word as morvane.Form objects, in the order of generate(): each the pair (form, analysis), "
           "with .lemma and .tags, the analysis split before its first tag.")
      .def("paradigm", &PythonGenerator::paradigm, py::arg("word"), py::arg("layout"),
           "The paradigm tables of word laid out by the layout file at layout (as morvane --table reads it): a "
           "list of dicts {'title', 'corner', 'columns', 'rows': [{'name', 'cells'}]} for the tables that hold a "
           "form of the word, each cell a list of its forms ([] when empty) or None where the layout has no cell.")
      .def("generate_many", &PythonGenerator::generate_many, py::arg("words"), py::arg("threads") = py::none(),
           "generate() of every word of an iterable (not a str or bytes, which is one word), as a list in the "
           "input order, on several threads (threads=None or 0: one per core, as morvane -j 0; the threads share "
           "the transducers read once).");
}

}  // namespace morvane::python
