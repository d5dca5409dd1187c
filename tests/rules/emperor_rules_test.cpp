/*
 * Checks the emperor rules against hand-worked numbers: drawing a new reign, advancing the reign
 * by one year, and computing the present age. Rules are built in memory as JSON and reach the code
 * through pointers in an EmperorEnv, while scripted random values make the results exact. A new
 * reign consumes four draws, and a successor whose era is regenerated takes at least two more from
 * the same source, so a script must list them in that order. The tables check the number of draws
 * as well as the values, because one extra or missing draw would shift the later results.
 */
#include "rules/emperor_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// These numbers are the basis of the expected values in the tables below, so changing one means
// reworking the rows. Both modifiers would match a draw of 0.05, but the first entry whose "below"
// exceeds the draw is the one applied. The rows confirm it: 20 ln 2 x 0.5 = 6.9 gives 7, whereas
// applying both would give 14.
json emperorRules() {
    return json::parse(R"({
      "reign": {"accessionAgeMin": 20, "accessionAgeMax": 40, "baseMean": 20, "meanAgeBase": 30,
                "minReign": 1, "maxReign": 50, "lifespanCap": 80,
                "eventModifiers": [{"below": 0.1, "multiplier": 0.5}, {"below": 0.3, "multiplier": 2.0}]},
      "style": {"baseSpan": 10, "ageBase": 30, "ageSpan": 10, "min": -5, "max": 5},
      "change": {"minNewReign": 2, "reignYearsAfterChange": 0, "regenerateEra": true}
    })");
}

// With two entries in each list, a draw under 0.5 picks the first and any other the second: {0.0,
// 0.0} gives 永乐 and {0.9, 0.9} gives 宣德.
json eraRules() {
    return json::parse(R"({"generate": {"prefixes": ["永", "宣"], "suffixes": ["乐", "德"],
                                         "maxAttempts": 5, "sameCharShift": 1}})");
}

// Takes the document by value, so the caller's base rules stay unchanged and calls can be nested
// to alter several keys. The non-const operator[] creates an object key that is absent, so a
// misspelled path would add a new key and leave the intended one as it was.
json with(json doc, const std::string& path, const json& value) {
    doc[json::json_pointer(path)] = value;
    return doc;
}

}  // namespace

TEST(EmperorNewReign, Table) {
    struct Case {
        const char* what;
        json rules;
        // In order: accession age, reign length, event modifier, ruling style.
        std::vector<double> draws;
        int length;
        int style;
        int age;
    };
    const json base = emperorRules();
    // Length is -mean x ln(1 - u), times the modifier, rounded, then cut to the smaller of
    // maxReign and lifespanCap - age. With u = 0.999 that is 20 x 6.9 = 138, cut to 50, or to 60 -
    // 30 = 30 with the lower lifespan cap. At age 40 the style span is 20, so a draw of 0.9 gives
    // 8 and is clamped to 5; at age 20 the span stays at 10 and the style is still 4.
    const Case cases[] = {
        // age 20 + floor(21 x 0.5) = 30; mean 20; 20 ln 2 = 13.9; style floor(4 + 0.5) = 4
        {"worked example", base, {0.5, 0.5, 0.5, 0.9}, 14, 4, 30},
        {"first modifier only", base, {0.5, 0.5, 0.05, 0.9}, 7, 4, 30},
        {"second modifier", base, {0.5, 0.5, 0.2, 0.9}, 28, 4, 30},
        // a young emperor reigns longer: mean 20 x (1 + 10/30)
        {"young emperor", base, {0.0, 0.5, 0.5, 0.9}, 18, 4, 20},
        // an old emperor: mean 13.3; style span doubled and clamped to [-5, 5]
        {"old emperor, style clamped high", base, {0.99, 0.5, 0.5, 0.9}, 9, 5, 40},
        {"old emperor, style clamped low", base, {0.99, 0.5, 0.5, 0.0}, 9, -5, 40},
        {"cut to maxReign", base, {0.5, 0.999, 0.5, 0.5}, 50, 0, 30},
        {"cut to lifespanCap - age", with(base, "/reign/lifespanCap", 60), {0.5, 0.999, 0.5, 0.5}, 30, 0, 30},
        {"minReign wins over the cap",
         with(with(base, "/reign/lifespanCap", 60), "/reign/minReign", 40), {0.5, 0.5, 0.5, 0.5}, 40, 0, 30},
        {"fixed age still draws",
         with(with(base, "/reign/accessionAgeMin", 20), "/reign/accessionAgeMax", 20), {0.99, 0.5, 0.5, 0.9}, 18, 4,
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::EmperorEnv env{&c.rules, nullptr};
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::NewReign r = core::emperorNewReign(env, rng.source());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.reignLength, c.length);
        EXPECT_EQ(r.rulingStyle, c.style);
        EXPECT_EQ(r.accessionAge, c.age);
        // The count reported in the result must agree with the count kept by the source itself,
        // even when the age range holds a single value.
        EXPECT_EQ(r.draws, 4);
        EXPECT_EQ(rng.draws(), 4);
    }
}

