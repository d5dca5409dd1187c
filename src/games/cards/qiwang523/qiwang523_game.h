#pragma once
// One QiWang523 game as a plain record: three seats with hands of at most
// five cards refilled from a draw pile, tricks that the last player takes
// with their 5/10/K points, and the end by a sweep (a seat plays out with the
// pile empty and takes every card left), by the player reaching the target,
// or when every card has been played. Seat 0 is the player. Refusals come
// back as short reason keys: "over", "turn", "leadRequired", "combo",
// "cards", "beat".
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/qiwang523/qiwang523_rules.h"

namespace qiwang523 {

inline constexpr int kSeats = 3;
inline constexpr int kHandSize = 5;

struct Seat {
    std::vector<CardId> hand;
    int score = 0;
    std::vector<CardId> lastCaptured;  // the last trick this seat took
};

struct Game {
    std::array<Seat, kSeats> seats;
    std::vector<CardId> drawPile;  // drawn from the back
    std::vector<CardId> played;    // every card played, in order
    int turn = 0;
    std::vector<CardId> trick;     // cards on the table since the last take
    ComboInfo current;             // type 0: the seat to move leads
    int lastPlayer = -1;
    int passCount = 0;
    int tricksTaken = 0;
    int target = 0;                // the player's target score, 0 for none
    int carried = 0;               // points the player brings from earlier games
    bool over = false;
    std::string endReason;         // "sweep", "target" or "allPlayed"
    int winner = -1;
    std::array<int, kSeats> lowestCard{-1, -1, -1};
    int leader = 0;
};

struct ActionResult {
    bool ok = false;
    std::string reason;
    bool trickTaken = false;
    int seat = -1;      // who took the trick or swept
    int points = 0;
    bool gameOver = false;
    int winner = -1;
    bool sweep = false;
    std::vector<std::vector<CardId>> hands;  // at a sweep: what the others held
};

// Deals from shuffledDeck54(seed); seed 0 is taken as 1.
Game newGameSeeded(std::uint32_t seed, int target);
Game dealFromDeck(const std::vector<CardId>& deck, int target);

ActionResult playCards(Game& g, int seat, const std::vector<CardId>& ids);
ActionResult pass(Game& g, int seat);
// Round-robin from `first`, one card at a time, until every hand holds five
// or the pile is empty.
void drawUp(Game& g, int first);

// The seat with the unique highest score, or -1.
int winnerByScore(const Game& g);
// "" while running, then "win", "draw" or "lose" for seat 0.
std::string resultKey(const Game& g);
// (score + carried, status): 0 no target, 1 reached, 2 lost, 3 play on with
// the total carried into another round.
std::pair<int, int> roundStatus(int score, int target, int carried, int round);
int targetScore(int level);
// Highest first: rank power, then suit power.
std::vector<CardId> sortedHand(const std::vector<CardId>& ids);

}  // namespace qiwang523
