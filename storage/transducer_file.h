#pragma once
// The binary transducer file, read by Transducer(FILE*) and written by
// Transducer::store (both in storage/transducer_file.cpp; the alphabet section by
// Alphabet::read and Alphabet::store in storage/alphabet_file.cpp). One sequential
// stream, little-endian on every host, unsigned fields:
//
//   marker            1 byte   'a'
//   node count N      4 bytes  N >= 1
//   node section               the record of node 0, the root, with every other
//                              record nested in it (below)
//   alphabet section           symbol count S (2 bytes); S entries of a code
//                              (2 bytes) and a name ending in a 0 byte; Label count
//                              L (2 bytes); L entries of a left and a right
//                              Character (2 bytes each)
//
// A node record is a final byte (any non-zero value reads as final), an arc count n
// (2 bytes) and n arc entries of 8 bytes: left Character (2), right Character (2),
// target node number (4). When an entry names a node whose record has not stood
// earlier in the file, that node's whole record follows the entry at once, before
// the next entry. So every record stands once, in the order of the node numbers.
//
// Nodes are numbered by a NodeIndex: depth-first pre-order from the root, arcs in
// ALL_ARCS order, which is also the order the writer lists each node's arcs in.
// Only nodes reachable from the root are written. The symbols stand in the order of
// the Alphabet's table of names, the Labels in Label set order. A file read back
// gives the same graph, symbols and Labels; the arc lists come back in reverse
// order. The reader marks the transducer neither deterministic nor minimised:
// the file does not vouch for either, so they stay unknown until an operation
// establishes them.
//
// Example: a non-final root with an arc a:a to a final node, symbols "<>" = 0 and
// a = 97, Label a:a:
//   61 | 02 00 00 00 | 00 01 00 | 61 00 61 00 01 00 00 00 | 01 00 00
//   | 02 00 | 00 00 3C 3E 00 | 61 00 61 00 | 01 00 | 61 00 61 00
#include <cstddef>
#include <cstdio>

#include "core/alphabet.h"
#include "core/node_records.h"

namespace morvane {

// Reads a transducer file as Transducer(FILE*) does -- with the same checks and
// messages, leaving the stream at the same place -- into `records` (new, empty)
// and `alphabet` (a new Alphabet), without building the graph. After a throw both
// hold part of the file.
void read_node_records(FILE* file, NodeRecords& records, Alphabet& alphabet);

// The first byte of every transducer file.
inline constexpr unsigned char TRANSDUCER_FILE_MARKER = 'a';
// What the reader throws for a file that does not begin with the marker, or ends
// before it (a read error there gives the same message: a caller that can tell
// asks the file's error indicator).
inline constexpr const char* NOT_A_TRANSDUCER_FILE = "Error: wrong file format (not an automaton)\n";
// What it throws when the node count or an arc entry cannot be read.
inline constexpr const char* NODE_SECTION_READ_ERROR = "Error encountered while reading automaton from file";
// Bytes of a node record before its arc entries: the final byte and the arc count.
inline constexpr size_t NODE_HEADER_SIZE = 3;
// Bytes of an arc entry: left and right Character, target number.
inline constexpr size_t ARC_ENTRY_SIZE = 8;

}  // namespace morvane
