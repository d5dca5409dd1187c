// Reversi: the opening moves, turning stones in every bracketing direction,
// the computer's ties and draws, the search's pruning keeping the plain
// minimax values, perft against published counts and an independent
// generator, and seeded computer games to the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/board/reversi/reversi.h"
#include "games/board/reversi/reversi_engine.h"

namespace reversi_test {

using reversi::Board;
using reversi::Move;
using reversi::kBlack;
using reversi::kWhite;

// Rows of eight characters: '.' empty, 'b' black, 'w' white.
Board parse(const std::vector<std::string>& rows) {
    // Cell (r, c) is stored at r * 8 + c, so (3,4) is cell 28. The lookup has no bounds check:
    // callers pass at least eight rows of eight characters, and a character other than 'b' or 'w'
    // reads as empty.
    Board b{};
    for (std::size_t r = 0; r < 8; ++r)
        for (std::size_t c = 0; c < 8; ++c)
            b[r * 8 + c] = rows[r][c] == 'b' ? kBlack : rows[r][c] == 'w' ? kWhite : reversi::kEmpty;
    return b;
}

TEST(ReversiRules, BlackOpensOnFourCellsInOrder) {
    const std::vector<Move> moves = reversi::legalMoves(reversi::openingBoard(), kBlack);
    // Pairs are row then column. Vector equality also compares the order, which matters because a
    // choice without a random source takes the first of the tied moves.
    const std::vector<Move> expected{{2, 3}, {3, 2}, {4, 5}, {5, 4}};
    EXPECT_EQ(moves, expected);
}

TEST(ReversiRules, PlacementsTurnEveryBracketedLineUpToTheFirstOwnStone) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int row, column;
        std::vector<std::string> after;
    };
    // In the first case black lands on (3,4): (2,4) is closed off by (1,4), (2,3) by (1,2), and
    // (3,5) with (3,6) by (3,7). To the left the neighbour is already black, so (3,1) and (3,2)
    // stay white although (3,0) is black too. In the second case (5,4) alone is turned.
    const Case cases[] = {
        {"three directions, each stopped at the first black stone",
         {"........",
          "..b.b...",
          "...ww...",
          "bwwb.wwb",
          "........",
          "........",
          "........",
          "........"},
         3, 4,
         {"........",
          "..b.b...",
          "...bb...",
          "bwwbbbbb",
          "........",
          "........",
          "........",
          "........"}},
        {"lines to the edge or to an empty cell turn nothing",
         {"........",
          "........",
          "........",
          "........",
          "....w...",
          "wwwbw.w.",
          "....w...",
          "....w..."},
         5, 5,
         {"........",
          "........",
          "........",
          "........",
          "....w...",
          "wwwbbbw.",
          "....w...",
          "....w..."}},
    };
    for (const Case& c : cases) {
        Board b = parse(c.before);
        ASSERT_TRUE(reversi::isLegalMove(b, c.row, c.column, kBlack)) << c.what;
        reversi::applyMove(b, c.row, c.column, kBlack);
        EXPECT_EQ(b, parse(c.after)) << c.what;
    }
    // Not bracketing anything, on a stone, off the board: not legal.
    const Board open = reversi::openingBoard();
    EXPECT_FALSE(reversi::isLegalMove(open, 2, 2, kBlack));
    EXPECT_FALSE(reversi::isLegalMove(open, 3, 3, kBlack));
    EXPECT_FALSE(reversi::isLegalMove(open, -1, 3, kBlack));
    EXPECT_FALSE(reversi::isLegalMove(open, 8, 3, kBlack));
}

TEST(ReversiComputer, OneMoveTakesNoDrawAndTiesTakeOne) {
    // White's only move is (0,2).
    const Board single = parse({"wb......", "........", "........", "........", "........", "........", "........",
                                "........"});
    core::CountedRng rng(3);
    const std::vector<Move> moves = reversi::legalMoves(single, kWhite);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(reversi::chooseAiMove(single, moves, &rng), (Move{0, 2}));
    // A single candidate leaves nothing to choose, so no draw may be used up; an extra one would
    // shift later choices made from the same seed.
    EXPECT_EQ(rng.count(), 0u);
    // No reply: the move is scored by the disc difference right after it.
    EXPECT_EQ(reversi::rootValue(single, Move{0, 2}), 3);

    // The opening is symmetric: white's four answers tie, one draw picks.
    const Board open = reversi::openingBoard();
    const std::vector<Move> four = reversi::legalMoves(open, kWhite);
    ASSERT_EQ(four.size(), 4u);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Starting from the same seed, mirror's first below(4) predicts the index that the search
        // draws among the four tied moves.
        core::CountedRng r(seed), mirror(seed);
        EXPECT_EQ(reversi::chooseAiMove(open, four, &r), four[mirror.below(4)]);
        EXPECT_EQ(r.count(), 1u);
    }
    EXPECT_EQ(reversi::chooseAiMove(open, four, nullptr), four.front());
    EXPECT_TRUE(reversi::chooseAiMove(open, {}, &rng).none());
}

