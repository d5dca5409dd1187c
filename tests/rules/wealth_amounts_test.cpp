/*
 * Evaluates JSON wealth rules against a player's money, position and items, and checks the
 * resulting amount, charity, items taken and skip flag. Each table row supplies a rule, the state
 * and a script of random draws; the loop parses the rule, evaluates it and compares the result
 * together with the number of draws consumed. The remaining tests cover rules that are not
 * objects, malformed objects that must throw, and sums too large for an int.
 */
#include <gtest/gtest.h>

#include "rules/wealth_amounts.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// The fields up to draws are input, the rest is the expected result. amount is signed, with losses
// negative, while magnitude is its size. skipped tells a rule that did not apply from one that
// applied and came to zero.
struct WealthCase {
    const char* label;
    const char* wealth;
    int money;
    int position;
    int items;
    // An initializer_list only refers to its array, which lives as long as the table it was
    // initialised in, so rows are read in place and not copied out.
    std::initializer_list<double> draws;
    int amount;
    int magnitude;
    int charity;
    int itemsTaken;
    bool skipped;
    std::vector<int> indices;
};

}  // namespace

TEST(WealthAmount, Table) {
    // A draw must be strictly below its chance, so 0.5 fails a gate of 0.5. Choices add up their p
    // values: 0.4 passes 0.3 but not 0.6 and takes the second option, while 0.7 exceeds the total
    // of 0.5 and takes the last. In the final row the gate uses 0.0, percent gives 50, flat gives
    // 5, and 0.6 misses the items chance, leaving -55.
    const WealthCase cases[] = {
        {"share clamped at zero wealth", R"({"percent":0.1,"clampToWealth":true})", 0, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"share of 200", R"({"percent":0.1,"clampToWealth":true})", 200, 0, 0, {}, -20, 20, 0, 0, false, {}},
        {"gain with charity", R"({"flat":100,"charity":0.3,"kind":"gain"})", 0, 0, 0, {}, 70, 70, 30, 0, false, {}},
        {"percent pair", R"({"percent":[0.1,0.2]})", 1000, 0, 0, {0.5}, -200, 200, 0, 0, false, {}},
        {"flat pair floors the span", R"({"flat":[10,5],"kind":"gain"})", 0, 0, 0, {0.99}, 14, 14, 0, 0, false, {}},
        {"posDiv capped", R"({"posDiv":{"div":3,"cap":2}})", 0, 7, 0, {}, -2, 2, 0, 0, false, {}},
        {"posDiv below cap", R"({"posDiv":{"div":3,"cap":2}})", 0, 4, 0, {}, -1, 1, 0, 0, false, {}},
        {"posDiv with zero divisor adds nothing", R"({"posDiv":{"div":0,"cap":5}})", 0, 4, 0, {}, 0, 0, 0, 0, false, {}},
        {"posPercent below atPos", R"({"posPercent":{"atPos":5,"perPos":0.02}})", 1000, 2, 0, {}, -60, 60, 0, 0, false, {}},
        {"posPercent above atPos", R"({"posPercent":{"atPos":5,"perPos":0.02}})", 1000, 6, 0, {}, 0, 0, 0, 0, false, {}},
        {"items taken instead of money", R"({"percent":0.5,"items":{"chance":1}})", 100, 0, 3, {0.0, 0.9, 0.0}, 0, 0, 0, 2, false, {2, 0}},
        {"items at zero wealth take nothing", R"({"percent":0.5,"items":{"chance":1}})", 0, 0, 3, {0.2}, 0, 0, 0, 0, false, {}},
        {"items chance missed pays money", R"({"percent":0.5,"items":{"chance":0.3}})", 100, 0, 3, {0.3}, -50, 50, 0, 0, false, {}},
        {"no items: chance not drawn", R"({"percent":0.5,"items":{"chance":1}})", 100, 0, 0, {}, -50, 50, 0, 0, false, {}},
        {"skip route", R"({"skipRoutes":["lulin"],"flat":10})", 0, 0, 0, {}, 0, 0, 0, 0, true, {}},
        {"skip route as object values", R"({"skipRoutes":{"a":"lulin"},"flat":10})", 0, 0, 0, {}, 0, 0, 0, 0, true, {}},
        {"other route not skipped", R"({"skipRoutes":"kehan","flat":10})", 0, 0, 0, {}, -10, 10, 0, 0, false, {}},
        {"gate passes", R"({"gate":0.5,"flat":10})", 0, 0, 0, {0.49}, -10, 10, 0, 0, false, {}},
        {"gate fails", R"({"gate":0.5,"flat":10})", 0, 0, 0, {0.5}, 0, 0, 0, 0, true, {}},
        {"string gate is the event chance", R"({"gate":"chance","flat":10})", 0, 0, 0, {0.24}, -10, 10, 0, 0, false, {}},
        {"string gate fails at the event chance", R"({"gate":"x","flat":10})", 0, 0, 0, {0.25}, 0, 0, 0, 0, true, {}},
        {"type none", R"({"type":"none","flat":10})", 0, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"no amount keys", R"({"kind":"gain","charity":0.5})", 500, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"choices second", R"({"type":"choices","options":[{"p":0.3,"flat":1},{"p":0.3,"flat":2}]})", 0, 0, 0, {0.4}, -2, 2, 0, 0, false, {}},
        {"choices falls on the last", R"({"type":"choices","options":[{"p":0.2,"flat":1},{"p":0.3,"flat":2}]})", 0, 0, 0, {0.7}, -2, 2, 0, 0, false, {}},
        {"choices empty: no draw", R"({"type":"choices","options":[]})", 0, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"choices null: no draw", R"({"type":"choices","options":null})", 0, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"choice is evaluated whole", R"({"type":"choices","options":[{"p":1,"gate":0.5,"percent":[0,1]}]})", 100, 0, 0, {0.1, 0.2, 0.5}, -50, 50, 0, 0, false, {}},
        {"clamp at negative wealth", R"({"flat":30,"clampToWealth":true})", -5, 0, 0, {}, 0, 0, 0, 0, false, {}},
        {"draw order gate choice percent flat items", R"({"gate":1,"percent":[0,1],"flat":[0,10],"items":{"chance":0.5}})", 100, 0, 2, {0.0, 0.5, 0.5, 0.6}, -55, 55, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testutil::ScriptedRandom rnd(c.draws);
        // The 0.25 is the event chance that a string gate compares with, so 0.24 passes and 0.25
        // does not. The lulin route is what the skip rows match.
        core::WealthAmountContext ctx{c.money, c.position, c.items, 0.25, "lulin"};
        if (std::string(c.label).find("other route") != std::string::npos) ctx.route = "taishi";
        core::WealthAmount a = core::eventWealthAmountOrZero(json::parse(c.wealth), ctx, rnd.source());
        EXPECT_EQ(a.amount, c.amount);
        EXPECT_EQ(a.magnitude, c.magnitude);
        EXPECT_EQ(a.charity, c.charity);
        EXPECT_EQ(a.itemsTaken, c.itemsTaken);
        EXPECT_EQ(a.skipped, c.skipped);
        EXPECT_EQ(a.itemIndices, c.indices);
        // Rows with an empty script thereby prove that no randomness is used, which keeps later
        // draws in a game unchanged.
        EXPECT_EQ(rnd.draws(), static_cast<int>(c.draws.size()));
    }
}

TEST(WealthAmount, NonObjectContributesNothing) {
    // The empty script provides no draw, as none of these values should need one.
    testutil::ScriptedRandom rnd({});
    core::WealthAmountContext ctx{100, 0, 0, 0.5, "taishi"};
    for (const char* text : {"5", "null", "\"flat\"", "[1,2]"}) {
        core::WealthAmount a = core::eventWealthAmountOrZero(json::parse(text), ctx, rnd.source());
        EXPECT_EQ(a.amount, 0) << text;
        EXPECT_FALSE(a.skipped) << text;
    }
}

TEST(WealthAmount, MalformedRaisesJsonErrors) {
    // Position and items are above zero so that the posDiv, posPercent and items rules have
    // something to work on. An absent options key throws here, although a null one is accepted in
    // the table.
    core::WealthAmountContext ctx{100, 3, 2, 0.5, "taishi"};
    const char* bad[] = {
        R"({"type":"choices"})",
        R"({"posPercent":{"atPos":1}})",
        R"({"posDiv":{"div":2}})",
        R"({"percent":"half"})",
        R"({"flat":[10]})",
        R"({"flat":10,"items":5})",
        R"({"skipRoutes":[1],"flat":10})",
        R"({"gate":true,"flat":10})",
    };
    for (const char* text : bad) {
        testutil::ScriptedRandom rnd({0.5, 0.5});
        // Evaluation may throw before both draws are used, so unused ones are no error here.
        rnd.allowLeftovers();
        EXPECT_THROW(core::eventWealthAmountOrZero(json::parse(text), ctx, rnd.source()), json::exception) << text;
    }
}

TEST(WealthAmount, HugeSharesSaturateInsteadOfOverflowing) {
    testutil::ScriptedRandom rnd({});
    // The sum is 3 x 2000000000 + 2000000000 = 8000000000, far above INT_MAX, and must be cut to
    // that limit instead of wrapping to a negative amount.
    core::WealthAmountContext ctx{2000000000, 0, 0, 0.5, "taishi"};
    core::WealthAmount a = core::eventWealthAmount(json::parse(R"({"percent":3,"flat":2000000000,"kind":"gain"})"),
                                                   ctx, rnd.source());
    EXPECT_EQ(a.amount, INT_MAX);
}
