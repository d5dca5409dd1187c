#pragma once
// Every subset of a small hand that a game's check accepts, as sorted card
// lists: the yardstick for a move list that must be complete.
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace testutil {

using CardSets = std::set<std::vector<int>>;

inline CardSets acceptedSubsets(const std::vector<int>& hand,
                                const std::function<bool(const std::vector<int>&)>& accepted) {
    CardSets out;
    const unsigned n = static_cast<unsigned>(hand.size());
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        std::vector<int> pick;
        for (unsigned i = 0; i < n; ++i)
            if (mask & (1u << i)) pick.push_back(hand[i]);
        if (!accepted(pick)) continue;
        std::sort(pick.begin(), pick.end());
        out.insert(pick);
    }
    return out;
}

// The lists as sorted card sets; `repeated` counts the sets listed twice.
inline CardSets asCardSets(std::vector<std::vector<int>> lists, int& repeated) {
    CardSets out;
    repeated = 0;
    for (std::vector<int>& l : lists) {
        std::sort(l.begin(), l.end());
        if (!out.insert(l).second) ++repeated;
    }
    return out;
}

}  // namespace testutil
