/*
 * Checks at what age a courtesy name falls due, which index a rank leads to, and how the generator
 * forms the name. A small JSON fixture and scripted random values fix the outcome of the single
 * cases, while the last test runs the shipped rules over many rounds. The generator tries the
 * rank, name-related and random ways in that order and reports the way taken and the draws used.
 */
#include "rules/courtesy_name_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

json courtesyFixture() {
    return json::parse(R"({
      "schedule": {"skipRoutes": ["lulin"], "maleAge": 20, "femaleAge": 15},
      "chance": {"rank": 0.3, "nameRelated": 0.5},
      "prefixes": {"男": ["子", "伯"], "女": ["淑", "婉"]},
      "suffixes": {"男": ["之", "卿"], "女": ["君", "华"]},
      "nameRelated": {"男": {"亮": "明"}, "女": {"兰": "芳"}},
      "rankChars": {"男": [["伯", "孟"], ["仲"], ["叔"], ["季"]], "女": [["孟"], ["仲"], ["叔"], ["季"]]},
      "rankIndex": [{"rank": 0, "index": 0}, {"rankMin": 1, "rankMax": 1, "index": 1}, {"rank": 2, "index": 2},
                    {"rank": 5, "rankMin": 3, "rankMax": 9, "index": 0}, {"rankMin": 3, "rankMax": 9, "index": 3}],
      "rankIndexFallback": 3})");
}

}  // namespace

TEST(CourtesyNames, DueBySchedule) {
    const json r = courtesyFixture();
    EXPECT_TRUE(core::courtesyNameDue(r, "taishi", 20, false));
    EXPECT_FALSE(core::courtesyNameDue(r, "taishi", 19, false));
    EXPECT_TRUE(core::courtesyNameDue(r, "taishi", 15, true));
    EXPECT_FALSE(core::courtesyNameDue(r, "lulin", 80, false));
}

TEST(CourtesyNames, RankIndexEntriesInOrder) {
    json r = courtesyFixture();
    // Entries are tried in order. Rank 4 passes over the entry that has rank 5 beside the range 3
    // to 9, so an exact rank outweighs the range in its own entry, and the later range entry gives
    // 3. Ranks 12 and -1 match nothing and take rankIndexFallback.
    const struct {
        int rank;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 0}, {4, 3}, {12, 3}, {-1, 3}};
    for (const auto& c : cases) EXPECT_EQ(core::courtesyRankIndex(r, c.rank), c.index) << c.rank;
    // A range entry in front of an equal "rank" entry decides.
    r["rankIndex"].insert(r["rankIndex"].begin(), json{{"rankMin", 2}, {"rankMax", 2}, {"index", 3}});
    EXPECT_EQ(core::courtesyRankIndex(r, 2), 3);
}

TEST(CourtesyNames, MethodsAndDrawCounts) {
    const json rules = courtesyFixture();
    json supplement = json::parse(R"({"男": {"文": "章"}, "女": {}})");
    const core::CourtesyRules pair{&rules, &supplement};
    struct Case {
        const char* what;
        std::string given;
        bool allowRank;
        int rank;
        bool female;
        std::vector<double> draws;
        const char* name;
        const char* method;
    };
    // In the first case 0.1 is below the rank chance 0.3, 0.6 * 2 picks 孟, and 0.9 * 2 picks 亮,
    // which becomes 明. A rank list with one entry still takes its draw. The related way draws no
    // character when one alone qualifies, and its fallback draws the character before the prefix:
    // 0.5 gives 丘, then 0.0 gives 子.
    const Case cases[] = {
        // rank chance, rank character, name character (亮 -> 明)
        {"rank method", "孔亮", true, 0, false, {0.1, 0.6, 0.9}, "孟明", "rank"},
        {"rank method, unrelated char", "孔亮", true, 2, false, {0.1, 0.0, 0.0}, "叔孔", "rank"},
        {"supplement counts the same", "文", true, 1, false, {0.1, 0.0, 0.0}, "仲章", "rank"},
        // rank chance fails, related chance holds: only 亮 has a related character
        {"name related second char", "孔亮", true, 0, false, {0.5, 0.2, 0.7}, "伯明", "nameRelated"},
        {"no rank draw", "孔亮", false, 0, false, {0.2, 0.0}, "子明", "nameRelated"},
        {"related fallback", "孔丘", false, 0, false, {0.2, 0.5, 0.0}, "子丘", "nameRelatedFallback"},
        {"random", "孔丘", true, 0, true, {0.9, 0.9, 0.6, 0.0}, "婉君", "random"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::CourtesyNameResult res =
            core::courtesyNameGenerate(pair, c.given, c.allowRank, c.rank, c.female, rng.source());
        EXPECT_EQ(res.name, c.name);
        EXPECT_EQ(res.method, c.method);
        EXPECT_EQ(res.draws, static_cast<int>(c.draws.size()));
    }
}

TEST(CourtesyNames, InvalidWithoutRulesOrName) {
    const json rules = courtesyFixture();
    testutil::ScriptedRandom rng({});
    EXPECT_EQ(core::courtesyNameGenerate({nullptr, nullptr}, "亮", true, 0, false, rng.source()).method, "invalid");
    const core::CourtesyNameResult empty = core::courtesyNameGenerate({&rules, nullptr}, "", true, 0, false, rng.source());
    EXPECT_EQ(empty.method, "invalid");
    EXPECT_EQ(empty.name, "");
    // Invalid input is turned away before the first draw, so the caller's random sequence does not
    // move.
    EXPECT_EQ(rng.draws(), 0);
}

TEST(CourtesyNames, ShippedRulesAlwaysName) {
    const core::GameRules& r = testutil::shippedGameRules();
    const core::CourtesyRules pair{&r.courtesy_name_rules, &r.courtesy_name_supplement};
    core::CountedRng rng(11);
    // Odd rounds are men with ranks 1, 3 and 5 and even rounds are women with ranks 0, 2 and 4,
    // because both depend on i.
    for (int i = 0; i < 300; ++i) {
        const core::CourtesyNameResult res =
            core::courtesyNameGenerate(pair, i % 2 ? "文亮" : "婉", true, i % 6, i % 2 == 0, rng.source());
        EXPECT_FALSE(res.name.empty());
        EXPECT_NE(res.method, "invalid");
    }
}
