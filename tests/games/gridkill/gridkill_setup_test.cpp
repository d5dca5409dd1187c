// Grid-kill: the deck and equipment catalogue, set-up, the draw pile and its
// reshuffle, the record helpers and the table queries.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/gridkill/gridkill_game.h"
#include "support/gridkill_fixture.h"

namespace gridkill::setup_test {

using namespace gridkill_fixture;

// Pins the fixed data and the basic rules of the battle record that play is built on. The deck
// test walks the card ids against the equipment catalogue, and the set-up test checks what newGame
// makes of a seed, down to how many random numbers it uses. The remaining tests start from the
// fixture's arranged battle and change it by hand. Cards have to be moved between piles and hands,
// not copied, because audit reports a battle whose cards don't add up.
TEST(GridKillDeck, HoldsTheRightCardsAndCatalogueRows) {
    std::map<std::string, int> byKind;
    int tricks = 0;
    int equipment = 0;
    const std::set<std::string> trickKinds{"juedou", "guohe",   "shunshou", "wuzhong", "jiedao", "nanman",
                                           "wanjian", "taoyuan", "wugu",     "wuxie",   "le",     "shandian"};
    for (int id = 0; id < kDeckSize; ++id) {
        const Card c = deckCard(id);
        // A card's id is its position in the deck; the row table below and the tests that name
        // cards by number depend on it.
        ASSERT_EQ(c.id, id);
        ++byKind[c.kind];
        tricks += trickKinds.count(c.kind) ? 1 : 0;
        // The catalogue returns null for a kind that is no equipment, and such a card must carry
        // no slot, range or effect of its own.
        if (const EquipInfo* info = equipmentInfo(c.kind)) {
            ++equipment;
            EXPECT_EQ(c.slot, info->slot) << id;
            EXPECT_EQ(c.range, info->range) << id;
            EXPECT_EQ(c.effect, info->effect) << id;
        } else {
            EXPECT_TRUE(c.slot.empty() && c.range == 0 && c.effect.empty()) << id;
        }
    }
    EXPECT_EQ(byKind["sha"], 30);
    EXPECT_EQ(byKind["shan"], 15);
    EXPECT_EQ(byKind["tao"], 8);
    EXPECT_EQ(tricks, 36);
    // The five totals leave no card unclassified: 30 + 15 + 8 + 36 + 19 = 108.
    EXPECT_EQ(equipment, 19);
    // 108 is the first id past the end. The answer is a card with id -1, the same sign drawCard
    // gives when there is nothing to draw.
    EXPECT_EQ(deckCard(108).id, -1);

    struct Row {
        int id;
        const char* kind;
        int suit;
        int num;
    };
    // Group boundaries and a few cards inside groups.
    const Row rows[] = {{0, "sha", 0, 7},      {9, "sha", 1, 11},       {10, "sha", 2, 2},     {29, "sha", 3, 13},
                        {30, "shan", 1, 2},    {44, "shan", 3, 11},     {45, "tao", 1, 3},     {52, "tao", 3, 12},
                        {53, "juedou", 0, 1},  {59, "guohe", 1, 12},    {66, "shunshou", 3, 4}, {72, "jiedao", 2, 13},
                        {76, "wanjian", 1, 1}, {77, "taoyuan", 1, 1},   {83, "wuxie", 3, 12},  {87, "shandian", 0, 1},
                        {88, "shandian", 1, 12}, {90, "crossbow", 3, 1}, {96, "zhangba", 0, 12}, {101, "renwang", 2, 2},
                        {104, "horsePlus", 0, 5}, {107, "horseMinus", 1, 5}};
    // The rows fix the order of the groups as well as single cards: sha ends at 29 and shan starts
    // at 30, and tao ends at 52 with the first trick at 53. Inserting a card in the middle would
    // shift every id after it.
    for (const Row& r : rows) {
        const Card c = deckCard(r.id);
        EXPECT_EQ(c.kind, r.kind) << r.id;
        EXPECT_EQ(c.suit, r.suit) << r.id;
        EXPECT_EQ(c.num, r.num) << r.id;
    }

    EXPECT_EQ(equipmentInfo("sha"), nullptr);
    // The lookup is case-sensitive: "qilin" is found below, "Qilin" is not.
    EXPECT_EQ(equipmentInfo("Qilin"), nullptr);
    const EquipInfo* plus = equipmentInfo("horsePlus");
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->slot, "horsePlus");
    EXPECT_EQ(plus->range, 0);
    EXPECT_TRUE(plus->effect.empty());
    const EquipInfo* qilin = equipmentInfo("qilin");
    ASSERT_NE(qilin, nullptr);
    EXPECT_EQ(qilin->slot, "weapon");
    EXPECT_EQ(qilin->range, 5);
    EXPECT_EQ(qilin->effect, "qilin");
}

