/*
 * Turns the board JSON into a Board, through one path whether the text comes from a file or from a
 * caller. loadBoard reads the file and hands its content to loadBoardText, which parses it, checks
 * the board-wide numbers, then builds the tiles and the cards entry by entry. The small readers
 * share one convention: they return false and leave the reason in `why`, and the loader puts the
 * file name, and for a tile or card its index, in front of it. The first fault ends the load.
 */
#include "games/board/qiangshouqi/qiangshouqi_board.h"

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "services/data_fault_text.h"

namespace qiangshouqi {
namespace {

const std::string kFile = "qiangshouqi_board.json";

using nlohmann::json;

// Reads an optional integer member; false (with `why` set) when it is present
// but not an integer that fits.
bool readInt(const json& obj, const char* key, std::int32_t& out, std::string& why) {
    const auto it = obj.find(key);
    // An absent key counts as success and leaves `out` alone, so the defaults in Board, Tile and
    // Card stand. A key that is present with null is not a number and fails.
    if (it == obj.end()) return true;
    int v = 0;
    if (!it->is_number() || !core::jsonToIntChecked(*it, v)) {
        why = std::string(key) + " 不是整数";
        return false;
    }
    out = v;
    return true;
}

// Texts as long as a tile or a card on the board can show.
constexpr std::size_t kMaxNameChars = 16;
constexpr std::size_t kMaxCardChars = 80;

bool readText(const json& obj, const char* key, std::string& out, std::string& why,
              std::size_t maxChars = kMaxNameChars) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
        why = std::string(key) + " 不是文字";
        return false;
    }
    // The limit counts characters, not bytes: sixteen Chinese characters take 48 bytes in UTF-8
    // and still fit a limit of 16.
    const long long n = core::utf8Length(it->get_ref<const std::string&>());
    if (n < 0 || n > static_cast<long long>(maxChars)) {
        why = std::string(key) + " 超过 " + std::to_string(maxChars) + " 字";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Gives false back so that a loader can report and leave in one statement; the message is dropped
// when `error` is null.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string tileMessage(std::size_t index, const std::string& why) {
    return kFile + " 第 " + std::to_string(index) + " 格：" + why;
}

std::string cardMessage(std::size_t index, const std::string& why) {
    return kFile + " 第 " + std::to_string(index) + " 张牌：" + why;
}

bool readTile(const json& node, std::size_t index, Tile& tile, std::string& why) {
    if (!node.is_object()) {
        why = "不是对象";
        return false;
    }
    // The position in the array is the default for `i`; a member of that name in the file replaces
    // it.
    tile.i = static_cast<std::int32_t>(index);
    if (!readInt(node, "i", tile.i, why) || !readText(node, "name", tile.name, why)) return false;
    std::string type;
    const bool hasType = node.contains("type");
    if (!readText(node, "type", type, why)) return false;
    // A missing type and an unknown one both end as kOther; only a type that is not text is an
    // error.
    tile.type = hasType ? parseTileType(type) : kOther;
    if (!readInt(node, "houseCost", tile.houseCost, why) || !readInt(node, "price", tile.price, why)) return false;
    const auto rent = node.find("rent");
    if (rent != node.end() && rent->is_array()) {
        // Entries past the fifth are ignored unread, and a shorter list leaves the remaining rents
        // at 0.
        for (std::size_t k = 0; k < rent->size() && k < tile.rent.size(); ++k) {
            int v = 0;
            if (!(*rent)[k].is_number() || !core::jsonToIntChecked((*rent)[k], v)) {
                why = "rent 不是整数";
                return false;
            }
            tile.rent[k] = v;
        }
    }
    if (tile.price < 0) why = "price 为负";
    else if (tile.houseCost < 0) why = "houseCost 为负";
    for (int r : tile.rent)
        if (r < 0 && why.empty()) why = "rent 为负";
    // `why` doubles as the result, so it must be empty on entry. The loader ensures that by
    // stopping at the first failure; leftover text would reject a good tile.
    return why.empty();
}

bool readCard(const json& node, Card& card, std::string& why) {
    if (!node.is_object()) {
        why = "不是对象";
        return false;
    }
    if (!readInt(node, "id", card.id, why) || !readText(node, "text", card.text, why, kMaxCardChars) ||
        !readText(node, "kind", card.kind, why) || !readInt(node, "amount", card.amount, why) ||
        !readText(node, "item", card.item, why) || !readInt(node, "to", card.to, why) ||
        !readInt(node, "house", card.house, why) || !readInt(node, "hotel", card.hotel, why))
        return false;
    // Card::to starts at -1, so a move card without a target is refused here, while other kinds
    // may leave it out.
    if (card.kind == "move" && (card.to < 0 || card.to >= kTileCount)) why = "to 不在 0–39";
    else if (card.house < 0 || card.hotel < 0) why = "house/hotel 为负";
    else if (card.kind == "birthday" && card.amount < 0) why = "amount 为负";
    return why.empty();
}

}  // namespace

