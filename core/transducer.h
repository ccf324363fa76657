#pragma once
// The in-memory transducer.
//
// Ownership and invariants:
//  - every node other than `root`, and every arc, is carved from the transducer's
//    own `mem` and lives until the pool is released (destruction or clear); arcs
//    lead only to nodes of the same transducer;
//  - an arc with Label 0 is always in its source's `epsilon` list, every other arc
//    (a:<> and <>:a included) in `labelled`;
//  - a new arc goes in front of its list, so lists hold arcs newest first; the
//    order in which arcs were added decides the order of every output;
//  - `root` lives inside the object and arcs may point to it, so a Transducer is
//    never copied or moved: operations create results on the heap;
//  - walks keep no visited set: each advances `generation` once and marks the nodes
//    it enters with was_visited(). `forward` is scratch space of the running
//    operation and means nothing between operations. The counter, the marks and
//    `forward` are the walks' scratch, not part of what a transducer holds: they
//    are `mutable`, so that operations that only read a transducer take it const
//    and still walk it. Const is therefore no licence for two threads to walk one
//    transducer at the same time;
//  - threads: a transducer is used by one thread at a time, also by operations
//    that only read it (walks write its marks, and its Alphabet's shared states
//    remember results). Transducers made from one another share such states, so
//    they stay with one thread at a time together; transducers read from files or
//    made by different threads share none, and threads may run operations at
//    once on transducers of their own (the generator's workers do).
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <type_traits>

#include "core/alphabet.h"
#include "core/mem_pool.h"
#include "core/types.h"

namespace morvane {

struct Node;
class Transducer;

struct Arc {
  Label label;
  Node* target;
  Arc* next;  // next arc of the same list, or null
};

struct ArcLists {
  Arc* labelled;  // arcs whose Label is not 0
  Arc* epsilon;   // arcs whose Label is 0

  // Carves an arc from t's pool and puts it in front of the list its Label chooses.
  void add_arc(Label l, Node* target, Transducer& t);
  // The target of the first labelled arc with exactly this Label, or null (always
  // null for Label 0).
  Node* find_target(Label l) const;
  // Unlinks the arc (found by identity in the list its Label chooses); false if it
  // is not there. The arc keeps its own `next`, so an iterator on it goes on.
  bool remove_arc(Arc* arc);
  unsigned arc_count() const;
};

struct Node {
  bool final;
  mutable uint16_t generation;  // the walk that last entered the node; 0 for a new node
  ArcLists arcs;
  mutable Node* forward;  // scratch link of the running operation

  void init() {
    final = false;
    generation = 0;
    arcs.labelled = nullptr;
    arcs.epsilon = nullptr;
    forward = nullptr;
  }
};

// The arcs an ArcIterator visits. The enumerators are brought into the namespace,
// so that they are written ALL_ARCS and so on.
enum class ArcMode { ALL_ARCS, LABELLED_ARCS, EPSILON_ARCS };
using enum ArcMode;

// A cursor over the arcs of one node. ALL_ARCS visits the epsilon list, then the
// labelled list (the labelled head is taken when the iterator is made, so arcs
// added meanwhile are not visited).
class ArcIterator {
 public:
  // An iterator to be assigned before use (room in a buffer of iterators).
  ArcIterator() = default;
  ArcIterator(const ArcLists& lists, ArcMode mode) {
    if (mode == ALL_ARCS) {
      if (lists.epsilon != nullptr) {
        position = lists.epsilon;
        pending = lists.labelled;
      } else {
        position = lists.labelled;
        pending = nullptr;
      }
    } else {
      position = mode == LABELLED_ARCS ? lists.labelled : lists.epsilon;
      pending = nullptr;
    }
  }
  Arc* current() const { return position; }
  Arc& operator*() const {
    assert(position != nullptr && "the iteration is over");
    return *position;
  }
  Arc* operator->() const {
    assert(position != nullptr && "the iteration is over");
    return position;
  }
  void advance() {
    assert(position != nullptr && "the iteration is over");
    position = position->next;
    if (position == nullptr && pending != nullptr) {
      position = pending;
      pending = nullptr;
    }
  }
  bool done() const { return position == nullptr; }

 private:
  Arc* position;
  Arc* pending;
};

class Transducer {
 public:
  // What is known of the graph, set only by whoever establishes it (the string
  // constructors, determinisation, minimisation); false means "not known", and an
  // operation then does the work that the flag would spare it.
  bool deterministic = false;       // known: no epsilon arcs, no node with two arcs of one Label
  bool minimised = false;           // known to be minimal
  mutable uint16_t generation = 0;  // counter of the walks over this transducer
  Node root;
  MemPool mem;
  Alphabet alphabet;

