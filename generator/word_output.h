#pragma once
// What morvane writes for one input line, in the format the run asks for:
//
//   lines  the forms as the generator writes them, one line "FORM<TAB>ANALYSIS" per
//          path, and "no result for "WORD"" for a word without any;
//   tsv    one line "WORD<TAB>FORM<TAB>ANALYSIS" per (form, analysis) pair, and
//          "WORD<TAB><TAB>" for a word without any; a backslash, TAB, line feed and
//          carriage return in a field are written \\ \t \n \r;
//   json   one object a line, {"word": WORD, "forms": [{"form": F, "analysis": A},
//          ...]}, "forms": [] for none; every string is valid UTF-8 JSON, a byte
//          that is no part of a UTF-8 character written \udcXX (XX its value, as
//          Python's "surrogateescape" reads it back).
//
// tsv and json write each (form, analysis) pair once, where it first comes: a
// morphology may hold one pair along several paths, which lines writes one a path.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "generator/output_options.h"

namespace morvane {

using Forms = std::vector<std::pair<std::string, std::string>>;
struct Paradigm;  // generator/layout.h

// The forms without the pairs that come again after their first place.
Forms distinct_forms(Forms forms);

// Appends text as the contents of a JSON string (without the quotes).
void append_json(std::string& out, std::string_view text);
// Appends text as a JSON string, and texts as a JSON array of strings.
void append_json_string(std::string& out, std::string_view text);
void append_json_strings(std::string& out, const std::vector<std::string>& texts);
// Appends text as a TSV field.
void append_tsv(std::string& out, std::string_view text);

// Appends the line of a word without a form: no result for "WORD".
void append_no_result(std::string& out, std::string_view word);

// Appends what `options` writes for `word` with its forms (tsv and json).
void append_forms(std::string& out, const OutputOptions& options, std::string_view word, const Forms& forms);

// What the output holds before the first word (tsv's header line, an HTML page's
// head) and after the last (the page's end), or "".
std::string output_header(const OutputOptions& options);
std::string output_footer(const OutputOptions& options);

// The forms of `line` read as `words` reads words: those of each of its variants,
// written back in the word's case and with bare tags as asked; the first variant's
// all, the others' where the ones before did not give them (as write_word writes
// them).
Forms forms_of_word(Generator& generator, const char* line, const WordForms& words);

// The paradigm of `line` in `layout` (bound with the same `words`), as write_word
// lays it out: the forms of each variant of the line (of the line as it is when
// `words` is null or asks nothing), written as `words` writes them and placed by
// the analyses the generator gave for their variant.
Paradigm paradigm_of_word(Generator& generator, const char* line, const BoundLayout& layout, const WordForms* words);

// Generates `line` and writes what `options` writes for it to the file, or appends
// it to the text: its forms, or its paradigm tables when options has a layout
// (generator/table_output.h). The messages of generate pass through.
void write_word(Generator& generator, const char* line, const OutputOptions& options, FILE* out);
void write_word(Generator& generator, const char* line, const OutputOptions& options, std::string& out);

}  // namespace morvane
