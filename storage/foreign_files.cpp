/*
 * Recognises files of other finite-state toolkits by their first bytes and words the advice on
 * converting them. recognise_foreign_file reads the beginning of a file and hands it to
 * recognise_foreign, which compares binary marks and then tries the look of AT&T text. The toolkit
 * name in the resulting ForeignFile is the key by which foreign_file_advice picks its commands, so
 * the two functions must spell it alike.
 */
#include "storage/foreign_files.h"

#include <cstdio>

namespace morvane {

namespace {

// path as a shell word: as it is when it holds only safe characters, else quoted.
std::string shell_word(const std::string& path) {
  // An empty path is not plain: it has to come out as '' or the word would vanish from the
  // command.
  bool plain = !path.empty();
  for (char c : path)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("._/+-,=").find(c) != std::string_view::npos);
  if (plain) return path;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The beginning of an AT&T text: a state number, then the end of the line (a
// final state) or a TAB and a number (the target state, or a final state's weight).
bool begins_as_att_text(std::string_view bytes) {
  size_t digits = 0;
  while (digits < bytes.size() && is_digit(bytes[digits])) ++digits;
  if (digits == 0) return false;
  std::string_view rest = bytes.substr(digits);
  // "0\t1\ta" and a bare "12" pass; "12 apples" and the blank-separated "0 1 a" do not.
  return rest.empty() || rest[0] == '\n' || rest.substr(0, 2) == "\r\n" ||
         (rest.size() >= 2 && rest[0] == '\t' && is_digit(rest[1]));
}

}  // namespace

std::optional<ForeignFile> recognise_foreign(std::string_view first_bytes) {
  // substr stops at the end of the bytes, so an input shorter than the mark just compares unequal.
  auto begins = [&](std::string_view mark) { return first_bytes.substr(0, mark.size()) == mark; };
  if (begins("\x1f\x8b")) return ForeignFile{"foma", "a foma file (gzip-compressed, as foma saves its networks)"};
  if (begins("\xd6\xfd\xb2\x7e")) return ForeignFile{"OpenFst", "an OpenFst binary file"};
  if (begins("LTTB")) return ForeignFile{"lttoolbox", "an lttoolbox binary file (a compiled dictionary)"};
  if (begins_as_att_text(first_bytes))
    return ForeignFile{"AT&T", "an AT&T text file (as foma's write att, fstprint and lt-print write it)"};
  return std::nullopt;
}

std::optional<ForeignFile> recognise_foreign_file(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same answer as one that is not recognised.
  if (file == nullptr) return std::nullopt;
  char bytes[FOREIGN_MARK_SIZE];
  size_t got = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  // A short file fills only part of the array, so the view covers just the bytes that were read.
  return recognise_foreign(std::string_view(bytes, got));
}

std::string foreign_file_advice(const std::string& path, const ForeignFile& file) {
  // The suffix is added before quoting, so that it lands inside the quotes: 'my dict.att'.
  std::string in = shell_word(path), text = shell_word(path + ".att"), out = shell_word(path + ".fst");
  std::string advice = std::string(file.description) + ", not a morvane transducer file; convert it: ";
  std::string toolkit = file.toolkit;
  // AT&T text needs no export step: a.txt gives "morvane-fst import-att a.txt -o a.txt.fst".
  if (toolkit == "AT&T") return advice + "morvane-fst import-att " + in + " -o " + out;
  if (toolkit == "foma") {
    advice += "foma -e \"load stack " + in + "\" -e \"write att " + text + "\" -s";
  } else if (toolkit == "OpenFst") {
    advice += "fstprint " + in + " > " + text;
  } else {
    advice += "lt-print " + in + " > " + text;
  }
  // The other toolkits share this second step, which reads the text that the first command wrote.
  advice += ", then morvane-fst import-att " + text + " -o " + out;
  if (toolkit == "OpenFst")
    advice += " (with --isymbols FILE --osymbols FILE where fstprint writes numbers)";
  else if (toolkit == "lttoolbox")
    advice +=
        " (a dictionary compiled lr has the forms on the left: compile it with lt-comp rl, or morvane-fst invert the "
        "result)";
  return advice;
}

}  // namespace morvane
