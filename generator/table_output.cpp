/*
 * Turns a word's paradigm, layout tables filled with its forms, into text in the chosen format and
 * appends it to the caller's string. append_paradigm sends HTML and JSON to writers of their own,
 * while the plain-text formats share one grid writer steered by a GridStyle. The writers skip
 * tables not marked as filled and take titles, names and columns from the layout table that each
 * filled one points to. For a whole page, table_head comes first, then append_paradigm for each
 * word, then table_end.
 */
#include "generator/table_output.h"

#include "core/utf8.h"
#include "generator/word_output.h"

namespace morvane {

namespace {

// Stands for a cell that the layout has but no form fills. It is appended without escaping, so it
// must stay free of characters that a format reads as markup.
constexpr const char* EMPTY_CELL = "-";

// Appends text with the characters that Markdown would read as markup escaped, and
// the characters that end a table cell made blanks.
void append_markdown(std::string& out, std::string_view text) {
  // Going byte by byte cannot split a UTF-8 character: the characters tested are all ASCII, and
  // the bytes of longer characters are 0x80 and above.
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
      continue;
    }
    // For example, a|b becomes a\|b, so the pipe does not open another column.
    if (std::string_view("\\|*_`<>[]~#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
}

// Appends text as HTML text: & < > " escaped; bytes of no UTF-8 character, and
// control bytes other than TAB, as the replacement character.
void append_html(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // A length of 0 means that no valid character starts here; it is tested after the markup
    // characters, which are single ASCII bytes.
    size_t length = internal::valid_utf8_length(text, i);
    if (b == '&') {
      out += "&amp;";
    } else if (b == '<') {
      out += "&lt;";
    } else if (b == '>') {
      out += "&gt;";
    } else if (b == '"') {
      out += "&quot;";
    } else if (length == 0 || (b < 0x20 && b != '\t')) {
      out += "&#xFFFD;";
    } else {
      out.append(text, i, length);
    }
    // An invalid byte is passed over alone, so the loop always advances and a valid character
    // right after it is still kept.
    i += length == 0 ? 1 : length;
  }
}

using Append = void (*)(std::string&, std::string_view);

// The text of a cell: its forms joined by `glue`, each appended with `append`.
void append_cell(std::string& out, const Layout::Row& row, size_t column, const Paradigm::Cell& cell, Append append,
                 std::string_view glue) {
  // A place where the layout has no cell stays blank; this test must come before the next, which
  // would mark it with EMPTY_CELL.
  if (row.cells[column].empty()) return;
  if (cell.empty()) {
    out += EMPTY_CELL;
    return;
  }
  for (size_t i = 0; i < cell.size(); ++i) {
    // The glue goes in raw, because for HTML it is itself markup; only the forms are escaped.
    if (i > 0) out += glue;
    append(out, cell[i]);
  }
}

// How the plain-text formats write a table: the line before it with the word and
// the table's title, begun, parted and ended with three texts; its lines, each field
// appended with `append`, a line begun, parted and ended with three texts; and
// whether the header is followed by a line of rules ("---") under every column.
struct GridStyle {
  // Applied to titles, names and forms only; the texts below are written as they stand.
  Append append;
  const char* title_begin;
  const char* title_between;
  const char* title_end;
  const char* begin;
  const char* between;
  const char* end;
  bool rule;
};

// The values follow the order of the fields. With word W and title T, TSV begins a table with
// W<TAB>T, Markdown with "## W: T" and an empty line.
constexpr GridStyle TSV_GRID{append_tsv, "", "\t", "\n", "", "\t", "\n", false};
constexpr GridStyle MARKDOWN_GRID{append_markdown, "## ", ": ", "\n\n", "| ", " | ", " |\n", true};

// The header and the rows of a table.
void append_grid(std::string& out, const GridStyle& style, const Paradigm::FilledTable& filled) {
  const Layout::Table& table = *filled.table;
  out += style.begin;
  style.append(out, table.corner);
  for (const std::string& column : table.columns) {
    out += style.between;
    style.append(out, column);
  }
  out += style.end;
  // The first "---" stands under the corner, then comes one for each column: two columns give |
  // --- | --- | --- |.
  if (style.rule) {
    out += style.begin;
    out += "---";
    for (size_t c = 0; c < table.columns.size(); ++c) (out += style.between) += "---";
    out += style.end;
  }
  for (size_t r = 0; r < table.rows.size(); ++r) {
    out += style.begin;
    style.append(out, table.rows[r].name);
    // The layout row's cells and the filled row are both indexed by column number, so each needs
    // an entry for every column of the table.
    for (size_t c = 0; c < table.columns.size(); ++c) {
      out += style.between;
      append_cell(out, table.rows[r], c, filled.rows[r][c], style.append, ", ");
    }
    out += style.end;
  }
}

// Every filled table of the paradigm, each after its title line and followed by an
// empty line.
void append_grid_tables(std::string& out, const GridStyle& style, std::string_view word, const Paradigm& paradigm) {
  for (const Paradigm::FilledTable& filled : paradigm.tables) {
    if (!filled.filled) continue;
    out += style.title_begin;
    style.append(out, word);
    out += style.title_between;
    style.append(out, filled.table->title);
    out += style.title_end;
    append_grid(out, style, filled);
    out += '\n';
  }
}

// Writes one section for the word even when no table is filled; a paragraph then takes the place
// of the tables.
void append_html_tables(std::string& out, std::string_view word, const Paradigm& paradigm) {
  out += "<section>\n<h2>";
  append_html(out, word);
  out += "</h2>\n";
  bool any = false;
  for (const Paradigm::FilledTable& filled : paradigm.tables) {
    if (!filled.filled) continue;
    any = true;
    const Layout::Table& table = *filled.table;
    out += "<table>\n<caption>";
    append_html(out, table.title);
    out += "</caption>\n<thead><tr><th>";
    append_html(out, table.corner);
    out += "</th>";
    for (const std::string& column : table.columns) {
      out += "<th scope=\"col\">";
      append_html(out, column);
      out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (size_t r = 0; r < table.rows.size(); ++r) {
      out += "<tr><th scope=\"row\">";
      append_html(out, table.rows[r].name);
      out += "</th>";
      for (size_t c = 0; c < table.columns.size(); ++c) {
        // Repeats the two tests of append_cell, so that the class marks just those cells that show
        // EMPTY_CELL; the two must change together.
        bool empty = !table.rows[r].cells[c].empty() && filled.rows[r][c].empty();
        out += empty ? "<td class=\"empty\">" : "<td>";
        append_cell(out, table.rows[r], c, filled.rows[r][c], append_html, "<br>");
        out += "</td>";
      }
      out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
  }
  if (!any) {
    out += "<p>";
    std::string text;
    append_no_result(text, word);
    // Drops the line feed that ends the message, which append_html would otherwise write as a
    // replacement character.
    text.pop_back();
    append_html(out, text);
    out += "</p>\n";
  }
  out += "</section>\n";
}

void append_json_tables(std::string& out, std::string_view word, const Paradigm& paradigm) {
  out += "{\"word\": ";
  append_json_string(out, word);
  out += ", \"tables\": [";
  // A flag rather than an index decides on the comma, since the first table written need not be
  // the first of the paradigm.
  bool first_table = true;
  for (const Paradigm::FilledTable& filled : paradigm.tables) {
    if (!filled.filled) continue;
    const Layout::Table& table = *filled.table;
    out += first_table ? "{\"title\": " : ", {\"title\": ";
    first_table = false;
    append_json_string(out, table.title);
    out += ", \"corner\": ";
    append_json_string(out, table.corner);
    out += ", \"columns\": ";
    append_json_strings(out, table.columns);
    out += ", \"rows\": [";
    for (size_t r = 0; r < table.rows.size(); ++r) {
      out += r == 0 ? "{\"name\": " : ", {\"name\": ";
      append_json_string(out, table.rows[r].name);
      out += ", \"cells\": [";
      for (size_t c = 0; c < table.columns.size(); ++c) {
        if (c > 0) out += ", ";
        // Keeps two cases apart: null where the layout has no cell, [] where it has one that no
        // form fills.
        if (table.rows[r].cells[c].empty())
          out += "null";
        else
          append_json_strings(out, filled.rows[r][c]);
      }
      out += "]}";
    }
    out += "]}";
  }
  // The line feed ends the object's only line; a word without a filled table gives "tables": [].
  out += "]}\n";
}

bool any_filled(const Paradigm& paradigm) {
  for (const Paradigm::FilledTable& table : paradigm.tables)
    if (table.filled) return true;
  return false;
}

}  // namespace

void append_paradigm(std::string& out, OutputFormat format, std::string_view word, const Paradigm& paradigm) {
  switch (format) {
    case OutputFormat::HTML:
      append_html_tables(out, word, paradigm);
      return;
    case OutputFormat::JSON:
      append_json_tables(out, word, paradigm);
      return;
    default:
      break;
  }
  // The grid writer would write nothing for such a word, so it is caught here; the HTML and JSON
  // writers handle the case themselves.
  if (!any_filled(paradigm)) {
    append_no_result(out, word);
    // The message already ends its line, so this adds an empty one, as after a table.
    out += '\n';
    return;
  }
  append_grid_tables(out, format == OutputFormat::TSV ? TSV_GRID : MARKDOWN_GRID, word, paradigm);
}

// Leaves body and html open for table_end to close. The td.empty rule matches the class that
// append_html_tables sets.
std::string table_head(OutputFormat format, const Layout& layout) {
  if (format != OutputFormat::HTML) return "";
  std::string head = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  append_html(head, layout.title);
  head +=
      "</title>\n<style>\n"
      "body { font-family: sans-serif; margin: 2em; }\n"
      "table { border-collapse: collapse; margin: 0 0 1.5em 0; }\n"
      "caption { font-weight: bold; text-align: left; padding: 0.3em 0; }\n"
      "th, td { border: 1px solid #999; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
      "thead th, tbody th { background: #eee; }\n"
      "td.empty { color: #999; text-align: center; }\n"
      "</style>\n</head>\n<body>\n<h1>";
  append_html(head, layout.title);
  head += "</h1>\n";
  return head;
}

std::string table_end(OutputFormat format) { return format == OutputFormat::HTML ? "</body>\n</html>\n" : ""; }

}  // namespace morvane
