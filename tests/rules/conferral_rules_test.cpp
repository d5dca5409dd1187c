// Conferral of noble titles: window, choice, decision, prefix, revocation,
// the family-record sentence and the posthumous conferral.
#include <gtest/gtest.h>

#include "rules/conferral_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// The document leaves out reinstatement and demoteTolerance, so the tests run on the rules'
// defaults for them until a copy sets them. A title's group names the die faces that grant it:
// virtue accepts 德 or 功, merit accepts 功 alone.
json conferralDoc() {
    return json::parse(R"({
      "titles": [
        {"tier": 4, "name": "乡君", "reward": 40, "group": "virtue"},
        {"tier": 6, "name": "县君", "reward": 80, "group": "virtue"},
        {"tier": 8, "name": "郡君", "reward": 150, "group": "merit"},
        {"tier": 10, "name": "郡夫人", "reward": 300, "group": "merit"}
      ],
      "groups": {"virtue": ["德", "功"], "merit": ["功"]},
      "rejectReasons": ["言官劾其家风不谨", "礼部以资历尚浅驳回", "中旨留中不发"],
      "gate": {"negativeFactor": 2},
      "window": {"eraInterval": 3},
      "routes": ["taishi", "hougong", "xiajiuliv"],
      "minTier": 4,
      "posthumous": {"favorMin": 3},
      "supremeTitle": {"name": "国夫人"},
      "genealogy": {}
    })");
}

// A die that takes one draw and answers by its value, like the session's roll.
std::string rollByDraw(const core::RandomSource& src) {
    double u = src();
    // 0.1 gives face 0, 德; 0.3 gives 1, 才; 0.6 gives 2, 功. A draw of 1.0 would ask for face 4, one
    // past the four, so the scripts stay below 1.
    return core::statName(static_cast<int>(u * 4));
}

}  // namespace

// The window opens when the years are a positive multiple of the interval, or when the change flag
// is set. Years 0 and -3 are multiples of 3 but stay closed without a change.
TEST(ConferralWindow, IntervalAndAccession) {
    const json doc = conferralDoc();
    struct Case { bool changed; int years; bool want; } cases[] = {
        {false, 3, true}, {false, 6, true}, {false, 4, false}, {false, 0, false}, {true, 0, true}, {true, 4, true},
        {false, -3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::conferralWindowOpen({&doc, nullptr}, {c.changed, c.years}), c.want) << c.years;
    }
    // Default interval 3 without a document; interval 0 opens only at an accession.
    EXPECT_TRUE(core::conferralWindowOpen({}, {false, 9}));
    // An integer remainder by 0 is undefined in C++, so interval 0 cannot go through the same
    // multiple test as 3.
    json zero = doc;
    zero["window"]["eraInterval"] = 0;
    EXPECT_FALSE(core::conferralWindowOpen({&zero, nullptr}, {false, 6}));
    EXPECT_TRUE(core::conferralWindowOpen({&zero, nullptr}, {true, 6}));
}