std::string boardPath() { return core::joinPath(core::findDataDir(), "minigame/qiangshouqi_board.json"); }

TileType parseTileType(const std::string& text) {
    // The order must match the TileType values, since the index found is cast straight to the
    // enum: "tax" is at 4, which is kTax.
    static const char* const names[] = {"start", "property", "luck",  "spy",    "tax",   "station",
                                        "utility", "jail",   "free",  "chance", "gojail"};
    for (int t = 0; t < kOther; ++t)
        if (text == names[t]) return static_cast<TileType>(t);
    return kOther;
}

bool loadBoard(const std::string& path, Board& board, std::string* error) {
    // Cleared before reading, so an earlier board never survives a failed load. A fault found
    // later can leave the new board partly filled, so the return value decides whether it may be
    // used.
    board = Board{};
    std::string content;
    std::string why;
    if (!core::readDataFile(path, content, &why) || content.empty())
        return fail(error, kFile + " 读不到: " + path + (why.empty() ? "" : " (" + why + ")"));
    return loadBoardText(content, board, error);
}

bool loadBoardText(const std::string& content, Board& board, std::string* error) {
    board = Board{};
    json root;
    core::DataFault fault;
    if (!core::parseBoundedJson(content, core::JsonLimits{}, kFile, root, &fault))
        return fail(error, fault.kind == core::DataFault::Kind::kSyntax ? kFile + " 解析失败 (" + fault.detail + ")"
                                                                        : ui::dataFaultText(fault));
    if (!root.is_object() || !root.contains("tiles") || !root["tiles"].is_array())
        return fail(error, kFile + " 缺 tiles 数组");

    std::string why;
    if (!readInt(root, "version", board.version, why) || !readInt(root, "startCash", board.startCash, why) ||
        !readInt(root, "passStart", board.passStart, why) || !readInt(root, "diceFaces", board.diceFaces, why) ||
        !readInt(root, "jailTurns", board.jailTurns, why))
        return fail(error, kFile + " " + why);
    // A die above 40 faces would lap the ring inside one step; 0 or less means
    // the six-faced die.
    if (board.diceFaces > kMaxDiceFaces) return fail(error, kFile + " diceFaces 超过 40");
    if (board.jailTurns < 0) return fail(error, kFile + " jailTurns 为负");
    if (board.startCash < 0) return fail(error, kFile + " startCash 为负");
    if (board.passStart < 0) return fail(error, kFile + " passStart 为负");

    const json& tiles = root["tiles"];
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        Tile tile;
        if (!readTile(tiles[k], k, tile, why)) return fail(error, tileMessage(k, why));
        board.tiles.push_back(std::move(tile));
    }
    // This test has to come before the jail test below, which indexes tile 10 without a bounds
    // check.
    if (board.tiles.size() != static_cast<std::size_t>(kTileCount)) return fail(error, kFile + " 格数不是 40");
    // Jailed tokens are sent to this tile whatever the board says.
    if (board.tiles[kJailTile].type != kJail) return fail(error, tileMessage(kJailTile, "不是 jail"));

    const auto cards = root.find("cards");
    if (cards != root.end() && cards->is_array()) {
        for (std::size_t k = 0; k < cards->size(); ++k) {
            Card card;
            if (!readCard((*cards)[k], card, why)) return fail(error, cardMessage(k, why));
            board.cards.push_back(std::move(card));
        }
    }
    // Missing, not an array and an empty array all end here, because none of them adds a card.
    if (board.cards.empty()) return fail(error, kFile + " 缺 cards 数组");
    return true;
}

}  // namespace qiangshouqi
