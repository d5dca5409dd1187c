// Match-3 board rules: run detection and its order, the move search, collapse
// and refill, points, the instant turn, faces, and a seeded soak.
#include "games/arcade/match3/match3_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "rules/records.h"

namespace match3_rules_test {

using match3::Board;
using match3::Cell;

// Rows of digits; '.' is an empty cell.
Board boardOf(const std::vector<std::string>& rows) {
    // The loops index without a check, so a caller must give eight strings of at least eight
    // characters. Cells are stored row by row: row 2, column 3 is b[19].
    Board b{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) b[r * 8 + c] = rows[r][c] == '.' ? match3::kEmpty : rows[r][c] - '0';
    return b;
}

// (2 row + column) mod 6: no run anywhere (and no move either).
const std::vector<std::string> kCalm = {"01234501", "23450123", "45012345", "01234501",
                                        "23450123", "45012345", "01234501", "23450123"};
// (row + column) mod 6: no run and no swap that makes one.
const std::vector<std::string> kStuck = {"01234501", "12345012", "23450123", "34501234",
                                         "45012345", "50123450", "01234501", "12345012"};

// Keeps the order of the list, which matters because findMatches is compared element by element,
// not as a set.
std::vector<Cell> cells(std::initializer_list<std::pair<int, int>> list) {
    std::vector<Cell> out;
    for (auto [r, c] : list) out.push_back({r, c});
    return out;
}

// The expected lists pin the order: horizontal runs come first, each from its right end to its
// left, then vertical runs from the bottom up. A cell shared by two runs is listed once. In the L
// shape, row 0 gives (0,2), (0,1), (0,0), so column 0 adds just (2,0) and (1,0).
TEST(Match3Rules, FindMatchesListsRunsInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Cell> expected;
    };
    const std::vector<Case> cases = {
        {"bottom row from the right",
         {"01234501", "23450123", "45012345", "01234501", "23450123", "45012345", "01234501", "33350123"},
         cells({{7, 2}, {7, 1}, {7, 0}})},
        {"L shape",
         {"111.....", "1.......", "1.......", "........", "........", "........", "........", "........"},
         cells({{0, 2}, {0, 1}, {0, 0}, {2, 0}, {1, 0}})},
        {"T shape",
         {"222.....", ".2......", ".2......", "........", "........", "........", "........", "........"},
         cells({{0, 2}, {0, 1}, {0, 0}, {2, 1}, {1, 1}})},
        {"plus of two runs of five",
         {"........", "...4....", "...4....", ".44444..", "...4....", "...4....", "........", "........"},
         cells({{3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 1}, {5, 3}, {4, 3}, {2, 3}, {1, 3}})},
        {"two runs split by another kind",
         {"55515550", "........", "........", "........", "........", "........", "........", "........"},
         cells({{0, 2}, {0, 1}, {0, 0}, {0, 6}, {0, 5}, {0, 4}})},
        {"empty cells never run", kCalm, {}},
    };
    for (const Case& c : cases) {
        const Board b = boardOf(c.rows);
        EXPECT_EQ(match3::findMatches(b), c.expected) << c.name;
    }
    // Here all 64 neighbours are equal, so a run search that compared values without leaving out
    // kEmpty would report the whole board.
    Board empty{};
    empty.fill(match3::kEmpty);
    EXPECT_TRUE(match3::findMatches(empty).empty());
}

TEST(Match3Rules, MoveSearchTriesTheRightNeighbourFirstAndLeavesTheBoard) {
    // Both swaps of (2,2) match: right makes a column of 2s at column 2, down
    // a row of 2s on row 2. No earlier pair matches.
    const Board b = boardOf({"01234501", "23450123", "45022345", "01234501", "23250123", "45012345", "01234501",
                             "23450123"});
    // A run already on the board would make matchesAfter true for swaps that do nothing, so the
    // board has to start without one.
    ASSERT_TRUE(match3::findMatches(b).empty());
    // Tries the swap on its own copy, so b stays the reference for the later comparisons.
    auto matchesAfter = [&](Cell a, Cell c) {
        Board copy = b;
        match3::swapCells(copy, a, c);
        return !match3::findMatches(copy).empty();
    };
    // Shows that the downward swap is a valid answer too. Without this, getting (2,3) below would
    // say nothing about which neighbour is tried first.
    ASSERT_TRUE(matchesAfter({2, 2}, {3, 2}));
    Board search = b;
    Cell first, second;
    ASSERT_TRUE(match3::findHintMove(search, first, second));
    EXPECT_EQ(first, (Cell{2, 2}));
    EXPECT_EQ(second, (Cell{2, 3}));
    // A trial swap left in place by the search would change the player's board.
    EXPECT_EQ(search, b);
    // Rows 0 and 1 come before (2,2) in reading order. None of their swaps to the right or
    // downward may match, or the search could rightly stop there.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) {
            // Column 7 has no right neighbour, only one below.
            if (c < 7) {
                EXPECT_FALSE(matchesAfter({r, c}, {r, c + 1})) << r << "," << c;
            }
            EXPECT_FALSE(matchesAfter({r, c}, {r + 1, c})) << r << "," << c;
        }

    Board stuck = boardOf(kStuck);
    const Board stuckBefore = stuck;
    EXPECT_FALSE(match3::findHintMove(stuck, first, second));
    EXPECT_FALSE(match3::hasAnyMove(stuck));
    EXPECT_EQ(stuck, stuckBefore);
}

