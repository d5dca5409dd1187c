/*
 * Picks a computer seat's discard by trying the tiles of its hand and scoring what each one leaves
 * behind. The seat functions read concealed tiles and declared melds from the table and pass them
 * to the chooser, which keeps the highest score. A score adds a small part for copies and
 * neighbours to a larger part for readiness, which asks for the waits first and measures distance
 * only when there are none. The distance search backtracks over one histogram, so a branch must
 * put its tiles back before the next one starts.
 */
#include "games/mahjong/common/regional_ai.h"

#include <algorithm>

#include "games/mahjong/common/tiles.h"

namespace mahjong {
namespace {

// Counts are read through a plain pointer: the search runs for every
// discard the computer weighs, in unoptimised test builds too.
struct DistanceSearch {
    int* counts;
    int need = 4;
    int hasPair = 0;
    // Kept across the runs of one search, so what the run without a pair reached lets the later
    // runs with a pair cut branches sooner.
    int best = -1000000;

    int left = 0;  // tiles still in counts

    void step(int melds, int partials) {
        // No branch can gain more than two points per three tiles left.
        if (2 * melds + partials + hasPair + (2 * left) / 3 <= best) return;
        int* const c = counts;
        // Branches start from the lowest kind still held, so runs and partial runs need only look
        // upward.
        int i = 0;
        while (i < kKinds && c[i] == 0) ++i;
        if (i == kKinds) {
            best = std::max(best, 2 * melds + partials + hasPair);
            return;
        }
        const bool suited = isSuited(i);
        // Rank 9 has no upward neighbour: kind 8 is never joined to kind 9, which starts the next
        // nine.
        const int rank = suited ? i % 9 + 1 : 9;
        if (c[i] >= 3) {
            c[i] -= 3, left -= 3;
            step(melds + 1, partials);
            c[i] += 3, left += 3;
        }
        if (suited && rank <= 7 && c[i + 1] > 0 && c[i + 2] > 0) {
            --c[i], --c[i + 1], --c[i + 2], left -= 3;
            step(melds + 1, partials);
            ++c[i], ++c[i + 1], ++c[i + 2], left += 3;
        }
        if (hasPair + melds + partials < need) {
            if (c[i] >= 2) {
                c[i] -= 2, left -= 2;
                step(melds, partials + 1);
                c[i] += 2, left += 2;
            }
            if (suited && rank <= 8 && c[i + 1] > 0) {
                --c[i], --c[i + 1], left -= 2;
                step(melds, partials + 1);
                ++c[i], ++c[i + 1], left += 2;
            }
            if (suited && rank <= 7 && c[i + 2] > 0) {
                --c[i], --c[i + 2], left -= 2;
                step(melds, partials + 1);
                ++c[i], ++c[i + 2], left += 2;
            }
        }
        // Leaves one copy loose. Every deeper call has at least one tile fewer, so the recursion
        // ends.
        --c[i], --left;
        step(melds, partials);
        ++c[i], ++left;
    }
};

}  // namespace

int regionalShapeDistance(std::vector<int> counts, int declaredMelds) {
    // Must come before data() is taken, since a resize may move the storage.
    counts.resize(kKinds, 0);
    DistanceSearch search{counts.data(), 4 - declaredMelds};
    int total = 0;
    for (int c : counts) total += c;
    search.left = total;
    search.step(0, 0);
    for (int p = 0; p < kKinds; ++p) {
        if (counts[static_cast<std::size_t>(p)] < 2) continue;
        counts[static_cast<std::size_t>(p)] -= 2;
        search.hasPair = 1;
        search.left = total - 2;
        search.step(0, 0);
        search.hasPair = 0;
        counts[static_cast<std::size_t>(p)] += 2;
    }
    // With nothing declared, four melds and a loose tile reach 8, giving 0; four melds and a pair
    // reach 9, giving -1.
    return 8 - 2 * declaredMelds - search.best;
}

int regionalDiscardScore(const std::vector<int>& hand, std::size_t index, int declaredMelds, const RestWaits& waits,
                         const ShapeDistanceFn& distance) {
    const std::vector<int> h = tileHistogram(hand);
    const int t = hand[index];
    // A value that is no tile kind counts as zero instead of indexing the histogram.
    auto count = [&h](int tile) { return isKind(tile) ? h[static_cast<std::size_t>(tile)] : 0; };
    int base = 6 * count(t);
    if (isSuited(t)) {
        const int r = tileRank(t);
        if (r > 1 && count(t - 1) > 0) base += 4;
        if (r > 2 && count(t - 2) > 0) base += 2;
        if (r < 9 && count(t + 1) > 0) base += 4;
        if (r < 8 && count(t + 2) > 0) base += 2;
        if (r == 1 || r == 9) base -= 2;
    } else {
        base -= 2;
    }
    // A 14-tile hand leaves 13 here, and 13 % 3 == 1 is the size the readiness score accepts.
    std::vector<int> rest = hand;
    rest.erase(rest.begin() + static_cast<long>(index));
    return base + regionalReadyScore(rest, declaredMelds, waits, distance);
}

int chooseRegionalDiscard(const std::vector<int>& hand, int declaredMelds, const RestWaits& waits,
                          const ShapeDistanceFn& distance) {
    int best = -1000000000;
    int result = -1;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        // Copies of one tile score alike (the hand is in order): score the first.
        if (i > 0 && hand[i] == hand[i - 1]) continue;
        const int score = regionalDiscardScore(hand, i, declaredMelds, waits, distance);
        if (score > best) {
            best = score;
            result = hand[i];
        }
    }
    return result;
}

int regionalReadyScore(const std::vector<int>& rest, int declaredMelds, const RestWaits& waits,
                       const ShapeDistanceFn& distance) {
    int w = 0;
    int d = 99;
    if (rest.size() % 3 == 1) {
        w = waits(rest);
        d = w > 0 ? -1 : distance(tileHistogram(rest), declaredMelds);
    }
    // Three waiting kinds give 60 + 120 = 180; two steps away gives -240. A ready shape without
    // waits gives 0, below any rest with waits.
    return 20 * w - 120 * d;
}

int chooseSeatDiscard(const TableCore& state, int seat, const RestWaitList& waitsOf, const ShapeDistanceFn& distance,
                      bool withoutFlowers) {
    if (!isSeat(seat)) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const std::vector<Meld>& melds = state.melds[i];
    const std::vector<int> hand = withoutFlowers ? concealedWithoutFlowers(state, seat) : state.hands[i];
    return chooseRegionalDiscard(
        hand, static_cast<int>(melds.size()),
        [&](const std::vector<int>& rest) { return static_cast<int>(waitsOf(rest, melds).size()); }, distance);
}

int chooseSeatDiscard(const TableCore& state, int seat, RestWaitsByCount waitsOf, const ShapeDistanceFn& distance,
                      bool withoutFlowers) {
    // The capture keeps this lambda from converting to a function pointer, so the call below
    // reaches the RestWaitList overload, not this one again.
    const auto byMelds = [waitsOf](const std::vector<int>& rest, const std::vector<Meld>& melds) {
        return waitsOf(rest, static_cast<int>(melds.size()));
    };
    return chooseSeatDiscard(state, seat, byMelds, distance, withoutFlowers);
}

}  // namespace mahjong
