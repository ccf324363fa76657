#pragma once
// Writes every string pair that a transducer accepts, one line per path from the
// root to a final node. The walk follows paths, not nodes: a node is entered again
// for every path that reaches it, and only the length of the text stops it on a
// cycle. At each node the arcs to targets entered fewer times so far come first.
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/hash_table.h"
#include "core/transducer.h"

namespace morvane {

// Bytes of each text buffer of one enumeration.
inline constexpr int32_t ENUMERATION_BUFFER_SIZE = 10000;
// A path whose text on either side grows beyond this many bytes is cut.
inline constexpr int32_t ENUMERATION_LIMIT = 9900;

// Where the lines of an enumeration go: a C file, or a routine that takes each line
// as two texts that end with their separators, the right text with its TAB (empty
// in one-column mode) and the left text with its '\n'. The texts live in the
// enumeration's buffers and change after the call.
class LineSink {
 public:
  using Take = void (*)(void* context, std::string_view right, std::string_view left);
  // Writes every line to the file (implicit, so that a FILE* is a sink).
  LineSink(FILE* file);
  LineSink(Take take, void* context) : take_(take), context_(context) {}
  void operator()(std::string_view right, std::string_view left) const { take_(context_, right, left); }

 private:
  Take take_;
  void* context_;
};

// Writes a line for every path to a final node. Two-column mode: the text of the
// right Characters, TAB, the text of the left Characters (epsilon sides add
// nothing); one-column mode: the Labels of the path. True if a line was written.
// The transducer, its generation counter and node marks are left alone. A cycle
// that adds no text (symbols with empty names, which a file can define, or epsilon
// arcs in two-column mode) is not followed round again: a path that comes back to
// a node with the texts it had there is cut, where it would otherwise repeat for
// ever.
bool enumerate(const Transducer& transducer, LineSink sink, bool two_columns);

// How often each node has been entered during one enumeration; a missing node
// counts 0.
using VisitCounts = HashTable<const Node*, int32_t, AddressHash>;

namespace internal {

// An arc of a node on the current path, with the visit count that its target had
// when the node was entered.
struct RankedArc {
  const Arc* arc;
  int32_t count;
};

// A node on the current path: where its texts end, and the range of the ranked
// arcs that holds its ordered arcs (from `first` to the end whenever the node is the
// deepest one) with `next` the one to follow next.
struct PathFrame {
  const Node* node;
  int32_t left_end;
  int32_t right_end;
  size_t first;
  size_t next;
};

}  // namespace internal

// The texts that lines show for Characters, as Alphabet::write_character writes
// them, with those of the Characters below 256 looked up once for each state of an
// Alphabet's symbols, so that the lines of one word after another cost no symbol
// look-ups for their letters.
class CharacterTexts {
 public:
  // Makes the texts those of `alphabet` for the appends that follow, which its
  // symbols must outlive unchanged.
  void use(const Alphabet& alphabet) {
    alphabet_ = &alphabet;
    if (version_ != alphabet.symbols_version()) look_up();
  }

  // Appends the text of c (nothing for 0) to buffer at pos and advances pos;
  // false, with nothing written, when the text would end beyond ENUMERATION_LIMIT.
  bool append(Character c, char* buffer, int32_t& pos) const {
    if (c == 0) return true;
    const size_t room = static_cast<size_t>(ENUMERATION_LIMIT - pos);
    if (c >= 256) return alphabet_->write_character_within(c, room, buffer, pos);
    const Text& text = texts_[c];
    if (text.length > room) return false;
    for (uint32_t i = 0; i < text.length; ++i) buffer[pos + static_cast<int32_t>(i)] = text.bytes[i];
    pos += static_cast<int32_t>(text.length);
    return true;
  }

 private:
  // Takes the texts of the Characters 1 to 255 of alphabet_.
  void look_up();

  const Alphabet* alphabet_ = nullptr;
  uint64_t version_ = 0;  // Alphabet::symbols_version() of the texts, 0 for none
  struct Text {
    const char* bytes;
    uint32_t length;
  };
  Text texts_[256];
};

// What one enumeration needs beyond its text buffers, kept by a caller that
// enumerates many transducers: the visit counts (dropped at the start of each),
// the stacks of the path, and the texts of the single bytes of the last Alphabet.
// Used by one enumeration at a time.
struct EnumerationScratch {
  VisitCounts counts{100};
  std::vector<internal::RankedArc> arcs;
  std::vector<internal::PathFrame> frames;
  CharacterTexts texts;
};

// The same with scratch memory that the caller keeps from one enumeration to the
// next, sparing its set-up.
bool enumerate(const Transducer& transducer, LineSink sink, bool two_columns, EnumerationScratch& scratch);

namespace internal {

// The enumeration from `node`, whose path so far is the text left[0..left_end) (and
// right[0..right_end) when `right` is not null, which selects two-column mode).
// Both buffers hold ENUMERATION_BUFFER_SIZE bytes; a path is cut once left_end or
// right_end would pass ENUMERATION_LIMIT. True if a line was written from here on.
bool enumerate_node(const Transducer& transducer, const Node& node, VisitCounts& counts, char* left, int32_t left_end,
                    char* right, int32_t right_end, LineSink sink);

}  // namespace internal

}  // namespace morvane
