// Official level, salary adjustments and the band lists of career_rules.json.
#include <gtest/gtest.h>

#include "rules/career_rules.h"
#include "support/scripted_random.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// The order is part of the data: the first band that qualifies wins, so placing the entry without
// minLevel first would hide the others.
const json kBands = json::parse(R"([{"minLevel": 9, "value": 30}, {"minLevel": 5, "value": 20}, {"value": 10}])");

}  // namespace

TEST(CareerRulesAccess, MissingDocumentGivesSharedEmptyObject) {
    std::string err;
    // The json() argument is gone after this statement. The reference stays usable because the
    // call returns a shared empty object and not its argument.
    const json& a = core::careerRulesOrEmpty(json(), &err);
    EXPECT_EQ(err, "career_rules.json not loaded");
    EXPECT_TRUE(a.is_object());
    EXPECT_TRUE(a.empty());
    // Any document that is not an object gives the same shared instance, shown here with an array
    // and compared by address. The error pointer may be left out.
    EXPECT_EQ(&a, &core::careerRulesOrEmpty(json::array()));

    json doc = {{"salary", json::object()}};
    std::string ok;
    // A usable document comes back as itself, not as a copy, so the reference lives only as long
    // as the caller's document.
    EXPECT_EQ(&core::careerRulesOrEmpty(doc, &ok), &doc);
    EXPECT_TRUE(ok.empty());
}

// Thresholds are inclusive and tried in list order: 6 fails 9, passes 5 and gives 20, while 2 and
// -5 reach the entry without a threshold.
TEST(CareerBands, PicksFirstQualifyingBand) {
    struct Case { int value; int want; } cases[] = {{6, 20}, {2, 10}, {9, 30}, {100, 30}, {-5, 10}};
    for (const auto& c : cases) {
        const json* band = core::careerBandFor(kBands, "minLevel", c.value);
        // ASSERT is needed because the pointer is dereferenced next, and a null one would crash
        // the test run.
        ASSERT_NE(band, nullptr) << c.value;
        EXPECT_EQ(core::careerBandNumber(*band, "value"), c.want) << c.value;
    }
    json noFallback = json::parse(R"([{"minLevel": 9, "value": 30}, {"minLevel": 5, "value": 20}])");
    EXPECT_EQ(core::careerBandFor(noFallback, "minLevel", 2), nullptr);
    // A band list that is not an array is treated like one with no matching band: the result is
    // null, without an exception.
    EXPECT_EQ(core::careerBandFor(json::object(), "minLevel", 2), nullptr);
    // A null threshold counts as a fallback.
    json nullThreshold = json::parse(R"([{"minLevel": 9, "value": 30}, {"minLevel": null, "value": 7}])");
    EXPECT_EQ(core::careerBandNumber(*core::careerBandFor(nullThreshold, "minLevel", 0), "value"), 7);
}

// Numbers are cut towards zero, so 12.9 gives 12 and -3.7 gives -3. Text such as "12" is not
// converted and counts as a missing key.
TEST(CareerBands, NumberTruncatesAndReportsMissingKey) {
    std::string err;
    EXPECT_EQ(core::careerBandNumber(json{{"cost", 12.9}}, "cost", &err), 12);
    EXPECT_EQ(core::careerBandNumber(json{{"cost", -3.7}}, "cost", &err), -3);
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(core::careerBandNumber(json{{"cost", "12"}}, "cost", &err), 0);
    EXPECT_EQ(err, "career_rules: band missing numeric 'cost'");
    // Clearing err makes sure the next message really comes from the next call.
    err.clear();
    EXPECT_EQ(core::careerBandNumber(json{{"value", 3}}, "cost", &err), 0);
    EXPECT_EQ(err, "career_rules: band missing numeric 'cost'");
}

