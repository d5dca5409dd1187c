/*
 * These tests check how properties earn income, pass to heirs and add up in value under a JSON
 * rule document. The shared kRules holds the rates and switches, and prop builds the records that
 * are fed in. A test that needs other rules copies kRules and edits the copy, so the tests do not
 * depend on their order. Expected values are worked out from the rates in kRules, and the edge
 * cases cover absent rules, unknown types and rounding.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "rules/property_rules.h"

using nlohmann::json;

namespace {

// The shop rate of 0.0106 is picked so that a value of 1000 earns a fraction, 10.6, which makes
// the rounding visible.
const json kRules = json::parse(R"({
  "typeOrder": ["farm", "shop"],
  "types": {"farm": {"name": "田庄", "baseValue": 600, "annualIncomeRate": 0.05, "inheritanceRate": 0.5},
            "shop": {"name": "商铺", "baseValue": 500, "annualIncomeRate": 0.0106, "inheritanceRate": 0.7}},
  "income": {"qualityApplied": true},
  "inherit": {"whenHereditarySuccess": true, "whenPreviousWealthPositive": false}})");

// Quality defaults to 1, which leaves income unscaled, so a test passes another quality just where
// the factor matters.
core::Property prop(const std::string& id, const std::string& type, int value, int quality = 1) {
    core::Property p;
    p.id = id;
    p.type = type;
    p.name = "江宁" + type;
    p.value = value;
    p.quality = quality;
    p.purchasedYear = 12;
    p.annualIncomeRate = 0.9;  // the record's own rates are not used
    p.inheritanceRate = 0.9;
    return p;
}

}  // namespace

TEST(PropertyTypeFind, Lookups) {
    EXPECT_NE(core::propertyTypeFind(&kRules, "farm"), nullptr);
    EXPECT_EQ(core::propertyTypeFind(&kRules, "kiln"), nullptr);
    EXPECT_EQ(core::propertyTypeFind(nullptr, "farm"), nullptr);
    // Here types is an array instead of an object, and the lookup must answer null rather than
    // throw.
    const json noTypes = json::parse(R"({"types": [1]})");
    EXPECT_EQ(core::propertyTypeFind(&noTypes, "farm"), nullptr);
    const json array = json::array();
    EXPECT_EQ(core::propertyTypeFind(&array, "farm"), nullptr);
    EXPECT_TRUE(core::propertyRulesHasKey(kRules, "types"));
    EXPECT_FALSE(core::propertyRulesHasKey(json("types"), "types"));
}

TEST(PropertyIncome, Table) {
    json noQuality = kRules;
    noQuality["income"]["qualityApplied"] = false;
    json noIncome = kRules;
    noIncome.erase("income");
    // Income is value times rate times quality: 1000 * 0.05 * 2 = 100, or 50 once quality is
    // switched off. Two shops earn 10.6 each, floored to 10 before adding, so the sum is 20;
    // flooring the total instead would give 21.
    struct Case { const char* label; const json* rules; std::vector<core::Property> list; int want; } cases[] = {
        {"quality applied", &kRules, {prop("1", "farm", 1000, 2)}, 100},
        {"quality not applied", &noQuality, {prop("1", "farm", 1000, 2)}, 50},
        {"no income section applies quality", &noIncome, {prop("1", "farm", 1000, 2)}, 100},
        {"floored per property", &kRules, {prop("1", "shop", 1000), prop("2", "shop", 1000)}, 20},
        {"unknown type yields nothing", &kRules, {prop("1", "kiln", 1000), prop("2", "farm", 100)}, 5},
        {"absent rules", nullptr, {prop("1", "farm", 1000)}, 0},
        {"empty list", &kRules, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::propertyAnnualIncome(c.rules, c.list), c.want) << c.label;

    json broken = kRules;
    // A known type without its rate is a broken document and throws, unlike an unknown type, which
    // just adds nothing.
    broken["types"]["farm"].erase("annualIncomeRate");
    EXPECT_THROW(core::propertyAnnualIncome(&broken, {prop("1", "farm", 10)}), json::out_of_range);
}

TEST(PropertyInheritGate, Flags) {
    json neither = kRules;
    neither["inherit"] = json::object();
    json wealthOnly = kRules;
    // With this switch alone, hereditary success no longer counts and previous wealth must be
    // above zero: 100 passes, 0 does not.
    wealthOnly["inherit"] = {{"whenHereditarySuccess", false}, {"whenPreviousWealthPositive", true}};
    struct Case { const json* rules; bool hereditary; int wealth; bool want; } cases[] = {
        {&kRules, true, 0, true},        {&kRules, false, 100, false}, {&neither, true, 100, false},
        {&wealthOnly, true, 100, true},  {&wealthOnly, true, 0, false}, {nullptr, true, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::propertyInheritAllowed(c.rules, c.hereditary, c.wealth), c.want) << c.hereditary << c.wealth;
    const json noInherit = json::object();
    EXPECT_FALSE(core::propertyInheritAllowed(&noInherit, true, 100));
}

TEST(PropertyInherit, RevaluesAndKeepsTheRest) {
    core::PropertyInheritResult one = core::propertyInheritOne(&kRules, prop("old", "farm", 999, 3), "new");
    EXPECT_EQ(one.error, "");
    EXPECT_EQ(one.property.id, "new");
    // 999 * 0.5 = 499.5 drops to 499. The quality of 3 is carried over but does not multiply the
    // inherited value.
    EXPECT_EQ(one.property.value, 499);
    EXPECT_EQ(one.property.name, "江宁farm");
    EXPECT_EQ(one.property.purchasedYear, 12);
    EXPECT_DOUBLE_EQ(one.property.inheritanceRate, 0.9);
    EXPECT_DOUBLE_EQ(core::propertyQualityFactor(one.property), 3.0);

    std::string err;
    // New ids are matched to properties by position. With three properties and two ids, the third
    // is still inherited but gets an empty id.
    auto heirs = core::propertyInherit(&kRules, {prop("1", "farm", 100), prop("2", "shop", 100), prop("3", "farm", 10)},
                                       {"p7", "p8"}, &err);
    EXPECT_EQ(err, "");
    ASSERT_EQ(heirs.size(), 3u);
    EXPECT_EQ(heirs[0].id, "p7");
    EXPECT_EQ(heirs[1].value, 70);
    EXPECT_EQ(heirs[2].id, "");
    EXPECT_TRUE(core::propertyInherit(&kRules, {}, {}, &err).empty());
}

TEST(PropertyInherit, UnknownTypeDropsTheWholeList) {
    core::PropertyInheritResult one = core::propertyInheritOne(&kRules, prop("1", "kiln", 100), "n");
    EXPECT_EQ(one.error, "unknown property type 'kiln'");
    // On failure the result holds a blank property, so callers must check error before using it.
    EXPECT_EQ(one.property.type, "");
    std::string err;
    auto heirs = core::propertyInherit(&kRules, {prop("1", "farm", 100), prop("2", "kiln", 100)}, {"a", "b"}, &err);
    EXPECT_TRUE(heirs.empty());
    EXPECT_EQ(err, "unknown property type 'kiln'");
    // The error pointer may be left out; absent rules then show just as an empty list.
    EXPECT_TRUE(core::propertyInherit(nullptr, {prop("1", "farm", 100)}, {"a"}).empty());
}

TEST(PropertyTotal, SumsAndSaturates) {
    EXPECT_EQ(core::propertyTotalValue({}), 0);
    EXPECT_EQ(core::propertyTotalValue({prop("1", "farm", 100), prop("2", "x", 250)}), 350);
    // The true sum, 4000000000, does not fit in an int, so the total stops at the largest int
    // value instead of wrapping to a negative number.
    EXPECT_EQ(core::propertyTotalValue({prop("1", "farm", 2000000000), prop("2", "x", 2000000000)}), 2147483647);
}

TEST(PropertyRules, DocumentOverloadsTreatNullAsAbsent) {
    const json none;
    EXPECT_EQ(core::propertyTypeFind(none, "farm"), nullptr);
    EXPECT_EQ(core::propertyAnnualIncome(kRules, {prop("1", "farm", 1000, 2)}), 100);
    EXPECT_EQ(core::propertyAnnualIncome(none, {prop("1", "farm", 1000, 2)}), 0);
    EXPECT_FALSE(core::propertyInheritAllowed(none, true, 100));
    EXPECT_EQ(core::propertyInheritOne(kRules, prop("1", "farm", 999), "n").property.value, 499);
    std::string err;
    EXPECT_TRUE(core::propertyInherit(none, {prop("1", "farm", 1)}, {"a"}, &err).empty());
    // A null document knows no types, so the first property already fails as unknown.
    EXPECT_EQ(err, "unknown property type 'farm'");
}
