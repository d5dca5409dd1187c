#pragma once
// QiWuZhang: two seats, hands of at most five cards refilled from a draw
// pile, tricks of equal-or-higher combinations. A pass hands the whole trick
// to the seat that played last; once the pile is gone, the seat that plays
// out also takes the table and the other hand, and the seat with more
// collected cards wins. Seat 0 is the player. Refusals come back as short
// reason keys: "over", "turn", "leadRequired", "combo", "cards", "follow".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace qiwuzhang {

using cards::CardId;

inline constexpr int kSeats = 2;
inline constexpr int kHandSize = 5;

// Combination type numbers; the screen relies on them.
enum ComboType : int {
    None = 0,
    Single = 1,
    Pair = 2,      // two cards of one rank, jokers excluded
    Straight = 3,  // 3..5 consecutive ranks from 3 up to the ace
    Triple = 4,    // a bomb
    JokerPair = 5, // a bomb, above every triple
};

struct ComboInfo {
    int type = None;
    int count = 0;
    int rank = 0;  // comparison rank: the rank, a straight's highest, 17 for the jokers
    std::vector<CardId> cards;
};

struct Seat {
    std::vector<CardId> hand;       // in deal and draw order
    std::vector<CardId> collected;  // every card taken, in order
};

struct Game {
    std::array<Seat, kSeats> seats;
    std::vector<CardId> drawPile;  // taken from the back
    int turn = 0;
    std::vector<CardId> trick;
    ComboInfo current;  // type 0: the seat to act leads
    int lastPlayer = -1;
    int passes = 0;
    bool over = false;
    std::string endReason;  // "handEmpty" once over
    int result = -1;        // 0 or 1 the winner, -1 a tie or still running
    std::array<int, kSeats> lowCards{-1, -1};
    int firstLeader = 0;
};

struct ActionResult {
    bool ok = false;
    std::string reason;
    bool trickTaken = false;
    int seat = -1;   // the taker, or the seat that played out
    int count = 0;   // cards taken, or that seat's whole collection at the end
    bool gameOver = false;
    std::string endReason;
    int result = -1;
};

bool isBomb(const ComboInfo& c);

std::vector<CardId> fullDeck();
// Deals from shuffledDeck54(seed): the same seed always deals the same game.
Game newGameSeeded(std::uint32_t seed);
Game dealFromDeck(const std::vector<CardId>& deck);
void chooseFirstLeader(Game& g);

ComboInfo analyzeCombo(const std::vector<CardId>& ids);
// Positive when a is higher: a bomb over a non-bomb, the joker pair over a
// triple, otherwise by rank.
int compareCombos(const ComboInfo& a, const ComboInfo& b);

ActionResult playCards(Game& g, int seat, const std::vector<CardId>& ids);
ActionResult pass(Game& g, int seat);
// Seat 0 then seat 1, one card each per round, until both hold five or the
// pile is empty.
void refillHands(Game& g);
void finishGame(Game& g, int seat);

// "" while running, then "win", "lose" or "draw" for seat 0.
std::string resultKey(const Game& g);
// Highest rank first, then higher suit power.
std::vector<CardId> sortedHand(const Seat& seat);

// The computer seat and the hint share one rule: the cheapest play that may
// go now, bombs held back unless the table is a bomb or holds three cards.
std::vector<ComboInfo> allCombos(const Seat& seat);
// The first entry that no later one is strictly cheaper than; `list` must not
// be empty.
const ComboInfo& cheapestCombo(const std::vector<ComboInfo>& list);
// `current` null (or of type 0) means leading. Empty means pass.
std::vector<CardId> suggestPlay(const Seat& seat, const ComboInfo* current, const std::vector<CardId>& trick);
std::vector<CardId> aiChoosePlay(const Game& g, int seat);

}  // namespace qiwuzhang
