/*
 * Feeds scripted random numbers to the dice roll and the season event roll, so that each expected
 * outcome can be worked out by hand. A season event roll spends its first number on the season,
 * its second on the trigger chance and its third on the event, and stops early when a rule
 * refuses. The tests therefore check the number of draws along with the result, since a changed
 * count would shift every later number in a shared stream. seasonRules() gives one complete
 * document that tests use whole or damage one key at a time, and ctx() gives the matching
 * character state. Faults in the document come back as error text in some cases and as JSON
 * exceptions in others.
 */
#include "rules/season_events_rules.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// Spring has four events, so the third draw picks them in quarters: 0.0, 0.3, 0.6 and 0.9 land on
// entries 0, 1, 2 and 3. The other seasons are broken in three different ways: summer is an empty
// array, autumn is a string, and winter has no entry. The dice weights are binary fractions, so
// their sum and bounds are exact.
json seasonRules() {
    return json::parse(R"({
      "seasons": ["春", "夏", "秋", "冬"],
      "trigger": {"chance": 0.5, "minPosExclusive": 1, "skipRoutes": ["lulin"]},
      "roles": {"lettered": ["taishi"], "bottomNine": ["xiajiuliu"]},
      "dice": {"base": {"德": 0.5, "才": 0.25, "功": 0.125, "赃": 0.125}},
      "events": {
        "春": [
          {"name": "籍田", "bonus": {"德": 0.1}, "favor": 2},
          {"name": "修禊", "cond": {"letteredMen": true}, "bonus": {"才": 0.2}},
          {"name": "河工", "cond": {"routes": ["sikong", "taishi"], "posMin": 4}, "bonus": {"功": 0.3, "赃": -0.1}},
          {"name": "冰敬", "cond": "always", "favor": -1}
        ],
        "夏": [],
        "秋": "none"
      }
    })");
}

// Leaves suppressed at its default; the test that needs it sets the flag on the returned value.
core::SeasonEventContext ctx(const char* route, int pos, bool first = false) {
    core::SeasonEventContext c;
    c.route = route;
    c.posIndex = pos;
    c.firstStepOfGeneration = first;
    return c;
}

}  // namespace

TEST(DiceRoll, Table) {
    struct Case {
        const char* what;
        core::FaceBonus bonus;
        double u;
        int outcome;
    };
    // With no bonus the cumulative bounds are 0.5, 0.75 and 0.875, and a draw equal to a bound
    // belongs to the next outcome, so 0.75 gives 2. A bonus is added to its weight before the
    // weights are divided by their sum.
    const Case cases[] = {
        // base 0.5, 0.25, 0.125, 0.125 sums to exactly 1: the bounds are strict
        {"just below 德", {}, 0.4999999, 0},
        {"at 德 bound", {}, 0.5, 1},
        {"才", {}, 0.7, 1},
        {"at 才 bound", {}, 0.75, 2},
        {"at 功 bound", {}, 0.875, 3},
        {"top", {}, 0.9999, 3},
        // +1 on 德 gives S = 2 and p0 = 0.75
        {"bonus on 德 below", {1.0, 0, 0, 0}, 0.74, 0},
        {"bonus on 德 at bound", {1.0, 0, 0, 0}, 0.75, 1},
        // a negative weight still enters the sum: 才 at -0.25 makes p0 = 1
        {"negative 才 makes 0 cover all", {0, -0.5, 0, 0}, 0.99, 0},
    };
    const json rules = seasonRules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng({c.u});
        std::string error;
        EXPECT_EQ(core::diceRoll(rules, c.bonus, rng.source(), &error), c.outcome);
        EXPECT_EQ(error, "");
        // A roll costs exactly one number whichever outcome it gives.
        EXPECT_EQ(rng.draws(), 1);
    }
}