// The pruned root values equal the plain four-ply minimax on middle-game
// positions, so ties and draws are the same as without pruning.
TEST(ReversiComputer, PruningKeepsTheRootValuesExact) {
    core::CountedRng rng(21);
    for (int game = 0; game < 2; ++game) {
        Board b = reversi::openingBoard();
        int player = kBlack;
        for (int ply = 0; ply < 30; ++ply) {
            const std::vector<Move> moves = reversi::legalMoves(b, player);
            // A side without a move ends the game instead of passing, so the colours strictly
            // alternate: black has the even plies and white the odd ones, which is why 7 and 21
            // are sampled.
            if (moves.empty()) break;
            if (player == kWhite && (ply == 7 || ply == 21)) {
                for (const Move& m : moves) {
                    Board copy = b;
                    reversi::applyMove(copy, m.row, m.column, kWhite);
                    const std::vector<Move> replies = reversi::legalMoves(copy, kBlack);
                    // With no black reply the line stops after one ply and this static value
                    // stands as the expected result.
                    int plain = reversi::evaluate(copy);
                    if (!replies.empty()) {
                        plain = INT32_MAX;
                        for (const Move& r : replies) {
                            Board reply = copy;
                            reversi::applyMove(reply, r.row, r.column, kBlack);
                            // White's move and black's reply are two plies and this search adds
                            // two more with white to choose, which makes four. Black keeps the
                            // smallest value.
                            plain = std::min(plain, reversi::minimax(reply, 2, true));
                        }
                    }
                    EXPECT_EQ(reversi::rootValue(b, m), plain) << "game " << game << " ply " << ply;
                }
            }
            const Move m = moves[rng.below(static_cast<std::uint32_t>(moves.size()))];
            reversi::applyMove(b, m.row, m.column, player);
            // The two colour constants add up to 3, so the subtraction swaps them.
            player = 3 - player;
        }
    }
}

