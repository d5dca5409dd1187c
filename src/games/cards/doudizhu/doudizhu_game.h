#pragma once
// One DouDiZhu game as a plain record: the deal, one bidding pass for the
// landlord role, and the play of the landlord against the two farmers until
// a hand is empty. Seat 0 is the player, seat 1 sits on the right, seat 2 on
// the left; turns go 0, 1, 2. Refusals come back as short reason keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/doudizhu/doudizhu_rules.h"

namespace doudizhu {

inline constexpr int kSeats = 3;
enum Phase : int { Bidding = 0, Playing = 1, Over = 2 };

struct Game {
    std::uint32_t rngState = 0;  // the shuffle carries on from deal to deal
    std::array<std::vector<int>, kSeats> hands;
    std::vector<int> bottom;  // three cards until the landlord takes them
    int landlord = -1;
    int turn = 0;
    int bidSeat = 0;
    int passCount = 0;   // consecutive passes since the last play
    int lastPlayer = -1;  // seat of the current combination, -1 for none
    int winner = -1;
    ComboInfo current;
    bool hasCurrent = false;
    int phase = Bidding;
    std::array<std::vector<int>, kSeats> shown;  // each seat's cards in this trick
    std::array<bool, kSeats> passed{};
};

// The ids 0..53 shuffled with the xorshift state (0 counts as 1): for j from
// 53 down to 1, three xorshift steps, then deck[j] swaps with deck[x mod
// (j + 1)]. The state is left where the shuffle stopped, so the next deal
// carries on from it.
std::vector<int> shuffledDeck(std::uint32_t& state);
// Deals shuffledDeck(rngState) in blocks of 17 to seats 0, 1, 2 and the last
// three as the bottom, sorts the hands and starts the bidding at seat 0.
void deal(Game& g);

enum class BidOutcome { Ignored, Landlord, NextSeat, Redeal };
// Seat `seat` takes or declines the landlord role. Only the seat asked may
// answer; seat 2 declining ends the pass with a new deal.
BidOutcome answerBid(Game& g, int seat, bool take);
// The computer seats' bidding decision.
bool aiTakesLandlord(const std::vector<int>& hand);
// The landlord takes the bottom and leads.
void setLandlord(Game& g, int seat);

// True when another seat's combination is on the table for `seat` to answer.
bool mustAnswer(const Game& g, int seat);
// "" when seat may play these cards now, else "over", "turn", "cards"
// (not all in hand, or repeated), "combo" or "beat".
std::string checkPlay(const Game& g, int seat, const std::vector<int>& cards);
// Plays the cards when checkPlay allows them; returns its answer.
std::string playCards(Game& g, int seat, const std::vector<int>& cards);
// "" after a pass, else "over", "turn" or "lead" (the leader may not pass).
std::string passTurn(Game& g, int seat);

// A computer seat's move (empty = pass): it lets a farmer partner with five
// cards or fewer run out, and bombs only when leading or over a bomb.
std::vector<int> aiMove(const Game& g, int seat);
// The automatic player's move for any seat: the hint, bombs allowed.
std::vector<int> hintMove(const Game& g, int seat);

// Whether `seat`'s side won the finished game.
bool sideWon(const Game& g, int seat);

}  // namespace doudizhu