TEST(ConferralChoice, TableOfCases) {
    const json doc = conferralDoc();
    // Without a revocation the level is rounded down to an even tier and compared with the tier
    // held: level 5 gives 4, which is offered to a person holding nothing and refused as held to
    // one holding 4. A refusal can still carry a tier, so chosen has to be read first.
    struct Case {
        const char* name;
        core::ConferralChoiceContext ctx;
        bool chosen;
        int tier;
        const char* reason;
    } cases[] = {
        {"a man is never offered", {false, "taishi", 10, 0, false}, false, 0, "gender"},
        {"route not listed", {true, "lulin", 10, 0, false}, false, 0, "route"},
        {"level 5 rounds down to tier 4", {true, "taishi", 5, 0, false}, true, 4, ""},
        {"holding tier 4 at level 5", {true, "taishi", 5, 4, false}, false, 4, "held"},
        {"level 3 is below the lowest tier", {true, "taishi", 3, 0, false}, false, 0, "tier"},
        {"higher level offers a higher tier", {true, "hougong", 9, 4, false}, true, 8, ""},
        {"after revocation restart at the lowest", {true, "taishi", 9, 0, true}, true, 4, ""},
        {"after revocation climb one tier, too low", {true, "taishi", 7, 6, true}, false, 8, "tier"},
        {"after revocation climb one tier", {true, "taishi", 8, 6, true}, true, 8, ""},
        {"after revocation at the top", {true, "taishi", 12, 10, true}, false, 0, "held"},
        {"after revocation at the top, lowest level", {true, "taishi", 4, 10, true}, false, 0, "held"},
    };
    // After a revocation the level no longer picks the tier. Nothing held restarts at 4 even at
    // level 9. Holding 6 aims at the next tier, 8, which level 7 (rounded to 6) misses and level 8
    // reaches. Holding 10 leaves no next tier, and that outweighs a low level: level 4 reports
    // held, not tier.
    for (const auto& c : cases) {
        auto r = core::conferralChooseTitle(doc, c.ctx);
        EXPECT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.chosen, c.chosen) << c.name;
        EXPECT_EQ(r.tier, c.tier) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
    }
    // With startAtLowest false a revoked person returns to the level rule, so level 9 offers tier
    // 8 at once. The fixture omits the section, which makes the restart at tier 4 above the
    // default.
    json keepLevel = doc;
    keepLevel["reinstatement"] = {{"startAtLowest", false}};
    auto r = core::conferralChooseTitle(keepLevel, {true, "taishi", 9, 0, true});
    EXPECT_TRUE(r.chosen);
    EXPECT_EQ(r.tier, 8);

    EXPECT_EQ(core::conferralChooseTitle(json(), {true, "taishi", 9, 0, false}).error,
              "conferral_rules.json not loaded");
    // A missing list and an empty one give the same error on the revoked path too, where the
    // lowest tier would otherwise be looked up in it.
    json noTitles = doc;
    noTitles.erase("titles");
    EXPECT_EQ(core::conferralChooseTitle(noTitles, {true, "taishi", 9, 0, true}).error,
              "conferral_rules: missing 'titles'");
    noTitles["titles"] = json::array();
    EXPECT_EQ(core::conferralChooseTitle(noTitles, {true, "taishi", 9, 0, true}).error,
              "conferral_rules: missing 'titles'");
    json badRoutes = doc;
    badRoutes["routes"] = json::array({1});
    EXPECT_THROW(core::conferralChooseTitle(badRoutes, {true, "taishi", 9, 0, false}), json::type_error);
}

TEST(ConferralTiers, NextTierEntryAndHelpers) {
    const json doc = conferralDoc();
    // 0 stands for no tier on both sides: as input it asks for the lowest tier, and as a result it
    // means that nothing lies above or that there is no document.
    EXPECT_EQ(core::conferralNextTier(doc, 0), 4);
    EXPECT_EQ(core::conferralNextTier(doc, 6), 8);
    EXPECT_EQ(core::conferralNextTier(doc, 10), 0);
    EXPECT_EQ(core::conferralNextTier(json(), 0), 0);

    // The entry starts with marked values to show that a miss, such as tier 5, leaves the caller's
    // struct untouched.
    core::ConferralTierEntry e{99, "keep", 1, "g"};
    EXPECT_FALSE(core::conferralTierReward(doc, 5, e));
    EXPECT_EQ(e.name, "keep");
    ASSERT_TRUE(core::conferralTierReward(doc, 8, e));
    EXPECT_EQ(e.tier, 8);
    EXPECT_EQ(e.name, "郡君");
    EXPECT_EQ(e.reward, 150);
    EXPECT_EQ(e.group, "merit");

    std::string err;
    EXPECT_EQ(core::conferralTitles(json::object(), &err), nullptr);
    EXPECT_EQ(err, "conferral_rules: missing 'titles'");
    err.clear();
    EXPECT_EQ(core::conferralTitles(json(), &err), nullptr);
    EXPECT_EQ(err, "conferral_rules.json not loaded");

    // Rounding goes down to the even number but not below 0, so -3 gives 0, as does 1.
    struct Lv { int level, even; } lv[] = {{7, 6}, {8, 8}, {-3, 0}, {0, 0}, {1, 0}};
    for (const auto& c : lv) EXPECT_EQ(core::conferralEvenLevel(c.level), c.even) << c.level;

    EXPECT_EQ(core::conferralTierIndex(doc["titles"], 8), 2);
    EXPECT_EQ(core::conferralTierIndex(doc["titles"], 2), -1);
    EXPECT_EQ(core::conferralTierIndex(json(), 4), -1);
    EXPECT_THROW(core::conferralTierIndex(json::object(), 4), json::type_error);
}

