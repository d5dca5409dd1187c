#pragma once
// ZhuGong ("chase the pig") for four seats on one 52-card deck: follow suit,
// no trumps, four hands to a match. The taker of a heart scores its value
// (A 50, K 40, Q 30, J 20, others 10; all thirteen a flat 200, or 400 with
// the pig and the sheep), the pig (card 35) costs 100, the sheep (card 8)
// gains 100 and the transformer (card 46) doubles the taker's hand score.
// The highest total after four hands wins. Seat 0 is the player.
// Plain records and free functions; no drawing.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"
#include "games/cards/trick/trick_deal.h"

namespace zhugong {

constexpr cards::CardId kPig = 35;
constexpr cards::CardId kSheep = 8;
constexpr cards::CardId kTransformer = 46;
constexpr int kHeartSuit = 1;
constexpr int kHandsPerMatch = 4;

using trick::Play;
using trick::PlayResult;
using trick::HandResult;

struct HandState {
    std::array<std::vector<cards::CardId>, 4> hands;
    int leader = 0;
    int turn = 0;
    int tricksPlayed = 0;
    std::vector<Play> trick;
    std::array<std::vector<cards::CardId>, 4> piles;
    bool handOver = false;
};

struct MatchScore {
    int handsPlayed = 0;
    std::array<int, 4> scores{};
    int lastPigSeat = -1;
    bool over = false;
    int winner = -1;
};

MatchScore newMatch();
HandState newHand(const MatchScore& match, std::uint32_t seed);
std::vector<cards::CardId> legalCards(const HandState& state, int seat);
// Plays a held card (legality and turn are the caller's to check).
PlayResult playCard(HandState& state, int seat, cards::CardId card);
int trickWinner(const HandState& state);
// One pile's score by the rules above.
int pileScore(const std::vector<cards::CardId>& pile);
std::array<int, 4> handScores(const HandState& state);
HandResult settleHand(MatchScore& match, const HandState& state);
cards::CardId aiChooseCard(const HandState& state, int seat, int level, const std::uint32_t* seed);

}  // namespace zhugong
