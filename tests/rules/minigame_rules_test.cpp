/*
 * Checks the rules around minigames: when one is triggered, which one is drawn and which is played
 * in its place, how hard it is, how a die is rerolled and how a mode is scored. The tests are
 * mostly tables that build a small JSON document per row, bind it to a MiniGameRules object and
 * compare value and error text. Faults in the documents come back as error strings with a harmless
 * value, except in miniGameRulesSection, which throws. Where draws matter, the tables also fix how
 * many are taken, because a failing path has to leave the random sequence at a known point.
 */
#include "rules/minigame_rules.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// peg is listed in games.order but not in portedGames, which makes it the game that needs a
// substitute. junqi_dark stands outside the order and is accepted through mainOnly.
json selectionRules() {
    return json::parse(R"({
      "system": {"trigger": {"minPos": 3, "minOfficialLevel": 0}},
      "games": {"order": ["xiangqi", "peg", "sokoban", "huarongRoad"], "mainOnly": ["junqi_dark"]},
      "coverage": {"portedGames": ["xiangqi", "sokoban", "huarongRoad", "junqi_dark"],
                   "unportedPolicy": "substitutePorted", "substituteGame": "xiangqi"},
      "dice": {"names": ["德", "才", "功", "赃"]},
      "reroll": {"excludeCurrent": true},
      "peg": {"targetLevel": {}}
    })");
}

// Each route is one case: a usable list, an empty one, one with a number in it, one with an id
// that games does not know, one with a mainOnly game, and a bare string in place of a list. A
// route that is absent here uses fallback.
json selectionRoutes() {
    return json::parse(R"({
      "routes": {"taishi": ["xiangqi", "peg", "sokoban"], "empty": [], "mixed": ["xiangqi", 3],
                 "odd": ["ghost"], "dark": ["junqi_dark"], "flat": "xiangqi"},
      "fallback": ["huarongRoad"]
    })");
}

// The result stores the addresses of both documents, so they must outlive it and must not be
// temporaries. Later changes to a document are seen through the object.
core::MiniGameRules bindRules(const json& rules, const json& routes) {
    core::MiniGameRules r;
    r.minigame_rules = &rules;
    r.minigame_routes = &routes;
    return r;
}

}  // namespace

TEST(MiniGameRulesSection, ReturnsMemberOrThrowsNamedError) {
    json doc = json::parse(R"({"games": {"order": []}})");
    EXPECT_TRUE(core::miniGameRulesSection(doc, "games").contains("order"));
    // An object without the key, a null document and an array all have to give the same error, so
    // a caller need not check the document's type first. The message names the section asked for.
    for (const json& bad : {doc, json(), json::array()}) {
        try {
            core::miniGameRulesSection(bad, "peg");
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "minigame_rules: missing 'peg'");
        }
    }
}

