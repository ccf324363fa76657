/*
 * Turns AT&T tabular text into a Transducer and writes a Transducer back as such text. On reading,
 * fields_of splits a line, state maps its state numbers to nodes, and characters_of maps its
 * symbols to Characters of the new transducer's own Alphabet. Lines have to arrive in text order,
 * because the first state number seen becomes the root. On writing, field_of gives the text of
 * each side of a label and throws for a name that the reader would refuse or take for something
 * else.
 */
#include "storage/att_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/hash_table.h"
#include "core/messages.h"
#include "core/node_index.h"

namespace morvane {

namespace {

constexpr std::string_view EPSILON_TEXT = "@0@";
constexpr std::string_view SPACE_TEXT = "@_SPACE_@";
constexpr std::string_view TAB_TEXT = "@_TAB_@";

bool is_epsilon_text(std::string_view s) { return s == EPSILON_TEXT || s == "<eps>" || s == "@_EPSILON_SYMBOL_@"; }

// "@...@" names the special symbols of other toolkits (unknown, identity, flags).
bool is_marker(std::string_view s) { return s.size() >= 3 && s.front() == '@' && s.back() == '@'; }

// The length of the UTF-8 sequence that lead byte b starts, or 0 if it starts none.
size_t utf8_length(unsigned char b) {
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would pass U+10FFFF, so they
  // give 0, as do ASCII and continuation bytes.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

bool is_one_utf8_character(std::string_view s) {
  // A single byte is false here even when it is ASCII, so characters_of tests for size 1
  // separately. A result of 0 from utf8_length can never equal the size, which is at least 2 by
  // then.
  if (s.size() < 2 || utf8_length(static_cast<unsigned char>(s[0])) != s.size()) return false;
  for (size_t i = 1; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  return true;
}

// The Characters one AT&T symbol stands for, entering new names into the Alphabet;
// empty for epsilon.
std::vector<Character> characters_of(std::string_view symbol, Alphabet& alphabet) {
  static std::string message;
  if (symbol.empty()) throw "empty symbol";
  // The epsilon, space and TAB spellings have to be tested before is_marker, since "@0@" and the
  // others also begin and end with '@'. A lone "@" is too short to be a marker and goes on as an
  // ordinary one-byte symbol.
  if (is_epsilon_text(symbol)) return {};
  if (symbol == SPACE_TEXT) return {alphabet.add_symbol(" ")};
  if (symbol == TAB_TEXT) return {alphabet.add_symbol("\t")};
  if (is_marker(symbol))
    throw_formatted(message,
                    "the symbol %.*s is a special marker of another toolkit (such as its unknown or identity "
                    "symbol) and has no counterpart here",
                    static_cast<int>(symbol.size()), symbol.data());
  std::vector<Character> characters;
  if (symbol.size() == 1 || is_one_utf8_character(symbol)) {
    // Each byte becomes a Character of its own: "é" (C3 A9) gives two, which add_arcs lays out as
    // two arcs in a row.
    for (char byte : symbol) characters.push_back(alphabet.add_symbol(std::string(1, byte).c_str()));
    return characters;
  }
  std::string name(symbol);
  // Brackets are added unless both are there: "+N" becomes "<+N>", "<N>" stays, and "<a" becomes
  // "<<a>".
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
  // The bound is <= so that a separator at the very end still yields a last, empty field: "3\t"
  // gives "3" and "".
  while (start <= line.size()) {
    size_t end = line.find(separator, start);
    if (end == std::string_view::npos) end = line.size();
    // Empty fields count between TABs, where position has meaning, but not between blanks:
    // "0\t\ta" has three fields, "0  a" has two. A line of blanks alone has none, which read_line
    // refuses.
    if (tabs || end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// Builds the transducer line by line; the state of the first line is the root.
class AttReader {
 public:
  explicit AttReader(const Alphabet* symbols) : result(std::make_unique<Transducer>()) {
    // Done before any line is read, so that add_symbol meets these names already in place.
    if (symbols != nullptr) result->alphabet.insert_symbols(*symbols);
  }

  void read_line(std::string_view line) {
    // getline removes only the '\n', so the '\r' of a "\r\n" line end would otherwise stick to the
    // last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    // Without this test "--" would be a single field and be reported as a bad state number.
    if (line == "--") throw "a text holding several transducers cannot be read";
    std::vector<std::string_view> f = fields_of(line);
    // The number of fields alone decides the kind of line. The second field of a final line and
    // the fifth of an arc line are dropped without being looked at.
    switch (f.size()) {
      case 1:
      case 2:
        state(f[0])->final = true;
        return;
      case 3:
        add_arcs(f[0], f[1], f[2], f[2]);
        return;
      case 4:
      case 5:
        add_arcs(f[0], f[1], f[2], f[3]);
        return;
      default:
        throw "a line holds either a final state (state [weight]) or an arc (source target input output [weight])";
    }
  }

  std::unique_ptr<Transducer> result;

 private:
  // The node of a state number, made when the number first occurs.
  Node* state(std::string_view number) {
    static std::string message;
    uint64_t value = 0;
    for (char digit : number) {
      // The test looks at the value before this digit is added, so the 64-bit value stays far from
      // wrapping around.
      if (digit < '0' || digit > '9' || value > UINT32_MAX / 10)
        throw_formatted(message, "'%.*s' is not a state number", static_cast<int>(number.size()), number.data());
      value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    if (number.empty()) throw "a state number is missing";
    auto [node, fresh] = states.insert(value, nullptr);
    // The size is taken after the insertion, so 1 means that this is the first state of the text,
    // whatever its number.
    if (fresh) *node = states.size() == 1 ? &result->root : result->new_node();
    return *node;
  }

  // One arc, or a path of arcs when a side spells a character of several bytes.
  void add_arcs(std::string_view source, std::string_view target, std::string_view input, std::string_view output) {
    // The source is looked up before the target, so that on the first line the source becomes the
    // root.
    Node* from = state(source);
    Node* to = state(target);
    std::vector<Character> in = characters_of(input, result->alphabet);
    std::vector<Character> out = characters_of(output, result->alphabet);
    // The 1 gives a pair of two epsilons, where both sides are empty, its one arc.
    size_t length = std::max<size_t>({in.size(), out.size(), 1});
    for (size_t i = 0; i < length; ++i) {
      Label l = make_label(i < in.size() ? in[i] : 0, i < out.size() ? out[i] : 0);
      // Only the last arc enters the target; the ones before it lead to fresh nodes. For "é"
      // against "e" the length is 2: C3:e goes to a new node, then A9 with epsilon goes to the
      // target.
      Node* next = i + 1 == length ? to : result->new_node();
      from->arcs.add_arc(l, next, *result);
      if (l != 0) result->alphabet.label_set.insert(l);
      from = next;
    }
  }

  // The node of each state number. The pointers lead into result, so they are of no use once it is
  // gone.
  HashTable<uint64_t, Node*, IdentityHash> states;
};

// The field text of a Character, or a thrown message when it cannot be written.
std::string_view field_of(const Alphabet& alphabet, Character c) {
  static std::string message;
  if (c == 0) return EPSILON_TEXT;
  const char* name = alphabet.symbol_name(c);
  if (name == nullptr) throw_formatted(message, "Character %u has no symbol name", static_cast<unsigned>(c));
  std::string_view text(name);
  if (text == " ") return SPACE_TEXT;
  if (text == "\t") return TAB_TEXT;
  // Such names would break the line apart or read back as something else. A blank inside a longer
  // name may stay, because an arc line has TABs and is then split at those only.
  if (text.empty() || text.find_first_of("\t\n\r") != std::string_view::npos || is_epsilon_text(text) ||
      is_marker(text))
    throw_formatted(message, "the symbol '%s' cannot be written in AT&T text", name);
  return text;
}

}  // namespace

std::unique_ptr<Transducer> read_att(std::istream& in, const char* name, const Alphabet* symbols) {
  static std::string message;
  AttReader reader(symbols);
  std::string line;
  // Empty lines are counted too, so the number in a message is the line's place in the text.
  for (unsigned number = 1; std::getline(in, line); ++number) {
    try {
      reader.read_line(line);
    } catch (const char* error) {
      std::string text(error);
      throw_formatted(message, "%s:%u: %s", name, number, text.c_str());
    }
  }
  // result is a member, not a local variable, so the return needs the explicit move; a unique_ptr
  // cannot be copied.
  return std::move(reader.result);
}

void write_att(std::ostream& out, Transducer& t) {
  for_each_numbered_node(t, [&](const Node& node, int32_t number, const NodeIndex& index) {
    // If field_of throws, the text written up to then stays in out.
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance())
      out << number << '\t' << index.number(it->target) << '\t' << field_of(t.alphabet, left_of(it->label)) << '\t'
          << field_of(t.alphabet, right_of(it->label)) << '\n';
    if (node.final) out << number << '\n';
  });
}

}  // namespace morvane
