/*
 * Checks the rules for an heir with scripted draws: whether a title passes on, the gender, the
 * birth rank, the starting wealth and the bonuses a courtesy name brings. HeirDocs owns the two
 * JSON documents, and env() hands the rules pointers to them, so a test can edit a document first
 * and then call the rule. The table cases mostly sit on a boundary, such as a draw equal to its
 * chance or a position equal to a route limit. The last test covers the plain route list lookup.
 */
#include "rules/heir_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// barrenRoutes mixes the forms an entry may take: a bare name, a name with an inclusive posMax or
// posMin, and a number, which matches no route and is passed over.
json heirFixture() {
    return json::parse(R"({
      "heirGender": {"maleChanceOnSuccess": 0.8},
      "hereditary": {"barrenRoutes": ["guoshi", {"route": "hougong", "posMax": 16}, {"route": "shizi", "posMin": 17}, 7],
                     "posFactor": 0.6, "tyrannyRoutes": ["jiuqiansui"], "tyrannyFactor": 1.0, "favorPerCount": 0.02,
                     "probCap": 0.85, "demotionMin": 0, "demotionMax": 2},
      "rank": {"onSuccess": {"keepChance": 0.7, "otherwiseMin": 1, "otherwiseMax": 3},
               "firstGeneration": {"halfChance": 0.5, "shortMax": 2},
               "fromPrevious": {"femaleAgeCap": 40, "maleAgeCap": 45, "femaleAgeBase": 18, "maleAgeBase": 15,
                                "perChildDiv": 3, "halfChance": 0.5, "shortMax": 3}},
      "wealthRate": {"female": {"base": 0.3, "span": 0.2}, "male": {"base": 0.5, "span": 0.3}},
      "courtesyBonus": {"wealth": [{"chars": ["富", "禄"], "add": 0.1}, {"chars": ["福"], "add": 0.05}, {"chars": ["x"]}],
                        "item": [{"chars": ["宝"], "add": 0.1}]},
      "birthWealth": {"femaleAgeBase": 16, "maleAgeBase": 16, "perYear": {"base": 5, "span": 10.0}},
      "itemMultiplier": {"female": 0.5, "male": 0.8}})");
}

// The HeirEnv points into this object, so the object has to outlive it. A title's number in
// positions scales its chance of being inherited; a value that is not a number, as for 散官, makes
// the title not hereditary.
struct HeirDocs {
    json rules = heirFixture();
    json positions = json::parse(R"({"镇国将军": 1.0, "奉国将军": 0.5, "散官": "x"})");
    core::HeirEnv env(int rankCount = 10) const { return core::HeirEnv{&rules, &positions, rankCount}; }
};

}  // namespace

