// Fruit slicing's rules: the seeded throw schedule, the cut with its chain,
// bombs in both modes, lives and the clock.
#include <gtest/gtest.h>

#include <vector>

#include "games/arcade/fruitslice/fruitslice_rules.h"

namespace fruittest {

using fruitslice::Event;
using fruitslice::EventKind;
using fruitslice::GameState;
using fruitslice::Item;

// Positive `vy` falls, since y grows downwards. A fruit's kind follows from its id, so id 1 gives
// kind 1 and id 6 gives kind 0; a bomb has kind 0.
Item itemAt(int id, bool bomb, float x, float y, float vy = 0.0f) {
    Item item;
    item.id = id;
    item.bomb = bomb;
    item.kind = bomb ? 0 : id % 6;
    item.x = x;
    item.y = y;
    item.vy = vy;
    return item;
}

// A game with the given items in the field and no wave due soon.
GameState fieldWith(bool timed, std::vector<Item> items) {
    GameState s = fruitslice::newGame(timed, 7);
    s.items = std::move(items);
    // Assumes the items are numbered from 1 without gaps, so that a later wave cannot reuse an id:
    // three items give 4.
    s.nextId = static_cast<int>(s.items.size()) + 1;
    s.spawnTimer = 10.0f;
    return s;
}

std::vector<EventKind> kinds(const std::vector<Event>& events) {
    std::vector<EventKind> out;
    for (const Event& e : events) out.push_back(e.kind);
    return out;
}

int count(const std::vector<Event>& events, EventKind kind) {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
}

TEST(FruitSliceRules, SeedZeroPlaysAsSeedOne) {
    GameState a = fruitslice::newGame(false, 0), b = fruitslice::newGame(false, 1);
    EXPECT_EQ(a.rng, 1u);
    // 300 steps of 0.02 s are 6 s, well past the first wave, so both generators have been drawn
    // from before they are compared.
    for (int i = 0; i < 300; ++i) {
        fruitslice::step(a, 0.02f);
        fruitslice::step(b, 0.02f);
    }
    ASSERT_EQ(a.items.size(), b.items.size());
    EXPECT_EQ(a.rng, b.rng);
    EXPECT_EQ(a.nextId, b.nextId);
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].x, b.items[i].x);
        EXPECT_EQ(a.items[i].y, b.items[i].y);
    }
    // Another seed has to end up elsewhere; otherwise the equal states above would prove nothing
    // about seeding.
    GameState c = fruitslice::newGame(false, 2);
    for (int i = 0; i < 300; ++i) fruitslice::step(c, 0.02f);
    EXPECT_NE(a.rng, c.rng);
}

TEST(FruitSliceRules, StepAdvancesAtMostFiftyMilliseconds) {
    GameState s = fruitslice::newGame(true, 3);
    // 0.2 s is cut to 0.05, so the 60 s clock reads 59.95; a long pause cannot make the items
    // jump.
    fruitslice::step(s, 0.2f);
    EXPECT_FLOAT_EQ(s.elapsed, 0.05f);
    EXPECT_FLOAT_EQ(s.timeLeft, 59.95f);
    fruitslice::step(s, -1.0f);
    EXPECT_FLOAT_EQ(s.elapsed, 0.05f);
}

TEST(FruitSliceRules, FirstWaveComesAfterFortyFiveHundredths) {
    GameState s = fruitslice::newGame(false, 11);
    float firstWave = -1.0f;
    // Steps of 0.01 s find the wave to within one step, hence the tolerance of 0.011 around 0.45.
    for (int i = 0; i < 100 && firstWave < 0; ++i)
        if (count(fruitslice::step(s, 0.01f), EventKind::Spawned) > 0) firstWave = s.elapsed;
    EXPECT_NEAR(firstWave, 0.45f, 0.011f);
    // The next gap is 0.95 s less 0.012 s per second played.
    EXPECT_NEAR(s.spawnTimer, 0.95f - 0.012f * s.elapsed, 0.011f);
}

TEST(FruitSliceRules, NoBombBeforeThreeSecondsNoTripleBeforeFifteen) {
    int bombs = 0, triples = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        GameState s = fruitslice::newGame(true, seed);
        // Nothing is cut here, and in timed mode dropped fruits cost no lives, so each seed plays
        // the full 60 s.
        while (!s.over) {
            const std::vector<Event> events = fruitslice::step(s, 0.05f);
            // One step holds at most one wave: even at 60 s the gap is 0.95 - 0.72 = 0.23 s
            // against a step of 0.05. The count is therefore the wave's size.
            const int spawned = count(events, EventKind::Spawned);
            for (const Event& e : events)
                if (e.kind == EventKind::Spawned && e.bomb) {
                    ++bombs;
                    EXPECT_GT(s.elapsed, 3.0f) << "seed " << seed;
                }
            if (spawned >= 3) {
                ++triples;
                EXPECT_GT(s.elapsed, 15.0f) << "seed " << seed;
            }
            EXPECT_LE(s.items.size(), 8u);
        }
    }
    // Without these two checks the limits above would hold trivially if no bomb or triple was
    // thrown.
    EXPECT_GT(bombs, 0);
    EXPECT_GT(triples, 0);
}

