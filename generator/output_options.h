#pragma once
// The format of morvane's output (generator/word_output.h describes each).

namespace morvane {

class BoundLayout;

// MARKDOWN and HTML only for tables (generator/table_output.h).
enum class OutputFormat { LINES, TSV, JSON, MARKDOWN, HTML };

struct OutputOptions {
  OutputFormat format = OutputFormat::LINES;
  bool header = false;  // tsv without a layout: a first line naming the columns
  // The layout of the paradigm tables to write, or null for the forms one a line.
  const BoundLayout* layout = nullptr;
};

}  // namespace morvane
