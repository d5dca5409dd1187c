// Household consumption and the banquet cost.
#include <gtest/gtest.h>

#include "rules/career_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// Bands are listed from the highest threshold down, and an entry without a threshold is the
// fallback. The lulin list has none on purpose. The empty randomFactor and the absent
// mourningMultiplier leave those values to the rules' defaults.
json consumptionDoc() {
    return json::parse(R"({
      "consumption": {
        "routeBands": {"lulin": [{"minPos": 5, "value": 60}, {"minPos": 2, "value": 30}]},
        "levelBands": [{"minLevel": 8, "value": 200}, {"minLevel": 4, "value": 100}, {"value": 40}],
        "ageFactors": [{"lt": 16, "value": 0.5}, {"lt": 60, "value": 1.0}, {"value": 1.2}],
        "genderFactors": {"female": 0.8},
        "randomFactor": {}
      },
      "banquet": {"levelBands": [{"minLevel": 8, "cost": 500}, {"minLevel": 4, "cost": 200}, {"cost": 50}]}
    })");
}

}  // namespace

// A route with its own bands is judged by position alone: lulin at position 6 gives 60, although
// level 9 would give 200. When no route band fits, the result is an error and not a fall back to
// the level bands. An empty or unlisted route uses the level.
TEST(ConsumptionBand, RouteBandsOrLevelBands) {
    const json doc = consumptionDoc();
    struct Case { std::string route; int pos, level, want; const char* err; } cases[] = {
        {"lulin", 6, 9, 60, ""},
        {"lulin", 2, 9, 30, ""},
        {"lulin", 1, 9, 0, "career_rules: consumption.routeBands.lulin has no fallback"},
        {"taishi", 1, 9, 200, ""},
        {"", 6, 5, 100, ""},
        {"taishi", 9, 0, 40, ""},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(core::consumptionBandAmount(doc, c.route, c.pos, c.level, &err), c.want) << c.route << c.pos;
        EXPECT_EQ(err, c.err);
    }
    // This err is not cleared between the three calls, so each one must overwrite the previous
    // message.
    std::string err;
    json noLevels = doc;
    noLevels["consumption"].erase("levelBands");
    EXPECT_EQ(core::consumptionBandAmount(noLevels, "taishi", 1, 9, &err), 0);
    EXPECT_EQ(err, "career_rules: missing 'consumption.levelBands'");
    noLevels["consumption"]["levelBands"] = json::parse(R"([{"minLevel": 3, "value": 1}])");
    EXPECT_EQ(core::consumptionBandAmount(noLevels, "taishi", 1, 2, &err), 0);
    EXPECT_EQ(err, "career_rules: consumption.levelBands has no fallback");
    // Without a minLevel this band is chosen as the fallback, and the error comes only when its
    // missing value is read.
    noLevels["consumption"]["levelBands"] = json::parse(R"([{"amount": 1}])");
    EXPECT_EQ(core::consumptionBandAmount(noLevels, "taishi", 1, 2, &err), 0);
    EXPECT_EQ(err, "career_rules: band missing numeric 'value'");
}

// Band, age, gender, random and mourning factors multiply, and the result is cut to a whole
// number. The random factor runs from 0.9 upwards by 0.2 times the draw: 0.999 gives 1.0998, so
// 200 becomes 219.96 and then 219. Age limits are strict, so 16 is no longer under 16 and 60 moves
// to the 1.2 factor.
TEST(Consumption, FactorsDrawAndMourning) {
    const json doc = consumptionDoc();
    struct Case {
        const char* name;
        int level, age;
        bool female, mourning;
        double r;
        int want;
    } cases[] = {
        {"midpoint draw keeps the base", 5, 30, false, false, 0.5, 100},
        {"mourning triples it", 5, 30, false, true, 0.5, 300},
        {"child", 5, 15, false, false, 0.5, 50},
        {"age 16 is an adult", 5, 16, false, false, 0.5, 100},
        {"age 60 is old", 5, 60, false, false, 0.5, 120},
        {"woman", 5, 30, true, false, 0.5, 80},
        {"lowest draw", 5, 30, false, false, 0.0, 90},
        {"highest draw", 9, 30, false, false, 0.999, 219},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng({c.r});
        auto res = core::consumptionCompute(doc, "taishi", 3, c.level, c.age, c.female, c.mourning, rng.source());
        EXPECT_TRUE(res.error.empty()) << c.name;
        EXPECT_EQ(res.amount, c.want) << c.name;
        EXPECT_EQ(res.draws, 1);
    }
    json two = doc;
    // A multiplier in the document replaces the default of 3, so the base of 100 becomes 200.
    two["consumption"]["mourningMultiplier"] = 2;
    testutil::ScriptedRandom rng({0.5});
    EXPECT_EQ(core::consumptionCompute(two, "taishi", 3, 5, 30, false, true, rng.source()).amount, 200);
}

