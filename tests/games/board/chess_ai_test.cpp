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
    // Works on a copy, so the caller can score one move after another from the same position.
    Board after = b;
    chess::applyMove(after, m);
    const std::vector<Move> replies = chess::legalMoves(after);
    // With no reply left the game is over: mate is the lowest score, the best for black, and
    // stalemate counts 0.
    if (replies.empty()) return chess::inCheck(after, after.side) ? -chess::kMateScore : 0;
    int best = INT_MIN;
    for (const Move& r : replies) {
        Board child = after;
        chess::applyMove(child, r);
        // The outer max is white's choice among replies, and black is to move in the child. The
        // window is fully open, so the result is an exact score and not a bound; the tests compare
        // these scores for equality.
        best = std::max(best, chess::alphaBeta(child, 1, INT_MIN, INT_MAX, false));
    }
    return best;
}

TEST(ChessAi, MatingMovesScoreLowestAndAreChosen) {
    // After 1.f3 e5 2.g4 black mates with Qh4; mates in two tie with it.
    const Board b = fromFen("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
    const std::vector<Move> moves = chess::legalMoves(b);
    // Squares count from a8 = 0 along each row, so d8 is 3 and h4 is 4 * 8 + 7 = 39.
    const Move qh4{3, 39, 0, 0};
    ASSERT_NE(std::find(moves.begin(), moves.end(), qh4), moves.end());
    EXPECT_EQ(rootScore(b, qh4), -chess::kMateScore);
    // The mating set is collected by score, so it also takes in the slower mates that tie with Qh4
    // without naming them here.
    std::vector<Move> mating;
    for (const Move& m : moves)
        if (rootScore(b, m) == -chess::kMateScore) mating.push_back(m);
    // Several seeds are tried because the pick among tied moves depends on the source; each pick
    // has to stay inside the mating set.
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        core::CountedRng rng(seed);
        const Move chosen = chess::chooseAiMove(b, moves, &rng);
        EXPECT_NE(std::find(mating.begin(), mating.end(), chosen), mating.end()) << chess::moveText(chosen);
        // A draw is taken just when there is a tie to break. A single best move must leave the
        // random source untouched, or later choices from the same source would shift.
        EXPECT_EQ(rng.count(), mating.size() > 1 ? 1u : 0u);
    }
}

TEST(ChessAi, AllLostMovesTieAndOneDrawPicks) {
    // Every black move allows Rd8 mate: three moves all scored +100000.
    const Board b = fromFen("k7/7p/1K6/8/8/8/8/3R4 b - - 0 1");
    const std::vector<Move> moves = chess::legalMoves(b);
    // The three are a8-b8, h7-h6 and h7-h5; the modulus in the loop below relies on this count.
    ASSERT_EQ(moves.size(), 3u);
    for (const Move& m : moves) EXPECT_EQ(rootScore(b, m), chess::kMateScore) << chess::moveText(m);
    for (std::uint32_t seed : {4u, 5u, 6u}) {
        core::CountedRng rng(seed);
        // A second generator with the same seed foretells the draw: its first output modulo 3 is
        // the index into the tied moves, in list order. The cast is there because the generator's
        // result type may be wider than 32 bits.
        std::mt19937 same(seed);
        const Move chosen = chess::chooseAiMove(b, moves, &rng);
        EXPECT_EQ(rng.count(), 1u);
        EXPECT_EQ(chosen, moves[static_cast<std::uint32_t>(same()) % 3u]);
    }
    // Without a random source the first of the tied moves is taken, so the result depends on the
    // order of the list.
    EXPECT_EQ(chess::chooseAiMove(b, moves, nullptr), moves.front());
    // An empty list is accepted and answered with a move whose from is -1, which is no square.
    EXPECT_EQ(chess::chooseAiMove(b, {}, nullptr).from, -1);
}

