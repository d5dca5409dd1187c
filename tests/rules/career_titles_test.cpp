// Honorific titles: the grant test and the composition of a title.
#include <gtest/gtest.h>

#include "rules/career_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// A title qualifies through a word from keywords unless it also holds a word from excludeKeywords:
// 兵部副尚书 contains 尚书 but also 副, so it is turned down. The two consort limits differ: position 5 is
// enough for a grant, while position 4 already draws from the harem table.
json titleRules() {
    return json::parse(R"({"title": {
      "cooldownYears": 10, "consortPosMin": 5, "haremPosMin": 4,
      "keywords": ["尚书", "将军", "王", "公", "侯", "伯", "贵人"],
      "excludeKeywords": ["副", "王府"],
      "oneCharKingProbability": 0.3,
      "militaryExclude": ["将作"]
    }})");
}

// Table sizes matter for the scripted draws, because a draw u picks entry floor(u * size): 0.6 on
// the four haremTitles gives 2.4, so entry 2, 令. Adding or reordering words here changes the
// titles expected below.
json utils() {
    return json::parse(R"({
      "haremTitles": ["懿", "婉", "令", "嘉"],
      "titlePrefixes": {"男": ["忠", "文", "武", "靖"], "女": ["淑", "贤", "慧", "婉"]},
      "titleSuffixes": {"相": ["贤", "良"], "王": ["恭", "怡", "肃", "睿"], "公": ["正", "毅"],
                        "侯": ["武", "烈"], "伯": ["意"]},
      "excludedKingTitles": ["王府"],
      "militaryPrefixes": ["征", "镇", "平", "安"],
      "directionSuffixes": ["东", "西", "南", "北"]
    })");
}

}  // namespace

