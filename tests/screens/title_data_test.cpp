// The title screen's shipped data: the biographies, the introduction's lists
// and the update history, with their texts in every language file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "net/update_state.h"
#include "services/script_convert.h"

namespace {

// Checks that the shipped JSON under data/ agrees with itself and with the built version. Each
// test loads its documents through readJson, which parses without exceptions: a missing or
// malformed file comes back as a discarded value, for which is_object() is false. The tests share
// no state and can run in any order.
nlohmann::ordered_json readJson(const std::string& rel) {
    std::ifstream f(std::string(OV_SOURCE_DIR) + "/data/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return nlohmann::ordered_json::parse(ss.str(), nullptr, false);
}

TEST(TitleData, BiographiesAreRealFactualAndNameless) {
    const auto bio = readJson("bio.json");
    ASSERT_TRUE(bio.is_object());
    int historical = 0, women = 0;
    for (const auto& [name, v] : bio.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(v.is_object());
        // A missing "bio" becomes an empty text, so it fails the lower length bound below instead
        // of throwing.
        const std::string text = v.value("bio", std::string());
        const size_t chars = ui::utf8Length(text);
        EXPECT_GE(chars, 40u);
        EXPECT_LE(chars, 100u);
        EXPECT_EQ(text.find(name), std::string::npos) << "the biography names its figure";
        const std::string history = v.value("history", std::string());
        // This entry stands for no historical figure: it skips the gender check and both counts,
        // but the length and name checks above still cover it.
        if (name == "平常人") {
            EXPECT_EQ(history, "平常人");
            continue;
        }
        EXPECT_EQ(history, "史实");
        const std::string gender = v.value("gender", std::string());
        EXPECT_TRUE(gender == "男" || gender == "女");
        ++historical;
        if (gender == "女") ++women;
    }
    EXPECT_GE(historical, 150);
    EXPECT_GE(women, 8);
    EXPECT_TRUE(bio.contains("平常人"));
    const auto figures = readJson("game/official_figures.json");
    ASSERT_TRUE(figures.is_object());
    for (const auto& [title, names] : figures.items())
        for (const auto& n : names) EXPECT_TRUE(bio.contains(n.get<std::string>())) << title << ": " << n;
}

TEST(TitleData, UpdateHistoryIsThisVersionNewestFirst) {
    const auto h = readJson("updateHistory.json");
    ASSERT_TRUE(h.is_object());
    EXPECT_EQ(h["version"], update::kCurrentVersion);
    const auto& updates = h["updates"];
    ASSERT_TRUE(updates.is_array());
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates[0]["version"], update::kCurrentVersion);
    // Dates compare as strings, so months and days need leading zeros ("10" sorts before "9"). Two
    // updates with the same date fail, and a single entry has nothing to compare.
    for (size_t i = 1; i < updates.size(); ++i)
        EXPECT_GT(updates[i - 1]["date"].get<std::string>(), updates[i]["date"].get<std::string>()) << i;
}

TEST(TitleData, ListTextsExistInEveryLanguage) {
    std::set<std::string> keys;
    const auto text = readJson("ui/text.json");
    for (const char* list : {"features", "tipItems"})
        for (const auto& k : text[list]) keys.insert(k.get<std::string>());
    const auto history = readJson("updateHistory.json");
    for (const auto& u : history["updates"])
        for (const auto& c : u["changes"]) keys.insert(c.get<std::string>());
    // Without a minimum, empty lists would let the loop below pass with nothing checked. The set
    // counts a repeated text once.
    EXPECT_GE(keys.size(), 8u);
    for (const char* code : {"zh", "en", "zh_tw", "ja"}) {
        const auto table = readJson(std::string("i18n_") + code + ".json");
        // Only the key is looked up, so an empty translation passes here.
        for (const std::string& k : keys) EXPECT_TRUE(table.contains(k)) << code << ": " << k;
    }
}

}  // namespace
