#include "tools/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace morvane::tools {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// The number that the file at path begins with; nothing if it holds none (such as
// the "max" of a control group without a limit).
std::optional<uint64_t> number_in(const std::string& path) {
  std::ifstream file(path);
  uint64_t value = 0;
  if (!(file >> value)) return std::nullopt;
  return value;
}

// The bytes of the memory available and the free swap that /proc/meminfo gives.
std::optional<uint64_t> memory_and_swap_available() {
  std::ifstream meminfo("/proc/meminfo");
  std::optional<uint64_t> available;
  uint64_t swap = 0;
  std::string name;
  uint64_t kib = 0;
  while (meminfo >> name >> kib) {
    if (name == "MemAvailable:") available = kib * 1024;
    if (name == "SwapFree:") swap = kib * 1024;
    meminfo.ignore(64, '\n');  // the unit
  }
  if (available) *available += swap;
  return available;
}

// What the control group of this process leaves below its limit: the group's
// directory is the one /proc/self/cgroup names, or, where the group file system
// is mounted for the group itself (in a container), the mount point.
std::optional<uint64_t> control_group_room() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<uint64_t> room;
  for (std::string line; std::getline(groups, line);) {
    size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    const char* limit_file;
    const char* usage_file;
    std::string mount;
    if (controllers.empty()) {
      mount = "/sys/fs/cgroup";
      limit_file = "/memory.max";
      usage_file = "/memory.current";
    } else if (controllers == "memory") {
      mount = "/sys/fs/cgroup/memory";
      limit_file = "/memory.limit_in_bytes";
      usage_file = "/memory.usage_in_bytes";
    } else {
      continue;
    }
    for (const std::string& directory : {mount + path, mount}) {
      std::optional<uint64_t> limit = number_in(directory + limit_file);
      std::optional<uint64_t> usage = number_in(directory + usage_file);
      if (!usage) continue;
      if (limit) room = std::min(room.value_or(UINT64_MAX), *limit > *usage ? *limit - *usage : 0);
      break;
    }
  }
  return room;
}

// The bytes of this process's data segment now.
uint64_t present_data_size() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
  statm >> size >> resident >> shared >> text >> library >> data;
  return data * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::optional<uint64_t> available_memory() {
  std::optional<uint64_t> machine = memory_and_swap_available();
  std::optional<uint64_t> group = control_group_room();
  if (machine && group) return std::min(*machine, *group);
  return machine ? machine : group;
}

void limit_memory_to_available() {
  if (SANITIZED) return;
  std::optional<uint64_t> available = available_memory();
  rlimit limit{};
  if (!available || getrlimit(RLIMIT_DATA, &limit) != 0) return;
  uint64_t bound = present_data_size() + *available;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= bound) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bound : std::min<uint64_t>(bound, limit.rlim_max);
  setrlimit(RLIMIT_DATA, &limit);
}

}  // namespace morvane::tools
