/*
 * Checks how a life ends under the death rules and which posthumous title follows. Most tests feed
 * a JSON fixture and scripted random values to the rules, so the order and number of draws are
 * part of what is tested. For a death the age variation comes first, then sudden death if the age
 * is below the lifespan, then the cause, then the age at childbirth; a forced cause stops after
 * the first draw. The soak tests at the end run or inspect the shipped rules, where routes, causes
 * and title words have to fit together.
 */
#include "rules/death_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/settings.h"
#include "support/scripted_random.h"
#include "support/shipped_routes.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// The pool of causes starts with the young or old base reasons and goes on with the route's parts
// and the reasons for the position. A pick depends on that order and on the pool's size, so a new
// entry here shifts the causes expected below.
json deathFixture() {
    return json::parse(R"({"death": {
      "baseReasons": {"youngAgeMaxExclusive": 40, "young": ["痘疹"], "old": ["中风", "寿终正寝"]},
      "routeReasons": {
        "jiuqiansui": {"parts": [{"options": ["宫中暴病"]}, {"text": "奉旨赐死", "force": true, "when": {"posMin": 17}}]},
        "hougong": {"parts": [{"text": "产后血崩", "when": {"ageMaxExclusive": 40}}, {"options": ["郁郁而终"]}]}},
      "ageVariation": {"min": -2, "max": 3},
      "suddenDeath": {"chance": 0.1},
      "ageFactor": {"earlyMaxExclusive": 0.6, "earlyReasons": ["急病暴卒"], "lateAbove": 1.2, "lateReasons": ["无疾而终"]},
      "position": {"highMin": 15, "highReasons": ["积劳成疾"], "lowMax": 2, "lowReasons": ["贫病交加"]},
      "childbirthOverride": {"reasons": ["产后血崩"], "ageMin": 16, "ageMax": 40},
      "description": {"workText": "宦海{p0}年", "workTextByRoute": {"guoshi": "修行{p0}年"},
        "grantedCheck": "赐死", "grantedTarget": "天子", "grantedPrefix": "{p1}，终为{p0}所忌，",
        "granted": "{reason}，时年{p0}岁", "oldAgeMin": 60,
        "normalYoung": "{p1}，年仅{p0}岁，因{reason}早逝", "normalOld": "{p1}，{p0}岁时因{reason}辞世",
        "suffixes": [{"reasonContains": "积劳", "text": "，{p0}", "p0": "朝野同悲"},
                     {"reasonContains": "劳", "text": "，{p0}", "p0": "又"}]}}})");
}

core::DeathInput deathInput(int age, int lifespan, const char* route = "taishi", int pos = 5) {
    core::DeathInput in;
    in.age = age;
    in.lifespan = lifespan;
    in.maxLifespan = 90;
    in.route = route;
    in.pos = pos;
    in.careerYears = 10;
    return in;
}

// The count check sits in the helper, so a run that ends in an error is also held to the exact
// number of draws.
core::DeathOutcome deathRun(const json& rules, const core::DeathInput& in, std::vector<double> draws) {
    testutil::ScriptedRandom rng(std::deque<double>(draws.begin(), draws.end()));
    core::DeathOutcome o = core::deathSimulate({&rules, nullptr, nullptr}, in, rng.source());
    EXPECT_EQ(o.draws, static_cast<int>(draws.size()));
    return o;
}

}  // namespace

TEST(Death, OrdinaryDeath) {
    const json rules = deathFixture();
    // age draw -2 + 3 = +1, no sudden death, pick the second old reason
    const core::DeathOutcome o = deathRun(rules, deathInput(50, 60), {0.5, 0.5, 0.6});
    EXPECT_EQ(o.reason, "寿终正寝");
    // Lifespan 60 plus 1 gives 61, and the years served grow by the time still lived: 10 + (61 -
    // 50) = 21.
    EXPECT_EQ(o.deathAge, 61);
    EXPECT_EQ(o.servedYears, 21);
    EXPECT_EQ(o.workText, "宦海21年");
    EXPECT_EQ(o.description, "宦海21年，61岁时因寿终正寝辞世");
    EXPECT_FALSE(o.granted);
}

