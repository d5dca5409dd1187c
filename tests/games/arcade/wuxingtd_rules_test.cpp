// The five-element tower defence without a screen: the map table, tower and
// enemy numbers, wave lists, the damage rule, shields, rabbits, the end rules
// and a seeded soak of whole levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "games/arcade/wuxingtd/wuxingtd_game.h"

namespace wuxingtd_test {

using namespace wuxingtd;

// Seeding comes before startLevel, so whatever the level start draws at random already follows the
// seed. Equal arguments then give equal games, which the soak tests rely on.
Game newLevel(int map, bool endless = false, std::uint32_t seed = 1) {
    Game g;
    seedGame(g, seed);
    startLevel(g, map, endless);
    return g;
}

// An enemy of a kind and element standing at a distance on path 0.
Enemy& stand(Game& g, int kind, int element, float distance, float hp = 1000, float speed = 0) {
    // The caller gets a reference into g.enemies. It holds until the list next grows or shrinks,
    // so tests that place several enemies, or step through a birth, go back to g.enemies[i]
    // instead of keeping it.
    Enemy e;
    e.id = g.nextId++;
    e.kind = kind;
    e.element = element;
    e.name = enemyName(kind, element);
    e.distance = distance;
    // The screen position is derived from the distance, so the two agree from the start. A test
    // that changes distance later leaves x and y to the next step.
    const PointF p = pointOnPath(g.paths[0], distance);
    e.x = p.x;
    e.y = p.y;
    e.speed = speed;
    // Hit points are given directly and bypass enemyHp(), which keeps the expected damage numbers
    // free of map and wave scaling.
    e.hp = e.maxHp = hp;
    e.radius = static_cast<float>(enemyTable[static_cast<std::size_t>(kind)].radius);
    e.bounty = enemyTable[static_cast<std::size_t>(kind)].bounty;
    e.livesCost = enemyTable[static_cast<std::size_t>(kind)].livesCost;
    g.enemies.push_back(e);
    return g.enemies.back();
}

TEST(WuxingTdMaps, ThreeMapsWithTheirPaths) {
    const std::vector<LevelMap>& maps = levelMaps();
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].name, "第一关 · 一线天");
    EXPECT_EQ(maps[1].name, "第二关 · 双岔口");
    EXPECT_EQ(maps[2].name, "第三关 · 蛇形回廊");
    // Columns are start coins, lives, number of waves and number of paths.
    const int expect[3][4] = {{220, 20, 8, 1}, {240, 20, 10, 2}, {260, 22, 12, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(maps[i].startCoins, expect[i][0]);
        EXPECT_EQ(maps[i].lives, expect[i][1]);
        EXPECT_EQ(maps[i].waves, expect[i][2]);
        ASSERT_EQ(static_cast<int>(maps[i].paths.size()), expect[i][3]);
        for (const std::vector<GridPoint>& path : maps[i].paths) {
            ASSERT_EQ(path.size(), 8u);
            EXPECT_EQ(path.front().col, 0);
            EXPECT_EQ(path.back().col, 13);
            // Neighbouring corners must share a column or a row, so each stretch of a path is
            // straight along one axis.
            for (std::size_t k = 1; k < path.size(); ++k)
                EXPECT_TRUE(path[k].col == path[k - 1].col || path[k].row == path[k - 1].row) << i << " " << k;
        }
    }
    const std::vector<GridPoint> second{{0, 7}, {3, 7}, {3, 5}, {7, 5}, {7, 7}, {11, 7}, {11, 5}, {13, 5}};
    EXPECT_EQ(maps[1].paths[1], second);
    // Both paths of the second map join at corner 6. As the last corner lies in column 13 and must
    // share a row with this one, both end on (13, 5).
    EXPECT_EQ(maps[1].paths[0][6], (GridPoint{11, 5}));
    EXPECT_EQ(maps[1].paths[1][6], (GridPoint{11, 5}));
    const std::vector<GridPoint> first{{0, 1}, {2, 1}, {2, 4}, {6, 4}, {6, 1}, {10, 1}, {10, 6}, {13, 6}};
    EXPECT_EQ(maps[0].paths[0], first);
    const std::vector<GridPoint> snake{{0, 1}, {12, 1}, {12, 3}, {2, 3}, {2, 5}, {12, 5}, {12, 7}, {13, 7}};
    EXPECT_EQ(maps[2].paths[0], snake);
}

