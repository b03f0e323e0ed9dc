#pragma once
// Delta debugging: cuts a failing list down to one from which no single
// item can be dropped without the failure going away. Chunks first (halves,
// quarters, …), then single items; every try runs the predicate afresh.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pupil {

template <typename T, typename Fails>
std::vector<T> shrink(std::vector<T> items, Fails fails, size_t maxTries = 4000,
                      size_t* tries = nullptr) {
  size_t used = 0;
  size_t parts = 2;
  while (items.size() >= 2 && used < maxTries) {
    const size_t chunk = (items.size() + parts - 1) / parts;
    bool dropped = false;
    for (size_t start = 0; start < items.size() && used < maxTries; start += chunk) {
      std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
      rest.insert(
          rest.end(),
          items.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, items.size())),
          items.end());
      ++used;
      if (fails(rest)) {
        items = std::move(rest);
        parts = std::max<size_t>(parts - 1, 2);
        dropped = true;
        break;
      }
    }
    if (!dropped) {
      if (parts >= items.size()) break;  // no single item can go
      parts = std::min(parts * 2, items.size());
    }
  }
  if (tries) *tries = used;
  return items;
}

}  // namespace pupil
