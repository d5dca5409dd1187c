/*
 * Checks the making of surnames and given names from word tables, including the exact number of
 * random draws spent. CountedRng counts the draws, seedWhere searches for a seed whose first
 * uniforms take a wanted branch, and countedUniforms lets a test foresee what a seed will yield.
 * Most tests start from a tiny fixture whose lists are short enough to make the outcome certain;
 * the last runs the shipped tables.
 */
#include "rules/name_rules.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "rules/name_text.h"
#include "support/shipped_rules.h"

using nlohmann::json;
using testutil::countedUniforms;
using testutil::seedWhere;

namespace {

// Many lists hold a single word, so a pick from them has one possible result while still costing a
// draw. The surname groups start empty, and each test fills those it needs. 东 is a male name, a
// fangwei word and a bagua word at once, which the repick test relies on.
core::GameRules namesFixture() {
    core::GameRules r;
    r.name_data = json::parse(R"({
      "maleNames": {"刚强": ["刚", "毅"], "自然": ["东"]},
      "femaleNames": {"温柔": ["婉"]},
      "neutralNames": {"其他": ["之"]},
      "birthPlaces": ["燕"],
      "milkNames": {"男": ["狗儿"], "女": ["丫头"], "男Common": ["阿牛"], "女Common": ["阿娇"]},
      "maleFoodNicknames": {"粮": ["豆"]}, "maleObjectNicknames": {"器": ["锁"]},
      "femaleFoodNicknames": {"果": ["桃"]}, "femaleObjectNicknames": {"饰": ["珠"]},
      "tiangan": ["甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"],
      "dizhi": ["子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"],
      "shuxiang": ["鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"],
      "fangwei": ["东"], "bagua": ["东"]})");
    r.surnames = json::parse(R"({"single": [], "double": [], "ancient": [], "minority": []})");
    return r;
}

}  // namespace

TEST(Surnames, NoCandidateTakesNoDraw) {
    core::GameRules r = namesFixture();
    core::CountedRng rng(7);
    EXPECT_EQ(core::surnameGenerate(r, "", rng), "王");
    r.surnames["ancient"] = {"姬", 3, "姬"};  // a non-string entry does not count
    // The sole surname present is the excluded one, and it is returned all the same rather than 王.
    EXPECT_EQ(core::surnameGenerate(r, "姬", rng), "姬");
    r.surnames = nullptr;
    EXPECT_EQ(core::surnameGenerate(r, "", rng), "王");
    EXPECT_EQ(rng.count(), 0u);
}

TEST(Surnames, EmptyChosenGroupFallsBackWithoutADraw) {
    core::GameRules r = namesFixture();
    r.surnames["single"] = {"李"};
    r.surnames["ancient"] = {"姬"};
    r.surnames["double"] = {"欧阳"};
    // u in [0.5, 0.85): minority is empty, the first of ancient is taken.
    const uint32_t seed = seedWhere(1, [](const auto& u) { return u[0] >= 0.5 && u[0] < 0.85; });
    core::CountedRng rng(seed);
    EXPECT_EQ(core::surnameGenerate(r, "", rng), "姬");
    EXPECT_EQ(rng.count(), 1u);
    // The exclusion removes every copy before the draw.
    r.surnames["ancient"] = {"姬", "姬"};
    // The same seed repeats the same first uniform and so chooses the same empty group. With 姬
    // excluded, ancient is empty too, and the first of double is taken; single is not considered
    // although it holds 李.
    core::CountedRng again(seed);
    EXPECT_EQ(core::surnameGenerate(r, "姬", again), "欧阳");
    EXPECT_EQ(again.count(), 1u);
}

