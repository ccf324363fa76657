// The subcommands of morvane-fst with their help texts.
#include <limits>

#include "tools/command_line.h"
#include "tools/commands.h"

// Help texts shared by several commands.
#define OUTPUT_HELP "  -o, --output OUT   write to OUT instead of standard output\n"
// Belongs to the rows that set QUIET_OPTION: compile, minimise, analyse and generate. The text and
// the bit are separate, so a row needs both: with the text alone, parse_arguments would refuse -q
// as unknown although the help lists it, and with the bit alone the option would work unlisted.
// The descriptions start after 21 characters, as in the other option texts, and continuation lines
// carry 21 blanks to stay in that column.
#define QUIET_HELP                                                                    \
  "  -q, --quiet        show no progress line (one is shown on standard error when\n" \
  "                     it is a terminal and the command runs for a while)\n"
// Shared by compile, recode and import-att, the rows with SYMBOLS_OPTION. Codes matter because
// files used together are matched by the code of a symbol: the same tag under two codes would
// count as two different symbols. The parser only stores the path, and leaves it empty when the
// option is absent; the one option it insists on is the side, for rows with SIDE_OPTION. The path
// also appears in Arguments::input_files, since FILE is read and not written.
#define SYMBOLS_HELP                                                                 \
  "  --symbols FILE     give every symbol that the transducer file FILE knows the\n" \
  "                     code it has there (new symbols get free codes), so that\n"   \
  "                     files used together, such as a morphology and its suffix\n"  \
  "                     transducer, agree on the code of every tag\n"
// Used by strings, draw and export-att, which show characters joined, while print shows the nodes
// as stored; hence the remark on node numbers. A hexadecimal escape in a C++ literal takes in as
// many hexadecimal digits as follow it, so \xA4 ends properly here only because a colon comes
// next. Directly before a letter from a to f or a digit, the literal would have to be split in
// two. The text is whole lines, so that a row can append further sentences, as strings and draw
// do.
#define CHARACTERS_HELP                                                               \
  "The bytes of a UTF-8 character are one symbol, a pair such as \xC3\xA4:a is one\n" \
  "pair; where a path's bytes spell no character they stay bytes, and a warning\n"    \
  "says so once. A file with such characters is shown minimised after they are\n"     \
  "joined, so its node numbers are those of that transducer, not those of print.\n"
// For rows whose result is minimal when written, and so left out of determinise and prune, which
// call store directly. The commands built on fold minimise after each step, and that step takes
// place at least once because their rows demand two files; with a minimum of one, a single file
// would be stored just as it was read. The newline at the end, with the one that opens the Options
// heading in each row, makes the blank line between them.
#define STORED_HELP "The result is minimised before it is stored.\n"
// Shared by analyse and generate, so it speaks of strings without naming a side: left-side strings
// for the former, right-side strings for the latter. Its opening words, "A word without any",
// refer back to the sentence just before it in each row and make no sense elsewhere. An unknown
// word xyz therefore still gives one line, xyz<TAB>+?, and every word has at least one line unless
// the command ends with an error. Obeying flags sets lookup apart from compose, intersect,
// subtract and negate, which match them as ordinary symbols and warn.
#define LOOKUP_HELP                                                                    \
  "A word without any gets the line WORD<TAB>+?. The strings of a word are written\n"  \
  "once each, in byte order. A word with infinitely many of them (a cycle that\n"      \
  "writes without reading) gets those found with each such cycle followed once, and\n" \
  "a warning on standard error. A result holds at most 99999 bytes: a longer one\n"    \
  "ends the command with an error that names the word's line. Flag diacritics are\n"   \
  "obeyed and never written.\n"
