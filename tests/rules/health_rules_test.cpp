/*
 * Feeds scripted random numbers and small JSON rule sets to the treatment, trait and hao timing
 * rules and compares the results with figures worked out by hand. The table tests build a fresh
 * script for each case, so numbers left over in one case cannot shift the next. A script lists its
 * numbers in the order the rule draws them, so a rule that draws in another order breaks cases
 * even when its odds stay the same. With null rules, treatment and hao timing report an error,
 * while trait scoring carries on with defaults.
 */
#include "rules/health_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

json treatmentFixture() {
    return json::parse(R"({"treatmentOutcome": {"paySuccessRate": 0.7, "payReductionBase": 0.5,
        "payReductionSpan": 0.5, "spiceCurePerItem": 0.15, "spiceCureCap": 0.6}})");
}

json attributeFixture() {
    return json::parse(R"({"scores": {"scale": 100},
      "mainTrait": {"threshold": 35, "fallback": "厉",
                    "priority": [{"attr": "de", "trait": "文"}, {"attr": "cai", "trait": "忠"}, {"attr": "gong", "trait": "武"}]},
      "haoTiming": {"minAgeDefault": 30, "lowAgeRoutes": ["guoshi", "lulin"], "minAgeLow": 20, "skipRoutes": ["hougong"],
                    "chanceByGender": {"男": 0.15, "女": 0.1}, "caiPercentMin": 35.0, "remainingLifespanMinExclusive": 5,
                    "positionRoutes": ["taishi", "hougong"], "positionDivisor": 2.0, "guoshiPosMin": 4, "optionCount": 5}})");
}

}  // namespace

TEST(Treatment, PayAndHoard) {
    const json rules = treatmentFixture();
    struct Case {
        const char* what;
        core::TreatmentRequest req;
        std::vector<double> draws;
        const char* branch;
        bool success, cured;
        int lifespan, reduced;
    };
    // A draw has to be below the chance: 0.69 works against 0.7, while 0.7 itself fails. A payment
    // that works takes a second draw for the size of the relief. The success flag belongs to the
    // pay branch and cured to the hoard branch.
    const Case cases[] = {
        // damage 10 of 60; a working treatment removes 0.5 + 0.5 x 0.5 of it: floor(10 x 0.25) = 2 remain
        {"paid and worked", {true, 10, 60, 0}, {0.69, 0.5}, "pay", true, false, 58, 2},
        {"paid and failed", {true, 10, 60, 0}, {0.7}, "pay", false, false, 50, 10},
        {"no spice, no draw", {false, 10, 60, 0}, {}, "hoard", false, false, 50, 10},
        {"spice cures", {false, 10, 60, 2}, {0.29}, "hoard", false, true, 60, 0},
        {"spice fails at the chance", {false, 10, 60, 2}, {0.3}, "hoard", false, false, 50, 10},
        {"spice chance capped", {false, 10, 60, 9}, {0.6}, "hoard", false, false, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::TreatmentOutcome o = core::treatmentOutcome(&rules, c.req, rng.source());
        EXPECT_EQ(o.branch, c.branch);
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.cured, c.cured);
        EXPECT_EQ(o.lifespan, c.lifespan);
        EXPECT_EQ(o.reducedDamage, c.reduced);
        // The draw count shows that a branch takes no number it does not need, which would shift
        // every later roll from the same source.
        EXPECT_EQ(o.draws, static_cast<int>(c.draws.size()));
        EXPECT_EQ(o.error, "");
    }
    testutil::ScriptedRandom none({});
    // Without rules the damage still lands in full, 60 - 10 = 50, and the empty branch tells the
    // caller that neither path was taken.
    const core::TreatmentOutcome missing = core::treatmentOutcome(nullptr, {true, 10, 60, 0}, none.source());
    EXPECT_EQ(missing.error, "lifespan_rules.json 缺少 treatmentOutcome");
    EXPECT_EQ(missing.lifespan, 50);
    EXPECT_EQ(missing.branch, "");
}