TEST(Surnames, FrequencyWeightsFlattenFromTheFortySixthEntry) {
    core::GameRules r = namesFixture();
    for (int i = 0; i < 100; ++i) r.surnames["single"].push_back("s" + std::to_string(i));
    // Entry i weighs 1 - 0.02 i down to 0.1 at i = 45; the total is 30.7.
    std::vector<double> cumulative;
    double sum = 0;
    // Running totals are added up in list order. The first 45 weights come to 25.2 and the other
    // 55 to 5.5.
    for (int i = 0; i < 100; ++i) cumulative.push_back(sum += (i < 45 ? 1.0 - 0.02 * i : 0.1));
    ASSERT_NEAR(sum, 30.7, 1e-9);
    int checked = 0;
    for (uint32_t seed = 1; checked < 300; ++seed) {
        const auto u = countedUniforms(seed, 2);
        // The single group is chosen when the first uniform is below 0.5; other seeds say nothing
        // about the weights and are skipped without being counted.
        if (u[0] >= 0.5) continue;
        ++checked;
        // The expected entry is the first whose running total reaches the target. For a second
        // uniform of 0.5 the target is 15.35; the totals are 14.94 after 18 entries and 15.58
        // after 19, so s18 is expected.
        const double target = u[1] * sum;
        int expected = 0;
        while (cumulative[expected] < target) ++expected;
        core::CountedRng rng(seed);
        EXPECT_EQ(core::surnameGenerate(r, "", rng), "s" + std::to_string(expected)) << seed;
        EXPECT_EQ(rng.count(), 2u);
    }
}

TEST(GivenNames, BirthTimeAlwaysGivesARealCycleName) {
    core::GameRules r = namesFixture();
    const json& stems = r.name_data["tiangan"];
    const json& branches = r.name_data["dizhi"];
    const json& animals = r.name_data["shuxiang"];
    std::set<std::string> valid;
    // Stem and branch advance together, so both indices have the same parity and 60 of the 120
    // pairings occur. 甲丑 pairs index 0 with index 1 and can never come up.
    for (int k = 0; k < 60; ++k) valid.insert(stems[k % 10].get<std::string>() + branches[k % 12].get<std::string>());
    EXPECT_EQ(valid.count("甲丑"), 0u);
    ASSERT_EQ(valid.size(), 60u);
    for (int i = 0; i < 10; ++i) valid.insert(stems[i].get<std::string>());
    for (int i = 0; i < 12; ++i) {
        valid.insert(branches[i].get<std::string>());
        valid.insert(animals[i].get<std::string>());
        valid.insert(branches[i].get<std::string>() + animals[i].get<std::string>());
    }
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        core::CountedRng rng(seed);
        const std::string name = core::givenNameGenerate(r, false, 0, "时间", rng);
        EXPECT_EQ(valid.count(name), 1u) << name;
        const auto u = countedUniforms(seed, 2);
        if (u[0] >= 0.5 && u[1] >= 0.75) {
            EXPECT_EQ(rng.count(), 3u);
        }
        if (u[0] < 0.5) {
            EXPECT_EQ(rng.count(), 3u);
        }
    }
}

// Rank 12 gets the prefix 幺 and rank 0 the prefix 大, and a rank of -1 means there is none. The
// same seed serves all three calls, so the differences come from rank and sex.
TEST(GivenNames, MilkNameByBirthRank) {
    core::GameRules r = namesFixture();
    const uint32_t seed = seedWhere(1, [](const auto& u) { return u[0] < 0.3; });
    core::CountedRng rng(seed);
    EXPECT_EQ(core::givenNameGenerate(r, false, 12, "乳名", rng), "幺狗儿");
    EXPECT_EQ(rng.count(), 2u);
    core::CountedRng eldest(seed);
    EXPECT_EQ(core::givenNameGenerate(r, true, 0, "乳名", eldest), "大丫头");
    // Without a birth rank the food or object nickname is made instead.
    core::CountedRng none(seed);
    const std::string name = core::givenNameGenerate(r, false, -1, "乳名", none);
    EXPECT_GE(none.count(), 4u);
    // 豆 and 锁 are the fixture's only male food and object words, so one of them must appear
    // whichever kind is made.
    EXPECT_TRUE(name.find("豆") != std::string::npos || name.find("锁") != std::string::npos) << name;
}

