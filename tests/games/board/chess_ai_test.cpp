// The chess computer: mates found and tied, lost positions drawn among,
// determinism, and a seeded soak against random white.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <random>
#include <vector>

#include "support/chess_fen.h"
#include "games/board/chess/chess.h"
#include "games/board/chess/chess_engine.h"
#include "rules/records.h"

namespace chess_ai_test {

using chess::Board;
using chess::Move;
using chess_test::fromFen;

// Black's root score of a move: white's best reply searched two more plies.
int rootScore(const Board& b, const Move& m) {
    Board after = b;
    chess::applyMove(after, m);
    const std::vector<Move> replies = chess::legalMoves(after);
    if (replies.empty()) return chess::inCheck(after, after.side) ? -chess::kMateScore : 0;
    int best = INT_MIN;
    for (const Move& r : replies) {
        Board child = after;
        chess::applyMove(child, r);
        best = std::max(best, chess::alphaBeta(child, 1, INT_MIN, INT_MAX, false));
    }
    return best;
}

TEST(ChessAi, MatingMovesScoreLowestAndAreChosen) {
    // After 1.f3 e5 2.g4 black mates with Qh4; mates in two tie with it.
    const Board b = fromFen("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
    const std::vector<Move> moves = chess::legalMoves(b);
    const Move qh4{3, 39, 0, 0};
    ASSERT_NE(std::find(moves.begin(), moves.end(), qh4), moves.end());
    EXPECT_EQ(rootScore(b, qh4), -chess::kMateScore);
    std::vector<Move> mating;
    for (const Move& m : moves)
        if (rootScore(b, m) == -chess::kMateScore) mating.push_back(m);
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        core::CountedRng rng(seed);
        const Move chosen = chess::chooseAiMove(b, moves, &rng);
        EXPECT_NE(std::find(mating.begin(), mating.end(), chosen), mating.end()) << chess::moveText(chosen);
        EXPECT_EQ(rng.count(), mating.size() > 1 ? 1u : 0u);
    }
}

TEST(ChessAi, AllLostMovesTieAndOneDrawPicks) {
    // Every black move allows Rd8 mate: three moves all scored +100000.
    const Board b = fromFen("k7/7p/1K6/8/8/8/8/3R4 b - - 0 1");
    const std::vector<Move> moves = chess::legalMoves(b);
    ASSERT_EQ(moves.size(), 3u);
    for (const Move& m : moves) EXPECT_EQ(rootScore(b, m), chess::kMateScore) << chess::moveText(m);
    for (std::uint32_t seed : {4u, 5u, 6u}) {
        core::CountedRng rng(seed);
        std::mt19937 same(seed);
        const Move chosen = chess::chooseAiMove(b, moves, &rng);
        EXPECT_EQ(rng.count(), 1u);
        EXPECT_EQ(chosen, moves[static_cast<std::uint32_t>(same()) % 3u]);
    }
    EXPECT_EQ(chess::chooseAiMove(b, moves, nullptr), moves.front());
    EXPECT_EQ(chess::chooseAiMove(b, {}, nullptr).from, -1);
}

TEST(ChessAi, StalemateIsChosenOnlyWhenNothingScoresLower) {
    // Black queen can stalemate the bare white king (score 0) or keep a
    // winning material edge (far below 0): it keeps the edge.
    const Board b = fromFen("7K/8/5k2/8/8/8/8/6q1 b - - 0 1");
    core::CountedRng rng(7);
    const Move chosen = chess::chooseAiMove(b, chess::legalMoves(b), &rng);
    Board after = b;
    chess::applyMove(after, chosen);
    EXPECT_NE(chess::status(after), chess::Status::Stalemate) << chess::moveText(chosen);
    EXPECT_LT(rootScore(b, chosen), 0);
}

// Seeded random white against the computer through the engine contract.
TEST(ChessAi, SoakAgainstRandomWhiteEndsByTheRules) {
    const char* soak = std::getenv("ORINVALE_SOAK");
    const std::uint32_t games = soak && std::string(soak) == "deep" ? 20u : 1u;
    for (std::uint32_t seed = 11; seed < 11 + games; ++seed) {
        auto game = chess::newChessEngine(seed, {});
        auto again = chess::newChessEngine(seed, {});
        std::mt19937 pick(seed);
        int plies = 0;
        while (!game->over() && plies < 3000) {
            const std::vector<games::Move> legal = game->legalMoves();
            ASSERT_FALSE(legal.empty());
            games::Move m;
            if (game->currentSeat() == 0) {
                m = legal[pick() % legal.size()];
            } else {
                m = game->computerMove(3);
                ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << m.text();
                EXPECT_EQ(again->computerMove(3), m) << "same seed and moves, same choice";
            }
            ASSERT_TRUE(game->apply(m).ok);
            ASSERT_TRUE(again->apply(m).ok);
            ASSERT_EQ(game->invariant(), "");
            ++plies;
        }
        ASSERT_TRUE(game->over()) << "seed " << seed;
        EXPECT_EQ(game->text(), again->text());
    }
}

}  // namespace chess_ai_test
