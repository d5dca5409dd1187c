#pragma once
// What the four-seat trick games of one 52-card deck share: the in-suit card
// strength (two lowest, ace highest), the replayable deal and the winner of a
// trick of {seat, card} plays.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/card_table.h"

namespace trick {

constexpr int kSeats = 4;
constexpr int kTricks = 13;
using Hands = std::array<std::vector<cards::CardId>, kSeats>;

// One card put on a trick, and by whom.
struct Play {
    int seat = 0;
    cards::CardId card = -1;
    bool operator==(const Play&) const = default;
};

// What one card did: the trick it completed (in play order) and its winner,
// and whether that was the hand's last trick.
struct PlayResult {
    int winner = -1;
    bool trickDone = false;
    bool handDone = false;
    std::vector<Play> trick;
};

// A settled hand: its points per seat and the match totals after it.
struct HandResult {
    std::array<int, kSeats> hand{};
    std::array<int, kSeats> totals{};
};

// 2 -> 0, 3..K -> 1..11, A -> 12; ids outside the deck 0.
int cardStrength(cards::CardId id);

struct Deal {
    Hands hands;          // each sorted suit then rank
    std::uint32_t state;  // the generator after the shuffle
};

// x = seed + 13 + handsPlayed * 7919; 51 generator steps shuffle 0..51 from
// the end; card k goes to seat k mod 4.
Deal dealFour(std::uint32_t seed, int handsPlayed);

// Index of the play that takes the trick: the highest strength of the led
// suit, the earliest on equal strength; -1 for an empty trick.
template <class Play>
int winningPlay(const std::vector<Play>& plays) {
    if (plays.empty()) return -1;
    const int led = cards::suitOf(plays.front().card);
    int best = 0;
    for (std::size_t i = 1; i < plays.size(); ++i)
        if (cards::suitOf(plays[i].card) == led &&
            cardStrength(plays[i].card) > cardStrength(plays[static_cast<std::size_t>(best)].card))
            best = static_cast<int>(i);
    return best;
}

// Puts a held card of `seat` on the trick (false, nothing changed, when the
// seat does not hold it); the fourth card completes the trick: its winner
// takes the four cards in play order and leads next, and the 13th trick ends
// the hand. Works on any hand record with hands, trick, piles, leader, turn,
// tricksPlayed and handOver, and any result with winner, trickDone, handDone
// and trick.
template <class State, class Result>
bool playOnto(State& state, int seat, cards::CardId card, Result& result);

// The first card of lowest (or, with `highest`, highest) strength in the
// list; -1 for an empty list.
cards::CardId strengthPick(const std::vector<cards::CardId>& ids, bool highest);

// The cards of the list that `keep` accepts, in list order.
template <class Keep>
std::vector<cards::CardId> keepIf(const std::vector<cards::CardId>& ids, Keep keep) {
    std::vector<cards::CardId> out;
    for (cards::CardId id : ids)
        if (keep(id)) out.push_back(id);
    return out;
}

// Removes `card` from `hand` keeping the order; false when it is not held.
bool takeOut(std::vector<cards::CardId>& hand, cards::CardId card);
bool holds(const std::vector<cards::CardId>& hand, cards::CardId card);

}  // namespace trick

namespace trick {

// "" when the 52 cards are split exactly between hands, trick and piles, the
// piles hold whole tricks adding up to `tricksPlayed` and every hand holds the
// count the trick count leaves it; else what is wrong.
std::string checkDeck(const Hands& hands, const std::vector<cards::CardId>& trickCards,
                      const std::vector<int>& trickSeats, const Hands& piles, int tricksPlayed);

// A state text's lists: hands, trick and piles.
void appendTable(std::string& out, const Hands& hands, const std::vector<int>& trickSeats,
                 const std::vector<cards::CardId>& trickCards, const Hands& piles);

}  // namespace trick

namespace trick {

template <class State, class Result>
bool playOnto(State& state, int seat, cards::CardId card, Result& result) {
    if (seat < 0 || seat >= kSeats || !takeOut(state.hands[seat], card)) return false;
    state.trick.push_back({seat, card});
    if (state.trick.size() < static_cast<std::size_t>(kSeats)) {
        state.turn = (seat + 1) % kSeats;
        return true;
    }
    const int w = state.trick[static_cast<std::size_t>(winningPlay(state.trick))].seat;
    result.trick = state.trick;
    for (const auto& p : state.trick) state.piles[w].push_back(p.card);
    result.winner = w;
    result.trickDone = true;
    state.trick.clear();
    ++state.tricksPlayed;
    state.leader = state.turn = w;
    if (state.tricksPlayed >= kTricks) result.handDone = state.handOver = true;
    return true;
}

// Adds a hand's points per seat to the match totals and counts the hand as
// played; the result holds the hand's points and the new totals.
template <class Match>
HandResult addHand(Match& match, const std::array<int, kSeats>& hand) {
    HandResult result;
    result.hand = hand;
    for (int s = 0; s < kSeats; ++s) match.scores[s] += hand[s];
    result.totals = match.scores;
    ++match.handsPlayed;
    return result;
}

// The seats and the cards of a trick of {seat, card} plays, as two lists.
template <class Play>
std::pair<std::vector<int>, std::vector<cards::CardId>> splitTrick(const std::vector<Play>& plays) {
    std::pair<std::vector<int>, std::vector<cards::CardId>> out;
    for (const Play& p : plays) {
        out.first.push_back(p.seat);
        out.second.push_back(p.card);
    }
    return out;
}

}  // namespace trick
