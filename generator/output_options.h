#pragma once
// The format of morvane's output (generator/word_output.h describes each).

namespace morvane {

class BoundLayout;
class WordForms;

// MARKDOWN and HTML only for tables (generator/table_output.h).
enum class OutputFormat { LINES, TSV, JSON, MARKDOWN, HTML };

struct OutputOptions {
  OutputFormat format = OutputFormat::LINES;
  bool header = false;  // tsv without a layout: a first line naming the columns
  // The layout of the paradigm tables to write, or null for the forms one a line.
  const BoundLayout* layout = nullptr;
  // How the words are read and their results written back (--bare-names,
  // --fold-case), or null to take them as they are.
  const WordForms* words = nullptr;
};

}  // namespace morvane
