#pragma once
// Texas hold'em for four seats, one 52-card deck, no-limit betting: blinds of
// 10 and 20, two hole cards each, the flop (three board cards), the turn and
// the river, a betting round before the flop and after each of them, and a
// showdown that pays every level of the pot to the best hands that reached
// it. Seat 0 is the player. Hands are the best five of seven in the standard
// straight order; equal hands go through the suit tie-break, so a pot is
// split only between best fives of equal ranks and equal suit powers.
//
// Same form as ShowHand: a plain record, free functions, the same action
// codes and log record; a refused action returns false and changes nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/poker/poker_hand.h"
#include "games/cards/poker/showhand_table.h"
#include "rules/records.h"

namespace texas {

inline constexpr int kSeats = 4;
inline constexpr int kSmallBlind = 10;
inline constexpr int kBigBlind = 20;
inline constexpr int kStartChips = 1000;

using showhand::LogEntry;
using Action = showhand::Action;
using showhand::kAllIn;
using showhand::kCall;
using showhand::kCheck;
using showhand::kFold;
using showhand::kRaise;

struct Table {
    std::vector<int> deck;  // the 52 shuffled ids
    int next = 0;           // index of the next card to deal
    std::array<std::vector<int>, kSeats> hole;
    std::vector<int> board;  // 0, 3, 4 or 5 community cards
    std::array<int, kSeats> stacks{};
    std::array<int, kSeats> bets{};       // this betting round
    std::array<int, kSeats> committed{};  // this hand; the pot is their sum
    std::array<bool, kSeats> folded{};
    std::array<bool, kSeats> allIn{};
    std::array<bool, kSeats> acted{};
    int turn = -1;
    int street = 0;  // 0 pre-flop, 1 flop, 2 turn, 3 river
    int currentBet = 0;
    int minRaise = 0;  // smallest raise increment of this round
    int dealer = 0;
    int smallBlindSeat = 1;
    int bigBlindSeat = 2;
    bool over = false;
    bool showdown = false;
    int winner = -1;    // first seat that won chips
    int wonTotal = 0;   // chips awarded when the hand ended
    std::array<int, kSeats> winners{-1, -1, -1, -1};  // in seat order, padded with -1
    std::array<int, kSeats> payouts{};
    std::vector<LogEntry> log;

    bool operator==(const Table&) const = default;
};

// ShowHand's fields with Texas values (raiseTo is the smallest raise target,
// currentBet + minRaise), then the pot.
struct Legal : showhand::Legal {
    int pot = 0;  // the sum of committed
};

using Decision = showhand::Decision;

// Shuffles and deals a new hand; `carried` (four values or null) as in
// ShowHand, `dealer` taken modulo 4.
Table newMatch(core::CountedRng& rng, const std::int32_t* carried, int dealer);
// The same deal from a given deck order (newMatch shuffles, then deals here).
Table dealFrom(std::vector<int> deck, const std::int32_t* carried, int dealer);

Legal legalActions(const Table& t, int seat);
bool act(Table& t, int seat, int action, int amount);
Decision aiDecide(const Table& t, core::CountedRng& rng);
bool aiStep(Table& t, core::CountedRng& rng);

const char* handNameKey(const std::vector<int>& cards);
const char* seatKey(int seat);
const char* streetKey(int street);
int pot(const Table& t);
// 1 won (above 2000), 0 play on, 2 lost (0 or less).
int matchStatus(int chips);

// Internal steps, open for the screen and the tests.
void dealBoard(Table& t, int n);
void nextStreet(Table& t);
void showdown(Table& t);
poker::BestHand bestHand(const Table& t, int seat);
int compareBest(const poker::BestHand& a, const poker::BestHand& b);
double preflopStrength(const Table& t, int seat);
double drawBonus(const Table& t, int seat);

}  // namespace texas
