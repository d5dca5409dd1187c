/*
 * Checks how special events are chosen and applied, from single chances, conditions and effects up
 * to a full run over an event list. A run walks the entries in order, tests the chance, then the
 * condition or the range table, and the first entry that passes supplies the move, the wealth
 * change and the state keys. Many tests build a second generator with the same seed, called
 * mirror, and take its numbers in the expected order, which pins the sequence of draws as well as
 * the values. Malformed entries must throw and leave the caller's result as it was, which is
 * checked with a result filled with marker values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "rules/special_events.h"

using nlohmann::json;

namespace {

// The tables below place their limits on and just beyond these values (age 40, emperor 35, wealth
// 1000), so changing one here shifts many expected results.
core::SpecialEventContext ctxAt(int position, const std::string& route = "taishi") {
    core::SpecialEventContext c;
    c.route = route;
    c.position = position;
    c.age = 40;
    c.female = false;
    c.emperorAge = 35;
    c.wealth = 1000;
    c.itemCount = 0;
    return c;
}

// The taishi ladder has ten rungs, positions 0 to 9, and lulin has three. The route broken holds a
// string, to stand for an entry that is no ladder. Both texts are parsed before returning, so the
// caller's strings need to last only for the call.
core::GameRules rulesWith(const char* events, const char* ranges = "[]") {
    core::GameRules r;
    json ladder = json::array();
    for (int i = 0; i < 10; ++i) ladder.push_back("品" + std::to_string(i));
    r.routes = json{{"taishi", ladder}, {"lulin", json::array({"喽啰", "头目", "寨主"})}, {"broken", "x"}};
    r.special_events = json::parse(events);
    r.special_events_range = json::parse(ranges);
    return r;
}

// A sentinel result: an effect that fails must leave every field as it was.
core::SpecialEventResult sentinel() {
    core::SpecialEventResult r;
    r.name = "旧";
    r.posDelta = 77;
    r.ageChange = 5;
    r.wealthDelta = -9;
    r.takenItemIndices = {4};
    return r;
}

// Covers a text, numbers and a list, so a partly applied effect shows up in whichever kind of
// field it reached first.
void expectSentinel(const core::SpecialEventResult& r) {
    EXPECT_EQ(r.name, "旧");
    EXPECT_EQ(r.posDelta, 77);
    EXPECT_EQ(r.ageChange, 5);
    EXPECT_EQ(r.wealthDelta, -9);
    EXPECT_EQ(r.takenItemIndices, std::vector<int>{4});
}

}  // namespace

TEST(EventChance, NumbersAndDescriptors) {
    // A descriptor adds perAge for each year above startAge and perWealth for each unit of wealth:
    // at age 60 it is 0.05 + 0.01 * 20 = 0.25, and with 500 wealth 0.01 + 0.05 = 0.06. Age below
    // the start and negative wealth add nothing instead of subtracting. The total is held between
    // 0 and the cap, or 1 without a cap. Strings and null count as a chance of 0.
    struct Case { const char* chance; int age; int wealth; double want; } cases[] = {
        {"0.3", 40, 0, 0.3},
        {"1.5", 40, 0, 1.5},  // a plain number is returned unchanged
        {R"({"base":0.05,"perAge":0.01,"startAge":40})", 30, 0, 0.05},
        {R"({"base":0.05,"perAge":0.01,"startAge":40})", 60, 0, 0.25},
        {R"({"base":0.01,"perWealth":0.0001})", 40, 500, 0.06},
        {R"({"base":0.01,"perWealth":0.0001})", 40, -500, 0.01},
        {R"({"base":0.5,"perAge":0.1,"cap":0.7})", 40, 0, 0.7},
        {R"({"base":0.5,"perAge":0.1})", 40, 0, 1.0},
        {R"({"base":-0.2})", 40, 0, 0.0},
        {R"({})", 40, 0, 0.0},
        {R"("0.5")", 40, 0, 0.0},
        {"null", 40, 0, 0.0},
    };
    for (const auto& c : cases) {
        core::SpecialEventContext ctx = ctxAt(0);
        ctx.age = c.age;
        ctx.wealth = c.wealth;
        EXPECT_NEAR(core::eventChance(json::parse(c.chance), ctx), c.want, 1e-12) << c.chance << " age " << c.age;
    }
}

TEST(EventCondition, EveryKey) {
    // Limits are inclusive, which the pairs on and one past each limit show, and all keys present
    // must hold together. A condition that is not an object passes. The two route keys treat null
    // in opposite ways: routes then matches nobody, while exclude shuts nobody out. Routes may be
    // a list, a single string or an object, whose values are compared.
    struct Case { const char* cond; bool want; } cases[] = {
        {"null", true},
        {"\"anything\"", true},
        {"{}", true},
        {R"({"routes":["taishi","lulin"]})", true},
        {R"({"routes":["lulin"]})", false},
        {R"({"routes":"taishi"})", true},
        {R"({"routes":{"a":"taishi"}})", true},
        {R"({"routes":null})", false},
        {R"({"exclude":["taishi"]})", false},
        {R"({"exclude":["lulin"]})", true},
        {R"({"exclude":null})", true},
        {R"({"posMin":4})", true},
        {R"({"posMin":5})", false},
        {R"({"posMax":4})", true},
        {R"({"posMax":3})", false},
        {R"({"posFromEnd":6})", true},   // 4 >= 10 - 6
        {R"({"posFromEnd":5})", false},  // 4 < 10 - 5
        {R"({"ageMin":40})", true},
        {R"({"ageMin":41})", false},
        {R"({"ageMax":40})", true},
        {R"({"ageMax":39})", false},
        {R"({"gender":"男"})", true},
        {R"({"gender":"M"})", true},
        {R"({"gender":"女"})", false},
        {R"({"emperorAgeMin":35})", true},
        {R"({"emperorAgeMin":36})", false},
        {R"({"emperorAgeMax":35})", true},
        {R"({"emperorAgeMax":34})", false},
        {R"({"wealthMin":1000})", true},
        {R"({"wealthMin":1001})", false},
        {R"({"routes":["taishi"],"posMin":2,"ageMax":50,"wealthMin":10})", true},
        {R"({"routes":["taishi"],"posMin":2,"ageMax":30})", false},
    };
    const core::SpecialEventContext ctx = ctxAt(4);
    // The 10 is the ladder length, which posFromEnd counts back from.
    for (const auto& c : cases) EXPECT_EQ(core::eventConditionMatches(json::parse(c.cond), ctx, 10), c.want) << c.cond;

    core::SpecialEventContext woman = ctx;
    // Only the flag changes, so both accepted and refused gender values are seen from the other
    // side.
    woman.female = true;
    EXPECT_TRUE(core::eventConditionMatches(json::parse(R"({"gender":"女"})"), woman, 10));
    EXPECT_FALSE(core::eventConditionMatches(json::parse(R"({"gender":"男"})"), woman, 10));
}

TEST(EventCondition, MalformedRaises) {
    const core::SpecialEventContext ctx = ctxAt(4);
    // A key of the wrong type raises an error and is not read as a failed condition, so a typing
    // mistake in the document cannot silently switch an event off. This covers an explicit null
    // limit as well, unlike the null accepted for exclude.
    for (const char* cond : {R"({"routes":[1]})", R"({"exclude":[true]})", R"({"routes":5})", R"({"posMin":"3"})",
                             R"({"gender":1})", R"({"wealthMin":null})"}) {
        EXPECT_THROW(core::eventConditionMatches(json::parse(cond), ctx, 10), json::type_error) << cond;
    }
}

namespace {

// One effect program with the changes it must cause and the number of random draws it must cost.
struct EffectCase {
    const char* label;
    const char* effect;
    int position;
    int posDelta;
    int ageChange;
    int stepChange;
    int wealthDelta;
    uint64_t draws;
};

}  // namespace

TEST(EventEffect, Programs) {
    // Position 3 on a ladder of ten makes setTop a move of 9 - 3 = 6. Choices spend one draw even
    // with no options, and fall back to the last option when no probability is reached. A random
    // move spends one draw even if it has a single possible value. Wealth is a loss unless kind
    // says gain, so a nested gain of 10 and an outer flat 4 give 10 - 4 = 6. The last row costs
    // three draws: the choice, the random move and the wealth gate.
    const EffectCase cases[] = {
        {"none", R"({"type":"none"})", 3, 0, 0, 0, 0, 0},
        {"missing type is none", R"({})", 3, 0, 0, 0, 0, 0},
        {"delta", R"({"type":"delta","value":-2})", 3, -2, 0, 0, 0, 0},
        {"random with max below min", R"({"type":"random","min":2,"max":1})", 3, 2, 0, 0, 0, 1},
        {"random single value", R"({"type":"random","min":-3,"max":-3})", 3, -3, 0, 0, 0, 1},
        {"random max defaults to min", R"({"type":"random","min":4})", 3, 4, 0, 0, 0, 1},
        {"setTop", R"({"type":"setTop"})", 3, 6, 0, 0, 0, 0},
        {"choices all weight on second", R"({"type":"choices","options":[{"p":0,"type":"delta","value":1},{"p":1,"type":"delta","value":2}]})", 3, 2, 0, 0, 0, 1},
        {"choices none reached: last", R"({"type":"choices","options":[{"type":"delta","value":1},{"type":"delta","value":-1}]})", 3, -1, 0, 0, 0, 1},
        {"choices as object", R"({"type":"choices","options":{"a":{"p":1,"type":"delta","value":5}}})", 3, 5, 0, 0, 0, 1},
        {"choices empty still draws", R"({"type":"choices","options":[]})", 3, 0, 0, 0, 0, 1},
        {"choices null still draws", R"({"type":"choices","options":null})", 3, 0, 0, 0, 0, 1},
        {"ageStep", R"({"type":"ageStep","age":2,"step":3})", 3, 0, 2, 3, 0, 0},
        {"ageStep with pos", R"({"type":"ageStep","age":1,"pos":{"type":"setTop"}})", 3, 6, 1, 0, 0, 0},
        {"byRoute own entry", R"({"type":"byRoute","routes":{"taishi":{"type":"delta","value":1},"_default":{"type":"delta","value":9}}})", 3, 1, 0, 0, 0, 0},
        {"byRoute default", R"({"type":"byRoute","routes":{"lulin":{"type":"delta","value":1},"_default":{"type":"delta","value":9}}})", 3, 9, 0, 0, 0, 0},
        {"byRoute nothing", R"({"type":"byRoute","routes":{"lulin":{"type":"delta","value":1}}})", 3, 0, 0, 0, 0, 0},
        {"byRoute not an object", R"({"type":"byRoute","routes":[1]})", 3, 0, 0, 0, 0, 0},
        {"unknown type keeps wealth", R"({"type":"exile","value":3,"wealth":{"flat":40}})", 3, 0, 0, 0, -40, 0},
        {"nested wealth added to outer", R"({"type":"ageStep","pos":{"type":"delta","value":1,"wealth":{"flat":10,"kind":"gain"}},"wealth":{"flat":4}})", 3, 1, 0, 0, 6, 0},
        {"wealth that is a number", R"({"type":"delta","value":1,"wealth":12})", 3, 1, 0, 0, 0, 0},
        {"choice with its draws", R"({"type":"choices","options":[{"p":1,"type":"random","min":1,"max":1,"wealth":{"gate":1,"flat":5}}]})", 3, 1, 0, 0, -5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        core::CountedRng rng(7u);
        core::SpecialEventResult r;
        // The 10 is the ladder length and the 0.5 the chance of the event, which a wealth gate can
        // refer to.
        core::eventApplyEffect(json::parse(c.effect), ctxAt(c.position), rng, 10, 0.5, r);
        EXPECT_EQ(r.posDelta, c.posDelta);
        EXPECT_EQ(r.ageChange, c.ageChange);
        EXPECT_EQ(r.stepChange, c.stepChange);
        EXPECT_EQ(r.wealthDelta, c.wealthDelta);
        EXPECT_EQ(rng.count(), c.draws);
    }
}

TEST(EventEffect, RandomUsesOneRawOutput) {
    core::CountedRng mirror(99u);
    // Takes the engine's raw output, because a random move uses it directly instead of a uniform
    // fraction.
    const uint32_t raw = static_cast<uint32_t>(mirror.engine()());
    core::CountedRng rng(99u);
    core::SpecialEventResult r;
    core::eventApplyEffect(json::parse(R"({"type":"random","min":-2,"max":3})"), ctxAt(3), rng, 10, 0.5, r);
    // From -2 to 3 there are six values, so the remainder by 6 is added to the minimum: a raw
    // value of 10 leaves 4 and gives a move of 2.
    EXPECT_EQ(r.posDelta, -2 + static_cast<int>(raw % 6u));
    EXPECT_EQ(rng.count(), 1u);
}

TEST(EventEffect, ChoicesDrawBeforeTheChosenOptionAndItsWealth) {
    // One draw for the choice, then the option's percent pair: both from the same generator.
    core::CountedRng mirror(1234u);
    // The order of these two calls is what is being tested: the choice takes the first number and
    // the chosen option's wealth the second. The option that is not chosen must take none.
    const double uChoice = mirror.uniform();
    const double uPercent = mirror.uniform();
    const int wantOption = uChoice < 0.5 ? 1 : 2;
    core::CountedRng rng(1234u);
    core::SpecialEventResult r;
    core::SpecialEventContext ctx = ctxAt(3);
    core::eventApplyEffect(json::parse(R"({"type":"choices","options":[
        {"p":0.5,"type":"delta","value":1,"wealth":{"percent":[0,1]}},
        {"p":0.5,"type":"delta","value":2,"wealth":{"percent":[0,1]}}]})"),
                           ctx, rng, 10, 0.5, r);
    EXPECT_EQ(r.posDelta, wantOption);
    // The amount is rounded down before the sign is applied, so a loss of 123.9 becomes -123 and
    // not -124.
    EXPECT_EQ(r.wealthDelta, -static_cast<int>(std::floor(1000 * uPercent)));
    EXPECT_EQ(rng.count(), 2u);
}

TEST(EventEffect, ItemsTakenAreReported) {
    core::SpecialEventContext ctx = ctxAt(3);
    // Four items are held, and the item chance of 1 means all of them go; the expected money
    // change is 0.
    ctx.itemCount = 4;
    ctx.wealth = 100;
    core::CountedRng rng(5u);
    core::SpecialEventResult r;
    core::eventApplyEffect(json::parse(R"({"type":"none","wealth":{"percent":1,"items":{"chance":1}}})"), ctx, rng, 10,
                           0.5, r);
    EXPECT_EQ(r.itemsTaken, 4);
    ASSERT_EQ(r.takenItemIndices.size(), 4u);
    // Indexes refer to the shrinking list, so the limits are 4, 3, 2 and 1 and the last one has to
    // be 0. Whoever applies them must remove the items in this order.
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(r.takenItemIndices[i], static_cast<int>(4 - i));
    EXPECT_EQ(r.wealthDelta, 0);
    EXPECT_EQ(rng.count(), 5u);
}

TEST(EventEffect, MalformedRaisesAndAppliesNothing) {
    std::string deep = R"({"type":"delta","value":1})";
    // Wraps the effect in 40 further levels, which must be refused although each level is valid by
    // itself.
    for (int i = 0; i < 40; ++i) deep = R"({"type":"ageStep","pos":)" + deep + "}";
    // Two rows fail late: one has a wealth fault after a valid choice, the other a fault inside
    // the nested move of an ageStep. They show that changes must be gathered first and written to
    // the result only once the whole effect has been read.
    struct Case { std::string effect; } cases[] = {
        {R"({"type":"choices"})"},
        {R"({"type":"byRoute"})"},
        {R"({"type":"delta","value":"two"})"},
        {R"({"type":3})"},
        {R"("delta")"},
        {R"(null)"},
        {R"({"type":"choices","options":[{"p":"high"}]})"},
        {R"({"type":"choices","options":[{"p":1,"type":"delta","value":1},{"p":1}],"wealth":{"percent":"x"}})"},
        {R"({"type":"ageStep","age":2,"pos":{"type":"delta","value":2,"wealth":{"posDiv":{"cap":1}}}})"},
        {deep},
    };
    for (const auto& c : cases) {
        core::CountedRng rng(3u);
        core::SpecialEventResult r = sentinel();
        EXPECT_ANY_THROW(core::eventApplyEffect(json::parse(c.effect), ctxAt(3), rng, 10, 0.5, r)) << c.effect;
        expectSentinel(r);
    }
}

TEST(EventStateKeys, CopiedFromTheEntry) {
    core::SpecialEventResult r;
    core::eventReadStateEffects(json::parse(R"({"favor":-2,"reignYears":3,"gift":1,"health":"瘟疫","state":"mourning"})"), r);
    EXPECT_EQ(r.favor, -2);
    EXPECT_EQ(r.reignYears, 3);
    EXPECT_EQ(r.gift, 1);
    EXPECT_EQ(r.health, "瘟疫");
    EXPECT_EQ(r.state, "mourning");
    // Reading an entry without these keys resets the fields to their defaults, so a reused result
    // does not keep the favor or state of an earlier event.
    core::eventReadStateEffects(json::object(), r);
    EXPECT_EQ(r.favor, 0);
    EXPECT_EQ(r.state, "");
}

TEST(SpecialEventRun, RouteAbsentOrNotALadderDrawsNothing) {
    // The event has a chance of 1 and an empty condition, so it would happen on any valid ladder
    // and a false return can only come from the route.
    core::GameRules rules = rulesWith(R"([{"name":"a","chance":1,"cond":{},"effect":{"type":"delta","value":1}}])");
    for (const char* route : {"nowhere", "broken"}) {
        core::CountedRng rng(1u);
        core::SpecialEventResult r;
        EXPECT_FALSE(core::specialEventRun(rules, ctxAt(0, route), rng, r)) << route;
        EXPECT_EQ(rng.count(), 0u);
    }
}

TEST(SpecialEventRun, FirstPassingEventWinsAndFailedConditionsGoOn) {
    // The second entry passes its chance, spends a draw and then fails on the route, so the run
    // goes on. The third wins with the second draw, and the fourth is not reached although it
    // would pass.
    core::GameRules rules = rulesWith(R"([
        {"name":"零","chance":0,"cond":{},"effect":{"type":"delta","value":5}},
        {"name":"不合","chance":1,"cond":{"routes":["lulin"]},"effect":{"type":"delta","value":5}},
        {"name":"升","chance":1,"cond":{"posMin":1},"effect":{"type":"delta","value":2},
         "favor":2,"reignYears":-1,"gift":1,"health":"瘟疫","state":"clearPeace"},
        {"name":"后","chance":1,"cond":{},"effect":{"type":"delta","value":1}}])");
    core::CountedRng rng(11u);
    core::SpecialEventResult r;
    ASSERT_TRUE(core::specialEventRun(rules, ctxAt(3), rng, r));
    EXPECT_EQ(r.name, "升");
    EXPECT_EQ(r.posBefore, 3);
    EXPECT_EQ(r.posDelta, 2);
    EXPECT_EQ(r.posAfter, 5);
    EXPECT_EQ(r.favor, 2);
    EXPECT_EQ(r.reignYears, -1);
    EXPECT_EQ(r.gift, 1);
    EXPECT_EQ(r.health, "瘟疫");
    EXPECT_EQ(r.state, "clearPeace");
    EXPECT_EQ(rng.count(), 2u);  // the zero chance takes no draw
}

TEST(SpecialEventRun, ChanceDrawDecides) {
    core::CountedRng mirror(2024u);
    const double u = mirror.uniform();
    // The first entry's chance is the generator's own first number, printed to six digits, so the
    // comparison is decided by the rounding. A draw of 0.1234567 prints as 0.123457 and passes,
    // while 0.1234563 prints as 0.123456 and fails. The temporary string behind c_str() lives
    // until the end of the full expression, which is long enough for rulesWith to parse it.
    core::GameRules rules = rulesWith(
        (R"([{"name":"a","chance":)" + std::to_string(u) + R"(,"cond":{},"effect":{"type":"delta","value":1}},
             {"name":"b","chance":1,"cond":{},"effect":{"type":"delta","value":-1}}])")
            .c_str());
    core::CountedRng rng(2024u);
    core::SpecialEventResult r;
    ASSERT_TRUE(core::specialEventRun(rules, ctxAt(3), rng, r));
    // u >= p fails the first entry (std::to_string rounds to 6 digits, so compare as the run does).
    const double p = std::stod(std::to_string(u));
    EXPECT_EQ(r.name, u >= p ? "b" : "a");
    // Event b has its own chance to pass, so reaching it costs a second draw.
    EXPECT_EQ(rng.count(), u >= p ? 2u : 1u);
}

TEST(SpecialEventRun, PositionClamps) {
    // posDelta keeps the move as the effect asked for it, and only posAfter is held to 0 through
    // 9: from 2, a move of -5 reports -5 and ends at 0. The last row would overflow an int if 9
    // and the move were added directly, yet it must still end on the top rung.
    struct Case { int pos; const char* effect; int delta; int after; } cases[] = {
        {3, R"({"type":"setTop"})", 6, 9},
        {2, R"({"type":"delta","value":-5})", -5, 0},
        {8, R"({"type":"delta","value":4})", 4, 9},
        {9, R"({"type":"delta","value":2147483647})", 2147483647, 9},
    };
    for (const auto& c : cases) {
        core::GameRules rules = rulesWith(
            (std::string(R"([{"name":"x","chance":1,"cond":{},"effect":)") + c.effect + "}]").c_str());
        core::CountedRng rng(1u);
        core::SpecialEventResult r;
        ASSERT_TRUE(core::specialEventRun(rules, ctxAt(c.pos), rng, r));
        EXPECT_EQ(r.posDelta, c.delta) << c.effect;
        EXPECT_EQ(r.posAfter, c.after) << c.effect;
    }
}

TEST(SpecialEventRun, VariantsTakeTheFirstMatch) {
    // The first event has only a variant for another route, so it passes its chance and is then
    // skipped, at the cost of one draw. At position 5 the second event fails its first variant and
    // takes the second; the third would match too but comes too late.
    core::GameRules rules = rulesWith(R"([
        {"name":"无","chance":1,"condVariants":[{"cond":{"routes":["lulin"]},"effect":{"type":"delta","value":1}}]},
        {"name":"变","chance":1,"favor":3,"condVariants":[
            {"cond":{"posMax":1},"effect":{"type":"delta","value":1}},
            {"cond":{"posMin":2},"effect":{"type":"delta","value":-1,"favor":9}},
            {"cond":{},"effect":{"type":"delta","value":4}}]}])");
    core::CountedRng rng(1u);
    core::SpecialEventResult r;
    ASSERT_TRUE(core::specialEventRun(rules, ctxAt(5), rng, r));
    EXPECT_EQ(r.name, "变");
    EXPECT_EQ(r.posDelta, -1);
    EXPECT_EQ(r.favor, 3);  // state keys come from the entry, never the effect
    EXPECT_EQ(rng.count(), 2u);
}

TEST(SpecialEventRun, RangeTableForEventsWithoutBothCondAndEffect) {
    // This entry has an effect but no condition, so its own move of 7 is ignored and the range
    // table supplies the move.
    const char* events = R"([
        {"name":"铨选","chance":1,"effect":{"type":"delta","value":7},"state":"mourning"}])";
    // Rows must match by name, route and position. The first two belong to another route or event,
    // and the third has no max and is passed over; otherwise position 1 would move by 3 and not by
    // 2.
    const char* ranges = R"([
        {"name":"铨选","chance":1,"route":"lulin","min":0,"max":9,"delta":5},
        {"name":"别的","chance":1,"route":"taishi","min":0,"max":9,"delta":5},
        {"name":"铨选","chance":1,"route":"taishi","min":0,"delta":3},
        {"name":"铨选","chance":1,"route":"taishi","min":0,"max":2,"delta":2},
        {"name":"铨选","chance":1,"route":"taishi","min":3,"max":5,"delta":-1}])";
    core::GameRules rules = rulesWith(events, ranges);
    struct Case { int pos; bool happens; int delta; } cases[] = {{1, true, 2}, {4, true, -1}, {7, false, 0}};
    for (const auto& c : cases) {
        core::CountedRng rng(1u);
        core::SpecialEventResult r;
        EXPECT_EQ(core::specialEventRun(rules, ctxAt(c.pos), rng, r), c.happens) << c.pos;
        // Only the entry's own chance is drawn. The chance in a range row costs nothing, and the
        // count is the same at position 7, where no row fits.
        EXPECT_EQ(rng.count(), 1u);
        if (c.happens) {
            EXPECT_EQ(r.posDelta, c.delta);
            EXPECT_EQ(r.state, "mourning");
        }
    }
}

TEST(SpecialEventRun, MalformedEntriesRaiseAndLeaveTheResult) {
    // The rows lack a chance, are not objects, have a variant without its condition or effect, or
    // hold wrong types deeper down. Missing keys and wrong types raise different exceptions, so
    // the test accepts their common base.
    const char* bad[] = {
        R"([{"name":"a"}])",
        R"([5])",
        R"([{"name":"a","chance":1,"condVariants":[{"effect":{}}]}])",
        R"([{"name":"a","chance":1,"condVariants":[{"cond":{}}]}])",
        R"([{"name":"a","chance":1,"cond":{},"effect":{"type":"choices"}}])",
        R"([{"name":"a","chance":1,"cond":{"routes":[7]},"effect":{}}])",
        R"([{"name":"a","chance":1}])",  // range table entry that is not an object
    };
    for (const char* events : bad) {
        // The range text "[3]" matters only to the last row, whose event has neither condition nor
        // effect and so falls back to the table.
        core::GameRules rules = rulesWith(events, "[3]");
        core::CountedRng rng(1u);
        core::SpecialEventResult r = sentinel();
        EXPECT_THROW(core::specialEventRun(rules, ctxAt(3), rng, r), json::exception) << events;
        expectSentinel(r);
    }
}

TEST(SpecialEventRun, DrawOrderChanceEffectThenWealth) {
    core::GameRules rules = rulesWith(R"([
        {"name":"零","chance":0,"cond":{},"effect":{}},
        {"name":"不合","chance":1,"cond":{"ageMin":90},"effect":{}},
        {"name":"罚","chance":1,"cond":{},"effect":{"type":"random","min":-2,"max":0,
            "wealth":{"gate":"chance","percent":[0.1,0.1],"clampToWealth":true}}}])");
    // Replays the five expected draws. The first event has a chance of 0 and takes none, so the
    // first number belongs to the second event, whose age condition then fails.
    core::CountedRng mirror(31337u);
    mirror.uniform();                                        // chance of the failing condition
    mirror.uniform();                                        // chance of the event
    const uint32_t raw = static_cast<uint32_t>(mirror.engine()());  // the random move
    mirror.uniform();                                        // the gate against the event's chance (1)
    const double u = mirror.uniform();                       // the percent pair
    core::CountedRng rng(31337u);
    core::SpecialEventResult r;
    ASSERT_TRUE(core::specialEventRun(rules, ctxAt(5), rng, r));
    EXPECT_EQ(r.name, "罚");
    // Three values are possible, -2 to 0: a raw value of 7 leaves 1 and gives -1, so the position
    // goes from 5 to 4.
    EXPECT_EQ(r.posDelta, -2 + static_cast<int>(raw % 3u));
    EXPECT_EQ(r.posAfter, 5 + r.posDelta);
    // The percent pair is a base and a width, not a lower and an upper limit: [0.1, 0.1] runs from
    // 0.1 up to 0.2. With u at 0.5 and 1000 wealth the loss is 150, well below the clamp.
    EXPECT_EQ(r.wealthDelta, -static_cast<int>(std::floor(1000 * (0.1 + 0.1 * u))));
    EXPECT_EQ(r.wealthMagnitude, -r.wealthDelta);
    EXPECT_EQ(rng.count(), 5u);
}
