/*
 * Checks the genealogy rules in two ways: exact texts and labels against a small inline JSON
 * table, and looser properties against the shipped tables. `GenealogyRuleSet` holds pointers to
 * its tables, so a test can edit its JSON and the next call sees the change. Most paragraph tests
 * start from one shared record and context, then alter a field or two to open or close a section.
 * The evaluation tests feed scripted draws, because the number of draws is part of the expected
 * result. The display language is shared state reached through `ui::languageOverride()`, so a test
 * that sets it must put it back before it ends.
 */
#include "rules/genealogy_rules.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/i18n.h"
#include "support/scripted_random.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// Every call parses a new copy, so a test may edit its table without touching another test. Bands
// are listed from the strictest down because the first match wins: 5 items meet both `min` 5 and
// `min` 1 and take the label of the first. Placeholders are filled by name, so a template may use
// them in any order, as `victory` does with `{p4}` ahead of `{p3}`.
json genealogyFixture() {
    return json::parse(R"({
      "description": {
        "templates": {"female": "第{p1}世{p3}{p4}，{p2}女", "male": "第{p1}世{p3}{p4}，{p2}子", "zi": "，字{p0}",
          "hao": "，号{p0}", "guoshiMale": "第{p1}世{p4}{p5}，{p2}子，法号{p3}",
          "guoshiMaleZi": "第{p1}世{p4}{p5}，{p2}子，字{p6}，法号{p3}",
          "servedEmperors": "，历事{p0}朝", "positions": "历任{p0}", "positionSep": "，",
          "victory": "{p0}{p1}，{p2}{p4}，功德圆满，享年{p3}岁。", "main": "{p0}{p1}，{p2}{p3}", "age": "，享年{p0}岁",
          "posthumous": "，谥{p0}", "wealth": "，身后{p0}", "treasure": "，{p0}", "living": "，{p0}",
          "tail": "时人评曰“{p0}”，丧仪{p1}。"},
        "positionWording": {"white": "终身{p0}", "noLevel": "未入流品",
          "withTitle": {"guoshi": "敕封{p0}，位至{p1}", "hougong": "位至{p1}，赐号{p0}", "_default": "官至{p1}，封{p0}"},
          "withoutTitle": {"guoshi": "修行至{p0}", "nitu": "习艺至{p0}", "yueqi": "习乐至{p0}", "wenxue": "以文名至{p0}",
                           "xiajiuliu": "以{p0}为业", "hougong": "位至{p0}", "_default": "官至{p0}"}},
        "specialPositions": {"county1": "{p0}知县", "county2": "{p0}知县", "county3": "{p0}知县", "state": "{p0}知州",
                             "city": "{p0}知府", "city2": "{p0}知府", "province": "{p0}巡抚", "multiprovince": "{p0}总督"},
        "civilKeywords": ["知县", "知府", "县"], "whiteTitle": "白丁",
        "titleStripPattern": "诰命|敕命", "positionStripPattern": "左|右", "positionStripReplace": ""},
      "evaluation": {"rules": [
        {"label": "圣贤", "anyOf": [[{"lhs": {"var": "de"}, "op": "ge", "rhs": {"var": "const", "value": 40}}]]},
        {"label": "侥幸", "anyOf": [[{"lhs": {"var": "zang"}, "op": "gt", "rhs": {"var": "const", "value": 90}}, {"chance": 0.5}],
                                  [{"chance": 0.3}]]},
        {"label": "平平", "fallback": true}]},
      "items": {"none": "无", "inheritable": [{"min": 5, "label": "珍宝满箧"}, {"min": 1, "label": "留有传家之宝"}],
                "nonInheritable": [{"min": 2, "label": "遗物甚丰"}],
                "fallback": {"inheritable": "无传家之宝", "nonInheritable": "身无长物"}},
      "lifespan": {"deathReasons": [{"contains": ["战殁", "斩"], "label": "死于非命"}],
                   "ageBands": [{"minAge": 70, "label": "古稀之寿"}, {"minAge": 40, "label": "中年而逝"}],
                   "fallback": "英年早逝"},
      "posthumous": {"none": "无谥", "order": ["恶谥", "美谥"], "labels": {"美谥": "美谥", "恶谥": "恶谥"}, "default": "谥号"},
      "wealth": {"bands": [{"exclusiveMin": 1000, "label": "家资丰厚"}, {"min": 1000, "label": "小康之家"}], "default": "清贫"},
      "tenure": {"labels": {"default": "仕至中途", "early": "止于初阶", "late": "登于高位"},
                 "earlyDivisor": 4, "lateNumerator": 3, "lateDivisor": 4}})");
}

