// morvane-fst against foma: random small relations, every algebra subcommand
// compared with foma's operator on the same operands, by the string pairs of the
// two results (both sides bounded in length, so that cyclic results compare too)
// and, where both promise a minimal result, by its number of nodes and arcs.
//
// The operands are either regular expressions that foma compiles and writes as
// AT&T text, which morvane-fst imports, or random graphs, not deterministic, with
// epsilon arcs, that the test stores directly in morvane's file format and writes
// as AT&T text for foma. foma is only run, as an oracle. Each shard runs its cases
// from fixed seeds; MORVANE_DIFFERENTIAL_CASES sets how many cases all shards run
// together (200 by default, 64 under AddressSanitizer).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/node_index.h"
#include "storage/att_text.h"
#include "support/seeded_random.h"
#include "tools/fst_fixture.h"

namespace morvane::test {
namespace {

constexpr int SHARDS = 16;
// The longest side of a string pair compared.
constexpr size_t SIDE_BOUND = 3;

// The symbols of the relations as foma names them; XY is a multi-character symbol,
// which morvane-fst imports as <XY>. "0" is foma's epsilon.
const char* const SYMBOLS[] = {"a", "b", "c", "XY"};

std::string random_symbol(Random& random) { return SYMBOLS[random.below(4)]; }

// One symbol, or (for a transducer) a pair, either side possibly epsilon.
std::string random_atom(Random& random, bool acceptor) {
  if (acceptor || random.chance(40)) return random_symbol(random);
  std::string left = random.chance(30) ? "0" : random_symbol(random);
  std::string right = left != "0" && random.chance(30) ? "0" : random_symbol(random);
  return left + ":" + right;
}

// A foma regular expression of union, concatenation, optionality and closure.
std::string random_expression(Random& random, bool acceptor, int depth) {
  if (depth == 0 || random.chance(25)) return random_atom(random, acceptor);
  switch (random.below(5)) {
    case 0:
      return "[" + random_expression(random, acceptor, depth - 1) + " | " +
             random_expression(random, acceptor, depth - 1) + "]";
    case 1:
    case 2:
      return "[" + random_expression(random, acceptor, depth - 1) + " " +
             random_expression(random, acceptor, depth - 1) + "]";
    case 3:
      return "(" + random_expression(random, acceptor, depth - 1) + ")";
    default:
      return "[" + random_expression(random, acceptor, depth - 1) + "]*";
  }
}

// A graph operand: nodes 0 (the root) to count - 1, arcs with foma's symbol names.
struct Graph {
  struct Arc {
    int source, target;
    std::string left, right;  // "0" for epsilon
  };
  int count;
  std::vector<Arc> arcs;  // those of the root first
  std::vector<bool> final;
};

// A random graph as foma reads it back faithfully: every state reachable from the
// root, numbered from 0 in the order the arc lines first name them, the root's arcs
// first, and no epsilon loop.
Graph random_graph(Random& random, bool acceptor) {
  const int nodes = 1 + random.below(4);
  std::vector<Graph::Arc> arcs;
  auto add_arc = [&](int source, int target) {
    Graph::Arc arc{source, target, "0", "0"};
    if (source == target || !random.chance(25)) {
      std::string atom = random_atom(random, acceptor);
      size_t colon = atom.find(':');
      arc.left = atom.substr(0, colon);
      arc.right = colon == std::string::npos ? arc.left : atom.substr(colon + 1);
    }
    arcs.push_back(arc);
  };
  for (int n = 1; n < nodes; ++n) add_arc(random.below(n), n);  // a tree reaching every node
  for (int i = random.below(4) + (nodes == 1 ? 1 : 0); i > 0; --i) add_arc(random.below(nodes), random.below(nodes));
  std::stable_sort(arcs.begin(), arcs.end(),
                   [](const Graph::Arc& x, const Graph::Arc& y) { return (x.source == 0) > (y.source == 0); });
  std::vector<int> number(nodes, -1);
  Graph g{0, {}, {}};
  for (Graph::Arc arc : arcs) {
    for (int* n : {&arc.source, &arc.target}) {
      if (number[*n] < 0) number[*n] = g.count++;
      *n = number[*n];
    }
    g.arcs.push_back(arc);
  }
  for (int n = 0; n < g.count; ++n) g.final.push_back(random.chance(40));
  return g;
}

std::string att_of(const Graph& g) {
  auto field = [](const std::string& name) { return name == "0" ? std::string("@0@") : name; };
  std::string text;
  for (const Graph::Arc& arc : g.arcs)
    text += std::to_string(arc.source) + "\t" + std::to_string(arc.target) + "\t" + field(arc.left) + "\t" +
            field(arc.right) + "\n";
  for (int n = 0; n < g.count; ++n)
    if (g.final[n]) text += std::to_string(n) + "\n";
  return text;
}

// The Character of a foma symbol name in t, entered if new.
Character character_of(Transducer& t, const std::string& name) {
  if (name == "0") return 0;
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  std::string bracketed = "<" + name + ">";
  int known = t.alphabet.find_symbol(bracketed);
  return known >= 0 ? static_cast<Character>(known) : t.alphabet.add_symbol(bracketed.c_str());
}

// g stored as it is, in morvane's file format.
void store_graph(const Graph& g, const std::string& path) {
  Transducer t;
  std::vector<Node*> nodes{&t.root};
  for (int n = 1; n < g.count; ++n) nodes.push_back(t.new_node());
  for (int n = 0; n < g.count; ++n) nodes[n]->final = g.final[n];
  for (const Graph::Arc& arc : g.arcs) {
    Label l = make_label(character_of(t, arc.left), character_of(t, arc.right));
    nodes[arc.source]->arcs.add_arc(l, nodes[arc.target], t);
    if (l != 0) t.alphabet.label_set.insert(l);
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  t.store(file);
  std::fclose(file);
}

// An operand: a regular expression, or a graph when `expression` is empty.
struct Operand {
  std::string expression;
  Graph graph;
};

struct Case {
  uint64_t seed;
  bool acceptor;
  Operand first, second;
};

Case random_case(uint64_t seed) {
  Random random(seed);
  Case c{seed, random.chance(40), {}, {}};
  for (Operand* operand : {&c.first, &c.second}) {
    if (random.chance(30))
      operand->graph = random_graph(random, c.acceptor);
    else
      operand->expression = random_expression(random, c.acceptor, 3);
  }
  return c;
}

std::string describe(const Operand& operand) {
  return operand.expression.empty() ? "graph\n" + att_of(operand.graph) : operand.expression;
}

// A subcommand of morvane-fst and foma's expression for the same result over the
// operands A and B (SIGMA stands for A's Labels); `minimal` when both results are
// minimal, so that they must have as many nodes and arcs.
struct Operation {
  const char* name;
  std::vector<std::string> arguments;  // A and B stand for the operand files
  const char* foma;
  bool minimal;
};

const Operation OPERATIONS[] = {
    {"union", {"union", "A", "B"}, "A | B", true},
    {"concat", {"concat", "A", "B"}, "A B", true},
    {"compose", {"compose", "A", "B"}, "A .o. B", false},  // the two may align epsilons apart
    {"intersect", {"intersect", "A", "B"}, "A & B", true},
    {"subtract", {"subtract", "A", "B"}, "A - B", true},
    {"star", {"star", "A"}, "A*", true},
    {"invert", {"invert", "A"}, "A.i", true},
    {"left", {"project", "--left", "A"}, "A.u", true},
    {"right", {"project", "--right", "A"}, "A.l", true},
    {"minimise", {"minimise", "A"}, "A", true},
    {"determinise", {"determinise", "A"}, "A", false},
    {"negate", {"negate", "A"}, "[SIGMA]* - A", true},
    {"prune", {"prune", "A"}, "A", false},
};

// String pairs as "left<TAB>right", each side its symbols' names joined by spaces.
using Pairs = std::set<std::string>;

// Every string pair of t whose two sides have at most SIDE_BOUND symbols, found by
// a search over (node, left side, right side), which ends on cyclic transducers.
Pairs bounded_pairs(const Transducer& t) {
  using Point = std::tuple<const Node*, std::u16string, std::u16string>;
  auto text = [&t](const std::u16string& side) {
    std::string s;
    for (char16_t c : side) s += (s.empty() ? "" : " ") + std::string(t.alphabet.character_text(c));
    return s;
  };
  Pairs pairs;
  std::set<Point> seen{{&t.root, u"", u""}};
  std::vector<Point> pending{{&t.root, u"", u""}};
  while (!pending.empty()) {
    auto [node, left, right] = pending.back();
    pending.pop_back();
    if (node->final) pairs.insert(text(left) + "\t" + text(right));
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance()) {
      std::u16string l = left, r = right;
      if (left_of(it->label) != 0) l += static_cast<char16_t>(left_of(it->label));
      if (right_of(it->label) != 0) r += static_cast<char16_t>(right_of(it->label));
      if (l.size() > SIDE_BOUND || r.size() > SIDE_BOUND) continue;
      Point next{it->target, l, r};
      if (seen.insert(next).second) pending.push_back(next);
    }
  }
  return pairs;
}

// Nodes and arcs reachable from the root.
std::pair<int, int> size_of(Transducer& t) {
  NodeIndex index(t);
  int arcs = 0;
  for_each_numbered_node(t, [&arcs](const Node& node, int32_t, const NodeIndex&) {
    for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) ++arcs;
  });
  return {index.count(), arcs};
}

// foma's name of each Label of the operand file's Label set, joined by " | ".
std::string sigma_of(const Transducer& t) {
  auto name = [&t](Character c) {
    if (c == 0) return std::string("0");
    std::string s = t.alphabet.character_text(c);
    return s.size() > 2 && s.front() == '<' ? s.substr(1, s.size() - 2) : s;
  };
  std::string sigma;
  for (Label l : t.alphabet.label_set) {
    if (l == 0) continue;
    std::string label = name(left_of(l));
    if (right_of(l) != left_of(l)) label += ":" + name(right_of(l));
    sigma += (sigma.empty() ? "" : " | ") + label;
  }
  return sigma;
}

class Differential : public FstTest, public testing::WithParamInterface<int> {
 protected:
  std::unique_ptr<Transducer> read_foma_result(const std::string& name) const {
    std::istringstream text(directory.read_file(name));
    AttFindings findings;
    return read_att(text, name.c_str(), AttReading{}, findings);
  }

