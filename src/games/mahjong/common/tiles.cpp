/*
 * Sorts tile ids into classes by fixed ranges and derives ranks, suits, text keys, glyphs and
 * colours from those classes. Nothing here keeps state, and an id outside the ranges falls through
 * to a fallback value.
 */
#include "games/mahjong/common/tiles.h"

namespace mahjong {

bool isSuited(int tile) { return tile >= 0 && tile <= 26; }
bool isWind(int tile) { return tile >= 27 && tile <= 30; }
bool isDragon(int tile) { return tile >= 31 && tile <= 33; }
bool isHonor(int tile) { return tile >= 27 && tile <= 33; }
bool isFlower(int tile) { return tile >= 34 && tile <= 41; }
// The suited test has to come first: the east wind, 27, also gives 27 % 9 == 0. Tile 17 gives 8
// and is the nine of its suit.
bool isTerminal(int tile) { return isSuited(tile) && (tile % 9 == 0 || tile % 9 == 8); }
bool isTerminalOrHonor(int tile) { return isHonor(tile) || isTerminal(tile); }

int tileRank(int tile) {
    if (isSuited(tile)) return tile % 9 + 1;
    if (isWind(tile)) return tile - 26;
    if (isDragon(tile)) return tile - 30;
    return 0;
}

int tileSuit(int tile) {
    if (isSuited(tile)) return tile / 9;
    if (isWind(tile)) return 3;
    if (isDragon(tile)) return 4;
    return 5;
}

std::string tileKey(int tile) {
    if (tile < 0 || tile >= kTileIds) return "tile.invalid";
    return "tile." + std::to_string(tile);
}

// The remainder of a negative int is negative in C++, hence the added kSeats: -1 gives -1, then 3,
// while 5 gives 1, then 5, then 1 again.
int seatMod(int seat) { return ((seat % kSeats) + kSeats) % kSeats; }

std::string seatKey(int seat) { return "seat." + std::to_string(seatMod(seat)); }

std::string tileGlyph(int tile) {
    if (tile < 0 || tile >= kTileIds) return {};
    // The block starts with the winds (U+1F000), then the dragons, then the
    // three suits, then the flowers and seasons.
    unsigned code = 0;
    if (isSuited(tile))
        code = 0x1F007u + static_cast<unsigned>(tile);
    else if (isHonor(tile))
        code = 0x1F000u + static_cast<unsigned>(tile - 27);
    else
        code = 0x1F022u + static_cast<unsigned>(tile - kFirstFlower);
    std::string out;
    // Every code point here lies above U+FFFF, so UTF-8 needs four bytes, carrying 3, 6, 6 and 6
    // bits. U+1F000, the east wind, becomes F0 9F 80 80.
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
    return out;
}

std::string tileColor(int tile) {
    if ((tile >= 0 && tile <= 8) || tile == kRedDragon) return "#B0302A";
    if ((tile >= 9 && tile <= 17) || tile == kGreenDragon) return "#2E7D4F";
    if ((tile >= 18 && tile <= 26) || tile == kWhiteDragon) return "#3C6E8F";
    if (isFlower(tile)) return "#A0522D";
    return "#1A1A1A";
}

std::vector<int> tileHistogram(const std::vector<int>& tiles) {
    std::vector<int> counts(kKinds, 0);
    for (int t : tiles)
        if (isKind(t)) ++counts[static_cast<std::size_t>(t)];
    return counts;
}

}  // namespace mahjong
