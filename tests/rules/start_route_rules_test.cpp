/*
 * Checks how a character's first route is chosen, pairing rule data with random sequences whose
 * early draws are known. Several tests ask seedWhere for a seed whose first draws meet a
 * condition, feed it to a CountedRng, and then compare both the route and the number of draws
 * taken. The draw count is part of the contract, because one extra or missing draw would shift
 * every later result of the same generator. Tests that alter the shipped rules work on their own
 * copy, and the two lookup tests at the end use small hand-written data instead.
 */
#include "rules/start_route_rules.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/shipped_rules.h"

using nlohmann::json;
using testutil::seedWhere;

namespace {

// Fills only what the category rules need; the heir fields such as nextGeneration and
// previousRoute keep their defaults, and tests about heirs set them afterwards.
core::StartRouteInput startInput(bool female, const char* nameCategory, const char* grab = "") {
    core::StartRouteInput in;
    in.female = female;
    in.age = 12;
    in.nameCategory = nameCategory;
    in.grabCategory = grab;
    return in;
}

}  // namespace

TEST(StartRoute, LowerNineHeirsStayWithoutADraw) {
    const core::GameRules& r = testutil::shippedGameRules();
    // Either parent route gives the same pair of answers, so the heir's own gender decides the
    // result. One generator serves both calls, which makes the zero count cover them together.
    for (const char* prev : {"xiajiuliu", "xiajiuliv"}) {
        core::StartRouteInput in = startInput(true, "1");
        in.nextGeneration = true;
        in.previousRoute = prev;
        core::CountedRng rng(1);
        EXPECT_EQ(core::chooseStartRoute(r, in, rng), "xiajiuliv");
        in.female = false;
        EXPECT_EQ(core::chooseStartRoute(r, in, rng), "xiajiuliu");
        EXPECT_EQ(rng.count(), 0u);
    }
}

TEST(StartRoute, CategoryWeights) {
    // The 1.8 weight needs a grab that suits the route; a grab that suits another route, an
    // unknown one and an empty one all fall back to the neutral 1.0.
    EXPECT_DOUBLE_EQ(core::routeCategoryScore(startInput(false, "1", "wuguan"), "dasima"), 1.8);
    EXPECT_DOUBLE_EQ(core::routeCategoryScore(startInput(false, "1", "wuguan"), "taishi"), 1.0);
    EXPECT_DOUBLE_EQ(core::routeCategoryScore(startInput(false, "1", "unknown"), "dasima"), 1.0);
    EXPECT_DOUBLE_EQ(core::routeCategoryScore(startInput(false, "1", ""), "hougong"), 1.0);
}

TEST(StartRoute, NameCategoryChances) {
    const core::GameRules& r = testutil::shippedGameRules();
    // A man of category "1" who grabbed a weapon: (1.8 + 1.8) x 0.4 x 0.5 = 0.72.
    uint32_t seed = seedWhere(3, [](const auto& u) { return u[1] >= 0.5 && u[1] < 0.72 && u[2] < 0.5; });
    core::CountedRng armed(seed);
    // A second draw below 0.72 passes the chance, and a third draw below 0.5 then settles on
    // dasima.
    EXPECT_EQ(core::chooseStartRoute(r, startInput(false, "1", "wuguan"), armed), "dasima");
    EXPECT_EQ(armed.count(), 3u);
    // Without the grab the chance is 0.2: the lulin draw follows (0.5 x 1.0).
    seed = seedWhere(3, [](const auto& u) { return u[1] >= 0.5 && u[1] < 0.72 && u[2] < 0.5; });
    // The conditions on the draws match the armed man's, so the missing grab alone turns dasima
    // into lulin. The third draw is spent in both cases, hence the same count.
    core::CountedRng plain(seed);
    EXPECT_EQ(core::chooseStartRoute(r, startInput(false, "1"), plain), "lulin");
    EXPECT_EQ(plain.count(), 3u);
    // A woman of category "2" enters the palace with chance 0.5 whatever she grabbed.
    seed = seedWhere(2, [](const auto& u) { return u[1] < 0.5; });
    core::CountedRng palace(seed);
    EXPECT_EQ(core::chooseStartRoute(r, startInput(true, "2", "daofa"), palace), "hougong");
    EXPECT_EQ(palace.count(), 2u);
}