TEST(ChessAi, StalemateIsChosenOnlyWhenNothingScoresLower) {
    // Black queen can stalemate the bare white king (score 0) or keep a
    // winning material edge (far below 0): it keeps the edge.
    const Board b = fromFen("7K/8/5k2/8/8/8/8/6q1 b - - 0 1");
    core::CountedRng rng(7);
    // The stalemating move is g1-g6: the queen then covers g8, g7 and h7, the three squares next
    // to the king on h8, without giving check.
    const Move chosen = chess::chooseAiMove(b, chess::legalMoves(b), &rng);
    Board after = b;
    chess::applyMove(after, chosen);
    // The choice is judged twice: by the rules' own status of the resulting position, and below by
    // its score, which has to be under the 0 of a stalemate.
    EXPECT_NE(chess::status(after), chess::Status::Stalemate) << chess::moveText(chosen);
    EXPECT_LT(rootScore(b, chosen), 0);
}

// The computer's choices at one, two and three plies on fixed positions of
// both colours: the first tied move (no random source) and the move one draw
// of a seeded source picks, with the number of draws taken. Pinned from the
// plain search (board copies, generation order, full windows) so that a
// faster search is seen to choose exactly the same.
TEST(ChessAi, ChoicesOnFixedPositionsArePinned) {
    // When draws is 0 the best move stands alone, so first and drawn are the same text. When it is
    // 1 they may differ, as b5-a4 and b5-d5 do in the eighth position at two plies.
    struct Pick {
        const char* first;
        const char* drawn;
        int draws;
    };
    struct Case {
        const char* fen;
        // Indexed by plies - 1, so entry 0 is the one-ply choice.
        Pick byPlies[3];
    };
    // The FEN strings here stop after the half-move clock, so fromFen has to accept a string
    // without the full-move number.
    const Case cases[] = {
        {"nqb3r1/rB1p1k1p/5Pp1/pPP1p3/P1P2P1P/1NnKP3/2R5/2BQb1NR w - e6 0", {{"d1-e1", "d1-e1", 0}, {"d1-e1", "d1-e1", 0}, {"d1-e1", "d1-e1", 0}}},
        {"rn3r2/p2p1k1p/1p1qpp2/2P4n/2b1P1P1/B1K2P2/P1P5/R1NQ1BN1 b - - 0", {{"d6-d1", "d6-d1", 0}, {"d6-d1", "d6-d1", 0}, {"d6-d1", "d6-d1", 0}}},
        {"r1bb2n1/1k1n1pr1/p1q5/P3p2p/1P3pBP/3PPPP1/1P1KQ2R/R1B5 w - - 1", {{"g4-d7", "g4-d7", 0}, {"g4-d7", "g4-d7", 0}, {"g4-h5", "g4-h5", 0}}},
        {"1n4nr/2p3bp/1PR1k3/5pp1/3PP1P1/3PB3/r2NK1P1/5R2 b - - 1", {{"b8-c6", "b8-c6", 0}, {"b8-c6", "b8-c6", 0}, {"b8-c6", "b8-c6", 0}}},
        {"r3k3/p5qr/R3Np1b/1pP1P3/2p2P2/4P2P/1P3QPR/2BK4 b q - 2", {{"h6-f4", "h6-f4", 0}, {"g7-d7", "g7-d7", 0}, {"g7-d7", "g7-d7", 0}}},
        {"r5nr/p3pkbp/n4p2/1ppq4/2B1P2P/P1N2pN1/1PQP3P/R1B1K2R w KQ - 2", {{"c3-d5", "c3-d5", 0}, {"c4-d5", "c4-d5", 0}, {"c4-d5", "c4-d5", 0}}},
        {"1nb1k2r/r2ppp1p/1qp5/Pp4p1/P4Pn1/4P1PN/R1PP3P/b1BQKB1R w Kk - 1", {{"a5-b6", "a5-b6", 0}, {"a5-b6", "a5-b6", 0}, {"a5-b6", "a5-b6", 0}}},
        {"1nb1k1n1/r2p1pbr/pN6/1Q5p/1PPPp1p1/4PPPq/3RB2P/2B1K2R w - - 0", {{"b6-c8", "b6-c8", 0}, {"b5-a4", "b5-d5", 1}, {"b5-f5", "b5-f5", 0}}},
        {"rnb1qbn1/3pkpp1/pp5r/1N2p1Np/1p1P1PP1/B7/P1P1P1BP/R2QK2R b KQ - 1", {{"b4-a3", "b4-a3", 0}, {"d7-d5", "d7-d5", 0}, {"a6-b5", "b4-a3", 1}}},
        {"2r1k2r/4pp2/p1np4/1p2b2p/PP4P1/2P2P2/1RP2B1P/5BKn w k - 0", {{"g1-h1", "g1-h1", 0}, {"g1-h1", "g1-h1", 0}, {"g1-h1", "g1-h1", 0}}},
        {"1nbk2n1/1r1p3r/1p3p2/p1Pqp1pP/P1P2P2/1Q2B3/3NP1BP/RN1K2R1 w - - 0", {{"g2-d5", "g2-d5", 0}, {"g2-d5", "g2-d5", 0}, {"g2-d5", "g2-d5", 0}}},
        {"1nbqkbnr/rp1ppp1p/p1p5/6pQ/4P3/6P1/PPPPBP1P/RNB1K1NR w KQk - 2", {{"h5-g5", "h5-g5", 0}, {"h5-g5", "h5-g5", 0}, {"h5-g5", "h5-g5", 0}}},
        {"2bqk2r/1ppp3n/4p2N/8/N2P2Pp/1p2P1Q1/P1PKBP1P/2bR3n w k - 1", {{"d2-c1", "d1-c1", 1}, {"d2-c1", "d1-c1", 1}, {"d2-c1", "d1-c1", 1}}},
        {"rn2qbn1/1pp2k1r/5p1p/p3p3/3P2PQ/Nb1PPK1N/P6P/R4B1R b - - 1", {{"f8-a3", "f8-a3", 0}, {"b3-d5", "b3-d5", 0}, {"b3-d5", "b3-d5", 0}}},
        {"r1bN1b2/p3k1rp/1pp1pp2/1Pnp1n1P/4qP2/6P1/P2PQ2R/RNB2K2 w - - 3", {{"e2-e4", "e2-e4", 0}, {"d8-c6", "d8-c6", 0}, {"d8-c6", "d8-c6", 0}}},
        {"rnb1k1nr/1pp3pp/p7/3qp3/4p3/N2Q2P1/PP1P1P1P/RBBK2NR w k - 2", {{"d3-d5", "d3-d5", 0}, {"d3-d5", "d3-d5", 0}, {"d3-d5", "d3-d5", 0}}},
        {"rnb1kbnr/3pp1pp/p1p4B/1p3p1q/1P1P4/2P2N2/P2QPPPP/2K1RBNR b kq - 3", {{"g8-h6", "g7-h6", 1}, {"g7-h6", "g7-h6", 0}, {"g8-h6", "g7-h6", 1}}},
        {"2r1kb1r/pbqppp1p/1pB3p1/n4P2/1Pp3n1/2P5/P2PP2P/NRBQK1NR w Kk - 0", {{"c6-b7", "c6-b7", 0}, {"c6-b7", "c6-b7", 0}, {"c6-b7", "c6-b7", 0}}},
        {"r2qkb1r/ppp1ppp1/2n2n1p/1N5P/3p4/PP1b3R/2PPP1K1/R1BQ1BN1 w kq - 1", {{"c2-d3", "e2-d3", 1}, {"c2-d3", "e2-d3", 1}, {"c2-d3", "e2-d3", 1}}},
        {"1rbqkb2/5ppr/4p2p/1PN2P2/1np1P1PP/1P5n/R1PP4/4KBN1 w - - 1", {{"g1-h3", "g1-h3", 0}, {"g1-h3", "g1-h3", 0}, {"c5-e6", "c5-e6", 0}}},
        {"rnb1kb1r/p1pqp1p1/3p1n1p/1p3p2/8/1NPPP2P/PP3PP1/RNBQKB1R b KQkq - 0", {{"b8-c6", "b8-c6", 0}, {"b8-c6", "b8-c6", 0}, {"d7-c6", "d7-e6", 1}}},
        {"2b4r/pr2n2p/npB1k1p1/P1Pp1p2/1p4Pq/4KP2/R2B3P/1NQ3R1 w - - 1", {{"c6-b7", "c6-b7", 0}, {"c6-b7", "c6-b7", 0}, {"c6-b7", "c6-b7", 0}}},
        {"3k4/1pbr2pr/p7/3p1pqp/P2pn1P1/KQN2N1P/1P2P1P1/3R1B1R b - - 9", {{"d4-c3", "d4-c3", 0}, {"c7-d6", "c7-d6", 0}, {"c7-d6", "c7-d6", 0}}},
        {"2b2bkr/2p1p2p/p3r3/1p2q1N1/1n1Pp3/1P3PP1/P1PNK2P/R1B1R3 w - - 0", {{"d4-e5", "d4-e5", 0}, {"d4-e5", "d4-e5", 0}, {"d4-e5", "d4-e5", 0}}},
    };
    for (const Case& c : cases) {
        const Board b = fromFen(c.fen);
        const std::vector<Move> moves = chess::legalMoves(b);
        for (int plies = 1; plies <= 3; ++plies) {
            const Pick& want = c.byPlies[plies - 1];
            // A fresh source for each depth keeps the drawn pick independent of how many draws the
            // shallower searches took.
            core::CountedRng rng(7);
            EXPECT_EQ(chess::moveText(chess::chooseAiMove(b, moves, nullptr, plies)), want.first) << c.fen << " plies " << plies;
            EXPECT_EQ(chess::moveText(chess::chooseAiMove(b, moves, &rng, plies)), want.drawn) << c.fen << " plies " << plies;
            // The count guards the set of tied moves as well. A pruned search that took a bound
            // for an exact score could see a false tie and draw once where 0 is pinned.
            EXPECT_EQ(rng.count(), static_cast<std::uint64_t>(want.draws)) << c.fen << " plies " << plies;
        }
    }
}

