/*
 * Supplies the helpers under the trick games: a shuffle that gives the same hands for the same
 * seed and hand number, strength comparison, hand edits and a consistency check. The functions
 * keep no state between calls and work on card ids 0 to 51, so a deal can be replayed from its two
 * numbers.
 */
#include "games/cards/trick/trick_deal.h"

#include <algorithm>
#include <numeric>

#include "games/cards/card_utils.h"
#include "games/engine.h"

namespace trick {

int cardStrength(cards::CardId id) {
    // An id outside the deck scores the same 0 as a two, so the result alone cannot tell them
    // apart.
    if (id < 0 || id > 51) return 0;
    const int rank = cards::rankOf(id);
    if (rank == 15) return 0;
    if (rank == 14) return 12;
    return rank - 2;
}

Deal dealFour(std::uint32_t seed, int handsPlayed) {
    std::vector<cards::CardId> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::uint32_t x = seed + 13u + static_cast<std::uint32_t>(handsPlayed) * 7919u;
    // i is unsigned, so the loop must stop at 1: counting below 0 would wrap. Each step swaps
    // position i with one in 0..i, itself included; at i = 51 the partner is x % 52.
    for (std::uint32_t i = 51; i >= 1; --i) {
        x = cards::lcgNext(x);
        std::swap(deck[i], deck[x % (i + 1)]);
    }
    Deal deal{{}, x};
    for (std::size_t k = 0; k < deck.size(); ++k) deal.hands[k % kSeats].push_back(deck[k]);
    for (auto& hand : deal.hands) cards::sortBySuitThenRank(hand);
    return deal;
}

cards::CardId strengthPick(const std::vector<cards::CardId>& ids, bool highest) {
    // -1 marks no pick yet. Suits are not compared: two aces tie at 12 and the earlier one stays.
    cards::CardId best = -1;
    for (cards::CardId id : ids)
        if (best < 0 || (highest ? cardStrength(id) > cardStrength(best) : cardStrength(id) < cardStrength(best)))
            best = id;
    return best;
}

bool takeOut(std::vector<cards::CardId>& hand, cards::CardId card) {
    const auto it = std::find(hand.begin(), hand.end(), card);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

bool holds(const std::vector<cards::CardId>& hand, cards::CardId card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

}  // namespace trick

namespace trick {

std::string checkDeck(const Hands& hands, const std::vector<cards::CardId>& trickCards,
                      const std::vector<int>& trickSeats, const Hands& piles, int tricksPlayed) {
    std::vector<cards::CardId> all(trickCards);
    std::size_t pileCards = 0;
    for (int s = 0; s < kSeats; ++s) {
        all.insert(all.end(), hands[s].begin(), hands[s].end());
        all.insert(all.end(), piles[s].begin(), piles[s].end());
        if (piles[s].size() % 4 != 0) return "seat " + std::to_string(s) + " took a partial trick";
        pileCards += piles[s].size();
    }
    std::sort(all.begin(), all.end());
    std::vector<cards::CardId> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    // Once sorted, a missing card, a duplicate and a foreign id all show up as a difference from
    // 0..51.
    if (all != deck) return "the 52 cards do not add up";
    if (pileCards != static_cast<std::size_t>(4 * tricksPlayed)) return "piles and tricks played disagree";
    if (trickCards.size() >= 4) return "a full trick left on the table";
    for (int s = 0; s < kSeats; ++s) {
        const bool played = std::find(trickSeats.begin(), trickSeats.end(), s) != trickSeats.end();
        // After 5 tricks, a seat that has played to the current one must hold 13 - 5 - 1 = 7 cards
        // and the others 8.
        if (hands[s].size() != static_cast<std::size_t>(kTricks - tricksPlayed - (played ? 1 : 0)))
            return "seat " + std::to_string(s) + " holds a wrong count";
    }
    return "";
}

void appendTable(std::string& out, const Hands& hands, const std::vector<int>& trickSeats,
                 const std::vector<cards::CardId>& trickCards, const Hands& piles) {
    const auto list = [&out](const char* name, const std::vector<int>& v) { games::appendList(out, name, v); };
    for (const auto& h : hands) list("hand", h);
    list("trickSeats", trickSeats);
    list("trickCards", trickCards);
    for (const auto& p : piles) list("pile", p);
}

}  // namespace trick