TEST(WuxingTdRules, TowerStatsCostsAndRefunds) {
    const TowerStats metal3 = towerStats(kMetal, 3);
    EXPECT_NEAR(metal3.damage, 33.12f, 1e-4);
    EXPECT_NEAR(metal3.range, 163.68f, 1e-4);
    EXPECT_NEAR(metal3.rate, 1.518f, 1e-5);
    EXPECT_NEAR(towerStats(kFire, 1).burnDps, 14.7f, 1e-4);
    EXPECT_NEAR(towerStats(kEarth, 1).patchDps, 17.6f, 1e-4);
    // slowFactor multiplies the walking speed, so 0.39 leaves 39 percent of it and the 1.0 of a
    // metal tower means no slowing.
    EXPECT_FLOAT_EQ(towerStats(kWater, 3).slowFactor, 0.39f);
    EXPECT_FLOAT_EQ(towerStats(kMetal, 1).slowFactor, 1.0f);
    EXPECT_FLOAT_EQ(towerStats(kWood, 2).poisonDps, 10.0f);
    // One row per element: the price from level 1 to 2, then from 2 to 3. For fire, which costs
    // 85, these are 68 and 102, or 0.8 and 1.2 times the price. At level 3 there is nothing left
    // to buy and the cost is 0.
    const int upgrades[5][2] = {{48, 72}, {56, 84}, {52, 78}, {68, 102}, {60, 90}};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(upgradeCost(e, 1), upgrades[e][0]);
        EXPECT_EQ(upgradeCost(e, 2), upgrades[e][1]);
        EXPECT_EQ(upgradeCost(e, 3), 0);
    }
    // The refund is 70 percent of all gold put into the tower, rounded down: 255 x 0.7 = 178.5
    // gives 178.
    EXPECT_EQ(sellRefund(85 + 68 + 102), 178);
    EXPECT_EQ(sellRefund(60), 42);
}

TEST(WuxingTdRules, BuildUpgradeAndSellMoveTheGold) {
    Game g = newLevel(0);
    EXPECT_FALSE(canBuild(g, 0, 1));  // the path start
    ASSERT_TRUE(canBuild(g, 0, 3));
    ASSERT_TRUE(placeTower(g, 0, 3, kFire));
    EXPECT_EQ(g.gold, 220 - 85);
    EXPECT_FALSE(placeTower(g, 0, 3, kMetal));  // occupied
    // Works without selecting anything first, because placing a tower also selects it.
    EXPECT_TRUE(upgradeSelected(g));
    EXPECT_EQ(g.gold, 220 - 85 - 68);
    EXPECT_FALSE(upgradeSelected(g));  // 102 is more than 67
    EXPECT_EQ(g.towers[0].level, 2);
    const int id = g.towers[0].id;
    EXPECT_EQ(sellTower(g, id), 107);  // floor(153 x 0.7)
    // The id is gone after the first sale, so selling again pays nothing. The sale also frees the
    // cell and clears the selection, as the lines below check.
    EXPECT_EQ(sellTower(g, id), 0);
    EXPECT_TRUE(g.towers.empty());
    EXPECT_TRUE(canBuild(g, 0, 3));
    EXPECT_EQ(g.selectedTower, -1);
    EXPECT_FALSE(upgradeSelected(g));
}

TEST(WuxingTdRules, EnemyHitPointsByMapAndWave) {
    // The arguments are kind, map index, wave and endless mode.
    EXPECT_EQ(enemyHp(kSheep, 0, 1, false), 70);
    EXPECT_EQ(enemyHp(kGreatBeast, 2, 5, false), 1958);
    EXPECT_EQ(enemyHp(kSheep, 2, 20, true), 530);
    EXPECT_STREQ(enemyName(kPhantom, kEarth), "犬");
    EXPECT_STREQ(enemyName(kGreatBeast, kWater), "鳄");
    EXPECT_STREQ(enemyName(kSheep, kNoElement), "羊");
    // A kind outside the table falls back to the sheep's name, whatever the element.
    EXPECT_STREQ(enemyName(12, 1), "羊");
}

struct WaveCounts {
    int wave, sheep, horses, oxen, martens, elephants, phantoms, beasts, turtles, total;
};

TEST(WuxingTdRules, WaveCompositionNormalMode) {
    const WaveCounts table[] = {
        {1, 6, 0, 0, 0, 0, 0, 0, 0, 6},      {2, 7, 4, 0, 0, 0, 0, 0, 0, 11},   {3, 8, 5, 2, 2, 0, 0, 0, 0, 17},
        {4, 9, 6, 3, 2, 4, 2, 0, 0, 26},     {5, 11, 7, 3, 3, 5, 2, 1, 2, 34},  {6, 12, 7, 4, 3, 6, 2, 0, 2, 36},
        {8, 14, 9, 5, 4, 7, 3, 0, 3, 45},    {10, 17, 11, 6, 5, 9, 4, 2, 3, 57}, {12, 19, 12, 7, 5, 10, 4, 0, 4, 61},
    };
    // The second map has ten waves, yet wave 12 is asked for as well: buildWave works from the
    // wave number and does not stop at the map's count.
    for (const WaveCounts& row : table) {
        Game g = newLevel(1);
        const std::vector<SpawnEntry> list = buildWave(g, row.wave);
        int count[kEnemyKinds] = {};
        for (const SpawnEntry& e : list) ++count[e.kind];
        EXPECT_EQ(count[kSheep], row.sheep) << row.wave;
        EXPECT_EQ(count[kHorse], row.horses) << row.wave;
        EXPECT_EQ(count[kOx], row.oxen) << row.wave;
        EXPECT_EQ(count[kMarten], row.martens) << row.wave;
        EXPECT_EQ(count[kElephant], row.elephants) << row.wave;
        EXPECT_EQ(count[kPhantom], row.phantoms) << row.wave;
        EXPECT_EQ(count[kGreatBeast], row.beasts) << row.wave;
        EXPECT_EQ(count[kTurtle], row.turtles) << row.wave;
        EXPECT_EQ(count[kRabbit], 0);
        // The total catches a kind that has no column in the table, such as a young rabbit
        // slipping into the list.
        EXPECT_EQ(static_cast<int>(list.size()), row.total) << row.wave;
        // The list must come sorted by time, with ties allowed.
        for (std::size_t k = 1; k < list.size(); ++k) EXPECT_LE(list[k - 1].time, list[k].time) << row.wave;
    }
}