TEST(EmperorNewReign, MissingSectionsAndKeys) {
    json noStyle = emperorRules();
    noStyle.erase("style");
    json noReign = emperorRules();
    noReign.erase("reign");
    // A missing style, a missing reign and a null document share one message, and all are detected
    // before anything is drawn.
    for (const json* doc : std::vector<const json*>{&noStyle, &noReign, nullptr}) {
        core::EmperorEnv env{doc, nullptr};
        testutil::ScriptedRandom rng(std::deque<double>{});
        core::NewReign r = core::emperorNewReign(env, rng.source());
        EXPECT_EQ(r.error, "emperor_rules.json 缺少 reign/style");
        EXPECT_EQ(r.draws, 0);
    }
    {
        json rules = emperorRules();
        // A section that exists but lacks a key is treated differently from a missing section: the
        // JSON library's exception reaches the caller instead of an error text.
        rules["reign"].erase("maxReign");
        core::EmperorEnv env{&rules, nullptr};
        testutil::ScriptedRandom rng(std::deque<double>{});
        EXPECT_THROW(core::emperorNewReign(env, rng.source()), json::out_of_range);
    }
    {
        // style keys are read after the fourth draw
        json rules = emperorRules();
        rules["style"].erase("ageSpan");
        core::EmperorEnv env{&rules, nullptr};
        testutil::ScriptedRandom rng({0.5, 0.5, 0.5, 0.5});
        EXPECT_THROW(core::emperorNewReign(env, rng.source()), json::out_of_range);
        EXPECT_EQ(rng.draws(), 4);
    }
}

TEST(EmperorNewReign, DegenerateMeansStayInRange) {
    // meanAgeBase 0 or an ageSpan of 0 would divide by zero; the draw must
    // still land inside [minReign, cap] and [style.min, style.max].
    json rules = with(with(emperorRules(), "/reign/meanAgeBase", 0), "/style/ageSpan", 0);
    // The three values of u1 give ages 20, 30 and 40, which lie below, at and above the style's
    // ageBase of 30. The outer values of u4 push the style towards either end of its range.
    for (double u1 : {0.0, 0.5, 0.99}) {
        for (double u4 : {0.0, 0.5, 0.99}) {
            core::EmperorEnv env{&rules, nullptr};
            testutil::ScriptedRandom rng({u1, 0.5, 0.5, u4});
            core::NewReign r = core::emperorNewReign(env, rng.source());
            EXPECT_GE(r.reignLength, 1);
            EXPECT_LE(r.reignLength, 50);
            EXPECT_GE(r.rulingStyle, -5);
            EXPECT_LE(r.rulingStyle, 5);
        }
    }
}