TEST(Death, ShownDescriptionIsLookedUpPieceByPiece) {
    // The whole sentence has no language entry; its template and cause have.
    struct SettingsLanguage {
        // The language is shared by the whole program, so the destructor puts it back even if the
        // test leaves by an exception; otherwise later tests would run in the wrong language.
        std::string saved = ui::settings().language;
        ~SettingsLanguage() { ui::settings().language = saved; }
    } restore;
    ui::settings().language = "zh_tw";
    const core::DeathOutcome o = deathRun(deathFixture(), deathInput(50, 60), {0.5, 0.5, 0.6});
    ui::settings().language = "zh";
    const core::DeathOutcome zh = deathRun(deathFixture(), deathInput(50, 60), {0.5, 0.5, 0.6});
    // The setting is back to zh by now, yet o still shows traditional characters: the shown text
    // is fixed while the simulation runs, not when it is read.
    EXPECT_EQ(o.description, "宦海21年，61岁时因寿终正寝辞世");  // the record keeps the rules' words
    EXPECT_EQ(o.shownDescription, "宦海21年，61歲時因壽終正寢辭世");
    EXPECT_EQ(zh.shownDescription, zh.description);
}

TEST(Death, AgeAtOrAboveLifespanNeverDrawsSuddenDeath) {
    core::DeathInput in = deathInput(70, 60);
    in.maxLifespan = 62;  // 60 + 3 capped at 62, never below the current age
    // 0.99 picks the top variation, +3, and the second draw already goes to the cause, as age 70
    // is past the lifespan of 60.
    const core::DeathOutcome o = deathRun(deathFixture(), in, {0.99, 0.0});
    EXPECT_EQ(o.deathAge, 70);
    EXPECT_EQ(o.reason, "中风");
}

TEST(Death, SuddenDeathDiesNow) {
    json rules = deathFixture();
    rules["death"]["suddenDeath"]["chance"] = 1.0;
    const core::DeathOutcome o = deathRun(rules, deathInput(50, 60), {0.5, 0.99, 0.0});
    EXPECT_EQ(o.deathAge, 50);
    EXPECT_EQ(o.servedYears, 10);
}

TEST(Death, ViolentDeathWithLifespanZeroIsEarly) {
    // No division by the lifespan; no sudden-death draw (age is not below 0).
    const core::DeathOutcome o = deathRun(deathFixture(), deathInput(30, 0), {0.5, 0.9});
    EXPECT_EQ(o.reason, "急病暴卒");
    EXPECT_EQ(o.deathAge, 30);
    // The old pool holds 中风, 寿终正寝 and then the early reason, and 0.99 * 3 = 2.97 picks the third.
    // At age 30 the pool was 痘疹 and 急病暴卒, where 0.9 * 2 = 1.8 picked the second.
    const core::DeathOutcome old = deathRun(deathFixture(), deathInput(70, 0), {0.5, 0.99});
    EXPECT_EQ(old.reason, "急病暴卒");
    EXPECT_NE(old.reason, "寿终正寝");
}

TEST(Death, ForcedRoutePartTakesOneDraw) {
    // At position 17 the forced part ends the choice: the age draw is taken, but neither sudden
    // death nor the pool gets one. 赐死 in the cause marks the death as granted, which selects the
    // sentence with 天子.
    const core::DeathOutcome o = deathRun(deathFixture(), deathInput(50, 60, "jiuqiansui", 17), {0.5});
    EXPECT_EQ(o.reason, "奉旨赐死");
    EXPECT_TRUE(o.granted);
    EXPECT_EQ(o.deathAge, 61);
    EXPECT_EQ(o.description, "宦海21年，终为天子所忌，奉旨赐死，时年61岁");
    // Its condition failing makes it an ordinary pool member, after the options before it.
    const core::DeathOutcome pooled = deathRun(deathFixture(), deathInput(50, 60, "jiuqiansui", 16), {0.5, 0.5, 0.7});
    // Position 16 misses posMin 17 but reaches highMin 15. The pool is then 中风, 寿终正寝, 宫中暴病, 奉旨赐死,
    // 积劳成疾, and 0.7 * 5 = 3.5 picks the fourth.
    EXPECT_EQ(pooled.reason, "奉旨赐死");
}