TEST(Traits, ScoresAndMainTrait) {
    const json rules = attributeFixture();
    core::TraitScores s = core::mainTraitCompute(&rules, 40, 30, 20, 10);
    EXPECT_EQ(std::vector<int>({s.de, s.cai, s.gong, s.zang, s.total}), std::vector<int>({40, 30, 20, 10, 100}));
    EXPECT_EQ(s.trait, "文");
    // The four stats sum to 0, so there is no total to divide by; the scores stay 0 and the
    // fallback trait is used.
    s = core::mainTraitCompute(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(std::vector<int>({s.de, s.cai, s.gong, s.zang}), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(s.trait, "厉");
    // de misses the threshold with 30, cai and gong tie at 35, and cai wins because it comes
    // earlier in the priority order.
    EXPECT_EQ(core::mainTraitCompute(nullptr, 30, 35, 35, 0).trait, "忠");  // 35 is enough
    EXPECT_EQ(core::mainTraitCompute(nullptr, 1, 1, 1, 0).de, 33);
    EXPECT_EQ(core::mainTraitCompute(&rules, 1, 0, 0, 1).de, 50);  // halves round up
    json zang = rules;
    zang["mainTrait"]["priority"] = {{{"attr", "zang"}, {"trait", "贪"}}};
    // A priority entry for zang counts as a score of 0 although zang itself is 100: it misses the
    // threshold of 35 here and is reached once the threshold drops to 0.
    EXPECT_EQ(core::mainTraitCompute(&zang, 0, 0, 0, 100).trait, "厉");
    zang["mainTrait"]["threshold"] = 0;
    EXPECT_EQ(core::mainTraitCompute(&zang, 0, 0, 0, 100).trait, "贪");
}

TEST(HaoTiming, Ways) {
    const json rules = attributeFixture();
    // The stats sum to 100, so cai is 40 percent and clears the minimum of 35 unless a case lowers
    // it. With a route length of 10 and a divisor of 2.0, position 5 is high enough for an offer
    // by rank.
    auto input = [](const char* route, int age, int pos) {
        core::HaoTimingInput in;
        in.route = route;
        in.age = age;
        in.pos = pos;
        in.routeLength = 10;
        in.statDe = 10;
        in.statCai = 40;
        in.statGong = 30;
        in.statZang = 20;
        in.lifespan = 70;
        return in;
    };
    struct Case {
        const char* what;
        core::HaoTimingInput in;
        std::vector<double> draws;
        bool offer;
        const char* reason;
        int minAge;
    };
    core::HaoTimingInput gated = input("taishi", 40, 9);
    gated.gate[1] = true;
    core::HaoTimingInput poorCai = input("taishi", 40, 5);
    poorCai.statCai = 1;
    core::HaoTimingInput dying = input("taishi", 40, 5);
    // 45 - 40 leaves 5 years, and the minimum is exclusive, so this just misses the talent roll.
    dying.lifespan = 45;
    // The gate comes first, then the age, then the talent roll, then the rank. A failed talent
    // roll does not end the check: 0.15 misses the chance of 0.15, yet position 5 still brings the
    // offer.
    const Case cases[] = {
        {"talent", input("taishi", 30, 0), {0.149}, true, "cai", 30},
        {"talent draw fails, rank holds", input("taishi", 30, 5), {0.15}, true, "position", 30},
        {"too young: no draw", input("taishi", 29, 4), {}, false, "", 30},
        {"low age route", input("guoshi", 20, 4), {0.9}, true, "guoshi", 20},
        {"gate before any draw", gated, {}, false, "gate", 30},
        {"skip route even as a position route", input("hougong", 40, 9), {}, false, "gate", 30},
        {"little talent: no draw", poorCai, {}, true, "position", 30},
        {"little life left: no draw", dying, {}, true, "position", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::HaoTimingResult r = core::haoTimingCheck(&rules, c.in, rng.source());
        EXPECT_EQ(r.offer, c.offer);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.minAge, c.minAge);
    }
    // 2 of 3 is 66.67 percent, reported with one decimal. The percentage is filled in even though
    // age 0 rules out an offer.
    core::HaoTimingInput thirds = input("x", 0, 0);
    thirds.statDe = 1;
    thirds.statCai = 2;
    thirds.statGong = 0;
    thirds.statZang = 0;
    testutil::ScriptedRandom none({});
    EXPECT_DOUBLE_EQ(core::haoTimingCheck(&rules, thirds, none.source()).caiPercent, 66.7);
    EXPECT_EQ(core::haoTimingCheck(nullptr, thirds, none.source()).error,
              "lifespan: attribute_rules.json is missing haoTiming");
}