TEST(WuxingTdRules, EndlessWavesAddRabbits) {
    // Entry 0 is padding so that the index is the wave number. Rabbits come in pairs: two from
    // wave 3, four from wave 7, six from wave 14 and eight at wave 20.
    const int rabbits[21] = {0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 8};
    for (int n = 1; n <= 20; ++n) {
        Game g = newLevel(2, true);
        int count = 0;
        for (const SpawnEntry& e : buildWave(g, n))
            if (e.kind == kRabbit) {
                ++count;
                EXPECT_EQ(e.element, kFire);
            }
        EXPECT_EQ(count, rabbits[n]) << n;
    }
}

TEST(WuxingTdRules, WaveOneTimesAndLanes) {
    // The first enemy comes at 0.6 s and the rest follow 0.8 s apart. On a map with two paths the
    // lanes alternate 0, 1, 0, 1; with one path they all stay 0.
    const float times[] = {0.6f, 1.4f, 2.2f, 3.0f, 3.8f, 4.6f};
    Game two = newLevel(1);
    const std::vector<SpawnEntry> list = buildWave(two, 1);
    ASSERT_EQ(list.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(list[i].time, times[i], 1e-5);
        EXPECT_EQ(list[i].lane, static_cast<int>(i % 2));
        EXPECT_EQ(list[i].element, kNoElement);
    }
    Game one = newLevel(0);
    for (const SpawnEntry& e : buildWave(one, 1)) EXPECT_EQ(e.lane, 0);
}

TEST(WuxingTdRules, EarlyCallPaysAndMergesTheNextWave) {
    Game g = newLevel(0);
    EXPECT_EQ(earlyCallBonus(g), 0);
    ASSERT_TRUE(startWave(g));
    // 40 steps of 0.05 s make 2.0 s. The enemies due at 0.6 and 1.4 are out, while the one due at
    // 2.2 and the three after it still wait in the queue.
    for (int i = 0; i < 40; ++i) step(g, 0.05f);
    ASSERT_EQ(g.enemies.size(), 2u);
    ASSERT_EQ(g.spawnQueue.size(), 4u);
    EXPECT_EQ(earlyCallBonus(g), 15);
    const int gold = g.gold;
    ASSERT_TRUE(startWave(g));
    EXPECT_EQ(g.gold, gold + 15);
    EXPECT_EQ(g.wave, 2);
    EXPECT_EQ(g.spawnQueue.size(), 4u + 11u);
    // Entries carry no wave number, so wave 2 is told apart by what wave 1 cannot contain: a
    // horse, a time after its last entry at 4.6, or a sheep near 2.6, which falls between its
    // entries at 2.2 and 3.0.
    float firstOfWave2 = 1e9f;
    for (const SpawnEntry& e : g.spawnQueue)
        if (e.kind == kHorse || e.time > 4.7f || (e.kind == kSheep && e.time > 2.55f && e.time < 2.65f))
            firstOfWave2 = std::min(firstOfWave2, e.time);
    // The new wave's times are shifted by the current time: 2.0 + 0.6 = 2.6. The merged queue must
    // then be in time order again, which the next line checks.
    EXPECT_NEAR(firstOfWave2, 2.6f, 1e-4);
    for (std::size_t k = 1; k < g.spawnQueue.size(); ++k) EXPECT_LE(g.spawnQueue[k - 1].time, g.spawnQueue[k].time);
    // A third call at once: its bonus text replaces the one still rising
    // at the same spot instead of printing over it.
    const int bonus = earlyCallBonus(g);
    ASSERT_GT(bonus, 0);
    ASSERT_TRUE(startWave(g));
    // The bonus was read before the call, because starting the wave changes the state it is worked
    // out from. One matching text must be left, and it must show the newest amount.
    std::vector<std::string> early;
    for (const FloatingText& t : g.texts)
        if (t.key == "ui.wuxing_td.wave_early") early.push_back(t.text);
    EXPECT_EQ(early, std::vector<std::string>{std::to_string(bonus)});
}

