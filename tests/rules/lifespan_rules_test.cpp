/*
 * Checks the yearly lifespan rules against a small JSON rule set, with the random draws scripted
 * in advance. Most tests change a copy of that rule set or the input, run one year through
 * yearRun, and compare the result fields. The order of draws is part of the contract: event pick,
 * then gift draws if there are any, then cooldown, then the size of the change, then a treatment
 * offer for a negative event. Moving a draw in the rules shifts the values behind it, and these
 * tests then fail. The last test leaves the fixture and looks at the shipped data.
 */
#include "rules/lifespan_rules.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// Smallest rule set that reaches the branches under test. The pairs under healthProfiles are an
// upper bound and a number of years, sorted by bound, so the bounds must rise. The profile 空 has
// empty lists on purpose, to cover a table without rows.
json lifespanFixture() {
    return json::parse(R"({
      "generation": {"specialRoute": "guoshi", "specialLifespan": 80, "specialCap": 100, "firstGenerationCap": 90,
                     "capBase": 80, "capSpan": 21, "lifespanBase": 50, "lifespanSpan": 26},
      "trigger": {"ageFactor": {"ageDiv": 100, "max": 1.0, "min": 0.1}, "maxTotalProb": 1.0,
                  "cooldown": {"min": 2, "max": 5}},
      "weaponSave": {"category": "WEAPON"},
      "events": [{"name": "病", "prob": 1.0, "delta": {"type": "sub", "min": 1, "max": 3}}],
      "costs": {"positiveEvents": ["医"], "negativeEvents": ["病"],
                "table": {"医": {"base": 50, "perYear": 20}},
                "positionFactor": {"offset": 1, "div": 10, "min": 1},
                "treatment": {"perDamageMin": 10, "perDamageMax": 30}},
      "rival": {"route": "lulin", "armorCategory": "ARMOR", "weaponCategory": "WEAPON", "minHalveDamage": 5,
                "branches": {"文": {"action": "negate"}, "忠": {"action": "armorOrHalve"},
                             "武": {"action": "weaponOrArmor"}}},
      "healthProfiles": {"瘟疫": {"paid": [[0.5, 0], [1.0, 1]], "broke": [[0.3, 1], [0.7, 2], [1.0, 4]]},
                         "空": {"paid": [], "broke": []}}})");
}

// Defaults keep side conditions out of the way: lifespan 60 under a cap of 90 leaves room for 30
// more years, wealth 1000 covers the costs used here, and the route is not the rival's, so a test
// has to switch that branch on itself.
core::LifespanInput lifeInput(int age = 50) {
    core::LifespanInput in;
    in.lifespan = 60;
    in.age = age;
    in.maxLifespan = 90;
    in.wealth = 1000;
    in.route = "taishi";
    in.season = "春";
    in.mainTrait = "文";
    return in;
}

// Runs one year and also fails if the number of draws taken differs from the number scripted. A
// test must therefore list exactly the draws its path needs: none during a cooldown, one when
// nothing is picked, four for a negative event that offers treatment.
core::LifespanYearResult yearRun(const json& rules, const core::LifespanInput& in, std::vector<double> draws,
                                 const core::ItemMaker& maker = nullptr) {
    testutil::ScriptedRandom rng(std::deque<double>(draws.begin(), draws.end()));
    core::LifespanYearResult r = core::lifespanYearEvents(&rules, in, rng.source(), maker);
    EXPECT_EQ(rng.draws(), static_cast<int>(draws.size()));
    return r;
}

// Takes the rules by value, so the caller's document stays as it was. The whole event list is
// replaced, which leaves the new event as the sole candidate. json::array spells out the
// one-element list, because a bare brace list around a single json value can be read as a copy of
// that value.
json withEvent(json rules, const json& event) {
    rules["events"] = json::array({event});
    return rules;
}

}  // namespace