// Both sides' choices on seeded middle-game positions ('X' black, 'O'
// white): the first tied move without a random source, the move a seeded
// source picks and its number of draws. Pinned from the plain board-array
// search, so that a faster one is seen to choose exactly the same.
TEST(ReversiComputer, ChoicesOnFixedPositionsArePinned) {
    struct Pick {
        // The first pair is the answer without a random source, the second with the seeded one. In
        // {1, 2, 3, 5, 1} the first tied move is (1,2) and one draw lands on (3,5). Where draws is
        // 0 there was no tie to settle, so both pairs agree.
        int row, column, drawnRow, drawnColumn, draws;
    };
    struct Case {
        const char* cells;
        int seed;
        Pick white, black;
    };
    const Case cases[] = {
        {".....O.....XO....O.X.....OOXX....OOXX.......XX..................", 1, {1, 2, 3, 5, 1}, {4, 0, 4, 0, 0}},
        {".....O...X..O.....XOOO...OXXOX....XXX.X...O..X..................", 2, {1, 2, 1, 2, 0}, {2, 6, 2, 6, 0}},
        {"..................OX..O...XXXOX..XXXOXXO...O.OX.....OO.......O..", 3, {6, 6, 6, 6, 0}, {2, 1, 6, 3, 1}},
        {".............X....OX.XX..XOOXX....OOOX.X....OXXX....XXXX.......X", 4, {1, 6, 1, 6, 1}, {1, 1, 1, 1, 1}},
        {"O........O..XO...OOOXXO...OOOOXO...OX..X.XOXXX...O..X.......X...", 5, {5, 0, 5, 7, 1}, {2, 0, 7, 0, 1}},
        {"....X......XXO....XXXO.....XXO.....OXO....XO.XOX.X.O.OOO..OOOOO.", 6, {0, 3, 0, 3, 1}, {0, 5, 0, 5, 1}},
        {"..XO....XOX......OXO.X..O.XOXXX..OXXO....OXXOO...O.OXO....X.OOOO", 7, {3, 1, 3, 1, 0}, {5, 0, 6, 6, 1}},
        {"....OOO.X..XOOX..XXXOX...XOXX...XO.XOOOO.OXOX....OXXOO...OX.O...", 8, {7, 3, 7, 3, 0}, {7, 0, 7, 0, 0}},
        {"......OXOO...OX..OOXOX...XOXXX....XOXXOO.OXXXXXX..XXOXXX.OX.OX..", 9, {7, 6, 7, 6, 1}, {3, 7, 3, 7, 0}},
        {"O.OOX.X..OOXOX...OOXOOX.XXXOOO.XXXXXXOX.X.OOXO...OOOOO.....O.O..", 10, {0, 5, 5, 7, 1}, {7, 4, 7, 4, 0}},
        {".X.O.O.OO.XOOOO.OOXXOO..OXOXXOO.OXOOOOOOOX.XXX..OXXXXXX.O..O....", 11, {6, 7, 7, 1, 1}, {1, 7, 3, 7, 1}},
        {"..OO...XXXOXXXXX..O.XXXOOOOOXXX..OOOOOXX.XOXOOXXXXXOOOX..XOOO...", 12, {2, 3, 2, 3, 0}, {7, 5, 7, 5, 0}},
        {"...XX...O..XX.XOOOOXOXX.OOOXXOX.OOOXXOXXOOXO.XXXOXXXXXXX.OXXXXXX", 13, {5, 4, 5, 4, 0}, {7, 0, 7, 0, 0}},
        {"..OOOXXX.OOOXXXX.OXXOXOXXOXXXXOXO.OXXXOX..XOOXOX.XXXXXXX..OOOXXX", 14, {2, 0, 7, 1, 1}, {7, 1, 7, 1, 0}},
        {".........O.......XOX.......OOO.....XO.......XX.......X..........", 15, {6, 6, 6, 6, 0}, {0, 0, 0, 0, 0}},
        {"....................O....XXXXX..OXOOO...XX.OX...................", 16, {2, 0, 2, 0, 0}, {1, 3, 1, 3, 0}},
    };
    for (const Case& c : cases) {
        Board b{};
        for (std::size_t i = 0; i < 64; ++i) b[i] = c.cells[i] == 'X' ? kBlack : c.cells[i] == 'O' ? kWhite : 0;
        for (const auto& [player, want] : {std::pair{kWhite, c.white}, std::pair{kBlack, c.black}}) {
            // A new generator for each side starts the count at zero and keeps black's pick
            // independent of white's draws.
            core::CountedRng rng(static_cast<std::uint32_t>(c.seed));
            EXPECT_EQ(reversi::chooseMoveFor(b, player, nullptr), (Move{want.row, want.column})) << c.cells;
            EXPECT_EQ(reversi::chooseMoveFor(b, player, &rng), (Move{want.drawnRow, want.drawnColumn})) << c.cells;
            EXPECT_EQ(rng.count(), static_cast<std::uint64_t>(want.draws)) << c.cells;
        }
    }
}

TEST(ReversiComputer, MinimaxEndsALineAtASideWithoutMoves) {
    // Black has no move here; the line ends with the disc difference.
    const Board b = parse({"wb......", "........", "........", "........", "........", "........", "........",
                           "........"});
    ASSERT_TRUE(reversi::legalMoves(b, kBlack).empty());
    // One stone each gives 0. Passing the turn to white instead would let it turn the last black
    // stone from (0,2) and score 3, so the result tells the two behaviours apart.
    EXPECT_EQ(reversi::minimax(b, 3, false), 0);
}

