/*
 * Carves storage from a chain of malloc blocks linked newest first. A pool gets blocks in
 * add_buffer and returns them in clear, both through its SpareBlocks when it has one. read_string
 * stands apart and fills a caller's buffer from a stream.
 */
#include "core/mem_pool.h"

#include <cstdlib>
#include <new>

namespace morvane {

SpareBlocks::~SpareBlocks() {
  for (int i = 0; i < count_; ++i) std::free(blocks_[i]);
}

MemBuffer* SpareBlocks::take() {
  if (count_ == 0) return static_cast<MemBuffer*>(std::malloc(sizeof(MemBuffer)));
  return blocks_[--count_];
}

void SpareBlocks::give(MemBuffer* block) {
  if (count_ < CAPACITY)
    blocks_[count_++] = block;
  else
    std::free(block);
}

MemPool::MemPool(SpareBlocks* spares) : current(nullptr), used(0), spares_(spares) { add_buffer(); }

MemPool::~MemPool() { clear(); }

void MemPool::add_buffer() {
  MemBuffer* block = spares_ != nullptr ? spares_->take() : static_cast<MemBuffer*>(std::malloc(sizeof(MemBuffer)));
  // Thrown before the chain is touched, so the pool keeps the blocks it has.
  if (block == nullptr) throw std::bad_alloc();
  block->next_buffer = current;
  current = block;
  used = 0;
}

void* MemPool::allocate_in_new_block(uint32_t n) {
  // Rounded in 64 bits, because a size near UINT32_MAX would wrap to 0 in 32.
  uint64_t rounded = n % 4 == 0 ? n : uint64_t{n} + 4 - n % 4;
  // With 99996 bytes used, a request for 5 rounds to 8 and would end at 100004, so it opens a new
  // block.
  if (current == nullptr || used + rounded > MEMBUFFER_SIZE) add_buffer();
  if (used + rounded > MEMBUFFER_SIZE) throw "Allocation of memory block larger than MEMBUFFER_SIZE attempted!";
  void* result = current->data + used;
  used += static_cast<uint32_t>(rounded);
  return result;
}

void MemPool::clear() {
  for (MemBuffer* block = current; block != nullptr;) {
    MemBuffer* next = block->next_buffer;
    if (spares_ != nullptr)
      spares_->give(block);
    else
      std::free(block);
    block = next;
  }
  current = nullptr;
  used = 0;
}

bool read_string(char* buffer, int32_t size, FILE* file) {
  for (int32_t i = 0; i < size; ++i) {
    int c = std::fgetc(file);
    if (c == 0) {
      buffer[i] = 0;
      return true;
    }
    if (c == EOF) {
      buffer[i] = 0;
      return false;
    }
    buffer[i] = static_cast<char>(c);
  }
  // With size 4 and the stream abcd, the buffer ends as abc and all four bytes are consumed.
  if (size > 0) buffer[size - 1] = 0;
  return false;
}

}  // namespace morvane
