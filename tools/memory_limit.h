#pragma once
// A bound on the memory of morvane-fst, so that a command that needs more memory
// than the machine has fails an allocation and ends with "out of memory", rather
// than being killed by the kernel without a word.
#include <cstdint>
#include <optional>

namespace morvane::tools {

// The bytes that this process could still take: the memory available and the free
// swap that the kernel reports, or less where its control group (version 1 or 2)
// allows less; nothing when neither can be read.
std::optional<uint64_t> available_memory();

// Limits the data size of this process (heap and private mappings, RLIMIT_DATA)
// to its present size plus available_memory(), unless a lower limit is set already.
// Does nothing in a build with a sanitizer, whose shadow memory would count.
void limit_memory_to_available();

}  // namespace morvane::tools