// The special route reads both numbers from the rules and spends no draw. A first generation has a
// fixed cap, so one draw is left for the lifespan; any later generation draws the cap and then the
// lifespan.
TEST(Lifespan, GenerationDraws) {
    const json rules = lifespanFixture();
    testutil::ScriptedRandom rng({0.99});
    core::GenerationLifespan g = core::generationLifespan(&rules, "guoshi", false, rng.source());
    EXPECT_EQ(g.maxLifespan, 100);
    EXPECT_EQ(g.lifespan, 80);
    EXPECT_EQ(rng.draws(), 0);
    g = core::generationLifespan(&rules, "taishi", true, rng.source());
    EXPECT_EQ(g.maxLifespan, 90);
    EXPECT_EQ(g.lifespan, 75);  // 50 + floor(0.99 x 26)
    EXPECT_EQ(rng.draws(), 1);
    testutil::ScriptedRandom two({0.99, 0.0});
    g = core::generationLifespan(&rules, "taishi", false, two.source());
    EXPECT_EQ(g.maxLifespan, 100);  // 80 + floor(0.99 x 21), cap first
    EXPECT_EQ(g.lifespan, 50);
    // Null rules give a cap of 0 instead of failing. Both scripted values are already used up at
    // this point.
    g = core::generationLifespan(nullptr, "taishi", false, two.source());
    EXPECT_EQ(g.maxLifespan, 0);
}

TEST(Lifespan, CooldownAndNoCandidates) {
    json rules = lifespanFixture();
    core::LifespanInput in = lifeInput();
    // A running cooldown is counted down by one and ends the year before the event pick, hence the
    // empty list of draws.
    in.cooldown = 2;
    core::LifespanYearResult r = yearRun(rules, in, {});
    EXPECT_EQ(r.cooldown, 1);
    EXPECT_FALSE(r.happened);
    // Filtered by season and by condition: no draw, cooldown stays 0.
    rules["events"][0]["season"] = "冬";
    // The route condition asks for lulin while the input is on taishi, so this second event drops
    // out although its prob is 1.0.
    rules["events"].push_back({{"name", "x"}, {"prob", 1.0}, {"cond", {{"routes", {"lulin"}}}}, {"delta", {}}});
    r = yearRun(rules, lifeInput(), {});
    EXPECT_FALSE(r.happened);
    EXPECT_EQ(r.cooldown, 0);
    EXPECT_EQ(r.lifespan, 60);
    // The random source is null as well, so the missing rules have to be noticed before any draw
    // is attempted.
    EXPECT_EQ(core::lifespanYearEvents(nullptr, lifeInput(), nullptr, nullptr).error, "lifespan: env is not bound");
}

TEST(Lifespan, WeightsBelowTheTargetSpendThePickDraw) {
    // Age factor: min 0.5 wins over max 0.2; P = 1.0 x 0.5; the byItem modifier halves the weight.
    json rules = withEvent(lifespanFixture(), {{"name", "病"}, {"prob", 1.0},
                                               {"probMod", {{"type", "byItem"}, {"category", "SPICE"}, {"mul", 0.5}, {"elseMul", 1.0}}},
                                               {"delta", {{"type", "sub"}, {"min", 1}, {"max", 1}}}});
    // With min above max the factor is pinned at 0.5 whatever the age, which keeps the arithmetic
    // below independent of lifeInput.
    rules["trigger"]["ageFactor"] = {{"ageDiv", 100}, {"max", 0.2}, {"min", 0.5}};
    core::LifespanInput in = lifeInput();
    in.hasItemCategory = [](const std::string& c) { return c == "SPICE"; };
    // target 0.99 x 0.5 = 0.495 < 0.5: picked.
    EXPECT_TRUE(yearRun(rules, in, {0.99, 0.0, 0.0, 0.0}).happened);
    in.hasItemCategory = [](const std::string&) { return true; };
    // The weight is now 1.0 x 0.4 = 0.4, while the target stays 0.99 x 0.5 = 0.495. The target
    // lies beyond the total weight, so no event happens. The pick draw is spent all the same, and
    // no cooldown starts.
    rules["events"][0]["probMod"]["mul"] = 0.4;
    const core::LifespanYearResult r = yearRun(rules, in, {0.99});
    EXPECT_FALSE(r.happened);
    EXPECT_EQ(r.cooldown, 0);
}

