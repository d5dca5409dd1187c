// Bribery on the face "赃": percentage, high and low officials, items.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "data/game_rules.h"
#include "rules/career_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// Percentage 7.5 with both percentage draws at 0.5.
json bribeDoc() {
    // The first draw scales basePercentage and the second scales the level band: 5 + 0.5 * 5 gives
    // 7.5, then 0 + 0.5 * 0 adds nothing. The only band has no minLevel, so it serves as the
    // fallback for every level.
    return json::parse(R"({
      "bribery": {
        "basePercentage": {"span": 5, "base": 5},
        "levelBands": [{"span": 0, "base": 0}],
        "excludeCategories": ["WEAPON", "ARMOR"],
        "lowerNineRoutes": ["xiajiuliu"]
      }})");
}

// Percentage exactly 2 whatever the draws.
json flatTwoPercentDoc() {
    json d = bribeDoc();
    // With both spans at 0 the draws scale nothing, but both are still taken, so a script for this
    // document still starts with two values.
    d["bribery"]["basePercentage"] = {{"span", 0}, {"base", 2}};
    return d;
}

struct Maker {
    std::vector<core::BribedItem> queue;
    std::vector<int> asked;
    core::BribedItemMaker fn() {
        return [this](int maxWorth) {
            asked.push_back(maxWorth);
            // The front item is copied out before erase, which destroys the element in the queue.
            core::BribedItem it = queue.empty() ? core::BribedItem{} : queue.front();
            if (!queue.empty()) queue.erase(queue.begin());
            return it;
        };
    }
};

}  // namespace

TEST(BriberyPercentage, WorkedExampleAndErrors) {
    testutil::ScriptedRandom rng({0.5, 0.5});
    auto p = core::briberyBasePercentage(bribeDoc(), 3, rng.source());
    EXPECT_TRUE(p.error.empty());
    EXPECT_DOUBLE_EQ(p.percentage, 7.5);
    EXPECT_EQ(p.draws, 2);

    // The draws column pins the order of work. The base percentage draw comes before the level
    // bands are looked up, so a missing or unusable band list is reported after one draw, while
    // earlier errors take none. An empty basePercentage is accepted and falls back on defaults.
    // Level 3 lies below the lone minLevel of 5, hence "no fallback".
    struct Case { json doc; const char* err; int draws; } cases[] = {
        {json(), "career_rules.json not loaded", 0},
        {json::object(), "career_rules: missing 'bribery'", 0},
        {json{{"bribery", json::object()}}, "career_rules: missing 'bribery.basePercentage'", 0},
        {json{{"bribery", {{"basePercentage", json::object()}}}}, "career_rules: missing 'bribery.levelBands'", 1},
        {json{{"bribery", {{"basePercentage", json::object()}, {"levelBands", {{{"minLevel", 5}}}}}}},
         "career_rules: bribery.levelBands has no fallback", 1},
    };
    for (const auto& c : cases) {
        // The parentheses matter: this builds c.draws copies of 0.3, while braces would make a
        // list of two numbers.
        testutil::ScriptedRandom r(std::deque<double>(c.draws, 0.3));
        auto res = core::briberyBasePercentage(c.doc, 3, r.source());
        EXPECT_EQ(res.error, c.err);
        EXPECT_EQ(res.draws, c.draws) << c.err;
        EXPECT_EQ(r.draws(), c.draws) << c.err;
    }
}

// At position 6 of 10 the official counts as high and receives 7.5 percent of the salary of 200,
// which is 15. The third draw decides between item and money: 0.1 hits and 0.9 misses. In the
// retry case the maker's items fail in turn for an empty name, a false last flag and a worth of
// 12, until one worth 13 is taken. A refusal on the lower-nine route is final: the maker is asked
// once and the 15 is paid in money.
TEST(Bribery, HighOfficialReceivesItemOrMoney) {
    struct Case {
        const char* name;
        std::string route;
        std::deque<double> draws;
        std::vector<core::BribedItem> items;
        bool itemInvolved, refused;
        int wealthDelta, calls;
    } cases[] = {
        {"item accepted", "taishi", {0.5, 0.5, 0.1}, {{"青花瓷瓶", 16, "ANTIQUE", true}}, true, false, 0, 1},
        {"money when the item draw misses", "taishi", {0.5, 0.5, 0.9}, {}, false, false, 15, 0},
        {"unacceptable items until one fits", "taishi", {0.5, 0.5, 0.1},
         {{"", 16, "ANTIQUE", true}, {"铜镜", 16, "ANTIQUE", false}, {"铜镜", 12, "ANTIQUE", true},
          {"玉带", 13, "JADE", true}},
         true, false, 0, 4},
        {"lower-nine route refuses an excluded category", "xiajiuliu", {0.5, 0.5, 0.1},
         {{"雁翎刀", 15, "WEAPON", true}}, false, true, 15, 1},
        {"excluded category is fine elsewhere", "taishi", {0.5, 0.5, 0.1}, {{"雁翎刀", 15, "WEAPON", true}}, true,
         false, 0, 1},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        Maker maker{c.items, {}};
        auto r = core::briberyGenerate(bribeDoc(), c.route, 10, 6, 8, 500, 200.0, {}, rng.source(), maker.fn());
        ASSERT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.positionClass, "high") << c.name;
        EXPECT_DOUBLE_EQ(r.percentage, 7.5);
        EXPECT_EQ(r.amount, 15) << c.name;
        EXPECT_EQ(r.itemInvolved, c.itemInvolved) << c.name;
        EXPECT_EQ(r.itemRefused, c.refused) << c.name;
        EXPECT_EQ(r.wealthDelta, c.wealthDelta) << c.name;
        EXPECT_EQ(static_cast<int>(maker.asked.size()), c.calls) << c.name;
        for (int worth : maker.asked) EXPECT_EQ(worth, 17);  // ceil(1.1 * 15)
        // Only the rule's own draws count here, so the total stays 3 even in the case where the
        // maker is called four times.
        EXPECT_EQ(r.draws, 3) << c.name;
        // itemIndex points into the heirlooms passed by the caller, and a received item does not
        // come from that list.
        EXPECT_EQ(r.itemIndex, -1);
    }
}

