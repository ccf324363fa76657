#include "operations/determinise.h"

#include <algorithm>
#include <functional>

#include "operations/sort_few.h"
#include "operations/workspace.h"

namespace morvane {

// Every node is mixed into all bits of the hash. Doubling and exclusive-or in 32
// bits would keep only the last 32 nodes of a set, so that the many large sets
// that end alike (those of a reversed long path, say) would share one bucket and
// make each lookup compare them all. The table is never iterated, so the hash
// decides no order of the result.
size_t NodeSetHash::operator()(const NodeSet& set) const {
  uint64_t hash = set.count ^ (set.final ? 1u : 0u);
  for (uint32_t i = 0; i < set.count; ++i)
    hash = (hash ^ (reinterpret_cast<uintptr_t>(set.nodes[i]) >> 3)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(hash ^ (hash >> 32));
}

bool NodeSetEqual::operator()(const NodeSet& a, const NodeSet& b) const {
  return a.count == b.count && a.final == b.final && std::equal(a.nodes, a.nodes + a.count, b.nodes);
}

const Node** NodeSetTable::store(uint32_t count) {
  if (count > CHUNK) {
    large_.push_back(std::make_unique_for_overwrite<const Node*[]>(count));
    return large_.back().get();
  }
  if (chunk_used_ + count > CHUNK) {
    chunks_.push_back(std::make_unique_for_overwrite<const Node*[]>(CHUNK));
    chunk_used_ = 0;
  }
  const Node** room = chunks_.back().get() + chunk_used_;
  chunk_used_ += count;
  return room;
}

void NodeSetTable::clear(bool forward_slots) {
  forward_slots_ = forward_slots;
  size_ = 0;
  empty_[0] = empty_[1] = nullptr;
  nodes_.reset(100);
  few_.reset(100);
  if (chunks_.size() > 1) chunks_.resize(1);
  chunk_used_ = chunks_.empty() ? CHUNK : 0;
  large_.clear();
}

void NodeSetTable::unstore(uint32_t count) {
  if (count > CHUNK)
    large_.pop_back();
  else
    chunk_used_ -= count;
}

NodeSetTable::Entry NodeSetTable::enter_elsewhere(const NodeSet& set) {
  Entry entry{set, nullptr, false};
  if (set.count == 1) {
    auto [node, fresh] = few_.insert(reinterpret_cast<uintptr_t>(set.nodes[0]) | (set.final ? 1 : 0), nullptr);
    entry.node = node;
    entry.fresh = fresh;
  } else {
    // The entries are stored first, so that the key entered is the stored copy; they
    // are given back when the set was there already.
    const Node** entries = store(set.count);
    std::copy_n(set.nodes, set.count, entries);
    entry.set.nodes = entries;
    auto [node, fresh] = nodes_.insert(entry.set, nullptr);
    if (!fresh) unstore(set.count);
    entry.node = node;
    entry.fresh = fresh;
  }
  if (entry.fresh) ++size_;
  return entry;
}

namespace {

// A set of source nodes under construction. Members are kept in insertion order.
// A small set is searched directly; a larger one marks its members with a stamp
// per node (the number of the set that last took it in), so that an insertion costs
// one table look-up whatever the size of the set.
class NodeCollector {
 public:
  // Empties the set and forgets the stamps of earlier uses, keeping some room.
  void reset() {
    stamps_.reset(100);
    clear();
  }
  // Empties the set.
  void clear() {
    members_.clear();
    stamped_ = false;
    ++stamp_;
  }
  // Adds the node; true if it was not in the set yet.
  bool insert(const Node* node) {
    if (members_.size() < SEARCHED) {
      if (std::find(members_.begin(), members_.end(), node) != members_.end()) return false;
    } else {
      if (!stamped_) {
        for (const Node* member : members_) mark(member);
        stamped_ = true;
      }
      if (!mark(node)) return false;
    }
    members_.push_back(node);
    return true;
  }
  const std::vector<const Node*>& members() const { return members_; }

 private:
  static constexpr size_t SEARCHED = 16;

  // Stamps the node; false if it already had this set's stamp.
  bool mark(const Node* node) {
    auto [stamp, fresh] = stamps_.insert(node, stamp_);
    if (fresh) return true;
    if (*stamp == stamp_) return false;
    *stamp = stamp_;
    return true;
  }

  HashTable<const Node*, uint32_t, AddressHash> stamps_;
  std::vector<const Node*> members_;
  bool stamped_ = false;
  uint32_t stamp_ = 0;
};

}  // namespace

namespace internal {

// The subset construction into one result transducer. Everything that a recursive
// formulation would keep in its frames lives in flat buffers reused for every node:
// the pending (Label, NodeSet) pairs of all nodes being expanded, stacked, with
// their entries, and the frames themselves.
class Determiniser {
 public:
  Determiniser() {
    // Room for a small result at once, rather than growing every buffer step by step.
    targets_.reserve(SMALL_TABLE);
    ordered_groups_.reserve(SMALL_TABLE);
    closure_stack_.reserve(64);
    pending_.reserve(64);
    pending_entries_.reserve(256);
    frames_.reserve(64);
  }

  // The number of result nodes the last run made.
  size_t result_size() const { return table_.size(); }

  // Builds the result from the closure of the source's root. The buffers of an
  // earlier run are reused. counter, when not null, is called for every node made.
  // With `free_links` the source's `forward` links are null and free to use.
  void run(Transducer& result, const Node& source_root, const NodeCounter* counter, bool free_links) {
    result_ = &result;
    counter_ = counter;
    table_.clear(free_links);
    collector_.reset();
    pending_.clear();
    pending_entries_.clear();
    frames_.clear();
    closure_stack_.clear();
    epsilon_closure(source_root);
    NodeSetTable::Entry root = table_.enter(view(make_node_set(0)));
    *root.node = &result.root;
    pending_entries_.clear();
    determinise_node(root.set, result.root);
  }

 private:
  // A pair of the transition list: its NodeSet's entries are
  // pending_entries_[first, first + count).
  struct Transition {
    Label label = 0;
    size_t first = 0;
    uint32_t count = 0;
    bool final = false;
    uint32_t position = 0;  // of the Label's arc in a single node's list
  };
  // A result node whose pairs pending_[next, end) are still to be handled; its
  // pairs and their entries start at pending_[begin] and pending_entries_[entries_begin].
  struct Frame {
    Node* out;
    size_t begin;
    size_t next;
    size_t end;
    size_t entries_begin;
  };
  using LabelTable = HashTable<Label, uint32_t, IdentityHash>;

  NodeSet view(const Transition& t) const { return NodeSet{t.count, pending_entries_.data() + t.first, t.final}; }

  // Adds node and everything it reaches by epsilon arcs to the collected set; the
  // closure of a node already in the set is not walked again.
  void epsilon_closure(const Node& node) {
    closure_stack_.push_back(&node);
    while (!closure_stack_.empty()) {
      const Node* next = closure_stack_.back();
      closure_stack_.pop_back();
      if (!collector_.insert(next)) continue;
      for (ArcIterator it(next->arcs, EPSILON_ARCS); !it.done(); it.advance())
        closure_stack_.push_back(it.current()->target);
    }
  }

  // The canonical NodeSet of the collected set, its entries appended to
  // pending_entries_.
  Transition make_node_set(Label label) {
    Transition t{label, pending_entries_.size(), 0, false};
    for (const Node* node : collector_.members()) {
      if (node->arcs.labelled != nullptr) pending_entries_.push_back(node);
      t.final = t.final || node->final;
    }
    sort_few(pending_entries_.begin() + static_cast<std::ptrdiff_t>(t.first), pending_entries_.end(),
             std::less<const Node*>());
    t.count = static_cast<uint32_t>(pending_entries_.size() - t.first);
    return t;
  }

  // Appends to pending_ one pair per Label leaving b, in the iteration order of a
  // Label table filled in the order of b's nodes and of their labelled lists; each
  // Label's NodeSet is the union of the closures of its targets.
  void transitions(const NodeSet& b) {
    ordered_groups_.clear();
    uint32_t arcs = 0;
    for (uint32_t i = 0; i < b.count; ++i) arcs += count_labelled(*b.nodes[i]);
    if (arcs < SMALL_TABLE)
      group_by_scan(b);
    else
      group_by_table(b);
    for (const LabelGroup& g : ordered_groups_) {
      collector_.clear();
      for (const Node* target : targets_[g.group]) epsilon_closure(*target);
      pending_.push_back(make_node_set(g.label));
    }
  }

  struct LabelGroup {
    Label label;
    uint32_t group;  // index into targets_, in order of first appearance
  };

  static uint32_t count_labelled(const Node& node) {
    uint32_t count = 0;
    for (const Arc* arc = node.arcs.labelled; arc != nullptr; arc = arc->next) ++count;
    return count;
  }

  // Adds target to `group`; a group numbered group_count is a new one, made empty.
  void add_target(uint32_t group, uint32_t& group_count, const Node* target) {
    if (group == group_count) {
      if (targets_.size() == group_count)
        targets_.emplace_back();
      else
        targets_[group].clear();
      ++group_count;
    }
    targets_[group].push_back(target);
  }

  // Fewer Labels than the table's first 53 buckets: the table would never grow, so
  // its order is known without it -- ascending Label modulo 53, and among equal
  // remainders the Label entered last first. The Labels are found by a scan.
  void group_by_scan(const NodeSet& b) {
    uint32_t group_count = 0;
    for (uint32_t i = 0; i < b.count; ++i) {
      for (const Arc* arc = b.nodes[i]->arcs.labelled; arc != nullptr; arc = arc->next) {
        uint32_t group = group_count;
        for (const LabelGroup& g : ordered_groups_)
          if (g.label == arc->label) group = g.group;
        if (group == group_count) ordered_groups_.push_back(LabelGroup{arc->label, group});
        add_target(group, group_count, arc->target);
      }
    }
    sort_few(ordered_groups_.begin(), ordered_groups_.end(), [&](const LabelGroup& x, const LabelGroup& y) {
      uint32_t bx = x.label % LABEL_TABLE_BUCKETS, by = y.label % LABEL_TABLE_BUCKETS;
      return bx != by ? bx < by : x.group > y.group;
    });
  }

  // Any number of Labels: the Label table itself gives the order.
  void group_by_table(const NodeSet& b) {
    labels_.reset(LABEL_TABLE_REQUEST);
    uint32_t group_count = 0;
    for (uint32_t i = 0; i < b.count; ++i) {
      for (ArcIterator it(b.nodes[i]->arcs, LABELLED_ARCS); !it.done(); it.advance()) {
        uint32_t group = *labels_.insert(it.current()->label, group_count).first;
        add_target(group, group_count, it.current()->target);
      }
    }
    labels_.for_each([&](Label label, uint32_t group) { ordered_groups_.push_back(LabelGroup{label, group}); });
  }

  // The transitions of a set whose one entry x has labelled arcs with distinct
  // Labels, none of them leading to a node with epsilon arcs, and no more of them
  // than the Label table's first buckets (so that it never grows): each target's
  // closure is the target alone, so each Label's NodeSet holds its target (none for
  // a target without labelled arcs) and has its finality, and the table's order is
  // that of the arcs by Label modulo its buckets, the later arc in x's list first
  // among equal remainders. The same pairs as transitions() gives, without
  // closures or grouping. False, with nothing done, for any other x.
  bool single_node_transitions(const Node& x) {
    const size_t begin = pending_.size();
    const size_t entries_begin = pending_entries_.size();
    uint32_t position = 0;
    for (const Arc* arc = x.arcs.labelled; arc != nullptr; arc = arc->next, ++position) {
      const Node* target = arc->target;
      bool repeated = false;
      for (size_t i = begin; i < pending_.size() && !repeated; ++i) repeated = pending_[i].label == arc->label;
      if (repeated || target->arcs.epsilon != nullptr || position == LABEL_TABLE_BUCKETS) {
        pending_.resize(begin);
        pending_entries_.resize(entries_begin);
        return false;
      }
      Transition t{arc->label, pending_entries_.size(), 0, target->final, position};
      if (target->arcs.labelled != nullptr) {
        pending_entries_.push_back(target);
        t.count = 1;
      }
      pending_.push_back(t);
    }
    if (pending_.size() - begin > 1)
      sort_few(pending_.begin() + static_cast<std::ptrdiff_t>(begin), pending_.end(),
               [](const Transition& a, const Transition& b) {
                 uint32_t ra = a.label % LABEL_TABLE_BUCKETS, rb = b.label % LABEL_TABLE_BUCKETS;
                 return ra != rb ? ra < rb : a.position > b.position;
               });
    return true;
  }

  // Makes out stand for b and stacks b's transitions for handling.
  void expand(const NodeSet& b, Node& out) {
    out.final = b.final;
    size_t begin = pending_.size();
    size_t entries_begin = pending_entries_.size();
    if (b.count == 1) {
      // The table keeps no copy of a set of one, whose entry may lie in the buffer
      // that the transitions fill.
      const Node* only = b.nodes[0];
      if (!single_node_transitions(*only)) transitions(NodeSet{1, &only, b.final});
    } else {
      transitions(b);
    }
    frames_.push_back(Frame{&out, begin, begin, pending_.size(), entries_begin});
  }

  // Gives out the arcs of b and builds every node reached from it: a pair whose
  // NodeSet is known gets an arc to its node; a new one gets a new node, is entered
  // in the table and is expanded at once, before the next pair.
  void determinise_node(const NodeSet& b, Node& out) {
    expand(b, out);
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      if (frame.next == frame.end) {
        pending_.resize(frame.begin);
        pending_entries_.resize(frame.entries_begin);
        frames_.pop_back();
        continue;
      }
      const Transition& t = pending_[frame.next++];
      Node* from = frame.out;
      NodeSetTable::Entry entry = table_.enter(view(t));
      if (!entry.fresh) {
        from->arcs.add_arc(t.label, *entry.node, *result_);
        continue;
      }
      Node* target = result_->new_node();
      if (counter_ != nullptr) counter_->count(counter_->context);
      *entry.node = target;
      from->arcs.add_arc(t.label, target, *result_);
      expand(entry.set, *target);
    }
  }

  Transducer* result_ = nullptr;
  const NodeCounter* counter_ = nullptr;
  NodeSetTable table_;
  NodeCollector collector_;
  LabelTable labels_{LABEL_TABLE_REQUEST};
  std::vector<std::vector<const Node*>> targets_;  // the targets of each Label of one node
  std::vector<LabelGroup> ordered_groups_;         // its Labels in the table's order
  // Below this many labelled arcs a node set has fewer distinct Labels than buckets.
  static constexpr uint32_t SMALL_TABLE = 32;
  std::vector<const Node*> closure_stack_;
  std::vector<Transition> pending_;
  std::vector<const Node*> pending_entries_;
  std::vector<Frame> frames_;
};

void ReleaseScratch::operator()(Determiniser* determiniser) const { delete determiniser; }

}  // namespace internal

namespace {

// Determinisations up to this many result nodes keep their buffers for the next.
constexpr size_t KEPT_RESULT_SIZE = 10000;

// The determinisation with the given options; with `free_links` the source's
// `forward` links are null and free to use; without `with_alphabet` the result's
// Alphabet stays empty.
std::unique_ptr<Transducer> determinise_with(const Transducer& source, const DeterminiseOptions& options,
                                             bool free_links, bool with_alphabet) {
  Workspace* workspace = options.workspace;
  auto result = new_result(workspace);
  if (with_alphabet) result->alphabet.copy(source.alphabet);
  // A workspace keeps the buffers of its last small determinisation that ended
  // normally for the next one: determinising the small transducers of a word is
  // then free of set-up, while the memory of a large one is given back.
  std::unique_ptr<internal::Determiniser, internal::ReleaseScratch> own;
  auto& determiniser = workspace != nullptr ? workspace->determiniser : own;
  std::unique_ptr<internal::Determiniser, internal::ReleaseScratch> running = std::move(determiniser);
  if (!running) running.reset(new internal::Determiniser);
  running->run(*result, source.root, options.counter, free_links);
  if (running->result_size() <= KEPT_RESULT_SIZE) determiniser = std::move(running);
  result->deterministic = true;
  return result;
}

}  // namespace

std::unique_ptr<Transducer> determinise(const Transducer& source, const DeterminiseOptions& options) {
  return determinise_with(source, options, false, true);
}

std::unique_ptr<Transducer> internal::determinise_with_free_links(const Transducer& source,
                                                                  const DeterminiseOptions& options,
                                                                  bool with_alphabet) {
  return determinise_with(source, options, true, with_alphabet);
}

}  // namespace morvane
