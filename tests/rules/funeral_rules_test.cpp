/*
 * Checks the funeral rules: what a funeral costs, who contributes, which possessions are auctioned
 * to cover a gap, and how the scale is labelled. Holding a funeral first works out the cost and
 * support, then sells items if wealth plus support falls short, and reports what was paid and what
 * is left. Cost and auction share one random source, so their scripted draws form a single
 * sequence. Most tests use a small fixture with equal minimums and maximums, and the last one runs
 * the shipped data.
 */
#include "rules/funeral_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// Spans of zero and equal limits make most draws irrelevant to the amounts, so the expected values
// can be worked by hand. The total cost is the main exception: it ranges from 100 to 200
// inclusive, and a draw of 0.5 gives 100 + floor(101 x 0.5) = 150.
json funeralFixture() {
    json d = json::parse(R"({
      "posConfigsXiajiuliu": {"totalCostMin": 300, "totalCostMax": 300, "courtFundingMin": 0, "courtFundingMax": 0,
        "emperorFavorMin": 0, "emperorFavorMax": 0, "colleagueDonationsMin": 0, "colleagueDonationsMax": 0,
        "familyDonationsMin": 0, "familyDonationsMax": 0},
      "cost": {"ratioBase": 0.1, "ratioSpan": 0.0, "rangeInclusivePlus": 1, "ratingBase": 0.5, "ratingScale": 0.5,
               "titleBonusBase": 0.1, "titleBonusSpan": 0.2, "noCourtRoutes": ["lulin"],
               "favor": {"forwardedFromCaller": true, "minCount": 0, "probCap": 1.0, "probBase": 1.0, "probPerCount": 0,
                         "amountBase": 0.5, "amountRatingScale": 0.5},
               "family": {"baseRatio": 0.0, "maxBonusRatio": 0.0, "posDivisor": 18, "randomSpan": 0.0}},
      "auction": {"valueRatioBase": 1.0, "valueRatioSpan": 0.0, "fallbackValueBase": 5, "fallbackValueSpan": 0},
      "scale": [{"above": 1000, "label": "厚葬"}, {"above": 100, "label": "常礼"}],
      "scaleZero": {"routes": ["lulin"], "label": "草草掩埋", "default": "丧事从简"}})");
    const json config = {{"totalCostMin", 100}, {"totalCostMax", 200}, {"courtFundingMin", 10}, {"courtFundingMax", 20},
                         {"emperorFavorMin", 50}, {"emperorFavorMax", 50}, {"colleagueDonationsMin", 10},
                         {"colleagueDonationsMax", 10}, {"familyDonationsMin", 10}, {"familyDonationsMax", 10}};
    // Both entries are the same, so a cost of 100 shows that this list was used but not which
    // entry of it.
    d["posConfigs"] = json::array({config, config});
    return d;
}

// Every stat, title and item keeps its default unless a test sets it. Position 1 selects the
// second configuration, the one SupportAboveTheCostLeavesMoreThanBefore edits.
core::FuneralInput funeralInput(double wealth, const char* route = "taishi") {
    core::FuneralInput in;
    in.wealth = wealth;
    in.route = route;
    in.posIndex = 1;
    return in;
}

}  // namespace