TEST(Heirs, SuccessionRoll) {
    HeirDocs d;
    struct Case {
        const char* what;
        const char* route;
        const char* title;
        int pos;
        int style;
        int favor;
        std::vector<double> draws;
        bool barren, eligible, success;
        int demotion, newPos;
        double prob;
    };
    // The chance is the title's number times posFactor: 1.0 x 0.6 = 0.6, or 0.5 x 0.6 = 0.3. Style
    // -40 on a tyranny route adds 0.4, giving 0.7. Favour 30 adds 30 x 0.02 = 0.6, and 1.2 is cut
    // to 0.85. The first draw decides success and the second picks a demotion of 0 to 2, so 0.5
    // gives 1. The new position stops at 0, and -1 means no succession.
    const Case cases[] = {
        {"barren route", "guoshi", "镇国将军", 12, 0, 0, {}, true, true, false, 0, -1, 0.0},
        {"barren below posMax", "hougong", "镇国将军", 16, 0, 0, {}, true, true, false, 0, -1, 0.0},
        {"above posMax", "hougong", "镇国将军", 17, 0, 0, {0.0, 0.5}, false, true, true, 1, 16, 0.6},
        {"below posMin", "shizi", "镇国将军", 16, 0, 0, {0.0, 0.0}, false, true, true, 0, 16, 0.6},
        {"not hereditary", "taibao", "散官", 12, 0, 0, {}, false, false, false, 0, -1, 0.0},
        {"draw equal to chance fails", "taibao", "镇国将军", 12, 0, 0, {0.6}, false, true, false, 0, -1, 0.6},
        {"demotion beyond the position", "taibao", "镇国将军", 1, 0, 0, {0.1, 0.99}, false, true, true, 2, 0, 0.6},
        {"harsh emperor on a tyranny route", "jiuqiansui", "奉国将军", 12, -40, 0, {0.69, 0.0}, false, true, true, 0, 12, 0.7},
        {"kind emperor adds nothing", "jiuqiansui", "奉国将军", 12, 40, 0, {0.3}, false, true, false, 0, -1, 0.3},
        {"favour, capped", "taibao", "镇国将军", 12, 0, 30, {0.84, 0.0}, false, true, true, 0, 12, 0.85},
        {"negative favour, no lower bound", "taibao", "奉国将军", 12, 0, -50, {0.0}, false, true, false, 0, -1, -0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::HereditaryOutcome o =
            core::hereditarySuccessionRoll(d.env(), c.route, c.title, c.pos, c.style, c.favor, rng.source());
        EXPECT_EQ(o.barren, c.barren);
        EXPECT_EQ(o.eligible, c.eligible);
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.demotion, c.demotion);
        EXPECT_EQ(o.newPos, c.newPos);
        EXPECT_NEAR(o.prob, c.prob, 1e-9);
        EXPECT_EQ(o.draws, static_cast<int>(c.draws.size()));
    }
}

TEST(Heirs, GenderRoll) {
    HeirDocs d;
    // One script serves the four calls in turn. The result is false when the draw is below the
    // male chance, so true stands for a daughter: 0.79 against 0.8 gives a son, 0.8 a daughter.
    // Without success the split is even.
    testutil::ScriptedRandom rng({0.79, 0.8, 0.49, 0.5});
    EXPECT_FALSE(core::heirGenderRoll(d.env(), true, rng.source()));
    EXPECT_TRUE(core::heirGenderRoll(d.env(), true, rng.source()));
    EXPECT_FALSE(core::heirGenderRoll(d.env(), false, rng.source()));
    EXPECT_TRUE(core::heirGenderRoll(d.env(), false, rng.source()));
}

