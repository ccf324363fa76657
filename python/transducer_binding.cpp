// morvane.Transducer: a transducer in memory, with what morvane-fst does to files.
// Every transducer that an operation makes is minimal, as the files that
// morvane-fst writes are, except those of determinise() and prune(), which hold
// what their operation built.
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/lookup.h"
#include "core/notices.h"
#include "core/string_generation.h"
#include "core/word_forms.h"
#include "operations/checks.h"
#include "operations/complement.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/join.h"
#include "operations/lemma_split.h"
#include "operations/minimise.h"
#include "operations/recode.h"
#include "operations/tags.h"
#include "python/bindings.h"
#include "python/words.h"
#include "tools/commands.h"
#include "tools/display.h"
#include "tools/files.h"
#include "tools/lexicon.h"

namespace morvane::python {

namespace py = pybind11;

namespace {

// Runs an operation on transducers with the interpreter's lock released, so that
// other Python threads go on meanwhile. Such operations still run one at a time:
// transducers made from one another share the states of their Alphabets, and a walk
// writes the marks of its operand. What the operation returns must not need the
// interpreter (it is turned into Python objects afterwards).
template <class Operation>
auto unlocked(Operation&& operation) {
  py::gil_scoped_release released;
  std::lock_guard<std::mutex> hold(transducer_lock());
  return operation();
}

// The bytes of a str (UTF-8) or bytes object.
std::string bytes_of(py::handle text) {
  if (PyBytes_Check(text.ptr())) return py::cast<std::string>(py::reinterpret_borrow<py::bytes>(text));
  return py::cast<std::string>(text);
}

// The AT&T text that source is, when it is given as its text (a str or bytes that
// holds a line end or a TAB); else nothing, and source is the text's path.
std::optional<std::string> att_text_in(py::handle source) {
  if (!PyUnicode_Check(source.ptr()) && !PyBytes_Check(source.ptr())) return std::nullopt;
  std::string text = bytes_of(source);
  if (text.find_first_of("\n\t") == std::string::npos) return std::nullopt;
  return text;
}

// The bound of lemmas() and suffixes(): None for none, else a whole number from 1.
StringBound bound_of(py::object max_length) {
  if (max_length.is_none()) return {};
  long long length = whole_number(max_length, "max_length");
  if (length < 1 || length > UINT32_MAX)
    throw py::value_error("max_length is a whole number from 1 to 4294967295, or None");
  return StringBound{static_cast<uint32_t>(length)};
}

// Tells that a bound left strings of the set out.
void tell_cut(const StringBound& bound, tools::SplitSet set) {
  notify(NoticeKind::WARNING, tools::cut_set_warning(set, bound.max_length, "max_length=N") + "\n");
}

class PythonTransducer {
 public:
  explicit PythonTransducer(std::unique_ptr<Transducer> t) : t_(std::move(t)) {}

  // AT&T text, given by its path or as itself, read as morvane-fst import-att reads
  // it with the same options; the OpenFst symbol tables are given by their paths.
  static PythonTransducer import_att(py::object source, const PythonTransducer* symbols, py::object isymbols,
                                     py::object osymbols, bool acceptor, bool refuse_weights, bool minimise) {
    tools::AttImport options;
    options.symbols = symbols ? &symbols->t_->alphabet : nullptr;
    if (!isymbols.is_none()) options.input_symbols = path_of(isymbols);
    if (!osymbols.is_none()) options.output_symbols = path_of(osymbols);
    options.acceptor = acceptor;
    options.refuse_weights = refuse_weights;
    options.minimise = minimise;
    std::optional<std::string> text = att_text_in(source);
    std::string path = text ? "" : path_of(source);
    return unlocked([&] {
      std::unique_ptr<Transducer> imported;
      if (text) {
        std::istringstream in(*text);
        imported = tools::import_att(in, "text", options);
      } else {
        tools::InputText file(path);
        imported = file.read_whole([&](std::istream& in) { return tools::import_att(in, file.name(), options); });
      }
      return PythonTransducer(std::move(imported));
    });
  }

  // The AT&T text, as morvane-fst export-att writes it; written to path when one is
  // given (then None is returned).
  py::object export_att(py::object path, bool bare_names) {
    std::string text = unlocked([&] { return tools::att_text(*t_, bare_names); });
    if (path.is_none()) return text_like(text, false);
    std::string name = path_of(path);
    unlocked([&] { tools::write_text(name, text); });
    return py::none();
  }