TEST(GivenNames, DirectionWordDecisionAlwaysDraws) {
    core::GameRules r = namesFixture();
    // Words that occur in neither 刚 nor 毅, so a repeated character cannot interfere with the
    // decision under test.
    r.name_data["fangwei"] = {"南"};
    r.name_data["bagua"] = {"乾"};
    // One pick (N < 0.7), no direction word (u >= 0.2): three draws.
    uint32_t seed = seedWhere(3, [](const auto& u) { return u[0] < 0.7 && u[2] >= 0.2; });
    core::CountedRng rng(seed);
    const std::string plain = core::givenNameGenerate(r, false, 0, "刚强", rng);
    EXPECT_TRUE(plain == "刚" || plain == "毅") << plain;
    EXPECT_EQ(rng.count(), 3u);
    // Two picks never get a word: N, two picks.
    seed = seedWhere(1, [](const auto& u) { return u[0] >= 0.7; });
    core::CountedRng two(seed);
    // Counts characters, not bytes: a Chinese character takes several bytes in UTF-8.
    EXPECT_EQ(core::nameCharCount(core::givenNameGenerate(r, false, 0, "刚强", two)), 2u);
    EXPECT_EQ(two.count(), 3u);
}

TEST(GivenNames, DirectionWordRepickIsBounded) {
    // The one candidate word, 东, is already in the name, so each repick fails the same way. After
    // five the name is kept without a direction word; an unlimited search would never end here.
    core::GameRules r = namesFixture();
    // "自然" adds a word when u < 0.5, but every word already occurs in "东".
    const uint32_t seed = seedWhere(3, [](const auto& u) { return u[0] < 0.7 && u[2] < 0.5; });
    core::CountedRng rng(seed);
    EXPECT_EQ(core::givenNameGenerate(r, false, 0, "自然", rng), "东");
    // N, pick, decision, table choice, first pick and five new picks.
    EXPECT_EQ(rng.count(), 10u);
}

TEST(GivenNames, UnknownStyleAndFallbacks) {
    core::GameRules r = namesFixture();
    core::CountedRng rng(3);
    EXPECT_EQ(core::givenNameGenerate(r, false, 0, "无此类", rng), "");
    EXPECT_EQ(rng.count(), 0u);
    // 其他 is in neither the male nor the female table of the fixture, so the name has to come from
    // neutralNames.
    EXPECT_NE(core::givenNameGenerate(r, true, 0, "其他", rng).find("之"), std::string::npos);  // neutral table
    // An empty style list must not leave a person nameless: the given name becomes 文.
    r.name_data["femaleNames"]["温柔"] = json::array();
    r.surnames["single"] = {"李"};
    core::CountedRng full(3);
    const core::PersonName name = core::personNameGenerate(r, true, full);
    EXPECT_FALSE(name.surname.empty());
    EXPECT_EQ(name.givenName, "文");
    // A missing milkNames table has no such fallback, and the out_of_range exception reaches the
    // caller.
    r.name_data.erase("milkNames");
    EXPECT_THROW(core::givenNameGenerate(r, true, 0, "乳名", full), nlohmann::json::out_of_range);
}

TEST(GivenNames, ShippedTablesNameEveryStyle) {
    const core::GameRules& r = testutil::shippedGameRules();
    const char* maleStyles[] = {"刚强", "正直", "智慧", "仁德", "勇武", "儒雅", "多才", "安宁", "自然",
                                "出生地", "乳名", "时间", "其他"};
    const char* femaleStyles[] = {"温柔", "美丽", "贤淑", "聪慧", "文雅", "秀雅", "多才", "安宁", "自然",
                                  "出生地", "乳名", "时间", "其他"};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // One generator runs through all styles of a seed, so each style meets a different stretch
        // of the sequence.
        core::CountedRng rng(seed);
        for (const char* s : maleStyles) EXPECT_FALSE(core::givenNameGenerate(r, false, 1, s, rng).empty()) << s;
        for (const char* s : femaleStyles) EXPECT_FALSE(core::givenNameGenerate(r, true, 1, s, rng).empty()) << s;
        const core::PersonName p = core::personNameGenerate(r, seed % 2 == 0, rng);
        EXPECT_FALSE(p.surname.empty());
        // 文 is the last resort for a given name, so meeting it here would mean that a shipped
        // table has a gap.
        EXPECT_NE(p.givenName, "文");
    }
}
