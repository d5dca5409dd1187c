#include "games/gridkill/gridkill_hooks.h"

#include <algorithm>

#include "data/numbers.h"

namespace gridkill {
namespace {

Card* slotOf(Player& p, const std::string& slot, std::string& slotName) {
    if (slot == "w") {
        slotName = "weapon";
        return &p.weapon;
    }
    if (slot == "a") {
        slotName = "armor";
        return &p.armor;
    }
    if (slot == "hp") {
        slotName = "horsePlus";
        return &p.horsePlus;
    }
    if (slot == "hm") {
        slotName = "horseMinus";
        return &p.horseMinus;
    }
    return nullptr;
}

}  // namespace

void fillHandFromPile(Game& g, int n) {
    if (n <= 0) return;
    std::vector<Card>& hand = g.players[0].hand;
    while (static_cast<int>(hand.size()) < n && !g.drawPile.empty()) {
        hand.push_back(std::move(g.drawPile.back()));
        g.drawPile.pop_back();
    }
}

bool giveFromPile(Game& g, int seat, const std::string& slot, const std::string& kind) {
    if (kind.empty() || !isSeat(seat)) return false;
    Player& p = g.players[static_cast<std::size_t>(seat)];
    std::string slotName;
    Card* target = slotOf(p, slot, slotName);
    if (!slot.empty() && !target) return false;
    const auto it = std::find_if(g.drawPile.begin(), g.drawPile.end(), [&kind](const Card& c) { return c.kind == kind; });
    if (it == g.drawPile.end()) return false;
    if (target && it->slot != slotName) return false;
    Card card = *it;
    g.drawPile.erase(it);
    if (!target) {
        p.hand.push_back(std::move(card));
        return true;
    }
    if (target->id >= 0) g.discardPile.push_back(*target);
    *target = std::move(card);
    return true;
}

void giveListFromPile(Game& g, const std::string& list, int defaultSeat) {
    if (!isSeat(defaultSeat)) defaultSeat = 0;
    std::size_t from = 0;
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
        for (const char* prefix : {"w:", "a:", "hp:", "hm:"}) {
            const std::string p(prefix);
            if (item.compare(0, p.size(), p) == 0) {
                slot = p.substr(0, p.size() - 1);
                item.erase(0, p.size());
                break;
            }
        }
        giveFromPile(g, seat, slot, item);
    }
}

}  // namespace gridkill
