#pragma once
// The text form of a transducer: for every reachable node, in the order of its
// NodeIndex number, a line "final: N" when it is final and one line per arc,
// "source<TAB>label<TAB>target", in ALL_ARCS order.
#include <ostream>

#include "core/transducer.h"

namespace morvane {

// Writes t to out and returns out, numbers in decimal whatever out's format flags
// (which are restored). Numbers the nodes, then walks t once more, so
// t's generation counter advances twice.
std::ostream& print(std::ostream& out, const Transducer& t);

// The same as print(out, t).
std::ostream& operator<<(std::ostream& out, const Transducer& t);

}  // namespace morvane
