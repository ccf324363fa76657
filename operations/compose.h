#pragma once
// Composition: the relation of first followed by second. The right Character of an
// arc of first meets the left Character of an arc of second. The operands are only
// read (no generation counter, no `forward`), so they may be the same transducer.
#include <memory>

#include "core/transducer.h"
#include "operations/arc_index.h"

namespace morvane {

class Workspace;

// A new transducer built from the node pairs reachable from the pair of roots; a
// pair is final when both its nodes are. No epsilon filter. Never marked
// deterministic or minimised.
std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second);
// The same, faster, with an index of the second operand's arcs (made from
// `second`) that the caller keeps across compositions with that operand.
std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, const ArcIndex& second_arcs);
// The same with the scratch memory of the workspace, and the result's pool on its
// spare blocks.
std::unique_ptr<Transducer> compose(Transducer& first, Transducer& second, const ArcIndex& second_arcs,
                                    Workspace& workspace);

}  // namespace morvane
