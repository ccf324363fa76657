/*
 * Builds transducers from a lexicon or from AT&T text, and writes a transducer back as AT&T text.
 * The commands build their whole result in memory and hand it to the output last, so an exception
 * on the way leaves before anything is stored. For run_import_att, import_att loads the number
 * tables, reads the arcs, warns of the findings and then minimises or trims. Alphabets and tables
 * are passed on as raw pointers, so the objects that own them have to stay alive through the
 * reading.
 */
#include <iostream>
#include <sstream>

#include "core/label_set.h"
#include "core/notices.h"
#include "operations/checks.h"
#include "operations/minimise.h"
#include "storage/att_text.h"
#include "tools/commands.h"
#include "tools/display.h"
#include "tools/files.h"
#include "tools/lexicon.h"

namespace morvane::tools {

namespace {

// The transducer whose Alphabet --symbols names, or null without the option.
std::unique_ptr<Transducer> symbol_source(const Arguments& arguments) {
  return arguments.symbols.empty() ? nullptr : read_transducer(arguments.symbols);
}

// The OpenFst symbol table at path, or null when path is empty.
std::unique_ptr<NumberedSymbols> numbered_symbols(const std::string& path) {
  if (path.empty()) return nullptr;
  InputText table(path);
  return table.read_whole([&](std::istream& in) { return std::make_unique<NumberedSymbols>(in, table.name()); });
}

// Warns of what import-att dropped or guessed.
void tell_findings(const std::string& name, const AttFindings& findings) {
  std::ostringstream text;
  if (findings.weighted_lines > 0)
    text << "morvane-fst: warning: " << name << ": " << findings.weighted_lines
         << (findings.weighted_lines == 1 ? " line has" : " lines have")
         << " a weight other than 0; weights are dropped (--refuse-weights refuses them)\n";
  // An acceptor line such as "0 1 a 0.5" has its weight where a transducer line has its output
  // symbol, so without --acceptor the 0.5 is taken for a symbol.
  if (findings.weight_like_outputs > 0)
    text << "morvane-fst: warning: " << name << ": " << findings.weight_like_outputs
         << (findings.weight_like_outputs == 1 ? " arc line has" : " arc lines have") << " a number such as "
         << findings.first_weight_like
         << " as output symbol; if the text is an acceptor with weights, import it with --acceptor\n";
  if (findings.numbers_only)
    text << "morvane-fst: warning: " << name
         << ": every symbol is a number; if the text is fstprint's without symbol tables, import it with "
            "--isymbols FILE and --osymbols FILE\n";
  // The findings go out together as one notice; with none, notify is not called.
  if (!text.str().empty()) notify(NoticeKind::WARNING, text.str());
}

// t as it is, but for the arcs that lead to no final node, which are cut, and its
// Alphabet, cut down to the symbols and Labels of the arcs left (Label 0 of the
// epsilon arcs is no member of a Label set).
void trim(Transducer& t) {
  // Pruning has to come first: the alphabet is cut down to the arcs still present, so symbols used
  // on dead ends alone would otherwise stay.
  prune(t);
  reduce_alphabet(t);
  if (t.alphabet.label_set.contains(0)) {
    LabelSet labels;
    // The other Labels are gathered in a second set, so that the set being walked does not change
    // under the loop: {0, 5, 9} gives {5, 9}.
    for (Label l : t.alphabet.label_set)
      if (l != 0) labels.insert(l);
    t.alphabet.label_set.clear();
    t.alphabet.label_set.insert_all(labels);
  }
}

}  // namespace

// When the lexicon has bad lines, compile_lexicon throws once it has read them all, and
// store_minimal is not reached.
void run_compile(const Arguments& arguments) {
  std::unique_ptr<Transducer> symbols = symbol_source(arguments);
  InputText lexicon(arguments.file(0));
  std::unique_ptr<Transducer> entries =
      compile_lexicon(lexicon, symbols ? &symbols->alphabet : nullptr, std::cerr, arguments.quiet);
  store_minimal(*entries, arguments.output, arguments.quiet);
}

std::unique_ptr<Transducer> import_att(std::istream& in, const std::string& name, const AttImport& options) {
  std::unique_ptr<NumberedSymbols> input_numbers = numbered_symbols(options.input_symbols);
  std::unique_ptr<NumberedSymbols> output_numbers = numbered_symbols(options.output_symbols);
  AttReading reading;
  reading.symbols = options.symbols;
  // One table given serves both columns.
  reading.input_numbers = input_numbers ? input_numbers.get() : output_numbers.get();
  // With --isymbols alone, output_numbers is null and this column takes the input table; with
  // neither option both pointers stay null.
  reading.output_numbers = output_numbers ? output_numbers.get() : input_numbers.get();
  reading.acceptor = options.acceptor;
  reading.refuse_weights = options.refuse_weights;
  AttFindings findings;
  std::unique_ptr<Transducer> imported = read_att(in, name.c_str(), reading, findings);
  tell_findings(name, findings);
  // Two ways out: a new transducer from minimised_afresh, without trim, or the one just read,
  // trimmed in place.
  if (options.minimise) return minimised_afresh(*imported);
  trim(*imported);
  return imported;
}

// The form written may belong to holder, so the text is completed before holder goes out of scope.
std::string att_text(Transducer& t, bool bare_names) {
  std::unique_ptr<Transducer> holder;
  std::ostringstream text;
  AttWriting writing;
  writing.bare_names = bare_names;
  write_att(text, character_form(t, holder), writing);
  return text.str();
}

void run_import_att(const Arguments& arguments) {
  std::unique_ptr<Transducer> symbols = symbol_source(arguments);
  // Filled by position: the two paths, or two of the three switches, could change places without a
  // compile error.
  AttImport options{symbols ? &symbols->alphabet : nullptr,
                    arguments.input_symbols,
                    arguments.output_symbols,
                    arguments.acceptor,
                    arguments.refuse_weights,
                    arguments.minimise};
  InputText text(arguments.file(0));
  store(*text.read_whole([&](std::istream& in) { return import_att(in, text.name(), options); }), arguments.output);
}

void run_export_att(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  write_text(arguments.output, att_text(*t, arguments.bare_names));
}

}  // namespace morvane::tools
