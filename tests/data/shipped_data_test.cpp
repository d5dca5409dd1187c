// The shipped rule documents load, validate and report sensible counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "data/game_rules.h"
#include "support/shipped_routes.h"

namespace {

// A non-empty ORINVALE_DATA takes precedence, so the tests can run against another data directory.
// The pointer is tested before it is read because getenv returns null for an unset variable.
std::string shippedDataDir() {
    const char* env = std::getenv("ORINVALE_DATA");
    return env && *env ? std::string(env) : std::string(OV_SOURCE_DIR) + "/data";
}

TEST(ShippedData, LoadsAndValidates) {
    core::GameRules rules;
    std::string err;
    ASSERT_TRUE(core::loadGameRules(shippedDataDir(), rules, err)) << err;
    ASSERT_TRUE(core::validateGameRules(rules, err)) << err;
    EXPECT_TRUE(err.empty());
}

TEST(ShippedData, ReportLineCounts) {
    core::GameRules rules;
    std::string err;
    const std::string dir = shippedDataDir();
    ASSERT_TRUE(core::loadGameRules(dir, rules, err)) << err;
    ASSERT_EQ(rules.routes.size(), 20u);
    // A set, because a title that stands on several ladders counts once in the officials figure.
    std::set<std::string> titles;
    for (const auto& [id, ladder] : rules.routes.items())
        for (const auto& t : ladder) titles.insert(t.get<std::string>());
    const std::string line = core::dataReportLine(dir, rules);
    const std::string head = "[data] " + dir + " routes=20 officials=" + std::to_string(titles.size()) + " events=";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    // Reads the number that follows "events=". Only a minimum is asked for, so the event count may
    // change freely, whereas the 20 routes are fixed.
    EXPECT_GE(std::stoi(line.substr(head.size())), 1);
}

TEST(ShippedData, EveryLadderTitleIsDescribed) {
    core::GameRules rules;
    std::string err;
    ASSERT_TRUE(core::loadGameRules(shippedDataDir(), rules, err)) << err;
    for (const char* id : testutil::kShippedRoutes) {
        // Has to stop the test on failure: operator[] on a non-const JSON object would insert a
        // null entry for an unknown id.
        ASSERT_TRUE(rules.routes.contains(id)) << id;
        const auto& ladder = rules.routes[id];
        EXPECT_GT(ladder.size(), 10u) << id;
        for (const auto& t : ladder) {
            // get<std::string>() throws on another type, so the type is settled first.
            ASSERT_TRUE(t.is_string()) << id;
            EXPECT_TRUE(rules.official_descriptions.contains(t.get<std::string>())) << t;
        }
        // If the route has no colours, operator[] yields null, and contains() on null is false.
        // The gap is then reported as a failed check.
        EXPECT_TRUE(rules.route_colors[id].contains("name")) << id;
        EXPECT_TRUE(rules.route_colors[id].contains("primary")) << id;
    }
    // Every described title sits on some ladder, so the report's count is the title count.
    std::set<std::string> onLadders;
    // The reverse direction of the loop above, this time over all routes in the rules and not only
    // the listed ids.
    for (const auto& [id, ladder] : rules.routes.items())
        for (const auto& t : ladder) onLadders.insert(t.get<std::string>());
    for (const auto& [title, v] : rules.official_descriptions.items()) EXPECT_TRUE(onLadders.count(title)) << title;
}

}  // namespace