TEST(Death, ChildbirthOverridesTheAge) {
    // pool: 痘疹, 产后血崩, 郁郁而终, 贫病交加
    const core::DeathOutcome o = deathRun(deathFixture(), deathInput(30, 60, "hougong", 0), {0.5, 0.5, 0.3, 0.0});
    // The pool goes by the current age, 30, not by the 61 drawn first, so the part limited to ages
    // below 40 is in it. 0.3 * 4 = 1.2 picks 产后血崩, and the fourth draw sets the age from ageMin 16
    // upwards: 0.0 gives 16. The years served follow from that age, 10 + (16 - 30) = -4.
    EXPECT_EQ(o.reason, "产后血崩");
    EXPECT_EQ(o.deathAge, 16);
    EXPECT_EQ(o.servedYears, -4);
    EXPECT_EQ(o.description, "宦海-4年，年仅16岁，因产后血崩早逝");
}

TEST(Death, AKnownAgeIsToldWithTheSameDrawsAndCause) {
    // The session passes the age the person died at; the rules still take
    // their draws (age, pick, childbirth) so that the session's draw count
    // and cause stay as they were, and only the age in the texts follows.
    struct Case {
        const char* route;
        int age, lifespan, pos;
        std::vector<double> draws;
        const char* description;
    };
    // The lifespans lie one year under the ages, so no sudden-death draw is scripted.
    const Case cases[] = {
        // +3 years by the rules; the person died at 61.
        {"taishi", 61, 60, 5, {0.99, 0.6}, "宦海10年，61岁时因寿终正寝辞世"},
        // A forced cause: one draw.
        {"jiuqiansui", 45, 44, 17, {0.99}, "宦海10年，终为天子所忌，奉旨赐死，时年45岁"},
        // Childbirth would have set 16.
        {"hougong", 30, 29, 0, {0.5, 0.3, 0.0}, "宦海10年，年仅30岁，因产后血崩早逝"},
    };
    for (const Case& c : cases) {
        core::DeathInput in = deathInput(c.age, c.lifespan, c.route, c.pos);
        // Both runs use the same script, and deathRun checks its length for both, so a known age
        // that skipped a draw would fail here.
        const core::DeathOutcome simulated = deathRun(deathFixture(), in, c.draws);
        in.knownDeathAge = c.age;
        const core::DeathOutcome known = deathRun(deathFixture(), in, c.draws);
        EXPECT_EQ(known.reason, simulated.reason) << c.route;
        EXPECT_EQ(known.deathAge, c.age) << c.route;
        EXPECT_EQ(known.servedYears, in.careerYears) << c.route;
        EXPECT_EQ(known.description, c.description) << c.route;
    }
}

TEST(Death, SuffixesAndGrantedCheck) {
    json rules = deathFixture();
    // Position 15 adds 积劳成疾 as the third cause, and 0.9 * 3 = 2.7 picks it. Both suffix entries
    // occur in that cause; the first in the list wins, so the sentence ends in 朝野同悲 and not in 又.
    const core::DeathOutcome o = deathRun(rules, deathInput(50, 60, "taishi", 15), {0.5, 0.5, 0.9});
    EXPECT_EQ(o.reason, "积劳成疾");
    EXPECT_TRUE(o.suffixMatched);
    EXPECT_EQ(o.suffixValue, "朝野同悲");
    EXPECT_EQ(o.description, "宦海21年，61岁时因积劳成疾辞世，朝野同悲");
    rules["death"]["description"]["grantedCheck"] = "";
    const core::DeathOutcome all = deathRun(rules, deathInput(50, 60, "taishi", 15), {0.5, 0.5, 0.9});
    EXPECT_TRUE(all.granted);
    // A granted death uses its own sentence and takes no suffix, though the cause still contains
    // 积劳.
    EXPECT_FALSE(all.suffixMatched);
}

TEST(Death, Errors) {
    testutil::ScriptedRandom none({});
    EXPECT_EQ(core::deathSimulate({}, deathInput(50, 60), none.source()).error,
              "deathSimulate: death_rules.death is missing");
    json rules = deathFixture();
    rules["death"]["baseReasons"]["old"] = json::array();
    const core::DeathOutcome o = deathRun(rules, deathInput(50, 60), {0.5, 0.5});
    EXPECT_EQ(o.error, "deathSimulate: empty reason table");
    EXPECT_EQ(o.reason, "");
    // The markers are filled one after another over the whole text: {reason} becomes {p0}, that
    // becomes {p1}, and that becomes x. A value that contains a later marker is therefore filled
    // in turn.
    EXPECT_EQ(core::deathFillTemplate("{reason}{p0}{p1}", "{p0}", "{p1}", "x"), "xxx");
}