TEST(ConferralApply, GateDieAndReasons) {
    const json doc = conferralDoc();
    // The gate weighs the last number of a context against negativeFactor times the counts before
    // it: 2 * (1 + 1 + 0) = 4, so 3 fails and 4 passes. A failed gate spends its one draw on the
    // reason, 0.5 * 3 = 1.5, entry 1, and the die is not rolled.
    struct Case {
        const char* name;
        core::ConferralApplyContext ctx;
        std::deque<double> draws;
        bool granted, gateFailed;
        const char* face;
        const char* reason;
    } cases[] = {
        {"gate fails", {4, 1, 1, 0, 3}, {0.5}, false, true, "", "礼部以资历尚浅驳回"},
        {"gate passes, die grants", {4, 1, 1, 0, 4}, {0.1}, true, false, "德", ""},
        {"die grants with the second face", {6, 0, 0, 0, 0}, {0.6}, true, false, "功", ""},
        {"die refuses", {4, 0, 0, 0, 0}, {0.3, 0.9}, false, false, "才", "中旨留中不发"},
        {"merit group refuses 德", {8, 0, 0, 0, 10}, {0.0, 0.0}, false, false, "德", "言官劾其家风不谨"},
    };
    // Past the gate the die takes the first draw, and a refusal takes a second for its reason. 0.3
    // rolls 才, which virtue does not accept, and 0.9 * 3 = 2.7 picks the third reason. Tier 8
    // refuses 德 because its group is merit. A refusal by the die still reports the rolled face.
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::conferralApply(doc, c.ctx, rollByDraw, rng.source());
        EXPECT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.granted, c.granted) << c.name;
        EXPECT_EQ(r.gateFailed, c.gateFailed) << c.name;
        EXPECT_EQ(r.rolledFace, c.face) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(ConferralApply, ErrorsAndStrictReads) {
    const json doc = conferralDoc();
    testutil::ScriptedRandom rng({});
    EXPECT_EQ(core::conferralApply(json(), {4}, rollByDraw, rng.source()).error, "conferral_rules.json not loaded");
    EXPECT_EQ(core::conferralApply(doc, {5}, rollByDraw, rng.source()).error, "conferralApply: no title for tier 5");
    // An absent document or an unknown tier is reported in error, but a missing group or gate, or
    // an empty reason list, throws json::out_of_range. A caller that checks error alone does not
    // handle these.
    json noGroup = doc;
    noGroup["groups"].erase("virtue");
    EXPECT_THROW(core::conferralApply(noGroup, {4}, rollByDraw, rng.source()), json::out_of_range);
    json noGate = doc;
    noGate.erase("gate");
    EXPECT_THROW(core::conferralApply(noGate, {4}, rollByDraw, rng.source()), json::out_of_range);
    json noReasons = doc;
    noReasons["rejectReasons"] = json::array();
    testutil::ScriptedRandom one({0.5});
    EXPECT_THROW(core::conferralApply(noReasons, {4, 5, 0, 0, 0}, rollByDraw, one.source()), json::out_of_range);
}

