#include "storage/transducer_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/node_index.h"
#include "core/node_records.h"
#include "core/transducer.h"
#include "core/walk.h"
#include "storage/alphabet_file.h"
#include "storage/binary_io.h"

namespace morvane {

namespace {

// The bytes of the node section, read from the stream in blocks ahead of the
// parse rather than field by field. A block never reaches past what the counts
// read so far say the section still holds, so a well-formed file is read up to the
// end of its node section and not a byte further: the stream then stands at the
// alphabet section, where reading field by field would leave it.
class NodeSectionBytes {
 public:
  explicit NodeSectionBytes(FILE* file) : file_(file), buffer_(BLOCK_SIZE), next_(buffer_.data()), end_(next_) {}

  // The next n bytes, which are among the `owed` bytes that the section holds from
  // here on by its counts. Throws when the file ends before them, or when a read
  // fails, even if it failed only for bytes further on: reading field by field
  // would have met that failure too.
  const unsigned char* take(size_t n, uint64_t owed) {
    if (static_cast<size_t>(end_ - next_) < n) refill(n, owed);
    const unsigned char* bytes = next_;
    next_ += n;
    return bytes;
  }

 private:
  // Large enough that a read costs little per byte, small enough that a file
  // announcing billions of nodes costs no memory before it is found out.
  static constexpr size_t BLOCK_SIZE = 1 << 18;

  void refill(size_t n, uint64_t owed) {
    size_t kept = static_cast<size_t>(end_ - next_);
    std::memmove(buffer_.data(), next_, kept);
    size_t wanted = static_cast<size_t>(std::min<uint64_t>(owed, BLOCK_SIZE)) - kept;
    size_t got = std::fread(buffer_.data() + kept, 1, wanted, file_);
    next_ = buffer_.data();
    end_ = next_ + kept + got;
    if (kept + got < n || std::ferror(file_)) throw NODE_SECTION_READ_ERROR;
  }

  FILE* file_;
  std::vector<unsigned char> buffer_;
  const unsigned char* next_;
  const unsigned char* end_;
};

// Refuses a target number that is neither a node already read nor the next one.
[[noreturn]] void refuse_target(uint32_t target, uint32_t declared_count, size_t known) {
  thread_local std::string beyond_count, out_of_order;
  if (target >= declared_count)
    throw_formatted(beyond_count, "Error: transducer file has an arc to node %u but only %u nodes\n", target,
                    declared_count);
  throw_formatted(out_of_order, "Error: transducer file has an arc to node %u where the record of node %zu is due\n",
                  target, known);
}

// Reads the node section of a file that announces `count` nodes, from the root's
// record, into `records`, which build the transducer or an array. An arc entry
// whose target number has not been met before is followed by that node's record,
// which is read before the next arc entry. The records whose arc entries are
// still to be read form an explicit stack, so the nesting depth of a file is not
// bounded by the call stack.
//
// Records has a type Place (where the arcs of a record go) and the members
// begin(count) (before the root's record), root() (the root's place),
// start(place, final, arcs) (a record's header; gives the place its arcs go to),
// arc(place, label, target) (an arc to a node met before) and
// arc_to_new(place, label, target) (an arc to the next node; gives that node's
// place, before its header is read).
template <class Records>
void read_node_section(FILE* file, uint32_t count, Records& records) {
  NodeSectionBytes bytes(file);
  // The bytes the section still holds by its counts: a record header for every
  // node not started yet, an entry for every arc announced and not read.
  uint64_t owed = uint64_t{NODE_HEADER_SIZE} * count;
  // Records stand in the order of the node numbers, so an unknown target is always
  // the next number.
  uint32_t known = 1;
  struct Pending {
    typename Records::Place place;
    uint16_t arcs_left;
  };
  std::vector<Pending> stack;
  records.begin(count);
  auto start_record = [&](typename Records::Place place) {
    const unsigned char* header = bytes.take(NODE_HEADER_SIZE, owed);
    uint16_t arcs = get_u16(header + 1);
    owed = owed - NODE_HEADER_SIZE + uint64_t{ARC_ENTRY_SIZE} * arcs;
    stack.push_back({records.start(place, header[0] != 0, arcs), arcs});
  };
  start_record(records.root());
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (top.arcs_left == 0) {
      stack.pop_back();
      continue;
    }
    --top.arcs_left;
    const unsigned char* entry = bytes.take(ARC_ENTRY_SIZE, owed);
    owed -= ARC_ENTRY_SIZE;
    Label label = make_label(get_u16(entry), get_u16(entry + 2));
    uint32_t target = get_u32(entry + 4);
    if (target < known) {
      records.arc(top.place, label, target);
      continue;
    }
    if (target != known || target >= count) refuse_target(target, count, known);
    ++known;
    start_record(records.arc_to_new(top.place, label, target));
  }
  if (known != count) {
    thread_local std::string message;
    throw_formatted(message, "Error: transducer file announces %u nodes but holds %u\n", count, known);
  }
}

// Records that build the transducer t: every node is created when its number is
// first met, from t's pool and before the arc to it, and each arc is put in front
// of its list.
class GraphRecords {
 public:
  using Place = Node*;

  explicit GraphRecords(Transducer& t) : t_(t), nodes_{&t.root} {}
  void begin(uint32_t /*count*/) {}
  Node* root() { return &t_.root; }
  Node* start(Node* node, bool final, uint16_t /*arcs*/) {
    node->final = final;
    return node;
  }
  void arc(Node* source, Label label, uint32_t target) { source->arcs.add_arc(label, nodes_[target], t_); }
  Node* arc_to_new(Node* source, Label label, uint32_t /*target*/) {
    Node* fresh = t_.new_node();
    nodes_.push_back(fresh);
    source->arcs.add_arc(label, fresh, t_);
    return fresh;
  }

