/*
 * Checks the name generator against an inline rule table with scripted draws, then against the
 * shipped tables with a seeded source. The route picks a strategy, the strategy reads its own word
 * tables, and each choice or chance takes the next draw in turn. The scripts therefore fix the
 * order of draws as well as the resulting name: an added, dropped or moved draw breaks these
 * tests. Rules that cannot give a name must end in an "invalid" variant, without endless retries.
 */
#include "rules/hao_name_rules.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/shipped_routes.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// Routes missing from `routeStrategy`, such as taishi, use `defaultStrategy`. The type huaming has
// no table under its own name, which is what sends it to `typeFallback`. With the two-word lists
// here, a draw below 0.5 picks the first word and a higher one the second.
json haoFixture() {
    return json::parse(R"({
      "defaultStrategy": "standard",
      "routeStrategy": {"guoshi": "religious", "xiajiuliu": "underworld", "lulin": "lulin", "odd": "custom"},
      "positionBand": {"high": 0.7, "mid": 0.3},
      "strategies": {
        "religious": {"titleTypeByGender": {"男": "僧", "女": "尼"}, "titles": {"僧": ["空", "悟"], "尼": ["妙"]},
                      "length": {"longChance": 0.8, "short": 2, "long": 3, "maxTotal": 3}},
        "underworld": {"typeOrder": {"男": ["绰号", "huaming"], "女": ["huaming"]},
                       "tables": {"绰号": {"男": ["快刀"]}, "花名": {"男": ["小生"], "女": ["牡丹"]}},
                       "typeFallback": {"huaming": "花名"},
                       "modifier": {"chance": 0.5, "maxTitleLengthBefore": 3, "sideChance": 0.5},
                       "positionModifiers": {"high": ["老"], "mid": ["二"], "low": ["小"]}},
        "lulin": {"nicknames": {"男": ["黑旋风", "豹子头"], "女": ["一丈青"]}, "nicknameMaxLength": 3,
                  "modifier": {"chance": 0.5, "weights": {"base": 0.4, "prefix": 0.25, "suffix": 0.25, "compound": 0.1},
                               "compoundGate": {"onlyBand": "high", "chance": 0.5}, "maxTotal": 5, "maxAttempts": 2,
                               "compoundReplaceChance": 0.3, "sideChance": 0.5, "trimTo": 5},
                  "positionModifiers": {"prefix": ["赛"], "suffix": ["王"], "compound": ["托塔天王"],
                                        "high": ["大"], "mid": ["二"], "low": ["小"]}},
        "standard": {"prefixes": {"男": ["东", "松"], "女": ["兰"]}, "middleChars": {"男": ["坡", "林"], "女": ["窗"]},
                     "suffixes": {"男": ["居士", "子"], "女": ["女史"]},
                     "official": {"chance": 0.25, "stripChars": ["大", "学", "士"]}},
        "custom": {"prefixes": {"男": ["东"]}, "middleChars": {"男": ["坡"]}, "suffixes": {"男": ["子"]},
                   "official": {"chance": 0.25, "stripChars": []}}}})");
}

// The route length is fixed at 10, so positions run from 0 to 9.
core::HaoNameInput haoInput(const char* route, int pos, const char* title = "", const char* gender = "男") {
    core::HaoNameInput in;
    in.route = route;
    in.posIndex = pos;
    in.routeLength = 10;
    in.title = title;
    in.gender = gender;
    return in;
}

// Also checks that the script is used up exactly. A test passing too many or too few values fails
// here even if the name happens to be right.
core::HaoNameResult haoRun(const json& rules, const core::HaoNameInput& in, std::vector<double> draws) {
    testutil::ScriptedRandom rng(std::deque<double>(draws.begin(), draws.end()));
    core::HaoNameResult r = core::haoNameGenerate(&rules, in, rng.source());
    EXPECT_EQ(rng.draws(), static_cast<int>(draws.size()));
    return r;
}

}  // namespace