// Goes with BARE_NAMES_OPTION and FOLD_CASE_OPTION in analyse and generate. The rows of tags and
// export-att describe --bare-names in their own words, because there it changes only what is
// written, while here it also changes how words are read. Longest at each place means that, with
// both <+P> and <+Pl> known, +Pl is read as <+Pl> and not as <+P> followed by l. Folding adds a
// second lookup and does not replace the first, and DOGS gives DOG<N><Pl> and not DOG<N><PL>,
// since tag names keep their case.
#define WORD_FORMS_HELP                                                                   \
  "  --bare-names       read a tag <X> written X, as foma writes tags (walk+V+Past for\n" \
  "                     walk<+V><+Past>; the longest at each place), and write the\n"     \
  "                     results' tags so, as export-att --bare-names writes them\n"       \
  "  --fold-case        look a capitalised or upper-case word up in lower case too,\n"    \
  "                     and give what that finds the word's case (Dogs: Dog<N><Pl>,\n"    \
  "                     DOGS: DOG<N><Pl>), as lt-proc does; Latin, Greek and Cyrillic\n"  \
  "                     letters, never the names of tags\n"
// For analyse and generate, which set BLANK_LINE_OPTION. A word can have several lines, so the
// empty line marks where its group ends: a word with two strings takes three lines, and one
// without any takes two, its +? line and the empty one. A program that reads the output can then
// find the end of a group without comparing the words at the start of the lines.
#define BLANK_LINE_HELP "  --blank-line       write an empty line after the lines of each word\n"
// For lemmas and suffixes. N counts symbols and not characters, so the tag string <N><Pl> has
// length 2. As there are finitely many symbols, only finitely many strings have at most N of them,
// which bounds the result even for a cyclic morphology and loses no string within the limit,
// unlike the dropping of arcs that close a cycle. The parser refuses 0, which leaves 0 in
// Arguments::max_length free to mean that no limit was given.
#define MAX_LENGTH_HELP "  --max-length N     keep every string of at most N symbols, and no longer one\n"
// Shared by lemmas and suffixes because both must cut a string at the same place for their results
// to fit together. walk<V><3sg> is cut into walk and <V><3sg>; take<b/>out<V> into take and
// <b/>out<V>; a string without tags is all lemma with an empty tag string, and one that begins
// with a tag has an empty lemma. Which lemma went with which tag string is recorded in neither
// result. Each row continues with its own account of endless strings, so this text has to end with
// a complete line.
#define SPLIT_HELP                                                                     \
  "Every string on the left side of MORPHOLOGY (a lemma with its tags, as morvane\n"   \
  "reads it) is a lemma followed by a tag string: the lemma is its longest\n"          \
  "beginning made of one-byte symbols, the tag string the rest, empty or beginning\n"  \
  "with a tag (a multi-character symbol). A tag within a lemma (lttoolbox's <b/>, a\n" \
  "compound marker) ends the lemma there, and the rest of that string, letters and\n"  \
  "all, is its tag string. Flag diacritics read nothing and are neither: the\n"        \
  "strings are those of the paths whose flags succeed, without the flags. So with\n"   \
  "  morvane-fst lemmas M -o lemmas.txt && morvane-fst suffixes M -o S\n"              \
  "morvane M S lemmas.txt writes every form of the morphology.\n"
// For the five commands that run through fold: union, concat, compose, intersect and subtract.
// With files A, B and C, B is re-coded to A's codes and combined with A, the result is minimised,
// and C is then re-coded to the codes of that result, not to those of A alone. The order of the
// files matters to the outcome of concat, compose and subtract, where the accumulated result is
// the left operand. When re-coding by name fails, the command stops with a message that names the
// files.
#define OPERANDS_HELP                                                                  \
  "The files are combined from left to right. The symbols of each file are re-coded\n" \
  "by name to the codes of the files before it where they differ, so the result\n"     \
  "gives every symbol the code of the first file that has it.\n"