TEST(ConferralPrefix, AvoidsWordsOfTheName) {
    const json doc = conferralDoc();
    json utils = json::parse(R"({"titlePrefixes": {"女": ["荣", "郡", "安", "君"]}})");
    struct Case { const char* name; std::deque<double> draws; const char* want; } cases[] = {
        {"县君", {0.0}, "荣"},
        {"郡君", {0.3, 0.9}, "安"},  // 郡 occurs in the name; others are 荣 and 安
        {"郡君安荣", {0.3}, "郡"},  // every prefix occurs: the first stays
    };
    // For 郡君, 0.3 * 4 = 1.2 picks 郡, which the name contains. The second draw runs over the
    // prefixes not found in the name, so 君 is dropped as well and 0.9 * 2 = 1.8 gives 安.
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::conferralPrefix({&doc, &utils}, c.name, rng.source());
        EXPECT_TRUE(r.error.empty());
        EXPECT_EQ(r.text, c.want) << c.name;
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size())) << c.name;
    }
    testutil::ScriptedRandom none({});
    json nullDoc;
    EXPECT_EQ(core::conferralPrefix({&doc, nullptr}, "县君", none.source()).error, "utils_data.json not loaded");
    EXPECT_EQ(core::conferralPrefix({&doc, &nullDoc}, "县君", none.source()).error, "utils_data.json not loaded");
    // An absent table, an absent 女 list, an empty list and a value that is not a list share one
    // error.
    for (const char* bad : {R"({})", R"({"titlePrefixes": {"男": ["忠"]}})", R"({"titlePrefixes": {"女": []}})",
                            R"({"titlePrefixes": {"女": "荣"}})"}) {
        json u = json::parse(bad);
        EXPECT_EQ(core::conferralPrefix({&doc, &u}, "县君", none.source()).error,
                  "conferralPrefix: utils_data.titlePrefixes.女 missing")
            << bad;
    }
}

TEST(ConferralRevoke, Tolerance) {
    const json doc = conferralDoc();
    // A title is revoked when the first number exceeds the second by more than the tolerance.
    // Without demoteTolerance the limit is 6: 10 - 4 = 6 keeps the title and 10 - 3 = 7 loses it.
    // With a tolerance of 1, 9 keeps it and 8 does not, so the level is not rounded to an even
    // number here.
    EXPECT_FALSE(core::conferralShouldRevoke({&doc, nullptr}, 10, 4));
    EXPECT_TRUE(core::conferralShouldRevoke({&doc, nullptr}, 10, 3));
    EXPECT_TRUE(core::conferralShouldRevoke({}, 10, 3));
    json strict = doc;
    strict["demoteTolerance"] = 1;
    EXPECT_TRUE(core::conferralShouldRevoke({&strict, nullptr}, 10, 8));
    EXPECT_FALSE(core::conferralShouldRevoke({&strict, nullptr}, 10, 9));
}

TEST(ConferralGenealogy, Sentences) {
    const json doc = conferralDoc();
    using E = core::ConferralHistoryEntry;
    // Clauses are joined by a comma and closed by a full stop. The first grant keeps the
    // first-grant wording even when its last flag is set; a later grant reads 复封 with the flag and
    // 累晋 without it. The entry of kind "other" adds no clause.
    EXPECT_EQ(core::conferralGenealogyLines(doc, {}), "");
    EXPECT_EQ(core::conferralGenealogyLines(doc, {E{3, "revoke", "", 0, false}}), "后褫夺。");
    EXPECT_EQ(core::conferralGenealogyLines(doc, {E{3, "grant", "荣乡君", 4, false}, E{9, "revoke", "", 0, false},
                                                  E{12, "grant", "安乡君", 4, true}}),
              "曾获封荣乡君，后褫夺，复封安乡君。");
    EXPECT_EQ(core::conferralGenealogyLines(doc, {E{3, "grant", "荣乡君", 4, true}, E{6, "grant", "安县君", 6, false},
                                                  E{7, "other", "x", 0, false}}),
              "曾获封荣乡君，累晋安县君。");

    json custom = doc;
    // Custom templates replace the defaults key by key, so the closing 。 stays. The name fills the
    // first {p0} and leaves the second as text, and a template without {p0}, such as 晋封, drops the
    // name.
    custom["genealogy"] = {{"firstGrant", "受封{p0}与{p0}"}, {"advance", "晋封"}, {"sep", "；"}};
    EXPECT_EQ(core::conferralGenealogyLines(custom, {E{3, "grant", "荣乡君", 4, false}, E{6, "grant", "安县君", 6, false}}),
              "受封荣乡君与{p0}；晋封。");
    // Without the section, or with a malformed one, the record gains nothing.
    json none = doc;
    none.erase("genealogy");
    EXPECT_EQ(core::conferralGenealogyLines(none, {E{3, "grant", "荣乡君", 4, false}}), "");
    // The history holds no revocation, yet the malformed revoke template still empties the whole
    // sentence.
    none["genealogy"] = {{"revoke", 3}};
    EXPECT_EQ(core::conferralGenealogyLines(none, {E{3, "grant", "荣乡君", 4, false}}), "");
    EXPECT_EQ(core::conferralGenealogyLines(json(), {E{3, "grant", "荣乡君", 4, false}}), "");
}

