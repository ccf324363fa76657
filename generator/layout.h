#pragma once
// Paradigm layouts: which cells a paradigm table has, named, and which tag string
// of the suffix file each cell shows. The text form, one line each, fields parted
// by TABs:
//
//   # a comment (also an empty line)
//   title<TAB>English paradigms        the title of an HTML page (optional, first)
//   table<TAB>Noun                     a table, with its title
//   <TAB>singular<TAB>plural           its header: the corner, then the columns
//   <TAB><N><Sg><TAB><N><Pl>           a row: its name, then each column's cell
//
// A cell is a tag string in the notation of words (such as <N><Sg>), whose forms
// are those of the analyses that end in it; an empty field is no cell. Every row
// has as many fields as the header.
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "core/transducer.h"
#include "core/word_forms.h"
#include "generator/word_output.h"

namespace morvane {

struct Layout {
  struct Row {
    std::string name;
    std::vector<std::string> cells;  // a tag string each, "" for none
    unsigned line;                   // where the row stands in the layout text
  };
  struct Table {
    std::string title;
    std::string corner;
    std::vector<std::string> columns;
    std::vector<Row> rows;
  };
  std::string name;  // the layout text's name in messages
  std::string title = "Paradigms";
  std::vector<Table> tables;
};

// Reads the layout file at path; throws "PATH: REASON" when it cannot be read, and
// what read_layout throws.
Layout read_layout_file(const std::string& path);

// Reads a layout text; throws "NAME:LINE: message" for a line out of place and for a
// row whose fields the header does not match, and "NAME: message" for a text
// without a table or a table without rows.
Layout read_layout(std::istream& in, const std::string& name);

// The forms of one word laid out: for each table of the layout, for each row and
// column, the forms of that cell in the order of the word's forms, each once.
struct Paradigm {
  using Cell = std::vector<std::string>;
  struct FilledTable {
    const Layout::Table* table;
    std::vector<std::vector<Cell>> rows;
    bool filled;  // some cell holds a form
  };
  std::vector<FilledTable> tables;
};

// A layout whose cells are bound to the symbols of a morphology: each cell's tag
// string as its text on the analyses. Only read once made, so workers share it.
class BoundLayout {
 public:
  // Reads each cell with the morphology's symbols (its bare tags bracketed as
  // `words` reads them, when given); throws "NAME:LINE: message" for a cell that is
  // no string of the notation.
  BoundLayout(Layout layout, const Alphabet& morphology, const WordForms* words = nullptr);

  // The paradigm of the word `line` (read with `morphology`, the Alphabet of the
  // morphology that generated `forms`) from its forms.
  Paradigm fill(const char* line, const Alphabet& morphology, const Forms& forms) const;
  // A paradigm with every cell empty, and the forms of `line` added to one: each form
  // goes to the cells whose tag strings end its analysis after the word's left side.
  Paradigm empty_paradigm() const;
  void fill(Paradigm& paradigm, const char* line, const Alphabet& morphology, const Forms& forms) const;

  const Layout& layout() const { return layout_; }

  // The cells, as the layout writes them, whose tag strings are not on the left side
  // of `suffixes`, so that no word gets a form in them; each text once, in layout
  // order. Walks suffixes.
  std::vector<std::string> cells_outside(const Transducer& suffixes) const;

 private:
  struct Place {
    size_t table, row, column;
  };
  Layout layout_;
  // The cells of each text on the analyses.
  std::map<std::string, std::vector<Place>> places_;
  // A cell of each text, in layout order: as the layout writes it, and as read.
  std::vector<std::pair<std::string, std::string>> cells_;
};

// The text of the left side of `text`, read in the extended notation with a copy of
// `symbols` (as the generator reads a word).
std::string left_side_text(const Alphabet& symbols, const char* text);

}  // namespace morvane
