/*
 * Moves chosen cards from a battle's draw pile into a seat's hand or equipment slots.
 * giveListFromPile cuts its text into items and passes them to giveFromPile, which finds the slot
 * in kSlots and moves one card. Its checks come before the erase, so a refused gift changes
 * nothing.
 */
#include "games/gridkill/gridkill_hooks.h"

#include <algorithm>

#include "data/numbers.h"

namespace gridkill {
namespace {

// The slot prefixes of a gift and the slots they name.
struct SlotPrefix {
    const char* prefix;
    const char* slot;
    // Member pointer to the slot, which lets giveFromPile reach any slot without a branch for
    // each.
    Card Player::*card;
};
constexpr SlotPrefix kSlots[] = {{"w", "weapon", &Player::weapon},
                                 {"a", "armor", &Player::armor},
                                 {"hp", "horsePlus", &Player::horsePlus},
                                 {"hm", "horseMinus", &Player::horseMinus}};

const SlotPrefix* slotOf(const std::string& prefix) {
    for (const SlotPrefix& s : kSlots)
        if (prefix == s.prefix) return &s;
    return nullptr;
}

}  // namespace

void fillHandFromPile(Game& g, int n) {
    if (n <= 0) return;
    std::vector<Card>& hand = g.players[0].hand;
    // The back of the vector is the top of the pile. A hand that already holds n or more cards is
    // not trimmed.
    while (static_cast<int>(hand.size()) < n && !g.drawPile.empty()) {
        hand.push_back(std::move(g.drawPile.back()));
        g.drawPile.pop_back();
    }
}

bool giveFromPile(Game& g, int seat, const std::string& slot, const std::string& kind) {
    if (kind.empty() || !isSeat(seat)) return false;
    const SlotPrefix* named = slotOf(slot);
    if (!slot.empty() && !named) return false;
    const auto it =
        std::find_if(g.drawPile.begin(), g.drawPile.end(), [&kind](const Card& c) { return c.kind == kind; });
    if (it == g.drawPile.end() || (named && it->slot != named->slot)) return false;
    // Copied first, because erase invalidates the iterator.
    Card card = *it;
    g.drawPile.erase(it);
    Player& p = g.players[static_cast<std::size_t>(seat)];
    if (!named) {
        p.hand.push_back(std::move(card));
        return true;
    }
    Card& target = p.*(named->card);
    // An id below 0 marks an empty slot.
    if (target.id >= 0) g.discardPile.push_back(target);
    target = std::move(card);
    return true;
}

void giveListFromPile(Game& g, const std::string& list, int defaultSeat) {
    if (!isSeat(defaultSeat)) defaultSeat = 0;
    std::size_t from = 0;
    // With <=, an empty list still yields one empty item, which giveFromPile refuses.
    while (from <= list.size()) {
        std::size_t end = list.find(',', from);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(from, end - from);
        from = end + 1;
        int seat = defaultSeat;
        if (const std::size_t colon = item.find(':'); colon != std::string::npos) {
            seat = core::parseIntSaturating(std::string_view(item).substr(0, colon));
            if (!isSeat(seat)) seat = 0;
            item.erase(0, colon + 1);
        }
        std::string slot;
        // Runs after the seat is cut off: "2:w:k" has become "w:k" here, and ends as slot "w",
        // kind "k" for seat 2.
        for (const SlotPrefix& named : kSlots) {
            const std::string prefix = std::string(named.prefix) + ":";
            if (item.compare(0, prefix.size(), prefix) == 0) {
                slot = named.prefix;
                item.erase(0, prefix.size());
                break;
            }
        }
        giveFromPile(g, seat, slot, item);
    }
}

}  // namespace gridkill
