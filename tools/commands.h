#pragma once
// The routines behind the subcommands of morvane-fst. Each reads the files its
// Arguments name, does its work through the transducer library and writes its
// output; every failure is thrown as a message.
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "core/transducer.h"
#include "operations/tags.h"
#include "tools/command_line.h"

namespace morvane::tools {

// Making and converting transducer files.
void run_compile(const Arguments& arguments);
void run_import_att(const Arguments& arguments);
void run_export_att(const Arguments& arguments);

// The algebra on files.
void run_union(const Arguments& arguments);
void run_concat(const Arguments& arguments);
void run_compose(const Arguments& arguments);
void run_intersect(const Arguments& arguments);
void run_subtract(const Arguments& arguments);
void run_star(const Arguments& arguments);
void run_invert(const Arguments& arguments);
void run_project(const Arguments& arguments);
void run_minimise(const Arguments& arguments);
void run_determinise(const Arguments& arguments);
void run_negate(const Arguments& arguments);
void run_prune(const Arguments& arguments);
void run_eliminate_flags(const Arguments& arguments);

// Taking a morphology apart for paradigms.
void run_tags(const Arguments& arguments);
void run_lemmas(const Arguments& arguments);
void run_suffixes(const Arguments& arguments);
void run_recode(const Arguments& arguments);

// Inspection.
void run_print(const Arguments& arguments);
void run_strings(const Arguments& arguments);
void run_draw(const Arguments& arguments);
void run_analyse(const Arguments& arguments);
void run_generate(const Arguments& arguments);
void run_info(const Arguments& arguments);

// The tags on t's paths to final nodes with their sides, as tags lists them. t loses
// the arcs that lead to no final node, and its Alphabet the symbols and Labels that
// no arc left uses.
std::vector<TagUse> tags_on_paths(Transducer& t);

// The sides of a tag as tags writes them: "left", "right" or "both".
const char* side_name(unsigned sides);

// The two sets that a morphology is taken apart into.
enum class SplitSet { LEMMAS, TAG_STRINGS };

// What lemmas and suffixes warn of, without the line end, when their set was cut
// short: with a length bound (max_length above 0) the strings longer than it, else
// the cycles of the morphology. `keep_all` is how the caller asks for every string
// of at most N symbols ("--max-length N").
std::string cut_set_warning(SplitSet set, uint32_t max_length, const char* keep_all);

// How import_att reads AT&T text: the options of import-att.
struct AttImport {
  const Alphabet* symbols = nullptr;  // names it knows keep its codes (--symbols)
  std::string input_symbols;          // OpenFst symbol tables' paths, "" for none
  std::string output_symbols;
  bool acceptor = false;
  bool refuse_weights = false;
  bool minimise = false;  // the minimal form, not the transducer as read, trimmed
};

// The transducer of AT&T text named `name`, as import-att stores it: as the text
// gives it, without the arcs that lead to no final node and the symbols and Labels
// that no arc left uses, or its minimal form. What the reader dropped or guessed
// is told as warnings (notices) that name the text.
std::unique_ptr<Transducer> import_att(std::istream& in, const std::string& name, const AttImport& options);

// The AT&T text of t as export-att writes it.
std::string att_text(Transducer& t, bool bare_names);

// A new minimal transducer of t, built by minimisation even when t is marked
// minimised (where minimise would hand back a copy, whose arc lists run the other
// way), with the Alphabet cut down to the symbols in use: the form of every file
// the commands write. t keeps its flags; its counter and marks are overwritten by
// the walks.
std::unique_ptr<Transducer> minimised_afresh(const Transducer& t);

// The minimal flag-free transducer of t, as eliminate-flags stores it: the string
// pairs of the paths whose flags all succeed, without the flags (only those of
// `features`, when given). Throws the message of a flag that cannot go.
std::unique_ptr<Transducer> flag_free(const Transducer& t, const std::vector<std::string>* features = nullptr);

// Stores the minimal form of t at path: what every command that makes a
// transducer writes (determinise and prune excepted, which write what their
// operation built).
// Unless quiet, the nodes that minimisation makes are counted as Progress.
void store_minimal(const Transducer& t, const std::string& path, bool quiet = true);

}  // namespace morvane::tools
