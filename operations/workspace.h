#pragma once
// The scratch memory that operations keep from one call to the next.
#include <memory>

#include "core/mem_pool.h"
#include "core/transducer.h"

namespace morvane {

namespace internal {

class CompositionScratch;  // compose.cpp
class Determiniser;        // determinise.cpp
class AcyclicMinimiser;    // acyclic_minimisation.cpp

// Deletes the scratch of one operation; each is defined beside its type.
struct ReleaseScratch {
  void operator()(CompositionScratch* scratch) const;
  void operator()(Determiniser* determiniser) const;
  void operator()(AcyclicMinimiser* minimiser) const;
};

}  // namespace internal

// Scratch memory for a caller that runs many operations, owned by that caller and
// passed to each call the way composition takes its arc index: the spare blocks of
// the pools of the transducers the operations make, composition's pair table and
// stack, and the buffers of a determinisation. A call without a workspace makes its
// own and drops them at its end. The results hold the same strings either way, but
// determinisation orders node sets by node address, so where a transducer's nodes
// span several pool blocks the order of its arcs (and of what is written from them)
// depends on where the blocks lie, and reused blocks lie elsewhere than fresh ones.
// A transducer that fits in one block (as a word's usually do in the generator)
// comes out the same.
//
// A workspace, and every transducer made with it, are used by one thread at a time,
// and those transducers are destroyed before the workspace. Nothing else is shared
// between workspaces, so threads may run operations at the same time, each with its
// own workspace, as long as no transducer is walked by two of them at once (walks
// write the generation marks and `forward` links of their operands).
class Workspace {
 public:
  SpareBlocks blocks;
  // Made by the first call that needs them.
  std::unique_ptr<internal::CompositionScratch, internal::ReleaseScratch> composition;
  std::unique_ptr<internal::Determiniser, internal::ReleaseScratch> determiniser;
  std::unique_ptr<internal::AcyclicMinimiser, internal::ReleaseScratch> acyclic_minimiser;
};

// An empty transducer for an operation's result, its pool on the workspace's spare
// blocks when there is a workspace.
inline std::unique_ptr<Transducer> new_result(Workspace* workspace) {
  return std::make_unique<Transducer>(workspace == nullptr ? nullptr : &workspace->blocks);
}

}  // namespace morvane