// An unsuccessful maker must end in a money payment after a limited number of calls. A configured
// 0 still allows one attempt, which is why the expected count is max(attempts, 1).
TEST(Bribery, MakerAttemptsAreBounded) {
    for (int attempts : {0, 1, 3}) {
        json doc = bribeDoc();
        doc["bribery"]["maxGenerateAttempts"] = attempts;
        testutil::ScriptedRandom rng({0.5, 0.5, 0.1});
        Maker maker;  // never makes an item
        auto r = core::briberyGenerate(doc, "taishi", 10, 9, 8, 0, 200.0, {}, rng.source(), maker.fn());
        EXPECT_EQ(static_cast<int>(maker.asked.size()), std::max(attempts, 1));
        EXPECT_FALSE(r.itemInvolved);
        EXPECT_EQ(r.wealthDelta, 15);
    }
    // A document asking for more tries than any generator makes (a damaged
    // INT64_MAX once kept the maker going without end) is held to the bound:
    // a maker that would succeed one call later is never asked again.
    for (json attempts : {json(INT_MAX), json(std::numeric_limits<std::int64_t>::max()), json(1e300)}) {
        json doc = bribeDoc();
        doc["bribery"]["maxGenerateAttempts"] = attempts;
        testutil::ScriptedRandom rng({0.5, 0.5, 0.1});
        int calls = 0;
        auto r = core::briberyGenerate(doc, "taishi", 10, 9, 8, 0, 200.0, {}, rng.source(), [&calls](int) {
            // The counter rises before the comparison, so the first usable item would come on call
            // kMaxGenerateAttempts + 1. One call too many would show up both in the count and as
            // an item in the result.
            return ++calls > core::kMaxGenerateAttempts ? core::BribedItem{"玉如意", 15, "JADE", true}
                                                        : core::BribedItem{};
        });
        EXPECT_EQ(calls, core::kMaxGenerateAttempts) << attempts;
        EXPECT_FALSE(r.itemInvolved);
        EXPECT_EQ(r.wealthDelta, 15);
    }
    // Without a maker the bribe is paid in money.
    testutil::ScriptedRandom rng({0.5, 0.5, 0.1});
    auto r = core::briberyGenerate(bribeDoc(), "taishi", 10, 9, 8, 0, 200.0, {}, rng.source(), nullptr);
    EXPECT_EQ(r.wealthDelta, 15);
}

// On a ladder of 10 the border runs between positions 5 and 6. The low official brings no
// heirlooms and so takes no item draw, which is why two scripted values are enough; the high one
// needs a third.
TEST(Bribery, PositionClassThreshold) {
    Maker maker;
    testutil::ScriptedRandom a({0.5, 0.5});
    auto low = core::briberyGenerate(bribeDoc(), "taishi", 10, 5, 0, 0, 200.0, {}, a.source(), maker.fn());
    EXPECT_EQ(low.positionClass, "low");
    testutil::ScriptedRandom b({0.5, 0.5, 0.9});
    auto high = core::briberyGenerate(bribeDoc(), "taishi", 10, 6, 0, 0, 200.0, {}, b.source(), maker.fn());
    EXPECT_EQ(high.positionClass, "high");
    // A zero divisor keeps everyone low instead of dividing by zero.
    json doc = bribeDoc();
    doc["bribery"]["highPosition"] = {{"num", 2}, {"div", 0}};
    testutil::ScriptedRandom c({0.5, 0.5});
    auto z = core::briberyGenerate(doc, "taishi", 10, 9, 0, 0, 200.0, {}, c.source(), maker.fn());
    EXPECT_EQ(z.positionClass, "low");
}

