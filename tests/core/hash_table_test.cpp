/*
 * Pins down the bucket counts, the growth and the exact iteration order of HashTable. Most tests
 * use integer keys that hash to themselves, so a key's bucket is the key modulo the bucket count
 * and the expected orders can be worked out by hand. ReferenceTable follows the same rules with
 * plain vectors, and a long random run applies the same steps to both and compares them. The
 * remaining tests cover erasing, clearing, resetting and keys compared as text.
 */
#include "core/hash_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace morvane {
namespace {

using Table = HashTable<uint32_t, int, IdentityHash>;

std::vector<uint32_t> keys_in_order(const Table& table) {
  std::vector<uint32_t> keys;
  table.for_each([&](uint32_t key, int) { keys.push_back(key); });
  return keys;
}

// The table rules written out plainly: buckets as vectors, each chain head first.
struct ReferenceTable {
  std::vector<std::vector<uint32_t>> buckets;
  size_t count = 0;

  explicit ReferenceTable(uint64_t requested) : buckets(table_size_for(requested)) {}

  void insert(uint32_t key) {
    // Growth is decided before the key is looked for, so inserting a present key into a full table
    // grows it too: with 53 keys in 53 buckets, 54 exceeds 53 and the size becomes 97.
    if (count + 1 > buckets.size()) {
      std::vector<std::vector<uint32_t>> fresh(table_size_for(count + 1));
      for (const auto& chain : buckets)
        for (uint32_t k : chain) {
          auto& target = fresh[k % fresh.size()];
          // Putting each key in front reverses those that stay together: a chain 5141, 0 becomes
          // 0, 5141.
          target.insert(target.begin(), k);
        }
      buckets.swap(fresh);
    }
    // The bucket is chosen only after any growth, since key % size changes with the size and the
    // swap replaces the chains.
    auto& chain = buckets[key % buckets.size()];
    for (uint32_t k : chain)
      if (k == key) return;
    chain.insert(chain.begin(), key);
    ++count;
  }

  void erase(uint32_t key) {
    auto& chain = buckets[key % buckets.size()];
    for (auto at = chain.begin(); at != chain.end(); ++at)
      if (*at == key) {
        // Erasing invalidates the iterator, so the loop must be left at once. The bucket count
        // never shrinks here.
        chain.erase(at);
        --count;
        return;
      }
  }