TEST(Match3Rules, PointsFollowTheTable) {
    // Up to three tiles each one adds 10. After that the step grows by 5 per tile: 30 + 15 = 45
    // for four, 45 + 20 = 65 for five. A negative count scores nothing.
    const int expected[] = {0, 10, 20, 30, 45, 65, 90, 120, 155, 195, 240};
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(match3::points(n), expected[n]) << n;
    EXPECT_EQ(match3::points(-2), 0);
    EXPECT_EQ(match3::levelTarget(3), 1650);
    EXPECT_EQ(match3::levelMoves(3), 40);
}

TEST(Match3Rules, CollapseDropsTilesAndStacksNewOnesAbove) {
    Board b = boardOf(kCalm);
    match3::clearCells(b, cells({{5, 2}, {6, 2}, {7, 2}, {7, 5}}));
    // Taken after the clearing and before the fall, so it still tells which kind stood in each row
    // above the gap.
    const Board before = b;
    core::CountedRng rng(7);
    const auto falls = match3::collapseAndRefill(b, rng, 1234);
    // One draw for each cleared cell, three in column 2 and one in column 5. An extra draw would
    // shift all later tiles of a seeded game.
    EXPECT_EQ(rng.count(), 4u);
    for (int v : b) EXPECT_GE(v, 0);
    // Column 2: rows 0..4 fall three rows, then three new tiles from -1, -2, -3.
    std::vector<match3::FallAnim> col2;
    for (const auto& f : falls)
        if (f.col == 2) col2.push_back(f);
    ASSERT_EQ(col2.size(), 8u);
    // Records run from the bottom up. For i = 0 the tile of row 4 lands on row 7; for i = 4 the
    // tile of row 0 lands on row 3.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(col2[i].row, 7 - i);
        EXPECT_FLOAT_EQ(col2[i].fromRow, 4.0f - i);
        EXPECT_EQ(col2[i].kind, match3::at(before, 4 - i, 2));
        EXPECT_EQ(col2[i].start, 1234u);
        EXPECT_EQ(col2[i].duration, 280);
    }
    // New tiles also fall three rows, -1 to 2, -2 to 1 and -3 to 0, so the column keeps its
    // spacing. Their kinds exist only in the refilled board, hence b and not before.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(col2[5 + i].row, 2 - i);
        EXPECT_FLOAT_EQ(col2[5 + i].fromRow, -1.0f - i);
        EXPECT_EQ(col2[5 + i].kind, match3::at(b, 2 - i, 2));
    }
    // Column 5 loses one tile at the bottom: six fall one row, one new tile.
    int col5 = 0;
    // Eight records: the tiles of rows 0 to 6 each drop by one, and a new tile takes row 0.
    for (const auto& f : falls) col5 += f.col == 5;
    EXPECT_EQ(col5, 8);
    // Untouched columns get no record.
    for (const auto& f : falls) EXPECT_TRUE(f.col == 2 || f.col == 5);
}

TEST(Match3Rules, FreshBoardsHoldNoRunAndOfferAMoveAndRepeat) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        core::CountedRng a(seed), b(seed);
        Board x{}, y{};
        match3::fillBoard(x, a);
        match3::fillBoard(y, b);
        EXPECT_EQ(x, y);
        // Equal boards are not enough: generators that had drawn a different number of times would
        // part at the next refill.
        EXPECT_EQ(a.count(), b.count());
        // The draws come in whole boards of 64 cells, also when a seed needs more than one
        // attempt.
        EXPECT_EQ(a.count() % 64, 0u);
        EXPECT_TRUE(match3::findMatches(x).empty()) << seed;
        EXPECT_TRUE(match3::hasAnyMove(x)) << seed;
        for (int v : x) EXPECT_TRUE(v >= 0 && v < 6);
    }
}

