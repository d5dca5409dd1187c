#pragma once
// ZhongGuaiLuZi: the four-seat game with two decks (ids 0..107, 27 cards a
// seat). Seats 0 and 2 play seats 1 and 3; a seat's partner sits opposite.
// The same card model, tribute, search and computer player as DaGuaiLuZi;
// what differs is the deal, the lead after a finished player's trick, the end
// of a round (a team finish, or the third seat going out) and its result.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "games/cards/guailuzi/daguailuzi_game.h"

namespace zhongguailuzi {

inline constexpr int kSeats = 4;
inline constexpr int kDeckSize = 108;

struct RoundResult : daguailuzi::RoundOutcome {
    int firstSeat = -1;
    int partnerSeat = -1;
    int partnerPlace = 4;
    int thirdSeat = -1;
    int fourthSeat = -1;

    bool operator==(const RoundResult&) const = default;
};

struct Game : daguailuzi::GameRecord<kSeats, kDeckSize, RoundResult> {};

// Seed 0 is taken as 1; a seat outside 0..3 is taken as seat 0.
Game newGame(std::uint32_t seed, int startSeat, int humanSeat);
// False, with nothing changed, while the round runs, once the match is over,
// or for a preset deck that is not exactly the ids 0..107 once each.
bool nextRound(Game& game, const std::optional<std::vector<int>>& presetDeck = std::nullopt);
daguailuzi::PlayResult playCards(Game& game, int seat, const std::vector<int>& cards);
daguailuzi::PlayResult pass(Game& game, int seat);
daguailuzi::ReturnResult giveTributeCard(Game& game, int card);
std::string resultKey(const Game& game);

guailuzi::Combo analyzeCombo(const std::vector<int>& cards, int level);
std::optional<guailuzi::Straight> matchStraight(const std::vector<int>& cards);
const std::vector<guailuzi::Straight>& straights();

void startRound(Game& game, int seat);
void resetRound(Game& game);
void deal(Game& game, int seat);
std::vector<int> fullDeck();
std::vector<daguailuzi::TributeRecord> setupTribute(Game& game);
void finishRound(Game& game);
int nextActiveSeat(const Game& game, int seat);

using guailuzi::handShape;
using guailuzi::shapeBreakCost;
void addCandidate(guailuzi::Candidates& into, const std::vector<int>& cards);
std::vector<guailuzi::Combo> enumeratePlays(const std::vector<int>& hand, int level);
std::vector<int> aiChoosePlay(const Game& game, int seat, int aiTier);
std::vector<int> hintPlay(const std::vector<int>& hand, const std::optional<guailuzi::Combo>& current, int level);

}  // namespace zhongguailuzi
