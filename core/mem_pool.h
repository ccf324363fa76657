#pragma once
// The block allocator from which all nodes and arcs of one transducer are carved.
// Pieces are handed out front to back from the newest block and never freed one
// by one; the whole chain goes at once on clear() or destruction, its blocks back to
// the heap or, for a pool made with SpareBlocks, to those spares, which later pools
// take their blocks from.
#include <cstdint>
#include <cstdio>

namespace morvane {

inline constexpr uint32_t MEMBUFFER_SIZE = 100000;

// One block, obtained from malloc as a single piece; its storage is not zeroed.
struct MemBuffer {
  alignas(16) char data[MEMBUFFER_SIZE];
  MemBuffer* next_buffer;  // the block allocated before this one, or null
};

// Blocks given back by cleared pools, kept for the next pools that use the same
// spares. Transducers come and go several times per input word; taking their blocks
// from here spares the C heap a large allocation (and often a trip to the kernel)
// each time. Not synchronised: the pools that share one SpareBlocks are used by one
// thread at a time, and it outlives them.
class SpareBlocks {
 public:
  SpareBlocks() = default;
  ~SpareBlocks();
  SpareBlocks(const SpareBlocks&) = delete;
  SpareBlocks& operator=(const SpareBlocks&) = delete;

  // A kept block, or a new one from the heap (null when the heap has none).
  MemBuffer* take();
  // Keeps the block for a later take(), or frees it when enough are kept.
  void give(MemBuffer* block);

 private:
  static constexpr int CAPACITY = 16;
  MemBuffer* blocks_[CAPACITY] = {};
  int count_ = 0;
};

class MemPool {
 public:
  // Already holds one empty block. With `spares` the blocks are taken from and
  // given back to it; without, they come from and go to the heap.
  explicit MemPool(SpareBlocks* spares = nullptr);
  ~MemPool();
  MemPool(const MemPool&) = delete;
  MemPool& operator=(const MemPool&) = delete;

  // Returns n bytes (rounded up to a multiple of 4) of uninitialised storage from
  // the current block, starting a new block when it is full. Throws "Allocation of
  // memory block larger than MEMBUFFER_SIZE attempted!" for more than a block.
  void* allocate(uint32_t n) {
    // The usual case inline: a small request that fits the current block.
    if (n <= MEMBUFFER_SIZE && current != nullptr) {
      uint32_t rounded = (n + 3) & ~3u;
      if (used + rounded <= MEMBUFFER_SIZE) {
        void* result = current->data + used;
        used += rounded;
        return result;
      }
    }
    return allocate_in_new_block(n);
  }

  // Starts a new block in front of the chain; the rest of the old one is abandoned.
  void add_buffer();

  // Gives back every block (to the spares, if any); the next allocate() starts a new one.
  void clear();

  // For tests only: the newest block and the bytes handed out from it.
  const MemBuffer* current_buffer_for_test() const { return current; }
  uint32_t used_bytes_for_test() const { return used; }

 private:
  // allocate() when the current block cannot serve the request.
  void* allocate_in_new_block(uint32_t n);

  MemBuffer* current;    // the newest block, or null when the pool holds none
  uint32_t used;         // bytes handed out from `current`, a multiple of 4
  SpareBlocks* spares_;  // where blocks come from and go to, or null for the heap
};

// Reads one NUL-terminated string with fgetc into buffer[0..size). Returns true for
// a complete string; false, with the buffer NUL-terminated, when the stream ended or
// failed first, or when `size` bytes came without a 0 byte (the last one is then
// overwritten by the terminator).
bool read_string(char* buffer, int32_t size, FILE* file);

}  // namespace morvane