TEST(WuxingTdRules, WaveCallsStopAtTheMapsCount) {
    Game g = newLevel(0);
    // The first map has 8 waves, and calling them back to back without a step is allowed. The
    // ninth call is refused and leaves the wave number at 8.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(startWave(g));
    EXPECT_FALSE(startWave(g));
    EXPECT_EQ(g.wave, 8);
    Game endless = newLevel(0, true);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(startWave(endless));
}

// The multiplier is the expected loss of hit points divided by the damage passed in.
struct DamageCase {
    const char* what;
    int tower, kind, element;
    float multiplier;
};

TEST(WuxingTdRules, DamageRuleAsOneTable) {
    // An element that overcomes the enemy's deals 1.5 times the damage, one that is overcome by it
    // 0.7 times, and the same element or none 1.0. Water on both kinds of rabbit stands apart with
    // 2.0.
    const DamageCase cases[] = {
        {"water on rabbit", kWater, kRabbit, kFire, 2.0f},
        {"water on young rabbit", kWater, kYoungRabbit, kFire, 2.0f},
        {"wood on ox", kWood, kOx, kWood, 1.0f},
        {"metal on elephant", kMetal, kElephant, kMetal, 1.0f},
        {"fire on elephant", kFire, kElephant, kMetal, 1.5f},
        {"metal on horse", kMetal, kHorse, kFire, 0.7f},
        {"earth on sheep", kEarth, kSheep, kNoElement, 1.0f},
        {"water on sheep", kWater, kSheep, kNoElement, 1.0f},
        {"wood on marten", kWood, kMarten, kEarth, 1.5f},
        {"earth on marten", kEarth, kMarten, kEarth, 1.0f},
        {"earth on water phantom revealed", kEarth, kPhantom, kWater, 1.5f},
    };
    for (const DamageCase& c : cases) {
        Game g = newLevel(0);
        Enemy& e = stand(g, c.kind, c.element, 100);
        // The clock is at 0, so a reveal until 10 keeps the phantom row from being treated as
        // hidden.
        e.revealedUntil = 10;
        damageEnemy(g, e, 10, c.tower, true);
        EXPECT_NEAR(1000 - e.hp, 10 * c.multiplier, 1e-3) << c.what;
    }
}

TEST(WuxingTdRules, HiddenEarthPhantomOnlyFallsToWood) {
    Game g = newLevel(0);
    Enemy& dog = stand(g, kPhantom, kEarth, 100, 400);
    EXPECT_EQ(dog.name, "犬");
    // Every element but wood. The hits must change neither the hit points nor the reveal time.
    for (int tower : {kMetal, kWater, kFire, kEarth}) {
        EXPECT_FALSE(targetable(g, dog, tower));
        damageEnemy(g, dog, 40, tower, false);
        EXPECT_FLOAT_EQ(dog.hp, 400) << tower;
        EXPECT_FLOAT_EQ(dog.revealedUntil, 0);
    }
    EXPECT_TRUE(targetable(g, dog, kWood));
    damageEnemy(g, dog, 40, kWood, false);
    // Wood overcomes earth, so 40 x 1.5 = 60 comes off 400. The same hit reveals the dog for 3
    // seconds.
    EXPECT_FLOAT_EQ(dog.hp, 340);
    EXPECT_FLOAT_EQ(dog.revealedUntil, g.now + 3);
    // Revealed, it takes every tower's hits and each one extends the reveal.
    EXPECT_TRUE(targetable(g, dog, kMetal));
    // Still inside the first reveal, which runs to 3. The metal hit deals a plain 10 and moves the
    // end to 2 + 3 = 5.
    g.now = 2;
    damageEnemy(g, dog, 10, kMetal, true);
    EXPECT_FLOAT_EQ(dog.hp, 330);
    EXPECT_FLOAT_EQ(dog.revealedUntil, 5);
}

TEST(WuxingTdRules, ShieldTakesTheHitFirst) {
    Game g = newLevel(0);
    Enemy& sheep = stand(g, kSheep, kNoElement, 100, 100);
    sheep.shield = 25;
    // The shield swallows 25 of the 40 and the remaining 15 reach the hit points: 100 - 15 = 85.
    damageEnemy(g, sheep, 40, kMetal, true);
    EXPECT_FLOAT_EQ(sheep.shield, 0);
    EXPECT_FLOAT_EQ(sheep.hp, 85);
}

