#pragma once
// The order the compositor's passes draw in: lowest sorting order first, within one order the
// farthest first, and draws alike in both in the order they were listed. As a comparison for
// std::sort (which, unlike std::stable_sort, needs no buffer of its own): distances compare by
// IEEE total order, so even a NaN distance keeps the ordering strict.
#include <compare>
#include <cstddef>

namespace quillow {

struct DrawOrder {
  int sortingOrder;
  float distance;
  std::size_t listed;

  friend bool operator<(const DrawOrder& a, const DrawOrder& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Equal distances (+0 and -0 among them) keep the listed order.
    if (!(a.distance == b.distance)) {
      const std::strong_ordering byDistance = std::strong_order(b.distance, a.distance);
      if (byDistance != 0) return byDistance < 0;
    }
    return a.listed < b.listed;
  }
};

}  // namespace quillow
