#pragma once
// Paodekuai (run fast) for three seats on 48 cards: the single deck without
// the ace of diamonds and the twos of diamonds, hearts and clubs, 16 cards
// each. Only ranks count, three lowest, two highest. Singles, pairs,
// triples, three with one, straights of five or more, two or more
// consecutive pairs and bombs (four of a kind, which beat anything but a
// higher bomb). A seat that can beat the table must play; two passes give the
// last player a free lead. The first seat out collects what the others pay
// for their cards left; a match is four hands. Seat 0 is the player. Plain
// records and free functions; no drawing, no clocks.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"

namespace paodekuai {

constexpr int kSeats = 3;
constexpr int kHandsPerMatch = 4;
constexpr int kHandSize = 16;

enum ComboType {
    kNone = 0,
    kSingle = 1,
    kPair = 2,
    kTriple = 3,
    kThreeWithOne = 4,
    kStraight = 5,
    kConsecutivePairs = 6,
    kBomb = 7,
};

struct Combo {
    int type = kNone;
    int count = 0;
    int key = 0;
    std::vector<cards::CardId> cards;  // by rank, then suit, lowest first
    bool operator==(const Combo&) const = default;
};

struct GameState {
    std::array<std::vector<cards::CardId>, kSeats> hands;  // by rank, highest first
    int turn = 0;
    int lastPlayer = -1;  // -1 while the table is free
    Combo current;
    int passes = 0;
    bool over = false;
    int winner = -1;
    int lastSingleSeat = -1;  // the seat the latest play left with one card
    int playCount = 0;        // plays made in this hand
};

struct MatchScore {
    int handsPlayed = 0;
    std::array<int, kSeats> scores{};
    bool over = false;
    int winner = -1;
};

// The 48 ids of the deck, ascending.
std::vector<cards::CardId> deck48();
MatchScore newMatch();
GameState newGame(const MatchScore& match, std::uint32_t seed, int lastWinner);

// By rank, highest first; equal ranks keep their order.
void sortHand(std::vector<cards::CardId>& hand);
bool rankSuitLess(cards::CardId a, cards::CardId b);
void sortByRankSuit(std::vector<cards::CardId>& ids);
Combo makeCombo(int type, int key, std::vector<cards::CardId> ids);
// Five or more distinct consecutive ranks, none above the ace.
bool isStraight(const std::vector<int>& ranks);
Combo classifyCombo(const std::vector<cards::CardId>& ids);
const Combo* currentCombo(const GameState& state);
bool comboBeats(const Combo& combo, const Combo* current);
bool canPlay(const GameState& state, int seat, const std::vector<cards::CardId>& ids);
bool playCards(GameState& state, int seat, const std::vector<cards::CardId>& ids, Combo* out = nullptr);
// Counts a pass; true when it was the second and cleared the table. Checks
// neither the turn, the lead nor the duty to beat.
bool pass(GameState& state, int seat, int* next = nullptr);
// Each loser pays its cards left (x2 with 6 to 10, x3 with 11 or more); the
// winner collects the sum.
std::array<int, kSeats> handValues(const GameState& state);
void settleHand(MatchScore& match, const GameState& state);

// One play per shape, size and key the hand can make.
std::vector<Combo> candidatePlays(const std::vector<cards::CardId>& hand);
// Whether some play of the hand beats the table (true on a free table).
bool canBeat(const std::vector<cards::CardId>& hand, const Combo* current);
Combo chooseLead(const std::vector<Combo>& candidates, const std::vector<cards::CardId>& hand);
// The computer's cards, or false to pass; every seat plays alike.
bool aiChoosePlay(const GameState& state, int seat, int level, std::vector<cards::CardId>* out);

}  // namespace paodekuai
