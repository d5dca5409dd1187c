// Grid-kill table geometry: distances with dead seats and horses, attack
// range, the targets of each card kind, and when a card may be played.
#include <gtest/gtest.h>

#include "games/gridkill/gridkill_game.h"
#include "support/gridkill_fixture.h"

namespace gridkill::targets_test {

using namespace gridkill_fixture;

// Runs the table geometry and the play rules on a five-seat ring, one table of cases per test.
// Each case starts from a new arranged() game, changes only what it needs, and asks one question
// of distance, validTargets or canPlay. Distance comes first because sha and shunshou take their
// targets from it, and canPlay in turn refuses a sha that has no target. Checks after each loop
// cover states that build on one another, so their order matters.
TEST(GridKillDistance, CountsLivingSeatsAndHorses) {
    struct Case {
        const char* name;
        std::vector<int> dead;
        int minusAt;  // seat wearing a minus horse, or -1
        int plusAt;   // seat wearing a plus horse, or -1
        int from;
        int to;
        int expected;
    };
    // The ring is measured the short way round, so 0 to 4 is 1. A minus horse counts for the seat
    // measuring and a plus horse for the seat measured. Seat 0 with a minus horse is 2 - 1 = 1
    // from seat 2, but stays at 1 from seat 1 instead of reaching 0. A dead seat at either end
    // gives 99.
    const Case cases[] = {
        {"same seat", {}, -1, -1, 2, 2, 0},
        {"two apart", {}, -1, -1, 0, 2, 2},
        {"neighbours across seat 0", {}, -1, -1, 0, 4, 1},
        {"a dead seat between", {1}, -1, -1, 0, 2, 1},
        {"minus horse never below 1", {}, 0, -1, 0, 1, 1},
        {"minus horse shortens", {}, 0, -1, 0, 2, 1},
        {"plus horse on an adjacent target", {}, -1, 1, 0, 1, 2},
        {"to a dead seat", {3}, -1, -1, 0, 3, 99},
        {"from a dead seat", {3}, -1, -1, 3, 0, 99},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        for (int s : c.dead) g.players[s].dead = true;
        if (c.minusAt >= 0) equip(g, c.minusAt, idOf("horseMinus"));
        if (c.plusAt >= 0) equip(g, c.plusAt, idOf("horsePlus"));
        EXPECT_EQ(distance(g, c.from, c.to), c.expected) << c.name;
    }
    Game g = arranged();
    EXPECT_EQ(attackRange(g.players[0]), 1);
    equip(g, 0, idOf("fangtian"));
    EXPECT_EQ(attackRange(g.players[0]), 4);
    // Range 4 covers every living seat here, so only the 99 given for a dead seat can put seat 3
    // out of reach.
    g.players[3].dead = true;
    EXPECT_FALSE(inAttackRange(g, 0, 3));
    // Distance to oneself is 0, within any range, so the seat itself has to be excluded
    // separately.
    EXPECT_FALSE(inAttackRange(g, 0, 0));
    EXPECT_TRUE(inAttackRange(g, 0, 2));
}

TEST(GridKillTargets, EachKindListsItsSeats) {
    struct Case {
        const char* name;
        const char* kind;
        void (*arrange)(Game&);
        std::vector<int> expected;
    };
    // A jiedao target packs two seats into one number, holder * 5 + victim.
    const Case cases[] = {
        {"sha reaches the neighbours", "sha", [](Game&) {}, {1, 4}},
        {"sha with the qilin reaches all", "sha", [](Game& g) { equip(g, 0, idOf("qilin")); }, {1, 2, 3, 4}},
        {"sha skips the dead", "sha", [](Game& g) { g.players[1].dead = true; }, {2, 4}},
        {"juedou at anyone", "juedou", [](Game&) {}, {1, 2, 3, 4}},
        {"guohe at seats with nothing", "guohe", [](Game&) {}, {1, 2, 3, 4}},
        {"le also where one waits", "le", [](Game& g) { addJudge(g, 2, idOf("le")); }, {1, 2, 3, 4}},
        {"shunshou at distance 1", "shunshou", [](Game&) {}, {1, 4}},
        {"shunshou blocked by a plus horse", "shunshou", [](Game& g) { equip(g, 1, idOf("horsePlus")); }, {4}},
        {"jiedao: each holder's first victim",
         "jiedao",
         [](Game& g) {
             // Seat 1 reaches 0 and 2; seat 0 is the user, so its victim is 2 and the target 7.
             // Seat 3 reaches further and its first victim in seat order is 1, giving 16.
             equip(g, 1, idOf("crossbow"));
             equip(g, 3, idOf("hanbing"));
         },
         {1 * 5 + 2, 3 * 5 + 1}},
        {"jiedao: a holder that reaches only the user gives nothing",
         "jiedao",
         [](Game& g) {
             // The plus horse moves seat 2 to distance 2, beyond the crossbow's range of 1, which
             // leaves seat 1 only the user.
             equip(g, 1, idOf("crossbow"));
             equip(g, 2, idOf("horsePlus"));
         },
         {}},
        {"self cards name the user", "wuzhong", [](Game&) {}, {0}},
        {"nanman names the user", "nanman", [](Game&) {}, {0}},
        {"shan has none", "shan", [](Game&) {}, {}},
        {"equipment has none", "bagua", [](Game&) {}, {}},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        c.arrange(g);
        EXPECT_EQ(validTargets(g, 0, deckCard(idOf(c.kind))), c.expected) << c.name;
    }
}

TEST(GridKillTargets, CanPlayFollowsTheLimits) {
    struct Case {
        const char* name;
        const char* kind;
        void (*arrange)(Game&);
        bool expected;
    };
    const Case cases[] = {
        {"first sha", "sha", [](Game&) {}, true},
        {"second sha", "sha", [](Game& g) { g.players[0].shaUsed = 1; }, false},
        {"second sha with the crossbow", "sha",
         [](Game& g) {
             g.players[0].shaUsed = 1;
             equip(g, 0, idOf("crossbow"));
         },
         true},
        {"sha with nobody in range", "sha",
         [](Game& g) {
             // Two different horse cards push both neighbours to distance 2. Seats 2 and 3 are
             // already that far, so range 1 finds nobody.
             equip(g, 1, idsOf("horsePlus")[0]);
             equip(g, 4, idsOf("horsePlus")[1]);
         },
         false},
        {"tao at full health", "tao", [](Game&) {}, false},
        {"tao when hurt", "tao", [](Game& g) { g.players[0].hp = 3; }, true},
        {"shan never", "shan", [](Game&) {}, false},
        {"wuxie never", "wuxie", [](Game&) {}, false},
        {"equipment always", "renwang", [](Game& g) { equip(g, 0, idOf("bagua")); }, true},
        {"a dead seat never", "wuzhong", [](Game& g) { g.players[0].dead = true; }, false},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        c.arrange(g);
        EXPECT_EQ(canPlay(g, 0, deckCard(idOf(c.kind))), c.expected) << c.name;
    }

    // The zhangba spear needs two hand cards and the turn's sha.
    Game g = arranged();
    // The hand grows step by step from here: one card is too few for the spear, two are enough.
    equip(g, 0, idOf("zhangba"));
    give(g, 0, {idOf("tao")});
    EXPECT_FALSE(hasZhangba(g, 0));
    give(g, 0, {idOf("shan")});
    EXPECT_TRUE(canUseZhangba(g, 0));
    // A tao at full health and a shan cannot be played, so the list is empty while the spear is
    // usable. Callers must ask canUseZhangba as well.
    EXPECT_EQ(playableCards(g, 0), std::vector<int>{});
    g.players[0].shaUsed = 1;
    // hasZhangba looks at the spear and the hand; only canUseZhangba also counts the sha already
    // used.
    EXPECT_TRUE(hasZhangba(g, 0));
    EXPECT_FALSE(canUseZhangba(g, 0));
}

}  // namespace gridkill::targets_test