TEST(HaoNames, PositionBandsOnATenRungRoute) {
    json rules = haoFixture();
    // The modifier now applies every time, but its chance is still drawn, which is why the scripts
    // keep a value for it.
    rules["strategies"]["underworld"]["modifier"]["chance"] = 1.0;
    // The positions stand on both sides of each band limit: 2 is still low and 3 is mid, 6 is
    // still mid and 7 is high.
    const struct {
        int pos;
        const char* name;
    } cases[] = {{0, "小快刀"}, {2, "小快刀"}, {3, "二快刀"}, {6, "二快刀"}, {7, "老快刀"}, {9, "老快刀"}};
    for (const auto& c : cases) {
        // type, name, modifier chance, word, side (0.0: before)
        const core::HaoNameResult r = haoRun(rules, haoInput("xiajiuliu", c.pos), {0.0, 0.0, 0.0, 0.0, 0.0});
        EXPECT_EQ(r.name, c.name) << c.pos;
        EXPECT_EQ(r.variant, "绰号");
        EXPECT_EQ(r.strategy, "underworld");
        EXPECT_EQ(r.draws, 5);
    }
    // huaming without its own table uses the fallback type; a name as long as
    // maxTitleLengthBefore gets no word and no side draw.
    rules["strategies"]["underworld"]["modifier"]["maxTitleLengthBefore"] = 2;
    const core::HaoNameResult f = haoRun(rules, haoInput("xiajiuliu", 9, "", "女"), {0.0, 0.0, 0.0});
    EXPECT_EQ(f.name, "牡丹");
    EXPECT_EQ(f.variant, "huamingFallback");
}

TEST(HaoNames, ReligiousLongChanceBoundary) {
    const json rules = haoFixture();
    // 0.79 gives the two-word name and 0.8 the three-word one, so the boundary value itself
    // belongs to the long side. The longer name needs one more draw, and the same word may come up
    // twice, as in 空空悟.
    const core::HaoNameResult shortName = haoRun(rules, haoInput("guoshi", 0), {0.79, 0.0, 0.6});
    EXPECT_EQ(shortName.name, "空悟");
    const core::HaoNameResult longName = haoRun(rules, haoInput("guoshi", 0), {0.8, 0.0, 0.0, 0.6});
    EXPECT_EQ(longName.name, "空空悟");
    EXPECT_EQ(longName.variant, "religious");
    EXPECT_EQ(longName.draws, 4);
}

TEST(HaoNames, LulinModifiersAndTrim) {
    json rules = haoFixture();
    // Chance fails: no option draws, but trimTo still cuts the nickname.
    rules["strategies"]["lulin"]["modifier"]["trimTo"] = 2;
    EXPECT_EQ(haoRun(rules, haoInput("lulin", 0), {0.0, 0.9}).name, "黑旋");
    // A new copy drops the shortened `trimTo`, which would cut the names below as well.
    rules = haoFixture();
    // mid band: no compound gate draw; b = 0.5 lands on "prefix" (0.4 + 0.25).
    EXPECT_EQ(haoRun(rules, haoInput("lulin", 5), {0.0, 0.1, 0.5, 0.0}).name, "赛黑旋风");
    // high band: gate draw passes; b = 0.95 lands on "compound", replace draw fails: prefix when it fits.
    rules["strategies"]["lulin"]["modifier"]["maxTotal"] = 7;
    rules["strategies"]["lulin"]["modifier"]["trimTo"] = 7;
    EXPECT_EQ(haoRun(rules, haoInput("lulin", 9), {0.0, 0.1, 0.2, 0.95, 0.0, 0.9}).name, "托塔天王黑旋风");
    // b above the summed weights keeps the band label; the band word goes after (z >= sideChance).
    rules["strategies"]["lulin"]["modifier"]["weights"] = {{"base", 0.1}, {"prefix", 0.1}, {"suffix", 0.1}, {"compound", 0.1}};
    EXPECT_EQ(haoRun(rules, haoInput("lulin", 9), {0.0, 0.1, 0.9, 0.99, 0.0, 0.7}).name, "黑旋风大");
}

