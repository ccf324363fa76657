#pragma once
// End-to-end tests of paradigms: a morphology taken apart by morvane-fst lemmas and
// suffixes, and put together again by morvane, must give every string pair it has.
#include <set>
#include <string>
#include <vector>

#include "tools/fst_fixture.h"

namespace morvane::test {

// String pairs as "form<TAB>analysis" lines, as morvane writes them.
using FormSet = std::set<std::string>;

class ParadigmTest : public FstTest {
 protected:
  // Runs morvane with the arguments (files relative to the test's directory).
  ProgramRun generator(std::vector<std::string> arguments, std::string_view input = {}) const {
    arguments.insert(arguments.begin(), MORVANE_BINARY);
    return run_program(arguments, input, directory.path());
  }

  // The lines morvane writes for every lemma of the morphology file with its
  // derived suffix file, each once; lines "no result for ..." are left out. The
  // derived files are `morphology`.lemmas and `morphology`.suffixes.
  FormSet expansion(const std::string& morphology) const {
    ProgramRun lemmas = fst({"lemmas", morphology, "-o", morphology + ".lemmas"});
    EXPECT_EQ(lemmas.status, 0) << lemmas.err;
    ProgramRun suffixes = fst({"suffixes", morphology, "-o", morphology + ".suffixes"});
    EXPECT_EQ(suffixes.status, 0) << suffixes.err;
    ProgramRun run = generator({morphology, morphology + ".suffixes", morphology + ".lemmas"});
    EXPECT_EQ(run.status, 0) << run.err;
    FormSet forms;
    for (const std::string& line : sorted_lines(run.out))
      if (line.rfind("no result for \"", 0) != 0) forms.insert(line);
    return forms;
  }

  // Every string pair of an acyclic transducer file as "right<TAB>left" (form TAB
  // analysis, for a morphology).
  FormSet forms_of(const std::string& name) const {
    FormSet forms;
    for (const std::string& pair : pairs_of(name)) {
      size_t tab = pair.find('\t');
      forms.insert(pair.substr(tab + 1) + "\t" + pair.substr(0, tab));
    }
    return forms;
  }

  // text with every tag <+X> written +X, as foma writes tags.
  static std::string bare(std::string text) {
    for (size_t at = 0; (at = text.find("<+", at)) != std::string::npos;) {
      text.erase(at, 1);
      at = text.find('>', at);
      text.erase(at, 1);
    }
    return text;
  }
};

}  // namespace morvane::test
