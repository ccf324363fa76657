#include <memory>
#include <string>

#include "core/flag_diacritics.h"
#include "core/messages.h"
#include "core/notices.h"
#include "operations/checks.h"
#include "operations/complement.h"
#include "operations/compose.h"
#include "operations/copy.h"
#include "operations/determinise.h"
#include "operations/eliminate_flags.h"
#include "operations/join.h"
#include "operations/recode.h"
#include "operations/refinement.h"
#include "tools/commands.h"
#include "tools/files.h"
#include "tools/progress.h"

namespace morvane::tools {

namespace {

using Binary = std::unique_ptr<Transducer> (*)(const Transducer&, const Transducer&);
using Unary = std::unique_ptr<Transducer> (*)(const Transducer&);

// The operand files[i]; when it gives a symbol another code than `earlier` (the
// result of the files before it) does, its symbols are re-coded by name to
// earlier's codes. Throws when that cannot be done, naming the files.
std::unique_ptr<Transducer> read_matching(const Arguments& arguments, size_t i, const Transducer& earlier) {
  std::unique_ptr<Transducer> operand = read_transducer(arguments.files[i]);
  if (same_codes(operand->alphabet, earlier.alphabet)) return operand;
  try {
    return recode(*operand, earlier.alphabet);
  } catch (const char* message) {
    static std::string slot;
    std::string others = display_name(arguments.files[0]);
    for (size_t j = 1; j < i; ++j) others += ", " + display_name(arguments.files[j]);
    throw_formatted(slot,
                    "%s: its symbols cannot be re-coded by name to the codes of %s (%s); compile the files with the "
                    "same --symbols FILE",
                    display_name(arguments.files[i]).c_str(), others.c_str(), message);
  }
}

// Warns that the file's flag diacritics, if it has any, are matched by `command` as
// the ordinary symbols they are, which is not what they mean.
void warn_of_flags(const char* command, const std::string& file, const Transducer& t) {
  if (command == nullptr || !has_flag_diacritics(t.alphabet)) return;
  notify(NoticeKind::WARNING, "morvane-fst: warning: " + display_name(file) + " holds flag diacritics, which " +
                                  command + " matches as ordinary symbols, not by what they mean; for that, run " +
                                  "eliminate-flags on it first\n");
}

// Applies op from left to right over every named file, minimising each step's
// result before the next one, and stores the last result. With `flags_changed`
// (the command's name), files with flag diacritics are warned of.
void fold(const Arguments& arguments, Binary op, const char* flags_changed = nullptr) {
  std::unique_ptr<Transducer> result = read_transducer(arguments.files[0]);
  warn_of_flags(flags_changed, arguments.files[0], *result);
  for (size_t i = 1; i < arguments.files.size(); ++i) {
    std::unique_ptr<Transducer> operand = read_matching(arguments, i, *result);
    warn_of_flags(flags_changed, arguments.files[i], *operand);
    std::unique_ptr<Transducer> joined = op(*result, *operand);
    result = minimised_afresh(*joined);
  }
  store(*result, arguments.output);
}

// The operand: the file named, or standard input.
std::unique_ptr<Transducer> read_operand(const Arguments& arguments) { return read_transducer(arguments.file(0)); }

// Applies op to the operand and stores the minimal form of its result.
void apply(const Arguments& arguments, Unary op) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  store_minimal(*op(*operand), arguments.output);
}

}  // namespace

std::unique_ptr<Transducer> minimised_afresh(const Transducer& t) { return minimise_by_refinement(t); }

std::unique_ptr<Transducer> flag_free(const Transducer& t, const std::vector<std::string>* features) {
  return minimised_afresh(*eliminate_flags(t, features));
}

void store_minimal(const Transducer& t, const std::string& path, bool quiet) {
  std::unique_ptr<Transducer> result;
  {
    Progress progress("nodes made", quiet);
    NodeCounter counter{[](void* context) { static_cast<Progress*>(context)->step(); }, &progress};
    result = minimise_by_refinement(t, {.counter = &counter});
  }
  store(*result, path);
}

void run_union(const Arguments& arguments) { fold(arguments, unite); }
void run_concat(const Arguments& arguments) { fold(arguments, concatenate); }
void run_compose(const Arguments& arguments) { fold(arguments, compose, "compose"); }
void run_intersect(const Arguments& arguments) { fold(arguments, intersect, "intersect"); }
void run_subtract(const Arguments& arguments) { fold(arguments, difference, "subtract"); }

void run_star(const Arguments& arguments) { apply(arguments, star); }
void run_negate(const Arguments& arguments) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  warn_of_flags("negate", arguments.file(0), *operand);
  store_minimal(*negate(*operand), arguments.output);
}
void run_minimise(const Arguments& arguments) {
  store_minimal(*read_operand(arguments), arguments.output, arguments.quiet);
}

void run_invert(const Arguments& arguments) {
  apply(arguments, [](const Transducer& t) { return copy(t, true); });
}

void run_project(const Arguments& arguments) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  store_minimal(*project(*operand, arguments.keep_left), arguments.output);
}

void run_determinise(const Arguments& arguments) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  store(*determinise(*operand), arguments.output);
}

void run_eliminate_flags(const Arguments& arguments) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  std::unique_ptr<Transducer> result;
  try {
    result = flag_free(*operand, arguments.features.empty() ? nullptr : &arguments.features);
  } catch (const char* message) {
    throw_about(display_name(arguments.file(0)), message);
  }
  store(*result, arguments.output);
}

void run_prune(const Arguments& arguments) {
  std::unique_ptr<Transducer> operand = read_operand(arguments);
  prune(*operand);
  store(*operand, arguments.output);
}

}  // namespace morvane::tools
