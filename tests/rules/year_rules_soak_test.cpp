// Runs the minigame, era, emperor and season rules over the shipped rule
// documents for every route and many seeds, checking that nothing throws and
// every result stays inside its stated range.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_rules.h"
#include "data/paths.h"
#include "rules/emperor_rules.h"
#include "rules/era_name_rules.h"
#include "rules/minigame_rules.h"
#include "rules/season_events_rules.h"
#include "support/shipped_routes.h"

using nlohmann::json;

namespace {


// A value that is not an array counts as an empty list, so a missing or misshapen list fails the
// caller's expectation instead of throwing. The comparison is with a JSON string, so a number
// never matches.
bool listed(const json& list, const std::string& id) {
    return list.is_array() && std::find(list.begin(), list.end(), json(id)) != list.end();
}

// Loads the rule documents once and shares them between the tests of the suite, which only read
// them. A load failure is recorded here and reported by SetUp, where a fatal assertion keeps the
// test body from running on incomplete rules.
class YearRulesSoak : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rules_ = new core::GameRules();
        std::string error;
        loaded_ = core::loadGameRules(core::findDataDir(), *rules_, error);
        loadError_ = error;
    }
    static void TearDownTestSuite() {
        delete rules_;
        // Clearing the pointer avoids leaving a dangling one, should the suite be set up again in
        // the same process.
        rules_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }

    // Held by pointer so that the rules are built during suite setup and not during static
    // initialisation.
    static core::GameRules* rules_;
    static bool loaded_;
    static std::string loadError_;
};

core::GameRules* YearRulesSoak::rules_ = nullptr;
bool YearRulesSoak::loaded_ = false;
std::string YearRulesSoak::loadError_;

}  // namespace

// Reads its two documents directly instead of using the fixture, so it does not depend on the
// other rule files loading. Lookups through at() throw on a missing key, which also fails the
// test.
TEST(ShippedMinigameDocuments, CatalogueCoversEveryGameAndRoute) {
    const std::string dir = core::findDataDir();
    json mg;
    json routes;
    std::string error;
    ASSERT_TRUE(core::loadJsonFile(dir + "/game/minigame_rules.json", mg, error)) << error;
    ASSERT_TRUE(core::loadJsonFile(dir + "/minigame/routes.json", routes, error)) << error;

    const json& catalog = mg.at("games").at("catalog");
    std::set<std::string> groupIds;
    for (const auto& g : mg.at("games").at("groups")) groupIds.insert(g.at("id").get<std::string>());
    // Every catalogue entry (the factory's ids and "peg") is complete and
    // offered by the lab's order or kept for the main game.
    ASSERT_TRUE(catalog.contains("peg"));
    for (const auto& [id, entry] : catalog.items()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(entry.at("name").get<std::string>().empty());
        EXPECT_FALSE(entry.at("sub").get<std::string>().empty());
        EXPECT_TRUE(groupIds.count(entry.at("group").get<std::string>()));
        // A missing order or mainOnly key reads as null through operator[], and listed() then
        // answers false.
        EXPECT_TRUE(listed(mg["games"]["order"], id) || listed(mg["games"]["mainOnly"], id));
    }
    // The prompt offers the bridge's four answers.
    const json& options = mg.at("system").at("prompt").at("options");
    // Together with the set comparison below, the size rules out a mode that is offered twice.
    ASSERT_EQ(options.size(), 4u);
    std::set<std::string> modes;
    for (const auto& o : options) {
        EXPECT_FALSE(o.at("label").get<std::string>().empty());
        modes.insert(o.at("mode").get<std::string>());
    }
    EXPECT_EQ(modes, (std::set<std::string>{"accept", "alwaysAccept", "change", "alwaysChange"}));
    // JSON arrays compare element by element, so the order of the names is fixed as well as their
    // spelling.
    EXPECT_EQ(mg.at("dice").at("names"), json::array({"德", "才", "功", "赃"}));
    EXPECT_TRUE(mg.at("reroll").at("excludeCurrent").get<bool>());

    // Every route offers games that exist, and each drawn game is played as
    // itself when built, else as the substitute, which is playable.
    const json& ported = mg.at("coverage").at("portedGames");
    core::MiniGameRules mini;
    // Only a pointer is stored, so mg has to outlive mini. The other documents are left unset
    // because playableGameFor is the only method called here.
    mini.minigame_rules = &mg;
    // The equal size catches a route that exists in the document but not in the shipped list; the
    // loop below catches the reverse.
    ASSERT_EQ(routes.at("routes").size(), std::size(testutil::kShippedRoutes));
    for (const char* route : testutil::kShippedRoutes) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(routes.at("routes").contains(route));
        for (const auto& id : routes.at("routes").at(route)) {
            EXPECT_TRUE(catalog.contains(id.get<std::string>())) << id;
            // A fresh string for each game keeps an earlier message out of a later failure; it
            // hides the outer error on purpose of scope only.
            std::string error;
            EXPECT_TRUE(listed(ported, mini.playableGameFor(id.get<std::string>(), error))) << id << " " << error;
        }
    }
    // These games stand in for a route that has no list of its own, as the soak test below does
    // too, so they must be playable as well.
    for (const auto& id : routes.at("fallback")) {
        std::string error;
        EXPECT_TRUE(listed(ported, mini.playableGameFor(id.get<std::string>(), error))) << id << " " << error;
    }

    // Every ported game is in the catalogue, "peg" and the substitute among
    // them (the factory's side: tests/games/minigame_factory_test.cpp).
    for (const auto& id : ported) ASSERT_TRUE(catalog.contains(id.get<std::string>())) << id;
    EXPECT_TRUE(listed(ported, "peg"));
    EXPECT_TRUE(listed(ported, mg.at("coverage").at("substituteGame").get<std::string>()));
}

