// Dark chess: captures by rank and the cannon's jump, the deal and the first
// flip, the quiet-move draw against a stuck side, the computer's candidates
// and its single draw, move texts, and seeded games played to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/board/anqi/anqi.h"
#include "games/board/anqi/anqi_engine.h"

namespace anqi_test {

using anqi::Board;
using anqi::Cell;
using anqi::Move;

// The colour is the piece's true one even when it lies face down: boardWith then stores it in the
// cell's third field and leaves the first at 0, where a face-up piece carries its colour in both.
struct Piece {
    int cell;
    int type;
    int colour;
    bool faceDown = false;
};

// A board holding only the given pieces, colours assigned, red to move.
Board boardWith(const std::vector<Piece>& pieces, int toMove = anqi::kRed) {
    Board b;
    for (const Piece& p : pieces)
        b.cells[static_cast<std::size_t>(p.cell)] =
            p.faceDown ? Cell{0, p.type, p.colour, true} : Cell{p.colour, p.type, p.colour, false};
    b.sideToMove = toMove;
    b.firstColour = anqi::kRed;
    return b;
}

// The whole legal list of the side to move is built and searched for a step, so the flip that a
// face-down target may offer does not count as a match.
bool hasMove(const Board& b, int from, int to) {
    const std::vector<Move> moves = anqi::legalMoves(b);
    return std::find(moves.begin(), moves.end(), Move::step(from, to)) != moves.end();
}

// The cannon rows count the pieces along the line. From 8 with a screen on 9, cells 10 to 13 empty
// and the king on 14, the jump lands on 14. With a face-down horse on 10, that horse is the first
// piece behind the screen: it cannot be taken and it also shields the king on 12. No screen, or
// two of them, gives no capture.
TEST(AnqiRules, CapturesFollowRankAndTheCannonJumpsOneScreen) {
    using namespace anqi;
    constexpr int R = kRed, B = kBlack;
    // Cells are numbered in rows of eight, so 9 is row 1, column 1, and its column runs 1, 9, 17,
    // 25. The mover's cell is read from pieces.front(), so its place in the list matters.
    struct Case {
        const char* what;
        std::vector<Piece> pieces;  // the mover first
        int to;
        bool legal;
    };
    // Row 1 runs over cells 8..15; cell 9 has neighbours 1, 17, 8, 10.
    const Case cases[] = {
        {"king never takes a pawn", {{9, kKing, R}, {10, kPawn, B}}, 10, false},
        {"pawn takes the king", {{9, kPawn, R}, {10, kKing, B}}, 10, true},
        {"pawn takes a pawn", {{9, kPawn, R}, {10, kPawn, B}}, 10, true},
        {"advisors trade", {{9, kAdvisor, R}, {10, kAdvisor, B}}, 10, true},
        {"rook takes a horse", {{9, kRook, R}, {10, kHorse, B}}, 10, true},
        {"horse never takes a rook", {{9, kHorse, R}, {10, kRook, B}}, 10, false},
        {"elephant never takes an advisor", {{9, kElephant, R}, {17, kAdvisor, B}}, 17, false},
        {"no step onto a face-down piece", {{9, kKing, R}, {10, kPawn, B, true}}, 10, false},
        {"no step onto an own piece", {{9, kRook, R}, {10, kPawn, R}}, 10, false},
        {"cannon never takes by a step", {{9, kCannon, R}, {10, kPawn, B}}, 10, false},
        {"cannon over a face-down screen takes the king", {{8, kCannon, R}, {9, kPawn, B, true}, {14, kKing, B}}, 14, true},
        {"cannon over its own piece", {{8, kCannon, R}, {11, kRook, R}, {12, kPawn, B}}, 12, true},
        {"cannon over an enemy piece", {{8, kCannon, R}, {9, kAdvisor, B}, {10, kAdvisor, B}}, 10, true},
        {"cannon down a column", {{1, kCannon, R}, {9, kPawn, B}, {25, kRook, B}}, 25, true},
        {"cannon with no screen", {{8, kCannon, R}, {12, kPawn, B}}, 12, false},
        {"cannon over two screens", {{8, kCannon, R}, {9, kPawn, B}, {10, kPawn, B}, {11, kPawn, B}}, 11, false},
        {"face-down piece after the screen stops the jump",
         {{8, kCannon, R}, {9, kPawn, B}, {10, kHorse, B, true}, {12, kKing, B}}, 10, false},
        {"... and the piece behind it stays safe",
         {{8, kCannon, R}, {9, kPawn, B}, {10, kHorse, B, true}, {12, kKing, B}}, 12, false},
        {"own piece after the screen stops the jump", {{8, kCannon, R}, {9, kPawn, B}, {11, kPawn, R}, {12, kKing, B}}, 12, false},
    };
    for (const Case& c : cases) {
        const Board b = boardWith(c.pieces);
        EXPECT_EQ(hasMove(b, c.pieces.front().cell, c.to), c.legal) << c.what;
    }
}

TEST(AnqiRules, NoMoveEverTargetsAFaceDownCell) {
    core::CountedRng rng(7);
    Board b = anqi::newBoard(anqi::dealPieces(&rng));
    // The outcome is asked before the moves, because a stuck side has an empty list and there
    // would be no index to draw. The 200 plies bound the walk.
    for (int ply = 0; ply < 200 && !anqi::outcome(b).over; ++ply) {
        for (const Move& m : anqi::legalMoves(b)) {
            const Cell& target = b.cells[static_cast<std::size_t>(m.to)];
            // The equality binds both ways: a flip must point at a face-down cell, and a step must
            // not.
            EXPECT_EQ(target.faceDown, m.kind == Move::kFlip) << "ply " << ply;
        }
        const std::vector<Move> moves = anqi::legalMoves(b);
        b.apply(moves[rng.below(static_cast<std::uint32_t>(moves.size()))]);
    }
}

TEST(AnqiRules, TheDealShufflesWithExactly31Draws) {
    core::CountedRng rng(11);
    const anqi::Deal deal = anqi::dealPieces(&rng);
    // Thirty-two pieces need 31 swaps, because the last one left has a single place to go. Another
    // count would shift the draws made later from the same generator.
    EXPECT_EQ(rng.count(), 31u);
    core::CountedRng again(11);
    const anqi::Deal same = anqi::dealPieces(&again);
    EXPECT_EQ(deal.types, same.types);
    EXPECT_EQ(deal.colours, same.colours);
    int kings = 0, pawns = 0, red = 0;
    for (std::size_t i = 0; i < anqi::kCells; ++i) {
        kings += deal.types[i] == anqi::kKing;
        pawns += deal.types[i] == anqi::kPawn;
        red += deal.colours[i] == anqi::kRed;
    }
    EXPECT_EQ(kings, 2);
    EXPECT_EQ(pawns, 10);
    EXPECT_EQ(red, 16);
    // Without a generator every swap takes entry 0: the set shifts down one
    // place and the red king ends last.
    const anqi::Deal fixed = anqi::dealPieces(nullptr);
    // Place i receives entry i + 1: entry 1, an advisor, lands on 0, and entry 16, the black king,
    // on 15, while entry 0 has been carried to 31.
    EXPECT_EQ(fixed.types[0], anqi::kAdvisor);
    EXPECT_EQ(fixed.types[15], anqi::kKing);
    EXPECT_EQ(fixed.colours[15], anqi::kBlack);
    EXPECT_EQ(fixed.types[31], anqi::kKing);
    EXPECT_EQ(fixed.colours[31], anqi::kRed);
}

TEST(AnqiRules, TheFirstFlipFixesTheColours) {
    for (int colour : {anqi::kBlack, anqi::kRed}) {
        Board b;
        // The other cells hide the opposite colour, so the result can come from the flipped piece
        // alone. Negation swaps the sides, as kRed and kBlack are opposite numbers.
        for (auto& cell : b.cells) cell = Cell{0, anqi::kHorse, -colour, true};
        b.cells[5] = Cell{0, anqi::kCannon, colour, true};
        EXPECT_FALSE(b.apply(Move::flip(5)));
        EXPECT_EQ(b.firstColour, colour);
        EXPECT_EQ(b.sideToMove, -colour) << "the other colour moves next";
        EXPECT_EQ(b.cells[5], (Cell{colour, anqi::kCannon, colour, false}));
        EXPECT_EQ(b.lastFrom, -1);
        EXPECT_EQ(b.lastTo, 5);
        // Cell 6 hides a piece of the other colour, yet this flip just passes the turn from
        // -colour back to colour.
        b.apply(Move::flip(6));
        EXPECT_EQ(b.sideToMove, colour) << "sides alternate after the first flip";
    }
}

TEST(AnqiRules, SixtyQuietMovesDrawUnlessTheSideToMoveIsStuck) {
    using namespace anqi;
    Board b = boardWith({{0, kRook, kRed}, {31, kRook, kBlack}});
    b.quietMoves = 59;
    EXPECT_FALSE(outcome(b).over);
    EXPECT_FALSE(b.apply(Move::step(0, 8)));
    EXPECT_EQ(b.quietMoves, 60);
    const Outcome draw = outcome(b);
    EXPECT_TRUE(draw.over);
    EXPECT_EQ(draw.winner, 0);
    EXPECT_EQ(draw.reason, "no_action");

    // A black pawn boxed in by red rooks it cannot take loses, count or not.
    Board stuck = boardWith({{0, kPawn, kBlack}, {1, kRook, kRed}, {8, kRook, kRed}}, kBlack);
    // The corner cell 0 has 1 and 8 as its neighbours and no others. With the count already at 60,
    // a draw would be due as well, so the result shows that being stuck is decided first.
    stuck.quietMoves = 60;
    const Outcome loss = outcome(stuck);
    EXPECT_TRUE(loss.over);
    EXPECT_EQ(loss.winner, kRed);
    EXPECT_EQ(loss.reason, "stuck");

    // A capture and a flip restart the count.
    Board c = boardWith({{9, kRook, kRed}, {10, kHorse, kBlack}, {20, kPawn, kBlack, true}});
    c.quietMoves = 40;
    EXPECT_TRUE(c.apply(Move::step(9, 10)));
    EXPECT_EQ(c.quietMoves, 0);
    // The capture has just cleared the count, so it is raised again to see the flip clear it too.
    c.quietMoves = 40;
    c.apply(Move::flip(20));
    EXPECT_EQ(c.quietMoves, 0);
}

TEST(AnqiComputer, OnlyFlipsGiveOneCandidateAndNoDraw) {
    core::CountedRng deal(3);
    const Board b = anqi::newBoard(anqi::dealPieces(&deal));
    // All 32 flips are legal on a fresh board, yet they come back as one candidate, so choosing it
    // reads nothing from the generator.
    EXPECT_EQ(anqi::candidateMoves(b, anqi::kRed).size(), 1u);
    core::CountedRng rng(5);
    Move m;
    ASSERT_TRUE(b.chooseMove(anqi::kRed, &rng, m));
    EXPECT_EQ(m.kind, Move::kFlip);
    EXPECT_EQ(rng.count(), 0u);
    EXPECT_FALSE(b.chooseMove(anqi::kBlack, &rng, m)) << "not black's turn";
}

TEST(AnqiComputer, CandidatesAndTheDrawFollowTheScores) {
    using namespace anqi;
    // A lone red pawn against a lone black pawn: steps off the edge score 0,
    // steps onto it -12 (the second and later ones cut off fail-soft).
    const Board b = boardWith({{9, kPawn, kRed}, {22, kPawn, kBlack}});
    const std::vector<ScoredMove> c = candidateMoves(b, kRed);
    ASSERT_EQ(c.size(), 4u);
    // Best score first. Cell 9 is row 1, column 1: 17 and 10 lead inward, while 1 lies in row 0
    // and 8 in column 0. The order among equal scores counts too, as the draw below picks by
    // index.
    const std::pair<Move, int> expected[] = {
        {Move::step(9, 17), 0}, {Move::step(9, 10), 0}, {Move::step(9, 1), -12}, {Move::step(9, 8), -12}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i].move, expected[i].first) << i;
        EXPECT_EQ(c[i].score, expected[i].second) << i;
    }
    // All four lie within 15 of the best: one draw among them.
    Move m;
    ASSERT_TRUE(b.chooseMove(kRed, nullptr, m));
    EXPECT_EQ(m, Move::step(9, 8)) << "without a generator the last of the group";
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Two generators share one seed: chooseMove uses the first, and mirror then yields the
        // same number below 4, which names the expected entry of c. A second draw or another range
        // would break the match.
        core::CountedRng rng(seed), mirror(seed);
        ASSERT_TRUE(b.chooseMove(kRed, &rng, m));
        EXPECT_EQ(rng.count(), 1u);
        EXPECT_EQ(m, c[mirror.below(4)].move);
    }

    // A capture that wins outright stands alone: no draw.
    const Board win = boardWith({{0, kRook, kRed}, {1, kHorse, kBlack}});
    // Taking the horse leaves black without pieces. 100001 and 138 are far more than 15 apart, so
    // the group near the best holds one move.
    const std::vector<ScoredMove> w = candidateMoves(win, kRed);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].move, Move::step(0, 1));
    EXPECT_EQ(w[0].score, 100001);
    EXPECT_EQ(w[1].score, 138);
    core::CountedRng rng(9);
    ASSERT_TRUE(win.chooseMove(kRed, &rng, m));
    EXPECT_EQ(m, Move::step(0, 1));
    EXPECT_EQ(rng.count(), 0u);
}

