// Year5000's slide and merge, spawns, the end test and the dynasty names.
#include "games/arcade/year5000/year5000_rules.h"

#include <gtest/gtest.h>

namespace year5000_rules_test {

using year5000::Board;

// Checks the board rules with no screen: boards are built by hand or dealt from a seed, changed
// with slide() or spawnTile(), then read back field by field. withRow() puts four tiles in the top
// row of an empty board and fixes rngState, so the tile that follows a move is the same on each
// run. It sets reached from the largest tile, because a board that already holds 2048 must not
// report reachedNow again.
Board withRow(std::array<int, 4> row) {
    Board b;
    b.rngState = 12345;
    for (int i = 0; i < 4; ++i) b.cells[i] = row[i];
    b.reached = year5000::maxTile(b) >= 2048;
    return b;
}

TEST(Year5000Rules, SlidesAsTheTableSays) {
    struct Case {
        std::array<int, 4> row;
        int direction;
        std::array<int, 4> after;
        int merges, gain;
        bool reachedNow;
    };
    // Pairs merge from the edge the tiles move towards, and a merged tile does not merge again in
    // that move: 4 2 2 2 to the right joins the two rightmost 2s and leaves 4 2 4. Two 2048s only
    // slide, which still counts as a move but gains nothing.
    const Case cases[] = {
        {{1, 1, 1, 1}, year5000::Left, {2, 2, 0, 0}, 2, 4, false},
        {{2, 2, 4, 0}, year5000::Left, {4, 4, 0, 0}, 1, 4, false},
        {{1024, 1024, 0, 0}, year5000::Left, {2048, 0, 0, 0}, 1, 2048, true},
        {{2048, 2048, 0, 0}, year5000::Right, {0, 0, 2048, 2048}, 0, 0, false},
        {{0, 1, 0, 1}, year5000::Right, {0, 0, 0, 2}, 1, 2, false},
        {{4, 2, 2, 2}, year5000::Right, {0, 4, 2, 4}, 1, 4, false},
    };
    for (const Case& c : cases) {
        Board b = withRow(c.row);
        const year5000::MoveResult r = year5000::slide(b, c.direction);
        EXPECT_TRUE(r.moved);
        EXPECT_EQ(r.merges, c.merges);
        EXPECT_EQ(r.gained, c.gain);
        EXPECT_EQ(r.reachedNow, c.reachedNow);
        EXPECT_EQ(b.score, c.gain);
        EXPECT_EQ(b.moves, 1);
        // The first row after the move, except for the one spawned tile.
        int differ = 0;
        // The new tile may land in this row or in a lower one, so at most one cell differs, and
        // only where the table expects 0.
        for (int i = 0; i < 4; ++i)
            if (b.cells[i] != c.after[i]) {
                ++differ;
                EXPECT_EQ(c.after[i], 0);
            }
        EXPECT_LE(differ, 1);
    }
}

TEST(Year5000Rules, AMoveThatChangesNothingCostsNothing) {
    Board b = withRow({2, 1, 0, 0});
    const Board before = b;
    const year5000::MoveResult r = year5000::slide(b, year5000::Left);
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(b.cells, before.cells);
    // An equal rngState shows that no tile was drawn for the refused move.
    EXPECT_EQ(b.rngState, before.rngState);
    EXPECT_EQ(b.moves, 0);
    // Up does nothing either: the row is already at the top.
    EXPECT_FALSE(year5000::slide(b, year5000::Up).moved);
    EXPECT_EQ(b.rngState, before.rngState);
}

TEST(Year5000Rules, SeedsRepeatAndZeroIsTheGoldenSeed) {
    // An xorshift generator never leaves state 0, so seed 0 has to be replaced by a nonzero one.
    EXPECT_EQ(year5000::newBoard(0).cells, year5000::newBoard(0x9e3779b9u).cells);
    EXPECT_EQ(year5000::newBoard(0).rngState, year5000::newBoard(0x9e3779b9u).rngState);
    Board a = year5000::newBoard(77), b = year5000::newBoard(77);
    int tiles = 0;
    for (int v : a.cells) tiles += v != 0;
    EXPECT_EQ(tiles, 2);
    for (int d : {0, 1, 2, 3, 3, 2, 1, 0}) {
        year5000::slide(a, d);
        year5000::slide(b, d);
    }
    EXPECT_EQ(a.cells, b.cells);
    // The draw itself: x1 picks the cell among the empty ones, x2 the value.
    Board c;
    c.rngState = 1;
    std::uint32_t x1 = 1;
    x1 ^= x1 << 13;
    x1 ^= x1 >> 17;
    x1 ^= x1 << 5;
    std::uint32_t x2 = x1;
    x2 ^= x2 << 13;
    x2 ^= x2 >> 17;
    x2 ^= x2 << 5;
    // From state 1 the draws are 270369 and 67634689: 270369 % 16 = 1 picks cell 1, and 67634689 %
    // 10 = 9 gives a 1, since only remainder 0 gives a 2.
    const int cell = year5000::spawnTile(c);
    EXPECT_EQ(cell, static_cast<int>(x1 % 16));
    EXPECT_EQ(c.cells[cell], x2 % 10 == 0 ? 2 : 1);
    EXPECT_EQ(c.rngState, x2);
}

TEST(Year5000Rules, TwoThousandFortyEightPairsAreNoMove) {
    Board b;
    // A full board without equal neighbours except two 2048 tiles.
    const std::array<int, 16> cells = {2048, 2048, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1};
    b.cells = cells;
    EXPECT_FALSE(year5000::canMove(b));
    // The top row becomes 4 4 2048 2, so the two 4s are the one merge open on a full board.
    b.cells[2] = 2048;
    b.cells[1] = 4;
    b.cells[0] = 4;
    EXPECT_TRUE(year5000::canMove(b));
    Board full;
    full.over = true;
    const year5000::MoveResult r = year5000::slide(full, year5000::Left);
    EXPECT_FALSE(r.moved);
    EXPECT_TRUE(r.over);
}

TEST(Year5000Rules, NamesAndLevels) {
    EXPECT_EQ(year5000::eraName(1), "夏");
    EXPECT_EQ(year5000::eraName(2048), "清");
    EXPECT_EQ(year5000::eraName(3), "");
    EXPECT_EQ(year5000::eraName(4096), "");
    EXPECT_EQ(year5000::eraName(0), "");
    // The level is the exponent, 1024 = 2^10; a value that is no power of two gives -1.
    EXPECT_EQ(year5000::tileLevel(1024), 10);
    EXPECT_EQ(year5000::tileLevel(-4), -1);
    EXPECT_EQ(year5000::tileLevel(6), -1);
    EXPECT_EQ(year5000::splitText("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(year5000::splitText("", ';'), (std::vector<std::string>{""}));
}

}  // namespace year5000_rules_test