// Damage scales the offer: 3 years times perDamageMin 10 and perDamageMax 30 gives the range 30 to
// 90, and a draw of 0.5 lands in its middle at 60. The offer is reported apart from the loss,
// which is already taken from the lifespan (60 - 3 = 57).
TEST(Lifespan, NegativeEventOffersTreatment) {
    const json rules = lifespanFixture();
    // pick, cooldown 2 + floor(0.5 x 4) = 4, delta 1 + floor(0.99 x 3) = 3, offer 30..90
    const core::LifespanYearResult r = yearRun(rules, lifeInput(), {0.0, 0.5, 0.99, 0.5});
    EXPECT_EQ(r.name, "病");
    EXPECT_EQ(r.cooldown, 4);
    EXPECT_EQ(r.lifespan, 57);
    EXPECT_EQ(r.damage, 3);
    EXPECT_EQ(r.treatmentOffer, 60);
}

// A positive event has a price that grows with the years gained. Being unable to pay does not
// cancel it but halves the gain. It takes three draws, since no treatment is offered, and the size
// is drawn even though min equals max.
TEST(Lifespan, PositiveEventCosts) {
    const json rules = withEvent(lifespanFixture(), {{"name", "医"}, {"prob", 1.0},
                                                     {"delta", {{"type", "add"}, {"min", 5}, {"max", 5}}}});
    core::LifespanInput in = lifeInput();
    in.pos = 19;  // factor (1 + 19) / 10 = 2: cost (50 + 20 x 5) x 2 = 300
    core::LifespanYearResult r = yearRun(rules, in, {0.0, 0.0, 0.0});
    EXPECT_TRUE(r.paid);
    EXPECT_EQ(r.cost, 300);
    EXPECT_EQ(r.gain, 5);
    EXPECT_EQ(r.lifespan, 65);
    // One short of the price of 300, so this is the nearest wealth that counts as unpaid.
    in.wealth = 299;
    r = yearRun(rules, in, {0.0, 0.0, 0.0});
    EXPECT_TRUE(r.unpaid);
    EXPECT_FALSE(r.paid);
    EXPECT_EQ(r.lifespan, 62);  // half of 5, rounded down
    // The life's cap bounds any gain.
    in.maxLifespan = 61;
    // Wealth is still 299, so the halved gain would be 2, but a cap of 61 leaves room for 1.
    // Damage mirrors the gain with the sign turned, so a negative damage means years won.
    r = yearRun(rules, in, {0.0, 0.0, 0.0});
    EXPECT_EQ(r.gain, 1);
    EXPECT_EQ(r.damage, -1);
}

TEST(Lifespan, ZeroPositionDivisorIsSafe) {
    json rules = withEvent(lifespanFixture(), {{"name", "医"}, {"prob", 1.0},
                                               {"delta", {{"type", "add"}, {"min", 5}, {"max", 5}}}});
    rules["costs"]["positionFactor"]["div"] = 0;
    rules["trigger"]["ageFactor"]["ageDiv"] = 0;  // age factor 0, raised to min 0.1
    // The first draw of 0.0 makes the target 0, so the event is picked even with an age factor as
    // low as 0.1. The cost is (50 + 20 x 5) x 1.
    const core::LifespanYearResult r = yearRun(rules, lifeInput(), {0.0, 0.0, 0.0});
    EXPECT_EQ(r.cost, 150);  // factor falls back to its minimum 1
}