  // The suffix transducer of the tag strings, as morvane-fst suffixes makes it.
  PythonTransducer suffixes(py::object max_length) const {
    StringBound bound = bound_of(max_length);
    TagStrings found = unlocked([&] { return tag_strings(*t_, bound); });
    if (found.cut) tell_cut(bound, tools::SplitSet::TAG_STRINGS);
    return PythonTransducer(std::move(found.strings));
  }

  // The lemmas as morvane-fst lemmas writes them: in the notation of words, so
  // that Generator.generate takes each as it is. A lemma that holds a line end,
  // which morvane-fst leaves out (no line of words can hold it), is listed too.
  py::list lemmas(py::object max_length) const {
    StringBound bound = bound_of(max_length);
    Lemmas found = unlocked([&] { return morvane::lemmas(*t_, bound); });
    if (found.cut) tell_cut(bound, tools::SplitSet::LEMMAS);
    py::list list;
    for (const std::string& lemma : found.texts) list.append(text_like(tools::notation_word(lemma), false));
    return list;
  }

  // The tags on the paths to final nodes with their sides, as morvane-fst tags lists
  // them: (name, "left" | "right" | "both") in byte order of the names.
  py::list tags() const {
    std::vector<TagUse> found = unlocked([&] { return tools::tags_on_paths(*copy(*t_)); });
    py::list list;
    for (const TagUse& tag : found)
      list.append(py::make_tuple(text_like(tag.name, false), tools::side_name(tag.sides)));
    return list;
  }

  const Transducer& transducer() const { return *t_; }

  static PythonTransducer load(py::object path) {
    std::string name = path_of(path);
    return unlocked([&] { return PythonTransducer(tools::read_transducer(name)); });
  }

  void store(py::object path) {
    std::string name = path_of(path);
    unlocked([&] { tools::store(*t_, name); });
  }

  // The entries of the lexicon file, minimised; the bad lines and the count of them
  // form the message of the error.
  static PythonTransducer compile(py::object path, const PythonTransducer* symbols) {
    std::string name = path_of(path);
    return unlocked([&] {
      tools::InputText lexicon(name);
      std::ostringstream errors;
      try {
        auto entries = tools::compile_lexicon(lexicon, symbols ? &symbols->t_->alphabet : nullptr, errors, true);
        return PythonTransducer(tools::minimised_afresh(*entries));
      } catch (const char* message) {
        throw Message{errors.str() + message};
      }
    });
  }

  using Binary = std::unique_ptr<Transducer> (*)(const Transducer&, const Transducer&);
  using Unary = std::unique_ptr<Transducer> (*)(const Transducer&);

  // The minimal form of op's result, as morvane-fst stores it. As there, an other
  // that gives a symbol another code has its symbols re-coded by name first.
  template <Binary op>
  PythonTransducer combined(const PythonTransducer& other) const {
    return unlocked([&] {
      std::unique_ptr<Transducer> recoded;
      if (!same_codes(other.t_->alphabet, t_->alphabet)) recoded = recode(*other.t_, t_->alphabet);
      return PythonTransducer(tools::minimised_afresh(*op(*t_, recoded ? *recoded : *other.t_)));
    });
  }
  template <Unary op>
  PythonTransducer changed() const {
    return unlocked([&] { return PythonTransducer(tools::minimised_afresh(*op(*t_))); });
  }

  PythonTransducer invert() const {
    return unlocked([&] { return PythonTransducer(tools::minimised_afresh(*copy(*t_, true))); });
  }

  PythonTransducer project(const std::string& side) const {
    if (side != "left" && side != "right") throw py::value_error("side is 'left' or 'right', not '" + side + "'");
    return unlocked([&] { return PythonTransducer(tools::minimised_afresh(*morvane::project(*t_, side == "left"))); });
  }

  PythonTransducer minimise() const {
    return unlocked([&] { return PythonTransducer(tools::minimised_afresh(*t_)); });
  }
  PythonTransducer determinise() const {
    return unlocked([&] { return PythonTransducer(morvane::determinise(*t_)); });
  }

  // The flag-free transducer, as morvane-fst eliminate-flags makes it; with
  // features (an iterable of names), only the flags of those.
  PythonTransducer eliminate_flags(py::object features) const {
    std::vector<std::string> named;
    if (PyUnicode_Check(features.ptr()) || PyBytes_Check(features.ptr()))
      throw py::type_error("features is an iterable of names, not one name (features=[NAME] names one)");
    if (!features.is_none())
      for (py::handle feature : features) {
        if (!PyUnicode_Check(feature.ptr()))
          throw py::type_error(std::string("a feature is a str, not ") + Py_TYPE(feature.ptr())->tp_name);
        named.push_back(py::cast<std::string>(feature));
      }
    return unlocked([&] { return PythonTransducer(tools::flag_free(*t_, features.is_none() ? nullptr : &named)); });
  }