TEST(WuxingTdRules, KillPaysBountyKillAndMerit) {
    Game g = newLevel(0);
    Enemy& horse = stand(g, kHorse, kFire, 100, 5);
    const int gold = g.gold;
    damageEnemy(g, horse, 10, kWater, false);
    EXPECT_TRUE(horse.dead);
    EXPECT_EQ(g.gold, gold + 9);
    EXPECT_EQ(g.kills, 1);
    EXPECT_EQ(g.merit, 90);
    // No step has run, so the dead horse is still in the list and the reference still holds. The
    // dead flag is what stops a second payment.
    damageEnemy(g, horse, 10, kWater, false);  // no second bounty
    EXPECT_EQ(g.kills, 1);
}

TEST(WuxingTdRules, TwoTurtlesAddSixtyPerSecondCappedAtSixty) {
    Game g = newLevel(0);
    // Set by hand, with no wave called, so the board holds just the enemies placed here.
    g.state = kBattle;
    stand(g, kTurtle, kEarth, 300);
    stand(g, kTurtle, kEarth, 320);
    stand(g, kSheep, kNoElement, 310);
    step(g, 0.05f);
    // Two turtles give 60 per second together, so one step of 0.05 s adds 3.
    EXPECT_NEAR(g.enemies[2].shield, 3.0f, 1e-5);
    // 31 steps would add up to 93, so this run has to hit the cap of 60.
    for (int i = 0; i < 30; ++i) step(g, 0.05f);
    EXPECT_FLOAT_EQ(g.enemies[2].shield, 60);
    // Out of every turtle's reach the shield fades by 20 per second.
    g.enemies.erase(g.enemies.begin(), g.enemies.begin() + 2);
    step(g, 0.05f);
    // With both turtles erased the sheep has moved to index 0. One step takes off 20 x 0.05 = 1.
    EXPECT_NEAR(g.enemies[0].shield, 59.0f, 1e-4);
}

TEST(WuxingTdRules, PoisonHasNoKillCheckTheNextHitPays) {
    Game g = newLevel(0);
    g.state = kBattle;
    Enemy& ox = stand(g, kOx, kWood, 100, 1, 10);
    ox.poisonUntil = 5;
    // 40 per second over one step is 2, more than the ox's single hit point. Hit points fall below
    // zero, but dead stays false until damageEnemy() runs its kill check.
    ox.poisonDps = 40;
    step(g, 0.05f);
    ASSERT_EQ(g.enemies.size(), 1u);
    EXPECT_LT(g.enemies[0].hp, 0);
    EXPECT_FALSE(g.enemies[0].dead);
    EXPECT_EQ(g.kills, 0);
    damageEnemy(g, g.enemies[0], 1, kMetal, true);
    EXPECT_TRUE(g.enemies[0].dead);
    EXPECT_EQ(g.kills, 1);
}

TEST(WuxingTdRules, RabbitDashEndsAtExactlyThreeCells) {
    Game g = newLevel(0);
    g.state = kBattle;
    g.speed = 2;
    stand(g, kRabbit, kFire, 0, 1000, 94);
    // At game speed 2 a step counts as 0.1 s, and a dash runs at three times the walking speed: 94
    // x 3 x 0.1 = 28.2. Six steps reach 169.2, and the seventh is cut short at 186, three cells of
    // 62.
    for (int i = 0; i < 7; ++i) step(g, 0.05f);  // 6 x 28.2, then the last 16.8
    const Enemy& r = g.enemies[0];
    EXPECT_FLOAT_EQ(r.distance, 186.0f);
    EXPECT_FALSE(r.dashing);
    ASSERT_EQ(g.enemies.size(), 3u);
    EXPECT_EQ(g.enemies[1].kind, kYoungRabbit);
    // The two young are born 12 and 56 behind the mother, with 0.4 of her hit points. Each grows
    // up 310 further along, which is five cells.
    EXPECT_FLOAT_EQ(g.enemies[1].distance, 174.0f);
    EXPECT_FLOAT_EQ(g.enemies[2].distance, 130.0f);
    EXPECT_FLOAT_EQ(g.enemies[1].maxHp, 400.0f);
    EXPECT_FLOAT_EQ(g.enemies[1].growAt, 174.0f + 310.0f);
    // It rests 1.3191489 s before it dashes again.
    for (int i = 0; i < 13; ++i) step(g, 0.05f);
    // 13 steps make 1.3 s, just short of the rest, and the 14th passes it. That step starts the
    // dash but does not move the rabbit yet, so the distance is still 186.
    EXPECT_FALSE(g.enemies[0].dashing);
    step(g, 0.05f);
    EXPECT_TRUE(g.enemies[0].dashing);
    EXPECT_FLOAT_EQ(g.enemies[0].distance, 186.0f);
}

TEST(WuxingTdRules, SlowedRabbitDashesAtThreeTimesItsSlowedPace) {
    Game g = newLevel(0);
    g.state = kBattle;
    Enemy& r = stand(g, kRabbit, kFire, 10, 1000, 94);
    r.slowUntil = 100;
    r.slowFactor = 0.5f;
    step(g, 0.05f);
    // Slowing halves 94 to 47 before the dash triples it, so one step covers 7.05.
    EXPECT_NEAR(g.enemies[0].distance, 10 + 3 * 47 * 0.05f, 1e-4);
}

