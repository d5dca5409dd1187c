// Grid-kill test hooks: filling the player's hand from the top of the draw
// pile and giving named cards from its bottom into hands and slots, with
// every card still counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/gridkill/gridkill_hooks.h"
#include "support/gridkill_fixture.h"

namespace gridkill::hooks_test {

using namespace gridkill_fixture;

// The first card of a kind from the bottom of the pile.
int firstInPile(const Game& g, const std::string& kind) {
    for (const Card& c : g.drawPile)
        if (c.kind == kind) return c.id;
    return -1;
}

std::size_t cardsCounted(const Game& g) {
    std::size_t n = g.drawPile.size() + g.discardPile.size() + g.table.size();
    for (const Player& p : g.players) n += allCards(p).size();
    return n;
}

TEST(GridKillHooks, FillHandTakesTheTopCardsUntilTheCountOrAnEmptyPile) {
    struct Case {
        int n;
        std::size_t pileLeft;  // cards left in a pile of `pile`
        std::size_t pile;
        std::size_t handAfter;
    };
    // The dealt hand holds 4 cards.
    // The deal leaves 88 cards in the pile.
    for (const Case& c : std::vector<Case>{{10, 82, 88, 10}, {0, 88, 88, 4}, {-3, 88, 88, 4}, {10, 0, 3, 7},
                                           {4, 88, 88, 4}}) {
        Game g = newGame(5);
        ASSERT_EQ(g.players[0].hand.size(), 4u);
        while (g.drawPile.size() > c.pile) {
            g.discardPile.push_back(g.drawPile.front());
            g.drawPile.erase(g.drawPile.begin());
        }
        std::vector<int> topIds;
        for (std::size_t i = 0; i < g.drawPile.size(); ++i) topIds.insert(topIds.begin(), g.drawPile[i].id);
        fillHandFromPile(g, c.n);
        EXPECT_EQ(g.players[0].hand.size(), c.handAfter) << c.n;
        EXPECT_EQ(g.drawPile.size(), c.pileLeft) << c.n;
        for (std::size_t i = 4; i < g.players[0].hand.size(); ++i)
            EXPECT_EQ(g.players[0].hand[i].id, topIds[i - 4]) << "taken from the top, in order";
        EXPECT_EQ(audit(g), "");
    }
}

TEST(GridKillHooks, GiveListPlacesCardsBySeatPrefixSlotAndDefaultSeat) {
    Game g = newGame(5);
    const int zhangba = firstInPile(g, "zhangba");
    const int tao = firstInPile(g, "tao");
    ASSERT_GE(zhangba, 0);
    ASSERT_GE(tao, 0);
    giveListFromPile(g, "2:w:zhangba,tao", 1);
    EXPECT_EQ(g.players[2].weapon.id, zhangba);
    EXPECT_EQ(g.players[1].hand.back().id, tao);
    EXPECT_EQ(audit(g), "");

    // "w:" alone is read as a seat prefix: atoi("w") is seat 0, so the
    // spear goes into seat 0's hand.
    Game h = newGame(5);
    const int spear = firstInPile(h, "zhangba");
    giveListFromPile(h, "w:zhangba", 3);
    EXPECT_EQ(h.players[0].hand.back().id, spear);
    EXPECT_EQ(h.players[0].weapon.id, -1);
}

TEST(GridKillHooks, AnOccupiedSlotSendsItsCardToTheDiscardPile) {
    Game g = arranged();
    giveListFromPile(g, "3:w:qinglong", 0);
    const int first = g.players[3].weapon.id;
    ASSERT_GE(first, 0);
    const std::size_t discards = g.discardPile.size();
    giveListFromPile(g, "3:w:fangtian,3:a:bagua,3:a:renwang,3:hp:horsePlus,3:hm:horseMinus", 0);
    EXPECT_EQ(g.players[3].weapon.kind, "fangtian");
    EXPECT_EQ(g.players[3].armor.kind, "renwang");
    EXPECT_EQ(g.players[3].horsePlus.kind, "horsePlus");
    EXPECT_EQ(g.players[3].horseMinus.kind, "horseMinus");
    ASSERT_EQ(g.discardPile.size(), discards + 2);
    EXPECT_EQ(g.discardPile[discards].id, first);
    EXPECT_EQ(g.discardPile[discards + 1].kind, "bagua");
    EXPECT_EQ(cardsCounted(g), static_cast<std::size_t>(kDeckSize));
    EXPECT_EQ(audit(g), "");
}

TEST(GridKillHooks, ItemsThatCannotBeGivenChangeNothing) {
    // "1:x:tao": "x:" names no slot, so the kind is "x:tao", which no card has.
    const Game before = newGame(9);
    for (const std::string list : {"", ",", "nosuchcard", "w:", "2:w:", "2:w:tao", "2:a:zhangba", "1:x:tao"}) {
        Game g = newGame(9);
        giveListFromPile(g, list, 0);
        EXPECT_EQ(describe(g), describe(before)) << list;
    }
    Game empty = newGame(9);
    empty.discardPile.insert(empty.discardPile.end(), empty.drawPile.begin(), empty.drawPile.end());
    empty.drawPile.clear();
    const std::string text = describe(empty);
    giveListFromPile(empty, "tao,2:w:zhangba", 0);
    fillHandFromPile(empty, 20);
    EXPECT_EQ(describe(empty), text);
}

TEST(GridKillHooks, SeatsOutsideTheTableFallBackToSeatZero) {
    Game g = newGame(11);
    const int tao = firstInPile(g, "tao");
    giveListFromPile(g, "9:tao", 0);
    EXPECT_EQ(g.players[0].hand.back().id, tao);
    Game h = newGame(11);
    giveListFromPile(h, "tao", 7);
    EXPECT_EQ(h.players[0].hand.back().id, tao);
}

}  // namespace gridkill::hooks_test
