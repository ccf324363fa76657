// A workspace carries scratch memory from one operation to the next: whatever an
// earlier call left in it, large or small, every result is exactly the one a call
// without a workspace gives.
#include "operations/workspace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/printing.h"
#include "operations/arc_index.h"
#include "operations/compose.h"
#include "operations/determinise.h"
#include "operations/join.h"
#include "operations/minimise.h"
#include "operations/reverse.h"
#include "support/algebra_fixtures.h"

namespace morvane {
namespace {

using test::add_path;
using test::arc;

std::string text_of(Transducer& t) {
  std::ostringstream out;
  out << t;
  return out.str();
}

// Every string over {a, b} whose symbol at position n from the end is a: its
// determinisation has 2^n nodes, more than a workspace keeps buffers for when n is
// 14.
void nth_from_end_is_a(Transducer& t, int n) {
  arc(t, &t.root, "a", &t.root);
  arc(t, &t.root, "b", &t.root);
  Node* node = arc(t, &t.root, "a");
  for (int i = 1; i < n; ++i) {
    Node* next = arc(t, node, "a");
    arc(t, node, "b", next);
    node = next;
  }
  node->final = true;
}

TEST(Workspace, ReusedScratchGivesTheResultsOfFreshCalls) {
  Transducer small, large, other;
  add_path(small, "a b:c <> d:<>");
  arc(small, &small.root, "<>:x", small.root.arcs.labelled->target);
  nth_from_end_is_a(large, 14);
  add_path(other, "c:y");
  add_path(other, "d");
  add_path(other, "x:z b");
  Workspace workspace;
  ArcIndex fresh_index(other), kept_index(other);
  for (Transducer* operand : std::vector<Transducer*>{&small, &large, &small, &large, &small}) {
    SCOPED_TRACE(operand == &small ? "small" : "large");
    EXPECT_EQ(text_of(*determinise(*operand, {.workspace = &workspace})), text_of(*determinise(*operand)));
    EXPECT_EQ(text_of(*reverse(*operand, workspace)), text_of(*reverse(*operand)));
    EXPECT_EQ(text_of(*minimise_keeping_alphabet(*operand, {.workspace = &workspace})),
              text_of(*minimise_keeping_alphabet(*operand)));
    auto joined = concatenate(*operand, other, workspace);
    EXPECT_EQ(text_of(*joined), text_of(*concatenate(*operand, other)));
    EXPECT_EQ(text_of(*compose(*joined, other, {.second_arcs = &kept_index, .workspace = &workspace})),
              text_of(*compose(*joined, other, {.second_arcs = &fresh_index})));
    EXPECT_EQ(text_of(*compose(*joined, other, {.workspace = &workspace})), text_of(*compose(*joined, other)));
  }
}

}  // namespace
}  // namespace morvane