// At level 6 the floor is 30, above a 2 percent share of either the salary (4) or the wealth of
// 1000 (20). Wealth then caps the amount, so 25 pays 25, and zero or negative wealth pays nothing.
// An item draw is taken only when there is something to pay and heirlooms exist; a fourth draw
// picks the heirloom. Handing one over replaces the payment, so wealthDelta is 0.
TEST(Bribery, LowOfficialPays) {
    const std::vector<core::BriberyItemRef> items = {{28, "JADE"}, {30, "WEAPON"}, {31, "BOOK"}, {60, "JADE"}};
    struct Case {
        const char* name;
        int wealth;
        std::vector<core::BriberyItemRef> items;
        std::deque<double> draws;
        int amount, wealthDelta, itemIndex;
    } cases[] = {
        {"no wealth pays nothing", 0, items, {0.5, 0.5}, 0, 0, -1},
        {"negative wealth counts as none", -40, items, {0.5, 0.5}, 0, 0, -1},
        {"level floor above the share", 1000, {}, {0.5, 0.5}, 30, -30, -1},
        {"never more than the wealth", 25, {}, {0.5, 0.5}, 25, -25, -1},
        {"candidate heirloom handed over", 1000, items, {0.5, 0.5, 0.1, 0.6}, 30, 0, 2},
        {"money when the item draw misses", 1000, items, {0.5, 0.5, 0.9}, 30, -30, -1},
    };
    Maker maker;
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::briberyGenerate(flatTwoPercentDoc(), "taishi", 10, 1, 6, c.wealth, 200.0, c.items, rng.source(),
                                       maker.fn());
        ASSERT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.positionClass, "low");
        EXPECT_EQ(r.amount, c.amount) << c.name;
        EXPECT_EQ(r.wealthDelta, c.wealthDelta) << c.name;
        EXPECT_EQ(r.itemIndex, c.itemIndex) << c.name;
        EXPECT_EQ(r.itemInvolved, c.itemIndex >= 0) << c.name;
        if (c.itemIndex >= 0) {
            // The only case with an item expects index 2 of the caller's list, {31, "BOOK"}, so
            // these values are fixed. A new case with another index needs its own expectations.
            EXPECT_EQ(r.itemValue, 31);
            EXPECT_EQ(r.itemCategory, "BOOK");
        }
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size())) << c.name;
    }
    // One Maker serves all the cases, so this single check shows that low officials pay from their
    // own heirlooms and do not have items generated.
    EXPECT_TRUE(maker.asked.empty());
}

// A zero denominator means no chance of an item, so even the lowest draw, 0.0, must miss. The draw
// is still taken, which keeps the random sequence the same length whatever the chance. Both sides
// then settle in money: the high official gains 2 percent of 200, and the low one pays the floor
// of 30 although a heirloom worth 30 is at hand.
TEST(Bribery, ZeroItemChanceStillDraws) {
    json doc = flatTwoPercentDoc();
    doc["bribery"]["itemBranch"] = {{"num", 1}, {"den", 0}};
    Maker maker{{{"玉如意", 3, "JADE", true}}, {}};
    testutil::ScriptedRandom high({0.5, 0.5, 0.0});
    auto h = core::briberyGenerate(doc, "taishi", 10, 8, 6, 0, 200.0, {}, high.source(), maker.fn());
    EXPECT_EQ(h.wealthDelta, 4);
    EXPECT_EQ(h.draws, 3);
    EXPECT_TRUE(maker.asked.empty());
    testutil::ScriptedRandom low({0.5, 0.5, 0.0});
    auto l = core::briberyGenerate(doc, "taishi", 10, 1, 6, 1000, 200.0, {{30, "JADE"}}, low.source(), maker.fn());
    EXPECT_EQ(l.wealthDelta, -30);
    EXPECT_EQ(l.draws, 3);
}

TEST(Bribery, ErrorsKeepStartValues) {
    json noBands = bribeDoc();
    noBands["bribery"].erase("levelBands");
    struct Case { json doc; const char* err; int taken; } cases[] = {
        {json(), "career_rules.json not loaded", 0},
        {json::object(), "career_rules: missing 'bribery'", 0},
        {noBands, "career_rules: missing 'bribery.levelBands'", 1},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(std::deque<double>(c.taken, 0.5));
        auto r = core::briberyGenerate(c.doc, "taishi", 10, 9, 6, 100, 100.0, {}, rng.source(), nullptr);
        EXPECT_EQ(r.error, c.err);
        // On an error the result reports 0 draws even when the generator has already given one, as
        // in the noBands case. The real consumption is therefore checked on rng below.
        EXPECT_EQ(r.draws, 0);
        EXPECT_EQ(r.positionClass, "");
        EXPECT_EQ(r.percentage, 0.0);
        EXPECT_EQ(rng.draws(), c.taken);
    }
}

// Only text elements of an array can match. The number 3 does not equal "3", and a null or an
// object gives false instead of throwing, even when the object has "a" as both key and value.
TEST(Bribery, ListContainsText) {
    json list = json::parse(R"(["a", 3, null, "b"])");
    EXPECT_TRUE(core::listContainsText(list, "b"));
    EXPECT_FALSE(core::listContainsText(list, "3"));
    EXPECT_FALSE(core::listContainsText(json(), "a"));
    EXPECT_FALSE(core::listContainsText(json{{"a", "a"}}, "a"));
}
