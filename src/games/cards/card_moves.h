#pragma once
// Engine-side helpers the card games' adapters share: every k-card choice out
// of a set of cards, a set of card lists without repeats, the check that a
// deal still holds every card exactly once, and the probe card sets the
// conformance test tries against apply. No SDL, no clocks, no printing.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace cards {

using CardList = std::vector<CardId>;

// Calls `fn` for every choice of k cards out of `ids` (index order kept,
// choices in lexicographic index order). Nothing for k < 0 or k > size.
void forEachChoice(const CardList& ids, int k, const std::function<void(const CardList&)>& fn);
// The same choices as a list.
std::vector<CardList> choicesOf(const CardList& ids, int k);
// Every concatenation of one option of each slot, slots in order.
std::vector<CardList> crossJoin(const std::vector<std::vector<CardList>>& slots);

// Card lists kept once each whatever their order; `list()` returns them in
// the order first added.
class CardSetList {
public:
    // False when the same cards were added before.
    bool add(const CardList& cards);
    const std::vector<CardList>& list() const { return lists_; }

private:
    std::set<CardList> seen_;
    std::vector<CardList> lists_;
};

// "" when the parts together hold every id 0..deckSize-1 exactly once; else
// the first fault: "card 7 twice", "card 7 missing" or "card 99 outside the deck".
std::string checkConservation(const std::vector<const CardList*>& parts, int deckSize);

// Card lists of the right shape for probing a climbing game: random choices
// out of `hand` of 1..maxSize cards, listed moves with one card swapped for
// another of the hand, with one card swapped for a card outside the hand,
// with a card given twice, and the empty list. Drawn from `salt` alone.
std::vector<CardList> probeCardSets(const CardList& hand, const std::vector<CardList>& listed, int deckSize,
                                    int maxSize, std::uint32_t salt);

// "3,17,52" for state texts.
std::string cardListText(const CardList& ids);

}  // namespace cards
