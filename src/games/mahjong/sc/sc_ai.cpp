// Sichuan's computer discard: a plain heuristic, no search. The missing suit
// goes first, its most connected and most central tiles first; then the tile
// with the fewest neighbours and copies, terminals before middle tiles.
#include <algorithm>
#include <cstdlib>

#include "games/mahjong/sc/sc_rules.h"

namespace mahjong::sc {
namespace {

// Tiles of the hand in `suit` with another id at most two ranks from `tile`, each copy counted.
int neighbours(const std::vector<int>& hand, int tile) {
    int n = 0;
    for (int t : hand)
        if (t != tile && suitOf(t) == suitOf(tile) && std::abs(tileRank(t) - tileRank(tile)) <= 2) ++n;
    return n;
}

}  // namespace

int chooseAiDiscard(const TableState& s, int seat) {
    if (!isSeat(seat)) return -1;
    const std::vector<int>& hand = s.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return -1;
    const std::vector<int> allowed = allowedDiscards(s, seat);
    if (s.riverMode && s.riverWon[static_cast<std::size_t>(seat)] && s.lastDrawnTile >= 0 &&
        std::find(hand.begin(), hand.end(), s.lastDrawnTile) != hand.end())
        return s.lastDrawnTile;
    const int que = s.queSuit[static_cast<std::size_t>(seat)];
    int best = -1;
    int bestScore = 0;
    if (queSuitPending(hand, que)) {
        for (int t : hand) {
            if (suitOf(t) != que) continue;
            const int score = std::abs(tileRank(t) - 5) - 10 * neighbours(hand, t);
            if (best < 0 || score < bestScore) {
                best = t;
                bestScore = score;
            }
        }
        return best;
    }
    for (int t : hand) {
        const int rank = tileRank(t);
        const int copies = static_cast<int>(std::count(hand.begin(), hand.end(), t));
        const int score = 3 * neighbours(hand, t) + 10 * copies - std::abs(rank - 5) + (rank == 1 || rank == 9 ? -2 : 1);
        if (best < 0 || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    // A hand the rules restrict otherwise (undeclared) still gets a tile it may give up.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), best) == allowed.end()) return allowed.front();
    return best;
}

}  // namespace mahjong::sc