  std::vector<uint32_t> keys() const {
    std::vector<uint32_t> all;
    for (const auto& chain : buckets) all.insert(all.end(), chain.begin(), chain.end());
    return all;
  }
};

TEST(HashTable, GetsTheSmallestListedPrimeNotBelowTheRequest) {
  // A request equal to a listed prime gets that prime, and one above it gets the next, as 53 and
  // 54 show. Requests have 64 bits but sizes 32, so 5000000000 is cut to the largest prime listed.
  const struct {
    uint64_t requested;
    uint32_t buckets;
  } cases[] = {{0, 53},
               {8, 53},
               {53, 53},
               {54, 97},
               {100, 193},
               {193, 193},
               {194, 389},
               {3145739, 3145739},
               {3145740, 6291469},
               {4294967291u, 4294967291u},
               {5000000000u, 4294967291u}};
  for (const auto& c : cases) EXPECT_EQ(table_size_for(c.requested), c.buckets) << c.requested;
  EXPECT_EQ(Table().bucket_count(), 193u);
  EXPECT_EQ(Table(8).bucket_count(), 53u);
  EXPECT_EQ(Table(194).bucket_count(), 389u);
}

TEST(HashTable, NewKeysGoInFrontOfTheirChainAndIterationFollowsBuckets) {
  Table table(8);
  for (uint32_t key : {55u, 2u, 1u, 108u, 54u}) table.insert(key, 0);
  // Bucket 1 holds 1, 54, 107..., bucket 2 holds 2, 55, 108.
  EXPECT_EQ(keys_in_order(table), (std::vector<uint32_t>{54, 1, 108, 2, 55}));
}

TEST(HashTable, GrowsBeforeTheInsertionThatWouldExceedTheBucketCount) {
  // 53 * 97 = 5141 shares bucket 0 with 0 at both sizes; 97 moves from bucket 44
  // into bucket 0. Relinking walks the old buckets in order, each chain from its
  // head, and puts every element in front of its new chain.
  Table table(8);
  for (uint32_t key : {0u, 5141u, 97u}) table.insert(key, 0);
  for (uint32_t key = 1; key <= 50; ++key) table.insert(key, 0);
  ASSERT_EQ(table.size(), 53u);
  ASSERT_EQ(table.bucket_count(), 53u);
  std::vector<uint32_t> before = {5141, 0};
  for (uint32_t key = 1; key <= 43; ++key) before.push_back(key);
  // 97 was inserted before 44, and 97 % 53 is 44, so 44 stands in front of it.
  for (uint32_t key : {44u, 97u, 45u, 46u, 47u, 48u, 49u, 50u}) before.push_back(key);
  EXPECT_EQ(keys_in_order(table), before);

  table.insert(51, 0);
  EXPECT_EQ(table.bucket_count(), 97u);
  // The old walk meets 5141, then 0, and 97 only at bucket 44. Each goes in front of bucket 0,
  // which gives 97, 0, 5141.
  std::vector<uint32_t> after = {97, 0, 5141};
  for (uint32_t key = 1; key <= 51; ++key) after.push_back(key);
  EXPECT_EQ(keys_in_order(table), after);
}

TEST(HashTable, GrowsAlsoWhenTheInsertedKeyIsPresent) {
  Table table(8);
  for (uint32_t key = 0; key < 53; ++key) table.insert(key, static_cast<int>(key));
  auto [value, inserted] = table.insert(7, 1000);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(*value, 7);  // a present key keeps its value
  EXPECT_EQ(table.size(), 53u);
  EXPECT_EQ(table.bucket_count(), 97u);
}

TEST(HashTable, FollowsTheRulesOverManyInsertionsAndErasures) {
  // The fixed seed makes each run repeat the same steps, so a failure can be reproduced from the
  // step number.
  std::mt19937 random(7);
  for (uint64_t requested : {1u, 100u}) {
    Table table(requested);
    ReferenceTable reference(requested);
    for (int step = 0; step < 3000; ++step) {
      // Keys from a small range collide and repeat; multiples of 53 and 97 keep
      // sharing buckets across growth.
      uint32_t key = random() % 4 == 0 ? (random() % 40) * 53 * 97 : random() % 2500;
      if (random() % 5 == 0) {
        table.erase(key);
        reference.erase(key);
      } else {
        table.insert(key, step);
        reference.insert(key);
      }
      // Bucket counts are compared after each step, so a difference in growth shows where it
      // arises; the order is compared once at the end.
      ASSERT_EQ(table.bucket_count(), reference.buckets.size()) << step;
    }
    EXPECT_EQ(keys_in_order(table), reference.keys());
    EXPECT_EQ(table.size(), reference.count);
  }
}

TEST(HashTable, EraseUnlinksOnlyItsKey) {
  Table table(8);
  // 1, 54 and 107 share bucket 1 and form the chain 107, 54, 1, which puts 54 in the middle. 2
  // sits in a bucket of its own.
  for (uint32_t key : {1u, 54u, 107u, 2u}) table.insert(key, static_cast<int>(key));
  EXPECT_TRUE(table.erase(54));   // inside a chain
  EXPECT_TRUE(table.erase(107));  // the head of a chain
  EXPECT_FALSE(table.erase(107));
  EXPECT_FALSE(table.erase(3));
  EXPECT_EQ(table.find(54), nullptr);
  ASSERT_NE(table.find(1), nullptr);
  EXPECT_EQ(*table.find(1), 1);
  EXPECT_EQ(table.size(), 2u);
  // A key added after an erasure, into a reused slot, still goes in front.
  table.insert(160, 160);
  // 160 % 53 is 1, so the new key joins the bucket where only 1 was left.
  EXPECT_EQ(keys_in_order(table), (std::vector<uint32_t>{160, 1, 2}));
  EXPECT_EQ(*table.find(160), 160);
  EXPECT_EQ(table.bucket_count(), 53u);
}

TEST(HashTable, ClearDropsEveryElementAndKeepsTheBuckets) {
  Table table(8);
  for (uint32_t key = 0; key < 60; ++key) table.insert(key, 0);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(3), nullptr);
  EXPECT_TRUE(keys_in_order(table).empty());
  // The 54th key raised the count from 53 to 97, and clear does not take it back.
  EXPECT_EQ(table.bucket_count(), 97u);
  table.insert(3, 4);
  EXPECT_EQ(*table.find(3), 4);
}

TEST(HashTable, ResetGivesANewTableForTheRequest) {
  Table reused(8);
  // 200 keys take the table from 53 through 97 and 193 to 389 buckets, and the erasure leaves a
  // gap. After reset neither may influence the size or the order.
  for (uint32_t key = 0; key < 200; ++key) reused.insert(key * 7, 0);
  reused.erase(7);
  for (uint64_t request : {8u, 100u, 8u}) {
    reused.reset(request);
    Table fresh(request);
    EXPECT_EQ(reused.size(), 0u);
    EXPECT_EQ(reused.bucket_count(), fresh.bucket_count());
    // With 53 buckets, 53, 0 and 106 share bucket 0, and 5 and 58 share bucket 5; with 193 they
    // lie apart. The second 53 is a duplicate.
    for (uint32_t key : {53u, 0u, 106u, 5u, 58u, 300u, 1000u, 53u}) {
      reused.insert(key, 1);
      fresh.insert(key, 1);
    }
    EXPECT_EQ(keys_in_order(reused), keys_in_order(fresh)) << request;
  }
}

TEST(HashTable, NameKeysCompareByContent) {
  HashTable<std::string_view, int, NameHash> table;
  std::string stored = "<N>";
  // The key is a view into stored and does not own its text, so stored has to stay unchanged while
  // the table is searched.
  table.insert(stored, 5);
  const char text[] = "x<N>y";
  // The same three characters at another address, with no 0 byte after them, must be found, while
  // the prefix "<N" must not.
  ASSERT_NE(table.find(std::string_view(text + 1, 3)), nullptr);
  EXPECT_EQ(*table.find(std::string_view(text + 1, 3)), 5);
  EXPECT_EQ(table.find(std::string_view(text + 1, 2)), nullptr);
}

}  // namespace
}  // namespace morvane
