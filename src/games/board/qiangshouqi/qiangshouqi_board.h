#pragma once
// The property-trading game's board: the numbers, the ring of 40 tiles and the
// card deck, all read from minigame/qiangshouqi_board.json.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qiangshouqi {

constexpr int kTileCount = 40;
constexpr int kJailTile = 10;
constexpr int kMaxDiceFaces = 40;

enum TileType : int {
    kStart = 0,
    kProperty = 1,
    kLuck = 2,
    kSpyTile = 3,
    kTax = 4,
    kStation = 5,
    kUtility = 6,
    kJail = 7,
    kFree = 8,
    kChance = 9,
    kGoJail = 10,
    kOther = 11,
};

struct Tile {
    std::int32_t i = 0;
    std::string name;
    TileType type = kOther;
    std::int32_t houseCost = 0;
    std::array<std::int32_t, 5> rent{};
    std::int32_t price = 0;
};

struct Card {
    std::int32_t id = 0;
    std::string text;
    std::string kind;
    std::int32_t amount = 0;
    std::string item;
    std::int32_t to = -1;
    std::int32_t house = 0;
    std::int32_t hotel = 0;
};

struct Board {
    std::int32_t version = 1;
    std::int32_t startCash = 20000;
    std::int32_t passStart = 2000;
    std::int32_t diceFaces = 6;
    std::int32_t jailTurns = 1;
    std::vector<Tile> tiles;
    std::vector<Card> cards;
};

// The board file below the data directory found now (not at start-up, so a
// data directory chosen later is honoured).
std::string boardPath();

// Exact, case-sensitive; any other text is kOther.
TileType parseTileType(const std::string& text);

// Fills `board` from the file at `path`. False with a message in `error`
// (when given) on a missing or unreadable file, a wrong shape, a value of the
// wrong type or out of range; never throws.
bool loadBoard(const std::string& path, Board& board, std::string* error = nullptr);
// The same from a content already read (tests feed fixtures through it).
bool loadBoardText(const std::string& content, Board& board, std::string* error = nullptr);

}  // namespace qiangshouqi