TEST(Heirs, BirthRank) {
    HeirDocs d;
    struct Case {
        const char* what;
        int rankCount;
        bool success;
        int generation;
        bool hasPrevious;
        int deathAge;
        bool female;
        std::vector<double> draws;
        int rank;
        bool valid;
        int source;
    };
    // A source of 1 means the rank was kept, 2 that it was drawn, and 0 goes with an invalid
    // result. Upper bounds are inclusive: 0.99 over 1 to 3 gives 3, and over 0 to shortMax 2 gives
    // 2. The long draw runs over rankCount, so 0.99 x 10 gives 9. Death ages 60 and 90 are both
    // capped at 45, so the last case comes to 0 through its rankCount alone.
    const Case cases[] = {
        {"kept on success", 10, true, 3, true, 60, false, {0.69}, 0, true, 1},
        {"drawn on success", 10, true, 3, true, 60, false, {0.7, 0.99}, 3, true, 2},
        {"first generation short", 10, false, 0, false, 0, false, {0.4, 0.99}, 2, true, 2},
        {"first generation long", 10, false, 0, false, 0, false, {0.5, 0.99}, 9, true, 2},
        {"no previous life", 10, false, 2, false, 60, false, {}, 0, false, 0},
        // cap 45, base 15, div 3: floor(floor(30 / 3) / 3) - 1 = 2
        {"previous life, twice divided", 10, false, 2, true, 60, false, {0.9, 0.99}, 2, true, 2},
        {"previous life, young death", 10, false, 2, true, 20, true, {0.9, 0.99}, 0, true, 2},
        {"no rank names: rank 0", 0, false, 0, false, 0, false, {0.9, 0.99}, 0, true, 2},
        {"no rank names from the previous life", 0, false, 2, true, 90, false, {0.9, 0.99}, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::BirthRankResult b = core::heirBirthRank(d.env(c.rankCount), c.success, c.generation, c.hasPrevious,
                                                            c.deathAge, c.female, rng.source());
        EXPECT_EQ(b.rank, c.rank);
        EXPECT_EQ(b.valid, c.valid);
        EXPECT_EQ(b.source, c.source);
    }
}

TEST(Heirs, ZeroChildDivisorIsSafe) {
    HeirDocs d;
    d.rules["rank"]["fromPrevious"]["perChildDiv"] = 0;
    testutil::ScriptedRandom rng({0.9, 0.99});
    // With a divisor of 3 the same call gives rank 2. A divisor of 0 leads to rank 0, and the
    // result still counts as valid.
    const core::BirthRankResult b = core::heirBirthRank(d.env(), false, 2, true, 60, false, rng.source());
    EXPECT_EQ(b.rank, 0);
    EXPECT_TRUE(b.valid);
}

TEST(Heirs, WealthAndItems) {
    HeirDocs d;
    {
        testutil::ScriptedRandom rng({0.5});
        // The bonus looks for its characters anywhere in the name, so 禄 is found in second place.
        // Wealth was inherited, so the years up to 16 take no draws.
        const core::HeirWealth w = core::heirBirthWealth(d.env(), 1000, false, 12, "子禄", rng.source());
        EXPECT_NEAR(w.rate, 0.75, 1e-12);  // 0.5 + 0.3 x 0.5 + 0.1
        EXPECT_EQ(w.wealth, 750);
        EXPECT_TRUE(w.inherited);
        EXPECT_EQ(w.draws, 1);
    }
    {
        // Nothing inherited: a debt of 20 plus four years of 5 + floor(10 v).
        testutil::ScriptedRandom rng({0.0, 0.0, 0.25, 0.5, 0.99});
        // The draw for the rate is taken even when there is nothing to pass on, hence 1 + 4 draws
        // for the 16 - 12 = 4 years.
        const core::HeirWealth w = core::heirBirthWealth(d.env(), -20, true, 12, "", rng.source());
        EXPECT_FALSE(w.inherited);
        EXPECT_EQ(w.wealth, -20 + 5 + 7 + 10 + 14);
        EXPECT_EQ(w.draws, 5);
    }
    {
        testutil::ScriptedRandom rng({0.3});
        // At the base age of 16 no years are left to earn in, so the rate draw is the single one.
        const core::HeirWealth w = core::heirBirthWealth(d.env(), 0, true, 16, "", rng.source());
        EXPECT_EQ(w.wealth, 0);
        EXPECT_EQ(w.draws, 1);
    }
    // 0.8 plus 0.1 for 宝. 禄 appears in the wealth list and not in the item list, so it adds
    // nothing here.
    EXPECT_DOUBLE_EQ(core::heirItemMultiplier(d.env(), false, "宝禄"), 0.9);
    EXPECT_DOUBLE_EQ(core::heirItemMultiplier(d.env(), true, ""), 0.5);
    const json& bonus = d.rules["courtesyBonus"]["wealth"];
    // The order of the list decides, not the order of the name: 福 comes first in the name, but the
    // entry holding 禄 is listed earlier.
    EXPECT_DOUBLE_EQ(core::courtesyBonus(bonus, "福禄"), 0.1);  // first matching entry wins
    EXPECT_DOUBLE_EQ(core::courtesyBonus(bonus, "福"), 0.05);
    EXPECT_DOUBLE_EQ(core::courtesyBonus(bonus, "x"), 0.0);  // an entry without "add"
    EXPECT_DOUBLE_EQ(core::courtesyBonus(json(), "福"), 0.0);
}

TEST(Heirs, RouteListContains) {
    EXPECT_TRUE(core::routeListContains(json{"a", "b"}, "b"));
    EXPECT_FALSE(core::routeListContains(json(), "b"));
    // Braces around a single number build a one-element array, not a number. This lookup expects
    // strings and throws on another type, unlike barrenRoutes, where the 7 is passed over.
    EXPECT_THROW(core::routeListContains(json{1}, "b"), nlohmann::json::type_error);
}