// Both thresholds are inclusive: position 3 passes minPos 3, and level 2 passes minOfficialLevel
// 2. A missing threshold is reported like a negative one, not taken as 0. A value of the wrong
// type surfaces as the JSON library's own message.
TEST(MiniGameTrigger, Table) {
    struct Case {
        const char* system;
        int pos;
        int level;
        bool expected;
        std::string error;  // "json:" = any message of the JSON library
    };
    const Case cases[] = {
        {R"({"trigger": {"minPos": 3, "minOfficialLevel": 0}})", 2, 0, false, ""},
        {R"({"trigger": {"minPos": 3, "minOfficialLevel": 0}})", 3, 0, true, ""},
        {R"({"trigger": {"minPos": 3, "minOfficialLevel": 2}})", 9, 1, false, ""},
        {R"({"trigger": {"minPos": 3, "minOfficialLevel": 2}})", 9, 2, true, ""},
        {R"({"trigger": {"minPos": 3}})", 9, 9, false,
         "minigame_rules: system.trigger.minPos/minOfficialLevel must be >= 0"},
        {R"({"trigger": {"minPos": -1, "minOfficialLevel": 0}})", 9, 9, false,
         "minigame_rules: system.trigger.minPos/minOfficialLevel must be >= 0"},
        {R"({})", 9, 9, false, "minigame_rules: system.trigger missing"},
        {R"({"trigger": [3, 0]})", 9, 9, false, "minigame_rules: system.trigger missing"},
        {R"({"trigger": {"minPos": "three", "minOfficialLevel": 0}})", 9, 9, false, "json:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        json rules = {{"system", json::parse(c.system)}};
        json routes = selectionRoutes();
        core::MiniGameRules r = bindRules(rules, routes);
        // The marker shows that a plain "no" leaves the error string alone; an empty start value
        // could not tell that from a write of empty text.
        std::string error = "untouched";
        EXPECT_EQ(r.triggersAt(c.pos, c.level, &error), c.expected);
        if (c.error.empty()) {
            EXPECT_EQ(error, "untouched");
        } else if (c.error == "json:") {
            // rfind with position 0 matches at the start only, so this is a prefix test that
            // leaves the rest of the library's wording free.
            EXPECT_EQ(error.rfind("[json.exception.", 0), 0u) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(r.triggersAt(c.pos, c.level), c.expected);  // error text may be absent
    }
}

// An unset pointer and a document holding JSON null are the same fault, rules missing. An empty
// object counts as present, so the error moves on to the section it lacks.
TEST(MiniGameTrigger, MissingDocumentsAndSections) {
    core::MiniGameRules none;
    std::string error;
    EXPECT_FALSE(none.triggersAt(5, 5, error));
    EXPECT_EQ(error, "minigame_rules: rules 缺失");

    json nullDoc;
    core::MiniGameRules nullRules;
    nullRules.minigame_rules = &nullDoc;
    error.clear();
    EXPECT_FALSE(nullRules.triggersAt(5, 5, error));
    EXPECT_EQ(error, "minigame_rules: rules 缺失");

    json noSystem = json::object();
    core::MiniGameRules r;
    r.minigame_rules = &noSystem;
    error.clear();
    EXPECT_FALSE(r.triggersAt(5, 5, error));
    EXPECT_EQ(error, "minigame_rules: missing 'system'");
}

TEST(MiniGameChoose, Table) {
    // gameId is what was drawn, playId what is to be played, and the two differ for a substituted
    // game. chosen tells that the draw took place, not that the choice succeeded: the ghost row
    // has chosen true together with an error and no playId. Callers have to look at error too.
    struct Case {
        const char* route;
        std::vector<double> draws;
        std::string gameId;
        std::string playId;
        bool chosen;
        std::string error;
    };
    // The index is floor(draw x list length). For taishi with three games, 0.999 x 3 gives index
    // 2, sokoban, and 0.5 x 3 = 1.5 gives index 1, peg.
    const Case cases[] = {
        {"taishi", {0.999}, "sokoban", "sokoban", true, ""},
        {"taishi", {0.0}, "xiangqi", "xiangqi", true, ""},
        // peg is listed but not ported: the substitute is played.
        {"taishi", {0.5}, "peg", "xiangqi", true, ""},
        {"lulin", {0.7}, "huarongRoad", "huarongRoad", true, ""},
        {"", {0.2}, "huarongRoad", "huarongRoad", true, ""},
        {"dark", {0.3}, "junqi_dark", "junqi_dark", true, ""},
        // A route with its own bad list never falls back; the label is literal.
        {"empty", {}, "", "", false, "minigame_rules: routes.<route> must be a non-empty array"},
        {"flat", {}, "", "", false, "minigame_rules: routes.<route> must be a non-empty array"},
        {"mixed", {}, "", "", false, "minigame_rules: routes 里出现了非字符串游戏 id"},
        // The draw is spent and the drawn id kept even though the choice fails.
        {"odd", {0.4}, "ghost", "", true, "minigame_rules: 游戏 'ghost' 不在 games.order / games.mainOnly 里"},
    };
    json rules = selectionRules();
    json routes = selectionRoutes();
    core::MiniGameRules r = bindRules(rules, routes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::MiniGameChoice choice = r.chooseGame(c.route, rng.source());
        EXPECT_EQ(choice.gameId, c.gameId);
        EXPECT_EQ(choice.playId, c.playId);
        EXPECT_EQ(choice.chosen, c.chosen);
        EXPECT_EQ(choice.error, c.error);
        // A malformed list is refused before the draw, so those rows expect a count of 0.
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

// The order of checks shows in the messages: documents first, then routes and fallback, and the
// games section only after a game has been drawn.
TEST(MiniGameChoose, DocumentFaults) {
    json rules = selectionRules();
    json routes = selectionRoutes();
    {
        core::MiniGameRules r;
        r.minigame_routes = &routes;
        testutil::ScriptedRandom rng(std::deque<double>{});
        core::MiniGameChoice c = r.chooseGame("taishi", rng.source());
        EXPECT_EQ(c.error, "minigame_rules: rules 缺失");
        EXPECT_FALSE(c.chosen);
    }
    {
        core::MiniGameRules r;
        r.minigame_rules = &rules;
        testutil::ScriptedRandom rng(std::deque<double>{});
        EXPECT_EQ(r.chooseGame("taishi", rng.source()).error, "minigame_rules: routes data 缺失");
    }
    {
        json noRoutes = {{"fallback", {"xiangqi"}}};
        core::MiniGameRules r = bindRules(rules, noRoutes);
        testutil::ScriptedRandom rng(std::deque<double>{});
        EXPECT_EQ(r.chooseGame("taishi", rng.source()).error, "minigame_rules: missing 'routes'");
    }
    {
        // taishi has no entry in the empty routes object, so the fallback list is needed and its
        // absence is reported.
        json noFallback = {{"routes", json::object()}};
        core::MiniGameRules r = bindRules(rules, noFallback);
        testutil::ScriptedRandom rng(std::deque<double>{});
        EXPECT_EQ(r.chooseGame("taishi", rng.source()).error, "minigame_rules: missing 'fallback'");
    }
    {
        // A copy is cut down, because the shared document is still bound elsewhere in the test.
        json noGames = rules;
        noGames.erase("games");
        core::MiniGameRules r = bindRules(noGames, routes);
        // The one block that scripts a draw. 0.0 picks xiangqi, the first game of taishi, and the
        // missing games section is found afterwards, so the drawn id survives while playId stays
        // empty.
        testutil::ScriptedRandom rng({0.0});
        core::MiniGameChoice c = r.chooseGame("taishi", rng.source());
        EXPECT_EQ(c.error, "minigame_rules: missing 'games'");
        EXPECT_TRUE(c.chosen);
        EXPECT_EQ(c.gameId, "xiangqi");
        EXPECT_EQ(c.playId, "");
    }
}

// A ported game plays as itself; any other goes through unportedPolicy. The substitute must itself
// be in portedGames, or an unported game would merely be swapped for another. A missing policy is
// reported as an unknown one with empty quotes, and an empty portedGames list counts as missing.
TEST(MiniGamePlayable, CoverageTable) {
    struct Case {
        const char* coverage;
        const char* gameId;
        std::string playId;
        std::string error;
    };
    const Case cases[] = {
        {R"({"portedGames": ["xiangqi"], "unportedPolicy": "substitutePorted", "substituteGame": "xiangqi"})",
         "xiangqi", "xiangqi", ""},
        {R"({"portedGames": ["xiangqi"], "unportedPolicy": "substitutePorted", "substituteGame": "xiangqi"})",
         "peg", "xiangqi", ""},
        {R"({"portedGames": ["xiangqi"], "unportedPolicy": "substitutePorted", "substituteGame": "chess"})",
         "peg", "", "minigame_rules: coverage.substituteGame 必须是已移植的游戏"},
        {R"({"portedGames": ["xiangqi"], "unportedPolicy": "substitutePorted"})",
         "peg", "", "minigame_rules: coverage.substituteGame 必须是已移植的游戏"},
        {R"({"portedGames": ["xiangqi"], "unportedPolicy": "skip"})",
         "peg", "", "minigame_rules: 未知的 coverage.unportedPolicy 'skip'"},
        {R"({"portedGames": ["xiangqi"]})", "peg", "", "minigame_rules: 未知的 coverage.unportedPolicy ''"},
        {R"({"portedGames": []})", "xiangqi", "", "minigame_rules: coverage.portedGames missing"},
        {R"({"portedGames": "xiangqi"})", "xiangqi", "", "minigame_rules: coverage.portedGames missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverage);
        // Just the coverage section is supplied, so playableGameFor does not check that the id is
        // listed under games; that check belongs to chooseGame.
        json rules = {{"coverage", json::parse(c.coverage)}};
        core::MiniGameRules r;
        r.minigame_rules = &rules;
        std::string error;
        EXPECT_EQ(r.playableGameFor(c.gameId, error), c.playId);
        EXPECT_EQ(error, c.error);
    }
    json noCoverage = json::object();
    core::MiniGameRules r;
    r.minigame_rules = &noCoverage;
    std::string error;
    EXPECT_EQ(r.playableGameFor("xiangqi", error), "");
    EXPECT_EQ(error, "minigame_rules: missing 'coverage'");
}

// The rows fit min(cap, base + floor(pos x span / max(routeLength - 1, 1))), with 1, 5 and 5 as
// base, span and cap when the object is empty. Position 4 of 10 gives 1 + floor(20 / 9) = 3. With
// base 2, span 3 and cap 4 the same position gives 2 + floor(12 / 9) = 3, and position 9 gives 5,
// cut to 4.
TEST(MiniGamePegTarget, Table) {
    struct Case {
        const char* targetLevel;
        int pos;
        int routeLength;
        int expected;
    };
    const Case cases[] = {
        {"{}", 0, 10, 1},
        {"{}", 3, 10, 2},
        {"{}", 4, 10, 3},
        {"{}", 8, 10, 5},
        {"{}", 9, 10, 5},
        {"{}", 1, 1, 5},   // divides by max(0, 1) = 1: min(5, 6)
        {"{}", 1, 2, 5},
        {"{}", 0, 0, 1},
        {"{}", -9, 10, -4},  // no lower bound for a negative position
        {"{}", INT_MAX, 2, 5},
        {"{}", INT_MIN, 2, INT_MIN},  // saturates instead of overflowing
        {R"({"base": 2, "span": 3, "cap": 4})", 9, 10, 4},
        {R"({"base": 2, "span": 3, "cap": 4})", 4, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetLevel << " pos " << c.pos << " len " << c.routeLength);
        json rules = {{"peg", {{"targetLevel", json::parse(c.targetLevel)}}}};
        std::string error;
        EXPECT_EQ(core::MiniGameRules::pegTargetLevel(rules, c.pos, c.routeLength, &error), c.expected);
        EXPECT_EQ(error, "");
        // The static form takes the rules as an argument, the member form reads the bound pointer.
        // Both have to agree, as do the pointer and reference ways of passing the error.
        core::MiniGameRules r;
        r.minigame_rules = &rules;
        EXPECT_EQ(r.pegTargetLevel(c.pos, c.routeLength, error), c.expected);
    }
}

// Position 8 of 10 would give level 5 under valid rules, so a result of 1 can come only from the
// fault path and not from the formula.
TEST(MiniGamePegTarget, FaultsGiveLevelOne) {
    struct Case {
        json rules;
        std::string error;
    };
    const Case cases[] = {
        {json::object(), "minigame_rules: missing 'peg'"},
        {json{{"peg", json::object()}}, "minigame_rules: peg.targetLevel missing"},
        {json{{"peg", {{"targetLevel", {{"base", "one"}}}}}}, "json:"},
        {json{{"peg", {{"targetLevel", 3}}}}, "json:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.dump());
        std::string error;
        EXPECT_EQ(core::MiniGameRules::pegTargetLevel(c.rules, 8, 10, error), 1);
        if (c.error == "json:") {
            EXPECT_EQ(error.rfind("[json.exception.", 0), 0u) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
        // Leaving out the error argument must not change the level.
        EXPECT_EQ(core::MiniGameRules::pegTargetLevel(c.rules, 8, 10), 1);
    }
    core::MiniGameRules none;
    std::string error;
    EXPECT_EQ(none.pegTargetLevel(8, 10, error), 1);
    EXPECT_EQ(error, "minigame_rules: rules 缺失");
}

// Faces are numbers 0 to 3 for 德, 才, 功, 赃, and dice.names says how often each takes part. Slots
// that map to the current face are removed, and the draw picks evenly among those left, so a
// repeated name weighs more. The names list must have exactly four entries, but it need not
// contain all four faces.
TEST(MiniGameReroll, Table) {
    struct Case {
        const char* dice;
        const char* reroll;
        int current;
        std::vector<double> draws;
        int value;
        // value is 0 on failure, which is also a valid face, so ok has to be checked before value
        // is used.
        bool ok;
        std::string error;
    };
    const char* four = R"({"names": ["德", "才", "功", "赃"]})";
    const char* exclude = R"({"excludeCurrent": true})";
    // 德 fills two slots and 赃 none. With current face 3 nothing is removed: 0.3 x 4 = 1.2 takes
    // slot 1, the second 德, hence face 0, and 0.6 x 4 = 2.4 takes slot 2, face 1.
    const char* weighted = R"({"names": ["德", "德", "才", "功"]})";
    // For the plain list and current face 1, the draw 0.5 x 3 = 1.5 takes index 1 of the
    // candidates 0, 2, 3, hence face 2. The failing rows script no draws, so the checks, including
    // the one for an empty candidate list, must come before the draw.
    const Case cases[] = {
        {four, exclude, 1, {0.5}, 2, true, ""},  // candidates 0, 2, 3
        {four, exclude, 1, {0.0}, 0, true, ""},
        {four, exclude, 1, {0.99}, 3, true, ""},
        {four, exclude, 0, {0.0}, 1, true, ""},
        {weighted, exclude, 3, {0.3}, 0, true, ""},  // candidates 0, 0, 1, 2
        {weighted, exclude, 3, {0.6}, 1, true, ""},
        {weighted, exclude, 3, {0.99}, 2, true, ""},
        {four, R"({"excludeCurrent": false})", 1, {}, 0, false, "minigame_rules: reroll.excludeCurrent 必须为 true"},
        {four, "{}", 1, {}, 0, false, "minigame_rules: reroll.excludeCurrent 必须为 true"},
        {R"({"names": ["德", "才", "功"]})", exclude, 1, {}, 0, false, "minigame_rules: dice.names 必须是 4 个属性"},
        {R"({"names": ["德", "才", "功", "赃", "德"]})", exclude, 1, {}, 0, false,
         "minigame_rules: dice.names 必须是 4 个属性"},
        {four, exclude, 4, {}, 0, false, "minigame_rules: dice.names 里没有属性 '?'"},
        {four, exclude, -1, {}, 0, false, "minigame_rules: dice.names 里没有属性 '?'"},
        {R"({"names": ["德", 5, "功", "赃"]})", exclude, 1, {}, 0, false, "minigame_rules: dice.names 里出现了非字符串"},
        {R"({"names": ["德", "仁", "功", "赃"]})", exclude, 1, {}, 0, false, "minigame_rules: dice.names 里没有属性 '仁'"},
        {R"({"names": ["赃", "赃", "赃", "赃"]})", exclude, 3, {}, 0, false, "minigame_rules: reroll 没有可选的属性"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dice << " " << c.reroll << " current " << c.current);
        json rules = {{"dice", json::parse(c.dice)}, {"reroll", json::parse(c.reroll)}};
        core::MiniGameRules r;
        r.minigame_rules = &rules;
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::DiceReroll out = r.rerollDice(c.current, rng.source());
        EXPECT_EQ(out.value, c.value);
        EXPECT_EQ(out.ok, c.ok);
        EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

TEST(MiniGameReroll, NeverKeepsTheCurrentFace) {
    json rules = selectionRules();
    core::MiniGameRules r;
    r.minigame_rules = &rules;
    for (int current = 0; current < 4; ++current) {
        // The step is 1/16, which a double holds exactly, so the loop runs over 16 exact values
        // from 0.0 to 0.9375 and never reaches 1.0.
        for (double u = 0.0; u < 1.0; u += 0.0625) {
            testutil::ScriptedRandom rng({u});
            core::DiceReroll out = r.rerollDice(current, rng.source());
            ASSERT_TRUE(out.ok) << out.error;
            EXPECT_NE(out.value, current);
            EXPECT_GE(out.value, 0);
            EXPECT_LE(out.value, 3);
        }
    }
    json noReroll = rules;
    noReroll.erase("reroll");
    // Points the same object at the reduced copy, which therefore has to live until the call
    // below.
    r.minigame_rules = &noReroll;
    testutil::ScriptedRandom rng(std::deque<double>{});
    EXPECT_EQ(r.rerollDice(0, rng.source()).error, "minigame_rules: missing 'reroll'");
}

// Spreads the levels over the route: 1 + floor(pos x (levels - 1) / (routeLength - 1)), held
// between 1 and levels. Position 4 of 10 with 32 levels gives 1 + floor(124 / 9) = 14. A route of
// length 1 or 0 gives level 1, unlike pegTargetLevel, which gives its cap for position 1 on a
// route of length 1. A level count of 0 or less also gives 1.
TEST(MiniGameStageLevel, Table) {
    struct Case {
        const char* rules;
        const char* gameId;
        int pos;
        int routeLength;
        int defaultLevels;
        int expected;
    };
    // The stage entry overrides the default for its own game alone. An entry of the wrong shape or
    // type, or a document that is no object, leaves defaultLevels in force without an error.
    const Case cases[] = {
        {"{}", "breakout", 0, 10, 32, 1},
        {"{}", "breakout", 4, 10, 32, 14},
        {"{}", "breakout", 9, 10, 32, 32},
        {"{}", "breakout", 25, 10, 32, 32},
        {"{}", "breakout", -3, 10, 32, 1},
        {"{}", "breakout", 7, 1, 32, 1},
        {"{}", "breakout", 7, 0, 32, 1},
        {"{}", "breakout", 5, 10, 0, 1},
        {"{}", "breakout", 5, 10, -7, 1},
        {R"({"stage": {"sokoban": {"levels": 5}}})", "sokoban", 9, 10, 565, 5},
        {R"({"stage": {"sokoban": {"levels": 5}}})", "sokoban", 5, 10, 565, 3},
        {R"({"stage": {"sokoban": {"levels": 5}}})", "breakout", 9, 10, 32, 32},
        {R"({"stage": {"sokoban": {"levels": "many"}}})", "sokoban", 9, 10, 565, 565},
        {R"({"stage": {"sokoban": 12}})", "sokoban", 9, 10, 40, 40},
        {R"([1, 2])", "sokoban", 9, 10, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rules << " " << c.gameId << " pos " << c.pos);
        EXPECT_EQ(core::miniGameStageLevel(json::parse(c.rules), c.gameId, c.pos, c.routeLength, c.defaultLevels),
                  c.expected);
    }
}

// A mode names a base table and a factor, and the index is clamped to that table: river at 7 takes
// the last entry, 30 x 1.5 = 45. A factor of 0 or below is ignored, so negative gives the plain
// 30. A mode without a base uses the table of its own name, and so does a name that is not under
// modes, such as flat.
TEST(MiniGameScoringMode, Table) {
    const json rules = json::parse(R"({
      "scoring": {
        "modes": {
          "river": {"base": "sc", "factor": 1.5},
          "negative": {"base": "sc", "factor": -2},
          "zero": {"base": "sc", "factor": 0},
          "plain": {"base": "sc"},
          "own": {},
          "lost": {"base": "nowhere"},
          "broken": {"base": "bad"},
          "words": {"base": "text"},
          "odd": {"base": "sc", "factor": 1.5}
        },
        "sc": {"table": [10, 20, 30]},
        "own": {"table": [7]},
        "flat": {"table": [4, 8]},
        "bad": {"table": []},
        "text": {"table": ["ten"]},
        "half": {"table": [25, -25]}
      }
    })");
    struct Case {
        const char* mode;
        int index;
        int expected;
    };
    const Case cases[] = {
        {"river", 7, 45},     {"river", 0, 15},     {"negative", 7, 30}, {"zero", 1, 20},
        {"plain", 1, 20},     {"own", 3, 7},        {"flat", 1, 8},      {"flat", -3, 4},
        {"flat", 99, 8},      {"lost", 0, -1},      {"broken", 0, -1},   {"words", 0, -1},
        {"missing", 0, -1},   {"bad", 0, -1},       {"text", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.index);
        // The default -1 is no score in the tables used by these rows, so it marks a lookup that
        // failed: unknown mode, missing base, empty table or text in place of a number.
        EXPECT_EQ(core::miniGameScoringMode(rules, c.mode, c.index, -1), c.expected);
    }
    // Halves round away from zero.
    json half = json::parse(R"({"scoring": {"modes": {"h": {"base": "half", "factor": 1.5}},
                                            "half": {"table": [25, -25]}}})");
    // 25 x 1.5 = 37.5 becomes 38, and -37.5 becomes -38; rounding halves upward would give -37 for
    // the second.
    EXPECT_EQ(core::miniGameScoringMode(half, "h", 0, 0), 38);
    EXPECT_EQ(core::miniGameScoringMode(half, "h", 1, 0), -38);
    // A different default shows that the caller's value is handed back, for an empty object as
    // well as for a null document.
    EXPECT_EQ(core::miniGameScoringMode(json::object(), "h", 0, 12), 12);
    EXPECT_EQ(core::miniGameScoringMode(json(), "h", 0, 12), 12);
}