// The baseline that tests copy and then alter. Its values reach several branches at once: the
// position carries a prefix that gets stripped, one of the three special posts matches no civil
// keyword, and the two item descriptions differ in that one is "无" and the other is empty.
// Changing a value here changes the exact paragraphs expected below.
core::GenealogyRecord genealogyRecord() {
    core::GenealogyRecord rec;
    rec.generation = 2;
    rec.step = 30;
    rec.name.familyName = "王";
    rec.name.givenName = "安石";
    rec.name.courtesyZi = "介甫";
    rec.highestPosition = "左丞相";
    rec.servedEmperorsCount = 5;
    rec.lifespanAge = 65;
    rec.posthumousTitle = "文";
    rec.wealthCategory = "小康之家";
    rec.inheritableItemsDescription = "无";
    rec.nonInheritableItemsDescription = "";
    rec.mainEvaluation = "一代名臣";
    rec.funeralScale = "隆丧";
    rec.specialPositions = {"鄞县知县", "舒州通判", "常州知府"};
    return rec;
}

// Goes with `genealogyRecord()`. The title starts with a word from `titleStripPattern`, and the
// previous count of 3 lies below the record's 5, so the served-emperors section appears. No
// victory generation is set, which leaves the ordinary paragraph in force.
core::GenealogyContext genealogyContext() {
    core::GenealogyContext ctx;
    ctx.route = "taishi";
    ctx.titleLevel = 1;
    ctx.title = "诰命荆国公";
    ctx.hereditaryRankText = "三";
    ctx.prevServedEmperors = 3;
    return ctx;
}

}  // namespace

TEST(GenealogyText, Fill) {
    // Filling is a single pass: the `{p1}` that comes in as the value of `p0` is not filled again.
    // Names without a value, such as `{p9}` and `{x}`, and the unclosed `{p1` at the end stay as
    // written.
    EXPECT_EQ(core::genealogyFill("{p0}{p9}{x}{p}{p1", core::GenealogyParams{{"p0", "{p1}"}, {"p1", "乙"}}),
              "{p1}{p9}{x}{p}{p1");
    // A bare value stands for `p0`, and each occurrence of the placeholder is filled.
    EXPECT_EQ(core::genealogyFill("第{p0}世{p0}", 3), "第3世3");
    // The whole name is matched, so `{p10}` is not read as `p1` followed by a 0. When a name is
    // given twice, the first value wins.
    EXPECT_EQ(core::genealogyFill("{p10}", core::GenealogyParams{{"p10", "十"}, {"p10", "x"}}), "十");
    // The pattern is a list of literal words split at `|`. Each is removed wherever it occurs, at
    // the end as well as the start, and the empty word between the two bars matches nothing.
    EXPECT_EQ(core::genealogyStripAlternatives("诰命敕命荆国公诰命", "诰命||敕命", ""), "荆国公");
    // An empty pattern leaves the text alone, so the replacement "x" is never inserted.
    EXPECT_EQ(core::genealogyStripAlternatives("左右", "", "x"), "左右");
    // Replaced text is not searched again: two "a" become two "aa", four letters in all. A search
    // that restarted on its own output would never finish here.
    EXPECT_EQ(core::genealogyStripAlternatives("aa", "a", "aa"), "aaaa");
}

