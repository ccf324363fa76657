#pragma once
// Paradigm tables as text: for each word, one table for each table of the layout
// that holds a form of it, every cell filled (its forms, joined), an empty cell
// marked, and a line "no result for "WORD"" for a word without a form in any.
//
//   tsv       a block per table: "WORD<TAB>TITLE", the header "CORNER<TAB>COLUMN...",
//             a line per row "NAME<TAB>CELL...", an empty line; forms of a cell
//             joined by ", ", an empty cell "-", no cell "" (fields as --format
//             tsv escapes them)
//   markdown  a heading "## WORD: TITLE" and a pipe table per table
//   html      one page for the whole run (its head before the first word, its end
//             after the last), a section per word with a table per table
//   json      one object a line: {"word": W, "tables": [{"title": T, "corner": C,
//             "columns": [...], "rows": [{"name": R, "cells": [[F, ...], ...]}]}]},
//             an empty cell [], no cell null
#include <string>
#include <string_view>

#include "generator/layout.h"
#include "generator/output_options.h"

namespace morvane {

// Appends what `format` writes for the word's paradigm.
void append_paradigm(std::string& out, OutputFormat format, std::string_view word, const Paradigm& paradigm);

// What stands before the first word and after the last: an HTML page's head and
// end, else nothing.
std::string table_head(OutputFormat format, const Layout& layout);
std::string table_end(OutputFormat format);

}  // namespace morvane