TEST(DiceRoll, ErrorsReturnZeroWithoutADraw) {
    struct Case {
        json rules;
        core::FaceBonus bonus;
        std::string error;
    };
    // The first three rule sets have no dice.base to read. In the fourth the bonus of -2 brings
    // the sum from 1 down to -1, and in the last an empty base leaves it at 0; both are refused
    // because the weights are divided by that sum.
    const Case cases[] = {
        {json(), {}, "season_events_rules.json 缺少 dice.base"},
        {json::object(), {}, "season_events_rules.json 缺少 dice.base"},
        {json{{"dice", json::object()}}, {}, "season_events_rules.json 缺少 dice.base"},
        {seasonRules(), {0, 0, -2.0, 0}, "season_events_rules.json 的骰子概率和必须大于 0"},
        {json{{"dice", {{"base", json::object()}}}}, {}, "season_events_rules.json 的骰子概率和必须大于 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.dump());
        // The script is empty because the rules must be rejected before any number is taken.
        testutil::ScriptedRandom rng(std::deque<double>{});
        std::string error;
        EXPECT_EQ(core::diceRoll(c.rules, c.bonus, rng.source(), &error), 0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(core::diceRoll(c.rules, c.bonus, rng.source()), 0);  // no error text given
        EXPECT_EQ(rng.draws(), 0);
    }
    // Missing base keys weigh nothing.
    json onlyCai = {{"dice", {{"base", {{"才", 1.0}}}}}};
    // Only the second weight is set, so the first bound is 0. A draw of 0.0 is not strictly below
    // it and falls through to outcome 1, which shows that a weight of zero cannot be hit even at
    // the lowest draw.
    testutil::ScriptedRandom rng({0.0, 0.99});
    EXPECT_EQ(core::diceRoll(onlyCai, {}, rng.source()), 1);
    EXPECT_EQ(core::diceRoll(onlyCai, {}, rng.source()), 1);
}

TEST(SeasonEventRoll, Table) {
    struct Case {
        const char* what;
        core::SeasonEventContext context;
        std::vector<double> draws;
        std::string season;
        int seasonIndex;
        bool triggered;
        std::string name;
        core::FaceBonus bonus;
        int favor;
        std::string error;
    };
    // The first number picks among four seasons: 0.1, 0.3, 0.6 and 0.9 give indexes 0, 1, 2 and 3.
    // The second must be strictly below the chance of 0.5. Rows with a single number are stopped
    // before the chance draw, by the first-year, position or route rules or by an unusable season
    // table. In the rows with three, an event whose condition fails is not replaced by another
    // one.
    const Case cases[] = {
        {"event happens", ctx("taishi", 2), {0.1, 0.2, 0.0}, "春", 0, true, "籍田", {0.1, 0, 0, 0}, 2, ""},
        {"lettered event for a scholar", ctx("taishi", 2), {0.1, 0.2, 0.3}, "春", 0, true, "修禊", {0, 0.2, 0, 0}, 0,
         ""},
        {"lettered event fails: three draws spent", ctx("yushi", 2), {0.1, 0.2, 0.3}, "春", 0, false, "", {}, 0, ""},
        {"routes and posMin pass", ctx("sikong", 4), {0.1, 0.2, 0.6}, "春", 0, true, "河工", {0, 0, 0.3, -0.1}, 0,
         ""},
        {"posMin fails", ctx("sikong", 3), {0.1, 0.2, 0.6}, "春", 0, false, "", {}, 0, ""},
        {"route not listed", ctx("yushi", 9), {0.1, 0.2, 0.6}, "春", 0, false, "", {}, 0, ""},
        {"non-object condition passes", ctx("yushi", 2), {0.1, 0.2, 0.9}, "春", 0, true, "冰敬", {}, -1, ""},
        {"chance is strict", ctx("taishi", 2), {0.1, 0.5}, "春", 0, false, "", {}, 0, ""},
        {"first year of a life", ctx("taishi", 2, true), {0.1}, "春", 0, false, "", {}, 0, ""},
        {"position at minPosExclusive", ctx("taishi", 1), {0.1}, "春", 0, false, "", {}, 0, ""},
        {"bottom nine", ctx("xiajiuliu", 5), {0.1}, "春", 0, false, "", {}, 0, ""},
        {"skipped route", ctx("lulin", 5), {0.1}, "春", 0, false, "", {}, 0, ""},
        {"empty season table", ctx("taishi", 2), {0.3}, "夏", 1, false, "", {}, 0,
         "season_events_rules.json 缺少季节事件表: 夏"},
        {"season table not an array", ctx("taishi", 2), {0.6}, "秋", 2, false, "", {}, 0,
         "season_events_rules.json 缺少季节事件表: 秋"},
        {"season table missing", ctx("taishi", 2), {0.9}, "冬", 3, false, "", {}, 0,
         "season_events_rules.json 缺少季节事件表: 冬"},
    };
    const json rules = seasonRules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::SeasonEventResult r = core::seasonEventRoll(rules, c.context, rng.source());
        EXPECT_EQ(r.season, c.season);
        EXPECT_EQ(r.seasonIndex, c.seasonIndex);
        EXPECT_EQ(r.triggered, c.triggered);
        EXPECT_EQ(r.eventName, c.name);
        EXPECT_DOUBLE_EQ(r.bonus.de, c.bonus.de);
        EXPECT_DOUBLE_EQ(r.bonus.cai, c.bonus.cai);
        EXPECT_DOUBLE_EQ(r.bonus.gong, c.bonus.gong);
        EXPECT_DOUBLE_EQ(r.bonus.zang, c.bonus.zang);
        EXPECT_EQ(r.favor, c.favor);
        EXPECT_EQ(r.error, c.error);
        // Catches a roll that leaves scripted numbers unused as well as one that takes too many.
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

TEST(SeasonEventRoll, DocumentFaults) {
    {
        testutil::ScriptedRandom rng(std::deque<double>{});
        // A null document, an empty one and one with seasons but no events all get the same
        // message, and the index of -1 marks that no season was chosen.
        for (const json& doc : {json(), json::object(), json{{"seasons", {"春"}}}}) {
            core::SeasonEventResult r = core::seasonEventRoll(doc, ctx("taishi", 2), rng.source());
            EXPECT_EQ(r.error, "season_events_rules.json 缺少 seasons/events");
            EXPECT_EQ(r.seasonIndex, -1);
        }
        // An empty list is told apart from a missing one, and is also found before the season
        // draw.
        json empty = seasonRules();
        empty["seasons"] = json::array();
        EXPECT_EQ(core::seasonEventRoll(empty, ctx("taishi", 2), rng.source()).error,
                  "season_events_rules.json 的 seasons 为空");
        EXPECT_EQ(rng.draws(), 0);
    }
    {
        json noRoles = seasonRules();
        // The role list is consulted only after the season is drawn, so the result carries both
        // the error and the season.
        noRoles["roles"].erase("bottomNine");
        testutil::ScriptedRandom rng({0.1});
        core::SeasonEventResult r = core::seasonEventRoll(noRoles, ctx("taishi", 2), rng.source());
        EXPECT_EQ(r.error, "season_events_rules.json 缺少 roles.bottomNine");
        EXPECT_EQ(r.season, "春");
        EXPECT_FALSE(r.triggered);
    }
    {
        // The first-year rule can be switched off.
        json rules = seasonRules();
        // Without the flag, the first year goes on to the chance draw (0.2 is below 0.5) and then
        // to the first event, which has no condition.
        rules["trigger"]["skipFirstStepOfGeneration"] = false;
        testutil::ScriptedRandom rng({0.1, 0.2, 0.0});
        EXPECT_TRUE(core::seasonEventRoll(rules, ctx("taishi", 2, true), rng.source()).triggered);
    }
    {
        // Two seasons of the same name: the index is the first one's.
        json rules = seasonRules();
        // With two seasons a draw of 0.9 lands on the second slot, but the index is looked up by
        // name and so comes back as 0. The second 0.9 then fails the chance, which ends the roll.
        rules["seasons"] = json::array({"春", "春"});
        testutil::ScriptedRandom rng({0.9, 0.9});
        core::SeasonEventResult r = core::seasonEventRoll(rules, ctx("taishi", 2), rng.source());
        EXPECT_EQ(r.seasonIndex, 0);
        EXPECT_FALSE(r.triggered);
    }
    {
        // A suppressed roll still draws its season.
        core::SeasonEventContext c = ctx("taishi", 2);
        // Suppression stops the roll after its first number, the same cost as a refusal by route
        // or position.
        c.suppressed = true;
        testutil::ScriptedRandom rng({0.1});
        core::SeasonEventResult r = core::seasonEventRoll(seasonRules(), c, rng.source());
        EXPECT_EQ(r.season, "春");
        EXPECT_FALSE(r.triggered);
    }
    {
        json rules = seasonRules();
        // There is no default for this threshold: its absence escapes as an exception instead of
        // filling the error field, so callers see two kinds of failure.
        rules["trigger"].erase("minPosExclusive");
        testutil::ScriptedRandom rng({0.1});
        EXPECT_THROW(core::seasonEventRoll(rules, ctx("taishi", 2), rng.source()), json::out_of_range);
    }
}

TEST(SeasonEventRoll, TriggerAllowedSetsErrorOnlyForMissingBottomNine) {
    std::string error;
    EXPECT_TRUE(core::seasonEventTriggerAllowed(seasonRules(), ctx("taishi", 2), error));
    // A refusal by the skip list is an ordinary answer, so error stays empty and a caller can tell
    // it from a broken document.
    EXPECT_FALSE(core::seasonEventTriggerAllowed(seasonRules(), ctx("lulin", 2), error));
    EXPECT_EQ(error, "");
    json noRoles = seasonRules();
    // Removing the whole roles object gives the same message as removing only the list inside it.
    noRoles.erase("roles");
    EXPECT_FALSE(core::seasonEventTriggerAllowed(noRoles, ctx("taishi", 2), error));
    EXPECT_EQ(error, "season_events_rules.json 缺少 roles.bottomNine");
    // A route list with a number in it is a type error of the rules.
    json badList = seasonRules();
    // nlohmann raises type_error when a number is read as a string, and the check lets it through
    // without turning it into error text.
    badList["roles"]["bottomNine"] = json::array({7, "xiajiuliu"});
    EXPECT_THROW(core::seasonEventTriggerAllowed(badList, ctx("taishi", 2), error), json::type_error);
}

TEST(SeasonName, WrapsEveryInteger) {
    // Negative indexes count back from the end: -1 is the last season, where the plain C++
    // remainder would be -1. INT_MIN is a multiple of 4 and gives index 0, and INT_MAX leaves 3.
    // INT_MIN also rules out an approach that negates the index, which would overflow.
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "春"}, {1, "夏"}, {2, "秋"}, {3, "冬"}, {5, "夏"}, {7, "冬"},
                 {-1, "冬"}, {-4, "春"}, {INT_MIN, "春"}, {INT_MAX, "冬"}};
    for (const auto& c : cases) EXPECT_EQ(core::seasonName(c.index), c.name) << c.index;
}