// English count words in a genealogy template agree with the number filled.
TEST(GenealogyText, CountWordsAgree) {
    EXPECT_EQ(core::genealogyFill(", served under {p0} {p0:emperor|emperors}", "1"), ", served under 1 emperor");
    EXPECT_EQ(core::genealogyFill(", served under {p0} {p0:emperor|emperors}", "4"), ", served under 4 emperors");
    // The word is chosen by the placeholder named before the colon, here `p1`, and not by its
    // place in the sentence. `p0` can therefore hold a name that is no number.
    EXPECT_EQ(core::genealogyFill("{p1} {p1:son|sons} of {p0}", {{"p0", "Wang"}, {"p1", "1"}}), "1 son of Wang");
}

TEST(GenealogyText, Paragraph) {
    const json data = genealogyFixture();
    const core::GenealogyRuleSet rules{&data, nullptr};
    const std::string text = core::genealogyDescribe(rules, genealogyRecord(), genealogyContext());
    // The trace: 左 is stripped from 左丞相 and 诰命 from the title, and 舒州通判 is dropped because it
    // contains none of the `civilKeywords`. The count of 5 with 3 before it reads as 3. The "无"
    // item text leaves no trace, while the empty one still adds its comma, which is why "，。"
    // stands before the closing sentence.
    EXPECT_EQ(text,
              "第2世王安石，三子，字介甫，历事3朝，历任鄞县知县，常州知府，官至丞相，封荆国公，享年65岁，谥文，"
              "身后小康之家，。时人评曰“一代名臣”，丧仪隆丧。");
}

TEST(GenealogyText, Sections) {
    const json data = genealogyFixture();
    const core::GenealogyRuleSet rules{&data, nullptr};
    core::GenealogyRecord rec = genealogyRecord();
    core::GenealogyContext ctx = genealogyContext();
    // Victory: its template alone.
    ctx.victoryGeneration = 2;
    EXPECT_EQ(core::genealogyDescribe(rules, rec, ctx),
              "第2世王安石，三子，字介甫，历事3朝，历任鄞县知县，常州知府，官至丞相，封荆国公，功德圆满，享年65岁。");
    // Zero means that no victory took place, so it must not match a record whose generation is 0
    // as well.
    ctx.victoryGeneration = 0;
    rec.generation = 0;  // no victory has generation 0
    EXPECT_EQ(core::genealogyDescribe(rules, rec, ctx).find("功德圆满"), std::string::npos);
    // Served emperors: fewer than before shows none; the first generation keeps its count.
    rec = genealogyRecord();
    // One emperor now against three before.
    rec.servedEmperorsCount = 1;
    EXPECT_EQ(core::genealogyDescribe(rules, rec, ctx).find("历事"), std::string::npos);
    rec.generation = 1;
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("历事1朝"), std::string::npos);
    // White title, no level, artist routes.
    rec = genealogyRecord();
    // The white title is tested ahead of the level and the title: the context still has level 1
    // and a title, yet the wording is the `white` one.
    rec.highestPosition = "白丁";
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("终身白丁"), std::string::npos);
    rec.highestPosition = "翰林";
    // Level 0 gives the `noLevel` wording even though the context still holds a title.
    ctx.titleLevel = 0;
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("未入流品"), std::string::npos);
    ctx.titleLevel = 3;
    // The title is still set, but this route reads from `withoutTitle`. `withTitle` has no entry
    // for it, and falling back to the default there would give 官至 in place of 以文名至.
    ctx.route = "wenxue";
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("以文名至翰林"), std::string::npos);
    // A guoshi without an art name gets the ordinary intro; with one, the guoshi intro.
    ctx.route = "guoshi";
    ctx.title.clear();
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("第2世王安石，三子，字介甫"), std::string::npos);
    // With both names present the `guoshiMaleZi` template is used, which puts 字 before 法号.
    rec.name.courtesyHao = "半山";
    EXPECT_NE(core::genealogyDescribe(rules, rec, ctx).find("第2世王安石，三子，字介甫，法号半山"), std::string::npos);
    // "无" leaves a section out; other texts, even empty ones, keep it.
    EXPECT_EQ(core::genealogyDescribe(rules, rec, ctx).find("，无"), std::string::npos);
    // Without a rule table the result is an empty string, not a crash or an exception.
    EXPECT_EQ(core::genealogyDescribe({nullptr, nullptr}, rec, ctx), "");
}