TEST(ConferralPosthumous, TableOfCases) {
    const json doc = conferralDoc();
    // The context's fields as literals: a table of contexts, each holding a
    // std::string, makes GCC 12 at -O3 warn that a route it destroys may be
    // uninitialized.
    struct Context {
        bool female;
        const char* route;
        int favor, heldTier, levelTier;
        bool naturalDeath, atPenultimate;
    };
    // The title granted lies above the higher of the held and level tiers: 6 and 8 give 10, 0 and
    // 2 give 4. When the level is already at the top but nothing is held, the top tier itself is
    // granted. The supreme title carries tier 0, so tier 0 alone does not mean that nothing was
    // granted.
    struct Case {
        const char* name;
        Context ctx;
        std::deque<double> draws;
        const char* title;
        int tier;
        bool supreme, rolled, rolledDe;
    } cases[] = {
        {"next above the higher tier", {true, "taishi", 5, 6, 8, false, false}, {}, "郡夫人", 10, false, false, false},
        {"level tier not a tier", {true, "taishi", 5, 0, 2, false, false}, {}, "乡君", 4, false, false, false},
        {"top, not natural", {true, "taishi", 5, 10, 10, false, true}, {}, "", 0, false, false, false},
        {"top, natural death one below the top", {true, "taishi", 5, 10, 8, true, true}, {0.1}, "国夫人", 0, true, true,
         true},
        {"supreme with a die other than 德", {true, "taishi", 5, 10, 8, true, true}, {0.6}, "国夫人", 0, true, true,
         false},
        {"level at the top, nothing held", {true, "taishi", 5, 0, 10, false, false}, {}, "郡夫人", 10, false, false,
         false},
        {"favor too low", {true, "taishi", 2, 0, 8, true, true}, {}, "", 0, false, false, false},
        {"a man", {false, "taishi", 9, 0, 8, true, true}, {}, "", 0, false, false, false},
        {"route not listed", {true, "lulin", 9, 0, 8, true, true}, {}, "", 0, false, false, false},
    };
    // In this table the die is rolled for the supreme title alone, and its face does not decide
    // the grant: 0.1 rolls 德 and 0.6 rolls 功, and both give 国夫人, with rolledDe telling them apart.
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        const core::PosthumousConferralContext ctx{c.ctx.female,       c.ctx.route,        c.ctx.favor,
                                                   c.ctx.heldTier,     c.ctx.levelTier,    c.ctx.naturalDeath,
                                                   c.ctx.atPenultimate};
        auto r = core::conferralPosthumous(doc, ctx, rollByDraw, rng.source());
        EXPECT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.title, c.title) << c.name;
        EXPECT_EQ(r.tier, c.tier) << c.name;
        EXPECT_EQ(r.supreme, c.supreme) << c.name;
        EXPECT_EQ(r.rolled, c.rolled) << c.name;
        EXPECT_EQ(r.rolledDe, c.rolledDe) << c.name;
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size())) << c.name;
    }
    testutil::ScriptedRandom rng({});
    EXPECT_EQ(core::conferralPosthumous(json(), {true, "taishi", 5}, rollByDraw, rng.source()).error,
              "conferral_rules.json not loaded");
    json noPost = doc;
    noPost.erase("posthumous");
    EXPECT_THROW(core::conferralPosthumous(noPost, {true, "taishi", 5}, rollByDraw, rng.source()), json::out_of_range);
    // An empty title list throws here, whereas conferralChooseTitle reports it in error.
    json empty = doc;
    empty["titles"] = json::array();
    EXPECT_THROW(core::conferralPosthumous(empty, {true, "taishi", 5}, rollByDraw, rng.source()), json::out_of_range);
}