// Seeded random white against the computer through the engine contract.
TEST(ChessAi, SoakAgainstRandomWhiteEndsByTheRules) {
    const char* soak = std::getenv("ORINVALE_SOAK");
    // The variable is tested for null before a string is built from it. The value "deep" plays
    // seeds 11 to 30; anything else, or no value, plays seed 11 alone.
    const std::uint32_t games = soak && std::string(soak) == "deep" ? 20u : 1u;
    for (std::uint32_t seed = 11; seed < 11 + games; ++seed) {
        auto game = chess::newChessEngine(seed, {});
        // A twin engine with the same seed gets the same moves and the same requests, so any
        // difference between the two shows a choice that rests on something else.
        auto again = chess::newChessEngine(seed, {});
        // White draws from its own generator, which leaves the engines' random state out of
        // white's choices.
        std::mt19937 pick(seed);
        int plies = 0;
        // The cap turns a game that never ends into a failure at the check after the loop instead
        // of a hanging test.
        while (!game->over() && plies < 3000) {
            const std::vector<games::Move> legal = game->legalMoves();
            ASSERT_FALSE(legal.empty());
            games::Move m;
            // Seat 0 is white and plays at random; the other seat is the computer.
            if (game->currentSeat() == 0) {
                m = legal[pick() % legal.size()];
            } else {
                m = game->computerMove(3);
                ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << m.text();
                // The twin is asked on the same turns as the first engine, so draws taken while
                // choosing keep both in step.
                EXPECT_EQ(again->computerMove(3), m) << "same seed and moves, same choice";
            }
            ASSERT_TRUE(game->apply(m).ok);
            // Both engines must take the move before the next turn, or their positions would part
            // and the comparison would mean nothing.
            ASSERT_TRUE(again->apply(m).ok);
            ASSERT_EQ(game->invariant(), "");
            ++plies;
        }
        ASSERT_TRUE(game->over()) << "seed " << seed;
        // Equal texts at the end show that the two games also finished in the same state, beyond
        // having made the same choices.
        EXPECT_EQ(game->text(), again->text());
    }
}

}  // namespace chess_ai_test
