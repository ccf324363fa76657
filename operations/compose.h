#pragma once
// Composition: the relation of first followed by second. The right Character of an
// arc of first meets the left Character of an arc of second. The operands are only
// read (no generation counter, no `forward`), so they may be the same transducer.
#include <memory>

#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

class Workspace;

// What a caller that composes often can hand to compose; each may be given
// without the other.
struct ComposeOptions {
  // An index of the second operand's arcs, made from it (or from a transducer
  // read from the same bytes) and kept across compositions with that operand: the
  // same result, faster.
  const ArcIndex* second_arcs = nullptr;
  // Scratch memory kept from one call to the next; the result's pool takes its
  // blocks from the workspace's spares.
  Workspace* workspace = nullptr;
};

// A new transducer built from the node pairs reachable from the pair of roots; a
// pair is final when both its nodes are. No epsilon filter. Never marked
// deterministic or minimised. (Without options it has the signature of the other
// binary operations, so that it can be handed on like them.)
std::unique_ptr<Transducer> compose(const Transducer& first, const Transducer& second);
std::unique_ptr<Transducer> compose(const Transducer& first, const Transducer& second, const ComposeOptions& options);
// The same for a second operand known only by its Alphabet and an index of its
// arcs (made from a transducer, or from a file's records without the graph). Both
// are only read, so threads may share them.
std::unique_ptr<Transducer> compose(const Transducer& first, const Alphabet& second_alphabet,
                                    const ArcIndex& second_arcs, Workspace* workspace = nullptr);

}  // namespace morvane
