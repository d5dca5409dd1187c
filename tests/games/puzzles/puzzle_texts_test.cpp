// The puzzles' Traditional Chinese texts read as a Taiwanese player reads
// them: grid places in Taiwan's usage (列 a row, 行 a column, the reverse of
// the mainland's), and Taiwan's words where a converter or Hong Kong usage
// gives others.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_env.h"

namespace puzzle_texts_test {

using nlohmann::json;

json table(const char* code) {
    return json::parse(testutil::readFile(std::string(OV_SOURCE_DIR "/data/i18n_") + code + ".json"));
}

bool puzzleKey(const std::string& key) {
    static const std::regex kPrefix(
        "ui\\.(huarong|parking|river_crossing|codebreaker|sokoban|laserMaze|tangram|twentyfour|peg|guessfigure|"
        "guessofficial|literary)\\..*");
    return std::regex_match(key, kPrefix);
}

TEST(PuzzleTexts, TraditionalGridPlacesFollowTaiwanRowAndColumnWords) {
    const json en = table("en");
    const json tw = table("zh_tw");
    // "row 6, column 4" and "5 rows and 4 columns", with what Taiwan writes for them.
    const std::regex place("row (\\d+), column (\\d+)");
    const std::regex size("(\\d+) rows and (\\d+) columns");
    int checked = 0;
    for (auto it = en.begin(); it != en.end(); ++it) {
        if (!puzzleKey(it.key()) || !it->is_string()) continue;
        const std::string text = it->get<std::string>();
        const std::string shown = tw.value(it.key(), std::string());
        std::smatch m;
        if (std::regex_search(text, m, place)) {
            ++checked;
            EXPECT_NE(shown.find("第 " + m.str(1) + " 列第 " + m.str(2) + " 行"), std::string::npos)
                << it.key() << ": " << shown;
        }
        if (std::regex_search(text, m, size)) {
            ++checked;
            EXPECT_NE(shown.find(m.str(1) + " 列 " + m.str(2) + " 行"), std::string::npos) << it.key() << ": " << shown;
        }
    }
    EXPECT_GE(checked, 3);  // the parking exit twice, the Huarong board
}

// A mainland word, the Traditional text a converter or Hong Kong usage gives
// for it, and what Taiwan writes.
TEST(PuzzleTexts, TraditionalWordsAreTaiwans) {
    struct Word {
        const char* mainland;
        const char* wrong;
        const char* taiwan;
    };
    const Word kWords[] = {
        {"通过", "透過", "通過"},  // passed, not "through"
        {"激光", "鐳射", "雷射"},  // laser
    };
    const json zh = table("zh");
    const json tw = table("zh_tw");
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        if (!puzzleKey(it.key()) || !it->is_string()) continue;
        const std::string shown = tw.value(it.key(), std::string());
        for (const Word& w : kWords) {
            if (it->get<std::string>().find(w.mainland) == std::string::npos) continue;
            EXPECT_EQ(shown.find(w.wrong), std::string::npos) << it.key() << ": " << shown;
            EXPECT_NE(shown.find(w.taiwan), std::string::npos) << it.key() << ": " << shown;
        }
    }
}

// River crossing names its places by their panel labels ("Near shore",
// "Island"): an English sentence gives them their article, as every other
// sentence naming a place does.
TEST(PuzzleTexts, EnglishRiverSentencesNamePlacesWithTheArticle) {
    const json en = table("en");
    const struct {
        const char* key;
        std::vector<int> places;
    } kSentences[] = {
        {"ui.river_crossing.tpl.boat_docked_cannot_operate_role_of", {0, 1}},
        {"ui.river_crossing.tpl.boat_from_drive_to", {0, 1}},
        {"ui.river_crossing.tpl.lose_where_reason", {0}},
        {"ui.river_crossing.tpl.must_pass_transfer", {0}},
        {"ui.river_crossing.tpl.role_must_first_stay_to_cross", {0}},
        {"ui.river_crossing.tpl.stop_suffix", {1}},
    };
    for (const auto& sentence : kSentences) {
        const std::string text = en.value(sentence.key, std::string());
        for (int p : sentence.places)
            EXPECT_NE(text.find("the {p" + std::to_string(p) + "}"), std::string::npos) << sentence.key << ": " << text;
    }
}

// The rower 夫 is one person: the river's own texts that name it use the
// word its levels use (the first level is the farmer's crossing).
TEST(PuzzleTexts, EnglishRiverTextsNameTheRowerAsTheLevelsDo) {
    const json zh = table("zh");
    const json en = table("en");
    const auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string rower = lower(en.value("ui.river_crossing.label.husband", std::string()));
    ASSERT_FALSE(rower.empty());
    EXPECT_NE(lower(en.value("农夫过河", std::string())).find(rower), std::string::npos);
    int named = 0;
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        if (it.key().rfind("ui.river_crossing.", 0) != 0 || !it->is_string()) continue;
        if (it->get<std::string>().find("夫") == std::string::npos || it.key() == "ui.river_crossing.label.husband")
            continue;
        ++named;
        EXPECT_NE(lower(en.value(it.key(), std::string())).find(rower), std::string::npos) << it.key();
    }
    EXPECT_GE(named, 3);
}

}  // namespace puzzle_texts_test