// The position is divided by the length minus ratioOffset and compared with the threshold.
// Position 5 of 10 gives 5/9, so 7 * 1.5 = 10.5 is cut to 10. Position 4 gives 4/9, so 7 * 0.5 =
// 3.5 is cut to 3 and raised to clampMin 4. An index outside the route returns the invalid level
// before any clamping, and a length of 1 makes the divisor 0, which selects the high multiplier.
TEST(OfficialLevel, TableOfCases) {
    const json doc = json::parse(R"({
      "officialLevel": {
        "invalid": 0, "clampMin": 4, "ratioOffset": 1, "ratioThreshold": 0.5,
        "routeMultipliers": {"up": {"low": 0.5, "high": 1.5}, "flat": {"low": 1, "high": 1}}
      }})");
    struct Case {
        const char* name;
        std::string route;
        int pos, len;
        bool has;
        int described;
        int want;
    } cases[] = {
        {"index at the route length is invalid, below clampMin", "up", 10, 10, true, 7, 0},
        {"negative index is invalid", "up", -1, 10, true, 7, 0},
        {"high multiplier", "up", 5, 10, true, 7, 10},
        {"low multiplier clamped", "up", 4, 10, true, 7, 4},
        {"one-position route takes the high multiplier", "up", 0, 1, true, 6, 9},
        {"route without multipliers keeps the described level", "other", 0, 10, true, 7, 7},
        {"no described level uses the index", "other", 8, 10, false, 99, 8},
        {"empty route id is never scaled", "", 8, 10, true, 6, 6},
        {"clampMin raises low levels", "other", 1, 10, false, 0, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::officialLevelFor(doc, c.route, c.pos, c.len, c.has, c.described), c.want) << c.name;
    }
    // d < 0 (ratioOffset larger than the route) takes the low multiplier.
    json neg = doc;
    neg["officialLevel"]["ratioOffset"] = 5;
    // The expected result, 8 * 0.5 = 4, equals the fixture's clampMin, so the clamp is lowered to
    // show that the 4 comes from the multiplier.
    neg["officialLevel"]["clampMin"] = 0;
    EXPECT_EQ(core::officialLevelFor(neg, "up", 2, 3, true, 8), 4);

    EXPECT_EQ(core::officialLevelFor(json(), "up", 1, 10, true, 7), 0);
    EXPECT_EQ(core::officialLevelFor(json{{"salary", 1}}, "up", 1, 10, true, 7), 0);
    // Defaults: invalid 0, no clamp.
    EXPECT_EQ(core::officialLevelFor(json{{"officialLevel", json::object()}}, "x", 3, 10, true, 7), 7);
}

// Multipliers are read only when needed. With "high" missing, position 1 still works through "low"
// and gives 4, while position 9 throws. A number in place of the multiplier object throws as well,
// but with a type error.
TEST(OfficialLevel, MalformedMultiplierRaises) {
    json doc = json::parse(R"({"officialLevel": {"routeMultipliers": {"up": {"low": 0.5}}}})");
    EXPECT_EQ(core::officialLevelFor(doc, "up", 1, 10, true, 8), 4);
    EXPECT_THROW(core::officialLevelFor(doc, "up", 9, 10, true, 8), json::out_of_range);
    doc["officialLevel"]["routeMultipliers"]["up"] = 2;
    EXPECT_THROW(core::officialLevelFor(doc, "up", 9, 10, true, 8), json::type_error);
}

