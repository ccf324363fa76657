// The hash of the determinisation's node sets depends on every node of a set, so
// that large sets that differ only in their first nodes do not all share a bucket.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "operations/determinise.h"

namespace morvane {
namespace {

TEST(NodeSetHash, DependsOnEveryNodeOfALargeSet) {
  std::vector<Node> nodes(200);
  std::vector<const Node*> members;
  for (const Node& node : nodes) members.push_back(&node);
  // Sets of the last 100 nodes and one of the first 100: they differ only in their
  // first entry, in ascending address order.
  std::set<size_t> hashes;
  for (int first = 0; first < 100; ++first) {
    std::vector<const Node*> set{members[first]};
    set.insert(set.end(), members.begin() + 100, members.end());
    hashes.insert(NodeSetHash()(NodeSet{static_cast<uint32_t>(set.size()), set.data(), false}));
  }
  EXPECT_EQ(hashes.size(), 100u);
}

}  // namespace
}  // namespace morvane
