#pragma once
// The shared playing-card table: every card game names a card by a small
// integer id and learns its rank, suit, powers, points and characters from
// minigame/poker_cards.json, read once per process. The table holds what
// every card game shares; a game's own rules and data (which ranks a
// straight runs through, how high it may go, the tile game's names) live
// with that game.
//
// Ids below jokerSmallId are suited cards (suit = id / ranksPerSuit, rank =
// id % ranksPerSuit + rankMin: 3..13, ace 14, two 15); jokerSmallId and
// jokerBigId are the jokers (ranks 16 and 17, no suit). Games with several
// decks reduce an id modulo cardCount before any lookup; the lookups do not.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cards {

using CardId = int;

struct SuitInfo {
    int id = 0;
    std::string key;
    std::string zh;
    std::string symbol;
    std::string ink;
    std::uint32_t glyphBase = 0;
    int power = 0;
    int llkOrder = 0;  // the tile game's suit order (optional in the file)
};

struct RankInfo {
    int value = 0;
    std::string text;
    int glyphOffset = 0;
    int power = 0;
    int score = 0;
    std::string llkText;  // the tile game's rank name and order (optional)
    int llkRank = 0;
};

struct JokerInfo {
    int id = 0;
    int rank = 0;
    std::string label;
    int glyph = 0;
    std::string ink;
    int power = 0;
    std::string llkKey;  // the tile game's joker name (optional)
};

struct CardTable {
    int cardCount = 54;
    int suitsPerDeck = 4;
    int ranksPerSuit = 13;
    int rankMin = 3;
    int rankMax = 15;
    int jokerSmallRank = 16;
    int jokerBigRank = 17;
    int jokerSmallId = 52;
    int jokerBigId = 53;
    std::uint32_t cardBackGlyph = 0x1F0A0;
    std::vector<SuitInfo> suits;
    std::vector<RankInfo> ranks;
    std::vector<JokerInfo> jokers;
};

// Builds a table from a parsed document ("deck", "suits", "ranks", "jokers";
// other keys, a game's own, are left to that game). A missing key or a value
// of the wrong JSON kind raises the JSON library's own error; deck values that break the
// id arithmetic (ranksPerSuit or suitsPerDeck below 1, jokerSmallId other
// than suits x ranks, cardCount not above jokerBigId) raise
// std::runtime_error "poker_cards.json 不一致：...".
CardTable parseCardTable(const nlohmann::json& doc);

// Reads <data>/minigame/poker_cards.json. Throws std::runtime_error
// "poker_cards.json 不存在：<path>" or "poker_cards.json 解析失败：<message>",
// or whatever parseCardTable throws.
CardTable loadCardTable();

// The process-wide table, loaded on first use (concurrent first callers wait
// for one load). A failed load throws to that caller and is tried again on the
// next access; a loaded table never changes.
const CardTable& cardTable();

// The one way a card screen reaches the table at start-up: loads it when
// needed and returns it, or returns null with the load error in `error`
// (the JSON library's own errors after "poker_cards.json" and a colon).
// Nothing that loads the table may let its exceptions travel further.
const CardTable* tryCardTable(std::string& error);

// For tests only: forgets the process-wide table so that the next access loads
// it again. References taken before stay valid until the process ends.
void resetCardTableForTests();

int rankOf(CardId id);
// -1 for the jokers, ids above them and negative ids.
int suitOf(CardId id);
const SuitInfo* suitInfo(int suit);
const RankInfo* rankInfo(int rank);
int suitPower(int suit);       // -1 for a suit the table lacks
int rankPower(int rank);       // a joker's power for a joker rank; else 0
int rankPoints(int rank);      // 0 for jokers and unknown ranks
int sumRankPoints(const std::vector<CardId>& ids);
int rankGlyphOffset(int rank);
std::uint32_t suitGlyphBase(int suit);
int jokerGlyph(CardId id);
// References to the table's texts, or to one shared empty string.
const std::string& rankText(int rank);
const std::string& suitSymbol(int suit);
const std::string& jokerLabel(CardId id);
// "poker.rank.jokerSmall", "poker.rank.jokerBig", or "" for any other id.
const char* jokerRankKey(CardId id);
int rankFromText(const std::string& text);

// The card's playing-card character as UTF-8: the joker characters for the
// jokers, the card back for any id outside 0..53 (negative ids included).
std::string cardGlyph(CardId id);
// The same for games without jokers: the card back for every id above 51.
std::string cardGlyphOrBack(CardId id);
// Standard UTF-8 encoding, no range check.
std::string codePointToUtf8(std::uint32_t cp);
// Translated seat name: "seat.0", "seat.1", any other seat "seat.3".
std::string seatName(int seat);

}  // namespace cards
