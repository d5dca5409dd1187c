/*
 * Checks the Jieqi rules engine on dealt boards and on small hand-built positions. A typical test
 * starts from two bare kings, adds the few pieces that matter, asks the engine for legal moves,
 * plays one and reads the changed position back. Because legal moves are generated for the side to
 * move, that field has to be right before a question is asked. Each position is a local value and
 * every deal gets its own seeded generator, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "games/board/jieqi/jieqi.h"

namespace jieqi_rules_test {

using jieqi::Cell;
using jieqi::Move;
using jieqi::Position;

// Cells are numbered row by row from black's back row, nine to a row: the black king's square is 0
// * 9 + 4 = 4, the red king's 9 * 9 + 4 = 85.
constexpr int cell(int row, int col) { return row * 9 + col; }

// Two face-up kings, nothing else; by default on different files.
Position kings(int red = cell(9, 3), int black = cell(0, 5), int toMove = jieqi::kRed) {
    // The default files 3 and 5 matter: with both kings on one open file the flying capture would
    // be legal and other pieces could be pinned, which would distort tests about something else.
    Position p;
    p.cells[static_cast<std::size_t>(red)] = Cell{jieqi::kRed, jieqi::kKing, false};
    p.cells[static_cast<std::size_t>(black)] = Cell{jieqi::kBlack, jieqi::kKing, false};
    p.sideToMove = toMove;
    return p;
}

// Overwrites whatever stands on the cell and leaves the side to move alone, so a second call on
// the same cell swaps the piece.
void put(Position& p, int at, int side, int type, bool hidden = false) {
    p.cells[static_cast<std::size_t>(at)] = Cell{side, type, hidden};
}

// Keeps the generator's order, so a comparison with a literal list checks the order of targets as
// well as the set. The list is also empty when the piece does not belong to the side to move.
std::vector<int> targetsFrom(const Position& p, int from) {
    std::vector<int> out;
    for (const Move& m : jieqi::legalMoves(p))
        if (m.from == from) out.push_back(m.to);
    return out;
}

bool isLegal(const Position& p, Move m) {
    const auto moves = jieqi::legalMoves(p);
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

TEST(JieqiRules, DealPlacesEveryPieceFaceDown) {
    for (std::uint32_t seed : {1u, 9u, 2024u}) {
        core::CountedRng rng(seed);
        Position p;
        jieqi::deal(p, rng);
        // Of 32 pieces the two kings stay put, leaving 30 to distribute with 29 draws. The screen
        // test counts on the same figure.
        EXPECT_EQ(rng.count(), 29u);
        EXPECT_EQ(p.cells[85], (Cell{jieqi::kRed, jieqi::kKing, false}));
        EXPECT_EQ(p.cells[4], (Cell{jieqi::kBlack, jieqi::kKing, false}));
        // Piece types run from 1 to 7, so each row has eight slots and slot 0 stays unused. Pieces
        // are counted by true side, whichever half they lie in.
        int counts[2][8] = {};
        int pieces = 0;
        for (int i = 0; i < jieqi::kCells; ++i) {
            const Cell& c = p.cells[static_cast<std::size_t>(i)];
            if (c.side == 0) continue;
            ++pieces;
            ++counts[c.side == jieqi::kRed ? 0 : 1][c.type];
            EXPECT_EQ(c.hidden, c.type != jieqi::kKing);
            if (c.hidden) {
                // A face-down piece moves by the type of its square, so it must lie on a square
                // that has one.
                EXPECT_NE(jieqi::startTypeTable()[static_cast<std::size_t>(i)], 0);
            }
        }
        EXPECT_EQ(pieces, 32);
        // Per side that is one king, five of type 7 and two of each of the other five types: 1 + 5
        // + 10 = 16.
        for (int side = 0; side < 2; ++side)
            for (int t = 1; t <= 7; ++t) EXPECT_EQ(counts[side][t], t == 1 ? 1 : t == 7 ? 5 : 2);
    }
    // The king squares are left out. Row 0 therefore fills indices 0 to 7, and index 8 is the next
    // start square, 2 * 9 + 1 = 19.
    EXPECT_EQ(jieqi::startSquares().size(), 30u);
    EXPECT_EQ(jieqi::startSquares().front(), 0);
    EXPECT_EQ(jieqi::startSquares()[8], 19);
    EXPECT_EQ(jieqi::startSquares().back(), 89);
}

// Hidden identities must not influence move generation. If the count varied with the seed, the
// legal moves would leak what lies face down.
TEST(JieqiRules, OpeningMoveCountIsTheSameForEveryDeal) {
    std::size_t first = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        core::CountedRng rng(seed);
        Position p;
        jieqi::deal(p, rng);
        const std::size_t n = jieqi::legalMoves(p).size();
        if (seed == 1) first = n;
        EXPECT_EQ(n, first) << seed;
    }
    // Without this, a generator that returned no moves at all would pass the equality checks.
    EXPECT_GT(first, 0u);
}

TEST(JieqiRules, FaceDownPiecesMoveByTheirSquare) {
    struct Case {
        const char* what;
        int from;
        // What really lies under the piece. It differs from the type of the square in every case,
        // so moving by true type would give other targets.
        int trueSide, trueType;
        std::vector<int> targets;
    };
    const Case cases[] = {
        // A pawn square moves one row forward, whatever the piece really is.
        {"pawn square", cell(6, 0), jieqi::kBlack, jieqi::kRook, {cell(5, 0)}},
        // A rook square slides.
        {"rook square", cell(9, 0), jieqi::kRed, jieqi::kPawn,
         {cell(8, 0), cell(7, 0), cell(6, 0), cell(5, 0), cell(4, 0), cell(3, 0), cell(2, 0), cell(1, 0), cell(0, 0),
          cell(9, 1), cell(9, 2)}},
        // An advisor square stays in the palace, an elephant square in its half.
        {"advisor square", cell(9, 5), jieqi::kRed, jieqi::kRook, {cell(8, 4)}},
        {"elephant square", cell(9, 2), jieqi::kRed, jieqi::kRook, {cell(7, 0), cell(7, 4)}},
    };
    // The rook square shows the expected order: nine cells up column 0, then right to column 2,
    // where the red king on column 3 stops the slide.
    for (const Case& c : cases) {
        Position p = kings();
        put(p, c.from, c.trueSide, c.trueType, true);
        EXPECT_EQ(targetsFrom(p, c.from), c.targets) << c.what;
    }

    // Red moves a face-down black rook from its half; it lands face up as
    // black's, and black may move it.
    Position p = kings();
    put(p, cell(6, 0), jieqi::kBlack, jieqi::kRook, true);
    // The return value is the captured type, and 0 means the target was empty.
    EXPECT_EQ(jieqi::playMove(p, {cell(6, 0), cell(5, 0)}), 0);
    EXPECT_EQ(p.cells[static_cast<std::size_t>(cell(5, 0))], (Cell{jieqi::kBlack, jieqi::kRook, false}));
    // Until it moves, the piece is red's to play because it lies in red's half; once face up, its
    // true side decides.
    EXPECT_EQ(jieqi::ownerOf(p, cell(5, 0)), jieqi::kBlack);
    EXPECT_TRUE(isLegal(p, {cell(5, 0), cell(9, 0)}));
    // Coordinates are printed column first and counted from 1, so row 6, column 0 reads 1,7. The
    // text is asked for after the move, when the piece already stands revealed on its target.
    EXPECT_EQ(jieqi::moveText(p, {cell(6, 0), cell(5, 0)}), "车 1,7->1,6");

    // Revealed advisors and elephants roam the whole board.
    Position q = kings();
    put(q, cell(4, 4), jieqi::kRed, jieqi::kAdvisor);
    put(q, cell(4, 0), jieqi::kRed, jieqi::kElephant);
    EXPECT_EQ(targetsFrom(q, cell(4, 4)), (std::vector<int>{cell(3, 3), cell(3, 5), cell(5, 3), cell(5, 5)}));
    EXPECT_EQ(targetsFrom(q, cell(4, 0)), (std::vector<int>{cell(2, 2), cell(6, 2)}));

    // The move text names the revealed piece.
    Position r = kings();
    // Cell 64 is row 7, column 1, and 46 is row 5, column 1, hence 2,8->2,6 in the text.
    put(r, 64, jieqi::kRed, jieqi::kCannon, true);
    jieqi::playMove(r, {64, 46});
    EXPECT_EQ(jieqi::moveText(r, {64, 46}), "炮 2,8->2,6");
}

TEST(JieqiRules, EitherSideCapturesFaceDownPieces) {
    struct Case {
        int toMove, attacker, hidden, hiddenSide;
    };
    const Case cases[] = {
        {jieqi::kRed, cell(8, 0), cell(6, 0), jieqi::kRed},      // own half, own colour
        {jieqi::kRed, cell(4, 2), cell(3, 2), jieqi::kRed},      // their half, own colour
        {jieqi::kBlack, cell(1, 0), cell(3, 0), jieqi::kBlack},  // black, own half
        {jieqi::kBlack, cell(4, 0), cell(6, 0), jieqi::kRed},
    };
    for (const Case& c : cases) {
        Position p = kings(cell(9, 3), cell(0, 5), c.toMove);
        put(p, c.attacker, c.toMove, jieqi::kRook);
        put(p, c.hidden, c.hiddenSide, jieqi::kHorse, true);
        // Any value above zero would do; it makes the reset by the capture visible.
        p.pliesSinceCapture = 30;
        ASSERT_TRUE(isLegal(p, {c.attacker, c.hidden})) << c.attacker << "x" << c.hidden;
        EXPECT_EQ(jieqi::playMove(p, {c.attacker, c.hidden}), jieqi::kHorse);
        EXPECT_EQ(p.pliesSinceCapture, 0);
    }
    // A face-up piece of one's own colour is never a target.
    Position p = kings();
    put(p, cell(8, 0), jieqi::kRed, jieqi::kRook);
    put(p, cell(6, 0), jieqi::kRed, jieqi::kHorse);
    EXPECT_FALSE(isLegal(p, {cell(8, 0), cell(6, 0)}));
    // Face-down pieces never attack.
    Position q = kings();
    // Both checks use the same rook on the same cell, so only the hidden flag differs between
    // them.
    put(q, cell(0, 3), jieqi::kRed, jieqi::kRook, true);
    EXPECT_FALSE(jieqi::isAttacked(q, cell(0, 4), jieqi::kRed));
    put(q, cell(0, 3), jieqi::kRed, jieqi::kRook);
    EXPECT_TRUE(jieqi::isAttacked(q, cell(0, 4), jieqi::kRed));
}

TEST(JieqiRules, KingsOnOneFile) {
    // Facing kings: the flying capture.
    Position open = kings(cell(9, 4), cell(0, 4));
    EXPECT_TRUE(isLegal(open, {cell(9, 4), cell(0, 4)}));
    jieqi::playMove(open, {cell(9, 4), cell(0, 4)});
    EXPECT_TRUE(open.over);
    EXPECT_EQ(open.winner, jieqi::kRed);
    EXPECT_EQ(open.reason, "capture");

    // A face-up piece alone between the kings cannot leave the file.
    Position pinned = kings(cell(9, 4), cell(0, 4));
    put(pinned, cell(5, 4), jieqi::kRed, jieqi::kRook);
    const auto targets = targetsFrom(pinned, cell(5, 4));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(targets.empty());
    for (int t : targets) EXPECT_EQ(t % 9, 4) << t;

    // A face-down piece may leave a line and expose its king; taking the
    // king then ends the game with "capture".
    Position exposed = kings(cell(9, 3), cell(0, 4));
    // The piece on column 2 is the only shield between the black rook on column 0 and the red king
    // on column 3. Its elephant move to row 7 opens the row.
    put(exposed, cell(9, 2), jieqi::kRed, jieqi::kElephant, true);
    put(exposed, cell(9, 0), jieqi::kBlack, jieqi::kRook);
    ASSERT_TRUE(isLegal(exposed, {cell(9, 2), cell(7, 4)}));
    jieqi::playMove(exposed, {cell(9, 2), cell(7, 4)});
    EXPECT_FALSE(exposed.over);
    ASSERT_TRUE(isLegal(exposed, {cell(9, 0), cell(9, 3)}));
    EXPECT_EQ(jieqi::playMove(exposed, {cell(9, 0), cell(9, 3)}), jieqi::kKing);
    EXPECT_TRUE(exposed.over);
    EXPECT_EQ(exposed.winner, jieqi::kBlack);
    EXPECT_EQ(exposed.reason, "capture");
}

TEST(JieqiRules, EndOfGame) {
    // 80 plies without a capture draw; 79 do not.
    for (int before : {78, 79}) {
        // The king's step is itself a quiet ply: 78 becomes 79 and play goes on, 79 becomes 80 and
        // the game is drawn, with winner 0.
        Position p = kings(cell(9, 3), cell(0, 5));
        p.pliesSinceCapture = before;
        jieqi::playMove(p, {cell(9, 3), cell(8, 3)});
        EXPECT_EQ(p.over, before == 79) << before;
        if (p.over) {
            EXPECT_EQ(p.winner, 0);
            EXPECT_EQ(p.reason, "no_capture");
        }
    }
    // Checkmate: in check with no move.
    Position mate = kings(cell(9, 3), cell(0, 4), jieqi::kBlack);
    // This rook checks along row 0 and still covers columns 3 and 5 when the king steps aside; the
    // rook on row 1 takes away the step forward.
    put(mate, cell(0, 0), jieqi::kRed, jieqi::kRook);
    put(mate, cell(1, 8), jieqi::kRed, jieqi::kRook);
    jieqi::Outcome o = jieqi::outcome(mate);
    EXPECT_TRUE(o.over);
    EXPECT_EQ(o.winner, jieqi::kRed);
    EXPECT_EQ(o.reason, "checkmate");
    EXPECT_FALSE(mate.over);  // outcome stores nothing
    // Stalemate: no move, not in check; it loses all the same.
    Position stale = kings(cell(9, 3), cell(0, 4), jieqi::kBlack);
    // Row 1 is covered by this rook and column 5 by the next one, while column 3 would face the
    // red king down an open file. Nothing attacks the black king where it stands.
    put(stale, cell(1, 8), jieqi::kRed, jieqi::kRook);
    put(stale, cell(9, 5), jieqi::kRed, jieqi::kRook);
    o = jieqi::outcome(stale);
    EXPECT_TRUE(o.over);
    EXPECT_EQ(o.winner, jieqi::kRed);
    EXPECT_EQ(o.reason, "stalemate");
}

TEST(JieqiRules, Glyphs) {
    // The board glyphs use 車 for a rook where the move text has 车, so the two are not
    // interchangeable.
    EXPECT_EQ(jieqi::boardGlyph(Cell{jieqi::kRed, jieqi::kKing, false}), "帥");
    EXPECT_EQ(jieqi::boardGlyph(Cell{jieqi::kBlack, jieqi::kKing, false}), "將");
    EXPECT_EQ(jieqi::boardGlyph(Cell{jieqi::kBlack, jieqi::kHorse, false}), "馬");
    EXPECT_EQ(jieqi::boardGlyph(Cell{jieqi::kRed, jieqi::kRook, false}), "車");
    EXPECT_EQ(jieqi::boardGlyph(Cell{jieqi::kBlack, jieqi::kPawn, false}), "卒");
    EXPECT_EQ(jieqi::pieceGlyph(Cell{jieqi::kRed, jieqi::kElephant, false}), "相");
    // An empty cell has no piece to name and falls back to a question mark.
    EXPECT_EQ(jieqi::pieceGlyph(Cell{}), "?");
}

}  // namespace jieqi_rules_test
