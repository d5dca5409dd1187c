#pragma once
// What the shedding games (BigTwo, Paodekuai) share beneath their own
// combinations: whether a hand holds a set of cards, a play taking them out,
// a pass that clears the table once every other seat has passed, the
// loser's payments by cards left and the match's running totals.
// Engine-side: no SDL, no clocks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"

namespace shedding {

// A hand dealt from `deck`: shuffled from the end by the card kit's LCG
// (started from seed + 13 + 7919 per hand already played), dealt round the
// seats, each hand put in order by `sortHand`. After a first hand the seat
// after the last winner leads; the first hand's leader is the LCG's next
// value modulo the seats.
template <class State, int Seats, class Sort>
State dealHand(std::vector<cards::CardId> deck, std::uint32_t seed, int handsPlayed, int lastWinner, Sort sortHand) {
    std::uint32_t x = seed + 13u + static_cast<std::uint32_t>(handsPlayed) * 7919u;
    for (std::uint32_t i = static_cast<std::uint32_t>(deck.size()) - 1; i >= 1; --i) {
        x = cards::lcgNext(x);
        std::swap(deck[i], deck[x % (i + 1)]);
    }
    State s;
    for (std::size_t k = 0; k < deck.size(); ++k) s.hands[k % Seats].push_back(deck[k]);
    for (auto& hand : s.hands) sortHand(hand);
    if (handsPlayed > 0 && lastWinner >= 0) {
        s.turn = (lastWinner + 1) % Seats;
    } else {
        x = cards::lcgNext(x);
        s.turn = static_cast<int>(x % Seats);
    }
    return s;
}

// The cards of `given` that belong to the deck (`inDeck`), put in the game's
// order by `sort`.
template <class InDeck, class Sort>
std::vector<cards::CardId> deckCards(const std::vector<cards::CardId>& given, InDeck inDeck, Sort sort) {
    std::vector<cards::CardId> out;
    for (cards::CardId id : given)
        if (inDeck(id)) out.push_back(id);
    sort(out);
    return out;
}

// Every card of `ids` is in `hand` (a card named twice must be held twice).
inline bool holdsAll(const std::vector<cards::CardId>& hand, const std::vector<cards::CardId>& ids) {
    std::vector<cards::CardId> left = hand;
    for (cards::CardId id : ids) {
        const auto at = std::find(left.begin(), left.end(), id);
        if (at == left.end()) return false;
        left.erase(at);
    }
    return true;
}

// The combination on the table, or null while the table is free (type 0 is
// no combination).
template <class State>
const auto* tableCombo(const State& s) {
    return s.lastPlayer >= 0 && s.current.type != 0 ? &s.current : nullptr;
}

// The seat holds the cards and their combination (classify) beats the table
// (beats).
template <class State, class Classify, class Beats>
bool seatCanPlay(const State& s, int seat, int seats, const std::vector<cards::CardId>& ids, Classify classify,
                 Beats beats) {
    if (seat < 0 || seat >= seats || !holdsAll(s.hands[static_cast<std::size_t>(seat)], ids)) return false;
    return beats(classify(ids), tableCombo(s));
}

// The combination of `type` and `key` over the cards, already in the game's
// order.
template <class Combo>
Combo comboOf(int type, int key, std::vector<cards::CardId> ids) {
    Combo c;
    c.type = type;
    c.count = static_cast<int>(ids.size());
    c.key = key;
    c.cards = std::move(ids);
    return c;
}

// Why a seat's play was refused: "cards" (not held), "combo" (no
// combination, `comboType` 0) or "beat".
inline std::string playRefusal(const std::vector<cards::CardId>& hand, const std::vector<cards::CardId>& ids,
                               int comboType) {
    if (!holdsAll(hand, ids)) return "cards";
    return comboType == 0 ? "combo" : "beat";
}

// The play of `combo` by `seat`, already checked: the cards leave the hand,
// the combination takes the table, and the hand ends when the seat is out
// (the turn stays) or the turn moves on.
template <class State, class Combo>
void recordPlay(State& s, int seat, int seats, const std::vector<cards::CardId>& ids, Combo combo) {
    auto& hand = s.hands[static_cast<std::size_t>(seat)];
    for (cards::CardId id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
    s.lastPlayer = seat;
    s.passes = 0;
    s.current = std::move(combo);
    if (hand.empty()) {
        s.over = true;
        s.winner = seat;
    } else {
        s.turn = (seat + 1) % seats;
    }
}

// Plays the cards when the hand runs, the seat holds them and their
// combination beats the table; `out` (if given) receives the combination.
// False, with nothing changed, otherwise.
template <class State, class Combo, class Classify, class Beats>
bool playIfAllowed(State& s, int seat, int seats, const std::vector<cards::CardId>& ids, Classify classify,
                   Beats beats, Combo* out) {
    // Nothing is played once a seat has gone out.
    if (s.over || !seatCanPlay(s, seat, seats, ids, classify, beats)) return false;
    Combo combo = classify(ids);
    if (out) *out = combo;
    recordPlay(s, seat, seats, ids, std::move(combo));
    return true;
}

// A pass; the `clearAt`-th in a row after a play clears the table for the
// seat that played. True when it cleared.
template <class State>
bool recordPass(State& s, int seat, int seats, int clearAt, int* next) {
    if (seat < 0 || seat >= seats) return false;
    ++s.passes;
    bool cleared = false;
    if (s.passes >= clearAt && s.lastPlayer >= 0) {
        s.turn = s.lastPlayer;
        s.lastPlayer = -1;
        s.current = {};
        s.passes = 0;
        cleared = true;
    } else {
        s.turn = (seat + 1) % seats;
    }
    if (next) *next = s.turn;
    return cleared;
}

// The hand's winner (or the last to play, or seat 0) collects what every
// other seat pays: its cards left times multiplier(cards left).
template <class State, std::size_t N, class Multiplier>
std::array<int, N> handPayments(const State& s, Multiplier multiplier) {
    const int w = s.winner >= 0 ? s.winner : s.lastPlayer >= 0 ? s.lastPlayer : 0;
    std::array<int, N> values{};
    for (int seat = 0; seat < static_cast<int>(N); ++seat) {
        if (seat == w) continue;
        const int n = static_cast<int>(s.hands[static_cast<std::size_t>(seat)].size());
        values[static_cast<std::size_t>(seat)] = -n * multiplier(n);
        values[static_cast<std::size_t>(w)] += n * multiplier(n);
    }
    return values;
}

// Adds a hand's values; after the last hand the match is over and won by the
// lowest-numbered seat with the highest total.
template <class Match, std::size_t N>
void addHand(Match& m, const std::array<int, N>& values, int handsPerMatch) {
    for (std::size_t seat = 0; seat < N; ++seat) m.scores[seat] += values[seat];
    ++m.handsPlayed;
    if (m.handsPlayed >= handsPerMatch) {
        m.over = true;
        m.winner = static_cast<int>(std::max_element(m.scores.begin(), m.scores.end()) - m.scores.begin());
    }
}

}  // namespace shedding
