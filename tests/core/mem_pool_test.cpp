/*
 * Checks a pool that hands out consecutive pieces of 100000-byte blocks, and a reader of
 * 0-terminated strings. The pool tests compare each returned address with the current block's data
 * and with the bytes used in that block, a count that starts again whenever a block is added. New
 * blocks go to the front of the chain, so next_buffer leads to older ones. The string cases read
 * once from a temporary stream and then look at what is left in it.
 */
#include "core/mem_pool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/thrown_message.h"

namespace morvane {
namespace {

using test::thrown_message;

const char* block_start(const MemPool& pool) { return pool.current_buffer_for_test()->data; }

TEST(MemPool, RoundsEveryRequestUpToAMultipleOfFour) {
  const struct {
    uint32_t request;
    uint32_t consumed;
  } cases[] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {24, 24}, {99999, 100000}};
  for (const auto& c : cases) {
    MemPool pool;
    const char* start = block_start(pool);
    // A zero-byte request takes nothing, so the second call shows the fill position: after 5 bytes
    // it returns start + 8, and after 99999 it returns start + 100000, one past the end, without
    // adding a block.
    EXPECT_EQ(pool.allocate(c.request), start) << c.request;
    EXPECT_EQ(pool.used_bytes_for_test(), c.consumed) << c.request;
    // The next piece follows at once, in the same block.
    EXPECT_EQ(pool.allocate(0), start + c.consumed) << c.request;
    EXPECT_EQ(pool.current_buffer_for_test()->data, start) << c.request;
  }
}

TEST(MemPool, StartsANewBlockOnlyWhenTheRequestDoesNotFit) {
  MemPool pool;
  const MemBuffer* first = pool.current_buffer_for_test();
  pool.allocate(99996);
  char* last = static_cast<char*>(pool.allocate(4));
  EXPECT_EQ(last, first->data + 99996);
  EXPECT_EQ(pool.used_bytes_for_test(), 100000u);
  EXPECT_EQ(pool.current_buffer_for_test(), first);

  char* next = static_cast<char*>(pool.allocate(4));
  const MemBuffer* second = pool.current_buffer_for_test();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->next_buffer, first);
  EXPECT_EQ(first->next_buffer, nullptr);
  EXPECT_EQ(next, second->data);
  EXPECT_EQ(pool.used_bytes_for_test(), 4u);
  std::memset(last, 1, 4);  // both pieces are usable storage
  std::memset(next, 2, 4);

  // The second block already has 4 bytes in use, and 4 + 100000 does not fit, so this takes a
  // third block.
  void* whole = pool.allocate(100000);
  EXPECT_EQ(whole, pool.current_buffer_for_test()->data);
  EXPECT_EQ(pool.current_buffer_for_test()->next_buffer, second);
  EXPECT_EQ(pool.used_bytes_for_test(), 100000u);
}

TEST(MemPool, AWholeBlockFitsIntoAnUntouchedOne) {
  MemPool pool;
  const MemBuffer* first = pool.current_buffer_for_test();
  EXPECT_EQ(pool.allocate(100000), first->data);
  EXPECT_EQ(pool.current_buffer_for_test(), first);
}

// 4294967295 is the largest uint32_t: adding 3 to round it up would wrap to 2, so a check made
// only on such a sum would let it pass.
TEST(MemPool, RefusesMoreThanABlockAfterAddingAnEmptyOne) {
  for (uint32_t request : {100001u, 4294967295u}) {
    MemPool pool;
    pool.allocate(8);
    const MemBuffer* before = pool.current_buffer_for_test();
    EXPECT_EQ(thrown_message([&] { pool.allocate(request); }),
              "Allocation of memory block larger than MEMBUFFER_SIZE attempted!")
        << request;
    EXPECT_NE(pool.current_buffer_for_test(), before);
    EXPECT_EQ(pool.current_buffer_for_test()->next_buffer, before);
    EXPECT_EQ(pool.used_bytes_for_test(), 0u);
    void* piece = pool.allocate(4);  // still usable
    EXPECT_EQ(piece, pool.current_buffer_for_test()->data);
  }
}

TEST(MemPool, ClearFreesEveryBlockAndStaysUsable) {
  MemPool pool;
  // Two pieces of 60000 exceed 100000, so each call fills a block of its own and clear() has five
  // to free.
  for (int i = 0; i < 5; ++i) pool.allocate(60000);
  pool.clear();
  EXPECT_EQ(pool.current_buffer_for_test(), nullptr);
  EXPECT_EQ(pool.used_bytes_for_test(), 0u);
  pool.clear();
  void* piece = pool.allocate(12);
  ASSERT_NE(pool.current_buffer_for_test(), nullptr);
  EXPECT_EQ(piece, pool.current_buffer_for_test()->data);
  EXPECT_EQ(pool.current_buffer_for_test()->next_buffer, nullptr);
  EXPECT_EQ(pool.used_bytes_for_test(), 12u);
}

// A stream holding exactly the given bytes.
FILE* stream_of(const std::string& bytes) {
  // Writing leaves the position at the end, so the rewind is needed before reading. The caller
  // closes the stream, which also removes the temporary file.
  FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

TEST(ReadString, StoresOneTerminatedStringAndTellsWhetherItWasComplete) {
  using namespace std::string_literals;
  // The s suffix keeps 0 bytes inside the literals. The size bounds the bytes taken from the
  // stream as well as those stored.
  const struct {
    std::string bytes;
    int32_t size;
    const char* stored;
    bool complete;
    int next;  // the byte read after the call
  } cases[] = {
      {"ab\0z"s, 10, "ab", true, 'z'},
      {"ab"s, 10, "ab", false, EOF},
      {"\0"s, 10, "", true, EOF},
      {""s, 10, "", false, EOF},
      {"abcd"s, 3, "ab", false, 'd'},  // three bytes taken, the last overwritten
      {"ab\0"s, 3, "ab", true, EOF},   // the 0 byte fits as the last one
      {"\xff\x01\0"s, 10, "\xff\x01", true, EOF},
  };
  for (const auto& c : cases) {
    FILE* file = stream_of(c.bytes);
    char buffer[10];
    // Filling with X ensures that a terminator found later was written by the call.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(read_string(buffer, c.size, file), c.complete) << c.bytes;
    EXPECT_STREQ(buffer, c.stored) << c.bytes;
    EXPECT_EQ(std::fgetc(file), c.next) << c.bytes;
    std::fclose(file);
  }
}

}  // namespace
}  // namespace morvane
