/*
 * Parses the text of a layout into tables, then binds each cell to the text that its tag string
 * has on the left side of an analysis. A BoundLayout is built once from a parsed Layout; its map
 * from text to places then lets fill sort a word's forms into cells by lookup, without reading the
 * cells again. Words and cells both go through left_side_text, which is what makes their texts
 * comparable with the analyses. A Paradigm points into the layout it was made from, so the
 * BoundLayout has to outlive it.
 */
#include "generator/layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/lookup.h"
#include "core/messages.h"

namespace morvane {

namespace {

// The fields of a line, parted by TABs.
std::vector<std::string> fields_of(const std::string& line) {
  // There is one field more than there are TABs, so even a line without a TAB gives one and
  // fields[0] exists. A TAB at the end gives an empty last field, which is how a row leaves its
  // last cell empty.
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

[[noreturn]] void refuse_line(const std::string& name, unsigned line, const std::string& message) {
  // The slot is not an ordinary local, so text kept in it outlasts the unwinding of this function,
  // and each thread has its own.
  thread_local std::string slot;
  throw_formatted(slot, "%s:%u: %s", name.c_str(), line, message.c_str());
}

}  // namespace

Layout read_layout_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  thread_local std::string slot;
  if (!in) throw_formatted(slot, "%s: %s", path.c_str(), std::strerror(errno));
  Layout layout = read_layout(in, path);
  // getline ends the loop in read_layout alike at the end of the text and at a read error; only
  // the bad bit tells a layout cut short from a whole one.
  if (in.bad()) throw_formatted(slot, "%s: cannot be read", path.c_str());
  return layout;
}

Layout read_layout(std::istream& in, const std::string& name) {
  Layout layout;
  layout.name = name;
  // True from a table line until its header is read. With whether a table exists yet, it decides
  // how a line is taken: as an opening line, a header or a row.
  bool header_due = false;
  std::string line;
  for (unsigned number = 1; std::getline(in, line); ++number) {
    // The file is opened in binary mode, so a line that ends in CR LF still has its CR here, which
    // would otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = fields_of(line);
    if (fields[0] == "title" && fields.size() == 2 && layout.tables.empty()) {
      layout.title = fields[1];
    } else if (fields[0] == "table" && fields.size() == 2) {
      // A two-field line that begins with "table" is taken as a table line wherever it stands, so
      // a row of that name with a single cell starts a new table. With more fields it is an
      // ordinary header or row.
      if (header_due) refuse_line(name, number, "a table line where the header of the table before is due");
      if (!layout.tables.empty() && layout.tables.back().rows.empty())
        refuse_line(name, number, "the table before has no rows");
      layout.tables.push_back({fields[1], "", {}, {}});
      header_due = true;
    } else if (layout.tables.empty()) {
      refuse_line(name, number, "the layout begins with a line that is no 'table<TAB>TITLE' (or 'title<TAB>TITLE')");
    } else if (header_due) {
      if (fields.size() < 2) refuse_line(name, number, "the header names no column (fields are parted by TABs)");
      Layout::Table& table = layout.tables.back();
      table.corner = fields[0];
      table.columns.assign(fields.begin() + 1, fields.end());
      header_due = false;
    } else {
      Layout::Table& table = layout.tables.back();
      // The row's name takes one field: under a header of two columns a row needs three, and one
      // with two is refused as having 1 cell.
      if (fields.size() != table.columns.size() + 1)
        refuse_line(name, number,
                    "the row has " + std::to_string(fields.size() - 1) + " cells where the header names " +
                        std::to_string(table.columns.size()) + " columns (fields are parted by TABs)");
      table.rows.push_back({fields[0], std::vector<std::string>(fields.begin() + 1, fields.end()), number});
    }
  }
  thread_local std::string slot;
  if (layout.tables.empty()) throw_formatted(slot, "%s: the layout has no table", name.c_str());
  // The loop checks a table for rows only when the next one begins, so the last is checked here.
  // This also catches a text that ends before a header.
  if (layout.tables.back().rows.empty())
    throw_formatted(slot, "%s: the table '%s' has no rows", name.c_str(), layout.tables.back().title.c_str());
  return layout;
}

std::string left_side_text(const Alphabet& symbols, const char* text) {
  Alphabet alphabet;
  // Copying from an Alphabet writes to its states, so although `symbols` is const, two threads
  // must not pass the same one at the same time.
  alphabet.copy(symbols);
  std::string left;
  const char* cursor = text;
  for (Label l; (l = alphabet.next_label(cursor, true)) != 0;)
    if (left_of(l) != 0) left += alphabet.character_text(left_of(l));
  return left;
}

BoundLayout::BoundLayout(Layout layout, const Alphabet& morphology, const WordForms* words)
    : layout_(std::move(layout)) {
  for (size_t t = 0; t < layout_.tables.size(); ++t) {
    const Layout::Table& table = layout_.tables[t];
    for (size_t r = 0; r < table.rows.size(); ++r) {
      for (size_t c = 0; c < table.columns.size(); ++c) {
        const std::string& cell = table.rows[r].cells[c];
        // An empty cell must not be bound: its text would be empty too, and would match an
        // analysis that is just the word.
        if (cell.empty()) continue;
        std::string read = words != nullptr ? words->bracketed(cell) : cell;
        std::string text;
        try {
          text = left_side_text(morphology, read.c_str());
        } catch (const char* message) {
          refuse_line(layout_.name, table.rows[r].line, "the cell '" + cell + "': " + message);
        }
        // This test has to come before places_[text], which creates the entry. If two tables both
        // hold <N><Sg>, cells_ gets one entry and places_ two places under one text.
        if (places_.find(text) == places_.end()) cells_.emplace_back(cell, read);
        places_[text].push_back({t, r, c});
      }
    }
  }
}

Paradigm BoundLayout::empty_paradigm() const {
  Paradigm paradigm;
  for (const Layout::Table& table : layout_.tables)
    paradigm.tables.push_back(
        {&table,
         std::vector<std::vector<Paradigm::Cell>>(table.rows.size(), std::vector<Paradigm::Cell>(table.columns.size())),
         false});
  return paradigm;
}

// Adds to what the paradigm already holds, so the forms of several lines can be gathered in one.
// It must come from empty_paradigm of this layout, since the places index its tables, rows and
// columns unchecked.
void BoundLayout::fill(Paradigm& paradigm, const char* line, const Alphabet& morphology, const Forms& forms) const {
  std::string word = left_side_text(morphology, line);
  for (const auto& [form, analysis] : forms) {
    if (analysis.compare(0, word.size(), word) != 0) continue;
    // What follows the word must equal a cell's text in full: for the word "cat", the analysis
    // "cat<N><Pl>" goes to the cells of <N><Pl>, but not to one that holds only <Pl>.
    auto found = places_.find(analysis.substr(word.size()));
    if (found == places_.end()) continue;
    for (const Place& place : found->second) {
      Paradigm::FilledTable& table = paradigm.tables[place.table];
      Paradigm::Cell& cell = table.rows[place.row][place.column];
      if (std::find(cell.begin(), cell.end(), form) == cell.end()) cell.push_back(form);
      table.filled = true;
    }
  }
}

Paradigm BoundLayout::fill(const char* line, const Alphabet& morphology, const Forms& forms) const {
  Paradigm paradigm = empty_paradigm();
  fill(paradigm, line, morphology, forms);
  return paradigm;
}

std::vector<std::string> BoundLayout::cells_outside(const Transducer& suffixes) const {
  Lookup lookup(suffixes, GENERATION);
  std::vector<std::string> outside;
  // The lookup takes the bracketed reading, while the result names the cell as the layout writes
  // it, so that a user can find it there.
  for (const auto& [cell, read] : cells_)
    if (lookup.find(read).empty()) outside.push_back(cell);
  return outside;
}

}  // namespace morvane