TEST(WuxingTdRules, NoBirthAtTwoHundredRabbits) {
    Game g = newLevel(2);
    g.state = kBattle;
    // One pixel short of the 186 at which a dash ends, so the next step ends it and would normally
    // bring a birth.
    stand(g, kRabbit, kFire, 100, 1000, 94).dashDistance = 185;
    // A copy, because the loop below grows the list and because the second game starts from the
    // same mother.
    const Enemy mother = g.enemies[0];
    // With the mother this makes 200. The young stand still and their growAt is out of reach, so
    // none of them turns into an adult during the step.
    for (int i = 0; i < 199; ++i) stand(g, kYoungRabbit, kFire, 1000, 1000, 0).growAt = 1e9f;
    step(g, 0.05f);
    EXPECT_FALSE(g.enemies[0].dashing);
    EXPECT_EQ(g.enemies.size(), 200u);
    // One fewer, and the dash gives birth.
    Game h = newLevel(2);
    h.state = kBattle;
    h.enemies.push_back(mother);
    h.enemies.back().dashing = true;
    h.enemies.back().dashDistance = 185;
    for (int i = 0; i < 198; ++i) stand(h, kYoungRabbit, kFire, 1000, 1000, 0).growAt = 1e9f;
    step(h, 0.05f);
    // The cap is tested before the birth and the young come in pairs, so 199 rabbits become 201.
    // This is why the soak test below allows one more than the cap.
    EXPECT_EQ(h.enemies.size(), 201u);
}

TEST(WuxingTdRules, YoungRabbitBornNearTheStartGrowsAtThreeTen) {
    Game g = newLevel(0);
    g.state = kBattle;
    Enemy& mother = stand(g, kRabbit, kFire, 6, 500, 94);
    mother.barren = false;
    // Six pixels of the dash are left, so the mother stops at 6 + 6 = 12 and the first young is
    // born 12 behind her, exactly at the path start.
    mother.dashDistance = 180;
    step(g, 0.05f);
    ASSERT_EQ(g.enemies.size(), 3u);
    EXPECT_FLOAT_EQ(g.enemies[0].distance, 12);
    const Enemy young = g.enemies[1];
    EXPECT_FLOAT_EQ(young.distance, 0);
    EXPECT_FLOAT_EQ(young.growAt, 310);
    EXPECT_FLOAT_EQ(young.hp, 200);
    EXPECT_FLOAT_EQ(young.radius, 14);
    // Walk it to 310: it turns into a rabbit with 2.5 x its hit points.
    g.enemies.erase(g.enemies.begin());
    // With the mother erased this drops the second young as well. The one left stands at 309, one
    // pixel short of its growAt, before the step.
    g.enemies.resize(1);
    g.enemies[0].distance = 309;
    step(g, 0.05f);
    EXPECT_EQ(g.enemies[0].kind, kRabbit);
    // 200 x 2.5 = 500 brings back the hit points the mother had. The grown rabbit also takes the
    // adult radius and bounty, and it begins with a dash, not a rest.
    EXPECT_FLOAT_EQ(g.enemies[0].maxHp, 500);
    EXPECT_FLOAT_EQ(g.enemies[0].radius, 16);
    EXPECT_EQ(g.enemies[0].bounty, 12);
    EXPECT_TRUE(g.enemies[0].dashing);
}

TEST(WuxingTdRules, ClearingTheLastWaveWhileLosingTheLastLifeLoses) {
    Game g = newLevel(0);
    // Wave 8 is the last one on this map. The sheep walks 50 x 0.05 = 2.5 in the step and has 0.5
    // to go, so the board empties and the last life goes in the same step. The loss must take
    // precedence.
    g.wave = 8;
    g.waveRunning = true;
    g.state = kBattle;
    g.lives = 1;
    stand(g, kSheep, kNoElement, g.paths[0].total - 0.5f, 100, 50);
    step(g, 0.05f);
    EXPECT_TRUE(g.enemies.empty());
    EXPECT_EQ(g.lives, 0);
    EXPECT_EQ(g.state, kLost);
    // The same without the leak wins.
    Game w = newLevel(0);
    w.wave = 8;
    w.waveRunning = true;
    w.state = kBattle;
    const int gold = w.gold;
    step(w, 0.05f);
    EXPECT_EQ(w.state, kWon);
    // Clearing the last wave pays 65 gold.
    EXPECT_EQ(w.gold, gold + 65);
    // Won and lost freeze the step.
    const float now = w.now;
    step(w, 0.05f);
    EXPECT_FLOAT_EQ(w.now, now);
    EXPECT_FALSE(startWave(w));
}