TEST(HaoNames, StandardOfficialVariant) {
    const json rules = haoFixture();
    // An empty title never gives the official variant, but its chance is drawn.
    const core::HaoNameResult plain = haoRun(rules, haoInput("taishi", 3), {0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(plain.name, "东坡居士");
    EXPECT_EQ(plain.variant, "standardPlain");
    // The title 大学士翰林 keeps 翰 and 林 once 大, 学 and 士 are stripped.
    const core::HaoNameResult off = haoRun(rules, haoInput("taishi", 3, "大学士翰林"), {0.0, 0.0, 0.9, 0.1, 0.9});
    EXPECT_EQ(off.name, "林子");
    EXPECT_EQ(off.variant, "standardOfficial");
}

TEST(HaoNames, InvalidResults) {
    json rules = haoFixture();
    testutil::ScriptedRandom none({});
    EXPECT_EQ(core::haoNameGenerate(nullptr, haoInput("", 0), none.source()).variant, "invalid-rules");
    // The custom strategy has complete tables, yet its name is not one the generator knows, so
    // having tables is not enough.
    EXPECT_EQ(core::haoNameGenerate(&rules, haoInput("odd", 0), none.source()).variant, "invalid-strategy");
    // The empty list matters because the input is female; the male list is still filled. The
    // script holds no values, so this has to be noticed before anything is drawn.
    rules["strategies"]["religious"]["titles"]["尼"] = json::array();
    const core::HaoNameResult r = core::haoNameGenerate(&rules, haoInput("guoshi", 0, "", "女"), none.source());
    EXPECT_EQ(r.variant, "invalid-tables");
    EXPECT_EQ(r.strategy, "invalid");
}

// The tables here are filled but can never produce a valid name, so the generator has to notice
// that by giving up.
TEST(HaoNames, UnsatisfiableTablesGiveUp) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* route;
    };
    const Case cases[] = {
        {"nicknames all too long", [](json& s) { s["lulin"]["nicknameMaxLength"] = 2; }, "lulin"},
        {"titles never fit", [](json& s) { s["religious"]["titles"]["僧"] = {"空空空空"}; }, "guoshi"},
        {"empty title words", [](json& s) { s["religious"]["titles"]["僧"] = {""}; }, "guoshi"},
        {"every triple clashes",
         [](json& s) {
             s["standard"]["prefixes"]["男"] = {"东", "松"};
             s["standard"]["middleChars"]["男"] = {"东", "松"};
             s["standard"]["suffixes"]["男"] = {"东松"};
         },
         "taishi"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so one broken table does not carry over to the next.
        json rules = haoFixture();
        c.change(rules["strategies"]);
        core::CountedRng rng(5);
        const core::HaoNameResult r = core::haoNameGenerate(&rules, haoInput(c.route, 0), rng.source());
        EXPECT_EQ(r.variant, "invalid-tables") << c.what;
        EXPECT_EQ(r.name, "") << c.what;
        // A failed result reports no draws, whatever was taken from the source on the way. The
        // source's own count is what shows that the retries stay within their bound.
        EXPECT_EQ(r.draws, 0) << c.what;
        EXPECT_LE(rng.count(), static_cast<uint64_t>(3 * core::kHaoMaxPicks + 1)) << c.what;
    }
}

TEST(HaoNames, ShippedTablesNameEveryRoute) {
    const core::GameRules& r = testutil::shippedGameRules();
    // One source serves all the loops, so the names depend on the order of routes, positions and
    // genders as well as on the seed.
    core::CountedRng rng(21);
    for (const char* route : testutil::kShippedRoutes) {
        for (int pos = 0; pos < 10; ++pos) {
            for (const char* gender : {"男", "女"}) {
                // The title is never empty, which keeps the official variant within reach for
                // routes that have one.
                const core::HaoNameResult res =
                    core::haoNameGenerate(&r.hao_name_rules, haoInput(route, pos, "翰林院编修", gender), rng.source());
                EXPECT_FALSE(res.name.empty()) << route << " " << res.variant;
            }
        }
    }
}