// Column 0 reads 0,2,2,4,4,5,2,2; swapping (5,0) with (5,1)=4 clears 4,4,4
// and the two 2s above fall onto the two below: a run of four.
Board cascadeBoard() {
    return boardOf({"01234501", "23450123", "25012345", "41234501", "43450123", "54012345", "21234501",
                    "23450123"});
}

TEST(Match3Rules, ASwapPlaysItsCascadeAndSpendsOneMove) {
    match3::Level level;
    core::CountedRng rng(11);
    match3::startLevel(level, rng);
    EXPECT_EQ(level.movesLeft, 30);
    EXPECT_EQ(level.target, 550);

    // Replaces only the tiles. The 30 moves and the target from startLevel stay in force.
    level.board = cascadeBoard();
    ASSERT_TRUE(match3::findMatches(level.board).empty());
    const match3::Level before = level;
    match3::Settle settle = match3::Settle::Lost;
    // Not adjacent, diagonal, or no match: nothing changes.
    EXPECT_FALSE(match3::playSwap(level, rng, {5, 0}, {5, 2}, &settle));
    EXPECT_FALSE(match3::playSwap(level, rng, {5, 0}, {6, 1}, &settle));
    // These two are adjacent, but the swap leaves no run, so it has to be taken back and must not
    // cost a move.
    EXPECT_FALSE(match3::playSwap(level, rng, {0, 0}, {0, 1}, &settle));
    EXPECT_EQ(level.board, before.board);
    EXPECT_EQ(level.movesLeft, 30);

    std::vector<int> gains;
    // After the swap column 0 reads 0,2,2,4,4,4,2,2. Clearing rows 3 to 5 drops 0,2,2 onto 2,2,
    // which puts four 2s in rows 4 to 7. The gains are therefore points(3) = 30, then points(4) =
    // 45.
    ASSERT_TRUE(match3::playSwap(level, rng, {5, 1}, {5, 0}, &settle, &gains));
    // At least two, because the random refill may happen to add further steps to the cascade.
    ASSERT_GE(gains.size(), 2u);
    EXPECT_EQ(gains[0], 30);
    EXPECT_EQ(gains[1], 45);
    EXPECT_EQ(level.movesLeft, 29);
    EXPECT_TRUE(match3::findMatches(level.board).empty());
}

TEST(Match3Rules, TheTargetIsTestedFirst) {
    match3::Level level;
    level.board = cascadeBoard();
    level.target = 550;
    level.score = 560;
    level.movesLeft = 0;
    // 560 reaches the target of 550, so the level is won although no move is left.
    EXPECT_EQ(match3::settleOutcome(level), match3::Settle::Won);
    level.score = 540;
    // The board still has a legal swap, but with no moves left and 540 points that does not help.
    EXPECT_EQ(match3::settleOutcome(level), match3::Settle::Lost);
    level.movesLeft = 3;
    EXPECT_EQ(match3::settleOutcome(level), match3::Settle::Idle);
    level.board = boardOf(kStuck);
    EXPECT_EQ(match3::settleOutcome(level), match3::Settle::NoMoves);
}

TEST(Match3Faces, SetsAreReadStrictly) {
    const std::string text = R"({"gameConfig":{"options":{"chinese":[
        ["甲","乙","丙","丁","戊"],
        ["甲","乙","丙","丁","戊",""],
        ["甲","乙","丙","丁","戊","己","庚","辛"],
        "not a set",
        ["红","蓝","绿","黄","紫","橙","粉"],
        ["子", 3, "丑","寅","卯","辰","巳"]
    ]}}})";
    const auto sets = match3::parseHanziSets(text);
    // Three of the six entries survive. A set needs six faces, one for each tile kind, so lists
    // with five are refused. In the last list the number is dropped and the six strings around it
    // are enough.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].size(), 8u);
    EXPECT_EQ(sets[1].size(), 7u);
    EXPECT_EQ(sets[2].size(), 6u);
    for (const char* bad : {"", "{", "[]", R"({"gameConfig":[]})", R"({"gameConfig":{"options":{"chinese":{}}}})"})
        EXPECT_TRUE(match3::parseHanziSets(bad).empty()) << bad;
}