 private:
  Transducer& t_;
  // The node of every number met so far, entry 0 the root; it grows one node at a
  // time, never sized from the declared count, which a damaged file may overstate.
  std::vector<Node*> nodes_;
};

// Records that fill NodeRecords: a record's head and the room for its arcs take
// the next free entries, and its arcs fill that room in file order.
class FlatRecords {
 public:
  using Place = uint32_t;  // the entry of the record's next arc

  // `bytes_left`: the bytes of the file from the node section on, when known.
  FlatRecords(NodeRecords& records, std::optional<uint64_t> bytes_left) : records_(records), bytes_left_(bytes_left) {}
  void begin(uint32_t count) {
    if (!bytes_left_) return;
    // The node section of N nodes and A arcs takes 3N + 8A bytes and gives N + A
    // entries, at most (5N + bytes) / 8 for the bytes there are; a count beyond
    // a third of them cannot be true. The room is taken at once, so that the
    // array is never copied to grow: growing would hold it twice for a moment.
    const uint64_t nodes = std::min<uint64_t>(count, *bytes_left_ / NODE_HEADER_SIZE);
    records_.entries.reserve(static_cast<size_t>((5 * nodes + *bytes_left_) / ARC_ENTRY_SIZE + 1));
  }
  uint32_t root() { return 0; }
  uint32_t start(uint32_t /*place*/, bool final, uint16_t arcs) {
    std::vector<RecordEntry>& entries = records_.entries;
    const auto head = static_cast<uint32_t>(entries.size());
    const size_t used = head + 1 + size_t{arcs};
    // Room is taken in large steps, but entries are made only as records come, so
    // that the memory of room never used is not touched.
    if (used > entries.capacity()) entries.reserve(2 * used);
    entries.resize(used);
    entries[head] = RecordEntry{arcs, final ? 1u : 0u};
    ++records_.node_count;
    return head + 1;
  }
  void arc(uint32_t& slot, Label label, uint32_t target) { records_.entries[slot++] = RecordEntry{label, target}; }
  uint32_t arc_to_new(uint32_t& slot, Label label, uint32_t target) {
    arc(slot, label, target);
    return 0;
  }

 private:
  NodeRecords& records_;
  std::optional<uint64_t> bytes_left_;
};

// The bytes from the stream's position to the end of the file, when it is a
// regular file.
std::optional<uint64_t> bytes_left(FILE* file) {
  struct stat status;
  const int descriptor = fileno(file);
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const long position = std::ftell(file);
  if (position < 0 || position > status.st_size) return std::nullopt;
  return static_cast<uint64_t>(status.st_size - position);
}

// A whole file: the marker, the node count, the node section into `records`, then
// the alphabet section into `alphabet`.
template <class Records>
void read_file(FILE* file, Records& records, Alphabet& alphabet) {
  if (std::fgetc(file) != TRANSDUCER_FILE_MARKER) throw NOT_A_TRANSDUCER_FILE;
  uint32_t count;
  if (!read_u32(file, count)) throw NODE_SECTION_READ_ERROR;
  if (count == 0) throw "Error: transducer file has a node count of 0\n";
  read_node_section(file, count, records);
  alphabet.read(file);
}

// The arc count of a node record; throws for more arcs than its 16-bit field holds.
uint16_t stored_arc_count(const Node& node) {
  uint32_t count = 0;
  for (ArcIterator arc(node.arcs, ALL_ARCS); !arc.done(); arc.advance())
    if (++count > UINT16_MAX) throw "Error: in function store_node\n";
  return static_cast<uint16_t>(count);
}

// Writes a node's record when the walk first enters it and each arc entry just
// before the walk follows the arc, so a target's record comes right after the
// first entry that names it.
struct RecordWriter : PlainVisit {
  FILE* file;
  const NodeIndex& index;
  uint16_t generation;

  bool enter(Node& node, State*, Arc*, State&, Result&) {
    if (Transducer::was_visited(node, generation)) return false;
    write_u8(file, node.final ? 1 : 0);
    uint16_t arcs = stored_arc_count(node);
    write_u16(file, arcs);
    return true;
  }
  bool before_arc(Node&, State&, Arc& arc) {
    unsigned char entry[ARC_ENTRY_SIZE];
    put_u16(entry, left_of(arc.label));
    put_u16(entry + 2, right_of(arc.label));
    put_u32(entry + 4, static_cast<uint32_t>(index.number(arc.target)));
    std::fwrite(entry, 1, sizeof entry, file);
    return true;
  }
};

// Writes the records of node and of every node first reached from it that was not
// yet entered under `generation`, numbered by index.
void store_node(FILE* file, const Node& node, const NodeIndex& index, uint16_t generation) {
  RecordWriter writer{{}, file, index, generation};
  walk(node, writer);
}

}  // namespace

Transducer::Transducer(FILE* file) {
  root.init();
  GraphRecords records(*this);
  read_file(file, records, alphabet);
  // A file cannot vouch for what it holds (another program, or a command that
  // determinised or pruned, may have written it), so the transducer is not known to
  // be deterministic or minimal until an operation makes it so.
  deterministic = false;
  minimised = false;
  generation = 1;
}

void read_node_records(FILE* file, NodeRecords& records, Alphabet& alphabet) {
  FlatRecords flat(records, bytes_left(file));
  read_file(file, flat, alphabet);
}

void Transducer::store(FILE* file) const {
  check_storable(alphabet);
  write_u8(file, TRANSDUCER_FILE_MARKER);
  NodeIndex index(*this);
  advance_generation();
  write_u32(file, static_cast<uint32_t>(index.count()));
  store_node(file, root, index, generation);
  alphabet.store(file);
}

}  // namespace morvane