TEST(GridKillSetUp, DealsHandsIdentitiesAndHealthFromTheSeed) {
    for (std::uint32_t seed : {1u, 2u, 99u, 123456u}) {
        const Game g = newGame(seed);
        // Five seats with four cards each take 20 of the 108.
        EXPECT_EQ(g.drawPile.size(), 88u);
        // Shuffling n cards uses n - 1 random numbers, so the deck takes 107; the 3 left over fit
        // a shuffle of the four identities. An extra random call in set-up would change every
        // battle that follows from a seed.
        EXPECT_EQ(g.rng.count(), 110u);
        for (const Player& p : g.players) EXPECT_EQ(p.hand.size(), 4u);
        EXPECT_EQ(g.identity[0], "lord");
        EXPECT_EQ(g.players[0].hp, 5);
        EXPECT_EQ(g.players[0].maxHp, 5);
        for (int s = 1; s < kSeats; ++s) EXPECT_EQ(g.players[s].hp, 4);
        // Seat 0 is left out because it is fixed as lord. The order of the others depends on the
        // seed, and a multiset ignores order but still counts both rebels.
        std::multiset<std::string> roles(g.identity.begin() + 1, g.identity.end());
        EXPECT_EQ(roles, (std::multiset<std::string>{"loyal", "rebel", "rebel", "spy"}));
        EXPECT_EQ(g.turn, 0);
        EXPECT_EQ(g.phase, "judge");
        ASSERT_EQ(g.log.size(), 1u);
        EXPECT_EQ(g.log[0], (LogEvent{"start", 0, 0}));
        EXPECT_TRUE(g.winner.empty());
        for (const std::string& m : g.marks) EXPECT_TRUE(m.empty());
        EXPECT_EQ(audit(g), "");
        EXPECT_EQ(describe(newGame(seed)), describe(g));
    }
    EXPECT_NE(describe(newGame(1)), describe(newGame(2)));
    // The opening deal takes the top cards in pile order.
    Game manual(7);
    // Repeats the first part of set-up by hand: the deck in id order, shuffled with a fresh
    // generator of the same seed. It matches the dealt hands only as long as newGame shuffles the
    // deck before it uses random numbers for anything else.
    manual.drawPile.clear();
    for (int id = 0; id < kDeckSize; ++id) manual.drawPile.push_back(deckCard(id));
    shufflePile(manual.drawPile, manual);
    EXPECT_EQ(manual.rng.count(), 107u);
    const Game dealt = newGame(7);
    // The top of the pile is the back of the vector. Seat 0's first two cards are the top two, so
    // a hand is dealt in one go and not card by card round the table.
    EXPECT_EQ(dealt.players[0].hand[0].id, manual.drawPile.back().id);
    EXPECT_EQ(dealt.players[0].hand[1].id, manual.drawPile[manual.drawPile.size() - 2].id);
}

TEST(GridKillDrawPile, ReshufflesTheDiscardsAndStopsWhenBothAreEmpty) {
    Game g = arranged();
    while (g.discardPile.size() < 10) g.discardPile.push_back(take(g, g.drawPile.back().id));
    // Everything else goes to hands, so only the discard pile can feed draws.
    while (!g.drawPile.empty()) g.players[1].hand.push_back(take(g, g.drawPile.back().id));
    const std::uint64_t draws = g.rng.count();
    // The draw pile is empty here, so this call first turns the 10 discards into a new pile, using
    // 9 random numbers, and then takes one card, which leaves 9.
    const Card c = drawCard(g);
    EXPECT_GE(c.id, 0);
    EXPECT_EQ(g.drawPile.size(), 9u);
    EXPECT_TRUE(g.discardPile.empty());
    EXPECT_EQ(g.rng.count(), draws + 9);
    EXPECT_EQ(g.log.back(), (LogEvent{"reshuffle", 0, 0}));
    // drawCard has taken the card out of the pile and put it nowhere, so the caller must place it
    // or the audit at the end would miss a card.
    g.players[2].hand.push_back(c);

    while (g.drawPile.size() > 1) g.players[1].hand.push_back(take(g, g.drawPile.back().id));
    // Asks for 3 with one card left and no discards: the seat gets that card, and the log records
    // the 1 drawn, not the 3 asked for.
    drawCards(g, 3, 3, false);
    EXPECT_EQ(g.players[3].hand.size(), 1u);
    EXPECT_EQ(g.log.back(), (LogEvent{"draw", 3, 1}));
    const std::size_t events = g.log.size();
    // A draw that yields nothing writes no log event either.
    drawCards(g, 3, 2, false);
    EXPECT_EQ(g.players[3].hand.size(), 1u);
    EXPECT_EQ(g.log.size(), events);
    EXPECT_EQ(drawCard(g).id, -1);
    EXPECT_EQ(audit(g), "");
}

