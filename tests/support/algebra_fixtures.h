#pragma once
// Helpers for tests of the transducer algebra: operands built arc by arc, and
// results described exactly (nodes, finality, arc order) or by their string pairs.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/transducer.h"

namespace morvane::test {

// The Label of text "l:r" or "s" (s:s), entering its symbols into t's Alphabet and
// the Label into its Label set (except the Label 0). "<>" is epsilon.
Label label_of(Transducer& t, const std::string& text);

// Adds an arc labelled `text` from `from` to `to` (a fresh node when null) and
// returns its target.
Node* arc(Transducer& t, Node* from, const std::string& text, Node* to = nullptr);
// The same with exactly the Label l, entering nothing in t's Alphabet: for
// Characters without a name, and where the Alphabet must stay as it is.
Node* arc(Transducer& t, Node* from, Label l, Node* to = nullptr);

// A fresh final node.
Node* final_node(Transducer& t);

// Builds an operand of a test case.
using Build = std::function<void(Transducer&)>;

// Adds a path of space-separated labels from the root, each step to a fresh node,
// and makes its last node final (the root itself for an empty text).
Node* add_path(Transducer& t, const std::string& labels);

// A Build that adds the path of `labels` (see add_path).
Build path(const char* labels);

// A path of `length` fresh nodes from the root, every arc labelled l, the last node
// final; for walks that must not grow the call stack.
Node* long_path(Transducer& t, int length, Label l);

// The number of arcs from the root along a chain of nodes with exactly one arc
// each, ending in a final node without arcs; -1 for any other shape (also for a
// chain of more than ten million arcs, so that a cycle cannot hang a test).
long chain_length(Transducer& t);

// The reachable graph in one line: nodes named by creation order (root 0, pool
// nodes by ascending address, which is their creation order within one pool
// block), each as "n:" or "n*:" when final, followed by its arcs in ALL_ARCS order
// as " label>target", nodes separated by " | ".
std::string describe(Transducer& t);
// describe() with the nodes named in the order in which a breadth-first walk from
// the root, in ALL_ARCS order, first reaches them: the same text for transducers
// that differ only in where their nodes lie.
std::string describe_as_reached(Transducer& t);

// The number of nodes the root reaches.
int node_count(Transducer& t);

// The symbols of an Alphabet as (code, name), whatever the order of its table.
std::set<std::pair<Character, std::string>> symbols_of(const Alphabet& alphabet);

// The Labels of an Alphabet's Label set, in set order.
std::vector<Label> labels_of(const Alphabet& alphabet);

// Every string pair read along a path of at most max_arcs arcs from the root to a
// final node, as "left:right" (symbol names concatenated, epsilon left out).
std::set<std::string> accepted(Transducer& t, int max_arcs = 10);

}  // namespace morvane::test
