#pragma once
// BigTwo for four seats on one 52-card deck: 13 cards each, the three lowest
// and the two highest, suits ordered diamonds < clubs < hearts < spades.
// Singles, pairs, triples and five-card hands (straight < flush < full house
// < four with one < straight flush) are played on a combination of the same
// size that they beat; three passes in a row give the last player a free
// lead. The first seat out wins the hand and collects what the others pay for
// their cards left; a match is four hands. Seat 0 is the player. Plain
// records and free functions; no drawing, no clocks.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"

namespace bigtwo {

constexpr int kSeats = 4;
constexpr int kHandsPerMatch = 4;

// Combination types.
enum ComboType {
    kNone = 0,
    kSingle = 1,
    kPair = 2,
    kTriple = 3,
    kStraight = 4,
    kFlush = 5,
    kFullHouse = 6,
    kFourWithOne = 7,
    kStraightFlush = 8,
};

struct Combo {
    int type = kNone;
    int count = 0;
    int key = 0;
    std::vector<cards::CardId> cards;  // by power, lowest first
    bool operator==(const Combo&) const = default;
};

struct GameState {
    std::array<std::vector<cards::CardId>, kSeats> hands;  // by power, highest first
    int turn = 0;
    int lastPlayer = -1;  // -1 while the table is free
    Combo current;        // the combination on the table and its cards
    int passes = 0;       // passes since the last play
    bool over = false;
    int winner = -1;
};

struct MatchScore {
    int handsPlayed = 0;
    std::array<int, kSeats> scores{};
    bool over = false;
    int winner = -1;
};

MatchScore newMatch();
// Deals a hand: the seed mixed with the hands played; the seat after
// `lastWinner` opens every hand but a match's first.
GameState newGame(const MatchScore& match, std::uint32_t seed, int lastWinner);

// rank x 4 + suit order (diamonds 0, clubs 1, hearts 2, spades 3).
int cardPower(cards::CardId id);
bool powerLess(cards::CardId a, cards::CardId b);
void sortByPower(std::vector<cards::CardId>& ids);  // lowest first
// Straight 1, flush 2, full house 3, four with one 4, straight flush 5; 0 else.
int fiveCardCategory(int type);
// Five distinct ranks, no two, running up to the ace at most.
bool isStraight(const std::vector<int>& ranks);
Combo makeCombo(int type, int key, std::vector<cards::CardId> cards);
// The combination the cards form; type 0 when none.
Combo classifyCombo(const std::vector<cards::CardId>& ids);
// The combination on the table, or null while the table is free.
const Combo* currentCombo(const GameState& state);
bool comboBeats(const Combo& combo, const Combo* current);
// The seat holds the cards and they may be played now (the turn is the
// caller's to check).
bool canPlay(const GameState& state, int seat, const std::vector<cards::CardId>& ids);
// False, with nothing changed, when canPlay is false.
bool playCards(GameState& state, int seat, const std::vector<cards::CardId>& ids, Combo* out = nullptr);
// Counts a pass; true when it was the third and cleared the table. Checks
// neither the turn nor that the table holds a combination.
bool pass(GameState& state, int seat, int* next = nullptr);
// Each loser pays its cards left (x2 with 8 to 10, x3 with 11 or more); the
// winner collects the sum.
std::array<int, kSeats> handValues(const GameState& state);
void settleHand(MatchScore& match, const GameState& state);

// One representative play per shape and rank, the computer's choices.
std::vector<Combo> candidatePlays(const std::vector<cards::CardId>& hand);
int maxRank(const Combo& combo);
Combo chooseLead(const std::vector<Combo>& candidates, const std::vector<cards::CardId>& hand, int level);
// The computer's cards (level 0..2), or false to pass.
bool aiChoosePlay(const GameState& state, int seat, int level, std::vector<cards::CardId>* out);

}  // namespace bigtwo
