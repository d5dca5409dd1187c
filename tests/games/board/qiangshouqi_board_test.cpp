// The property game's board file: the shipped board, and the loader's answer
// to every malformed shape, wrong type and out-of-range number (it never
// throws).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <string>

#include "data/data_file.h"
#include "data/paths.h"
#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"
#include "games/board/qiangshouqi/qiangshouqi_rules.h"

namespace qiangshouqi {
namespace {
using nlohmann::json;

// A small valid board: jail at 10, one card.
json validBoardJson() {
    // Starting point for the loader cases, each of which spoils one thing in it. The jail tile and
    // the card are there because the loader refuses a board without them. Board-wide numbers such
    // as startCash and diceFaces are left out on purpose of the defaults test, which relies on
    // their absence.
    json tiles = json::array();
    for (int i = 0; i < kTileCount; ++i)
        tiles.push_back({{"i", i}, {"name", "t"}, {"type", i == kJailTile ? "jail" : "property"}, {"price", 100},
                         {"houseCost", 50}, {"rent", {1, 2, 3, 4, 5}}});
    // nlohmann turns a brace list of string-keyed pairs into an object, so the card becomes an
    // object and the explicit array call keeps it as the one element of a list.
    return {{"tiles", tiles}, {"cards", json::array({{{"id", 1}, {"kind", "money"}, {"amount", 5}}})}};
}

// Every loader error begins with this name, for text passed in directly as well as for a file that
// cannot be read.
const std::string kPrefix = "qiangshouqi_board.json ";

TEST(QiangShouQiBoard, LoaderAnswersEveryShape) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // "" when the load succeeds
    };
    // Builds a fresh valid board for each case, applies the change and returns the text, so no
    // case sees another's damage. The auto parameter lets each case pass its own lambda.
    const auto with = [](auto change) {
        json j = validBoardJson();
        change(j);
        return j.dump();
    };
    // Errors about a tile or card carry its zero-based position: a card pushed after the existing
    // one is reported as number 1. Some odd input is meant to load: an unknown tile type, an
    // unknown item name and diceFaces 0 all expect an empty error. The limits sit at 40 dice
    // faces, 16 characters for a tile name and 80 for a card text.
    const std::vector<Case> cases = {
        {"valid", validBoardJson().dump(), ""},
        // A syntax fault says where (the parser's reason follows).
        {"not json", "{\"tiles\": [", kPrefix + "解析失败 (line 1, column 12: "},
        {"root array", "[1, 2]", kPrefix + "缺 tiles 数组"},
        {"tiles object", with([](json& j) { j["tiles"] = json::object(); }), kPrefix + "缺 tiles 数组"},
        {"39 tiles", with([](json& j) { j["tiles"].erase(39); }), kPrefix + "格数不是 40"},
        {"41 tiles", with([](json& j) { j["tiles"].push_back(j["tiles"][0]); }), kPrefix + "格数不是 40"},
        {"no cards", with([](json& j) { j.erase("cards"); }), kPrefix + "缺 cards 数组"},
        {"empty cards", with([](json& j) { j["cards"] = json::array(); }), kPrefix + "缺 cards 数组"},
        {"cards object", with([](json& j) { j["cards"] = json::object(); }), kPrefix + "缺 cards 数组"},
        {"unknown type", with([](json& j) { j["tiles"][3]["type"] = "Property"; }), ""},
        {"dice 41", with([](json& j) { j["diceFaces"] = 41; }), kPrefix + "diceFaces 超过 40"},
        {"dice 0", with([](json& j) { j["diceFaces"] = 0; }), ""},
        {"jail turns -1", with([](json& j) { j["jailTurns"] = -1; }), kPrefix + "jailTurns 为负"},
        {"start cash text", with([](json& j) { j["startCash"] = "many"; }), kPrefix + "startCash 不是整数"},
        {"no jail at 10", with([](json& j) { j["tiles"][10]["type"] = "free"; }), kPrefix + "第 10 格：不是 jail"},
        {"tile not object", with([](json& j) { j["tiles"][4] = 7; }), kPrefix + "第 4 格：不是对象"},
        {"price text", with([](json& j) { j["tiles"][5]["price"] = "100"; }), kPrefix + "第 5 格：price 不是整数"},
        {"name number", with([](json& j) { j["tiles"][6]["name"] = 3; }), kPrefix + "第 6 格：name 不是文字"},
        {"type number", with([](json& j) { j["tiles"][6]["type"] = 1; }), kPrefix + "第 6 格：type 不是文字"},
        {"rent text", with([](json& j) { j["tiles"][7]["rent"] = {1, "x"}; }), kPrefix + "第 7 格：rent 不是整数"},
        {"negative price", with([](json& j) { j["tiles"][8]["price"] = -1; }), kPrefix + "第 8 格：price 为负"},
        {"negative house", with([](json& j) { j["tiles"][8]["houseCost"] = -5; }), kPrefix + "第 8 格：houseCost 为负"},
        {"negative rent", with([](json& j) { j["tiles"][9]["rent"] = {1, -2}; }), kPrefix + "第 9 格：rent 为负"},
        {"huge price", with([](json& j) { j["tiles"][9]["price"] = 1e12; }), kPrefix + "第 9 格：price 不是整数"},
        {"move without to",
         with([](json& j) { j["cards"].push_back({{"id", 2}, {"kind", "move"}}); }), kPrefix + "第 1 张牌：to 不在 0–39"},
        {"move to 40",
         with([](json& j) { j["cards"].push_back({{"id", 2}, {"kind", "move"}, {"to", 40}}); }),
         kPrefix + "第 1 张牌：to 不在 0–39"},
        {"card not object", with([](json& j) { j["cards"][0] = "x"; }), kPrefix + "第 0 张牌：不是对象"},
        {"card amount text", with([](json& j) { j["cards"][0]["amount"] = true; }), kPrefix + "第 0 张牌：amount 不是整数"},
        {"unknown item", with([](json& j) { j["cards"][0] = {{"kind", "item"}, {"item", "dragon"}}; }), ""},
        {"huge tile name", with([](json& j) { j["tiles"][6]["name"] = std::string(100000, 'x'); }),
         kPrefix + "第 6 格：name 超过 16 字"},
        {"huge card text", with([](json& j) { j["cards"][0]["text"] = std::string(100000, 'x'); }),
         kPrefix + "第 0 张牌：text 超过 80 字"},
    };
    for (const Case& c : cases) {
        Board board;
        std::string error;
        // Starts as false so that a load which throws also counts as refused in the check below,
        // not as an unset value.
        bool ok = false;
        EXPECT_NO_THROW(ok = loadBoardText(c.text, board, &error)) << c.name;
        EXPECT_EQ(ok, c.error.empty()) << c.name << ": " << error;
        if (!c.error.empty()) {
            // For a syntax fault the table holds just the start of the message, as the parser's
            // own wording comes after it, so the error is cut to that length. All other messages
            // must match in full.
            const bool syntax = c.error.find("解析失败 (") != std::string::npos;
            EXPECT_EQ(syntax ? error.substr(0, c.error.size()) : error, c.error) << c.name;
        }
    }
}