// Draws of 0.0 and 0.99 give the two ends of the pay, 1 and 5, whatever the salary was before.
// Another position or the exempt title keeps 37.5 and must not use up a draw.
TEST(SalaryPosZero, ReplacesLowestRungSalary) {
    const json doc = json::parse(R"({"salary": {"posZeroRandom": {"pos": 0, "unlessTitle": "童生"}}})");
    struct Case {
        int pos;
        const char* title;
        std::initializer_list<double> draws;
        double want;
        bool applied;
    } cases[] = {
        {0, "白丁", {0.99}, 5.0, true},
        {0, "白丁", {0.0}, 1.0, true},
        {0, "童生", {}, 37.5, false},
        {1, "白丁", {}, 37.5, false},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::salaryApplyPosZeroRandom(doc, 37.5, c.pos, c.title, rng.source());
        EXPECT_TRUE(r.error.empty());
        EXPECT_DOUBLE_EQ(r.salary, c.want) << c.pos << c.title;
        EXPECT_EQ(r.applied, c.applied);
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

// On an error the salary passed in comes back unchanged. A "salary" that is a number is reported
// as lacking posZeroRandom, not as missing itself.
TEST(SalaryPosZero, Errors) {
    struct Case { json doc; const char* err; } cases[] = {
        {json(), "career_rules.json not loaded"},
        {json{{"consumption", 1}}, "career_rules: missing 'salary'"},
        {json{{"salary", json::object()}}, "career_rules: missing 'salary.posZeroRandom'"},
        {json{{"salary", 5}}, "career_rules: missing 'salary.posZeroRandom'"},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng({});
        auto r = core::salaryApplyPosZeroRandom(c.doc, 12.0, 0, "x", rng.source());
        EXPECT_EQ(r.error, c.err);
        EXPECT_DOUBLE_EQ(r.salary, 12.0);
        EXPECT_FALSE(r.applied);
    }
}

// The unrounded salary is multiplied and only the product is cut: 100.9 * 1.2 = 121.08 gives 121,
// where cutting first would give 120. For "赃" the 3.0 in gradeBonus is ignored and a draw sets the
// factor in tenths from 0.7 to 1.0, so 0.5 gives 0.9. A face with no usable bonus keeps the factor
// 1.0.
TEST(SalaryDiceBonus, FacesAndZangDraw) {
    const json doc = json::parse(R"({"salary": {"gradeBonus": {"德": 1.2, "才": "x", "赃": 3.0}, "zangBonus": {}}})");
    struct Case {
        const char* face;
        double salary;
        std::initializer_list<double> draws;
        double mult;
        int want;
    } cases[] = {
        {"德", 100.9, {}, 1.2, 121},
        {"功", 100.0, {}, 1.0, 100},
        {"才", 100.0, {}, 1.0, 100},  // non-numeric bonus is ignored
        {"赃", 100.0, {0.99}, 1.0, 100},
        {"赃", 100.0, {0.0}, 0.7, 70},
        {"赃", 100.0, {0.5}, 0.9, 90},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::salaryApplyDiceBonus(doc, c.salary, c.face, rng.source());
        EXPECT_TRUE(r.error.empty());
        EXPECT_NEAR(r.multiplier, c.mult, 1e-9) << c.face;
        EXPECT_EQ(r.salary, c.want) << c.face;
        EXPECT_DOUBLE_EQ(r.baseSalary, c.salary);
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size()));
    }
}

// The log names a face's salary as a reward: with the shipped rules every
// face but "赃" pays more than the base.
TEST(SalaryDiceBonus, EveryRewardedFaceRaisesTheShippedSalary) {
    // The shipped document is used here instead of a fixture, so a change to the bonus data can
    // fail this test without any change in code. The empty scripts fit because these faces take no
    // draw.
    const json& doc = testutil::shippedGameRules().career_rules;
    for (const char* face : {"德", "才", "功"}) {
        testutil::ScriptedRandom rng({});
        const auto r = core::salaryApplyDiceBonus(doc, 100, face, rng.source());
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_GT(r.multiplier, 1.0) << face;
        EXPECT_GT(r.salary, 100) << face;
    }
}

TEST(SalaryDiceBonus, Errors) {
    testutil::ScriptedRandom rng({});
    // A gradeBonus entry for "赃" cannot stand in for the missing zangBonus section.
    auto r = core::salaryApplyDiceBonus(json{{"salary", {{"gradeBonus", {{"赃", 2}}}}}}, 50, "赃", rng.source());
    EXPECT_EQ(r.error, "career_rules: missing 'salary.zangBonus'");
    EXPECT_DOUBLE_EQ(r.multiplier, 1.0);
    // Unlike the position-zero step, an error here returns a salary of 0 and not the input, so
    // callers must look at error before using it.
    EXPECT_EQ(r.salary, 0);
    r = core::salaryApplyDiceBonus(json::object(), 50, "德", rng.source());
    EXPECT_EQ(r.error, "career_rules: missing 'salary'");
    r = core::salaryApplyDiceBonus(json(), 50, "德", rng.source());
    EXPECT_EQ(r.error, "career_rules.json not loaded");
    // Without a "赃" face the zang section is not needed.
    r = core::salaryApplyDiceBonus(json{{"salary", json::object()}}, 50, "德", rng.source());
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.salary, 50);
}

// A divisor of 0 must still give a finite multiplier, and the draw is taken all the same, so the
// random sequence keeps its length.
TEST(SalaryDiceBonus, ZeroDivisorStaysBounded) {
    json doc = json::parse(R"({"salary": {"zangBonus": {"div": 0}}})");
    testutil::ScriptedRandom rng({0.0});
    auto r = core::salaryApplyDiceBonus(doc, 10, "赃", rng.source());
    EXPECT_TRUE(std::isfinite(r.multiplier));
    EXPECT_EQ(r.draws, 1);
}
