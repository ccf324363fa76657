#include "storage/transducer_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/node_index.h"
#include "core/transducer.h"
#include "core/walk.h"
#include "storage/alphabet_file.h"
#include "storage/binary_io.h"

namespace morvane {

namespace {

const char* const NODE_SECTION_ERROR = "Error encountered while reading automaton from file";

// The reader's node table: the node of every number met so far, entry 0 the root.
// Records stand in the order of the node numbers, so an unknown target is always
// the next number and the table grows one node at a time; it is never sized from
// the declared count, which a damaged file may overstate.
struct NodeTable {
  uint32_t declared_count;
  std::vector<Node*> nodes;
};

// Reads the final byte and the arc count of a node record.
uint16_t read_node_header(FILE* file, Node& node) {
  unsigned char header[NODE_HEADER_SIZE];
  if (!read_bytes(file, header, sizeof header)) throw NODE_SECTION_ERROR;
  node.final = header[0] != 0;
  return get_u16(header + 1);
}

// Refuses a target number that is neither a node already read nor the next one.
void check_new_target(uint32_t target, const NodeTable& table) {
  thread_local std::string beyond_count, out_of_order;
  if (target >= table.declared_count)
    throw_formatted(beyond_count, "Error: transducer file has an arc to node %u but only %u nodes\n", target,
                    table.declared_count);
  if (target != table.nodes.size())
    throw_formatted(out_of_order, "Error: transducer file has an arc to node %u where the record of node %zu is due\n",
                    target, table.nodes.size());
}

// Reads the record of node and every record nested in it. The node of a target
// number not met before is created (from t's pool, before the arc to it) and its
// record, which follows the arc entry, is read before the next arc entry. The
// nodes whose arc entries are still to be read form an explicit stack, so the
// nesting depth of a file is not bounded by the call stack.
void read_node(FILE* file, Node& node, NodeTable& table, Transducer& t) {
  struct Pending {
    Node* node;
    uint16_t arcs_left;
  };
  std::vector<Pending> stack{{&node, read_node_header(file, node)}};
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (top.arcs_left == 0) {
      stack.pop_back();
      continue;
    }
    --top.arcs_left;
    Node* source = top.node;
    unsigned char entry[ARC_ENTRY_SIZE];
    if (!read_bytes(file, entry, sizeof entry)) throw NODE_SECTION_ERROR;
    Label label = make_label(get_u16(entry), get_u16(entry + 2));
    uint32_t target = get_u32(entry + 4);
    if (target < table.nodes.size()) {
      source->arcs.add_arc(label, table.nodes[target], t);
      continue;
    }
    check_new_target(target, table);
    Node* fresh = t.new_node();
    table.nodes.push_back(fresh);
    source->arcs.add_arc(label, fresh, t);
    stack.push_back({fresh, read_node_header(file, *fresh)});
  }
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
  if (std::fgetc(file) != TRANSDUCER_FILE_MARKER) throw "Error: wrong file format (not an automaton)\n";
  uint32_t count;
  if (!read_u32(file, count)) throw NODE_SECTION_ERROR;
  if (count == 0) throw "Error: transducer file has a node count of 0\n";
  {
    NodeTable table{count, {&root}};
    read_node(file, root, table, *this);
    if (table.nodes.size() != count) {
      thread_local std::string message;
      throw_formatted(message, "Error: transducer file announces %u nodes but holds %zu\n", count, table.nodes.size());
    }
  }
  alphabet.read(file);
  // A file cannot vouch for what it holds (another program, or a command that
  // determinised or pruned, may have written it), so the transducer is not known to
  // be deterministic or minimal until an operation makes it so.
  deterministic = false;
  minimised = false;
  generation = 1;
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