// An English work text's count words agree with the years it counts.
TEST(Death, WorkTextCountWordsAgree) {
    const char* tmpl = "After {p0} {p0:year|years}, {p1} {p1:post|posts}: {reason}";
    EXPECT_EQ(core::deathFillTemplate(tmpl, "ill", "1", "3"), "After 1 year, 3 posts: ill");
    EXPECT_EQ(core::deathFillTemplate(tmpl, "ill", "2", "1"), "After 2 years, 1 post: ill");
}

namespace {

// The guoshi branches are tried in order, and the first that fits decides. One with a secondary
// draws against preferredChance between its two categories; one with a primary alone needs no such
// draw.
json posthumousRules() {
    return json::parse(R"({"posthumous": {"minPos": 15,
      "guoshi": {"routeKey": "guoshi", "preferredChance": 0.6,
                 "branches": [{"scoreField": "deScore", "minScore": 40, "primary": "慈悲", "secondary": "戒行"},
                              {"scoreField": "caiScore", "minScore": 40, "primary": "智慧"},
                              {"totalAbove": 60, "choices": ["弘法", "智慧"]}, {"categoryOrder": true}],
                 "categoryOrder": ["慈悲", "智慧", "戒行", "弘法"]},
      "singleChar": {"chance": 0.15, "trait": "忠", "femaleRoute": "hougong",
                     "tables": {"female": "singleFemale", "male": "singleMale"}},
      "modifier": {"femaleRoute": "hougong", "tables": {"female": "modifierFemale", "common": "modifierCommon"},
                   "negativeTrait": "厉", "negativeTable": "negative", "fallbackNegative": "刻", "fallback": "恭",
                   "prefixTrait": "文"}}})");
}

json posthumousTitles() {
    return json::parse(R"({"guoshiTitles": {"慈悲": ["慈济大师"], "智慧": ["圆觉禅师"], "戒行": ["净行律师"], "弘法": ["弘教大师"]},
      "singleMale": ["毅", "介"], "singleFemale": ["孝"],
      "modifierCommon": {"文": [{"min": 60, "max": 100, "options": ["正", "忠"]}],
                         "武": [{"min": 60, "max": 100, "options": ["忠"]}]},
      "modifierFemale": {"文": [{"min": 0, "max": 100, "options": ["懿"]}]},
      "negative": [{"min": -100, "max": 0, "options": ["炀"]}]})");
}

json posthumousAttributes() {
    return json::parse(R"({"scores": {"scale": 100}, "mainTrait": {"threshold": 35, "fallback": "厉",
      "priority": [{"attr": "de", "trait": "文"}, {"attr": "cai", "trait": "忠"}, {"attr": "gong", "trait": "武"}]}})");
}

// stats holds four values in the order de, cai, gong and a fourth that has no trait of its own in
// the priority list.
struct PosthumousCase {
    const char* what;
    const char* route;
    int pos;
    std::vector<int> stats;
    std::vector<double> draws;
    const char* title;
    const char* category;
};

}  // namespace