namespace morvane::tools {

namespace {

// No upper bound on the number of files.
constexpr size_t ANY = std::numeric_limits<size_t>::max();

}  // namespace

// Each row fills the fields of Command by position, and its help is one string made of adjacent
// literals and macros, so a stray comma inside it would shift every later field. An option has to
// appear in the usage, the help and the bits alike, since only the bits make the parser accept it.
// Both file limits are inclusive: 2, ANY refuses a single file, and 0, 1 lets standard input stand
// in for a missing one. The vector is built during start-up, so static initialisers in other
// source files cannot rely on it being filled.
const std::vector<Command> COMMANDS = {
    {"compile", "[--symbols FILE] [-o OUT] [-q] [LEXICON]", "Compile a lexicon into a transducer file.",
     "The lexicon holds one entry per line; empty lines and lines that begin with #\n"
     "are comments. An entry is a string in the symbol notation (extended form):\n"
     "  walk               the word walk, the same on both sides\n"
     "  walk<V>:<><3sg>:s  one pair per symbol: walk<V><3sg> on the left side,\n"
     "                     walks on the right side\n"
     "  <>                 the empty symbol (epsilon); as an entry, the empty string\n"
     "  \\: \\< \\\\ \\#        a backslash takes the next byte literally\n"
     "  \xC3\xA4:a                a UTF-8 character on a side of a pair is one symbol: its\n"
     "                     first byte is paired with a, the second with <>\n"
     "Every <...> name in the lexicon is a multi-character symbol. An entry may also\n"
     "give its two sides apart, separated by a TAB, such as mouse<N><Pl><TAB>mice:\n"
     "the sides are paired symbol by symbol, the shorter one padded with <>, and a\n"
     "colon is an ordinary character there.\n"
     "The entries are united, minimised and stored. Each bad line is reported as\n"
     "LEXICON:LINE: message, and then nothing is written.\n\n"
     "Options:\n" SYMBOLS_HELP OUTPUT_HELP QUIET_HELP,
     SYMBOLS_OPTION | OUTPUT_OPTION | QUIET_OPTION, 0, 1, run_compile},
    {"union", "[-o OUT] FILE FILE...", "Unite the files: the string pairs of any of them.",
     OPERANDS_HELP STORED_HELP "\nOptions:\n" OUTPUT_HELP, OUTPUT_OPTION, 2, ANY, run_union},
    {"concat", "[-o OUT] FILE FILE...", "Concatenate the files: a string pair of each, in order.",
     OPERANDS_HELP STORED_HELP "\nOptions:\n" OUTPUT_HELP, OUTPUT_OPTION, 2, ANY, run_concat},
    {"compose", "[-o OUT] FILE FILE...", "Compose the files: apply them one after the other.",
     "The right side of each file meets the left side of the next: a:b composed\n"
     "with b:c gives a:c.\n" OPERANDS_HELP STORED_HELP "\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 2, ANY, run_compose},
    {"intersect", "[-o OUT] FILE FILE...", "Intersect the files: the Label sequences all accept.",
     "Each symbol pair (Label) counts as one indivisible symbol.\n" OPERANDS_HELP STORED_HELP
     "\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 2, ANY, run_intersect},
    {"subtract", "[-o OUT] FILE1 FILE2", "Subtract FILE2 from FILE1 as Label sequences.",
     "The result is the difference FILE1 - FILE2: every Label sequence of FILE1 that\n"
     "FILE2 does not accept, whatever Labels the two files use. Each symbol pair\n"
     "(Label) counts as one indivisible symbol.\n" OPERANDS_HELP STORED_HELP "\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 2, 2, run_subtract},
    {"star", "[-o OUT] [FILE]", "Repeat the file: any number of its string pairs in a row.",
     STORED_HELP "\nOptions:\n" OUTPUT_HELP, OUTPUT_OPTION, 0, 1, run_star},
    {"invert", "[-o OUT] [FILE]", "Swap the two sides of every string pair.", STORED_HELP "\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 0, 1, run_invert},
    {"project", "--left|--right [-o OUT] [FILE]", "Keep one side: a:b becomes a:a (--left) or b:b (--right).",
     STORED_HELP "\nOptions:\n"
                 "  --left             keep the left side\n"
                 "  --right            keep the right side\n" OUTPUT_HELP,
     OUTPUT_OPTION | SIDE_OPTION, 0, 1, run_project},
    {"minimise", "[-o OUT] [-q] [FILE]", "Minimise the file.",
     "For files that other programs wrote, or that import-att (without --minimise),\n"
     "determinise or prune wrote: every other command already stores minimal\n"
     "transducers.\n\nOptions:\n" OUTPUT_HELP QUIET_HELP,
     OUTPUT_OPTION | QUIET_OPTION, 0, 1, run_minimise},
    {"determinise", "[-o OUT] [FILE]", "Determinise the file, removing epsilon arcs.",
     "Built by the subset construction, each Label one indivisible symbol, and stored\n"
     "as it is, not minimised.\n\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 0, 1, run_determinise},
    {"negate", "[-o OUT] [FILE]", "Negate the file over the Labels it uses.",
     "A file without Labels cannot be negated.\n" STORED_HELP "\nOptions:\n" OUTPUT_HELP, OUTPUT_OPTION, 0, 1,
     run_negate},
    {"prune", "[-o OUT] [FILE]", "Remove the arcs that lead to no final node.",
     "Stored as it is, not minimised.\n\nOptions:\n" OUTPUT_HELP, OUTPUT_OPTION, 0, 1, run_prune},
    {"lemmas", "[--max-length N] [-o OUT] [MORPHOLOGY]", "List the lemmas of a morphology, one a line.",
     SPLIT_HELP "The lemmas are written in byte order, each once, in the notation of words\n"
                "(\\, : and < escaped by a backslash). A morphology that is cyclic within its\n"
                "lemmas (a guesser) has endless lemmas: then the arcs that close a cycle in a\n"
                "depth-first walk over them are dropped, which keeps those that go round no\n"
                "cycle, and a warning says so. More than 10,000,000 lemmas (which a few dozen\n"
                "nodes can hold with their cycles cut) are not listed: a message says so.\n"
                "\nOptions:\n" MAX_LENGTH_HELP OUTPUT_HELP,
     MAX_LENGTH_OPTION | OUTPUT_OPTION, 0, 1, run_lemmas},
    {"suffixes", "[--max-length N] [-o OUT] [MORPHOLOGY]", "Make the suffix file of a morphology: its tag strings.",
     SPLIT_HELP "The result accepts every tag string, each symbol paired with itself, under the\n"
                "morphology's codes. A morphology that is cyclic after a tag (compounding) has\n"
                "endless tag strings: then the arcs that close a cycle in a depth-first walk over\n"
                "them are dropped, which keeps those that go round no cycle, and a warning says\n"
                "so.\n\nOptions:\n" MAX_LENGTH_HELP OUTPUT_HELP,
     MAX_LENGTH_OPTION | OUTPUT_OPTION, 0, 1, run_suffixes},
    {"tags", "[--bare-names] [-o OUT] [FILE]", "List the tags of a file and the sides they stand on.",
     "Writes a line NAME<TAB>SIDE for every tag (multi-character symbol) on a path to\n"
     "a final node, in byte order of the names; SIDE is left, right or both. For a\n"
     "morphology the tags of the lemmas' side are on the left.\n\nOptions:\n"
     "  --bare-names       write a tag <X> as X, as foma's print sigma shows tags such\n"
     "                     as +N (where X reads back as the tag)\n" OUTPUT_HELP,
     OUTPUT_OPTION | BARE_NAMES_OPTION, 0, 1, run_tags},
    {"recode", "--symbols FILE [-o OUT] [INPUT]", "Re-code the symbols of INPUT by name to the codes of FILE.",
     "Gives every symbol of INPUT that FILE knows the code it has in FILE (the others\n"
     "get free codes), as compile --symbols FILE would have given them: for a suffix\n"
     "file made apart from its morphology,\n"
     "  morvane-fst recode --symbols MORPHOLOGY SUFFIXES -o OUT\n"
     "A one-byte symbol whose byte is the code of another symbol in FILE cannot be\n"
     "re-coded; that is an error.\n" STORED_HELP "\nOptions:\n" SYMBOLS_HELP OUTPUT_HELP,
     SYMBOLS_OPTION | OUTPUT_OPTION, 0, 1, run_recode},
    {"eliminate-flags", "[--feature NAME]... [-o OUT] [FILE]", "Remove the flag diacritics, keeping their effect.",
     "Flag diacritics are the symbols named @P.F.V@, @N.F.V@, @R.F.V@, @R.F@, @D.F.V@,\n"
     "@D.F@, @C.F@, @U.F.V@ and @E.F.G@ (F a feature, V a value): they read and write\n"
     "nothing, and let a path through only where the settings they make and test\n"
     "along it agree. The result has the string pairs of the paths whose flags all\n"
     "succeed and no flags; it may be much larger, since each node is copied for every\n"
     "flag setting that reaches it. A flag must stand on both sides of its arc.\n" STORED_HELP "\nOptions:\n"
     "  --feature NAME     eliminate only the flags of the feature NAME (may be given\n"
     "                     more than once); the other flags stay as they are\n" OUTPUT_HELP,
     FEATURE_OPTION | OUTPUT_OPTION, 0, 1, run_eliminate_flags},
    {"print", "[-o OUT] [FILE]", "Print the nodes and arcs as numbered lines.",
     "For every node, numbered from the root (0): \"final: N\" when it is final, and\n"
     "a line \"N<TAB>label<TAB>target\" for each of its arcs.\n\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 0, 1, run_print},
    {"strings", "[--hide-flags] [-o OUT] [FILE]", "Write every string the file accepts, one a line.",
     "Each line is the sequence of the path's symbol pairs in the notation, with the\n"
     "characters : < > \\ # and TAB escaped by a backslash (\\: \\< \\> \\\\ \\#) and\n"
     "the empty string written <>, so that compile reads the lines back as the same\n"
     "string pairs. Each string is written once: a file that is not deterministic\n"
     "is minimised first.\n" CHARACTERS_HELP
     "A cycle is followed once and then cut, with one warning on standard error.\n"
     "Flag diacritics are written as the symbols they are, on every path (compile\n"
     "reads such a name back as its bytes: flags come from AT&T text).\n\nOptions:\n"
     "  --hide-flags       write only the paths whose flags all succeed, without the\n"
     "                     flags: the strings of what eliminate-flags makes\n" OUTPUT_HELP,
     HIDE_FLAGS_OPTION | OUTPUT_OPTION, 0, 1, run_strings},
    {"draw", "[-o OUT] [FILE]", "Write the file as a Graphviz DOT graph.",
     "States are numbered as print numbers them; final states are double circles and\n"
     "the start is bold. Each arc is labelled with its pair in the notation, as\n"
     "strings writes it.\n" CHARACTERS_HELP "Render it with Graphviz, such as dot -Tsvg.\n\nOptions:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 0, 1, run_draw},
    {"analyse", "[--bare-names] [--fold-case] [--blank-line] [-o OUT] [-q] FILE [WORDS]",
     "Map words from the right side to the left side.",
     "For each line of WORDS (standard input by default), in the notation, writes\n"
     "a line WORD<TAB>STRING for every left-side string whose right side it is.\n" LOOKUP_HELP
     "\nOptions:\n" WORD_FORMS_HELP BLANK_LINE_HELP OUTPUT_HELP QUIET_HELP,
     OUTPUT_OPTION | BLANK_LINE_OPTION | QUIET_OPTION | BARE_NAMES_OPTION | FOLD_CASE_OPTION, 1, 2, run_analyse},
    {"generate", "[--bare-names] [--fold-case] [--blank-line] [-o OUT] [-q] FILE [WORDS]",
     "Map words from the left side to the right side.",
     "For each line of WORDS (standard input by default), in the notation, writes\n"
     "a line WORD<TAB>STRING for every right-side string whose left side it is.\n" LOOKUP_HELP
     "\nOptions:\n" WORD_FORMS_HELP BLANK_LINE_HELP OUTPUT_HELP QUIET_HELP,
     OUTPUT_OPTION | BLANK_LINE_OPTION | QUIET_OPTION | BARE_NAMES_OPTION | FOLD_CASE_OPTION, 1, 2, run_generate},
    {"info", "[-o OUT] [FILE]", "Show counts and properties of the file.",
     "The numbers of nodes, arcs, final nodes, epsilon arcs, symbols and Labels,\n"
     "whether the transducer is cyclic, and whether a cycle on which the right side\n"
     "stays empty can be reached (the path to it is then written to standard error).\n\n"
     "Options:\n" OUTPUT_HELP,
     OUTPUT_OPTION, 0, 1, run_info},
    {"import-att", "[OPTIONS] [-o OUT] [TEXT]", "Make a transducer file from AT&T text.",
     "The text holds a line \"source<TAB>target<TAB>input<TAB>output[<TAB>weight]\"\n"
     "per arc and \"state[<TAB>weight]\" per final state; the first line's state is\n"
     "the start. Epsilon is @0@, <eps> or @_EPSILON_SYMBOL_@. A weight of 0 is\n"
     "taken; other weights are dropped with one warning that counts their lines.\n"
     "A symbol of one byte keeps its byte code; one UTF-8 character of several bytes\n"
     "becomes one arc per byte (a pair such as \xC3\xA4:a gives two byte pairs, the\n"
     "second with an epsilon side); a longer name becomes a multi-character symbol,\n"
     "in angle brackets unless it has them already (+N becomes <+N>). A flag\n"
     "diacritic such as @P.NUM.SG@ keeps its name as written and must stand on both\n"
     "sides of its arc. Other markers of other toolkits, such as @_UNKNOWN_SYMBOL_@\n"
     "or @_IDENTITY_SYMBOL_@, and a symbol named <> (the epsilon of the notation)\n"
     "are refused.\n"
     "lt-print's text (lines that end in a TAB, epsilon written \xCE\xB5 where @0@ is\n"
     "not used, sections parted by --, which are united) is read as it is.\n"
     "The transducer is stored as the text gives it, epsilon arcs kept, without the\n"
     "arcs that lead to no final state: so the file is not minimal unless the text\n"
     "was. (A deterministic form can be much larger: lttoolbox's dictionaries, whose\n"
     "sections run side by side, grow to many times their arcs, and load slower.)\n"
     "\nOptions:\n"
     "  --minimise         store the minimal transducer instead\n"
     "  --isymbols FILE    the input labels are numbers of the OpenFst symbol table\n"
     "                     FILE (lines \"name<TAB>number\"), as fstprint writes them\n"
     "                     without tables; 0 is epsilon\n"
     "  --osymbols FILE    the same for the output labels; one of the two options\n"
     "                     alone serves both columns (without them, a text whose\n"
     "                     every symbol is a number gets a warning)\n"
     "  --acceptor         an arc line has one label, \"source target label [weight]\"\n"
     "  --refuse-weights   a weight other than 0 is an error\n" SYMBOLS_HELP OUTPUT_HELP,
     ATT_READING_OPTION | SYMBOLS_OPTION | OUTPUT_OPTION, 0, 1, run_import_att},
    {"export-att", "[--bare-names] [-o OUT] [FILE]", "Write the file as AT&T text.",
     "Nodes are numbered as print numbers them; epsilon is written @0@, a space as\n"
     "itself and a TAB @_TAB_@. Importing the text gives back a transducer that\n"
     "accepts the same string pairs.\n" CHARACTERS_HELP "\nOptions:\n"
     "  --bare-names       write a multi-character symbol <X> as X, as import-att\n"
     "                     got it from a toolkit that writes tags such as +N bare\n" OUTPUT_HELP,
     BARE_NAMES_OPTION | OUTPUT_OPTION, 0, 1, run_export_att},
};

}  // namespace morvane::tools
