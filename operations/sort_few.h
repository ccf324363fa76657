#pragma once
// Sorts for the short ranges that operations sort per node.
#include <algorithm>
#include <utility>

namespace morvane::internal {

// Sorts [begin, end) by `less`: a few elements (the usual node set, Label list or
// arcs of one node) by insertion, which keeps equivalent elements in their order,
// more by std::stable_sort when `stable`, else by std::sort.
template <bool stable, class Iterator, class Less>
void sort_few_by(Iterator begin, Iterator end, Less less) {
  if (end - begin > 16) {
    if constexpr (stable)
      std::stable_sort(begin, end, less);
    else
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

// Sorts [begin, end) by `less`, a strict order under which no two elements are
// equivalent (so the result is the same for every sorting method).
template <class Iterator, class Less>
void sort_few(Iterator begin, Iterator end, Less less) {
  sort_few_by<false>(begin, end, less);
}

// Sorts [begin, end) by `less`, keeping equivalent elements in their order.
template <class Iterator, class Less>
void stable_sort_few(Iterator begin, Iterator end, Less less) {
  sort_few_by<true>(begin, end, less);
}

}  // namespace morvane::internal
