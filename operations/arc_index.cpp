#include "operations/arc_index.h"

#include <algorithm>

namespace morvane {

ArcIndex::Groups ArcIndex::groups_of(const Node& node) {
  if (const Groups* known = nodes_.find(&node)) return *known;
  scratch_.clear();
  for (ArcIterator it(node.arcs, ALL_ARCS); !it.done(); it.advance()) scratch_.push_back(it.current());
  std::stable_sort(scratch_.begin(), scratch_.end(),
                   [](const Arc* x, const Arc* y) { return left_of(x->label) < left_of(y->label); });
  Groups groups{static_cast<uint32_t>(groups_.size()), 0};
  for (Arc* arc : scratch_) {
    auto position = static_cast<uint32_t>(arcs_.size());
    if (groups_.size() == groups.begin || groups_.back().left != left_of(arc->label))
      groups_.push_back(Group{left_of(arc->label), Range{position, position}});
    arcs_.push_back(arc);
    groups_.back().arcs.end = position + 1;
  }
  groups.end = static_cast<uint32_t>(groups_.size());
  nodes_.insert(&node, groups);
  return groups;
}

ArcIndex::Range ArcIndex::arcs_with_left(Groups groups, Character c) const {
  auto first = groups_.begin() + groups.begin;
  auto last = groups_.begin() + groups.end;
  auto at = std::lower_bound(first, last, c, [](const Group& g, Character left) { return g.left < left; });
  return at != last && at->left == c ? at->arcs : Range{};
}

}  // namespace morvane