  // Writes a graph operand's files `prefix`.att (for foma) and `prefix`.fst.
  void write_graph(const Operand& operand, const std::string& prefix) const {
    directory.write_file(prefix + ".att", att_of(operand.graph));
    store_graph(operand.graph, directory.file(prefix + ".fst"));
  }

  // Runs every operation on the case's operands with morvane-fst and with foma and
  // compares the results.
  // Its files are named `prefix` and what they hold, so that no case reads another's.
  void check(const Case& c, const std::string& prefix) const {
    auto file = [&prefix](const std::string& name, const char* ending) { return prefix + name + ending; };
    std::string about_operands =
        "A = " + describe(c.first) + "\nB = " + describe(c.second) + "\n(seed " + std::to_string(c.seed) + ")";
    // The operands: foma writes those given as expressions, morvane-fst imports them.
    std::string compile_script, script;
    for (const auto& [operand, name] : {std::pair{&c.first, "A"}, std::pair{&c.second, "B"}}) {
      if (operand->expression.empty()) {
        write_graph(*operand, prefix + name);
        script += "read att " + file(name, ".att") + "\ndefine " + name + "\n";
      } else {
        compile_script += "regex " + operand->expression + ";\nwrite att " + file(name, ".att") + "\nclear stack\n";
        script += std::string("define ") + name + " " + operand->expression + ";\n";
      }
    }
    if (!compile_script.empty()) {
      ASSERT_TRUE(run_foma(compile_script)) << "foma failed on " << about_operands;
    }
    for (const auto& [operand, name] : {std::pair{&c.first, "A"}, std::pair{&c.second, "B"}}) {
      if (operand->expression.empty()) continue;
      ProgramRun run = fst({"import-att", "-o", file(name, ".fst"), file(name, ".att")});
      ASSERT_EQ(run.status, 0) << about_operands << "\n" << run.err;
    }

    // foma's results, all in one run. foma sometimes crashes on a run of several
    // results of which one is empty; then each result gets a run of its own, and a
    // result that foma cannot make even so is not compared.
    const std::string sigma = sigma_of(*load(file("A", ".fst")));
    std::vector<std::string> result_scripts;
    for (const Operation& op : OPERATIONS) {
      std::string expression = op.foma;
      if (expression.find("SIGMA") != std::string::npos && !sigma.empty())
        expression.replace(expression.find("SIGMA"), 5, sigma);
      result_scripts.push_back("regex " + expression + ";\nwrite att " + file(op.name, ".att") + "\nclear stack\n");
    }
    std::string all = script;
    for (size_t k = 0; k < result_scripts.size(); ++k)
      if (!(OPERATIONS[k].name == std::string("negate") && sigma.empty())) all += result_scripts[k];
    std::vector<bool> made(result_scripts.size(), true);
    if (!run_foma(all))
      for (size_t k = 0; k < result_scripts.size(); ++k) made[k] = run_foma(script + result_scripts[k]);

    for (size_t k = 0; k < std::size(OPERATIONS); ++k) {
      const Operation& op = OPERATIONS[k];
      std::string about = std::string(op.name) + " of " + about_operands;
      std::vector<std::string> arguments = op.arguments;
      for (std::string& argument : arguments)
        if (argument == "A" || argument == "B") argument = file(argument, ".fst");
      arguments.insert(arguments.end(), {"-o", file(op.name, ".fst")});
      ProgramRun run = fst(arguments);
      if (std::string(op.name) == "negate" && sigma.empty()) {
        EXPECT_EQ(run.status, 1) << about;
        continue;
      }
      ASSERT_EQ(run.status, 0) << about << "\n" << run.err;
      if (!made[k]) continue;
      std::unique_ptr<Transducer> ours = load(file(op.name, ".fst"));
      std::unique_ptr<Transducer> theirs = read_foma_result(file(op.name, ".att"));
      EXPECT_EQ(bounded_pairs(*ours), bounded_pairs(*theirs)) << about;
      if (op.minimal) {
        EXPECT_EQ(size_of(*ours), size_of(*theirs)) << "minimal size, " << about;
      }
    }
  }

  // Runs the foma script; false if foma failed.
  bool run_foma(const std::string& script) const {
    directory.write_file("script.foma", script);
    return run_program({"foma", "-q", "-f", "script.foma"}, {}, directory.path()).status == 0;
  }
};

TEST_P(Differential, AlgebraAgreesWithFoma) {
  if (!installed("foma")) GTEST_SKIP() << "foma is not installed (Debian package foma); the test needs it as an oracle";
  const int total = case_count("MORVANE_DIFFERENTIAL_CASES", 200, 64);
  for (int i = GetParam(); i < total; i += SHARDS)
    check(random_case(0x6D6F7276616E65ull + i), "c" + std::to_string(i) + "-");
}

INSTANTIATE_TEST_SUITE_P(Shards, Differential, testing::Range(0, SHARDS));

}  // namespace
}  // namespace morvane::test
