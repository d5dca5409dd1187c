/*
 * Tests the jieqi computer player, which takes black throughout. scoreRoot rates the root moves
 * best first, and chooseMove picks among those within kNearBest of the top, using at most one draw
 * from the caller's generator. Counting generators let the tests check that number as well as the
 * move. Victim keys and move ordering are checked separately, and the last test plays whole games
 * against random red moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "games/board/jieqi/jieqi.h"

namespace jieqi_ai_test {

using jieqi::Cell;
using jieqi::Move;
using jieqi::Position;

// Cells run row by row, nine to a row, so (9, 4) is 85. Black's king starts from row 0 and red's
// from row 9.
constexpr int cell(int row, int col) { return row * 9 + col; }

Position dealt(std::uint32_t seed) {
    core::CountedRng rng(seed);
    Position p;
    jieqi::deal(p, rng);
    return p;
}

bool isLegal(const Position& p, Move m) {
    const auto moves = jieqi::legalMoves(p);
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

TEST(JieqiComputer, RefusesOutOfTurnWithoutDrawing) {
    const Position p = dealt(3);  // red to move
    core::CountedRng rng(1);
    // A recognisable value set beforehand, so that a refusal that wrote to out would show.
    Move out{7, 7};
    EXPECT_FALSE(jieqi::chooseMove(p, jieqi::kBlack, &rng, out));
    EXPECT_EQ(out, (Move{7, 7}));
    EXPECT_EQ(rng.count(), 0u);
}

TEST(JieqiComputer, SingleMoveTakesNoDraw) {
    // Black's king alone in a corner of its palace with one free square.
    Position p;
    p.cells[static_cast<std::size_t>(cell(0, 3))] = Cell{jieqi::kBlack, jieqi::kKing, false};
    // On file 5 the red king faces neither file 3 nor file 4, so it takes no square from the black
    // king. Only the rook on row 1 does, which leaves (0, 4).
    p.cells[static_cast<std::size_t>(cell(9, 5))] = Cell{jieqi::kRed, jieqi::kKing, false};
    p.cells[static_cast<std::size_t>(cell(2, 8))] = Cell{jieqi::kRed, jieqi::kRook, false};  // covers row 2
    p.cells[static_cast<std::size_t>(cell(1, 0))] = Cell{jieqi::kRed, jieqi::kRook, false};  // covers (1,3)
    p.sideToMove = jieqi::kBlack;
    // Guards the setup: the draw count below means something only if there is nothing to choose
    // between.
    ASSERT_EQ(jieqi::legalMoves(p).size(), 1u);
    core::CountedRng rng(1);
    Move out;
    ASSERT_TRUE(jieqi::chooseMove(p, jieqi::kBlack, &rng, out));
    EXPECT_EQ(out, (Move{cell(0, 3), cell(0, 4)}));
    EXPECT_EQ(rng.count(), 0u);
}

TEST(JieqiComputer, HiddenIdentitiesDoNotChangeTheChoice) {
    for (std::uint32_t seed : {1u, 5u, 11u}) {
        Position a = dealt(seed);
        a.sideToMove = jieqi::kBlack;
        Position b = a;
        // Every face-down piece of b becomes a red pawn.
        for (Cell& c : b.cells)
            if (c.hidden) c = Cell{jieqi::kRed, jieqi::kPawn, true};
        // Equal seeds, so that a differing move could come only from the positions.
        core::CountedRng ra(seed * 7), rb(seed * 7);
        Move ma, mb;
        ASSERT_TRUE(jieqi::chooseMove(a, jieqi::kBlack, &ra, ma));
        ASSERT_TRUE(jieqi::chooseMove(b, jieqi::kBlack, &rb, mb));
        EXPECT_EQ(ma, mb);
        EXPECT_EQ(ra.count(), rb.count());
        EXPECT_LE(ra.count(), 1u);
    }
}

TEST(JieqiComputer, PicksWithinTheNearBestWindow) {
    std::mt19937 pick(5);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        Position p = dealt(seed);
        // A few random plies into the game, then black to move.
        for (int ply = 0; ply < 6 && !p.over; ++ply) {
            const auto moves = jieqi::legalMoves(p);
            jieqi::playMove(p, moves[pick() % moves.size()]);
        }
        // Red moves first, so after six plies it is red's turn again; one more ply hands the move
        // to black.
        if (p.over || p.sideToMove != jieqi::kBlack) jieqi::playMove(p, jieqi::legalMoves(p).front());
        if (p.over || p.sideToMove != jieqi::kBlack) continue;
        const auto scored = jieqi::scoreRoot(p);
        ASSERT_FALSE(scored.empty());
        // Counts the moves after the best that are still inside the window, relying on the list
        // being sorted from best to worst. Zero means the best stands alone and no draw is made;
        // otherwise exactly one draw selects among near + 1 moves.
        std::size_t near = 0;
        while (near + 1 < scored.size() && scored[near + 1].score >= scored[0].score - jieqi::kNearBest) ++near;
        for (std::uint32_t r = 1; r <= 5; ++r) {
            core::CountedRng rng(r);
            Move out;
            ASSERT_TRUE(jieqi::chooseMove(p, jieqi::kBlack, &rng, out));
            EXPECT_EQ(rng.count(), near > 0 ? 1u : 0u);
            EXPECT_TRUE(isLegal(p, out));
            // The move is looked up by value and judged by its score, since different seeds may
            // rightly pick different moves from the window.
            const auto it = std::find_if(scored.begin(), scored.end(), [&](const jieqi::ScoredMove& s) { return s.move == out; });
            ASSERT_NE(it, scored.end());
            EXPECT_GE(it->score, scored[0].score - jieqi::kNearBest);
        }
        // Without a generator the best is played.
        Move best;
        ASSERT_TRUE(jieqi::chooseMove(p, jieqi::kBlack, nullptr, best));
        EXPECT_EQ(best, scored[0].move);
    }
}

TEST(JieqiComputer, PrefersMateAndOrdersCaptures) {
    // Black mates at once with the rook down the first file.
    Position p;
    p.cells[static_cast<std::size_t>(cell(9, 4))] = Cell{jieqi::kRed, jieqi::kKing, false};
    p.cells[static_cast<std::size_t>(cell(0, 3))] = Cell{jieqi::kBlack, jieqi::kKing, false};
    // This rook mates by going to (9, 0), where it checks along row 9 while the other rook holds
    // row 8.
    p.cells[static_cast<std::size_t>(cell(5, 0))] = Cell{jieqi::kBlack, jieqi::kRook, false};
    p.cells[static_cast<std::size_t>(cell(8, 8))] = Cell{jieqi::kBlack, jieqi::kRook, false};
    p.sideToMove = jieqi::kBlack;
    // (Stalemating the red king with the rook on the e-file wins as well.)
    const auto scored = jieqi::scoreRoot(p);
    ASSERT_FALSE(scored.empty());
    EXPECT_EQ(scored[0].score, jieqi::kMateScore + 1);
    // More than one move wins, so each seed's choice is played out and judged by the result rather
    // than by a fixed move.
    for (std::uint32_t r = 1; r <= 4; ++r) {
        core::CountedRng rng(r);
        Move out;
        ASSERT_TRUE(jieqi::chooseMove(p, jieqi::kBlack, &rng, out));
        Position after = p;
        jieqi::playMove(after, out);
        EXPECT_TRUE(after.over);
        EXPECT_EQ(after.winner, jieqi::kBlack);
    }

    // Victim keys: a face-down piece ranks below rook, cannon and horse and
    // above advisor, elephant and pawn.
    Position q;
    // No piece is put on this cell, as the key comes from what stands on the target.
    const int from = cell(5, 4);
    // The face-down pawn must score 150, the key for any face-down piece, and so rank above the
    // open advisor at 120.
    const struct {
        int to;
        Cell victim;
        int key;
    } victims[] = {
        {cell(4, 4), Cell{jieqi::kBlack, jieqi::kRook, false}, 600},
        {cell(5, 3), Cell{jieqi::kBlack, jieqi::kHorse, false}, 280},
        {cell(6, 4), Cell{jieqi::kBlack, jieqi::kPawn, true}, 150},
        {cell(5, 5), Cell{jieqi::kBlack, jieqi::kAdvisor, false}, 120},
    };
    std::vector<Move> moves;
    for (const auto& v : victims) {
        q.cells[static_cast<std::size_t>(v.to)] = v.victim;
        EXPECT_EQ(jieqi::victimKey(q, {from, v.to}), v.key);
        moves.push_back({from, v.to});
    }
    // Put in front so that the list arrives out of order: the quiet move has to sink from first
    // place to last.
    moves.insert(moves.begin(), Move{from, cell(7, 7)});  // empty: key 0
    const auto ordered = jieqi::orderMoves(q, moves);
    std::vector<int> keys;
    for (const Move& m : ordered) keys.push_back(jieqi::victimKey(q, m));
    EXPECT_EQ(keys, (std::vector<int>{600, 280, 150, 120, 0}));
}

TEST(JieqiComputer, SoakAgainstRandomPlay) {
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        // The deal and the computer have separate generators, so ai.count() grows only through
        // chooseMove.
        core::CountedRng deal(seed), ai(seed + 100);
        Position p;
        jieqi::deal(p, deal);
        std::mt19937 player(seed);
        int plies = 0;
        // The cap of 2511 plies only keeps a game from running on; the check after the loop
        // requires the game to have ended by its own rules.
        while (!p.over && plies < 31 * 81) {
            Move m;
            if (p.sideToMove == jieqi::kRed) {
                const auto moves = jieqi::legalMoves(p);
                ASSERT_FALSE(moves.empty());
                m = moves[player() % moves.size()];
            } else {
                // The count runs on through the whole game, so the draws of one move are the
                // difference.
                const std::uint64_t before = ai.count();
                ASSERT_TRUE(jieqi::chooseMove(p, jieqi::kBlack, &ai, m));
                EXPECT_LE(ai.count() - before, 1u);
                ASSERT_TRUE(isLegal(p, m)) << "seed " << seed << " ply " << plies;
            }
            jieqi::playMove(p, m);
            ++plies;
        }
        EXPECT_TRUE(p.over) << seed;
        EXPECT_FALSE(p.reason.empty());
    }
}

}  // namespace jieqi_ai_test