  // An empty transducer: a non-final root without arcs, an Alphabet with only "<>".
  // With `spares` its pool takes its blocks from there and gives them back (see
  // SpareBlocks: the transducer is then used by the spares' thread and destroyed
  // before them).
  Transducer() { root.init(); }
  explicit Transducer(SpareBlocks* spares) : mem(spares) { root.init(); }
  // Reads a transducer file from the stream's position (storage/transducer_file.h
  // describes the format). Throws a message for a file that is not a well-formed
  // transducer file. The flags stay false: what a file holds is not known to be
  // deterministic or minimal.
  explicit Transducer(FILE* file);
  // The constructors from text and add_string live in core/transducers_from_text.cpp.
  // The one-path transducer of `text`. With an Alphabet (copied, only read) the text
  // is read in the extended notation, without one in the plain notation. `spares`
  // as for the empty transducer.
  Transducer(const char* text, const Alphabet* alphabet, SpareBlocks* spares = nullptr);
  // The letter tree of the lines of `words`, each line whole whatever its length;
  // with `verbose` a progress count every 10000 lines, as progress notices
  // (core/notices.h: the standard error stream by default).
  Transducer(std::istream& words, const Alphabet* alphabet, bool verbose);

  Transducer(const Transducer&) = delete;
  Transducer& operator=(const Transducer&) = delete;

  // A fresh node from the pool, initialised.
  Node* new_node();
  // A fresh arc from the pool with label and target set, linked nowhere.
  Arc* new_arc(Label l, Node* target);

  // Back to the empty state: flags false, generation 0, root emptied, pool freed,
  // Alphabet cleared (not even "<>" stays).
  void clear();

  // Starts a walk: adds 1 to `generation`. When the counter has reached its last
  // value, every node that the root reaches first gets the mark 0 again and the
  // counter starts over at 1, so that a transducer allows any number of walks (a
  // long-lived one, walked again and again, does not wear out). No walk may run
  // over the transducer meanwhile, and a walk must not start from a node that the
  // root does not reach (such a node keeps an old mark). No operation relies on
  // the marks of an earlier walk, so the walks of one operation may be renumbered
  // between.
  void advance_generation() const;
  // True if the node was entered under generation g; otherwise marks it and false.
  static bool was_visited(const Node& node, uint16_t g) {
    if (node.generation == g) return true;
    node.generation = g;
    return false;
  }

  // Adds every non-zero Label of every reachable arc to the Alphabet's Label set.
  void complete_alphabet();

  // Adds text as a path from the root, sharing existing prefixes; marks its end final.
  void add_string(const char* text, bool extended);
  // The same from the node `start` of this transducer, without marking the end:
  // returns the node where the text ends.
  Node& add_path(Node& start, const char* text, bool extended);

  // Writes the transducer file (storage/transducer_file.h); advances the generation
  // counter twice.
  void store(FILE* file) const;

 private:
  // The marks of every node the root reaches back to 0, the counter to 0.
  void renumber() const;
};

// The pool hands out raw storage and never runs a destructor: nodes and arcs are
// plain records that init() (or the creating code) fills and that go with their
// block. Every piece of a block is a Node or an Arc, each a multiple of 8 bytes, so
// from the block's 16-byte aligned start every piece is aligned for either.
static_assert(std::is_trivially_default_constructible_v<Node> && std::is_trivially_destructible_v<Node>);
static_assert(std::is_trivially_default_constructible_v<Arc> && std::is_trivially_destructible_v<Arc>);
static_assert(sizeof(Node) % 8 == 0 && sizeof(Arc) % 8 == 0 && alignof(Node) <= 8 && alignof(Arc) <= 8);
static_assert(alignof(MemBuffer) >= 8);

// Node and arc creation happen for every node and arc an operation builds, so they
// are inline.

inline Node* Transducer::new_node() {
  auto* node = static_cast<Node*>(mem.allocate(sizeof(Node)));
  node->init();
  return node;
}

inline Arc* Transducer::new_arc(Label l, Node* target) {
  auto* arc = static_cast<Arc*>(mem.allocate(sizeof(Arc)));
  arc->label = l;
  arc->target = target;
  arc->next = nullptr;
  return arc;
}

inline void ArcLists::add_arc(Label l, Node* target, Transducer& t) {
  Arc* arc = t.new_arc(l, target);
  Arc*& head = l == 0 ? epsilon : labelled;
  arc->next = head;
  head = arc;
}

}  // namespace morvane