TEST(GenealogyText, SpecialPositions) {
    const json data = genealogyFixture();
    core::PostingPlaces places;
    places.countyname2 = "鄞县";
    places.cityname = "常州";
    places.multiprovincename = "两江";
    // Each filled place goes through the template of its own kind, and places left empty add no
    // entry. The order runs from county up to multi-province, whatever order the fields were set
    // in.
    EXPECT_EQ(core::genealogySpecialPositions({&data, nullptr}, places),
              (std::vector<std::string>{"鄞县知县", "常州知府", "两江总督"}));
    EXPECT_TRUE(core::genealogySpecialPositions({nullptr, nullptr}, places).empty());
}

// Special posts are kept in the data's own words whatever the language, so
// a saved record still lists them when shown (the family record picks civil
// posts by their Chinese keywords); shown in English, the record reads with
// English punctuation.
TEST(GenealogyText, SpecialPositionsInEveryLanguage) {
    const json data = genealogyFixture();
    const core::GenealogyRuleSet rules{&data, nullptr};
    core::PostingPlaces places;
    places.countyname2 = "鄞县";
    places.cityname = "常州";
    places.multiprovincename = "两江";
    core::GenealogyRecord rec = genealogyRecord();
    for (const char* code : {"zh_tw", "en", "ja"}) {
        // Set before the posts are built, so that the check on the next lines would catch a list
        // that had been translated on its way into the record.
        ui::languageOverride() = code;
        rec.specialPositions = core::genealogySpecialPositions(rules, places);
        EXPECT_EQ(rec.specialPositions, (std::vector<std::string>{"鄞县知县", "常州知府", "两江总督"})) << code;
        const std::string text = core::genealogyDescribe(rules, rec, genealogyContext());
        SCOPED_TRACE(text);
        if (std::string(code) == "zh_tw") { EXPECT_NE(text.find("知縣，常州知府，"), std::string::npos); }
        if (std::string(code) == "en") {
            // The titles are translated while the place names stay in Chinese. "rose" follows
            // directly after the prefect because 两江总督 contains no civil keyword and is left out of
            // the sentence, though it stays in the record.
            EXPECT_NE(text.find("served as Magistrate of 鄞县, Prefect of 常州, rose"), std::string::npos);
            EXPECT_NE(text.find(". Judged by contemporaries"), std::string::npos);
            EXPECT_EQ(text.find("，"), std::string::npos);
            EXPECT_EQ(text.find("。"), std::string::npos);
        }
    }
    // The override outlives this test, and other tests compare texts in the data's own language,
    // so it is emptied here.
    ui::languageOverride().clear();
}