TEST(FruitSliceRules, FullFieldGetsNoWaveButTheClockResets) {
    std::vector<Item> items;
    for (int i = 0; i < 8; ++i) items.push_back(itemAt(i + 1, false, 40.0f + 30.0f * i, 100.0f));
    GameState s = fieldWith(false, items);
    s.spawnTimer = 0.01f;
    const std::uint32_t rng = s.rng;
    const std::vector<Event> events = fruitslice::step(s, 0.05f);
    EXPECT_EQ(count(events, EventKind::Spawned), 0);
    EXPECT_EQ(s.items.size(), 8u);
    // The overrun carries over: 0.01 - 0.05 leaves -0.04, and the gap of 0.9494 brings the timer
    // to 0.9094.
    EXPECT_NEAR(s.spawnTimer, 0.01f - 0.05f + 0.95f - 0.012f * 0.05f, 1e-5f);
    // One generator step, wrapping at 32 bits. The draw is spent even when there is no room, so
    // skipping it would shift everything the seed throws later.
    EXPECT_EQ(s.rng, rng * 1664525u + 1013904223u);  // only the wave-size draw
}

TEST(FruitSliceRules, OneSwipeThroughThreeFruitsBuildsAChain) {
    GameState s =
        fieldWith(false, {itemAt(1, false, 100, 100), itemAt(2, false, 150, 100), itemAt(3, false, 200, 100)});
    const std::vector<Event> events = fruitslice::slice(s, 50, 100, 250, 100);
    ASSERT_EQ(events.size(), 3u);
    // Each fruit is worth 10 and the bonus starts with the third in the chain: 10 + 10 + 15 = 35.
    const int combos[] = {1, 2, 3}, bonuses[] = {0, 0, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, EventKind::Sliced);
        EXPECT_EQ(events[i].itemId, i + 1);
        EXPECT_EQ(events[i].combo, combos[i]);
        EXPECT_EQ(events[i].bonus, bonuses[i]);
    }
    EXPECT_EQ(s.score, 35);
    EXPECT_EQ(s.sliced, 3);
    EXPECT_EQ(s.bestCombo, 3);
    EXPECT_TRUE(s.items.empty());
    // The chain lapses 0.45 s after the last cut.
    for (int i = 0; i < 10; ++i) fruitslice::step(s, 0.05f);
    EXPECT_EQ(s.combo, 0);
}

TEST(FruitSliceRules, ReachIsRadiusPlusSixFromTheSegment) {
    GameState s = fieldWith(false, {itemAt(1, false, 100, 100), itemAt(2, false, 200, 100)});
    // 21 units below the first fruit's centre: touched; the second is 22 past the end.
    EXPECT_EQ(count(fruitslice::slice(s, 60, 121, 178, 121), EventKind::Sliced), 1);
    EXPECT_EQ(s.items.size(), 1u);
    // A zero-length segment acts as a point, here 22 units from the centre and so just outside the
    // reach of 21.
    EXPECT_EQ(count(fruitslice::slice(s, 178, 100, 178, 100), EventKind::Sliced), 0);
}

TEST(FruitSliceRules, BombThenFruitInClassicEndsTheGameAndLeavesTheFruit) {
    GameState s = fieldWith(false, {itemAt(1, true, 100, 100), itemAt(2, false, 150, 100)});
    s.score = 40;
    // The swipe meets the bomb first and cutting stops there, so fruit 2 stays although it lies on
    // the same line.
    const std::vector<Event> events = fruitslice::slice(s, 50, 100, 250, 100);
    EXPECT_EQ(kinds(events), (std::vector<EventKind>{EventKind::BombHit, EventKind::GameOver}));
    EXPECT_EQ(events[1].reason, "bomb");
    EXPECT_EQ(events[1].score, 40);
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.reason, "bomb");
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].id, 2);
    EXPECT_TRUE(fruitslice::slice(s, 50, 100, 250, 100).empty());
    EXPECT_TRUE(fruitslice::step(s, 0.05f).empty());
}

TEST(FruitSliceRules, BombInTimedCostsThirtyNeverBelowZeroAndResetsTheChain) {
    GameState s = fieldWith(true, {itemAt(1, true, 100, 100), itemAt(2, false, 150, 100)});
    s.score = 20;
    // A running chain of 2 would make the next fruit the third, with a bonus of 5; combo 1 and
    // bonus 0 show that the bomb ended it.
    s.combo = 2;
    s.comboTimer = 0.3f;
    const std::vector<Event> events = fruitslice::slice(s, 50, 100, 250, 100);
    EXPECT_EQ(kinds(events), (std::vector<EventKind>{EventKind::BombHit, EventKind::Sliced}));
    EXPECT_EQ(events[1].combo, 1);
    EXPECT_EQ(events[1].bonus, 0);
    // The penalty stops at zero before the fruit counts: 20 - 30 becomes 0, then 10 is added.
    EXPECT_EQ(s.score, 10);
    EXPECT_EQ(s.bombsHit, 1);
    EXPECT_FALSE(s.over);
}