// The cooldown is the difference of the last two numbers in a context. 19 - 10 = 9 is refused and
// 20 - 10 = 10 is allowed, so reaching cooldownYears exactly is enough. A title already held
// refuses the grant even after 300 years.
TEST(HonorTitleGrant, Conditions) {
    const json doc = titleRules();
    struct Case {
        const char* name;
        core::HonorTitleCheckContext ctx;
        bool want;
    } cases[] = {
        {"keyword qualifies", {false, "礼部尚书", "taishi", 7, 30, 0}, true},
        {"already titled", {true, "礼部尚书", "taishi", 7, 300, 0}, false},
        {"cooldown not over", {false, "礼部尚书", "taishi", 7, 19, 10}, false},
        {"cooldown exactly over", {false, "礼部尚书", "taishi", 7, 20, 10}, true},
        {"consort from consortPosMin", {false, "妃", "hougong", 5, 30, 0}, true},
        {"consort below with a keyword", {false, "贵人", "hougong", 3, 30, 0}, true},
        {"consort below without a keyword", {false, "常在", "hougong", 3, 30, 0}, false},
        {"keyword and exclude keyword", {false, "兵部副尚书", "taishi", 7, 30, 0}, false},
        {"empty position title", {false, "", "taishi", 7, 30, 0}, false},
        {"no keyword", {false, "知县", "taishi", 2, 30, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(core::honorTitleGrantAllowed(doc, c.ctx), c.want) << c.name;
    // A null document, or one without the title section, means no grant. A section that lacks
    // keywords throws instead.
    EXPECT_FALSE(core::honorTitleGrantAllowed(json(), cases[0].ctx));
    EXPECT_FALSE(core::honorTitleGrantAllowed(json{{"salary", 1}}, cases[0].ctx));
    json noKeywords = doc;
    noKeywords["title"].erase("keywords");
    EXPECT_THROW(core::honorTitleGrantAllowed(noKeywords, cases[0].ctx), json::out_of_range);
}

TEST(HonorTitleGenerate, KindsWordsAndDraws) {
    const json rules = titleRules();
    const json words = utils();
    // The draws stand in the order the generator takes them. For the king at position 4 of 5, 0.1
    // is below oneCharKingProbability 0.3, so 0.5 * 4 picks 肃 and the title is 肃王. When 0.5 misses
    // the chance, 0.0 and 0.25 pick 忠 and 怡. Position 3 skips the chance, so two draws are enough.
    struct Case {
        const char* name;
        core::HonorTitleContext ctx;
        std::deque<double> draws;
        const char* title;
        const char* kind;
    } cases[] = {
        {"harem table", {"女", "贵妃", "hougong", 4, 10}, {0.6}, "令", "harem"},
        {"consort below the harem table", {"女", "贵人", "hougong", 3, 10}, {0.3, 0.9}, "贤良相", "standard"},
        {"one-character king at the top", {"男", "亲王", "shizi", 4, 5}, {0.1, 0.5}, "肃王", "king-single"},
        {"king at the top missing the draw", {"男", "亲王", "shizi", 4, 5}, {0.5, 0.0, 0.25}, "忠怡王", "standard"},
        {"king below the top", {"男", "郡王", "shizi", 3, 5}, {0.5, 0.75}, "武睿王", "standard"},
        {"excluded king title with a duke", {"男", "王府国公", "taishi", 3, 9}, {0.0, 0.0}, "忠正公", "standard"},
        {"marquis", {"男", "靖海侯", "dasima", 3, 9}, {0.25, 0.5}, "文烈侯", "standard"},
        {"military", {"男", "骠骑将军", "dasima", 3, 9}, {0.25, 0.75}, "镇北将", "military"},
        {"military excluded", {"男", "将作大匠", "sikong", 3, 9}, {0.0, 0.0}, "忠贤相", "standard"},
        {"woman's prefixes", {"女", "尚书", "taishi", 3, 9}, {0.0, 0.5}, "淑良相", "standard"},
        {"unknown gender uses the men's", {"?", "尚书", "taishi", 3, 9}, {0.0, 0.5}, "忠良相", "standard"},
    };
    // excludedKingTitles keeps 王府国公 from counting as a king, so its 公 decides. 骠骑将军 takes a
    // military prefix and a direction, 镇 (0.25 * 4 = 1) and 北 (0.75 * 4 = 3), whereas
    // militaryExclude sends 将作大匠 to the standard 相 suffixes.
    for (const auto& c : cases) {
        testutil::ScriptedRandom rng(c.draws);
        auto r = core::honorTitleGenerate({&rules, &words}, c.ctx, rng.source());
        EXPECT_TRUE(r.error.empty()) << c.name;
        EXPECT_EQ(r.title, c.title) << c.name;
        EXPECT_EQ(r.kind, c.kind) << c.name;
        // The reported count has to equal the script length, so a branch that takes an extra draw
        // or skips one fails here even when the title is right.
        EXPECT_EQ(r.draws, static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(HonorTitleGenerate, EqualPrefixAndSuffixRedraws) {
    const json rules = titleRules();
    json words = utils();
    // 0.4 * 3 = 1.2 picks entry 1, 忠, which equals the prefix. The redraw runs over the two
    // remaining words, so 0.9 * 2 = 1.8 gives 良.
    words["titleSuffixes"]["相"] = json::array({"贤", "忠", "良"});
    testutil::ScriptedRandom rng({0.0, 0.4, 0.9});  // prefix 忠, suffix 忠, redraw among 贤/良
    auto r = core::honorTitleGenerate({&rules, &words}, {"男", "尚书", "taishi", 3, 9}, rng.source());
    EXPECT_EQ(r.title, "忠良相");
    EXPECT_EQ(r.draws, 3);

    // With 忠 as the sole suffix there is nothing else to choose, so the repeated word stays and no
    // third draw is taken.
    words["titleSuffixes"]["相"] = json::array({"忠"});
    testutil::ScriptedRandom one({0.0, 0.0});
    r = core::honorTitleGenerate({&rules, &words}, {"男", "尚书", "taishi", 3, 9}, one.source());
    EXPECT_EQ(r.title, "忠忠相");
    EXPECT_EQ(r.draws, 2);
}

TEST(HonorTitleGenerate, Errors) {
    const json rules = titleRules();
    const json words = utils();
    const json nullDoc;
    testutil::ScriptedRandom rng({});
    core::HonorTitleContext ctx{"男", "尚书", "taishi", 3, 9};
    EXPECT_EQ(core::honorTitleGenerate({nullptr, &words}, ctx, rng.source()).error, "career_rules.title / utils_data 缺失");
    EXPECT_EQ(core::honorTitleGenerate({&rules, nullptr}, ctx, rng.source()).error, "career_rules.title / utils_data 缺失");
    EXPECT_EQ(core::honorTitleGenerate({&rules, &nullDoc}, ctx, rng.source()).error,
              "career_rules.title / utils_data 缺失");
    json noTitle = json::object();
    EXPECT_EQ(core::honorTitleGenerate({&noTitle, &words}, ctx, rng.source()).error,
              "career_rules.title / utils_data 缺失");
    // The three tables are required together: ctx is a man on the taishi route, yet a missing
    // haremTitles is still an error.
    for (const char* key : {"haremTitles", "titlePrefixes", "titleSuffixes"}) {
        json w = words;
        w.erase(key);
        auto r = core::honorTitleGenerate({&rules, &w}, ctx, rng.source());
        EXPECT_EQ(r.error, "utils_data.json 缺少名号词表") << key;
        EXPECT_TRUE(r.title.empty());
    }
    json arr = json::array();
    EXPECT_EQ(core::honorTitleGenerate({&rules, &arr}, ctx, rng.source()).error, "utils_data.json 缺少名号词表");
}

TEST(HonorTitleHelpers, KeywordAndPick) {
    EXPECT_TRUE(core::textHasKeyword("兵部尚书", json::array({"侍郎", "尚书"})));
    EXPECT_FALSE(core::textHasKeyword("兵部尚书", json::array({"侍郎"})));
    EXPECT_TRUE(core::textHasKeyword("x", json::array({""})));
    EXPECT_FALSE(core::textHasKeyword("x", json()));
    EXPECT_TRUE(core::textHasKeyword("兵部尚书", json{{"k", "尚书"}}));
    EXPECT_THROW(core::textHasKeyword("x", json::array({1})), json::type_error);

    json list = json::array({"a", "b", "c"});
    // The index is kept inside the list: 0.99 * 3 gives 2, 1.0 would give 3 and is lowered to 2,
    // and -0.5 is raised to 0. An empty list has no entry to return and throws.
    EXPECT_EQ(core::honorTitlePick(list, 0.0), "a");
    EXPECT_EQ(core::honorTitlePick(list, 0.99), "c");
    EXPECT_EQ(core::honorTitlePick(list, 1.0), "c");
    EXPECT_EQ(core::honorTitlePick(list, -0.5), "a");
    EXPECT_THROW(core::honorTitlePick(json::array(), 0.5), json::out_of_range);
}
