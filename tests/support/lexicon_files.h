#pragma once
// Transducer files for end-to-end tests, made by the library itself: a lexicon of
// entries in the extended symbol notation is built into a letter tree, minimised
// and stored.
#include <string>
#include <vector>

namespace morvane::test {

// Stores the minimised transducer of `entries` (one per line) at `path`. The
// multi-character symbols are entered first, in the given order, so that files made
// with the same list give every symbol the same code.
void write_lexicon_file(const std::string& path, const std::vector<std::string>& symbols, const std::string& entries);

}  // namespace morvane::test