// One call adds a year to the reign and, once reignYears reaches reignTime, installs a successor
// and then renames the era. The rows follow that order, so a failure at a later step shows which
// earlier changes remain in the state.
TEST(AdvanceEmperor, Table) {
    struct Case {
        const char* what;
        json emperor;
        bool withEra;
        json era;
        // The fields are present, reignTime, reignYears, accessionAge and rulingStyle, in that
        // order; an empty initializer stands for having no emperor yet.
        core::EmperorState before;
        std::vector<double> draws;
        core::EmperorState after;
        bool changed;
        std::string eraName;
        std::string error;
    };
    const json base = emperorRules();
    const json era = eraRules();
    const std::vector<double> reign = {0.5, 0.5, 0.5, 0.9};  // length 14, style 4, age 30
    // Joins scripts in the order they are consumed. The first vector is a copy, so the shared
    // reign script is not extended.
    auto plus = [](std::vector<double> a, std::vector<double> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    json noChange = base;
    noChange.erase("change");
    json noStyle = base;
    noStyle.erase("style");
    json noRegen = with(base, "/change/regenerateEra", false);
    json oneYear = with(with(base, "/reign/minReign", 1), "/reign/maxReign", 1);
    // Lets a length draw of 0.0 produce a reign of zero years, which a minReign of 1 would hide.
    json zeroLength = with(base, "/reign/minReign", 0);
    // A first emperor gets his first year in the same call, so a one-year reign ends at once and
    // needs 4 + 4 + 2 draws. That successor keeps length 1 although minNewReign is 2; the
    // replacement applies to the zero length in the last row. If the era step fails, the new
    // emperor stays but changed is false. If the new reign fails, the old emperor stays with his
    // year already counted, 2 becoming 3.
    const Case cases[] = {
        {"no change section", noChange, true, era, {true, 5, 2, 40, 1}, {}, {true, 5, 2, 40, 1}, false, "旧",
         "emperor_rules.json 缺少 change"},
        {"first emperor", base, true, era, {}, reign, {true, 14, 1, 30, 4}, false, "旧", ""},
        {"reign goes on", base, true, era, {true, 14, 5, 30, 4}, {}, {true, 14, 6, 30, 4}, false, "旧", ""},
        {"reign ends: new emperor and era", base, true, era, {true, 3, 2, 50, -1}, plus(reign, {0.0, 0.0}),
         {true, 14, 0, 30, 4}, true, "永乐", ""},
        {"era kept when not regenerated", noRegen, true, era, {true, 3, 2, 50, -1}, reign, {true, 14, 0, 30, 4}, true,
         "旧", ""},
        {"no era rules", base, false, json(), {true, 3, 2, 50, -1}, reign, {true, 14, 0, 30, 4}, false, "旧",
         "advanceEmperor 缺少 eraRules，无法改元"},
        {"broken era rules", base, true, json::object(), {true, 3, 2, 50, -1}, reign, {true, 14, 0, 30, 4}, false,
         "旧", "改元失败：era_name_rules.json 结构错误"},
        {"new reign fails: old emperor stays", noStyle, true, era, {true, 3, 2, 50, -1}, {}, {true, 3, 3, 50, -1},
         false, "旧", "emperor_rules.json 缺少 reign/style"},
        {"first emperor of one year changes at once", oneYear, true, era, {},
         plus(plus(reign, {0.5, 0.5, 0.5, 0.0}), {0.9, 0.9}), {true, 1, 0, 30, -5}, true, "宣德", ""},
        {"zero length takes minNewReign", zeroLength, true, era, {true, 1, 0, 50, 0},
         plus({0.5, 0.0, 0.5, 0.9}, {0.0, 0.0}), {true, 2, 0, 30, 4}, true, "永乐", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null era pointer and an empty era object are separate cases with different error
        // texts.
        core::EmperorEnv env{&c.emperor, c.withEra ? &c.era : nullptr};
        core::EmperorState state = c.before;
        std::string eraName = "旧";
        std::vector<std::string> eras = {"旧"};
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::EmperorStep step = core::advanceEmperor(env, state, eraName, eras, rng.source());
        EXPECT_EQ(step.changed, c.changed);
        EXPECT_EQ(step.error, c.error);
        EXPECT_EQ(state.present, c.after.present);
        EXPECT_EQ(state.reignTime, c.after.reignTime);
        EXPECT_EQ(state.reignYears, c.after.reignYears);
        EXPECT_EQ(state.accessionAge, c.after.accessionAge);
        EXPECT_EQ(state.rulingStyle, c.after.rulingStyle);
        EXPECT_EQ(eraName, c.eraName);
        // The history gains an entry just when the era gets a new name; a failed or disabled
        // renaming must leave both the name and the list untouched.
        if (c.eraName != "旧") {
            EXPECT_EQ(eras, (std::vector<std::string>{"旧", c.eraName}));
        } else {
            EXPECT_EQ(eras, std::vector<std::string>{"旧"});
        }
        // Comparing with the script's full length proves that no scripted value was left over.
        EXPECT_EQ(rng.draws(), static_cast<int>(c.draws.size()));
    }
}

TEST(AdvanceEmperor, ReignYearsAfterChangeSetsTheNextChange) {
    // Every reign lasts 3 years; count the steps from one change to the next.
    for (int after : {0, 1}) {
        // Equal limits fix the reign at 3 years whatever is drawn, so the step count depends on
        // reignYearsAfterChange alone.
        json rules = with(with(with(emperorRules(), "/reign/minReign", 3), "/reign/maxReign", 3),
                          "/change/reignYearsAfterChange", after);
        json era = eraRules();
        core::EmperorEnv env{&rules, &era};
        // One year of reign with none served: the first call brings reignYears to 1 and forces a
        // change, which is where counting starts.
        core::EmperorState state{true, 1, 0, 40, 0};
        std::string eraName;
        std::vector<std::string> eras;
        core::CountedRng rng(7);
        ASSERT_TRUE(core::advanceEmperor(env, state, eraName, eras, rng.source()).changed);
        int steps = 0;
        bool changed = false;
        // The bound of 10 ends the loop if a change never comes, so the test fails instead of
        // hanging.
        while (!changed && steps < 10) {
            ++steps;
            changed = core::advanceEmperor(env, state, eraName, eras, rng.source()).changed;
        }
        // Starting from 0 the years run 1, 2, 3 and the third step changes; starting from 1 they
        // run 2, 3 and the second does.
        EXPECT_EQ(steps, after == 0 ? 3 : 2) << "reignYearsAfterChange " << after;
        EXPECT_EQ(eras.size(), 2u);
        EXPECT_NE(eras[0], eras[1]);
    }
}

// The age is accessionAge + reignYears, here 25 + 7 = 32. Without an emperor it is 30, even if the
// other fields hold values such as 50 and 5.
TEST(EmperorAge, PresentOrDefault) {
    EXPECT_EQ(core::emperorAge(core::EmperorState{false, 10, 5, 50, 0}), 30);
    EXPECT_EQ(core::emperorAge(core::EmperorState{true, 10, 7, 25, 0}), 32);
    EXPECT_EQ(core::emperorAge(core::EmperorState{}), 30);
}