// An independent generator: bitboards and shifts.
namespace bits {
using U = std::uint64_t;
constexpr U kNotA = 0xfefefefefefefefeull;  // no stone in column 0
constexpr U kNotH = 0x7f7f7f7f7f7f7f7full;  // no stone in column 7

// Moves every stone in x one step. A sideways or diagonal step can wrap round the edge: bit 7
// shifted left by 1 lands on bit 8, column 0 of the next row, and the mask drops it. Vertical
// steps need no mask because stones leaving the board fall out of the 64 bits.
U shift(U x, int d) {
    switch (d) {
        case 0: return x << 8;
        case 1: return x >> 8;
        case 2: return (x << 1) & kNotA;
        case 3: return (x >> 1) & kNotH;
        case 4: return (x << 9) & kNotA;
        case 5: return (x << 7) & kNotH;
        case 6: return (x >> 7) & kNotA;
        default: return (x >> 9) & kNotH;
    }
}

U moves(U own, U other) {
    U out = 0;
    const U empty = ~(own | other);
    for (int d = 0; d < 8; ++d) {
        U run = shift(own, d) & other;
        // The first step plus these five cover six stones, the longest line that fits between two
        // closing stones in a row of eight.
        for (int k = 0; k < 5; ++k) run |= shift(run, d) & other;
        out |= shift(run, d) & empty;
    }
    return out;
}

U flips(U own, U other, U square) {
    U out = 0;
    for (int d = 0; d < 8; ++d) {
        U line = 0, x = shift(square, d);
        // A stone stepping off the board turns x into 0, which ends the loop and then fails the
        // test against own, so a line running to the edge is dropped.
        while (x & other) {
            line |= x;
            x = shift(x, d);
        }
        if (x & own) out |= line;
    }
    return out;
}

std::uint64_t perft(U own, U other, int depth, bool passed) {
    if (depth == 0) return 1;
    U m = moves(own, other);
    // A pass uses up one ply and hands over the turn. A second pass in a row ends the game, which
    // counts as one leaf whatever depth is left.
    if (!m) return passed ? 1 : perft(other, own, depth - 1, true);
    std::uint64_t n = 0;
    while (m) {
        // Isolates the lowest set bit: 1100 gives 0100. The xor below then removes it, so the loop
        // visits each legal cell once.
        const U sq = m & (~m + 1);
        m ^= sq;
        const U f = flips(own, other, sq);
        // The sides swap here: the opponent, less its turned stones, becomes the side to move, and
        // the mover gains those stones and the new one.
        n += perft(other ^ f, own | f | sq, depth - 1, false);
    }
    return n;
}
}  // namespace bits

TEST(ReversiRules, PerftMatchesPublishedCountsAndAnIndependentGenerator) {
    const Board open = reversi::openingBoard();
    const std::uint64_t published[] = {4, 12, 56, 244};
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(reversi::perft(open, kBlack, d), published[d - 1]) << "depth " << d;
    bits::U black = 0, white = 0;
    // Cell i becomes bit i, the layout that the shifts by 8 for a row and by 1 for a column rely
    // on.
    for (int i = 0; i < 64; ++i) {
        if (open[static_cast<std::size_t>(i)] == kBlack) black |= 1ull << i;
        if (open[static_cast<std::size_t>(i)] == kWhite) white |= 1ull << i;
    }
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(reversi::perft(open, kBlack, d), bits::perft(black, white, d, false)) << "depth " << d;
    // This depth is held against the constant alone, as the comparison with the second generator
    // stops at six plies.
    EXPECT_EQ(reversi::perft(open, kBlack, 8), 390216u);  // published
}

// Seeded games, the computer on both sides through the engine contract.
TEST(ReversiSoak, ComputerGamesPlaceLegallyAndEndWithinSixtyPlacements) {
    for (std::uint32_t seed = 1; seed <= 1; ++seed) {
        auto state = reversi::newReversiEngine(seed, {});
        int placements = 0;
        while (!state->over()) {
            const games::Move m = state->computerMove(1);
            const std::vector<games::Move> legal = state->legalMoves();
            ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << "seed " << seed;
            ASSERT_TRUE(state->apply(m).ok);
            placements += !m.isPass();
            // The board has 64 cells and four opening stones, which leaves 60 to fill. Passes are
            // not counted.
            ASSERT_LE(placements, 60);
            EXPECT_EQ(state->invariant(), "") << "seed " << seed;
        }
        const games::Outcome o = state->outcome();
        // A placement adds one stone and turning only changes colours, so the two scores must sum
        // to the opening four plus the placements.
        EXPECT_EQ(o.scores[0] + o.scores[1], 4 + placements);
    }
}

TEST(ReversiEngine, APassOnlyWhenNothingElseAndRefusalsChangeNothing) {
    auto state = reversi::newReversiEngine(1, {});
    const std::string before = state->text();
    // Black has four moves here, so a pass is refused. The next two refusals differ: (2,2) names a
    // cell but brackets nothing, while a single coordinate does not name a cell at all.
    EXPECT_EQ(state->apply(games::Move::pass()).reason, "pass");
    EXPECT_EQ(state->apply(games::Move::of(0, {2, 2})).reason, "illegal");
    EXPECT_EQ(state->apply(games::Move::of(0, {2})).reason, "shape");
    EXPECT_EQ(state->text(), before);
    ASSERT_TRUE(state->apply(games::Move::of(0, {2, 3})).ok);
    EXPECT_EQ(state->currentSeat(), 1);
}

}  // namespace reversi_test