// On the rival's route the main trait selects a branch. 忠 without armor shows the floor on
// halving: half of 3 is raised to minHalveDamage 5, so 60 drops to 55, lower than the 57 of an
// unsaved hit. 厉 has no branch, and there armor still saves while a weapon does not.
TEST(Lifespan, RivalAttacks) {
    const json base = withEvent(lifespanFixture(), {{"name", "仇家上门"}, {"prob", 1.0}, {"rival", true},
                                                   {"delta", {{"type", "subFloor"}, {"min", 3}, {"max", 3}}}});
    struct Case {
        const char* trait;
        bool armor;
        bool weapon;
        const char* save;
        int lifespan;
    };
    const Case cases[] = {
        {"文", false, false, "charm", 60},  {"忠", true, false, "armor", 60}, {"忠", false, false, "halve", 55},
        {"武", false, true, "weapon", 60},  {"武", true, false, "armor", 60}, {"武", false, false, "none", 57},
        {"厉", false, true, "none", 57},    {"厉", true, false, "armor", 60},
    };
    for (const Case& c : cases) {
        core::LifespanInput in = lifeInput();
        in.route = "lulin";
        in.mainTrait = c.trait;
        std::vector<std::string> asked;
        // Records the questions as well as answering them, so the test sees the order in which the
        // rules look into the inventory.
        in.hasItemCategory = [&](const std::string& cat) {
            asked.push_back(cat);
            return (cat == "ARMOR" && c.armor) || (cat == "WEAPON" && c.weapon);
        };
        const core::LifespanYearResult r = yearRun(base, in, {0.0, 0.0, 0.0});
        EXPECT_EQ(r.save, c.save) << c.trait;
        EXPECT_EQ(r.lifespan, c.lifespan) << c.trait;
        // Both categories are asked for once, armor first, even when the trait alone decides, as
        // with 文.
        EXPECT_EQ(asked, (std::vector<std::string>{"ARMOR", "WEAPON"}));
    }
    // Off the rival's route it is an ordinary event.
    const core::LifespanYearResult r = yearRun(base, lifeInput(), {0.0, 0.0, 0.0});
    EXPECT_EQ(r.save, "");
    EXPECT_EQ(r.lifespan, 57);
}

TEST(Lifespan, WeaponSaveAndGifts) {
    // The loss of 70 exceeds the lifespan of 60, so the weapon is all that separates an unchanged
    // lifespan from 0.
    json rules = withEvent(lifespanFixture(), {{"name", "遇刺"}, {"prob", 1.0}, {"weaponSave", true},
                                               {"gift", {{"countMin", 1}, {"countMax", 2}, {"categories", {"HERB"}}}},
                                               {"delta", {{"type", "subFloor"}, {"min", 70}, {"max", 70}}}});
    core::LifespanInput in = lifeInput();
    int made = 0;
    core::ItemMaker maker = [&](int count, const std::vector<std::string>& cats, const core::RandomSource& rnd) {
        made = count;
        EXPECT_EQ(cats, std::vector<std::string>{"HERB"});
        rnd();  // the maker may draw from the same source
        return std::vector<core::Item>(static_cast<std::size_t>(count));
    };
    in.hasItemCategory = [](const std::string& c) { return c == "WEAPON"; };
    // Pick 0.0; gift count 1 + floor(0.99 x 2) = 2; the maker's own draw 0.5; cooldown 2 +
    // floor(0.0 x 4) = 2. A weapon save skips the draw for the loss.
    core::LifespanYearResult r = yearRun(rules, in, {0.0, 0.99, 0.5, 0.0}, maker);
    EXPECT_TRUE(r.weaponSaved);
    EXPECT_EQ(r.giftCount, 2);
    EXPECT_EQ(r.gifts.size(), 2u);
    EXPECT_EQ(r.lifespan, 60);
    EXPECT_EQ(r.cooldown, 2);
    // An unset callback counts as owning nothing, so the weapon save fails.
    in.hasItemCategory = nullptr;
    rules["events"][0]["gift"]["femaleOnly"] = true;
    r = yearRun(rules, in, {0.0, 0.0, 0.0});  // no gift draw for a man; subFloor to 0
    EXPECT_EQ(r.giftCount, 0);
    EXPECT_EQ(r.lifespan, 0);
}

