#pragma once
// The play search, the computer player and the hint of both guailuzi games.
// The search lists every distinct combination a hand can form, jokers
// filling gaps; the computer player scores that list with fixed cost
// formulas. The games differ only in the highest card id and the seat count.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "games/cards/guailuzi/guailuzi_cards.h"

namespace guailuzi {

// Non-joker cards per suit, and per straight of straights() the number of
// distinct straight ranks of the cards it holds.
struct Shape {
    std::array<int, 4> suitCounts{};
    std::array<int, 10> coverage{};
};
Shape handShape(const std::vector<int>& cards);
double shapeBreakCost(const std::vector<int>& hand, const Combo& candidate);
// The same with the hand's shape worked out once for many candidates.
double shapeBreakCost(const Shape& hand, const Combo& candidate);

// The list under construction: candidates in order of first generation, and
// the sorted ids of every one kept (packed eight bits an id, ascending, for
// plays of up to seven ids below 255; as lists otherwise).
struct Candidates {
    int level = 2;
    int maxId = 161;
    std::vector<Combo> list;
    std::vector<std::uint64_t> packedKeys;
    std::set<std::vector<int>> keys;
};
void addCandidate(Candidates& into, const std::vector<int>& cards);
std::vector<Combo> enumeratePlays(const std::vector<int>& hand, int level, int maxId);

std::vector<int> hintPlay(const std::vector<int>& hand, const std::optional<Combo>& current, int level, int maxId);

// The computer seat's choice from the seat's hand, the table and the other
// seats' counts: empty for a pass.
struct SeatView {
    int cards = 0;
    bool finished = false;
};
std::vector<int> aiChoose(const std::vector<int>& hand, int seat, const Combo& table, int lastPlayer,
                          const std::vector<SeatView>& seats, int level, int aiTier, int maxId);

template <class G>
std::vector<int> aiChoosePlayIn(const G& game, int seat, int aiTier, int maxId) {
    if (seat < 0 || seat >= static_cast<int>(game.seats.size())) return {};
    std::vector<SeatView> seats;
    for (const auto& s : game.seats) seats.push_back({static_cast<int>(s.hand.size()), s.finished});
    return aiChoose(game.seats[seat].hand, seat, game.tableCombo, game.lastPlayer, seats, game.level, aiTier, maxId);
}

}  // namespace guailuzi
