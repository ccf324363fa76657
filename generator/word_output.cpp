#include "generator/word_output.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "core/utf8.h"
#include "core/word_forms.h"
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

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  append_json(out, text);
  out += '"';
}

void append_json_strings(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    append_json_string(out, texts[i]);
  }
  out += ']';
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

void append_no_result(std::string& out, std::string_view word) {
  out.append("no result for \"").append(word) += "\"\n";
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
  out += "{\"word\": ";
  append_json_string(out, word);
  out += ", \"forms\": [";
  for (size_t i = 0; i < forms.size(); ++i) {
    out += i == 0 ? "{\"form\": " : ", {\"form\": ";
    append_json_string(out, forms[i].first);
    out += ", \"analysis\": ";
    append_json_string(out, forms[i].second);
    out += '}';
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

// A form found for a variant of a word: as it is written (in the word's case, its
// tags bare as asked), and the analysis as the generator gave it.
struct VariantForm {
  std::pair<std::string, std::string> written;
  std::string analysis;
};

// Each variant of a word that was looked up, with its forms.
using Variants = std::vector<std::pair<std::string, std::vector<VariantForm>>>;

// The forms of each variant of the word (the word, and in lower case), in order.
Variants variant_forms(Generator& generator, const char* line, const WordForms& words) {
  Variants found;
  for (const WordForms::Variant& variant : words.variants(line)) {
    std::vector<VariantForm> forms;
    for (auto& [form, analysis] : generator.forms(variant.word.c_str()))
      forms.push_back(
          {{words.result(form, variant.restore), words.result(analysis, variant.restore)}, std::move(analysis)});
    found.emplace_back(variant.word, std::move(forms));
  }
  return found;
}

// The written forms of every variant: those of the first, then those of the others
// that it did not give.
Forms written_forms(const Variants& variants) {
  Forms forms;
  for (size_t v = 0; v < variants.size(); ++v) {
    size_t earlier = forms.size();
    for (const VariantForm& form : variants[v].second)
      if (v == 0 || std::find(forms.begin(), forms.begin() + static_cast<ptrdiff_t>(earlier), form.written) ==
                        forms.begin() + static_cast<ptrdiff_t>(earlier))
        forms.push_back(form.written);
  }
  return forms;
}

// The forms of `line`: with `words` and an option on, those of each of its
// variants; else those of the line as it is, written as the generator gives them.
Variants word_variants(Generator& generator, const char* line, const WordForms* words) {
  if (words != nullptr && words->active()) return variant_forms(generator, line, *words);
  std::vector<VariantForm> forms;
  for (auto& [form, analysis] : generator.forms(line))
    forms.push_back({{std::move(form), analysis}, std::move(analysis)});
  Variants variants;
  variants.emplace_back(line, std::move(forms));
  return variants;
}

// The paradigm of the variants' forms as written, each placed by the analysis the
// generator gave for its variant.
Paradigm paradigm_of(Generator& generator, const BoundLayout& layout, const Variants& variants) {
  Paradigm paradigm = layout.empty_paradigm();
  for (const auto& [word, forms] : variants) {
    Forms placed;
    for (const VariantForm& form : forms) placed.emplace_back(form.written.first, form.analysis);
    layout.fill(paradigm, word.c_str(), generator.morphology_alphabet(), distinct_forms(placed));
  }
  return paradigm;
}

template <class Out>
void write_word_to(Generator& generator, const char* line, const OutputOptions& options, Out& out) {
  bool as_typed = options.words == nullptr || !options.words->active();
  if (as_typed && options.layout == nullptr && options.format == OutputFormat::LINES) {
    if (!generator.generate(line, sink_of(out))) {
      std::string text;
      append_no_result(text, line);
      put(out, text);
    }
    return;
  }
  Variants variants = word_variants(generator, line, options.words);
  std::string text;
  if (options.layout != nullptr) {
    append_paradigm(text, options.format, line, paradigm_of(generator, *options.layout, variants));
  } else if (options.format == OutputFormat::LINES) {
    Forms forms = written_forms(variants);
    for (const auto& [form, analysis] : forms) text.append(form).append("\t").append(analysis).append("\n");
    if (forms.empty()) append_no_result(text, line);
  } else {
    append_forms(text, options, line, distinct_forms(written_forms(variants)));
  }
  put(out, text);
}

}  // namespace

Forms forms_of_word(Generator& generator, const char* line, const WordForms& words) {
  return written_forms(variant_forms(generator, line, words));
}

Paradigm paradigm_of_word(Generator& generator, const char* line, const BoundLayout& layout, const WordForms* words) {
  return paradigm_of(generator, layout, word_variants(generator, line, words));
}

void write_word(Generator& generator, const char* line, const OutputOptions& options, FILE* out) {
  write_word_to(generator, line, options, out);
}

void write_word(Generator& generator, const char* line, const OutputOptions& options, std::string& out) {
  write_word_to(generator, line, options, out);
}

}  // namespace morvane