// The return value is the new lifespan, not the change, yet a missing or unknown type gives 0
// rather than the old 60. Plain sub may go below zero (60 - 70 = -10), while subFloor stops at 0.
TEST(Lifespan, DeltaTypes) {
    testutil::ScriptedRandom rng({0.0, 0.0, 0.0});
    EXPECT_EQ(core::lifespanDelta(json::object(), 60, rng.source()), 0);
    EXPECT_EQ(core::lifespanDelta({{"type", "grow"}}, 60, rng.source()), 0);
    EXPECT_EQ(core::lifespanDelta({{"type", "add"}, {"min", 2}, {"max", 2}}, 60, rng.source()), 62);
    EXPECT_EQ(core::lifespanDelta({{"type", "sub"}, {"min", 70}, {"max", 70}}, 60, rng.source()), -10);
    EXPECT_EQ(core::lifespanDelta({{"type", "subFloor"}, {"min", 60}, {"max", 60}}, 60, rng.source()), 0);
}

// Wealth above 0 selects the paid list; 0 and negative wealth select broke. A row applies while
// the draw is below its bound: 0.29 is under 0.3 and costs 1 year, but 0.3 itself moves on to the
// next row and costs 2. An empty list costs nothing and is not an error.
TEST(Lifespan, HealthProfiles) {
    const json rules = lifespanFixture();
    const struct {
        const char* profile;
        int wealth;
        double u;
        int years;
    } cases[] = {{"瘟疫", 10, 0.49, 0}, {"瘟疫", 10, 0.5, 1}, {"瘟疫", 0, 0.29, 1},
                 {"瘟疫", 0, 0.3, 2},   {"瘟疫", -5, 0.99, 4}, {"空", 10, 0.5, 0}};
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng({c.u});
        std::string err;
        EXPECT_EQ(core::healthProfileApply(&rules, c.profile, c.wealth, rng.source(), &err), c.years);
        EXPECT_EQ(err, "");
    }
    testutil::ScriptedRandom none({});
    std::string err;
    EXPECT_EQ(core::healthProfileApply(&rules, "霍乱", 10, none.source(), &err), 0);
    EXPECT_EQ(err, "lifespan: unknown health profile 霍乱");
    // The error pointer may be null.
    EXPECT_EQ(core::healthProfileApply(nullptr, "瘟疫", 10, none.source(), nullptr), 0);
}

TEST(Lifespan, ShippedEventsCanAllHappenInTheSessionsSeason) {
    const core::GameRules& r = testutil::shippedGameRules();
    std::set<std::string> names;
    for (const json& ev : r.lifespan_rules.at("events")) {
        // The contains test must come first, because operator[] on a const json object requires
        // the key to exist. An event bound to a season other than 春 fails here.
        EXPECT_FALSE(ev.contains("season") && ev["season"] != "春") << ev["name"];
        names.insert(ev.at("name").get<std::string>());
    }
    for (const char* needed : {"仇家上门", "战败被杀", "惨遭不测", "生育皇嗣"}) EXPECT_EQ(names.count(needed), 1u) << needed;
    // Every shipped profile answers with a whole number of years for any draw.
    for (const auto& [name, profile] : r.lifespan_rules.at("healthProfiles").items()) {
        // Samples the bottom, the middle and nearly the top of the draw range; a list whose last
        // bound stayed well below 1.0 would be exercised by 0.999.
        for (double u : {0.0, 0.5, 0.999}) {
            testutil::ScriptedRandom rng({u, u});
            EXPECT_GE(core::healthProfileApply(&r.lifespan_rules, name, 100, rng.source(), nullptr), 0);
            EXPECT_GE(core::healthProfileApply(&r.lifespan_rules, name, 0, rng.source(), nullptr), 0);
        }
    }
    EXPECT_EQ(r.lifespan_rules["rival"]["armorCategory"], "ARMOR");
    EXPECT_EQ(r.lifespan_rules["rival"]["weaponCategory"], "WEAPON");
}