  PythonTransducer prune() const {
    return unlocked([&] {
      std::unique_ptr<Transducer> pruned = copy(*t_);
      morvane::prune(*pruned);
      return PythonTransducer(std::move(pruned));
    });
  }

  // The strings on one side paired with word on the other, each once, in byte
  // order, as morvane-fst analyse and generate find them, with the same warning
  // where a cycle that writes without reading was cut.
  py::list look_up(py::object object, LookupDirection direction, WordOptions options) {
    Word word = word_of(object);
    bool complete = true;
    std::vector<std::string> texts = unlocked([&] {
      std::unique_ptr<Lookup>& lookup = direction == ANALYSIS ? analysis_ : generation_;
      // The lookup walks a copy, so that the marks it leaves stay out of t.
      if (lookup == nullptr) lookup = std::make_unique<Lookup>(*copy(*t_), direction);
      if (!options.bare_names && !options.fold_case) {
        const std::vector<std::string_view>& found = lookup->find(word.text);
        complete = lookup->complete();
        return std::vector<std::string>(found.begin(), found.end());
      }
      // As morvane-fst analyse and generate take their options.
      std::unique_ptr<const WordForms>& forms = word_forms_[options.bare_names * 2 + options.fold_case];
      if (forms == nullptr) forms = std::make_unique<const WordForms>(t_->alphabet, options);
      std::vector<std::string> found;
      complete = find_variants(*lookup, *forms, word.text, found);
      return found;
    });
    if (!complete) notify(NoticeKind::WARNING, CYCLE_WARNING);
    return list_of(texts, word.is_bytes);
  }

  // Every string the transducer accepts, as morvane-fst strings writes them: the
  // path's symbol pairs in the notation, UTF-8 characters as one symbol each; with
  // hide_flags, those of the flag-free transducer.
  py::list strings(bool hide_flags) const {
    bool cut = false;
    std::vector<std::string> texts = unlocked([&] {
      std::unique_ptr<Transducer> plain;
      if (hide_flags) plain = tools::flag_free(*t_);
      std::vector<std::string> found;
      tools::list_strings(
          plain ? *plain : *t_, [&](std::string_view text) { found.emplace_back(text); }, cut);
      return found;
    });
    if (cut) notify(NoticeKind::WARNING, tools::STRINGS_CYCLE_WARNING);
    return list_of(texts, false);
  }

 private:
  static py::list list_of(const std::vector<std::string>& texts, bool as_bytes) {
    py::list list;
    for (const std::string& text : texts) list.append(text_like(text, as_bytes));
    return list;
  }

