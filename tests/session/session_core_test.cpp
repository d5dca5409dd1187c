/*
 * Checks the deterministic core of a session with small hand-written rules: the counted random
 * generator, checked number conversion, route ladders, dice moves and salaries. Most tests build a
 * rules value and then a session on it; the session goes on reading that same object, so a test
 * can swap a table between calls. Random values come from the session's generator, whose draw
 * count is asserted to show which paths draw. Dice faces are passed as 0 to 3 for 德, 才, 功 and 赃.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "data/game_rules.h"
#include "data/numbers.h"
#include "session/game_session.h"

using nlohmann::json;

namespace {

// A small rule set: two ladders, dice rules in the documented shapes, levels
// and salaries.
core::GameRules ladderRules() {
    core::GameRules r;
    r.routes = json::parse(R"({
        "ten":  ["t0","t1","t2","t3","t4","t5","t6","t7","t8","t9"],
        "nine": ["n0","n1","n2","n3","n4","n5","n6","n7","n8"],
        "taishi": ["县丞","主簿"],
        "empty": [], "odd": "not a ladder"})");
    // Levels come from the second element. 3品 gives 3 from its leading digits, while x3, a number
    // too large for int, a missing element and a non-text 3 are later expected to give -1.
    r.official_descriptions = json::parse(R"({
        "t3": ["desc", "3品"], "t4": ["desc", "x3"], "t5": ["desc", "99999999999"],
        "t6": ["desc"], "t7": ["desc", 3], "县丞": ["desc", "3"], "主簿": ["desc", "7"]})");
    r.salary_scale = json::parse(R"({"default": {"3": 120, "7": 40, "0": 5},
                                      "taishi": {"7": 70}})");
    r.career_rules = json::parse(R"({"salary": {"posZeroRandom": {"pos": 0, "unlessTitle": "n0", "plus": 1, "span": 5},
                                                "gradeBonus": {"德": 2}}})");
    return r;
}

}  // namespace

TEST(CountedRngRestore, ReplaysTheStandardSequence) {
    core::CountedRng g(5489u);
    // uniform keeps the top 24 bits of one engine output and scales by 2^-24: 3499211612 >> 8 is
    // 13668795, about 0.8147. A double holds this exactly, so plain equality works.
    EXPECT_EQ(g.uniform(), static_cast<double>(3499211612u >> 8) * std::ldexp(1.0, -24));
    EXPECT_EQ(g.count(), 1u);

    core::CountedRng r(1u);
    ASSERT_TRUE(r.restore(5489u, 9999u));
    EXPECT_EQ(r.seed(), 5489u);
    EXPECT_EQ(r.count(), 9999u);
    // The standard requires the 10000th output of a default mt19937 to be 4123659995.
    EXPECT_EQ(r.engine()(), 4123659995u);

    core::CountedRng keep(7u);
    keep.uniform();
    // Comparing whole engine states catches a refusal that had already moved the engine while seed
    // and count still looked right.
    const std::mt19937 before = keep.engine();
    EXPECT_FALSE(keep.restore(5489u, core::CountedRng::kMaxReplayDraws + 1));
    EXPECT_EQ(keep.seed(), 7u);
    EXPECT_EQ(keep.count(), 1u);
    EXPECT_TRUE(keep.engine() == before);

    // The largest engine output maps below 1.
    EXPECT_LT(static_cast<double>(0xFFFFFFFFu >> 8) * std::ldexp(1.0, -24), 1.0);
}

TEST(CheckedNumbers, RefuseWhatDoesNotFit) {
    int i = 0;
    EXPECT_TRUE(core::jsonToIntChecked(json(2147483647), i));
    EXPECT_EQ(i, 2147483647);
    // One past either end of int is refused, as are 1e300, NaN and infinity. Converting such a
    // double to int is undefined in C++, so the range has to be tested before the cast.
    EXPECT_FALSE(core::jsonToIntChecked(json(2147483648LL), i));
    EXPECT_FALSE(core::jsonToIntChecked(json(-2147483649LL), i));
    EXPECT_FALSE(core::jsonToIntChecked(json(1e300), i));
    EXPECT_FALSE(core::jsonToIntChecked(json(std::nan("")), i));
    EXPECT_FALSE(core::jsonToIntChecked(json(HUGE_VAL), i));
    // The fraction is dropped and booleans count as numbers. Text throws instead of returning
    // false, so callers have two kinds of failure to handle.
    EXPECT_TRUE(core::jsonToIntChecked(json(2.9), i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(core::jsonToIntChecked(json(true), i));
    EXPECT_EQ(i, 1);
    EXPECT_THROW(core::jsonToIntChecked(json("3"), i), json::type_error);
    std::uint64_t u = 0;
    // Refused even under the widest limit, where a plain conversion would wrap -1 to UINT64_MAX
    // and appear to fit.
    EXPECT_FALSE(core::jsonToUnsignedChecked(json(-1), UINT64_MAX, u));
    EXPECT_FALSE(core::jsonToUnsignedChecked(json(4294967296ULL), UINT32_MAX, u));
    EXPECT_TRUE(core::jsonToUnsignedChecked(json(4294967295ULL), UINT32_MAX, u));
    double d = 0;
    EXPECT_FALSE(core::jsonToDoubleChecked(json(-HUGE_VAL), d));
    EXPECT_FALSE(core::jsonToDoubleChecked(json(std::nan("")), d));
    EXPECT_TRUE(core::jsonToDoubleChecked(json(3), d));
    EXPECT_EQ(d, 3.0);
}

TEST(GameSessionCore, ConstructionTakesNoDrawAndDefaults) {
    core::GameRules r = ladderRules();
    r.hereditary_rank_text = "长子";
    core::GameSession s(r, 42u);
    EXPECT_EQ(s.rng.count(), 0u);
    EXPECT_EQ(s.rng.seed(), 42u);
    EXPECT_EQ(s.heirEnv.rankCount, 1);
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.age, 16);
    EXPECT_EQ(s.lifespan, 60);
    EXPECT_EQ(s.maxLifespan, 100);
    EXPECT_EQ(s.emperor.accessionAge, 30);
    // -1 stands for none, because 0 is a real position and a real step.
    EXPECT_EQ(s.hereditary.newPos, -1);
    EXPECT_EQ(s.conferral.firstEnlistedStep, -1);
    EXPECT_TRUE(s.firstStepOfGeneration);

    const core::GameSession::StepResult fresh = s.advanceStep();
    EXPECT_EQ(fresh.maxLifespan, 100);
    EXPECT_EQ(fresh.step, 0);
    EXPECT_FALSE(fresh.died);
    EXPECT_TRUE(fresh.fromTitle.empty());
    EXPECT_EQ(s.rng.count(), 0u);
}

TEST(GameSessionCore, YearCountsGenerations) {
    core::GameRules r = ladderRules();
    core::GameSession s(r, 1u);
    s.step = 10;
    EXPECT_EQ(s.year(), 10);
    s.generation = 3;
    // Step plus generation, 10 + 3. With step at INT_MAX the sum would overflow, so it stays at
    // INT_MAX.
    EXPECT_EQ(s.year(), 13);
    s.step = INT_MAX;
    EXPECT_EQ(s.year(), INT_MAX);
}

TEST(RouteLadder, AmountsAndZeroDivisors) {
    // A plain number stands for itself, cut toward zero; an object derives the amount from the
    // route length. timesFloorDiv divides first: on length 10, [3, 4] gives 10 / 4 = 2, then 2 * 3
    // = 6, where multiplying first would give 7. A zero divisor, a short pair and text yield 0,
    // and huge results stop at INT_MAX.
    struct Case {
        const char* amount;
        int length;
        int want;
    } cases[] = {
        {"2.9", 10, 2},
        {"-2.9", 10, -2},
        {R"({"div": 2})", 9, 4},
        {R"({"div": 0})", 9, 0},
        {R"({"mul": 0.5})", 10, 5},
        {R"({"timesFloorDiv": [3, 4]})", 10, 6},
        {R"({"timesFloorDiv": [3, 0]})", 10, 0},
        {R"({"timesFloorDiv": [3]})", 10, 0},
        {R"({"mul": 1e300})", 10, INT_MAX},
        {R"("text")", 10, 0},
        {"1e300", 10, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(core::timesFloorDiv(json::parse(c.amount), c.length), c.want) << c.amount;
}

TEST(RouteLadder, DiceMovesTable) {
    core::GameRules r = ladderRules();
    core::GameSession s(r, 1u);
    // min is inclusive and max exclusive, both worked out from the route length. On ten, [3, 4]
    // gives a lower bound of 6, so position 6 moves; mul 0.5 gives 5, so position 4 does not; 2.9
    // becomes 2 and admits position 2.
    struct Case {
        const char* rules;
        const char* route;
        int pos;
        int outcome;
        int want;
    } cases[] = {
        // Null max covers the whole route.
        {R"([{"route":"ten","min":0,"max":null,"moves":{"德":2}}])", "ten", 9, 0, 2},
        // {"div":2} on nine positions covers positions below 4.
        {R"([{"route":"nine","min":0,"max":{"div":2},"moves":{"才":1}}])", "nine", 3, 1, 1},
        {R"([{"route":"nine","min":0,"max":{"div":2},"moves":{"才":1}}])", "nine", 4, 1, 0},
        {R"([{"route":"ten","min":{"timesFloorDiv":[3,4]},"max":null,"moves":{"功":3}}])", "ten", 6, 2, 3},
        {R"([{"route":"ten","min":{"mul":0.5},"max":null,"moves":{"功":3}}])", "ten", 4, 2, 0},
        {R"([{"route":"ten","min":2.9,"max":null,"moves":{"赃":-1}}])", "ten", 2, 3, -1},
        // A null route applies to every route.
        {R"([{"route":null,"min":0,"max":null,"moves":{"德":5}}])", "nine", 0, 0, 5},
        // The first matching entry decides even without the face.
        {R"([{"route":"ten","min":0,"max":null,"moves":{"才":1}},
             {"route":"ten","min":0,"max":null,"moves":{"德":4}}])", "ten", 0, 0, 0},
        // Entries of another route are skipped.
        {R"([{"route":"nine","min":0,"max":null,"moves":{"德":1}}])", "ten", 0, 0, 0},
        {R"([{"route":"ten","min":0,"max":null,"moves":{"德":1}}])", "unknown", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The session was built before this assignment and still sees it, since it refers to r and
        // holds no copy. r therefore has to outlive s.
        r.dice_rules = json::parse(c.rules);
        EXPECT_EQ(s.diceMoves(c.route, c.pos, c.outcome), c.want) << c.rules << " @" << c.pos;
    }
    // A face missing from moves means 0, but an entry without moves, or one that is not an object,
    // throws.
    r.dice_rules = json::parse(R"([{"route":"ten","min":0,"max":null}])");
    EXPECT_THROW(s.diceMoves("ten", 0, 0), json::out_of_range);
    r.dice_rules = json::parse(R"([3])");
    EXPECT_THROW(s.diceMoves("ten", 0, 0), json::type_error);
}

TEST(RouteLadder, MoveClampsAtBothEnds) {
    core::GameRules r = ladderRules();
    r.dice_rules = json::parse(R"([{"route":"ten","min":0,"max":null,"moves":{"德":3,"才":-4}}])");
    core::GameSession s(r, 1u);
    int p = 8;
    auto m = s.moveAlongRoute("ten", p, 0);
    EXPECT_EQ(p, 9);
    // moves reports the amount from the rule, not the distance covered: 8 + 3 is 11, the position
    // stops at 9, and moves is still 3.
    EXPECT_EQ(m.moves, 3);
    EXPECT_EQ(m.fromPos, 8);
    EXPECT_EQ(m.toPos, 9);
    EXPECT_EQ(m.fromTitle, "t8");
    EXPECT_EQ(m.toTitle, "t9");
    p = 1;
    m = s.moveAlongRoute("ten", p, 1);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(m.toTitle, "t0");
    p = 4;
    m = s.moveAlongRoute("nowhere", p, 0);
    EXPECT_EQ(p, 4);
    EXPECT_EQ(m.moves, 0);
    EXPECT_EQ(m.toTitle, "");
    EXPECT_EQ(s.rng.count(), 0u);
}

TEST(RouteLadder, TitlesAndLevels) {
    core::GameRules r = ladderRules();
    core::GameSession s(r, 1u);
    EXPECT_EQ(s.routeLength("ten"), 10);
    EXPECT_EQ(s.routeLength("empty"), 0);
    EXPECT_EQ(s.routeLength("odd"), 0);
    EXPECT_EQ(s.positionTitle("ten", -5), "t0");
    EXPECT_EQ(s.positionTitle("ten", 99), "t9");
    EXPECT_EQ(s.positionTitle("empty", 0), "");
    struct Case {
        const char* title;
        int want;
    } cases[] = {{"t3", 3}, {"t4", -1}, {"t5", -1}, {"t6", -1}, {"t7", -1}, {"nope", -1}};
    for (const auto& c : cases) EXPECT_EQ(s.titleLevel(c.title), c.want) << c.title;
    // An unknown route yields level 0, unlike the -1 of an unknown title.
    EXPECT_EQ(s.positionLevel("unknown", 3), 0);
}

TEST(RouteLadder, SalaryTables) {
    core::GameRules r = ladderRules();
    core::GameSession s(r, 9u);
    // The route's own table replaces the default wholly.
    EXPECT_EQ(s.salaryForStep("ten", 3, s.rng), 120.0);
    EXPECT_EQ(s.salaryForStep("taishi", 1, s.rng), 70.0);
    r.routes["taishi"] = json::array({"县丞", "县丞2", "县丞"});
    // Position 2 is now 县丞, level 3. The taishi table has no 3, and the 120 of the default table
    // is not used as a fallback.
    EXPECT_EQ(s.salaryForStep("taishi", 2, s.rng), 0.0);
    // Unknown levels use the position index as the key.
    EXPECT_EQ(s.salaryForStep("nine", 0, s.rng), 5.0);  // the rule's exempt title: no draw
    EXPECT_EQ(s.rng.count(), 0u);
    // Position 0 otherwise draws: 1 + floor(u * 5).
    const double v = s.salaryForStep("ten", 0, s.rng);
    EXPECT_EQ(s.rng.count(), 1u);
    EXPECT_GE(v, 1.0);
    EXPECT_LE(v, 5.0);
    int base = -1;
    // Level 3 pays 120 and face 0 doubles it through gradeBonus. base receives the amount before
    // the bonus; its start value of -1 shows that it was written.
    EXPECT_EQ(s.salaryWithBonus("ten", 3, 0, s.rng, &base), 240);
    EXPECT_EQ(base, 120);
    // No zangBonus: the bonus fails, the salary is 0, and the position-0 draw stays counted.
    const uint64_t before = s.rng.count();
    EXPECT_EQ(s.salaryWithBonus("ten", 0, 3, s.rng, &base), 0);
    EXPECT_EQ(s.rng.count(), before + 1);
    EXPECT_EQ(s.salaryWithBonus("nowhere", 0, 0, s.rng), 0);

    r.salary_scale = json::array();
    EXPECT_THROW(s.salaryForStep("ten", 3, s.rng), json::type_error);
    r.salary_scale = json::object();
    EXPECT_THROW(s.salaryForStep("ten", 3, s.rng), json::out_of_range);
}

TEST(RouteLadder, CurrentGenerationPositions) {
    core::GameRules r = ladderRules();
    core::GameSession s(r, 1u);
    s.generation = 2;
    // The generation 1 entry is filtered out and the others keep their order. A route absent from
    // the rules has no titles, so 白丁 is given, while routeLength comes from the entry itself.
    s.careerHistory = {{1, 5, "ten", 10, 2, "男", 0}, {2, 9, "ten", 10, 4, "男", 3}, {2, 11, "gone", 3, 1, "女", 3}};
    const auto list = s.currentGenerationPositions();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "t4");
    EXPECT_EQ(list[0].year, 9);
    EXPECT_EQ(list[1].title, "白丁");
    EXPECT_EQ(list[1].routeLength, 3);
}

TEST(GameSessionCore, TwoSessionsWithOneSeedStayInStep) {
    core::GameRules r = ladderRules();
    // Face 3 occurs in the loop, and its bonus fails without this table.
    r.career_rules["salary"]["zangBonus"] = json::parse(R"({"base": 0.5, "min": 2, "max": 5, "div": 10})");
    core::GameSession a(r, 77u);
    core::GameSession b(r, 77u);
    for (int i = 0; i < 200; ++i) {
        const int pos = i % 10;
        const int face = i % 4;
        ASSERT_EQ(a.salaryWithBonus("ten", pos, face, a.rng), b.salaryWithBonus("ten", pos, face, b.rng));
        auto sa = a.randomSource();
        auto sb = b.randomSource();
        ASSERT_EQ(sa(), sb());
    }
    EXPECT_EQ(a.rng.count(), b.rng.count());
    // randomSource accounts for 200 draws; position 0 comes up 20 times and adds its own.
    EXPECT_GT(a.rng.count(), 200u);
}