TEST(QiangShouQiBoard, ReadsValuesAndDefaults) {
    json j = validBoardJson();
    j["tiles"][2].erase("type");
    // Rent has five slots, one for each level from 0 to 4. A shorter list is filled up with zeros
    // and a longer one is cut, so neither is an error.
    j["tiles"][3]["rent"] = {10, 20, 30};
    j["tiles"][4]["rent"] = {1, 2, 3, 4, 5, 6, 7};
    // A tile without its own number takes its position in the list, here 5.
    j["tiles"][5].erase("i");
    j["cards"].push_back({{"kind", "move"}, {"to", 0}});
    Board board;
    // Called without an error string, which shows that the argument may be left out.
    ASSERT_TRUE(loadBoardText(j.dump(), board));
    // None of these four keys is in the test board, so the values are the loader's defaults.
    EXPECT_EQ(board.startCash, 20000);
    EXPECT_EQ(board.passStart, 2000);
    EXPECT_EQ(board.diceFaces, 6);
    EXPECT_EQ(board.jailTurns, 1);
    EXPECT_EQ(board.tiles[2].type, kOther);
    EXPECT_EQ(board.tiles[3].rent, (std::array<std::int32_t, 5>{10, 20, 30, 0, 0}));
    EXPECT_EQ(board.tiles[4].rent, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(board.tiles[5].i, 5);
    // A card without an id loads with id 0, and a card without a target gets -1. The target cannot
    // default to 0, because tile 0 is a real destination, as the pushed card shows.
    EXPECT_EQ(board.cards[1].id, 0);
    EXPECT_EQ(board.cards[0].to, -1);
}

TEST(QiangShouQiBoard, MissingFileNamesThePath) {
    Board board;
    std::string error;
    EXPECT_FALSE(loadBoard("/nonexistent/qsq.json", board, &error));
    EXPECT_EQ(error, kPrefix + "读不到: /nonexistent/qsq.json");
}

TEST(QiangShouQiBoard, ShippedBoardIsComplete) {
    Board board;
    std::string error;
    ASSERT_TRUE(loadBoard(boardPath(), board, &error)) << error;
    std::map<TileType, int> count;
    // Carries the price of the last property passed. Tiles of other types are skipped, so a
    // station's price cannot upset the order, and two neighbours may cost the same.
    int lastPrice = 0;
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& t = board.tiles[static_cast<std::size_t>(i)];
        ++count[t.type];
        EXPECT_FALSE(t.name.empty()) << i;
        if (t.type != kProperty) continue;
        EXPECT_GE(t.price, lastPrice) << "prices rise around the ring at " << i;
        lastPrice = t.price;
        EXPECT_GT(t.houseCost, 0) << i;
        // Rent is looked up by building level, so it has to grow strictly at each step for
        // building to pay off.
        for (int k = 1; k < 5; ++k) EXPECT_GT(t.rent[static_cast<std::size_t>(k)], t.rent[static_cast<std::size_t>(k - 1)]) << i;
    }
    EXPECT_EQ(board.tiles[0].type, kStart);
    EXPECT_EQ(board.tiles[10].type, kJail);
    EXPECT_EQ(board.tiles[20].type, kFree);
    EXPECT_EQ(board.tiles[30].type, kGoJail);
    EXPECT_EQ(count[kJail], 1);
    EXPECT_EQ(count[kStation], 4);
    EXPECT_EQ(count[kUtility], 2);
    EXPECT_EQ(count[kTax], 2);
    EXPECT_GE(count[kLuck], 3);
    EXPECT_GE(count[kChance], 3);
    EXPECT_GE(count[kSpyTile], 1);
    // A tile with no type loads as kOther without an error, so this count is what catches a type
    // left out of the shipped file. The map yields 0 for a type never seen.
    EXPECT_EQ(count[kOther], 0);

    std::set<int> ids, items;
    std::set<std::string> kinds;
    for (const Card& c : board.cards) {
        // The loader gives 0 to a card with no id, so a zero here means the id was forgotten. Ids
        // must also be unique, since the translated card texts are looked up by them.
        EXPECT_NE(c.id, 0);
        EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
        EXPECT_FALSE(c.text.empty());
        kinds.insert(c.kind);
        if (c.kind == "item") {
            // An unknown item name passes the loader, so the name has to be resolved here to be
            // caught.
            const int item = itemIndex(c.item);
            EXPECT_GE(item, 0) << "unknown item " << c.item;
            items.insert(item);
        }
        if (c.kind == "birthday") {
            EXPECT_GT(c.amount, 0);
        }
        if (c.kind == "repair" || c.kind == "tax") {
            EXPECT_TRUE(c.house > 0 && c.hotel > 0) << c.id;
        }
    }
    // The set holds distinct item indexes, so its size equals kItemKinds when every item can be
    // drawn from some card.
    EXPECT_EQ(items.size(), static_cast<std::size_t>(kItemKinds));
    for (const char* kind : {"money", "birthday", "repair", "tax", "move", "jail", "item"}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST(QiangShouQiBoard, EveryCardAndItemHasTextInEveryLanguage) {
    Board board;
    ASSERT_TRUE(loadBoard(boardPath(), board));
    for (const char* lang : {"zh", "en", "zh_tw", "ja"}) {
        std::string content;
        ASSERT_TRUE(core::readDataFile(core::joinPath(core::findDataDir(), std::string("i18n_") + lang + ".json"), content));
        // With exceptions turned off, malformed text gives a discarded value, which then fails the
        // object check with the language named instead of throwing.
        const json texts = json::parse(content, nullptr, false);
        ASSERT_TRUE(texts.is_object()) << lang;
        for (const Card& c : board.cards) {
            const std::string key = "ui.qsq.card." + std::to_string(c.id);
            // The contains check must come first: on a const json, operator[] with a missing key
            // is undefined behaviour, and the short circuit keeps it from being reached.
            EXPECT_TRUE(texts.contains(key) && !texts[key].get<std::string>().empty()) << lang << " " << key;
        }
        for (int k = 0; k < kItemKinds; ++k) EXPECT_TRUE(texts.contains("ui.qsq.item." + itemName(k))) << lang << " " << k;
    }
}

// Every event the rules write has a log line: the kinds seeded games reach
// and the rarer ones named here.
TEST(QiangShouQiBoard, EveryEventKindHasALogLine) {
    Board board;
    ASSERT_TRUE(loadBoard(boardPath(), board));
    std::set<std::string> kinds = {"start",   "roll",     "passstart", "spyend",   "skip",      "luck",     "chance",
                                   "stationHop", "rent",  "spyrent",   "tax",      "loss",      "repair",   "gain",
                                   "birthday", "jail",    "pardon",    "buy",      "build",     "hotel",    "bankrupt",
                                   "gameover", "item",    "itemUp",    "itemDown", "itemEqual", "itemRob",  "itemGrab",
                                   "itemSeize", "itemSpy"};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        GameState s = newGame(board, seed);
        // The log is bounded by kEventLimit, so kinds are collected after each step and not once
        // at the end of the game. Events of the step that returns false are not read here; the
        // closing "gameover" is therefore covered by the list above.
        for (int step = 0; step < 20000 && autoStep(s); ++step)
            for (const Event& e : s.events) kinds.insert(e.kind);
    }
    for (const char* lang : {"zh", "en", "zh_tw", "ja"}) {
        std::string content;
        ASSERT_TRUE(core::readDataFile(core::joinPath(core::findDataDir(), std::string("i18n_") + lang + ".json"), content));
        const json texts = json::parse(content, nullptr, false);
        // If a language file does not parse, contains is false for every kind, so a broken file
        // fails here without a check of its own.
        for (const std::string& kind : kinds) EXPECT_TRUE(texts.contains("ui.qsq.log." + kind)) << lang << " " << kind;
    }
}

}  // namespace
}  // namespace qiangshouqi
