// Every text the mahjong engine names (tile names, log lines, fan names) has
// a real text in each of the four languages, and the log lines leave room for
// the seat and tile they carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <sstream>

#include "games/mahjong/common/tiles.h"
#include "games/mahjong/cs/cs_scoring.h"
#include "games/mahjong/db/db_rules.h"
#include "games/mahjong/dl/dl_rules.h"
#include "games/mahjong/gb/gb_fans.h"
#include "games/mahjong/hk/hk_scoring.h"
#include "games/mahjong/gz/gz_scoring.h"
#include "games/mahjong/jp/jp_scoring.h"
#include "games/mahjong/sc/sc_scoring.h"
#include "games/mahjong/sh/sh_scoring.h"
#include "games/mahjong/tw/tw_scoring.h"
#include "games/mahjong/wh/wh_scoring.h"

namespace mahjong::texts_test {

nlohmann::json language(const std::string& code) {
    std::ifstream in(std::filesystem::path(OV_SOURCE_DIR) / "data" / ("i18n_" + code + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

TEST(MahjongTexts, TilesLogLinesAndFansInFourLanguages) {
    std::vector<std::string> keys;
    for (int t = -1; t <= 41; ++t) keys.push_back(tileKey(t));
    // The log lines the national-standard engine writes, with how many values each carries.
    const std::vector<std::pair<std::string, int>> logLines{
        {"log.start", 1},      {"log.discard", 2},   {"log.flowerReveal", 2}, {"log.refill", 2},
        {"log.meldChow", 2},   {"log.meldPung", 2},  {"log.meldKong", 2},     {"log.meldAnKong", 2},
        {"log.meldJiaKong", 2}, {"log.winFanUnit", 2}, {"log.washout", 0},
        {"log.endWinHu", 1},   {"log.declareQue", 2}, {"log.flowerStart", 2}, {"log.flowerDraw", 2},
        {"log.winTai", 3},
        // The riichi engine's own.
        {"log.reach", 1},      {"log.winHanFu", 3},
        // Shanghai's knock and contracts.
        {"log.declareTing", 1}, {"log.sh.contractFormed", 2},
    };
    for (const auto& [key, values] : logLines) keys.push_back(key);
    // Reasons a win check gives that a screen may show.
    for (const char* reason : {hk::kBadSeat, hk::kNotAShape, hk::kBelowMinFan}) keys.emplace_back(reason);
    for (const gb::FanKind& f : gb::fanKinds()) keys.emplace_back(f.key);
    keys.insert(keys.end(), jp::fanKeys().begin(), jp::fanKeys().end());
    keys.insert(keys.end(), sc::fanKeys().begin(), sc::fanKeys().end());
    keys.insert(keys.end(), hk::fanKeys().begin(), hk::fanKeys().end());
    keys.insert(keys.end(), gz::fanKeys().begin(), gz::fanKeys().end());
    keys.insert(keys.end(), db::fanKeys().begin(), db::fanKeys().end());
    keys.insert(keys.end(), dl::fanKeys().begin(), dl::fanKeys().end());
    keys.insert(keys.end(), tw::fanKeys().begin(), tw::fanKeys().end());
    keys.insert(keys.end(), sh::fanKeys().begin(), sh::fanKeys().end());
    keys.insert(keys.end(), cs::fanKeys().begin(), cs::fanKeys().end());
    keys.insert(keys.end(), wh::fanKeys().begin(), wh::fanKeys().end());

    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        SCOPED_TRACE(code);
        const nlohmann::json table = language(code);
        ASSERT_TRUE(table.is_object());
        std::map<std::string, std::set<std::string>> seen;  // fan names by rule set
        for (const std::string& key : keys) {
            const auto it = table.find(key);
            ASSERT_TRUE(it != table.end() && it->is_string()) << key;
            const std::string text = it->get<std::string>();
            EXPECT_FALSE(text.empty()) << key;
            // A literal text used as a key may stand for itself in Chinese.
            const bool literal = static_cast<unsigned char>(key.front()) >= 0x80;
            if (!literal) {
                EXPECT_NE(text, key) << key;
            }
            if (key.rfind("fan.", 0) == 0) {
                EXPECT_TRUE(seen[key.substr(0, 7)].insert(text).second) << "two fans named " << text;
            }
        }
        for (const auto& [key, values] : logLines)
            for (int p = 0; p < values; ++p)
                EXPECT_NE(table[key].get<std::string>().find("{p" + std::to_string(p) + "}"), std::string::npos)
                    << key << " lacks {p" << p << "}";
    }
}

// The mahjong tables fill their English lines with seat names, and seat 0 is
// "You": a seat placeholder never takes a possessive ("break at You's stack").
TEST(MahjongTexts, EnglishSeatPlaceholdersTakeNoPossessive) {
    const nlohmann::json en = language("en");
    ASSERT_TRUE(en.is_object());
    int checked = 0;
    for (const auto& [key, value] : en.items()) {
        if (!value.is_string() || (key.rfind("ui.mahjong", 0) != 0 && key.rfind("log.", 0) != 0)) continue;
        const std::string text = value.get<std::string>();
        ++checked;
        for (const char* possessive : {"}'s", "}\u2019s"})
            EXPECT_EQ(text.find(possessive), std::string::npos) << key << ": " << text;
    }
    EXPECT_GT(checked, 100);
}

}  // namespace mahjong::texts_test
