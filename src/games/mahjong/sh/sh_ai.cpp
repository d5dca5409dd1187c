// Shanghai's computer discard: a knocked "qm" seat gives up its draw; any
// other seat uses the regional player. Under "qhp" only one-suit, mixed
// one-suit and all-pung hands win, so there the player counts only waits that
// win and measures its distance within the suit its hand leans to. The tile
// chosen is always one the discard rules accept.
#include <algorithm>
#include <array>

#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/sh/sh_rules.h"

namespace mahjong::sh {
namespace {

// Suits 0..2 that every declared chow of the seat allows (a chow pins its suit).
std::vector<int> openSuits(const std::vector<Meld>& melds) {
    std::vector<int> suits{0, 1, 2};
    for (const Meld& m : melds) {
        if (m.tiles.empty() || !isSuited(m.tiles.front())) continue;
        const int suit = tileSuit(m.tiles.front());
        std::erase_if(suits, [suit](int s) { return s != suit; });
    }
    return suits;
}

// The distance to a one-suit hand (honours kept), the best over the suits
// still open; the plain distance when no suit is open.
int suitHandDistance(const std::vector<int>& counts, const std::vector<Meld>& melds) {
    const int declared = static_cast<int>(melds.size());
    const std::vector<int> suits = openSuits(melds);
    int best = regionalShapeDistance(counts, declared) + (suits.empty() ? 0 : 4);
    for (int suit : suits) {
        std::vector<int> kept = counts;
        for (int t = 0; t < 27; ++t)
            if (tileSuit(t) != suit) kept[static_cast<std::size_t>(t)] = 0;
        best = std::min(best, regionalShapeDistance(std::move(kept), declared));
    }
    return best;
}

// Waits of the rest that make an allowed hand.
int allowedWaits(const TableState& state, int seat, const std::vector<int>& rest) {
    const auto i = static_cast<std::size_t>(seat);
    int n = 0;
    for (int t : waitingTilesOf(rest, static_cast<int>(state.melds[i].size()))) {
        ScoreInput in;
        in.seat = seat;
        in.knockMode = kModeQhp;
        in.concealed = rest;
        in.melds = state.melds[i];
        in.flowers = state.flowers[i];
        in.winTile = t;
        n += scoreWin(in).ok ? 1 : 0;
    }
    return n;
}

}  // namespace

int leaningSuit(const TableState& state, int seat) {
    if (!isSeat(seat)) return -1;
    const auto i = static_cast<std::size_t>(seat);
    std::array<int, 3> held{};
    for (int t : state.hands[i])
        if (isSuited(t)) ++held[static_cast<std::size_t>(tileSuit(t))];
    for (const Meld& m : state.melds[i])
        for (int t : m.tiles)
            if (isSuited(t)) ++held[static_cast<std::size_t>(tileSuit(t))];
    int best = -1;
    for (int suit : openSuits(state.melds[i]))
        if (best < 0 || held[static_cast<std::size_t>(suit)] > held[static_cast<std::size_t>(best)]) best = suit;
    return best;
}

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

int chooseAiDiscard(const TableState& state, int seat) {
    if (!isSeat(seat)) return -1;
    const auto i = static_cast<std::size_t>(seat);
    const std::vector<int>& hand = state.hands[i];
    if (hand.empty()) return -1;
    const bool knockRules = state.knockMode != kModeQhp;
    if (knockRules && state.knocked[i] && state.lastDrawnTile >= 0 && heldCount(state, seat, state.lastDrawnTile) > 0)
        return state.lastDrawnTile;
    const int melds = static_cast<int>(state.melds[i].size());
    int pick = -1;
    if (knockRules) {
        pick = chooseRegionalDiscard(
            hand, melds,
            [melds](const std::vector<int>& rest) { return static_cast<int>(waitingTilesOf(rest, melds).size()); },
            &shapeDistance);
    } else {
        const std::vector<Meld>& declared = state.melds[i];
        pick = chooseRegionalDiscard(
            hand, melds, [&](const std::vector<int>& rest) { return allowedWaits(state, seat, rest); },
            [&declared](std::vector<int> counts, int) { return suitHandDistance(counts, declared); });
    }
    if (!knockRules || !state.knockDeclared[i]) return pick;
    // A pressed knock holds only with a discard that keeps the hand waiting.
    auto keepsWait = [&](int tile) {
        std::vector<int> rest = hand;
        return removeOneTile(rest, tile) && !waitingTilesOf(rest, melds).empty();
    };
    if (pick >= 0 && keepsWait(pick)) return pick;
    for (int tile : hand)
        if (keepsWait(tile)) return tile;
    return pick;
}

}  // namespace mahjong::sh