TEST(AnqiTexts, MovesAndCellsReadAsOnTheBoard) {
    using namespace anqi;
    EXPECT_EQ(cellName(0), "1,1");
    EXPECT_EQ(cellName(27), "4,4");
    const Board b = boardWith({{8, kRook, kRed}, {12, kCannon, kBlack, true}, {3, kKing, kRed}});
    // A move's record names the piece by type and colour; the screen words it.
    EXPECT_EQ(moveRecord(b, Move::step(8, 16)), (MoveRecord{Move::kStep, kRook, kRed, 8, 16}));
    EXPECT_EQ(moveRecord(b, Move::flip(12)), (MoveRecord{Move::kFlip, kCannon, kBlack, -1, 12}));
    // Cells 20 and 21 are empty here: the record still carries both cells, with 0 for type and
    // colour.
    EXPECT_EQ(moveRecord(b, Move::step(20, 21)), (MoveRecord{Move::kStep, 0, 0, 20, 21}));
    EXPECT_EQ(boardGlyph(b.cells[3]), "帥");
    EXPECT_EQ(boardGlyph(b.cells[8]), "車");
    EXPECT_EQ(pieceGlyph(Cell{kBlack, kKing, kBlack, false}), "将");
    EXPECT_EQ(pieceGlyph(Cell{0, 9, kRed, false}), "?");
}