TEST(Funeral, ZeroStatsScaleSupportByTheBaseAlone) {
    const json rules = funeralFixture();
    // ratio, total cost, court, favour chance, favour amount, colleagues, family share, family gift
    testutil::ScriptedRandom rng({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    // A rating of 0 leaves the support factor at its base of 0.5, so contributions of 10, 50, 10
    // and 10 become 5, 25, 5 and 5. They add up to 40, and 100 - 40 leaves a net cost of 60.
    const core::FuneralCost c = core::funeralCost(&rules, funeralInput(1000), rng.source());
    EXPECT_EQ(c.error, "");
    EXPECT_DOUBLE_EQ(c.rating, 0.0);
    EXPECT_EQ(c.costByWealth, 100);
    EXPECT_EQ(c.gross, 100);
    EXPECT_EQ(c.courtFunding, 5);
    EXPECT_EQ(c.emperorFavor, 25);
    EXPECT_EQ(c.colleagueDonations, 5);
    EXPECT_EQ(c.familyDonations, 5);
    EXPECT_EQ(c.totalSupport, 40);
    EXPECT_EQ(c.netCost, 60);
    EXPECT_EQ(c.draws, 8);
}

TEST(Funeral, NoCourtRoutesStillTakeTheirDraws) {
    const json rules = funeralFixture();
    core::FuneralInput in = funeralInput(1000, "lulin");
    in.title = "一等侯";
    in.statDe = 10;  // rating 1: support factor 1
    // The second value is just under 1, where the inclusive range gives 100 + floor(101 x
    // 0.999999) = 200.
    testutil::ScriptedRandom rng({0.0, 0.999999, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0});
    const core::FuneralCost c = core::funeralCost(&rules, in, rng.source());
    EXPECT_EQ(c.gross, 200);  // the drawn cost reaches the maximum, never beyond
    // This route gets neither court funds nor favour, yet their draws are still consumed so that
    // the later amounts use the same positions in the sequence.
    EXPECT_EQ(c.courtFunding, 0);
    EXPECT_EQ(c.emperorFavor, 0);
    // The full configured 10, as the factor is 0.5 + 0.5 x 1; the title bonus does not raise this
    // contribution.
    EXPECT_EQ(c.colleagueDonations, 10);
    EXPECT_EQ(c.draws, 9);  // the title bonus adds one
}

TEST(Funeral, ConfigurationIndex) {
    const json rules = funeralFixture();
    core::FuneralInput in = funeralInput(0.0, "xiajiuliu");
    in.posIndex = 7;  // beyond the two configurations: the lower-nine one
    testutil::ScriptedRandom rng({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(core::funeralCost(&rules, in, rng.source()).gross, 300);
    in.route = "taishi";
    in.hasTitleLevel = true;
    // A title level replaces the position as the index, and posIndex is still 7 at this point.
    in.titleLevel = -3;  // raised to the first
    testutil::ScriptedRandom again({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(core::funeralCost(&rules, in, again.source()).gross, 100);
    json missing = rules;
    // The separate configuration is required even for an input on another route; its absence is
    // reported as an error text, not as an exception.
    missing.erase("posConfigsXiajiuliu");
    testutil::ScriptedRandom none({});
    EXPECT_EQ(core::funeralCost(&missing, in, none.source()).error,
              "funeral_data.json 缺少 cost/posConfigs/posConfigsXiajiuliu");
}

// Items are sold in list order at their full value, since the value ratio is 1 with no span. The
// cost takes 8 draws and each of the three sales takes one more, which makes 11.
TEST(Funeral, HoldWithAuction) {
    const json rules = funeralFixture();
    core::FuneralInput in = funeralInput(10);
    in.itemValues = {40, 20, 30};
    // gross 150 (drawn), support 40: available 50, need 100; all three sell for 90.
    testutil::ScriptedRandom rng({0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    const core::FuneralResult r = core::funeralHold(&rules, in, rng.source());
    // Falling short does not cancel the funeral: 10 of wealth, 40 of support and 90 from sales pay
    // 140 of the 150, and nothing remains.
    EXPECT_TRUE(r.held);
    EXPECT_EQ(r.cost.gross, 150);
    EXPECT_EQ(r.itemsSold, 3);
    EXPECT_EQ(r.proceeds, (std::vector<int>{40, 20, 30}));
    EXPECT_DOUBLE_EQ(r.paid, 140);
    EXPECT_DOUBLE_EQ(r.remainingWealth, 0);
    EXPECT_EQ(r.draws, 11);
}

TEST(Funeral, AuctionStopsOnceTheNeedIsMet) {
    const json rules = funeralFixture();
    testutil::ScriptedRandom rng({0.0, 0.0});
    // The first sale brings 40, still under the need of 42, so a second item goes; its 5 makes 45
    // and the third is kept. Unsold items are returned by value for the caller to hold on to.
    const core::FuneralAuction a = core::funeralAuction(&rules, 42, {40, 0, 30}, rng.source());
    EXPECT_EQ(a.proceeds, (std::vector<int>{40, 5}));  // a worthless item fetches the fallback price
    EXPECT_EQ(a.total, 45);
    EXPECT_EQ(a.soldCount, 2);
    EXPECT_EQ(a.unsold, (std::vector<double>{30}));
    testutil::ScriptedRandom none({});
    // With nothing needed no item is sold and no draw is made.
    EXPECT_EQ(core::funeralAuction(&rules, 0, {40}, none.source()).soldCount, 0);
    EXPECT_EQ(core::funeralAuction(nullptr, 10, {40}, none.source()).error, "funeral_data.json 缺少 auction");
}

TEST(Funeral, NoWealthNoFuneral) {
    const json rules = funeralFixture();
    testutil::ScriptedRandom none({});
    // Having no wealth is an ordinary outcome, not an error: no cost is worked out, nothing is
    // drawn, and the negative wealth is returned as it came.
    const core::FuneralResult r = core::funeralHold(&rules, funeralInput(-5), none.source());
    EXPECT_FALSE(r.held);
    EXPECT_FALSE(r.hasCost);
    EXPECT_DOUBLE_EQ(r.remainingWealth, -5);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(core::funeralHold(nullptr, funeralInput(5), none.source()).error, "funeral_data.json 缺少 cost");
}

TEST(Funeral, SupportAboveTheCostLeavesMoreThanBefore) {
    json rules = funeralFixture();
    // The rating factor halves 500 to 250, so support is 5 + 25 + 250 + 5 = 285 against a cost of
    // 100. The surplus goes to the remaining wealth, while paid is limited to the cost.
    rules["posConfigs"][1]["colleagueDonationsMin"] = 500;
    rules["posConfigs"][1]["colleagueDonationsMax"] = 500;
    testutil::ScriptedRandom rng({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    const core::FuneralResult r = core::funeralHold(&rules, funeralInput(10), rng.source());
    EXPECT_TRUE(r.held);
    EXPECT_GT(r.remainingWealth, 10);
    EXPECT_DOUBLE_EQ(r.paid, 100);
}

TEST(Funeral, ScaleLabels) {
    const json rules = funeralFixture();
    EXPECT_EQ(core::funeralScaleLabel(&rules, 1001, "taishi"), "厚葬");
    // Entries are tried from the highest threshold down. A cost of 100 passes neither, so the
    // label comes from scaleZero, whose text depends on the route.
    EXPECT_EQ(core::funeralScaleLabel(&rules, 1000, "taishi"), "常礼");  // "above" is strict
    EXPECT_EQ(core::funeralScaleLabel(&rules, 100, "taishi"), "丧事从简");
    EXPECT_EQ(core::funeralScaleLabel(&rules, 0, "lulin"), "草草掩埋");
    EXPECT_EQ(core::funeralScaleLabel(nullptr, 5000, "taishi"), "");
}

// The draws are not scripted here, so the checks are limited to what must hold for any values: the
// funeral takes place, wealth does not go negative, and the cost has a label.
TEST(Funeral, ShippedDataHoldsAFuneralOnEveryRung) {
    const core::GameRules& r = testutil::shippedGameRules();
    core::CountedRng rng(17);
    for (int pos = 0; pos < 21; ++pos) {
        // Alternating the route sends odd positions through the xiajiuliu rules and even ones
        // through the ordinary list, while salary and stat rise with the position.
        core::FuneralInput in = funeralInput(500, pos % 2 ? "xiajiuliu" : "taishi");
        in.posIndex = pos;
        in.salary = 100.0 * pos;
        in.statDe = pos;
        // The zero-value item lets the fallback price come into play if the auction gets that far.
        in.itemValues = {120, 0, 60};
        const core::FuneralResult res = core::funeralHold(&r.funeral_data, in, rng.source());
        EXPECT_TRUE(res.held) << res.error;
        EXPECT_GE(res.remainingWealth, 0.0);
        EXPECT_FALSE(core::funeralScaleLabel(&r.funeral_data, res.cost.gross, in.route).empty());
    }
}