TEST(GenealogyEvaluation, VariablesAndTerms) {
    const std::map<std::string, double> vars = {{"de", 10}, {"cai", 20}, {"gong", 30}, {"zang", 40},
                                                {"total", 60}, {"net", 20}, {"maxScore", 94}};
    // The multiplier comes before the addition: 10 * 2 - 5 = 15. Adding first would give 10.
    EXPECT_DOUBLE_EQ(core::genealogyTermValue({{"var", "de"}, {"mult", 2}, {"add", -5}}, vars), 15);
    // A constant without a `value` counts as 0, and so does a sum without terms.
    EXPECT_DOUBLE_EQ(core::genealogyTermValue({{"var", "const"}}, vars), 0);
    EXPECT_DOUBLE_EQ(core::genealogyTermValue({{"var", "__sum"}, {"terms", json::array()}}, vars), 0);
    // Sums may nest: cai 20 plus an inner sum holding gong 30 gives 50.
    EXPECT_DOUBLE_EQ(core::genealogyTermValue(
                         {{"var", "__sum"}, {"terms", {{{"var", "cai"}}, {{"var", "__sum"}, {"terms", {{{"var", "gong"}}}}}}}}, vars),
                     50);
    // An unknown variable is an error rather than 0, so a misspelt name in the data cannot quietly
    // change which rule matches. A term without `var` is reported the same way, with an empty
    // name.
    EXPECT_THROW(core::genealogyTermValue({{"var", "wen"}}, vars), std::runtime_error);
    try {
        core::genealogyTermValue(json::object(), vars);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "genealogy: unknown term var ''");
    }
    // Comparisons with NaN follow the usual floating-point rules: `ne` holds and the others fail,
    // even `eq` of NaN with itself. An unknown operator throws.
    EXPECT_TRUE(core::genealogyCompare("ne", std::nan(""), 1));
    EXPECT_FALSE(core::genealogyCompare("eq", std::nan(""), std::nan("")));
    EXPECT_FALSE(core::genealogyCompare("ge", std::nan(""), 1));
    EXPECT_THROW(core::genealogyCompare("approx", 1, 1), std::runtime_error);
}