TEST(Match3Faces, ChoiceDrawsInAFixedOrder) {
    // No sets: the default faces, no draw for them, a shuffled seven colours.
    core::CountedRng rng(3);
    const match3::Faces plain = match3::chooseFaces(rng, {});
    // Shuffling seven items takes six draws.
    EXPECT_EQ(rng.count(), 6u);
    EXPECT_EQ(plain.faces, match3::defaultFaces());
    std::vector<int> seen;
    for (int c : plain.colours) {
        EXPECT_TRUE(c >= 0 && c < 7);
        // Tested before c is added to seen, so a colour used twice is caught.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0);
        seen.push_back(c);
    }

    // Eight characters: one draw for the set, seven for its shuffle, six for
    // the colours; six different faces out of the eight.
    const std::vector<std::vector<std::string>> eight = {{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"}};
    core::CountedRng a(9), b(9);
    const match3::Faces fa = match3::chooseFaces(a, eight), fb = match3::chooseFaces(b, eight);
    // The set draw is spent even though there is only one set to choose from.
    EXPECT_EQ(a.count(), 1u + 7u + 6u);
    EXPECT_EQ(fa.faces, fb.faces);
    EXPECT_EQ(fa.colours, fb.colours);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NE(std::find(eight[0].begin(), eight[0].end(), fa.faces[k]), eight[0].end());
        for (int j = 0; j < k; ++j) EXPECT_NE(fa.faces[j], fa.faces[k]);
    }

    // The colour names paint their own colours, with no colour shuffle.
    const std::vector<std::vector<std::string>> colours = {{"红", "蓝", "绿", "黄", "紫", "橙", "粉"}};
    core::CountedRng c(4);
    const match3::Faces fc = match3::chooseFaces(c, colours);
    // One draw for the set and six to shuffle its seven names. The six colour draws of the other
    // cases are absent.
    EXPECT_EQ(c.count(), 1u + 6u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fc.colours[k], match3::colourIndex(fc.faces[k]));
    EXPECT_EQ(match3::colourIndex("粉"), 6);
    // Only the exact name counts; a longer word that begins with it is unknown.
    EXPECT_EQ(match3::colourIndex("红色"), -1);
}

TEST(Match3Soak, RandomLegalSwapsKeepTheBoardSound) {
    // The null test comes first because a std::string cannot be built from a null pointer. Any
    // value other than "deep" gives the short run.
    const bool deep = std::getenv("ORINVALE_SOAK") && std::string(std::getenv("ORINVALE_SOAK")) == "deep";
    const int swaps = deep ? 20000 : 2000;
    core::CountedRng rng(20240);
    // Moves are picked by a separate generator, so the choice of a move takes no draw from rng,
    // which supplies the tiles.
    std::uint32_t pick = 77;
    match3::Level level;
    match3::startLevel(level, rng);
    int restarts = 0;
    for (int i = 0; i < swaps; ++i) {
        std::vector<std::pair<Cell, Cell>> moves;
        // Looking only right and down visits each adjacent pair once.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                for (Cell n : {Cell{r, c + 1}, Cell{r + 1, c}}) {
                    if (!match3::onBoard(n.row, n.col)) continue;
                    Board copy = level.board;
                    match3::swapCells(copy, {r, c}, n);
                    if (!match3::findMatches(copy).empty()) moves.push_back({{r, c}, n});
                }
        // Also guards the modulo below, which would divide by zero on an empty list.
        ASSERT_FALSE(moves.empty()) << "swap " << i;
        // The unsigned product wraps at 32 bits by design. The low 8 bits are shifted out before
        // use, since they repeat quickly in this kind of generator.
        pick = pick * 1664525u + 1013904223u;
        const auto& m = moves[(pick >> 8) % moves.size()];
        match3::Settle settle = match3::Settle::Idle;
        ASSERT_TRUE(match3::playSwap(level, rng, m.first, m.second, &settle));
        for (int v : level.board) ASSERT_TRUE(v >= 0 && v < 6);
        ASSERT_TRUE(match3::findMatches(level.board).empty()) << "swap " << i;
        if (settle == match3::Settle::NoMoves) ++restarts;
        if (settle != match3::Settle::Idle) {
            // Won, lost or stuck: the level starts over on a new board.
            level.level = settle == match3::Settle::Won ? level.level + 1 : 1;
            match3::startLevel(level, rng);
        }
        // Checked after a possible restart, so the next round has at least one swap to pick.
        ASSERT_TRUE(match3::hasAnyMove(level.board)) << "swap " << i;
    }
    EXPECT_GE(restarts, 0);
}

}  // namespace match3_rules_test
