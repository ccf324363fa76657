/*
 * Small graphs are built by hand and turned back into text, numbers or sets that a test can
 * compare. The builders add nodes and arcs to the Transducer passed in and return the node they
 * end on, so that calls can be chained. The readers that walk the graph start at t.root and follow
 * ALL_ARCS, so a node that no path reaches is absent from their results.
 */
#include "support/algebra_fixtures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/node_index.h"

namespace morvane::test {

Label label_of(Transducer& t, const std::string& text) {
  // The search starts at 1 so that a leading colon is a symbol: ":" gives the pair of ":" with
  // itself, and "::a" pairs ":" with "a".
  size_t colon = text.find(':', 1);
  std::string left = text.substr(0, colon);
  std::string right = colon == std::string::npos ? left : text.substr(colon + 1);
  Label l = make_label(t.alphabet.add_symbol(left.c_str()), t.alphabet.add_symbol(right.c_str()));
  if (l != 0) t.alphabet.label_set.insert(l);
  return l;
}

Node* arc(Transducer& t, Node* from, const std::string& text, Node* to) { return arc(t, from, label_of(t, text), to); }

Node* arc(Transducer& t, Node* from, Label l, Node* to) {
  if (to == nullptr) to = t.new_node();
  from->arcs.add_arc(l, to, t);
  return to;
}

Node* final_node(Transducer& t) {
  Node* node = t.new_node();
  node->final = true;
  return node;
}

Node* add_path(Transducer& t, const std::string& labels) {
  Node* node = &t.root;
  std::istringstream words(labels);
  for (std::string word; words >> word;) node = arc(t, node, word);
  node->final = true;
  return node;
}

Node* long_path(Transducer& t, int length, Label l) {
  Node* node = &t.root;
  for (int i = 0; i < length; ++i) {
    Node* next = t.new_node();
    node->arcs.add_arc(l, next, t);
    node = next;
  }
  node->final = true;
  return node;
}

namespace {
constexpr long MAX_CHAIN = 10'000'000;
}  // namespace

long chain_length(Transducer& t) {
  long length = 0;
  Node* node = &t.root;
  for (; node->arcs.arc_count() == 1; ++length) {
    // Without this bound a node whose single arc leads back to itself would keep the loop running
    // forever.
    if (length > MAX_CHAIN) return -1;  // a cycle, not a chain
    ArcIterator it(node->arcs, ALL_ARCS);
    node = it.current()->target;
  }
  // The loop also stops at a node with two or more arcs, which the count rejects here. Final nodes
  // passed on the way do not matter.
  return node->final && node->arcs.arc_count() == 0 ? length : -1;
}

namespace {

// describe() with the nodes named in the order given: the root first, then every
// node the root reaches.
std::string describe_nodes(Transducer& t, bool by_address) {
  std::vector<Node*> nodes{&t.root};
  std::set<Node*> seen{&t.root};
  // The vector is also the queue of the walk and grows inside the loop, hence an index and not
  // iterators, which push_back could invalidate.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (ArcIterator it(nodes[i]->arcs, ALL_ARCS); !it.done(); it.advance())
      if (seen.insert(it.current()->target).second) nodes.push_back(it.current()->target);
  // The root stays at index 0. std::less orders pointers even across separate allocations, where a
  // plain < need not.
  if (by_address) std::sort(nodes.begin() + 1, nodes.end(), std::less<Node*>());
  std::map<Node*, size_t> name;
  for (size_t i = 0; i < nodes.size(); ++i) name[nodes[i]] = i;
  std::string text;
  for (Node* node : nodes) {
    if (!text.empty()) text += " | ";
    text += std::to_string(name[node]) + (node->final ? "*:" : ":");
    for (ArcIterator it(node->arcs, ALL_ARCS); !it.done(); it.advance())
      text += " " + std::string(t.alphabet.label_text(it.current()->label)) + ">" +
              std::to_string(name[it.current()->target]);
  }
  return text;
}

}  // namespace

std::string describe(Transducer& t) { return describe_nodes(t, true); }

std::string describe_as_reached(Transducer& t) { return describe_nodes(t, false); }

int node_count(Transducer& t) { return NodeIndex(t).count(); }

std::set<std::pair<Character, std::string>> symbols_of(const Alphabet& alphabet) {
  std::set<std::pair<Character, std::string>> symbols;
  alphabet.for_each_symbol([&](Character c, std::string_view name) { symbols.emplace(c, std::string(name)); });
  return symbols;
}

std::vector<Label> labels_of(const Alphabet& alphabet) {
  std::vector<Label> labels;
  for (Label l : alphabet.label_set) labels.push_back(l);
  return labels;
}

namespace {

// Finality is tested before the budget, so a node reached by the last permitted arc still counts.
// The budget ends the recursion on cycles: with 2 arcs, a final root looping on a:a gives ":",
// "a:a" and "aa:aa".
void collect(Transducer& t, Node& node, const std::string& left, const std::string& right, int arcs_left,
             std::set<std::string>& pairs) {
  if (node.final) pairs.insert(left + ":" + right);
  if (arcs_left == 0) return;
  for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) {
    Label l = it.current()->label;
    std::string l_text = left_of(l) == 0 ? "" : t.alphabet.character_text(left_of(l));
    std::string r_text = right_of(l) == 0 ? "" : t.alphabet.character_text(right_of(l));
    collect(t, *it.current()->target, left + l_text, right + r_text, arcs_left - 1, pairs);
  }
}

}  // namespace

std::set<std::string> accepted(Transducer& t, int max_arcs) {
  std::set<std::string> pairs;
  collect(t, t.root, "", "", max_arcs, pairs);
  return pairs;
}

Build path(const char* labels) {
  // The capture copies the pointer, not the characters, so labels must outlive the returned Build,
  // as a string literal does.
  return [=](Transducer& t) { add_path(t, labels); };
}

}  // namespace morvane::test