  std::unique_ptr<Transducer> t_;
  std::unique_ptr<Lookup> analysis_;
  std::unique_ptr<Lookup> generation_;
  // How look_up reads words, made at the first call with those options (by the
  // index bare_names * 2 + fold_case): the tags of the Alphabet are gathered once.
  std::array<std::unique_ptr<const WordForms>, 4> word_forms_;
};

}  // namespace

std::mutex& transducer_lock() {
  static std::mutex lock;
  return lock;
}

const Transducer* transducer_of(py::handle object) {
  if (!py::isinstance<PythonTransducer>(object)) return nullptr;
  return &py::cast<const PythonTransducer&>(object).transducer();
}

void bind_transducer(py::module_& module) {
  using T = PythonTransducer;
  py::class_<T>(module, "Transducer",
                "A transducer: pairs of strings, with the algebra of morvane-fst. Every operation returns a "
                "new minimal Transducer, except determinise() and prune(), and leaves its operands as they were.")
      .def_static("load", &T::load, py::arg("path"), "Reads a transducer file.")
      .def_static("import_att", &T::import_att, py::arg("source"), py::arg("symbols") = nullptr,
                  py::arg("isymbols") = py::none(), py::arg("osymbols") = py::none(), py::arg("acceptor") = false,
                  py::arg("refuse_weights") = false, py::arg("minimise") = false,
                  "Reads AT&T text as morvane-fst import-att does, with its options: source is the text itself (a "
                  "str or bytes that holds a line end or a TAB) or its path; symbols (a Transducer) gives every "
                  "symbol it knows its code there; isymbols and osymbols are the paths of OpenFst symbol tables; "
                  "acceptor reads one label an arc; refuse_weights makes a weight other than 0 an error; minimise "
                  "gives the minimal transducer instead of the one read, trimmed.")
      .def("export_att", &T::export_att, py::arg("path") = py::none(), py::arg("bare_names") = false,
           "The AT&T text, as morvane-fst export-att writes it; with a path, written there (and None returned). "
           "bare_names writes a tag <X> as X, as foma and HFST write tags.")
      .def("suffixes", &T::suffixes, py::arg("max_length") = py::none(),
           "The suffix transducer of this morphology: every tag string that follows a lemma on its left side, as "
           "morvane-fst suffixes makes it. A cyclic morphology's endless tag strings are cut where they go round a "
           "cycle, with a warning; max_length=N keeps every one of at most N symbols instead.")
      .def("lemmas", &T::lemmas, py::arg("max_length") = py::none(),
           "The lemmas of this morphology (the longest beginnings of its left-side strings made of one-byte "
           "symbols), sorted, each once, in the notation of words, as morvane-fst lemmas writes them (which leaves "
           "out a lemma that holds a line end; the list keeps it); with suffixes() and Generator.generate every "
           "form comes out. Cycles and max_length as for suffixes().")
      .def("tags", &T::tags,
           "The tags (multi-character symbols) on the paths to final nodes, as (name, side) pairs in byte order "
           "of the names, side 'left', 'right' or 'both', as morvane-fst tags lists them.")
      .def("store", &T::store, py::arg("path"), "Writes the transducer file.")
      .def_static("compile", &T::compile, py::arg("lexicon_path"), py::arg("symbols") = nullptr,
                  "Compiles a lexicon file, as morvane-fst compile does; symbols (a Transducer) gives every symbol "
                  "it knows its code there.")
      .def("union", &T::combined<unite>, py::arg("other"), "The string pairs of either.")
      .def("concat", &T::combined<concatenate>, py::arg("other"), "A string pair of this, then one of other.")
      .def("compose", &T::combined<compose>, py::arg("other"), "This, then other applied to its right side.")
      .def("intersect", &T::combined<intersect>, py::arg("other"), "The Label sequences that both accept.")
      .def("subtract", &T::combined<difference>, py::arg("other"), "The Label sequences of this that other lacks.")
      .def("star", &T::changed<star>, "Any number of string pairs in a row.")
      .def("negate", &T::changed<negate>, "The Label sequences over its Labels that it does not accept.")
      .def("invert", &T::invert, "The two sides of every string pair swapped.")
      .def("project", &T::project, py::arg("side"), "One side kept: 'left' makes a:b a:a, 'right' makes it b:b.")
      .def("minimise", &T::minimise, "The minimal transducer.")
      .def("determinise", &T::determinise, "The deterministic transducer, without epsilon arcs, not minimised.")
      .def("prune", &T::prune, "A copy without the arcs that lead to no final node, not minimised.")
      .def("eliminate_flags", &T::eliminate_flags, py::arg("features") = py::none(),
           "The string pairs of the paths whose flag diacritics all succeed, without the flags; with "
           "features (names), only the flags of those features go.")
      .def(
          "analyse",
          [](T& t, py::object word, bool bare_names, bool fold_case) {
            return t.look_up(word, ANALYSIS, WordOptions{bare_names, fold_case});
          },
          py::arg("word"), py::arg("bare_names") = false, py::arg("fold_case") = false,
          "The left-side strings whose right side is word, each once, in byte order; bare_names and fold_case as "
          "morvane-fst analyse --bare-names and --fold-case take them.")
      .def(
          "generate",
          [](T& t, py::object word, bool bare_names, bool fold_case) {
            return t.look_up(word, GENERATION, WordOptions{bare_names, fold_case});
          },
          py::arg("word"), py::arg("bare_names") = false, py::arg("fold_case") = false,
          "The right-side strings whose left side is word, each once, in byte order; bare_names and fold_case as "
          "morvane-fst generate --bare-names and --fold-case take them.")
      .def("strings", &T::strings, py::arg("hide_flags") = false,
           "Every string pair, once, as the sequence of its symbol pairs in the notation (the empty string as "
           "<>), as morvane-fst strings writes them; Transducer.compile reads them back as the same pairs. With "
           "hide_flags, those of the paths whose flags succeed, without the flags.");
}

}  // namespace morvane::python
