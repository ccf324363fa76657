/*
 * Shows what a transducer holds: its printed form, its strings, a drawing, its counts, or the
 * results of looking words up in it. Printing, drawing and info gather their whole text and write
 * it once, so a failure before that writes nothing. Strings and lookups can be long and go piece
 * by piece through an Output, which must be finished after the last piece. Analysis and generation
 * share map_words and differ in the direction alone.
 */
#include <sstream>
#include <string>

#include "core/lookup.h"
#include "core/notices.h"
#include "core/printing.h"
#include "core/string_generation.h"
#include "core/word_forms.h"
#include "operations/checks.h"
#include "tools/commands.h"
#include "tools/display.h"
#include "tools/files.h"
#include "tools/progress.h"
#include "tools/statistics.h"

namespace morvane::tools {

namespace {

// Looks every line of the word file (the second file, else standard input) up in
// the transducer of the first and writes "WORD<TAB>RESULT" for each result, or
// "WORD<TAB>+?" for none, reporting a bad word with its line.
void map_words(const Arguments& arguments, LookupDirection direction) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  Lookup lookup(*t, direction);
  WordForms forms(t->alphabet, WordOptions{arguments.bare_names, arguments.fold_case});
  // Frees the transducer before the words are read; from here on the loop works with lookup and
  // forms, and nothing below may use t.
  t.reset();
  InputText words(arguments.file(1));
  Output output(arguments.output);
  Progress progress("words", arguments.quiet);
  std::string line;
  std::string text;
  std::vector<std::string> results;
  std::vector<std::string_view> views;
  for (unsigned number = 1; words.next_line(line); ++number) {
    progress.step();
    try {
      // found points either to the vector that lookup.find returns or to views, whose elements
      // refer to the strings in results. Neither is copied, so text must be built before the next
      // word is looked up.
      const std::vector<std::string_view>* found = &views;
      bool complete = true;
      if (!forms.active()) {
        found = &lookup.find(line);
        complete = lookup.complete();
      } else {
        complete = find_variants(lookup, forms, line, results);
        views.assign(results.begin(), results.end());
      }
      if (!complete) {
        // Without this the warning would be written onto the end of the progress line. The results
        // that were found are still output.
        progress.clear();
        notify(NoticeKind::WARNING, CYCLE_WARNING);
      }
      text.clear();
      // "mice" with the one result "mouse<N><Pl>" gives "mice<TAB>mouse<N><Pl>"; a word with two
      // results gives two lines, each repeating the word.
      for (std::string_view result : *found) text.append(line).append("\t").append(result).push_back('\n');
      if (found->empty()) text.append(line).append("\t+?\n");
      if (arguments.blank_line) text.push_back('\n');
    } catch (const char* message) {
      throw_about(words.name() + ":" + std::to_string(number), message);
    }
    output.write(text);
  }
  output.finish();
}

const char* yes_no(bool b) { return b ? "yes" : "no"; }

}  // namespace

void run_print(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  std::ostringstream text;
  print(text, *t);
  write_text(arguments.output, text.str());
}

void run_strings(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  if (arguments.hide_flags) t = flag_free(*t);
  Output output(arguments.output);
  // Line by line through the output, so that a closed pipe stops the walk at once.
  std::string line;
  bool cut = false;
  bool warned = false;
  // list_strings may set cut at any point of its walk, so this is called before each string and
  // once more after the last, which also covers a walk that yields no string. warned keeps it to
  // one notice.
  auto warn_once = [&] {
    if (!cut || warned) return;
    notify(NoticeKind::WARNING, STRINGS_CYCLE_WARNING);
    warned = true;
  };
  list_strings(
      *t,
      [&](std::string_view text) {
        warn_once();
        line.assign(text).push_back('\n');
        output.write(line);
      },
      cut);
  warn_once();
  output.finish();
}

void run_draw(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  std::unique_ptr<Transducer> holder;
  // shown may refer to a transducer owned by holder, so holder is declared first and outlives its
  // use.
  Transducer& shown = character_form(*t, holder);
  NotationNames names(shown.alphabet);
  std::ostringstream text;
  write_dot(text, shown);
  write_text(arguments.output, text.str());
}

void run_analyse(const Arguments& arguments) { map_words(arguments, ANALYSIS); }
void run_generate(const Arguments& arguments) { map_words(arguments, GENERATION); }

// "cyclic" covers cycles of any arcs, while "right epsilon cycle" comes from a separate check. The
// output is one "name<TAB>value" line for each property, such as "cyclic<TAB>no".
void run_info(const Arguments& arguments) {
  std::unique_ptr<Transducer> t = read_transducer(arguments.file(0));
  Statistics s = statistics_of(*t);
  bool right_epsilon_cycle = has_right_epsilon_cycle(*t);
  std::ostringstream text;
  text << "nodes\t" << s.nodes << "\narcs\t" << s.arcs << "\nfinal nodes\t" << s.final_nodes << "\nepsilon arcs\t"
       << s.epsilon_arcs << "\nsymbols\t" << t->alphabet.symbol_count() << "\nlabels\t" << t->alphabet.label_set.size()
       << "\ncyclic\t" << yes_no(s.cyclic) << "\nright epsilon cycle\t" << yes_no(right_epsilon_cycle) << "\n";
  write_text(arguments.output, text.str());
}

}  // namespace morvane::tools
