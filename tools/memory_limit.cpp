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

// What /proc/meminfo gives: the memory available and the free swap, of the memory
// and the swap there are.
std::optional<MemoryRoom> machine_room() {
  std::ifstream meminfo("/proc/meminfo");
  std::optional<uint64_t> available, total;
  uint64_t swap_free = 0, swap_total = 0;
  std::string name;
  uint64_t kib = 0;
  while (meminfo >> name >> kib) {
    if (name == "MemAvailable:") available = kib * 1024;
    if (name == "MemTotal:") total = kib * 1024;
    if (name == "SwapFree:") swap_free = kib * 1024;
    if (name == "SwapTotal:") swap_total = kib * 1024;
    meminfo.ignore(64, '\n');  // the unit
  }
  if (!available || !total) return std::nullopt;
  return MemoryRoom{*available + swap_free, *total + swap_total};
}

// What the control group of this process leaves below its limit, of that limit
// (the tightest group where there are several): the group's directory is the one
// /proc/self/cgroup names, or, where the group file system is mounted for the
// group itself (in a container), the mount point.
std::optional<MemoryRoom> control_group_room() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<MemoryRoom> room;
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
      if (limit) {
        uint64_t left = *limit > *usage ? *limit - *usage : 0;
        if (!room || left < room->available) room = MemoryRoom{left, *limit};
      }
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

std::optional<MemoryRoom> memory_room() {
  std::optional<MemoryRoom> machine = machine_room();
  std::optional<MemoryRoom> group = control_group_room();
  if (machine && group)
    return MemoryRoom{std::min(machine->available, group->available), std::min(machine->capacity, group->capacity)};
  return machine ? machine : group;
}

void limit_memory_to_available() {
  if (SANITIZED) return;
  std::optional<MemoryRoom> room = memory_room();
  rlimit limit{};
  if (!room || getrlimit(RLIMIT_DATA, &limit) != 0) return;
  // An eighth of the capacity at least: another process may fill the machine for a
  // moment just when a command starts, and a small command should not then fail.
  uint64_t bound = present_data_size() + std::max(room->available, room->capacity / 8);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= bound) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bound : std::min<uint64_t>(bound, limit.rlim_max);
  setrlimit(RLIMIT_DATA, &limit);
}

}  // namespace morvane::tools
