#pragma once
// A sort for the short ranges that operations sort per node.
#include <algorithm>
#include <utility>

namespace morvane::internal {

// Sorts [begin, end) by `less`, a strict order under which no two elements are
// equivalent (so the result is the same for every sorting method): a few elements
// (the usual node set, Label list or arcs of one node) by insertion, more by
// std::sort.
template <class Iterator, class Less>
void sort_few(Iterator begin, Iterator end, Less less) {
  if (end - begin > 16) {
    std::sort(begin, end, less);
    return;
  }
  for (Iterator i = begin; i != end; ++i) {
    auto value = std::move(*i);
    Iterator j = i;
    for (; j != begin && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
    *j = std::move(value);
  }
}

}  // namespace morvane::internal
