// morvane.Transducer: a transducer in memory, with what morvane-fst does to files.
// Every transducer that an operation makes is minimal, as the files that
// morvane-fst writes are, except those of determinise() and prune(), which hold
// what their operation built.
#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/lookup.h"
#include "core/notices.h"
#include "core/string_generation.h"
#include "operations/checks.h"
#include "operations/complement.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/eliminate_flags.h"
#include "operations/join.h"
#include "operations/recode.h"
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
  static std::mutex one_at_a_time;
  std::lock_guard<std::mutex> hold(one_at_a_time);
  return operation();
}

class PythonTransducer {
 public:
  explicit PythonTransducer(std::unique_ptr<Transducer> t) : t_(std::move(t)) {}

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
    if (!features.is_none())
      for (py::handle feature : features) named.push_back(py::cast<std::string>(feature));
    return unlocked([&] {
      return PythonTransducer(
          tools::minimised_afresh(*morvane::eliminate_flags(*t_, features.is_none() ? nullptr : &named)));
    });
  }

  PythonTransducer prune() const {
    return unlocked([&] {
      std::unique_ptr<Transducer> pruned = copy(*t_);
      morvane::prune(*pruned);
      return PythonTransducer(std::move(pruned));
    });
  }

  // The strings on one side paired with word on the other, each once, in byte
  // order, as morvane-fst analyse and generate find them.
  py::list look_up(py::object object, LookupDirection direction) {
    Word word = word_of(object);
    std::vector<std::string> texts = unlocked([&] {
      std::unique_ptr<Lookup>& lookup = direction == ANALYSIS ? analysis_ : generation_;
      // The lookup walks a copy, so that the marks it leaves stay out of t.
      if (lookup == nullptr) lookup = std::make_unique<Lookup>(*copy(*t_), direction);
      const std::vector<std::string_view>& found = lookup->find(word.text);
      return std::vector<std::string>(found.begin(), found.end());
    });
    return list_of(texts, word.is_bytes);
  }

  // Every string the transducer accepts, as morvane-fst strings writes them: the
  // path's symbol pairs in the notation, UTF-8 characters as one symbol each; with
  // hide_flags, those of the flag-free transducer.
  py::list strings(bool hide_flags) const {
    bool cut = false;
    std::vector<std::string> texts = unlocked([&] {
      std::unique_ptr<Transducer> plain;
      if (hide_flags) plain = tools::minimised_afresh(*morvane::eliminate_flags(*t_));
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
};

}  // namespace

void bind_transducer(py::module_& module) {
  using T = PythonTransducer;
  py::class_<T>(module, "Transducer",
                "A transducer: pairs of strings, with the algebra of morvane-fst. Every operation returns a "
                "new minimal Transducer, except determinise() and prune(), and leaves its operands as they were.")
      .def_static("load", &T::load, py::arg("path"), "Reads a transducer file.")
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
          "analyse", [](T& t, py::object word) { return t.look_up(word, ANALYSIS); }, py::arg("word"),
          "The left-side strings whose right side is word, each once, in byte order.")
      .def(
          "generate", [](T& t, py::object word) { return t.look_up(word, GENERATION); }, py::arg("word"),
          "The right-side strings whose left side is word, each once, in byte order.")
      .def("strings", &T::strings, py::arg("hide_flags") = false,
           "Every string pair, once, as the sequence of its symbol pairs in the notation (the empty string as "
           "<>), as morvane-fst strings writes them; Transducer.compile reads them back as the same pairs. With "
           "hide_flags, those of the paths whose flags succeed, without the flags.");
}

}  // namespace morvane::python
