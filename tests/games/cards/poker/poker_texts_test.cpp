// Every i18n key the poker tables and Bluff can hand to their screens has a
// text in all four languages, with the same placeholders in each.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "games/cards/poker/bluff_game.h"
#include "games/cards/poker/showhand_table.h"
#include "games/cards/poker/texas_table.h"
#include "support/card_text.h"

namespace poker::texts_test {

using testcards::cards;

nlohmann::json language(const std::string& code) {
    std::ifstream in(std::string(OV_SOURCE_DIR) + "/data/i18n_" + code + ".json");
    return nlohmann::json::parse(in);
}

std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex kPlaceholder(R"(\{p[0-9]\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// The keys the engines return, found by calling them: names of every
// category and seat, the streets, and the log keys of many computer hands.
std::set<std::string> engineKeys() {
    std::set<std::string> keys;
    const char* const oneOfEach[] = {"AS KD 9H 7C 4S", "AS AD 9H 7C 4S", "AS AD 9H 9C 4S", "AS AD AH 7C 4S",
                                     "10S JD QH KC AS", "2S 7S 9S JS KS", "AS AD AH 4C 4S", "AS AD AH AC 4S",
                                     "10S JS QS KS AS"};
    for (const char* hand : oneOfEach) {
        keys.insert(showhand::handNameKey(cards(hand)));
        keys.insert(texas::handNameKey(cards(hand)));
    }
    for (int i = -1; i <= 5; ++i) {
        keys.insert(showhand::seatKey(i));
        keys.insert(texas::seatKey(i));
        keys.insert(texas::streetKey(i));
        keys.insert(bluff::seatKey(i));
    }
    core::CountedRng rng(4242);
    std::array<std::int32_t, 4> sh{1000, 30, 1000, 60};
    std::array<std::int32_t, 4> tx{1000, 30, 1000, 60};
    for (int hand = 0; hand < 150; ++hand) {
        showhand::Table s = showhand::newMatch(rng, sh.data());
        for (int guard = 0; !s.over && guard < 500; ++guard) {
            showhand::aiStep(s, rng);
            for (const auto& e : s.log) keys.insert(e.key);
        }
        texas::Table t = texas::newMatch(rng, tx.data(), hand);
        for (int guard = 0; !t.over && guard < 500; ++guard) {
            texas::aiStep(t, rng);
            for (const auto& e : t.log) keys.insert(e.key);
        }
        std::copy(s.stacks.begin(), s.stacks.end(), sh.begin());
        std::copy(t.stacks.begin(), t.stacks.end(), tx.begin());
    }
    // The computer seldom raises its last chip; the player may.
    showhand::Table s = showhand::newMatch(rng, nullptr);
    showhand::act(s, s.turn, showhand::kAllIn, 0);
    for (const auto& e : s.log) keys.insert(e.key);
    return keys;
}

TEST(PokerTexts, EveryEngineKeyHasFourLanguages) {
    const std::set<std::string> keys = engineKeys();
    // 9 + 9 hand names, 4 + 4 seats, 4 streets, 3 Bluff seats, 8 + 9 log keys.
    EXPECT_EQ(keys.size(), 50u);
    const nlohmann::json zh = language("zh");
    for (const std::string code : {"zh", "en", "zh_tw", "ja"}) {
        const nlohmann::json table = code == "zh" ? zh : language(code);
        for (const std::string& key : keys) {
            ASSERT_TRUE(table.contains(key) && table[key].is_string()) << code << " lacks " << key;
            const std::string text = table[key];
            EXPECT_FALSE(text.empty()) << code << " " << key;
            EXPECT_NE(text, key) << code << " " << key;
            EXPECT_EQ(placeholders(text), placeholders(zh[key].get<std::string>())) << code << " " << key;
        }
    }
}

// A log line about a seat names the player "You" in English, so each has a
// form with the player's own verb ("You check", not "You checks").
TEST(PokerTexts, EnglishLogLinesAboutASeatHaveThePlayersForm) {
    const nlohmann::json en = language("en");
    std::set<std::string> keys = engineKeys();
    keys.insert({"poker.bluff.log.play", "poker.bluff.log.caught", "poker.bluff.log.challengeFail"});
    int checked = 0;
    for (const std::string& key : keys) {
        if (key.find(".log.") == std::string::npos || !en.contains(key)) continue;
        const std::string text = en[key];
        if (text.find("{p0}") == std::string::npos) continue;
        // Lines whose {p0} is not a seat: the deal and the board.
        if (key.ends_with(".deal") || key.ends_with(".blind") || key.ends_with(".board")) continue;
        ++checked;
        ASSERT_TRUE(en.contains(key + ".you")) << key;
        const std::string you = en[key + ".you"];
        EXPECT_EQ(you.find("{p0}"), std::string::npos) << key;
        EXPECT_NE(you.find("ou "), std::string::npos) << key << ": " << you;
    }
    EXPECT_EQ(checked, 17);  // 7 + 7 betting lines and the 3 of Bluff
}

}  // namespace poker::texts_test
