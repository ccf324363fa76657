#pragma once
// A bound on the memory of morvane-fst, so that a command that needs more memory
// than the machine has fails an allocation and ends with "out of memory", rather
// than being killed by the kernel without a word.
#include <cstdint>
#include <optional>

namespace morvane::tools {

// The memory this process could still take and the most it could ever have.
struct MemoryRoom {
  uint64_t available;  // bytes: memory available and free swap, or what the group leaves
  uint64_t capacity;   // bytes: memory and swap, or the group's limit where lower
};

// The room that the kernel reports in /proc/meminfo, or less where the control
// group (version 1 or 2) of this process allows less; nothing when neither can be
// read.
std::optional<MemoryRoom> memory_room();

// Limits the data size of this process (heap and private mappings, RLIMIT_DATA)
// to its present size plus what is available, or an eighth of the capacity where
// that is more, unless a lower limit is set already. Does nothing in a build with
// a sanitizer, whose shadow memory would count.
void limit_memory_to_available();

}  // namespace morvane::tools
