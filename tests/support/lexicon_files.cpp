/*
 * Turns lexicon text into a stored, minimised transducer by way of a temporary tree.
 */
#include "support/lexicon_files.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "core/transducer.h"
#include "operations/minimise.h"

namespace morvane::test {

void write_lexicon_file(const std::string& path, const std::vector<std::string>& symbols, const std::string& entries) {
  Alphabet alphabet;
  for (const std::string& symbol : symbols) alphabet.add_symbol(symbol.c_str());
  std::istringstream lines(entries);
  Transducer tree(lines, &alphabet, false);
  std::unique_ptr<Transducer> minimal = minimise(tree);
  // Opening empties an existing file, so it comes after the building: an exception there leaves
  // the old file untouched.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path);
  minimal->store(file);
  std::fclose(file);
}

}  // namespace morvane::test