TEST(FruitSliceRules, DroppedFruitsCostLivesOnlyInClassicAndBombsNothing) {
    // From y 254 a speed of 100 covers about 5 units in a 0.05 s step, enough to leave the field.
    // The bomb goes without an event or a lost life.
    GameState classic = fieldWith(false, {itemAt(1, true, 100, 254, 100), itemAt(2, false, 150, 254, 100)});
    EXPECT_EQ(kinds(fruitslice::step(classic, 0.05f)), std::vector<EventKind>{EventKind::Dropped});
    EXPECT_EQ(classic.lives, 2);
    EXPECT_TRUE(classic.items.empty());

    GameState timed = fieldWith(true, {itemAt(1, false, 150, 254, 100)});
    EXPECT_EQ(kinds(fruitslice::step(timed, 0.05f)), std::vector<EventKind>{EventKind::Dropped});
    EXPECT_EQ(timed.lives, 3);
}

TEST(FruitSliceRules, TwoDropsOnTheLastLifeProcessOnlyTheFirst) {
    GameState s = fieldWith(false, {itemAt(1, false, 100, 254, 100), itemAt(2, false, 150, 254, 100)});
    s.lives = 1;
    const std::vector<Event> events = fruitslice::step(s, 0.05f);
    EXPECT_EQ(kinds(events), (std::vector<EventKind>{EventKind::Dropped, EventKind::GameOver}));
    EXPECT_EQ(events[0].itemId, 1);
    EXPECT_EQ(events[1].reason, "lives");
    EXPECT_EQ(s.lives, 0);
    // Processing ends with the last life, so the second fruit stays listed though it fell as far,
    // and lives stop at 0 instead of -1.
    ASSERT_EQ(s.items.size(), 1u);
    EXPECT_EQ(s.items[0].id, 2);
}

TEST(FruitSliceRules, TimedGameEndsOnceWhenTheClockRunsOut) {
    GameState s = fieldWith(true, {itemAt(1, false, 150, 100)});
    s.timeLeft = 0.03f;
    const std::vector<Event> events = fruitslice::step(s, 0.05f);
    EXPECT_EQ(kinds(events), std::vector<EventKind>{EventKind::GameOver});
    EXPECT_EQ(events[0].reason, "time");
    EXPECT_EQ(s.timeLeft, 0.0f);
    EXPECT_FLOAT_EQ(s.items[0].y, 100.0f);  // nothing moved in the last step
    EXPECT_TRUE(fruitslice::step(s, 0.05f).empty());
}

TEST(FruitSliceRules, AutoCutterSparesFruitsNearBombsAndNeverCutsOne) {
    // Fruit 1 lies 20 units from the bomb and is spared, fruit 3 lies 80 away and is cut, and
    // fruit 4 is too low at y 236.
    GameState s = fieldWith(false, {itemAt(1, false, 100, 100), itemAt(2, true, 120, 100), itemAt(3, false, 200, 100),
                                    itemAt(4, false, 260, 236)});
    const std::vector<Event> events = fruitslice::autoSlice(s);
    EXPECT_EQ(kinds(events), std::vector<EventKind>{EventKind::Sliced});
    EXPECT_EQ(events[0].itemId, 3);
    EXPECT_EQ(s.items.size(), 3u);  // the fruit by the bomb and the low one stay
}

TEST(FruitSliceRules, SeededAutoplaySoakKeepsScoresAndLivesMonotone) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        for (bool timed : {false, true}) {
            GameState s = fruitslice::newGame(timed, seed);
            int lastScore = 0, lastLives = s.lives, frames = 0;
            // 6,000 frames are 100 s. Classic has no clock and may still be running then, so the
            // cap ends the loop; a timed game is over after 60 s, or about 3,600 frames.
            while (!s.over && frames < 6000) {
                fruitslice::autoSlice(s);
                fruitslice::step(s, 1.0f / 60.0f);
                ++frames;
                // Timed mode can take points off for a bomb, so the rule that the score does not
                // fall is checked in classic alone.
                if (!timed) {
                    EXPECT_GE(s.score, lastScore);
                }
                EXPECT_LE(s.lives, lastLives);
                EXPECT_EQ(s.bombsHit, 0);
                lastScore = s.score;
                lastLives = s.lives;
            }
            if (!timed) continue;
            EXPECT_TRUE(s.over);
            EXPECT_TRUE(fruitslice::isWin(s)) << "seed " << seed;
        }
    }
}

}  // namespace fruittest
