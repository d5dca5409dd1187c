#pragma once
// Grid-kill battles laid out by hand: every card starts in the draw pile in
// id order and the helpers move single cards into hands, equipment slots,
// judge areas or onto the top of the pile, so every card stays counted once
// and gridkill::audit holds for the arranged table.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill_fixture {

using gridkill::Card;
using gridkill::Game;

// The first deck id of a kind (with suit and number when given).
inline int idOf(const std::string& kind, int suit = -1, int num = -1) {
    for (int id = 0; id < gridkill::kDeckSize; ++id) {
        const Card c = gridkill::deckCard(id);
        if (c.kind == kind && (suit < 0 || c.suit == suit) && (num < 0 || c.num == num)) return id;
    }
    return -1;
}

// Every id of a kind, in id order.
inline std::vector<int> idsOf(const std::string& kind) {
    std::vector<int> ids;
    for (int id = 0; id < gridkill::kDeckSize; ++id)
        if (gridkill::deckCard(id).kind == kind) ids.push_back(id);
    return ids;
}

// Removes the card from wherever it lies.
inline Card take(Game& g, int id) {
    Card out;
    for (std::vector<Card>* pile : {&g.drawPile, &g.discardPile, &g.table})
        if (gridkill::removeCard(*pile, id, &out)) return out;
    for (gridkill::Player& p : g.players) {
        if (gridkill::removeCard(p.hand, id, &out) || gridkill::removeCard(p.judge, id, &out)) return out;
        for (Card* slot : {&p.weapon, &p.armor, &p.horsePlus, &p.horseMinus}) {
            if (slot->id == id && id >= 0) {
                out = *slot;
                *slot = Card{};
                return out;
            }
        }
    }
    return out;
}

inline void give(Game& g, int seat, std::initializer_list<int> ids) {
    for (int id : ids) g.players[seat].hand.push_back(take(g, id));
}

inline void equip(Game& g, int seat, int id) {
    Card c = take(g, id);
    gridkill::Player& p = g.players[seat];
    Card* slot = c.slot == "weapon" ? &p.weapon : c.slot == "armor" ? &p.armor
                                              : c.slot == "horsePlus" ? &p.horsePlus
                                                                      : &p.horseMinus;
    *slot = c;
}

inline void addJudge(Game& g, int seat, int id) { g.players[seat].judge.push_back(take(g, id)); }

// The card becomes the next one drawn.
inline void onTop(Game& g, int id) { g.drawPile.push_back(take(g, id)); }

// Identities lord, then the given four; the draw pile holds the whole deck
// in id order (id 107 on top); seat 0 is in its play phase with no prompt.
inline Game arranged(std::array<std::string, 4> roles = {"loyal", "rebel", "rebel", "spy"}) {
    Game g(1);
    for (int id = 0; id < gridkill::kDeckSize; ++id) g.drawPile.push_back(gridkill::deckCard(id));
    g.identity[0] = "lord";
    for (int s = 1; s < gridkill::kSeats; ++s) g.identity[s] = roles[static_cast<std::size_t>(s - 1)];
    g.players[0].hp = g.players[0].maxHp = 5;
    g.phase = "play";
    return g;
}

// Opens the player's play prompt (as the turn flow does).
inline void playPrompt(Game& g, int seat = 0) {
    g.turn = seat;
    g.phase = "play";
    gridkill::Prompt q;
    q.kind = "play";
    q.actor = seat;
    gridkill::setPending(g, q);
}

// Steps the battle, the computer answering for every seat (seat 0 too),
// until the stack is empty and no prompt is open, or `limit` steps.
inline void settleAll(Game& g, int limit = 500) {
    for (int i = 0; i < limit && !g.over && (g.hasPending || !g.ops.empty()); ++i) {
        if (gridkill::advance(g) == 1) gridkill::aiRespond(g);
    }
}

inline std::vector<std::string> logKeysOf(const Game& g) {
    std::vector<std::string> keys;
    for (const gridkill::LogEvent& e : g.log) keys.push_back(e.key);
    return keys;
}

// Events after the first `skip` of the log.
inline std::vector<gridkill::LogEvent> eventsAfter(const Game& g, std::size_t skip) {
    if (skip >= g.log.size()) return {};
    return {g.log.begin() + static_cast<std::ptrdiff_t>(skip), g.log.end()};
}

}  // namespace gridkill_fixture
