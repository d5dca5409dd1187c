// Runs the posting and chart readers over the shipped documents for every
// route title and many seeds: nothing may throw, every result is well formed.
#include <gtest/gtest.h>

#include "data/game_rules.h"
#include "data/paths.h"
#include "rules/route_map_rules.h"

namespace {

// Both statics are filled on the first call, so the documents are read once per process. A load or
// validation failure is reported in whichever test calls first; later callers get the same object
// with no second report.
const core::GameRules& shippedRules() {
    static core::GameRules rules;
    static bool loaded = [] {
        std::string err;
        bool ok = core::loadGameRules(core::findDataDir(), rules, err) && core::validateGameRules(rules, err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }();
    (void)loaded;
    return rules;
}

const char* kSlots[] = {"countyname1", "countyname2", "countyname3", "statename",
                        "cityname",    "cityname2",   "provincename", "multiprovincename"};

}  // namespace

TEST(RouteMapSoak, EveryPostingRuleDrawsAPlace) {
    const auto& rules = shippedRules();
    core::RouteMapEnv env{&rules.route_map_rules, &rules.utils_data};
    const auto& list = rules.route_map_rules.at("postings").at("rules");
    ASSERT_FALSE(list.empty());
    for (const auto& rule : list) {
        std::string title = rule.at("title").get<std::string>();
        std::string field = core::postingRuleField(rules.route_map_rules, title);
        // The slot for a title must be one of the names in kSlots, and line by line below the
        // generator has to agree with it for each seed.
        EXPECT_NE(std::find(std::begin(kSlots), std::end(kSlots), field), std::end(kSlots)) << title;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            core::CountedRng rng(seed);
            auto p = core::postingGenerate(env, title, rng.source());
            ASSERT_EQ(p.error, "") << title << " seed " << seed;
            ASSERT_FALSE(p.text.empty()) << title;
            ASSERT_EQ(p.field, field);
            // Caps the randomness one posting may use, so a generator that kept redrawing until
            // something fitted would fail here.
            ASSERT_LE(rng.count(), 8u);
        }
    }
}

TEST(RouteMapSoak, PostingTitlesExistOnLadders) {
    const auto& rules = shippedRules();
    for (const auto& rule : rules.route_map_rules.at("postings").at("rules")) {
        std::string title = rule.at("title").get<std::string>();
        EXPECT_TRUE(rules.official_descriptions.contains(title)) << title;
    }
}

TEST(RouteMapSoak, ChartsForManyHistories) {
    const auto& rules = shippedRules();
    // A career without any points must still produce something to draw.
    EXPECT_FALSE(core::careerChartEmpty(rules.route_map_rules, 696, 327).empty());
    std::vector<std::string> routes;
    for (auto it = rules.routes.begin(); it != rules.routes.end(); ++it) routes.push_back(it.key());
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        core::CountedRng rng(seed);
        std::vector<core::CareerPoint> pts;
        int year = 1;
        // The bound is drawn again on each pass: generation 1 runs for any draw, and generation 5
        // cannot because the bound is at most 4. Histories therefore span one to four generations,
        // with year running on across them.
        for (int gen = 1; gen <= 1 + static_cast<int>(rng.below(4)); ++gen) {
            std::string route = routes[rng.below(static_cast<uint32_t>(routes.size()))];
            int len = 5 + static_cast<int>(rng.below(10));
            int n = 1 + static_cast<int>(rng.below(40));
            for (int i = 0; i < n; ++i)
                pts.push_back({gen, year++, route, len, static_cast<int>(rng.below(len)),
                               rng.below(2) ? "男" : "女", static_cast<int>(rng.below(30000))});
        }
        auto l = core::careerChartBuild(rules.route_map_rules, rules.route_colors, pts, 696, 327);
        ASSERT_FALSE(l.empty());
        for (const auto& p : l) {
            ASSERT_FALSE(p.color.empty());
            // Only kinds 2 and 3 are held to the 696 by 327 canvas, edges included; the other
            // kinds are checked for a colour alone.
            if (p.kind == 2 || p.kind == 3) {
                ASSERT_GE(p.x, 0);
                ASSERT_LE(p.x, 696);
                ASSERT_GE(p.y, 0);
                ASSERT_LE(p.y, 327);
            }
        }
    }
}