// All sections are checked before the random factor is drawn, so a failed call leaves the
// generator where it was. The scripts are empty for that reason.
TEST(Consumption, ErrorsTakeNoDraw) {
    auto without = [](const char* key) {
        json d = consumptionDoc();
        d["consumption"].erase(key);
        return d;
    };
    json noFallback = consumptionDoc();
    // Age 30 is not under 16, and with the open-ended entry gone no factor applies.
    noFallback["consumption"]["ageFactors"] = json::parse(R"([{"lt": 16, "value": 0.5}])");
    struct Case { json doc; const char* err; } cases[] = {
        {json(), "career_rules.json not loaded"},
        {json::object(), "career_rules: missing 'consumption'"},
        {without("ageFactors"), "career_rules: missing 'consumption.ageFactors'"},
        {noFallback, "career_rules: consumption.ageFactors has no fallback"},
        {without("genderFactors"), "career_rules: missing 'consumption.genderFactors'"},
        {without("randomFactor"), "career_rules: missing 'consumption.randomFactor'"},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng({});
        auto res = core::consumptionCompute(c.doc, "taishi", 3, 5, 30, false, false, rng.source());
        EXPECT_EQ(res.error, c.err);
        EXPECT_EQ(res.amount, 0);
        EXPECT_EQ(res.draws, 0);
    }
    json strLt = consumptionDoc();
    strLt["consumption"]["ageFactors"][0]["lt"] = "16";
    testutil::ScriptedRandom rng({});
    // A threshold of the wrong type is not turned into an error text like a missing section; the
    // JSON library's exception reaches the caller.
    EXPECT_THROW(core::consumptionCompute(strLt, "taishi", 3, 5, 30, false, false, rng.source()), json::type_error);
}

TEST(Banquet, CostByLevel) {
    const json doc = consumptionDoc();
    // Thresholds are inclusive, so 8 already costs 500, and levels below zero still get the
    // fallback.
    struct Case { int level, want; } cases[] = {{9, 500}, {8, 500}, {4, 200}, {0, 50}, {-3, 50}};
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(core::banquetCost(doc, c.level, &err), c.want) << c.level;
        EXPECT_TRUE(err.empty());
    }
    // Each failure returns 0 as the cost, which only the error text tells apart from a real
    // amount. In the last case the band is selected but has "value" in place of "cost".
    struct ErrCase { json doc; const char* err; } errs[] = {
        {json(), "career_rules.json not loaded"},
        {json::object(), "career_rules: missing 'banquet'"},
        {json{{"banquet", json::object()}}, "career_rules: missing 'banquet.levelBands'"},
        {json{{"banquet", {{"levelBands", {{{"minLevel", 3}, {"cost", 9}}}}}}},
         "career_rules: banquet.levelBands has no fallback"},
        {json{{"banquet", {{"levelBands", {{{"value", 9}}}}}}}, "career_rules: band missing numeric 'cost'"},
    };
    for (const auto& c : errs) {
        std::string err;
        EXPECT_EQ(core::banquetCost(c.doc, 1, &err), 0);
        EXPECT_EQ(err, c.err);
    }
}