TEST(GridKillRecords, HelpersKeepTheirRules) {
    Game g = arranged();
    // The log keeps the last 60 events.
    g.log.clear();
    // The events are numbered 0 to 60; the 61st pushes out number 0, so the oldest one kept has a
    // equal to 1.
    for (int i = 0; i < 61; ++i) logEvent(g, "draw", i, 0);
    ASSERT_EQ(g.log.size(), 60u);
    EXPECT_EQ(g.log.front().a, 1);

    // Effects come from the weapon or the armour, never the horses.
    Player p;
    EXPECT_FALSE(p.hasEffect(""));
    p.weapon = deckCard(idOf("qinggang"));
    p.armor = deckCard(idOf("bagua"));
    // An effect has its own name, which may differ from the card's kind: qinggang gives
    // "ignoreArmor", while bagua gives "bagua".
    EXPECT_TRUE(p.hasEffect("ignoreArmor"));
    EXPECT_TRUE(p.hasEffect("bagua"));
    EXPECT_FALSE(p.hasEffect(""));
    EXPECT_FALSE(p.hasEffect("unlimitedSha"));

    struct AliveCase {
        std::vector<int> dead;
        int from;
        int expected;
    };
    // From seat 4 the search wraps round to 0, or to 2 when 0 and 1 are dead. With everyone else
    // dead it comes back to the starting seat, so a sole survivor is its own successor.
    const AliveCase cases[] = {{{}, 4, 0}, {{0, 1}, 4, 2}, {{0, 1, 2, 3}, 4, 4}, {{2}, 1, 3}};
    for (const AliveCase& c : cases) {
        Game h = arranged();
        for (int s : c.dead) h.players[s].dead = true;
        EXPECT_EQ(nextAlive(h, c.from), c.expected);
    }
}

TEST(GridKillQueries, MarksPickListsAndCardTexts) {
    Game g = arranged();
    std::vector<std::string> cycle;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cycleMark(g, 2));
        cycle.push_back(g.marks[2]);
    }
    // The fourth step clears the mark, so the cycle has four states and a fifth step would give
    // "rebel" again.
    EXPECT_EQ(cycle, (std::vector<std::string>{"rebel", "loyal", "spy", ""}));
    g.marks[2] = "loyal";
    EXPECT_EQ(shownIdentity(g, 2), "loyal");
    g.players[2].dead = true;
    // Death reveals the true identity and overrides the mark "loyal" set above.
    EXPECT_EQ(shownIdentity(g, 2), "rebel");
    g.marks[0] = "spy";
    // The lord is known from the start, so a mark on seat 0 has no effect on what is shown.
    EXPECT_EQ(shownIdentity(g, 0), "lord");

    addJudge(g, 3, idOf("le"));
    equip(g, 3, idOf("bagua"));
    give(g, 3, {0, 1, 2});
    const std::vector<PickOption> options = pickList(g, 3);
    // The seat holds five cards but offers three options: the three hand cards form a single one
    // that gives just their number, as the picker can't see them. The order is judge, equipment,
    // hand.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].area, "judge");
    EXPECT_EQ(options[0].index, 0);
    EXPECT_EQ(options[0].card.kind, "le");
    EXPECT_EQ(options[1].area, "equip");
    EXPECT_EQ(options[1].slot, "armor");
    EXPECT_EQ(options[2].area, "hand");
    EXPECT_EQ(options[2].handCount, 3);
    EXPECT_TRUE(pickList(g, 4).empty());
    // Seats run from 0 to 4; an index past the end gives an empty list, just as a seat without
    // cards does.
    EXPECT_TRUE(pickList(g, 5).empty());

    EXPECT_EQ(findCard(g, -1), nullptr);
    ASSERT_NE(findCard(g, idOf("bagua")), nullptr);
    EXPECT_EQ(findCard(g, idOf("bagua"))->kind, "bagua");
    EXPECT_EQ(numberText(10), "10");
    EXPECT_EQ(numberText(1) + numberText(11) + numberText(12) + numberText(13), "AJQK");
    EXPECT_EQ(suitSymbol(1), "\u2665");
    // Suits run from 0 to 3, and a number beyond that gives an empty text.
    EXPECT_EQ(suitSymbol(4), "");
    EXPECT_TRUE(isRedSuit(3));
    EXPECT_FALSE(isRedSuit(2));
    EXPECT_EQ(keepValue(deckCard(idOf("tao"))), 100);
    EXPECT_EQ(keepValue(deckCard(idOf("qilin"))), 20);
}

TEST(GridKillQueries, LogKeysAreTheWholeSet) {
    const std::vector<std::string>& keys = logKeys();
    // The text test builds its expected keys from this same list, so a new log key needs its text
    // and raises the total there as well as this 35.
    EXPECT_EQ(keys.size(), 35u);
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

}  // namespace gridkill::setup_test
