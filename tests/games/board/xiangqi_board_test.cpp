// Xiangqi rules: move legality piece by piece, the generation order, perft
// against a second generator written here and the published counts, FEN in
// and out, turn order, status, notation and the capture count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "support/xiangqi_boards.h"

namespace {

using xiangqi::Board;
using testutil::xiangqiBoard;
using testutil::xiangqiMove;
using xiangqi::Move;
using xiangqi::Square;

// Looks the move up in the generated list, which covers the side to move and no other; a legal
// move of the other side gives false.
bool listed(const Board& b, const Move& m) {
    const std::vector<Move> moves = b.legalMoves();
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// Rows run from rank 9 down to rank 0 and files from a to i. Lower case is black, upper case red.
// The fields after the placement are part of the text because toFen is compared with it character
// by character.
const char* const kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

TEST(XiangqiMoves, LegalityPieceByPiece) {
    struct Case {
        const char* what;
        const char* fen;
        const char* move;
        bool legal;
    };
    // Kings face on e with only the red horse e4 between them.
    const char* pinnedHorse = "4k4/9/9/9/9/4N4/9/9/9/4K4";
    // The kings on d0 and e9, the e file open.
    const char* openFile = "4k4/9/9/9/9/9/9/9/9/3K5";
    // Red's rook could take the black king.
    const char* kingExposed = "4k4/9/9/9/9/9/9/9/9/3KR4";
    // A cannon on a0 with black pawns on c0, e0, g0.
    const char* cannonRow = "4k4/9/9/9/9/9/9/9/3K5/C1p1p1p2";
    // Red pawns on e3, e5 and f9, a black pawn on c6, elephants on c0 (eye d1
    // held by a horse) and c4.
    const char* pawns = "3k1P3/9/9/2p6/4P4/2B6/4P4/9/3N5/2B1K4";
    // Moves are written as file letter and rank digit, source first. On the cannon row, a0 to e0
    // passes one piece (c0) and captures, a0 to g0 passes two (c0 and e0) and may not, and a0 to
    // c0 passes none and may not. From the start, h2 to h9 works because the black cannon on h7 is
    // the screen.
    const Case cases[] = {
        {"a horse between facing kings cannot step aside", pinnedHorse, "e4c5", false},
        {"a horse between facing kings cannot step aside", pinnedHorse, "e4f6", false},
        {"the king steps off the facing file", pinnedHorse, "e0d0", true},
        {"a king may not step onto the open file", openFile, "d0e0", false},
        {"a king steps along its own file", openFile, "d0d1", true},
        {"a king leaves no palace", openFile, "d0c0", false},
        {"a king moves one step", openFile, "d0d2", false},
        {"the other king is never captured", kingExposed, "e0e9", false},
        {"that rook still moves", kingExposed, "e0e5", true},
        {"cannon over one screen captures", cannonRow, "a0e0", true},
        {"cannon over two screens cannot capture", cannonRow, "a0g0", false},
        {"cannon without a screen cannot capture", cannonRow, "a0c0", false},
        {"cannon moves to an empty cell over nothing", cannonRow, "a0b0", true},
        {"cannon cannot move to an empty cell over a screen", cannonRow, "a0d0", false},
        {"cannon moves along its file", cannonRow, "a0a5", true},
        {"start: cannon takes the horse over a screen", kStart, "h2h9", true},
        {"start: cannon takes nothing without a screen", kStart, "h2h7", false},
        {"start: cannon does not pass its screen", kStart, "h2h8", false},
        {"start: horse to c2, leg b1 free", kStart, "b0c2", true},
        {"start: horse to d1, leg c0 held", kStart, "b0d1", false},
        {"start: elephant to e2, eye d1 free", kStart, "c0e2", true},
        {"start: rook cannot pass its own pawn", kStart, "a0a4", false},
        {"start: rook up its file", kStart, "a0a2", true},
        {"start: advisor to the centre", kStart, "d0e1", true},
        {"start: advisor moves diagonally", kStart, "d0d1", false},
        {"start: a piece never takes its own side", kStart, "a0b0", false},
        {"elephant eye held", pawns, "c0e2", false},
        {"elephant to a free point", pawns, "c0a2", true},
        {"elephant never crosses the river", pawns, "c4e6", false},
        {"elephant on its own half", pawns, "c4a2", true},
        {"pawn before the river goes forward", pawns, "e3e4", true},
        {"pawn before the river not sideways", pawns, "e3d3", false},
        {"pawn never backwards", pawns, "e3e2", false},
        {"pawn across the river forward", pawns, "e5e6", true},
        {"pawn across the river sideways", pawns, "e5d5", true},
        {"pawn across the river not backwards", pawns, "e5e4", false},
        {"pawn on the last rank only sideways", pawns, "f9g9", true},
        {"black pawn before the river forward", pawns, "c6c5", true},
        {"black pawn before the river not sideways", pawns, "c6b6", false},
    };
    for (const Case& c : cases) {
        const Board b = xiangqiBoard(c.fen);
        const Move m = xiangqiMove(c.move);
        SCOPED_TRACE(std::string(c.what) + " " + c.fen + " " + c.move);
        // The rule test answers for whichever side owns the piece, without regard to the turn. So
        // c6c5 is legal here while the list checked next, made for red, does not hold it.
        EXPECT_EQ(xiangqi::isLegalMove(b, m.from, m.to), c.legal);
        // The list holds exactly the legal moves of the side to move (red).
        EXPECT_EQ(listed(b, m), c.legal && xiangqi::isRedPiece(b.at(m.from)));
    }
}

TEST(XiangqiMoves, OffBoardSquaresAreRefused) {
    Board b;
    // The first three pairs leave the board at file -1, file 9 and rank 10. The last stays on the
    // board but goes from the red king's square to itself, which must be refused too.
    for (const auto& [from, to] : std::vector<std::pair<Square, Square>>{
             {{-1, 0}, {0, 0}}, {{0, 0}, {9, 0}}, {{0, 0}, {0, 10}}, {{4, 0}, {4, 0}}}) {
        EXPECT_FALSE(xiangqi::isLegalMove(b, from, to));
        EXPECT_FALSE(b.tryMove(from, to));
    }
    EXPECT_FALSE(Move::none().onBoard());
    EXPECT_TRUE(xiangqiMove("a0i9").onBoard());
}

TEST(XiangqiMoves, GenerationOrderIsSourceCellThenTargetFileThenRank) {
    const std::vector<Move> moves = Board().legalMoves();
    ASSERT_EQ(moves.size(), 44u);
    // The rook on a0 comes first, a1 before a2; red's last piece is the pawn on i3.
    EXPECT_EQ(moves.front(), xiangqiMove("a0a1"));
    EXPECT_EQ(moves[1], xiangqiMove("a0a2"));
    // The pair compares the source cell first and the target cell second. Since is_sorted accepts
    // equal neighbours, a repeated move would have to show in the count of 44 above.
    auto key = [](const Move& m) {
        return std::make_pair(xiangqi::cellIndex(m.from), xiangqi::cellIndex(m.to));
    };
    EXPECT_TRUE(
        std::is_sorted(moves.begin(), moves.end(), [&](const Move& a, const Move& b) { return key(a) < key(b); }));
    EXPECT_EQ(moves.back(), xiangqiMove("i3i4"));
}

// A second move generator, written from the rules without the board's code:
// pseudo-moves per piece, then "own king not capturable and kings not facing".
class ReferenceGenerator {
public:
    // Keeps its own copy of the cells, so trying or playing moves here does not touch the board
    // they came from.
    explicit ReferenceGenerator(const xiangqi::Cells& cells) : cells_(cells) {}

    // Filters the pseudo-moves by trying each one on a copy. The final sort is needed because
    // pieces such as the horse produce targets in no cell order, while callers compare the whole
    // list with the board's, order included.
    std::vector<Move> legal(int side) const {
        std::vector<Move> out;
        for (const Move& m : pseudo(side)) {
            // The king is excluded here and not in pseudo, because kingSafe finds a check by
            // looking for a pseudo-move that lands on the king. Dropping those moves earlier would
            // make every check invisible.
            if (kind(at(m.to)) == 1) continue;  // the other king is never taken
            ReferenceGenerator after(cells_);
            after.set(m.to, at(m.from));
            after.set(m.from, 0);
            if (!after.kingSafe(side)) continue;
            out.push_back(m);
        }
        std::sort(out.begin(), out.end(), [](const Move& a, const Move& b) {
            return std::make_pair(xiangqi::cellIndex(a.from), xiangqi::cellIndex(a.to)) <
                   std::make_pair(xiangqi::cellIndex(b.from), xiangqi::cellIndex(b.to));
        });
        return out;
    }

    // Makes the move without testing it, so the caller passes one already known to be legal. The
    // target is written first; clearing the source first would lose the piece code.
    void play(const Move& m) {
        set(m.to, at(m.from));
        set(m.from, 0);
    }

private:
    xiangqi::Cells cells_;

    // Cells are stored file by file, ten ranks each: e0 is 4 * 10 + 0 = 40. Neither this nor set
    // checks the range, so squares are tested with inside beforehand.
    int at(Square s) const { return cells_[static_cast<std::size_t>(s.file * 10 + s.rank)]; }
    void set(Square s, int code) { cells_[static_cast<std::size_t>(s.file * 10 + s.rank)] = code; }
    // Codes 1 to 7 are red and 11 to 17 black, with 0 for an empty cell. Code 14 gives side 1 and
    // kind 4, a black horse. The -1 for an empty cell matches neither side, so such a cell is
    // skipped as a source and accepted as a target.
    static int sideOf(int code) { return code == 0 ? -1 : (code > 10 ? 1 : 0); }
    static int kind(int code) { return code > 10 ? code - 10 : code; }
    static bool inside(Square s) { return s.file >= 0 && s.file <= 8 && s.rank >= 0 && s.rank <= 9; }
    // For red this has no lower bound on the rank, so rank -1 passes; target rejects it afterwards
    // through inside.
    static bool palace(int side, Square s) {
        return s.file >= 3 && s.file <= 5 && (side == 0 ? s.rank <= 2 : s.rank >= 7);
    }

    // Lists moves by piece movement alone, ignoring the mover's own king and including captures of
    // the other one. Both legal and kingSafe build on it.
    std::vector<Move> pseudo(int side) const {
        std::vector<Move> out;
        auto target = [&](Square from, Square to) {
            // The range test must come first, since it shields the unchecked cell lookup. Own
            // pieces are refused here for all kinds.
            if (inside(to) && sideOf(at(to)) != side) out.push_back(Move{from, to});
        };
        const int fwd = side == 0 ? 1 : -1;
        for (int f = 0; f < 9; ++f)
            for (int r = 0; r < 10; ++r) {
                const Square s{f, r};
                const int code = at(s);
                if (sideOf(code) != side) continue;
                switch (kind(code)) {
                case 1:
                    for (Square d : {Square{1, 0}, Square{-1, 0}, Square{0, 1}, Square{0, -1}}) {
                        const Square t{f + d.file, r + d.rank};
                        if (palace(side, t)) target(s, t);
                    }
                    break;
                case 2:
                    for (Square d : {Square{1, 1}, Square{-1, 1}, Square{1, -1}, Square{-1, -1}}) {
                        const Square t{f + d.file, r + d.rank};
                        if (palace(side, t)) target(s, t);
                    }
                    break;
                case 3:
                    for (Square d : {Square{2, 2}, Square{-2, 2}, Square{2, -2}, Square{-2, -2}}) {
                        const Square t{f + d.file, r + d.rank};
                        // The river lies between ranks 4 and 5, so a red elephant stays on ranks 0
                        // to 4 and a black one on 5 to 9.
                        const bool ownHalf = side == 0 ? t.rank <= 4 : t.rank >= 5;
                        // Halving the step of two gives the eye, the cell in the middle. It is
                        // inside whenever the target is, so testing the target first is enough.
                        if (inside(t) && ownHalf && at(Square{f + d.file / 2, r + d.rank / 2}) == 0) target(s, t);
                    }
                    break;
                case 4:
                    for (Square leg : {Square{1, 0}, Square{-1, 0}, Square{0, 1}, Square{0, -1}}) {
                        const Square l{f + leg.file, r + leg.rank};
                        // A held or missing leg removes both targets behind it. For the horse on
                        // b0 at the start, the elephant on c0 blocks d1, while the free leg b1
                        // leaves a2 and c2.
                        if (!inside(l) || at(l) != 0) continue;
                        // Two targets beyond each free leg.
                        if (leg.file != 0) {
                            target(s, Square{f + 2 * leg.file, r + 1});
                            target(s, Square{f + 2 * leg.file, r - 1});
                        } else {
                            target(s, Square{f + 1, r + 2 * leg.rank});
                            target(s, Square{f - 1, r + 2 * leg.rank});
                        }
                    }
                    break;
                case 5:
                case 6:
                    // Rook and cannon share this walk outward, one cell at a time; screened is
                    // reset for each direction.
                    for (Square d : {Square{1, 0}, Square{-1, 0}, Square{0, 1}, Square{0, -1}}) {
                        bool screened = false;
                        for (Square t{f + d.file, r + d.rank}; inside(t);
                             t = Square{t.file + d.file, t.rank + d.rank}) {
                            if (kind(code) == 5) {
                                // The target is offered before the stop, so an enemy piece can be
                                // taken. An own piece is turned down by target but still ends the
                                // line.
                                target(s, t);
                                if (at(t) != 0) break;
                            } else if (!screened) {
                                // Until it meets a piece the cannon moves like a rook but cannot
                                // capture. The first piece of either colour becomes the screen.
                                if (at(t) == 0) {
                                    target(s, t);
                                } else {
                                    screened = true;
                                }
                            } else if (at(t) != 0) {
                                // Behind the screen empty cells are passed over and the next piece
                                // is the one possible capture. The line stops there even if that
                                // piece is the cannon's own.
                                target(s, t);
                                break;
                            }
                        }
                    }
                    break;
                case 7: {
                    // On the last rank this step leaves the board and target drops it, so a pawn
                    // there keeps its sideways moves alone.
                    target(s, Square{f, r + fwd});
                    const bool crossed = side == 0 ? r >= 5 : r <= 4;
                    if (crossed) {
                        target(s, Square{f - 1, r});
                        target(s, Square{f + 1, r});
                    }
                    break;
                }
                default:
                    break;
                }
            }
        return out;
    }

    // Judges the cells as they stand, so legal calls it on the copy after the move, where legs,
    // eyes and screens may have changed.
    bool kingSafe(int side) const {
        Square own{-1, -1}, other{-1, -1};
        for (int f = 0; f < 9; ++f)
            for (int r = 0; r < 10; ++r) {
                // A king's code is 1 for red and 11 for black, which is 1 + 10 * side.
                if (at(Square{f, r}) == 1 + 10 * side) own = Square{f, r};
                if (at(Square{f, r}) == 1 + 10 * (1 - side)) other = Square{f, r};
            }
        // Without an own king there is nothing to attack, in line with the board's status for a
        // position lacking the red king.
        if (own.file < 0) return true;
        // A missing other king keeps file -1, which cannot equal the file of a king that was
        // found, so no facing is reported.
        if (other.file == own.file) {
            bool between = false;
            // Both ends are left out, so kings on neighbouring cells or with only empty cells
            // between them count as facing.
            for (int r = std::min(own.rank, other.rank) + 1; r < std::max(own.rank, other.rank); ++r)
                if (at(Square{own.file, r}) != 0) between = true;
            if (!between) return false;
        }
        for (const Move& m : pseudo(1 - side))
            if (m.to == own) return false;
        return true;
    }
};

// Counts move sequences of the given depth, which must be at least 1, and compares both generators
// at every position on the way. Mismatches add up through the reference, so the caller sets the
// total to zero first.
long long perftBoth(const Board& board, int depth, int& mismatches) {
    const std::vector<Move> moves = board.legalMoves();
    if (moves != ReferenceGenerator(board.cells).legal(board.sideToMove)) ++mismatches;
    // The last ply is counted by the list's length instead of being played out. The comparison
    // comes before this return, so the lists at the deepest level are checked as well.
    if (depth == 1) return static_cast<long long>(moves.size());
    long long n = 0;
    for (const Move& m : moves) {
        // A new copy for each move means nothing has to be undone before the next one.
        Board child = board;
        xiangqi::applyMoveQuick(child, m.from, m.to);
        n += perftBoth(child, depth - 1, mismatches);
    }
    return n;
}

TEST(XiangqiMoves, PerftFromTheStartMatchesPublishedCountsAndASecondGenerator) {
    const long long published[] = {44, 1920, 79666};
    for (int depth = 1; depth <= 3; ++depth) {
        // At depth 3 the lists are compared at 1 + 44 + 1920 = 1965 positions, so one total covers
        // the whole walk.
        int mismatches = 0;
        EXPECT_EQ(perftBoth(Board(), depth, mismatches), published[depth - 1]) << "depth " << depth;
        EXPECT_EQ(mismatches, 0) << "depth " << depth;
    }
}

TEST(XiangqiMoves, PerftFromMiddleGamesIsPinned) {
    // Black to move; counts at one, two and three plies.
    struct Case {
        const char* fen;
        long long counts[3];
    };
    const Case cases[] = {
        {"rnbakabnr/9/6c2/p1p1p1p1p/8P/P6c1/2P1P1P2/NC4C2/9/R1BAKABNR", {43, 1721, 72300}},
        {"rnbaka2r/9/b1c5n/p3p1C1p/1Rp4C1/4P4/P1P3P1P/8R/9/2BAKABN1", {24, 1280, 31834}},
        {"1nbak2n1/4a3r/3c4b/r1p1N1p1p/p6c1/P1C3BCP/2P1P1P2/2N6/8R/R2AKAB2", {47, 2261, 99643}},
        {"2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4", {30, 824, 22215}},
    };
    for (const Case& c : cases) {
        Board b = testutil::xiangqiBoard(c.fen);
        // Loading a position leaves red to move, so the side is set by hand, and the status is
        // refreshed afterwards because it depends on whose turn it is.
        b.sideToMove = xiangqi::kBlack;
        b.updateStatus();
        for (int depth = 1; depth <= 3; ++depth) {
            int mismatches = 0;
            EXPECT_EQ(perftBoth(b, depth, mismatches), c.counts[depth - 1]) << c.fen << " depth " << depth;
            EXPECT_EQ(mismatches, 0) << c.fen << " depth " << depth;
        }
    }
}

TEST(XiangqiMoves, RandomGamesAgreeWithTheSecondGenerator) {
    std::mt19937 rng(20240611u);
    for (int game = 0; game < 8; ++game) {
        Board b;
        // The second generator follows the game on its own cells and is not reloaded from the
        // board, so a wrong cell change by tryMove shows up as a differing list on a later ply.
        ReferenceGenerator ref(b.cells);
        for (int ply = 0; ply < 150; ++ply) {
            const std::vector<Move> moves = b.legalMoves();
            ASSERT_EQ(moves, ref.legal(b.sideToMove)) << "game " << game << " ply " << ply << " " << b.toFen();
            // Leaving here also keeps the remainder below from dividing by an empty list's size.
            if (moves.empty()) {
                EXPECT_TRUE(b.status == xiangqi::kCheckmated || b.status == xiangqi::kNoMove);
                break;
            }
            const Move m = moves[rng() % moves.size()];
            ASSERT_TRUE(b.tryMove(m.from, m.to));
            ref.play(m);
        }
    }
}

TEST(XiangqiFen, StartPositionReadsAndWritesTheUsualText) {
    Board b;
    EXPECT_EQ(b.toFen(), kStart);
    Board loaded = xiangqiBoard(kStart);
    EXPECT_EQ(loaded.cells, b.cells);
    // Black to move is written as such.
    ASSERT_TRUE(b.tryMove(xiangqiMove("h2e2").from, xiangqiMove("h2e2").to));
    // The red cannon's row changes from 1C5C1 to 1C2C4, still nine files: 1 + 1 + 2 + 1 + 4. The
    // counters at the end stay as they were.
    EXPECT_EQ(b.toFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1");
}

TEST(XiangqiFen, ReadsOnlyThePlacementAndRedAlwaysMoves) {
    Board b = xiangqiBoard("4k4/9/9/9/9/9/9/9/9/3K5 b - - 0 1");
    // The 'b' in the text is ignored, so the position written back below says 'w'.
    EXPECT_EQ(b.sideToMove, xiangqi::kRed);
    EXPECT_EQ(b.toFen(), "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1");
    // The text may end right after the tenth row.
    Board plain = xiangqiBoard("4k4/9/9/9/9/9/9/9/9/3K5");
    EXPECT_EQ(plain.cells, b.cells);
}

TEST(XiangqiFen, MalformedPlacementsLeaveTheBoardUntouched) {
    // A row must fill exactly nine files. In 3K6 the digits and the king add up to 3 + 1 + 6 = 10,
    // and in 3K4 to 8.
    const char* bad[] = {
        "4k4/9/9/9/9/9/9/9/9/3K05",      // '0'
        "4k4/9/9/9/9/9/9/9/9/3KE4",      // an unknown letter
        "4k4/9/9/9/9/9/9/H8/9/3K5",      // another unknown letter
        "4k4R/9/9/9/9/9/9/9/9/3K5",      // a tenth file
        "4k4/9/9/9/9/9/9/9/9/3K6",       // a digit that overshoots
        "4k4/9/9/9/9/9/9/9/93K5",        // a missing '/'
        "4k4/9/9/9/9/9/9/9/9/3K4",       // a short row
        "4k4/9/9/9/9/9/9",               // ends before the tenth row
        "4k4/9/9/9/9/9/9/9/9/",          // ends where the tenth row starts
        "4k/49/9/9/9/9/9/9/9/3K5",       // '/' inside a row
        "",
    };
    Board b;
    // A move is played first so that cells, turn and both histories differ from a new board; a
    // refused text that reset any of them would then be noticed.
    ASSERT_TRUE(b.tryMove(xiangqiMove("b2e2").from, xiangqiMove("b2e2").to));
    const Board before = b;
    for (const char* fen : bad) {
        EXPECT_FALSE(b.loadFen(fen)) << fen;
        EXPECT_EQ(b.cells, before.cells) << fen;
        EXPECT_EQ(b.sideToMove, before.sideToMove) << fen;
        EXPECT_EQ(b.moves, before.moves) << fen;
        EXPECT_EQ(b.captureHistory, before.captureHistory) << fen;
    }
}

TEST(XiangqiTurns, TryMoveRefusesTheSideNotToMoveWhileTheRuleTestAnswers) {
    Board b;
    const Move black = xiangqiMove("b7e7"), red = xiangqiMove("h2e2");
    EXPECT_TRUE(xiangqi::isLegalMove(b, black.from, black.to));
    const Board before = b;
    EXPECT_FALSE(b.tryMove(black.from, black.to));
    EXPECT_EQ(b.cells, before.cells);
    EXPECT_TRUE(b.moves.empty());
    ASSERT_TRUE(b.tryMove(red.from, red.to));
    // Red may not move twice.
    const Move again = xiangqiMove("e2e6");
    // The cannon on e2 has the pawn on e3 as its screen and takes the black pawn on e6, so the
    // refusal that follows can come only from the turn.
    EXPECT_TRUE(xiangqi::isLegalMove(b, again.from, again.to));
    EXPECT_FALSE(b.tryMove(again.from, again.to));
    EXPECT_TRUE(b.tryMove(black.from, black.to));
    // The two refused attempts leave no entry in the list.
    EXPECT_EQ(b.moves, (std::vector<std::string>{"h2e2", "b7e7"}));
}

TEST(XiangqiStatus, CheckMateAndNoMove) {
    struct Case {
        const char* fen;
        bool inCheck;
        int status;
    };
    // In the fourth position the rooks on d5 and f5 hold d0 and f0 and the pawn on e2 holds e1.
    // That pawn also stands between the kings and does not attack e0, so red is stuck without
    // being in check.
    const Case cases[] = {
        {kStart, false, xiangqi::kPlaying},
        {"3k5/9/9/9/9/9/9/9/9/r3K4", true, xiangqi::kCheck},                 // the king can step up
        {"3k5/9/9/9/9/9/9/9/r8/r3K4", true, xiangqi::kCheckmated},           // both ranks held
        {"4k4/9/9/9/3r1r3/9/9/4p4/9/4K4", false, xiangqi::kNoMove},          // no move, no check
        {"3k5/9/9/9/9/9/9/9/9/9", false, xiangqi::kNoMove},                  // no red king: never in check
    };
    for (const Case& c : cases) {
        const Board b = xiangqiBoard(c.fen);
        EXPECT_EQ(b.inCheck, c.inCheck) << c.fen;
        EXPECT_EQ(b.status, c.status) << c.fen;
        // The comparison relies on the order of the status constants: kCheckmated and kNoMove sit
        // above kPlaying and kCheck.
        EXPECT_EQ(b.legalMoves().empty(), c.status >= xiangqi::kCheckmated) << c.fen;
    }
}

TEST(XiangqiStatus, ApplyingKeepsHistoryAndCountsPliesSinceCapture) {
    Board b;
    EXPECT_EQ(xiangqi::pliesSinceCapture(b), 0);
    for (const char* m : {"h2e2", "h9g7", "b2b9"}) ASSERT_TRUE(b.tryMove(xiangqiMove(m).from, xiangqiMove(m).to)) << m;
    // One entry per ply, 0 for a quiet move and otherwise the code of the piece taken. The cannon
    // on b2 jumps the one on b7 and takes the horse on b9, hence 14; the rook's answer takes that
    // red cannon, hence 6.
    EXPECT_EQ(b.captureHistory, (std::vector<std::uint8_t>{0, 0, 14}));
    EXPECT_EQ(xiangqi::pliesSinceCapture(b), 0);  // right after a capture
    ASSERT_TRUE(b.tryMove(xiangqiMove("a9b9").from, xiangqiMove("a9b9").to));
    EXPECT_EQ(b.captureHistory.back(), 6);
    ASSERT_TRUE(b.tryMove(xiangqiMove("e2e1").from, xiangqiMove("e2e1").to));
    ASSERT_TRUE(b.tryMove(xiangqiMove("i9h9").from, xiangqiMove("i9h9").to));
    EXPECT_EQ(b.captureHistory.back(), 0);
    // The moves to e1 and h9 are the two quiet plies since the rook's capture.
    EXPECT_EQ(xiangqi::pliesSinceCapture(b), 2);
    // Quick applies leave the history alone.
    Board quick = b;
    xiangqi::applyMoveQuick(quick, xiangqiMove("a0a1").from, xiangqiMove("a0a1").to);
    EXPECT_EQ(quick.sideToMove, xiangqi::kBlack);
    // The count stays at 2 although a third quiet move now stands on the board, so it is of no use
    // on positions reached by quick applies.
    EXPECT_EQ(xiangqi::pliesSinceCapture(quick), 2);
    EXPECT_EQ(quick.moves, b.moves);
    ASSERT_TRUE(b.loadFen(kStart));
    EXPECT_EQ(xiangqi::pliesSinceCapture(b), 0);
    EXPECT_TRUE(b.moves.empty());
}

TEST(XiangqiNotation, TraditionalTexts) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    };
    // The second character is the file, counted from the mover's own right: h is 二 for red and b
    // is 2 for black. After it comes the direction, then a number: the steps for a piece moving
    // straight ahead or back, as in 车八进二, and the target file for sideways moves, horses,
    // elephants and advisors, as in 相七进五. With two like pieces on a file, 前 or 后 takes the place
    // of the file.
    const Case cases[] = {
        {kStart, "h2e2", "炮二平五"},
        {kStart, "b9c7", "马2进3"},  // black to move is not consulted
        {kStart, "c0e2", "相七进五"},
        {kStart, "i0i1", "车一进一"},
        {kStart, "c6c5", "卒3进1"},
        {"4k4/9/9/9/9/9/9/9/9/1R1K5", "b0b2", "车八进二"},
        {"4k4/9/9/9/1R7/9/9/9/9/1R1K5", "b5b7", "前车进二"},
        {"4k4/9/9/9/1R7/9/9/9/9/1R1K5", "b0b3", "后车进三"},
        {"4k4/9/9/9/1R7/9/9/9/9/1R1K5", "b5b1", "前车退四"},
        {"4k4/1r7/9/9/9/9/9/9/1r7/3K5", "b8e8", "后车平5"},  // black's front is the lower rank
        {"4k4/1r7/9/9/9/9/9/9/1r7/3K5", "b1b4", "前车退3"},
        {"4k4/9/9/9/9/9/9/9/9/3K1N3", "f0g2", "马四进三"},
        {"4k4/9/9/9/9/9/9/9/4A4/3K5", "e1f0", "仕五退四"},
    };
    for (const Case& c : cases) {
        const Board b = xiangqiBoard(c.fen);
        const Move m = xiangqiMove(c.move);
        // The piece code is passed separately and decides the side, so a black move can be written
        // while red is to move.
        EXPECT_EQ(xiangqi::moveNotation(b, m.from, m.to, b.at(m.from)), c.text) << c.fen << " " << c.move;
    }
    // With code 0 there is no piece to name, and the plain coordinates are returned.
    EXPECT_EQ(xiangqi::moveNotation(Board(), Square{4, 4}, Square{4, 5}, 0), "e4e5");
    EXPECT_EQ(xiangqi::notationNumber(true, 9), "九");
    EXPECT_EQ(xiangqi::notationNumber(false, 9), "9");
    // Code 16 is the black cannon, which has a glyph of its own, while 8 lies between the two
    // colours' ranges and gives an empty text.
    EXPECT_EQ(xiangqi::pieceGlyph(16), "砲");
    EXPECT_EQ(xiangqi::pieceGlyph(8), "");
}

TEST(XiangqiMoves, MoveTextsReadOnlyTheBoardsCoordinates) {
    Move m;
    // Characters after the first four are ignored, so a trailing mark does no harm. File h becomes
    // 7 and e becomes 4, counted from a = 0.
    EXPECT_TRUE(xiangqi::parseMoveText("h2e2+", m));
    EXPECT_EQ(m, (Move{{7, 2}, {4, 2}}));
    EXPECT_EQ(xiangqi::moveText(m.from, m.to), "h2e2");
    // In turn: too short, a file past i, a missing rank, upper-case letters, and a letter where
    // the rank digit belongs.
    for (const char* bad : {"h2", "j2e2", "h2e", "H2E2", "h2ex"}) EXPECT_FALSE(xiangqi::parseMoveText(bad, m)) << bad;
}

}  // namespace
