#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/flag_diacritics.h"
#include "core/messages.h"
#include "storage/att_fields.h"
#include "storage/att_text.h"

namespace morvane {

namespace {

using namespace internal;

// lt-print writes epsilon as the Greek letter.
constexpr std::string_view LTTOOLBOX_EPSILON = "\xCE\xB5";

// The Characters one AT&T symbol stands for, entering new names into the Alphabet;
// empty for epsilon.
std::vector<Character> characters_of(std::string_view symbol, Alphabet& alphabet) {
  thread_local std::string message;
  if (symbol.empty()) throw "empty symbol";
  if (is_att_epsilon(symbol)) return {};
  if (symbol == ATT_SPACE) return {alphabet.add_symbol(" ")};
  if (symbol == ATT_TAB) return {alphabet.add_symbol("\t")};
  if (symbol == "<>")
    throw "the symbol <> is the empty symbol (epsilon) in morvane's notation and cannot name another symbol; "
          "rename it in the other toolkit (epsilon is written @0@)";
  // A flag keeps its name as written: the name is what makes it a flag.
  if (is_flag_diacritic(symbol)) return {alphabet.add_symbol(std::string(symbol).c_str())};
  if (is_att_marker(symbol))
    throw_formatted(message,
                    "the symbol %.*s is a special marker of another toolkit (such as its unknown or identity "
                    "symbol) and has no counterpart here",
                    static_cast<int>(symbol.size()), symbol.data());
  std::vector<Character> characters;
  if (symbol.size() == 1 || is_one_utf8_character(symbol)) {
    for (char byte : symbol) characters.push_back(alphabet.add_symbol(std::string(1, byte).c_str()));
    return characters;
  }
  std::string name(symbol);
  if (name.front() != '<' || name.back() != '>') name = "<" + name + ">";
  characters.push_back(alphabet.add_symbol(name.c_str()));
  return characters;
}

// The fields of one line: split at TABs, or at runs of blanks when it has no TAB.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  bool tabs = line.find('\t') != std::string_view::npos;
  char separator = tabs ? '\t' : ' ';
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(separator, start);
    if (end == std::string_view::npos) end = line.size();
    if (tabs || end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// The value of a field of decimal digits that fits in `limit`; false for any other.
bool parse_number(std::string_view field, uint64_t limit, uint64_t& value) {
  value = 0;
  if (field.empty()) return false;
  for (char digit : field) {
    if (digit < '0' || digit > '9' || value > (limit - static_cast<unsigned>(digit - '0')) / 10) return false;
    value = value * 10 + static_cast<unsigned>(digit - '0');
  }
  return true;
}

// The value of a weight field (a decimal or "inf"/"infinity"); false if it is none.
bool parse_weight(std::string_view field, double& value) {
  std::string text(field);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// A number where a weight could stand: a decimal with a point, such as 0.5.
bool looks_like_weight(std::string_view field) {
  double value;
  return field.find('.') != std::string_view::npos && parse_weight(field, value);
}

// Builds the transducer line by line. The state of a section's first line is its
// start: the root, or, in a text of several sections, a node that the root reaches
// by an epsilon arc.
class AttReader {
 public:
  AttReader(const AttReading& reading, bool lttoolbox_epsilon, bool several_sections, AttFindings& findings)
      : result(std::make_unique<Transducer>()),
        reading_(reading),
        lttoolbox_epsilon_(lttoolbox_epsilon),
        several_sections_(several_sections),
        findings_(findings) {
    if (reading.symbols != nullptr) result->alphabet.insert_symbols(*reading.symbols);
  }

  void read_line(std::string_view line, bool trailing_tab) {
    if (line.find('\0') != std::string_view::npos) throw "the line holds a NUL byte, which no symbol can hold";
    if (line.empty()) return;
    if (line == "--") {
      if (!several_sections_) throw "a text holding several transducers cannot be read";
      ++section_;
      return;
    }
    if (trailing_tab && line.back() == '\t') line.remove_suffix(1);
    std::vector<std::string_view> f = fields_of(line);
    size_t arc_fields = reading_.acceptor ? 3 : 4;
    if (!f.empty() && f.size() <= 2) {
      state(f[0])->final = true;
      if (f.size() == 2) weight(f[1]);
      return;
    }
    if (f.empty() || f.size() > arc_fields + 1) {
      if (reading_.acceptor)
        throw "a line holds either a final state (state [weight]) or an arc (source target label [weight])";
      throw "a line holds either a final state (state [weight]) or an arc (source target input output [weight])";
    }
    // An acceptor's line, and a line of three fields, has one label for both sides.
    bool one_label = reading_.acceptor || f.size() == 3;
    const NumberedSymbols* output_numbers = one_label ? reading_.input_numbers : reading_.output_numbers;
    add_arcs(f[0], f[1], column(f[2], reading_.input_numbers), column(f[one_label ? 2 : 3], output_numbers));
    if (f.size() == arc_fields + 1) {
      weight(f.back());
    } else if (f.size() == 4 && output_numbers == nullptr && looks_like_weight(f[3]) &&
               findings_.weight_like_outputs++ == 0) {
      findings_.first_weight_like = f[3];
    }
  }

  std::unique_ptr<Transducer> result;

 private:
  // The node of a state number, made when the number first occurs in its section.
  Node* state(std::string_view number) {
    thread_local std::string message;
    uint64_t value = 0;
    if (number.empty()) throw "a state number is missing";
    if (!parse_number(number, UINT32_MAX, value))
      throw_formatted(message, "'%.*s' is not a state number", static_cast<int>(number.size()), number.data());
    auto [node, fresh] = states_.insert(section_ << 32 | value, nullptr);
    if (fresh) {
      bool start = section_ != started_section_ || states_.size() == 1;
      started_section_ = section_;
      if (start && !several_sections_) {
        *node = &result->root;
      } else {
        *node = result->new_node();
        if (start) result->root.arcs.add_arc(0, *node, *result);
      }
    }
    return *node;
  }

  // The Characters of one label field: a symbol name, or a number of a table.
  std::vector<Character> column(std::string_view field, const NumberedSymbols* numbers) {
    thread_local std::string message;
    uint64_t number = 0;
    if (numbers == nullptr) {
      if (lttoolbox_epsilon_ && field == LTTOOLBOX_EPSILON) return {};
      all_numbers_ = all_numbers_ && parse_number(field, UINT64_MAX, number);
      findings_.numbers_only = all_numbers_;
      return characters_of(field, result->alphabet);
    }
    if (!parse_number(field, UINT64_MAX, number))
      throw_formatted(message, "'%.*s' is not a symbol number of %s", static_cast<int>(field.size()), field.data(),
                      numbers->name().c_str());
    if (number == 0) return {};
    const std::string* name = numbers->name_of(number);
    if (name == nullptr)
      throw_formatted(message, "the symbol number %.*s is not in %s", static_cast<int>(field.size()), field.data(),
                      numbers->name().c_str());
    return characters_of(*name, result->alphabet);
  }

  // A weight field: 0 is taken, any other value dropped (and counted) or refused.
  void weight(std::string_view field) {
    thread_local std::string message;
    double value = 0;
    if (!parse_weight(field, value))
      throw_formatted(message, "'%.*s' is not a weight", static_cast<int>(field.size()), field.data());
    if (value == 0) return;
    if (reading_.refuse_weights)
      throw_formatted(message, "the weight %.*s is refused (only 0 is taken)", static_cast<int>(field.size()),
                      field.data());
    ++findings_.weighted_lines;
  }

  // The name of the flag that a side is, or null.
  const char* flag_name(const std::vector<Character>& side) const {
    if (side.size() != 1) return nullptr;
    const char* name = result->alphabet.symbol_name(side[0]);
    return is_flag_diacritic(name) ? name : nullptr;
  }

  // A flag reads and writes nothing: it stands on both sides of its arc.
  void check_flags(const std::vector<Character>& in, const std::vector<Character>& out) const {
    thread_local std::string message;
    const char* in_flag = flag_name(in);
    const char* out_flag = flag_name(out);
    if (in_flag == nullptr && out_flag == nullptr) return;
    if (in_flag != nullptr && out_flag != nullptr) {
      if (in[0] == out[0]) return;
      throw_formatted(message,
                      "the arc pairs two different flag diacritics, %s and %s; a flag stands on both sides of its "
                      "arc (as %s:%s)",
                      in_flag, out_flag, in_flag, in_flag);
    }
    const char* flag = in_flag != nullptr ? in_flag : out_flag;
    throw_formatted(message,
                    "the flag diacritic %s stands on one side of the arc only; a flag stands on both sides of its "
                    "arc (as %s:%s)",
                    flag, flag, flag);
  }

  // One arc, or a path of arcs when a side spells a character of several bytes.
  void add_arcs(std::string_view source, std::string_view target, const std::vector<Character>& in,
                const std::vector<Character>& out) {
    check_flags(in, out);
    Node* from = state(source);
    Node* to = state(target);
    size_t length = std::max<size_t>({in.size(), out.size(), 1});
    for (size_t i = 0; i < length; ++i) {
      Label l = make_label(i < in.size() ? in[i] : 0, i < out.size() ? out[i] : 0);
      Node* next = i + 1 == length ? to : result->new_node();
      from->arcs.add_arc(l, next, *result);
      if (l != 0) result->alphabet.label_set.insert(l);
      from = next;
    }
  }

  const AttReading& reading_;
  bool lttoolbox_epsilon_;
  bool several_sections_;
  AttFindings& findings_;
  uint64_t section_ = 0;
  uint64_t started_section_ = 0;
  bool all_numbers_ = true;  // every label field read as a name so far is a number
  HashTable<uint64_t, Node*, IdentityHash> states_;
};

// The lines of a text, without their line ends ("\n" or "\r\n").
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

NumberedSymbols::NumberedSymbols(std::istream& in, const std::string& name) : name_(name) {
  thread_local std::string message;
  std::string line;
  HashTable<std::string, uint64_t, NameHash> numbers;  // of each name
  for (unsigned number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string_view> f = fields_of(line);
    uint64_t value = 0;
    if (f.size() != 2 || f[0].empty() || !parse_number(f[1], UINT64_MAX, value))
      throw_formatted(message, "%s:%u: a line of a symbol table holds a name and its number", name.c_str(), number);
    if (!names_.insert(value, std::string(f[0])).second)
      throw_formatted(message, "%s:%u: the number %llu has a name already", name.c_str(), number,
                      static_cast<unsigned long long>(value));
    auto [known, fresh] = numbers.insert(std::string(f[0]), value);
    if (!fresh)
      throw_formatted(message, "%s:%u: the name %s has the number %llu already", name.c_str(), number,
                      std::string(f[0]).c_str(), static_cast<unsigned long long>(*known));
  }
}

std::unique_ptr<Transducer> read_att(std::istream& in, const char* name, const AttReading& reading,
                                     AttFindings& findings) {
  thread_local std::string message;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines = lines_of(text);
  // lt-print ends every arc line with a TAB, writes epsilon as a Greek epsilon (as
  // @0@ with -H, which makes the letter a letter) and parts sections with "--".
  bool lttoolbox = std::any_of(lines.begin(), lines.end(), [](std::string_view l) { return l.ends_with('\t'); });
  bool lttoolbox_epsilon = lttoolbox && text.find(ATT_EPSILON) == std::string::npos;
  bool several_sections = lttoolbox && std::find(lines.begin(), lines.end(), "--") != lines.end();
  AttReader reader(reading, lttoolbox_epsilon, several_sections, findings);
  for (size_t i = 0; i < lines.size(); ++i) {
    try {
      reader.read_line(lines[i], lttoolbox);
    } catch (const char* error) {
      std::string error_text(error);
      throw_formatted(message, "%s:%zu: %s", name, i + 1, error_text.c_str());
    }
  }
  return std::move(reader.result);
}

}  // namespace morvane
