#pragma once
// Files of other finite-state toolkits, recognised by their first bytes where a
// morvane transducer file is expected, so that a message can name the toolkit and
// the commands that convert the file: foma's saved networks (gzip-compressed),
// OpenFst's binary files, lttoolbox's compiled dictionaries, and the AT&T text
// that these toolkits write (a first line of state numbers).
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

struct ForeignFile {
  const char* toolkit;      // "foma", "OpenFst", "lttoolbox", "AT&T"
  const char* description;  // such as "a foma file (gzip-compressed)"
};

// The bytes that recognise_foreign needs at most.
inline constexpr size_t FOREIGN_MARK_SIZE = 16;

// The toolkit whose file begins with these bytes, or nothing.
std::optional<ForeignFile> recognise_foreign(std::string_view first_bytes);

// The same for the file at path, read anew; nothing when it cannot be read.
std::optional<ForeignFile> recognise_foreign_file(const std::string& path);

// What to tell of the file at path, one line without its end: "DESCRIPTION, not a
// morvane transducer file; convert it: COMMANDS".
std::string foreign_file_advice(const std::string& path, const ForeignFile& file);

}  // namespace morvane
