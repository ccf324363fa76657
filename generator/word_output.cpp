#include "generator/word_output.h"

#include <cstring>
#include <set>

#include "core/utf8.h"
#include "generator/layout.h"
#include "generator/table_output.h"

namespace morvane {

namespace {

void append_hex(std::string& out, const char* prefix, unsigned value) {
  static const char DIGITS[] = "0123456789abcdef";
  out += prefix;
  out += DIGITS[(value >> 4) & 15];
  out += DIGITS[value & 15];
}

void put(FILE* file, std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }
void put(std::string& out, std::string_view text) { out.append(text); }

LineSink sink_of(FILE* file) { return file; }
LineSink sink_of(std::string& out) {
  return LineSink([](void* text, std::string_view right,
                     std::string_view left) { static_cast<std::string*>(text)->append(right).append(left); },
                  &out);
}

}  // namespace

Forms distinct_forms(Forms forms) {
  // The places of the pairs met so far, ordered by their pairs; the pairs stay
  // where they are until every one has been looked at.
  auto by_pair = [&forms](size_t a, size_t b) { return forms[a] < forms[b]; };
  std::set<size_t, decltype(by_pair)> seen(by_pair);
  std::vector<size_t> first_places;
  for (size_t i = 0; i < forms.size(); ++i)
    if (seen.insert(i).second) first_places.push_back(i);
  Forms kept;
  for (size_t i : first_places) kept.push_back(std::move(forms[i]));
  return kept;
}

void append_json(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t length = internal::valid_utf8_length(text, i);
    if (length == 0) {
      append_hex(out, "\\udc", b);
      ++i;
      continue;
    }
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b < 0x20) {
      append_hex(out, "\\u00", b);
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
}

void append_tsv(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
}

void append_forms(std::string& out, const OutputOptions& options, std::string_view word, const Forms& forms) {
  if (options.format == OutputFormat::TSV) {
    auto field_line = [&](std::string_view form, std::string_view analysis) {
      append_tsv(out, word);
      out += '\t';
      append_tsv(out, form);
      out += '\t';
      append_tsv(out, analysis);
      out += '\n';
    };
    for (const auto& [form, analysis] : forms) field_line(form, analysis);
    if (forms.empty()) field_line("", "");
    return;
  }
  out += "{\"word\": \"";
  append_json(out, word);
  out += "\", \"forms\": [";
  for (size_t i = 0; i < forms.size(); ++i) {
    out += i == 0 ? "{\"form\": \"" : ", {\"form\": \"";
    append_json(out, forms[i].first);
    out += "\", \"analysis\": \"";
    append_json(out, forms[i].second);
    out += "\"}";
  }
  out += "]}\n";
}

std::string output_header(const OutputOptions& options) {
  if (options.layout != nullptr) return table_head(options.format, options.layout->layout());
  return options.format == OutputFormat::TSV && options.header ? "word\tform\tanalysis\n" : "";
}

std::string output_footer(const OutputOptions& options) {
  return options.layout != nullptr ? table_end(options.format) : "";
}

namespace {

template <class Out>
void write_word_to(Generator& generator, const char* line, const OutputOptions& options, Out& out) {
  if (options.layout != nullptr) {
    std::string text;
    Forms forms = distinct_forms(generator.forms(line));
    append_paradigm(text, options.format, line, options.layout->fill(line, generator.morphology_alphabet(), forms));
    put(out, text);
    return;
  }
  if (options.format != OutputFormat::LINES) {
    std::string text;
    append_forms(text, options, line, distinct_forms(generator.forms(line)));
    put(out, text);
    return;
  }
  if (!generator.generate(line, sink_of(out))) {
    put(out, "no result for \"");
    put(out, line);
    put(out, "\"\n");
  }
}

}  // namespace

void write_word(Generator& generator, const char* line, const OutputOptions& options, FILE* out) {
  write_word_to(generator, line, options, out);
}

void write_word(Generator& generator, const char* line, const OutputOptions& options, std::string& out) {
  write_word_to(generator, line, options, out);
}

}  // namespace morvane
