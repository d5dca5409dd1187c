/*
 * Enumerates and checks lists of card ids without knowing any game's rules. One group builds
 * candidates, by choosing k cards from a list or by joining one option from each slot, and
 * CardSetList filters out repeats of the same cards. The other group supports checking: it
 * verifies that a deck is split without loss and makes plausible and broken card sets to try
 * against a list of moves.
 */
#include "games/cards/card_moves.h"

#include <algorithm>

#include "games/engine.h"

namespace cards {
namespace {

// Depth-first choice by position, so results keep the order of `ids`, and equal ids at different
// positions give repeated choices. `picked` is one shared buffer: each push is undone after the
// recursion.
void chooseFrom(const CardList& ids, int k, std::size_t from, CardList& picked,
                const std::function<void(const CardList&)>& fn) {
    if (static_cast<int>(picked.size()) == k) {
        fn(picked);
        return;
    }
    const std::size_t need = static_cast<std::size_t>(k) - picked.size();
    // Stops once too few cards remain to complete the choice: with 4 ids and k = 2 the first pick
    // ends at index 2.
    for (std::size_t i = from; i + need <= ids.size(); ++i) {
        picked.push_back(ids[i]);
        chooseFrom(ids, k, i + 1, picked, fn);
        picked.pop_back();
    }
}

}  // namespace

// k = 0 calls `fn` once with an empty list, while a k out of range calls it not at all. The list
// passed is reused between calls, so `fn` must copy what it keeps.
void forEachChoice(const CardList& ids, int k, const std::function<void(const CardList&)>& fn) {
    if (k < 0 || k > static_cast<int>(ids.size())) return;
    CardList picked;
    picked.reserve(static_cast<std::size_t>(k));
    chooseFrom(ids, k, 0, picked, fn);
}

std::vector<CardList> choicesOf(const CardList& ids, int k) {
    std::vector<CardList> out;
    forEachChoice(ids, k, [&](const CardList& c) { out.push_back(c); });
    return out;
}

std::vector<CardList> crossJoin(const std::vector<std::vector<CardList>>& slots) {
    // Starts from one empty list, so no slots yield one empty result, while a slot without options
    // empties the whole result. Slots of 2 and 3 options give 6 lists, the last slot varying
    // fastest.
    std::vector<CardList> out{CardList{}};
    for (const std::vector<CardList>& options : slots) {
        std::vector<CardList> next;
        next.reserve(out.size() * options.size());
        for (const CardList& head : out) {
            for (const CardList& option : options) {
                CardList joined = head;
                joined.insert(joined.end(), option.begin(), option.end());
                next.push_back(std::move(joined));
            }
        }
        out = std::move(next);
    }
    return out;
}

// Compares by a sorted copy but stores the caller's order: after {5,3}, adding {3,5} returns false
// and {5,3} stays.
bool CardSetList::add(const CardList& cards) {
    CardList key = cards;
    std::sort(key.begin(), key.end());
    if (!seen_.insert(std::move(key)).second) return false;
    lists_.push_back(cards);
    return true;
}

// Returns the first problem found, or an empty string when each id from 0 to deckSize - 1 occurs
// exactly once. The pointers must not be null.
std::string checkConservation(const std::vector<const CardList*>& parts, int deckSize) {
    std::vector<int> seen(static_cast<std::size_t>(std::max(deckSize, 0)), 0);
    for (const CardList* part : parts) {
        for (CardId id : *part) {
            // The range test must come first, as the id is the index into `seen`.
            if (id < 0 || id >= deckSize) return "card " + std::to_string(id) + " outside the deck";
            if (++seen[static_cast<std::size_t>(id)] > 1) return "card " + std::to_string(id) + " twice";
        }
    }
    for (int id = 0; id < deckSize; ++id)
        if (seen[static_cast<std::size_t>(id)] == 0) return "card " + std::to_string(id) + " missing";
    return "";
}

std::vector<CardList> probeCardSets(const CardList& hand, const std::vector<CardList>& listed, int deckSize,
                                    int maxSize, std::uint32_t salt) {
    std::uint32_t state = salt;
    const auto next = [&](std::uint32_t bound) { return bound == 0 ? 0u : games::probeNext(state) % bound; };
    std::vector<CardList> out;
    out.push_back({});
    const int n = static_cast<int>(hand.size());
    // At least one card is allowed even for a smaller maxSize, but never more than the hand holds;
    // an empty hand skips the random picks.
    const int top = std::min(n, std::max(maxSize, 1));
    CardList outside;
    for (int id = 0; id < deckSize; ++id)
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) outside.push_back(id);

    for (int k = 0; k < 8 && top > 0; ++k) {
        CardList pool = hand;
        const int size = 1 + static_cast<int>(next(static_cast<std::uint32_t>(top)));
        CardList pick;
        for (int i = 0; i < size; ++i) {
            const std::size_t at = next(static_cast<std::uint32_t>(pool.size()));
            pick.push_back(pool[at]);
            // Removing the drawn card keeps a pick free of repeats when the hand has none.
            pool.erase(pool.begin() + static_cast<long>(at));
        }
        out.push_back(std::move(pick));
    }
    for (int k = 0; k < 6 && !listed.empty(); ++k) {
        CardList m = listed[next(static_cast<std::uint32_t>(listed.size()))];
        if (m.empty()) continue;
        const std::size_t at = next(static_cast<std::uint32_t>(m.size()));
        CardList rest;
        for (CardId id : hand)
            if (std::find(m.begin(), m.end(), id) == m.end()) rest.push_back(id);
        // Alters one listed set in turn: swap in another hand card, swap in a card not held, or
        // repeat a card. If no replacement exists the set is added unchanged.
        switch (k % 3) {
            case 0:
                if (!rest.empty()) m[at] = rest[next(static_cast<std::uint32_t>(rest.size()))];
                break;
            case 1:
                if (!outside.empty()) m[at] = outside[next(static_cast<std::uint32_t>(outside.size()))];
                break;
            default:
                m.push_back(m[at]);
                break;
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::string cardListText(const CardList& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The comma goes before each id but the first, so {3,14,7} gives "3,14,7" and an empty
        // list gives an empty string.
        if (i) out += ',';
        out += std::to_string(ids[i]);
    }
    return out;
}

}  // namespace cards