TEST(Posthumous, Ways) {
    const json death = posthumousRules();
    const json titles = posthumousTitles();
    const json attributes = posthumousAttributes();
    // For guoshi, de 50 reaches minScore 40; then 0.6 is not below preferredChance 0.6 and gives
    // the secondary 戒行, while 0.59 gives 慈悲. A sum of 20 + 20 + 20 = 60 is not above totalAbove 60
    // and falls through to categoryOrder, where 0.99 * 4 = 3.96 picks 弘法; a sum of 61 takes the
    // choices instead.
    const PosthumousCase cases[] = {
        {"one below minPos", "taishi", 14, {50, 20, 20, 10}, {}, "", ""},
        {"preferred chance boundary", "guoshi", 15, {50, 20, 20, 10}, {0.6, 0.0}, "净行律师", "戒行"},
        {"preferred", "guoshi", 15, {50, 20, 20, 10}, {0.59, 0.0}, "慈济大师", "慈悲"},
        {"primary without a draw", "guoshi", 15, {10, 50, 20, 20}, {0.0}, "圆觉禅师", "智慧"},
        {"total equal to totalAbove skips", "guoshi", 15, {20, 20, 20, 0}, {0.99, 0.0}, "弘教大师", "弘法"},
        {"total above", "guoshi", 15, {21, 20, 20, 0}, {0.0, 0.0}, "弘教大师", "弘法"},
        {"single char is the trait", "taishi", 15, {50, 20, 20, 10}, {0.1}, "文", ""},
        {"single char table", "taishi", 15, {20, 50, 20, 10}, {0.1, 0.5}, "介", ""},
        {"prefix trait first", "taishi", 15, {70, 20, 10, 0}, {0.5, 0.5}, "文忠", ""},
        {"modifier before the trait", "taishi", 15, {10, 10, 80, 0}, {0.5, 0.0}, "忠武", ""},
        {"no band: fallback", "taishi", 15, {40, 10, 10, 40}, {0.5}, "文恭", ""},
        {"female table", "hougong", 18, {40, 30, 10, 20}, {0.5, 0.0}, "文懿", ""},
        {"negative", "taishi", 15, {10, 10, 10, 70}, {0.5, 0.0}, "炀厉", ""},
    };
    // The taishi and hougong rows that reach minPos draw first against the chance 0.15. 0.1 gives
    // a single character: the trait itself, or for 忠 a word from the table. 0.5 gives two: the
    // modifier stands before the trait in 忠武, but the prefix trait 文 comes first in 文忠. A score of
    // 40 lies outside the band 60 to 100, so the fallback 恭 is used without a draw.
    for (const PosthumousCase& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        core::PosthumousInput in{c.pos, c.route, c.stats[0], c.stats[1], c.stats[2], c.stats[3]};
        const core::PosthumousOutcome o = core::posthumousGenerate({&death, &titles, &attributes}, in, rng.source());
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.title, c.title);
        EXPECT_EQ(o.category, c.category);
        EXPECT_EQ(o.draws, static_cast<int>(c.draws.size()));
    }
}

TEST(Posthumous, ErrorsAndEmptyLists) {
    json death = posthumousRules();
    json titles = posthumousTitles();
    const json attributes = posthumousAttributes();
    testutil::ScriptedRandom none({});
    const core::PosthumousInput guoshi{15, "guoshi", 10, 10, 10, 10};
    EXPECT_EQ(core::posthumousGenerate({nullptr, &titles, &attributes}, guoshi, none.source()).error,
              "posthumousGenerate: death_rules.posthumous is missing");
    EXPECT_EQ(core::posthumousGenerate({&death, &titles, nullptr}, guoshi, none.source()).error,
              "posthumousGenerate: posthumous_titles / attribute_rules missing");
    json noBranch = death;
    noBranch["posthumous"]["guoshi"]["branches"] = {{{"scoreField", "deScore"}, {"minScore", 99}, {"primary", "慈悲"}}};
    EXPECT_EQ(core::posthumousGenerate({&noBranch, &titles, &attributes}, guoshi, none.source()).error,
              "posthumousGenerate: guoshi category '' missing");
    json badField = death;
    badField["posthumous"]["guoshi"]["branches"] = {{{"scoreField", "fooScore"}, {"primary", "慈悲"}}};
    EXPECT_EQ(core::posthumousGenerate({&badField, &titles, &attributes}, guoshi, none.source()).error,
              "posthumousGenerate: unknown scoreField 'fooScore'");
    // Empty lists never take a modulo by zero: no category, or the fallback modifier.
    json emptyOrder = death;
    emptyOrder["posthumous"]["guoshi"]["categoryOrder"] = json::array();
    EXPECT_EQ(core::posthumousGenerate({&emptyOrder, &titles, &attributes}, guoshi, none.source()).error,
              "posthumousGenerate: guoshi category '' missing");
    titles["guoshiTitles"]["弘法"] = json::array();
    testutil::ScriptedRandom one({0.0});
    // 21 + 20 + 20 = 61 takes the choices branch, so one draw goes to the category before its
    // title list is found empty.
    EXPECT_EQ(core::posthumousGenerate({&death, &titles, &attributes}, {15, "guoshi", 21, 20, 20, 0}, one.source()).error,
              "posthumousGenerate: empty guoshi category '弘法'");
    // A band with no options acts like no band and yields the fallback 恭, but a trait missing from
    // the table, as 武 is further down, is an error.
    titles["modifierCommon"]["文"][0]["options"] = json::array();
    testutil::ScriptedRandom single({0.5});
    const core::PosthumousOutcome f =
        core::posthumousGenerate({&death, &titles, &attributes}, {15, "taishi", 70, 20, 10, 0}, single.source());
    EXPECT_EQ(f.title, "文恭");
    titles["modifierCommon"].erase("武");
    testutil::ScriptedRandom missing({0.5});
    EXPECT_EQ(core::posthumousGenerate({&death, &titles, &attributes}, {15, "taishi", 10, 10, 80, 0}, missing.source()).error,
              "posthumousGenerate: modifier table modifierCommon.武 missing");
}