TEST(GenealogyEvaluation, Rules) {
    json data = genealogyFixture();
    const core::GenealogyRuleSet rules{&data, nullptr};
    // The number of `draws` is also the number that the evaluation must report, so each list has
    // to hold exactly the values consumed.
    struct Case {
        const char* what;
        std::vector<int> stats;
        std::vector<double> draws;
        const char* label;
    };
    const Case cases[] = {
        {"first rule, no draw", {40, 0, 0, 0}, {}, "圣贤"},
        // the first clause fails before its chance: only the second clause draws
        {"short-circuit", {0, 0, 0, 10}, {0.29}, "侥幸"},
        {"draw equal to chance fails", {0, 0, 0, 10}, {0.3}, "平平"},
        {"earlier draws stay counted", {0, 0, 0, 95}, {0.5, 0.0}, "侥幸"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A chance passes only when the draw is below it: 0.29 passes 0.3, and 0.3 itself does
        // not. In the last case zang 95 reaches the first clause's chance, 0.5 fails against 0.5,
        // and the second clause takes 0.0, so two draws are counted.
        testutil::ScriptedRandom rng(std::deque<double>(c.draws.begin(), c.draws.end()));
        const core::GenealogyEvaluation e =
            core::genealogyEvaluate(rules, c.stats[0], c.stats[1], c.stats[2], c.stats[3], rng.source());
        EXPECT_EQ(e.label, c.label);
        EXPECT_EQ(e.draws, static_cast<int>(c.draws.size()));
        EXPECT_EQ(e.error, "");
    }
    // "total" leaves zang out: 10/20/30/40 give total 60 and net 20.
    data["evaluation"]["rules"][0]["anyOf"] = {{{{"lhs", {{"var", "total"}}}, {"op", "eq"}, {"rhs", {{"var", "const"}, {"value", 60}}}},
                                                {{"diff", {{{"var", "net"}}, {{"var", "const"}, {"value", 25}}}},
                                                 {"than", {{"var", "const"}, {"value", 5}}}, {"op", "eq"}}}};
    testutil::ScriptedRandom none({});
    // Both conditions of the rewritten first rule must hold: the total is 10 + 20 + 30 = 60, and
    // the `diff` condition finds net 20 and 25 to be 5 apart. The sign does not matter, since 20 -
    // 25 is -5 and still equals 5. No draw is needed because the rule matches before any chance is
    // reached.
    EXPECT_EQ(core::genealogyEvaluate(rules, 10, 20, 30, 40, none.source()).label, "圣贤");
    // A fallback without a label still ends the evaluation, with an empty label. The single draw
    // of 0.9 is spent on the 0.3 chance of the rule before it.
    data["evaluation"]["rules"][2].erase("label");
    testutil::ScriptedRandom one({0.9});
    EXPECT_EQ(core::genealogyEvaluate(rules, 0, 0, 0, 0, one.source()).label, "");
    // With the fallback gone nothing matches, which is reported through `error` and not thrown.
    data["evaluation"]["rules"].erase(2);
    testutil::ScriptedRandom two({0.9});
    EXPECT_EQ(core::genealogyEvaluate(rules, 0, 0, 0, 0, two.source()).error,
              "genealogy: evaluation rules have no fallback");
    EXPECT_EQ(core::genealogyEvaluate({nullptr, nullptr}, 0, 0, 0, 0, none.source()).error,
              "genealogy_data.json 缺少 evaluation.rules");
    // An unknown variable does throw, unlike the two failures above, so callers have to expect
    // both ways of failing. The first rule is read first, so no draw is taken.
    data["evaluation"]["rules"][0]["anyOf"][0][0]["lhs"]["var"] = "virtue";
    EXPECT_THROW(core::genealogyEvaluate(rules, 0, 0, 0, 0, none.source()), std::runtime_error);
}

TEST(GenealogyLabels, Table) {
    const json data = genealogyFixture();
    const json titles = json::parse(R"({"categories": {"美谥": ["文", "忠"], "恶谥": ["炀", "厉"]}})");
    const core::GenealogyRuleSet rules{&data, &titles};
    EXPECT_EQ(core::genealogyItemsLabel(rules, 0, true), "无");
    EXPECT_EQ(core::genealogyItemsLabel(rules, 5, true), "珍宝满箧");
    EXPECT_EQ(core::genealogyItemsLabel(rules, 2, true), "留有传家之宝");
    EXPECT_EQ(core::genealogyItemsLabel(rules, 1, false), "身无长物");
    // A matching death reason outranks the age: 80 alone would give 古稀之寿, as the next check shows.
    EXPECT_EQ(core::genealogyLifespanLabel(rules, 80, "战殁沙场"), "死于非命");
    EXPECT_EQ(core::genealogyLifespanLabel(rules, 80, ""), "古稀之寿");
    // 39 is one short of the lowest band and 病故 matches no listed reason, so the fallback remains.
    EXPECT_EQ(core::genealogyLifespanLabel(rules, 39, "病故"), "英年早逝");
    EXPECT_EQ(core::genealogyPosthumousLabel(rules, ""), "无谥");
    EXPECT_EQ(core::genealogyPosthumousLabel(rules, "文厉"), "恶谥");  // order decides, not the categories object
    EXPECT_EQ(core::genealogyPosthumousLabel(rules, "襄"), "谥号");
    // Without the titles table no character can be placed in a category, so even 文 gets the
    // default.
    EXPECT_EQ(core::genealogyPosthumousLabel({&data, nullptr}, "文"), "谥号");
    // Exactly 1000 fails the exclusive bound and falls to the next band, while 1001 meets both and
    // takes the first.
    EXPECT_EQ(core::genealogyWealthLabel(rules, 1000), "小康之家");
    EXPECT_EQ(core::genealogyWealthLabel(rules, 1001), "家资丰厚");
    EXPECT_EQ(core::genealogyWealthLabel(rules, -3), "清贫");
    // On a route of length 10 the quarter marks are 10 / 4 = 2.5 and 3 * 10 / 4 = 7.5. Position 2
    // is therefore early, 8 late and 5 in between.
    EXPECT_EQ(core::genealogyTenureLabel(rules, 2, 10), "止于初阶");
    EXPECT_EQ(core::genealogyTenureLabel(rules, 8, 10), "登于高位");
    EXPECT_EQ(core::genealogyTenureLabel(rules, 5, 10), "仕至中途");
    // A route of length 0 has no quarters, so it gives the default label.
    EXPECT_EQ(core::genealogyTenureLabel(rules, 5, 0), "仕至中途");
    EXPECT_EQ(core::genealogyTenureLabel({nullptr, nullptr}, 5, 10), "");
}

TEST(GenealogyShipped, EveryRuleIsReadableAndTheFallbackEnds) {
    const core::GameRules& r = testutil::shippedGameRules();
    const core::GenealogyRuleSet rules{&r.genealogy_data, &r.posthumous_titles};
    core::CountedRng rng(31);
    for (int i = 0; i < 400; ++i) {
        // The multipliers share no factor with the moduli, so each stat runs through its whole
        // range within the 400 rounds while the combinations keep changing. Together with the
        // fixed seed this makes a failure repeatable.
        const int de = i % 37, cai = (i * 7) % 41, gong = (i * 13) % 43, zang = (i * 3) % 47;
        const core::GenealogyEvaluation e = core::genealogyEvaluate(rules, de, cai, gong, zang, rng.source());
        EXPECT_EQ(e.error, "");
        EXPECT_FALSE(e.label.empty());
    }
    core::GenealogyRecord rec = genealogyRecord();
    core::GenealogyContext ctx = genealogyContext();
    for (const char* route : {"taishi", "guoshi", "hougong", "nitu", "xiajiuliv", "lulin"}) {
        ctx.route = route;
        rec.name.courtesyHao = "半山";
        EXPECT_FALSE(core::genealogyDescribe(rules, rec, ctx).empty()) << route;
        // Set at the end of the body, so the first route is described with the record's initial
        // gender and the later ones as female.
        rec.name.gender = "女";
    }
}

TEST(GenealogyShipped, TraditionalChineseRecord) {
    const core::GameRules& r = testutil::shippedGameRules();
    const core::GenealogyRuleSet rules{&r.genealogy_data, &r.posthumous_titles};
    core::GenealogyRecord rec = genealogyRecord();
    rec.mainEvaluation = "国之柱石";
    rec.funeralScale = "隆丧";
    const std::string saved = ui::languageOverride();
    ui::languageOverride() = "zh_tw";
    const std::string text = core::genealogyDescribe(rules, rec, genealogyContext());
    // Restored before the checks. The last check describes the same record again and finds no 歷事,
    // which shows that the conversion follows the override at the time of the call and leaves the
    // record unchanged.
    ui::languageOverride() = saved;
    EXPECT_NE(text.find("歷事3朝"), std::string::npos) << text;
    EXPECT_NE(text.find("享年65歲"), std::string::npos) << text;
    EXPECT_NE(text.find("「國之柱石」，喪儀隆喪"), std::string::npos) << text;
    EXPECT_EQ(core::genealogyDescribe(rules, rec, genealogyContext()).find("歷事"), std::string::npos);
}

// A victor is alive when the family's record is written: the victory
// paragraph gives the age reached, not an age at death.
TEST(GenealogyShipped, TheVictorsRecordSpeaksOfALivingPerson) {
    const core::GameRules& r = testutil::shippedGameRules();
    const core::GenealogyRuleSet rules{&r.genealogy_data, &r.posthumous_titles};
    core::GenealogyRecord rec = genealogyRecord();
    core::GenealogyContext ctx = genealogyContext();
    // Equal generations select the victory template, the paragraph under test.
    ctx.victoryGeneration = rec.generation;
    struct Case {
        const char* lang;
        const char* age;                  // the age as the paragraph gives it
        std::vector<const char*> death;  // words of a death
    };
    const Case cases[] = {
        {"zh", "时年65岁", {"享年"}},
        {"zh_tw", "時年65歲", {"享年"}},
        {"ja", "65歳", {"享年"}},
        {"en", "at the age of 65", {"died", "death"}},
    };
    const std::string saved = ui::languageOverride();
    for (const Case& c : cases) {
        ui::languageOverride() = c.lang;
        const std::string text = core::genealogyDescribe(rules, rec, ctx);
        // Requiring the age as well as the absence of death words keeps an empty paragraph from
        // passing.
        EXPECT_NE(text.find(c.age), std::string::npos) << c.lang << ": " << text;
        for (const char* word : c.death) EXPECT_EQ(text.find(word), std::string::npos) << c.lang << ": " << text;
    }
    ui::languageOverride() = saved;
}