TEST(StartRoute, HeirApparentWhenTheTitleDidNotPass) {
    core::GameRules r = testutil::shippedGameRules();
    json ladder = json::array();
    // Indexes 0 to 9 are filler ranks, so the title lands on index 10, the value given to
    // previousPos below.
    for (int i = 0; i < 10; ++i) ladder.push_back("吏" + std::to_string(i));
    ladder.push_back("镇国将军");
    r.routes["taibao"] = ladder;
    core::StartRouteInput in = startInput(false, "13");
    in.nextGeneration = true;
    in.previousRoute = "taibao";
    in.previousPos = 10;
    const uint32_t seed = seedWhere(1, [](const auto& u) { return u[0] < 0.5; });
    core::CountedRng rng(seed);
    EXPECT_EQ(core::chooseStartRoute(r, in, rng), "shizi");
    EXPECT_EQ(rng.count(), 1u);
    in.hereditarySuccess = true;  // the title passed: no heir apparent
    // Replaying the seed repeats the low first draw, leaving hereditarySuccess as the only
    // difference. The later draws are not controlled, so the test rules out shizi instead of
    // naming one route.
    core::CountedRng passed(seed);
    EXPECT_NE(core::chooseStartRoute(r, in, passed), "shizi");
}

TEST(StartRoute, UnusableDieMeansTaishi) {
    core::GameRules r = testutil::shippedGameRules();
    // Emptying the season rules leaves the die nothing to throw with; the choice must still end on
    // a route.
    r.season_events_rules = json::object();
    // u0, the man's guoshi chance (fails), then five throws without a draw.
    const uint32_t seed = seedWhere(2, [](const auto& u) { return u[1] >= 0.1; });
    core::CountedRng rng(seed);
    EXPECT_EQ(core::chooseStartRoute(r, startInput(false, "13"), rng), "taishi");
    EXPECT_EQ(rng.count(), 2u);
}

TEST(StartRoute, RoutesSuitTheGenderAndTheExpansion) {
    const core::GameRules& r = testutil::shippedGameRules();
    const std::set<std::string> expansion = {"nitu", "wenxue", "yueqi"};
    const std::set<std::string> notForMen = {"hougong", "xiajiuliv"};
    const std::set<std::string> notForWomen = {"jiuqiansui", "shizi", "xiajiuliu", "taiwei", "dasima"};
    const char* grabs[] = {"", "wenhua", "wuguan", "caiwu", "xianliang", "daofa", "meili", "xiajiu"};
    std::set<std::string> seen;
    uint32_t seed = 1;
    for (int category = 1; category <= 13; ++category) {
        for (const char* grab : grabs) {
            for (int trial = 0; trial < 12; ++trial, ++seed) {
                // Trials 0 to 3 cover both genders with and without the expansion, and twelve
                // trials repeat that cycle three times at ages 10 to 21.
                core::StartRouteInput in = startInput(trial % 2 == 0, std::to_string(category).c_str(), grab);
                in.expansion = trial % 4 < 2;
                in.age = 10 + trial;
                core::CountedRng rng(seed);
                const std::string route = core::chooseStartRoute(r, in, rng);
                ASSERT_FALSE(route.empty());
                seen.insert(route);
                if (!in.expansion) {
                    EXPECT_EQ(expansion.count(route), 0u) << route;
                }
                if (in.female) {
                    EXPECT_EQ(notForWomen.count(route), 0u) << route;
                }
                if (!in.female) {
                    EXPECT_EQ(notForMen.count(route), 0u) << route;
                }
            }
        }
    }
    // A chooser stuck on one harmless route would pass the exclusion checks above, so a minimum
    // variety is required too.
    EXPECT_GE(seen.size(), 12u);
}

TEST(StartRoute, AncientSurnames) {
    core::GameRules r;
    // The number in the list must be passed over without an exception when a surname is compared
    // with it.
    r.surnames = json::parse(R"({"ancient": ["姬", 5]})");
    core::CountedRng rng(9);
    EXPECT_TRUE(core::surnameIsAncient(r, "姬", rng));
    EXPECT_FALSE(core::surnameIsAncient(r, "孔", rng));
    EXPECT_EQ(rng.count(), 0u);
    const uint32_t seed = seedWhere(1, [](const auto& u) { return u[0] < 0.5; });
    core::CountedRng listed(seed);
    // This surname is not in the list above, yet a draw below 0.5 makes it ancient, at the cost of
    // one draw.
    EXPECT_TRUE(core::surnameIsAncient(r, "慕容", listed));
    EXPECT_EQ(listed.count(), 1u);
    r.surnames = nullptr;
    core::CountedRng noGroup(seed);
    EXPECT_TRUE(core::surnameIsAncient(r, "宇文", noGroup));
}

TEST(StartRoute, RouteTitleAt) {
    core::GameRules r;
    // Index 0 is a title, 1 is not a string, 2 is past the end; these, a negative index and an
    // absent route all give an empty title.
    r.routes = json::parse(R"({"taishi": ["生员", 3]})");
    EXPECT_EQ(core::routeTitleAt(r, "taishi", 0), "生员");
    EXPECT_EQ(core::routeTitleAt(r, "taishi", 1), "");
    EXPECT_EQ(core::routeTitleAt(r, "taishi", 2), "");
    EXPECT_EQ(core::routeTitleAt(r, "taishi", -1), "");
    EXPECT_EQ(core::routeTitleAt(r, "lulin", 0), "");
}