// Seeded games, the computer on both sides: every choice accepted, 32 pieces
// always on the board or taken, and an end within the move bound.
TEST(AnqiSoak, ComputerGamesKeepThePiecesAndEnd) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        core::CountedRng rng(seed);
        Board b = anqi::newBoard(anqi::dealPieces(&rng));
        int captured = 0, plies = 0;
        while (!anqi::outcome(b).over) {
            // The 32 flips and at most 31 captures restart the quiet count, which leaves 64
            // stretches of at most 60 quiet moves: 64 * 60 + 63 = 3903 plies, one less than 64 *
            // 61.
            ASSERT_LT(plies, 64 * 61) << "seed " << seed;
            Move m;
            ASSERT_TRUE(b.chooseMove(b.sideToMove, &rng, m)) << "seed " << seed;
            const std::vector<Move> legal = anqi::legalMoves(b);
            ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << "seed " << seed << " ply " << plies;
            // apply returns true for a capture, which adds 1 here, so each piece that leaves the
            // board is made up for in the sum below.
            captured += b.apply(m);
            ++plies;
            const int onBoard = static_cast<int>(
                std::count_if(b.cells.begin(), b.cells.end(), [](const Cell& c) { return !c.empty(); }));
            ASSERT_EQ(onBoard + captured, anqi::kCells) << "seed " << seed;
        }
    }
}

TEST(AnqiEngine, TheFirstFlipMakesSeatZeroThatColour) {
    auto state = anqi::newAnqiEngine(4, {});
    EXPECT_EQ(state->currentSeat(), 0);
    const std::vector<games::Move> moves = state->legalMoves();
    ASSERT_EQ(moves.size(), 32u) << "flips only";
    // A step is refused while all cells are face down, and the refusal must not use up the turn:
    // the flip after it is still seat 0's.
    EXPECT_FALSE(state->apply(games::Move::of(Move::kStep, {0, 1})).ok);
    ASSERT_TRUE(state->apply(moves.front()).ok);
    EXPECT_EQ(state->currentSeat(), 1);
    const std::string before = state->text();
    // The first listed flip was that of cell 0, so flipping it again is refused, and the text
    // saved before shows that the refusal changed nothing.
    EXPECT_EQ(state->apply(games::Move::of(Move::kFlip, {0})).reason, "illegal") << "already face up";
    EXPECT_EQ(state->text(), before);
}

}  // namespace anqi_test
