#pragma once
// The position of a card or seat in a list. Engine-side: no SDL, no clocks.
#include <algorithm>
#include <vector>

namespace cards {

// The index of the first `value` in `list`, or -1 when it is not there.
inline int indexOf(const std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace cards