TEST(WuxingTdRules, EndlessClearReturnsToPreparing) {
    Game g = newLevel(2, true);
    // Far beyond the 12 waves of this map: in endless mode a cleared wave leads back to preparing,
    // not to a win, and the next one can be called.
    g.wave = 30;
    g.waveRunning = true;
    g.state = kBattle;
    step(g, 0.05f);
    EXPECT_EQ(g.state, kPreparing);
    EXPECT_FALSE(g.waveRunning);
    EXPECT_TRUE(startWave(g));
}

TEST(WuxingTdRules, PausedStepChangesNothing) {
    Game g = newLevel(0);
    ASSERT_TRUE(startWave(g));
    g.paused = true;
    step(g, 0.05f);
    EXPECT_FLOAT_EQ(g.now, 0);
    // A pause stops the clock but not building.
    EXPECT_TRUE(placeTower(g, 0, 3, kMetal));
}

TEST(WuxingTdRules, BoltPoisonsARevealedDogButCannotTargetAHiddenFox) {
    Game g = newLevel(0);
    g.state = kBattle;
    const PointF c = cellCentre(0, 3);
    // At the path start (0, 1), 124 px from the tower on (0, 3).
    stand(g, kPhantom, kMetal, 0, 400);
    // Makes sure the enemy is within reach, so that the empty bolt list below comes from the
    // element rule and not from the distance.
    ASSERT_LT(std::hypot(g.enemies[0].x - c.x, g.enemies[0].y - c.y), towerStats(kWood, 1).range + 16);
    ASSERT_TRUE(placeTower(g, 0, 3, kWood));
    step(g, 0.05f);
    EXPECT_TRUE(g.bolts.empty());  // 木 does not overcome 金
    g.enemies[0].element = kEarth;  // now a hidden 犬
    // stand() set the name when the enemy was made, so changing the element means changing the
    // name too.
    g.enemies[0].name = "犬";
    // Half a second gives the tower time to fire and the bolt time to land.
    for (int i = 0; i < 10; ++i) step(g, 0.05f);
    const Enemy& dog = g.enemies[0];
    EXPECT_LT(dog.hp, 400);
    EXPECT_GT(dog.revealedUntil, g.now);
    EXPECT_GT(dog.poisonUntil, g.now);
}

TEST(WuxingTdRules, EarthTowerWaitsForItsPatchToExpire) {
    Game g = newLevel(0);
    g.state = kBattle;
    ASSERT_TRUE(placeTower(g, 0, 3, kEarth));
    // Enough hit points to outlive the whole test, so the tower has a target throughout.
    Enemy& ox = stand(g, kOx, kWood, 0, 100000);
    // Placed by hand 30 px beside the tower instead of on the path.
    ox.x = g.towers[0].x + 30;
    ox.y = g.towers[0].y;
    step(g, 0.05f);
    ASSERT_EQ(g.patches.size(), 1u);
    // Ids tell an old patch from a new one, since the count is 1 both before and after the change.
    const int first = g.patches[0].id;
    for (int i = 0; i < 63; ++i) step(g, 0.05f);  // 3.2 s less a frame
    ASSERT_EQ(g.patches.size(), 1u);
    EXPECT_EQ(g.patches[0].id, first);
    // 66 further steps in all make 3.3 s, past the 3.2 s of the patch, so the old one is gone and
    // a new one lies there.
    for (int i = 0; i < 3; ++i) step(g, 0.05f);
    ASSERT_EQ(g.patches.size(), 1u);
    EXPECT_NE(g.patches[0].id, first);
}

TEST(WuxingTdRules, DemoSetUps) {
    Game g = newLevel(0);
    setupDemo(g, Demo::Phantoms);
    // 9999 less 60 for the metal tower and 75 for the earth tower.
    EXPECT_EQ(g.gold, 9864);
    EXPECT_EQ(g.state, kBattle);
    EXPECT_FALSE(g.waveRunning);
    ASSERT_EQ(g.towers.size(), 2u);
    EXPECT_EQ(g.towers[0].element, kMetal);
    EXPECT_EQ(g.towers[1].element, kEarth);
    ASSERT_EQ(g.enemies.size(), 2u);
    EXPECT_EQ(g.enemies[0].name, "豕");
    EXPECT_EQ(g.enemies[1].name, "犬");
    const float x0 = g.enemies[0].x, y0 = g.enemies[0].y;
    // Five seconds of fighting. The position checks after it show that the demo enemies stand
    // still while they are shot at.
    for (int i = 0; i < 100; ++i) step(g, 0.05f);
    ASSERT_EQ(g.enemies.size(), 2u);
    EXPECT_FLOAT_EQ(g.enemies[0].x, x0);
    EXPECT_FLOAT_EQ(g.enemies[0].y, y0);
    EXPECT_LT(g.enemies[0].hp, 400);      // 金 reveals and wounds 豕
    // Neither metal nor earth overcomes earth, so the dog stays hidden and unhurt.
    EXPECT_FLOAT_EQ(g.enemies[1].hp, 400);  // nothing here harms 犬

    Game s = newLevel(0);
    setupDemo(s, Demo::Shield);
    EXPECT_EQ(s.gold, 9999 - 60);
    EXPECT_EQ(s.enemies.size(), 3u);
    // The column and row -1 mean that no cell is selected.
    EXPECT_EQ(s.selectedCell, (GridPoint{-1, -1}));
    Game r = newLevel(0);
    setupDemo(r, Demo::Rabbits);
    EXPECT_EQ(r.towers[0].element, kEarth);
    EXPECT_TRUE(r.enemies[0].barren);
    EXPECT_FALSE(r.enemies[2].barren);
}

