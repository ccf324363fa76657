#pragma once
// The format of morvane's output (generator/word_output.h describes each).

namespace morvane {

enum class OutputFormat { LINES, TSV, JSON };

struct OutputOptions {
  OutputFormat format = OutputFormat::LINES;
  bool header = false;  // tsv: a first line naming the columns
};

}  // namespace morvane