// Plays 60 years for ten seeds on each route. A year advances the emperor, rolls a season event,
// throws the die with the bonus collected so far, may offer a minigame, and finally moves the
// position. That order matters, since each step draws from the same generator and the season bonus
// must be added before the throw.
TEST_F(YearRulesSoak, EveryRouteManySeeds) {
    const core::GameRules& r = *rules_;
    const core::MiniGameRules mini = core::MiniGameRules::fromRules(r);
    // Holds pointers into the shared rules, which stay alive until the suite is torn down.
    const core::EmperorEnv env{&r.emperor_rules, &r.era_name_rules};
    const json& reign = r.emperor_rules.at("reign");
    const json& style = r.emperor_rules.at("style");
    // The limits are read from the same documents as the rules, so retuned data moves the checks
    // along with it.
    const int ageMin = reign.at("accessionAgeMin").get<int>();
    const int ageMax = reign.at("accessionAgeMax").get<int>();
    const int maxReign = reign.at("maxReign").get<int>();
    const int minNewReign = r.emperor_rules.at("change").at("minNewReign").get<int>();
    const int lifespanCap = reign.at("lifespanCap").get<int>();
    const int styleMin = style.at("min").get<int>();
    const int styleMax = style.at("max").get<int>();
    const int seasonCount = static_cast<int>(r.season_events_rules.at("seasons").size());
    const json& ported = r.minigame_rules.at("coverage").at("portedGames");
    const int pegCap = r.minigame_rules.at("peg").at("targetLevel").value("cap", 5);
    const int sokobanLevels = r.minigame_rules.at("stage").at("sokoban").at("levels").get<int>();

    int offered = 0;
    int events = 0;
    int changes = 0;
    for (const char* route : testutil::kShippedRoutes) {
        SCOPED_TRACE(route);
        // A route without a ladder gets a nominal length of 12, which keeps the position range and
        // the level calculations below meaningful.
        const int routeLength = r.routes.contains(route) ? static_cast<int>(r.routes.at(route).size()) : 12;
        const json& games = r.minigame_routes.at("routes").contains(route) ? r.minigame_routes.at("routes").at(route)
                                                                           : r.minigame_routes.at("fallback");
        // Stage levels and scoring targets depend on the position alone.
        for (int pos = 0; pos < routeLength; ++pos) {
            const int stage = core::miniGameStageLevel(r.minigame_rules, "sokoban", pos, routeLength, 565);
            ASSERT_GE(stage, 1);
            ASSERT_LE(stage, sokobanLevels);
            for (const char* mode : {"mahjong_sc_river", "mahjong_sc_battle", "mahjong_sh_qm", "mahjong_sh_qhp"}) {
                ASSERT_GT(core::miniGameScoringMode(r.minigame_rules, mode, pos, 0), 0) << mode;
            }
        }
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            // Fixed seeds make a failing run repeatable: seed 1 becomes 7936 and seed 10 becomes
            // 79207, the same set for each route.
            core::CountedRng rng(seed * 7919u + 17u);
            // All rules draw from this one source, so a change in the number of draws in one of
            // them alters everything that follows in the run.
            const core::RandomSource src = rng.source();
            // A run begins with an emperor and an era name.
            core::EmperorState emperor;
            core::NewReign first = core::emperorNewReign(env, src);
            ASSERT_EQ(first.error, "");
            // Filled by position: present, reign length, years reigned so far, accession age and
            // ruling style. A reordered struct would mix up the integers without a compile error.
            emperor = {true, first.reignLength, 0, first.accessionAge, first.rulingStyle};
            std::vector<std::string> eras;
            core::EraNameResult era = core::eraNameGenerate(r.era_name_rules, eras, src);
            // No earlier name exists yet, so nothing can clash. The name is then recorded so that
            // later ones can be checked against it.
            ASSERT_EQ(era.status, "unique");
            std::string eraName = era.name;
            eras.push_back(eraName);

            // Declared outside the year loop, so season bonuses add up over the whole run and the
            // die is also tested with large totals.
            core::FaceBonus bonus;
            int pos = 0;
            for (int year = 0; year < 60; ++year) {
                core::EmperorStep step = core::advanceEmperor(env, emperor, eraName, eras, src);
                ASSERT_EQ(step.error, "");
                changes += step.changed ? 1 : 0;
                ASSERT_TRUE(emperor.present);
                ASSERT_GE(emperor.reignTime, 1);
                // Taking the larger limit also covers data in which minNewReign exceeds maxReign.
                ASSERT_LE(emperor.reignTime, std::max(maxReign, minNewReign));
                ASSERT_GE(emperor.reignYears, 0);
                ASSERT_LE(emperor.reignYears, emperor.reignTime);
                ASSERT_GE(emperor.accessionAge, ageMin);
                ASSERT_LE(emperor.accessionAge, ageMax);
                ASSERT_GE(emperor.rulingStyle, styleMin);
                ASSERT_LE(emperor.rulingStyle, styleMax);
                ASSERT_LE(core::emperorAge(emperor), lifespanCap);
                ASSERT_FALSE(eraName.empty());
                ASSERT_FALSE(core::eraYearText(r.era_name_rules, emperor.reignYears).empty());

                core::SeasonEventContext ctx;
                ctx.route = route;
                ctx.posIndex = pos;
                // Only year 0 is the first step of a generation, and no event may trigger then, as
                // asserted below.
                ctx.firstStepOfGeneration = year == 0;
                core::SeasonEventResult season = core::seasonEventRoll(r.season_events_rules, ctx, src);
                ASSERT_EQ(season.error, "");
                ASSERT_GE(season.seasonIndex, 0);
                ASSERT_LT(season.seasonIndex, seasonCount);
                if (season.triggered) {
                    ++events;
                    ASSERT_FALSE(season.eventName.empty());
                    ASSERT_FALSE(year == 0);
                    bonus += season.bonus;
                }

                std::string error;
                const int outcome = core::diceRoll(r.season_events_rules, bonus, src, &error);
                ASSERT_EQ(error, "");
                ASSERT_GE(outcome, 0);
                ASSERT_LE(outcome, 3);

                // A false answer can also come with an error, so the message is checked after the
                // block, whether or not a game was offered.
                if (mini.triggersAt(pos, pos, error)) {
                    ++offered;
                    core::MiniGameChoice choice = mini.chooseGame(route, src);
                    ASSERT_EQ(choice.error, "");
                    ASSERT_TRUE(choice.chosen);
                    // The drawn game must come from the route's list, but the game actually played
                    // may be the substitute, so the two ids are checked against different lists.
                    ASSERT_TRUE(listed(games, choice.gameId)) << choice.gameId;
                    ASSERT_TRUE(listed(ported, choice.playId)) << choice.playId;
                    if (choice.playId == "peg") {
                        const int level = mini.pegTargetLevel(pos, routeLength, error);
                        ASSERT_GE(level, 1);
                        ASSERT_LE(level, pegCap);
                    }
                    core::DiceReroll reroll = mini.rerollDice(outcome, src);
                    ASSERT_TRUE(reroll.ok) << reroll.error;
                    // The current value is excluded, so a throw of 2 can only become 0, 1 or 3.
                    // The rerolled value is only checked; the move below still uses the original
                    // outcome.
                    ASSERT_NE(reroll.value, outcome);
                    ASSERT_GE(reroll.value, 0);
                    ASSERT_LE(reroll.value, 3);
                }
                ASSERT_EQ(error, "");

                // Outcome 2 moves up and 3 moves down, while 0 and 1 stay. The guards hold pos
                // between 0 and routeLength - 1, so a 2 on the last rank changes nothing.
                if (outcome == 2 && pos + 1 < routeLength) ++pos;
                if (outcome == 3 && pos > 0) --pos;
            }
            // A set drops duplicates, so equal sizes mean that no era name was used twice in the
            // run, across all its emperors.
            std::set<std::string> unique(eras.begin(), eras.end());
            ASSERT_EQ(unique.size(), eras.size());
        }
    }
    // The data makes every part of the year actually happen.
    EXPECT_GT(offered, 1000);
    // Many assertions above sit inside conditions. Without these minimum counts, data that never
    // triggered an event or changed an emperor would pass with those checks hardly run.
    EXPECT_GT(events, 500);
    EXPECT_GT(changes, 100);
}
