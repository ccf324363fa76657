#pragma once
// Composition that obeys the flag diacritics (core/flag_diacritics.h) of its second
// operand. A flag on the second's left side, the side that meets the first operand,
// reads nothing: a step along it moves the second operand alone and is taken only
// where the flag succeeds on the flag settings of the path so far, and it becomes an
// epsilon arc of the result. A flag on the second's right side is written as nothing.
// So the result pairs each string of the first operand exactly with what the paths
// of the second whose flags all succeed give, and holds no flag; it is the
// composition with the flag-free transducer of the second, as its Label sequences
// (flag steps aside) are the same.
//
// The node pairs of an ordinary composition are joined here by the flag settings
// that reached them. The first operand holds no flags: its symbols are taken as they
// are; it is only read (no generation counter, no `forward`). The result is never
// marked deterministic or minimised; its Alphabet is what composition gives it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/flag_diacritics.h"
#include "core/hash_table.h"
#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

class Workspace;

namespace internal {
struct FlagPairs;
}

// The second operand of many compositions (the generator's morphology) with flags,
// its arcs copied once from its arc index into one array: for each node that the
// root reaches, a record followed by its arcs -- those that read nothing, those
// that read a Character sorted by it, then those that read a flag -- so that a
// node's record lies on the cache line of its first arcs. A node is named by the
// position of its record (the root 0). Only read once made, so threads may share
// one.
class FlaggedArcs {
 public:
  using NodeId = uint32_t;
  static constexpr NodeId ROOT = 0;

  // An entry: a node's record or an arc. An arc holds what it reads (0 for
  // nothing; the flag's Character for a flag), what it writes (0 for nothing, also
  // for a flag) and its target. A record holds in `target` the number of the
  // node's arcs times 2, plus 1 for a final node, and in `input` and `output` (low
  // and high half) the number of its arcs that read a flag.
  struct Entry {
    Character input;
    Character output;
    uint32_t target;
  };
  // Positions of entries, [first, end).
  using Range = std::pair<uint32_t, uint32_t>;

  // The arcs of the transducer that `index` stands for, with the flags of `flags`,
  // made from its Alphabet (read on its left side, or with `swapped` on its right
  // side, the sides then exchanged).
  FlaggedArcs(const ArcIndex& index, std::shared_ptr<const FlagTable> flags, bool swapped = false);

  const std::shared_ptr<const FlagTable>& flags() const { return flags_; }
  // Whether some arc reads a flag (else the operand's flags are symbols that no arc
  // uses).
  bool has_flag_arcs() const { return has_flag_arcs_; }
  bool final(NodeId id) const { return (entries_[id].target & 1) != 0; }
  // The arcs of node id that read nothing (and no flag), that read c (not 0), and
  // that read a flag.
  Range silent(NodeId id) const;
  Range reading(NodeId id, Character c) const;
  Range flagged(NodeId id) const { return {flags_begin(id), end_of(id)}; }
  const Entry& arc(uint32_t position) const { return entries_[position]; }
  // The flag (a number of the table) of an arc of a flagged() range.
  uint32_t flag_of(const Entry& arc) const { return flags_->flag_of(arc.input); }

 private:
  uint32_t end_of(NodeId id) const { return id + 1 + (entries_[id].target >> 1); }
  uint32_t flags_begin(NodeId id) const {
    return end_of(id) - (entries_[id].input | uint32_t{entries_[id].output} << 16);
  }

  std::shared_ptr<const FlagTable> flags_;
  bool has_flag_arcs_ = false;
  std::vector<Entry> entries_;
};

// Composes with one flagged second operand again and again: keeps the flag
// settings met (so that a flag costs one look-up once its effect is known) and the
// scratch tables from one composition to the next. Used by one thread at a time;
// the operand's arcs may be shared.
class FlagComposer {
 public:
  explicit FlagComposer(std::shared_ptr<const FlaggedArcs> second);
  ~FlagComposer();
  FlagComposer(const FlagComposer&) = delete;
  FlagComposer& operator=(const FlagComposer&) = delete;

  // first composed with the second operand, whose Alphabet is `second_alphabet`,
  // obeying its flags; the result's pool on the workspace's spare blocks when there
  // is a workspace.
  std::unique_ptr<Transducer> compose(const Transducer& first, const Alphabet& second_alphabet,
                                      Workspace* workspace = nullptr);

 private:
  std::shared_ptr<const FlaggedArcs> second_;
  FlagStates states_;
  std::unique_ptr<internal::FlagPairs> pairs_;
};

// first composed with second, obeying second's flags, for a single composition:
// second's arcs are copied first (a walk over second). With `swap_second` the
// second operand is taken with its two sides exchanged (the inversion of second,
// which is not built): its right side meets first.
std::unique_ptr<Transducer> compose_obeying_flags(const Transducer& first, const Transducer& second,
                                                  bool swap_second = false);

}  // namespace morvane