TEST(DeathSoak, ShippedRulesEndEveryLife) {
    const core::GameRules& r = testutil::shippedGameRules();
    const core::DeathRuleSet set{&r.death_rules, &r.posthumous_titles, &r.attribute_rules};
    core::CountedRng rng(29);
    for (const char* route : testutil::kShippedRoutes) {
        for (int pos = 0; pos < 19; pos += 3) {
            // Ages run from 40 at position 0 to 58 at position 18, so a lifespan of 45 is tried
            // from both sides, 70 still lies ahead and 0 is already past.
            for (int lifespan : {0, 45, 70}) {
                core::DeathInput in = deathInput(40 + pos, lifespan, route, pos);
                const core::DeathOutcome o = core::deathSimulate(set, in, rng.source());
                EXPECT_EQ(o.error, "") << route;
                EXPECT_FALSE(o.description.empty());
            }
            const core::PosthumousOutcome p =
                core::posthumousGenerate(set, {pos + 2, route, pos, 10, 5, 3}, rng.source());
            EXPECT_EQ(p.error, "") << route;
            // Below position 15 an empty title without an error is a valid answer, so the title is
            // checked from there on.
            if (pos + 2 >= 15) {
                EXPECT_FALSE(p.title.empty()) << route;
            }
        }
    }
}

TEST(DeathSoak, ForcedReasonsFireBelowTheTopOfTheirRoute) {
    const core::GameRules& r = testutil::shippedGameRules();
    for (const auto& [route, entry] : r.death_rules["death"]["routeReasons"].items()) {
        // ASSERT leaves the test before the lookup below, because operator[] on a const json with
        // a missing key is undefined behaviour.
        ASSERT_TRUE(r.routes.contains(route)) << route;
        const int top = static_cast<int>(r.routes[route].size()) - 1;  // reaching it ends the life in victory
        for (const json& part : entry["parts"]) {
            if (!part.value("force", false)) continue;
            const json when = part.value("when", json::object());
            bool reachable = false;
            // The top position is left out of the loop, so a forced part whose condition fits
            // there alone is reported as unreachable.
            for (int pos = 0; pos < top; ++pos) reachable = reachable || core::deathPositionMatches(when, pos);
            EXPECT_TRUE(reachable) << route << ": " << part["text"];
        }
    }
}

TEST(DeathSoak, EveryTitleCharacterHasItsExplanation) {
    const core::GameRules& r = testutil::shippedGameRules();
    const json& t = r.posthumous_titles;
    const json& explain = r.posthumous_title_explanations;
    std::vector<std::string> words;
    for (const char* table : {"singleMale", "singleFemale"})
        for (const json& w : t[table]) words.push_back(w.get<std::string>());
    for (const char* table : {"modifierCommon", "modifierFemale"})
        for (const auto& [trait, bands] : t[table].items()) {
            // The trait is itself a character of the title, as in 文忠, so the table keys need an
            // explanation as well as the options.
            words.push_back(trait);
            for (const json& band : bands)
                for (const json& w : band["options"]) words.push_back(w.get<std::string>());
        }
    for (const json& band : t["negative"])
        for (const json& w : band["options"]) words.push_back(w.get<std::string>());
    const json& modifier = r.death_rules["posthumous"]["modifier"];
    // The fallback words live in the death rules and not in the title tables, so the loops above
    // do not collect them.
    words.push_back(modifier["fallback"].get<std::string>());
    words.push_back(modifier["fallbackNegative"].get<std::string>());
    for (const std::string& w : words) EXPECT_TRUE(explain.contains(w)) << w;
}
