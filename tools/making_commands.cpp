#include <iostream>
#include <sstream>

#include "storage/att_text.h"
#include "tools/commands.h"
#include "tools/files.h"
#include "tools/lexicon.h"

namespace morvane::tools {

namespace {

// The transducer whose Alphabet --symbols names, or null without the option.
std::unique_ptr<Transducer> symbol_source(const Arguments& arguments) {
  return arguments.symbols.empty() ? nullptr : read_transducer(arguments.symbols);
}

}  // namespace

void run_compile(const Arguments& arguments) {
  std::unique_ptr<Transducer> symbols = symbol_source(arguments);
  InputText lexicon(arguments.file(0));
  std::unique_ptr<Transducer> entries = compile_lexicon(lexicon, symbols ? &symbols->alphabet : nullptr, std::cerr);
  store_minimal(*entries, arguments.output);
}

void run_import_att(const Arguments& arguments) {
  std::unique_ptr<Transducer> symbols = symbol_source(arguments);
  InputText text(arguments.file(0));
  std::unique_ptr<Transducer> imported =
      read_att(text.stream(), text.name().c_str(), symbols ? &symbols->alphabet : nullptr);
  store_minimal(*imported, arguments.output);
}

void run_export_att(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  std::ostringstream text;
  write_att(text, *t);
  write_text(arguments.output, text.str());
}

}  // namespace morvane::tools
