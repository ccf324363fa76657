#pragma once
// What a morphology, a suffix file and a layout say about each other before any
// word: the signs that they cannot match, for warnings, and the remedies for the
// messages that files of another toolkit, or files with different codes, end a run
// with.
#include <string>
#include <vector>

#include "core/alphabet.h"

namespace morvane {

// The warnings, one line each without its end, of a morphology and a suffix file
// (named as given) that cannot match: the two look swapped (the morphology holds
// only tags, the suffix file letters); or tags that the suffix file's strings end
// in are not on the morphology's left side, up to five named, with a word on the
// morphology being the wrong way round when they all stand on its right side.
// Judged by the files' Alphabets and Label sets; nothing when a Label set is empty.
std::vector<std::string> mismatch_warnings(const Alphabet& morphology, const Alphabet& suffixes,
                                           const std::string& morphology_name, const std::string& suffix_name);

// The warning, without its end, of the cells of the layout (named as given) whose
// tag strings the suffix file lacks, `outside` (as the layout writes them), up to
// five named; "" when there are none.
std::string missing_cells_warning(const std::vector<std::string>& outside, const std::string& layout_name,
                                  const std::string& suffix_name);

// Whether the two files give a symbol different codes, which the generator finds at
// the first word, with the message of the clash.
bool codes_differ(const Alphabet& morphology, const Alphabet& suffixes);

// The lines, without their ends, that follow a run's failure `message` (which may
// have a file's or a line's name in front): for a
// tag-code clash between the two files (`codes_differ`) the commands that give the
// suffix file the morphology's codes; for a file that is no transducer file, what
// each file of another toolkit is and how to convert it (the files are looked at
// anew, by name).
std::vector<std::string> failure_remedies(const char* message, bool codes_differ, const std::string& morphology_name,
                                          const std::string& suffix_name);

}  // namespace morvane
