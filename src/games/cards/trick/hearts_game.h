#pragma once
// Hearts for four seats on one 52-card deck: a three-card pass (left, right,
// across, none, in turn), follow suit, no trumps; one point per heart taken,
// 13 for the queen of spades (card 35), all of them taken give the others 26
// each. The match ends once a total reaches 100; the lowest total wins.
// Seat 0 is the player. Plain records and free functions; no drawing.
#include <array>
#include <cstdint>
#include <vector>

#include "games/cards/card_table.h"
#include "games/cards/trick/trick_deal.h"

namespace hearts {

constexpr cards::CardId kOpeningCard = 51;  // two of clubs, leads the first trick
constexpr cards::CardId kQueen = 35;        // queen of spades, 13 points
constexpr int kHeartSuit = 1;
constexpr int kGoal = 100;

using trick::Play;
using trick::PlayResult;
using trick::HandResult;

struct HandState {
    bool passing = true;
    int passDirection = 0;  // 0 to seat+3, 1 to seat+1, 2 across, -1 none
    std::array<std::vector<cards::CardId>, 4> hands;
    int leader = -1;
    int turn = -1;
    int tricksPlayed = 0;
    std::vector<Play> trick;
    std::array<std::vector<cards::CardId>, 4> piles;
    bool heartsBroken = false;
    bool handOver = false;
};

struct MatchScore {
    int handsPlayed = 0;
    std::array<int, 4> scores{};
    bool over = false;
    int winner = -1;
};

MatchScore newMatch();
HandState newHand(const MatchScore& match, std::uint32_t seed);

// The pass direction of hand n of a match: 0, 1, 2, -1 in turn.
int passDirectionFor(int handsPlayed);
// The seat that receives `seat`'s cards, -1 when nothing is passed.
int passTarget(int direction, int seat);

// The three cards the computer passes: never card 51, its highest hearts and
// spades first, then its highest other cards.
std::vector<cards::CardId> aiChoosePass(const HandState& state, int seat, int level);
// All four seats' lists at once, seat 0 first: three distinct held cards each
// (none when the direction is -1). False with nothing changed otherwise.
bool passCards(HandState& state, const std::array<std::vector<cards::CardId>, 4>& chosen);

std::vector<cards::CardId> legalCards(const HandState& state, int seat);
// Plays a held card (legality and turn are the caller's to check).
PlayResult playCard(HandState& state, int seat, cards::CardId card);
int trickWinner(const HandState& state);
// The first card of lowest strength; -1 for an empty list.
cards::CardId lowestCard(const std::vector<cards::CardId>& ids);
// Stable, highest strength first.
void sortByStrength(std::vector<cards::CardId>& ids);

std::array<int, 4> handScores(const HandState& state);
HandResult settleHand(MatchScore& match, const HandState& state);

cards::CardId aiChooseCard(const HandState& state, int seat, int level, const std::uint32_t* seed);

}  // namespace hearts