// A simple player: builds the next element of the cycle on the free cell
// nearest to the camp end of the paths, upgrades with spare gold, and calls
// each wave once the last one has walked out.
void scriptFrame(Game& g, int& nextElement) {
    // nextElement moves on only when a tower is really placed, so the player saves up for the next
    // element instead of skipping a dear one.
    const int element = nextElement % 5;
    if (g.gold >= towerTable[static_cast<std::size_t>(element)].cost) {
        // Takes the first free cell in list order, and the break limits building to one tower per
        // frame.
        for (const GridPoint& cell : g.buildableCells)
            if (!isOccupied(g, cell.col, cell.row) && placeTower(g, cell.col, cell.row, element)) {
                ++nextElement;
                break;
            }
    } else if (!g.towers.empty() && g.gold > 200) {
        g.selectedTower = g.towers[static_cast<std::size_t>(nextElement) % g.towers.size()].id;
        upgradeSelected(g);
    }
    // An empty queue is enough to call the next wave. Enemies of the last one may still be
    // walking, so waves overlap.
    if (canStartWave(g) && (!g.waveRunning || g.spawnQueue.empty())) startWave(g);
}

// Returns one status line per frame, so two runs can be compared over their whole course and not
// just by their result.
std::vector<std::string> soak(int map, bool endless, std::uint32_t seed, int maxFrames) {
    Game g = newLevel(map, endless, seed);
    g.speed = 2;
    std::vector<std::string> lines;
    int nextElement = static_cast<int>(seed % 5);
    int lives = g.lives;
    for (int frame = 0; frame < maxFrames && !finished(g); ++frame) {
        scriptFrame(g, nextElement);
        step(g, 0.05f);
        EXPECT_GE(g.gold, 0);
        // Lives may fall but must not rise from one frame to the next.
        EXPECT_LE(g.lives, lives);
        EXPECT_LE(g.enemies.size(), 250u);
        lives = g.lives;
        lines.push_back(statusLine(g));
        // Stops at the first failure, which would otherwise repeat for thousands of frames.
        if (testing::Test::HasFailure()) break;
    }
    return lines;
}

TEST(WuxingTdSoak, WholeLevelsOnEveryMapRepeatBySeed) {
    for (int map = 0; map < 3; ++map) {
        // Each map has its own seed and is played twice. The runs can match line for line only if
        // everything that shows in the status line follows from the seed and the steps.
        const std::vector<std::string> first = soak(map, false, 11u + map, 30000);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, soak(map, false, 11u + map, 30000)) << map;
    }
    const std::vector<std::string> endless = soak(2, true, 5, 6000);
    EXPECT_EQ(endless, soak(2, true, 5, 6000));
}

TEST(WuxingTdSoak, RabbitsMultiplyUpToTheCap) {
    Game g = newLevel(2, true, 9);
    g.state = kBattle;
    g.speed = 2;
    // Adults spaced 20 apart, so their dashes end and give birth all along the path.
    for (int i = 0; i < 40; ++i) stand(g, kRabbit, kFire, 20.0f * static_cast<float>(i), 1e7f, 94);
    std::size_t most = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        step(g, 0.05f);
        // Whoever reaches the camp leaves; keep the crowd on the board.
        g.lives = 22;
        for (Enemy& e : g.enemies) {
            e.hp = e.maxHp = 1e7f;
            // This map's path runs over 39 cells of 62, or 2418 px, so sending rabbits back past
            // 2000 catches them well before the camp.
            if (e.distance > 2000) e.distance = 0;
        }
        most = std::max(most, g.enemies.size());
        ASSERT_LE(livingRabbits(g), kRabbitCap + 1);
        ASSERT_LE(g.enemies.size(), 250u);
    }
    // Without this the limits above would also pass on a board that hardly filled. The crowd must
    // really have come up to the cap.
    EXPECT_GE(most, 199u);
}

TEST(WuxingTdRules, StatusLine) {
    Game g = newLevel(1);
    // Wave 0 of 10, 240 gold and 20 lives are the second map's starting values from the map table.
    EXPECT_EQ(statusLine(g), "五行塔防 波次0/10 金币240 生命20");
}

}  // namespace wuxingtd_test
