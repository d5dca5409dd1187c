// Chess rules: generation order, perft counts, the special moves and the
// end-of-game tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/chess_fen.h"
#include "games/board/chess/chess.h"

namespace chess_rules_test {

using chess::Board;
using chess::Move;
using chess_test::fromFen;
using chess_test::sq;

std::vector<std::string> texts(const std::vector<Move>& moves) {
    std::vector<std::string> out;
    for (const Move& m : moves) out.push_back(chess::moveText(m));
    return out;
}

// Compares by text, so the tests can name a move without knowing its flags.
bool has(const std::vector<Move>& moves, const std::string& text) {
    const std::vector<std::string> t = texts(moves);
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Plays the legal move with this text, failing the test when there is none.
void play(Board& b, const std::string& text) {
    // The board changes while the loop runs, but the list was built beforehand and the function
    // returns at once. If nothing matches, the failure is recorded, the board stays as it was and
    // the calling test goes on.
    for (const Move& m : chess::legalMoves(b))
        if (chess::moveText(m) == text) {
            chess::applyMove(b, m);
            return;
        }
    ADD_FAILURE() << text << " is not legal";
}

TEST(ChessRules, OpeningListsAreInGenerationOrder) {
    Board b;
    b.reset();
    // Origins are visited from a8 to h1, so white's pawns on the second rank come before the
    // knights on the first. For black the eighth rank comes first, so the knights lead. A pawn's
    // single step precedes its double step.
    const std::vector<std::string> white = {"a2-a3", "a2-a4", "b2-b3", "b2-b4", "c2-c3", "c2-c4", "d2-d3",
                                            "d2-d4", "e2-e3", "e2-e4", "f2-f3", "f2-f4", "g2-g3", "g2-g4",
                                            "h2-h3", "h2-h4", "b1-a3", "b1-c3", "g1-f3", "g1-h3"};
    EXPECT_EQ(texts(chess::legalMoves(b)), white);
    play(b, "e2-e4");
    const std::vector<std::string> black = texts(chess::legalMoves(b));
    ASSERT_EQ(black.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(black.begin(), black.begin() + 6),
              (std::vector<std::string>{"b8-a6", "b8-c6", "g8-f6", "g8-h6", "a7-a6", "a7-a5"}));
    // The square is recorded after the double step although no black pawn stands ready to take
    // there.
    EXPECT_EQ(b.enPassant, sq("e3"));
    // Square 52 is row 6, column 4, and row 0 is the eighth rank, so it is e2.
    EXPECT_EQ(chess::squareName(52), "e2");
}

TEST(ChessRules, PerftMatchesPublishedCounts) {
    struct Case {
        const char* fen;
        std::uint64_t counts[4];  // 0: not counted that deep
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862, 0}},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467, 0}},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 0}},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", {46, 2079, 89890, 0}},
    };
    // Each depth up to the last known count is checked, so the first failure names the shallowest
    // depth that differs. The depth limit is tested before the count, which keeps the index inside
    // the array.
    for (const Case& c : cases)
        for (int depth = 1; depth <= 4 && c.counts[depth - 1] != 0; ++depth)
            EXPECT_EQ(chess_test::perft(fromFen(c.fen), depth), c.counts[depth - 1]) << c.fen << " depth " << depth;
}

TEST(ChessRules, EnPassantOnlyOnTheNextMove) {
    // White pawn e2, black pawn d4: e2-e4 allows d4xe3 at once, not later.
    Board b = fromFen("4k3/8/8/8/3p4/8/4P3/4K3 w - - 7 1");
    play(b, "e2-e4");
    // The position starts with the clock at 7, so a 0 here shows that the pawn move reset it.
    EXPECT_EQ(b.halfMoveClock, 0);
    const std::vector<Move> replies = chess::legalMoves(b);
    // Looks for the flag and not the text, which proves that the generator marked the move as en
    // passant; applying it depends on that mark to clear e4.
    const auto ep = std::find_if(replies.begin(), replies.end(), [](const Move& m) { return m.flags & chess::kEnPassant; });
    ASSERT_NE(ep, replies.end());
    EXPECT_EQ(chess::moveText(*ep), "d4-e3");

    // The capture and the delayed line each start from their own copy of b, the position right
    // after e2-e4.
    Board taken = b;
    chess::applyMove(taken, *ep);
    // The captured pawn stood on e4, not on the target e3, so an ordinary capture would leave it
    // on the board.
    EXPECT_EQ(taken.cells[static_cast<std::size_t>(sq("e4"))], 0) << "the captured pawn is removed";
    EXPECT_EQ(taken.cells[static_cast<std::size_t>(sq("e3"))], -chess::kPawn);
    EXPECT_EQ(taken.halfMoveClock, 0);

    // One king move each brings black back to the turn with both pawns still on d4 and e4, so only
    // the passed chance can forbid the capture.
    Board later = b;
    play(later, "e8-d8");
    play(later, "e1-d1");
    EXPECT_EQ(later.enPassant, -1);
    EXPECT_FALSE(has(chess::legalMoves(later), "d4-e3"));
}

TEST(ChessRules, CastlingConditions) {
    struct Case {
        const char* fen;
        bool kingSide;
        bool queenSide;
        const char* why;
    };
    // Both sides castle under the same two texts. In the b1 row the rook crosses an attacked
    // square but the king does not, so castling stays allowed. In the last row the right is given
    // in the FEN, yet the rook is missing, so a right alone is not enough.
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true, "free and safe"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, true, "black alike"},
        {"r3k2r/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", false, false, "out of check"},
        {"r3k2r/8/8/8/5r2/8/8/R3K2R w KQ - 0 1", false, true, "through f1"},
        {"r3k2r/8/8/8/6r1/8/8/R3K2R w KQ - 0 1", false, true, "into g1"},
        {"r3k2r/8/8/8/3r4/8/8/R3K2R w KQ - 0 1", true, false, "through d1"},
        {"r3k2r/8/8/8/2r5/8/8/R3K2R w KQ - 0 1", true, false, "into c1"},
        {"r3k2r/8/8/8/1r6/8/8/R3K2R w KQ - 0 1", true, true, "only b1 attacked"},
        {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", false, false, "squares occupied"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", true, false, "queen-side right gone"},
        {"r3k2r/8/8/8/8/8/8/4K2R w KQ - 0 1", true, false, "no rook on a1"},
    };
    for (const Case& c : cases) {
        const std::vector<Move> moves = chess::legalMoves(fromFen(c.fen));
        EXPECT_EQ(has(moves, "O-O"), c.kingSide) << c.why;
        EXPECT_EQ(has(moves, "O-O-O"), c.queenSide) << c.why;
    }
    Board b = fromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // White goes king-side and black queen-side, so one run covers both rook moves. Black could
    // not answer king-side, as the rook now on f1 covers f8.
    play(b, "O-O");
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("g1"))], chess::kKing);
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("f1"))], chess::kRook);
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("h1"))], 0);
    play(b, "O-O-O");
    // Black pieces are the negated kinds, hence the minus signs.
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("c8"))], -chess::kKing);
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("d8"))], -chess::kRook);
}

TEST(ChessRules, CastlingRightsAreLostForGood) {
    struct Case {
        // Played in turn from the same start position, with white to move first.
        std::vector<std::string> moves;
        std::array<bool, 4> rights;
        const char* why;
    };
    // Rights are in the order white king-side, white queen-side, black king-side, black
    // queen-side. In the second row h1 and a8 move, which clears the first and the last. In the
    // third, a1-a8 clears two at once: the white rook has left a1 and the black one is taken on
    // a8.
    const Case cases[] = {
        {{"e1-f1", "e8-f8", "f1-e1", "f8-e8"}, {false, false, false, false}, "kings moved and came back"},
        {{"h1-h2", "a8-a7", "h2-h1", "a7-a8"}, {false, true, true, false}, "rooks moved and came back"},
        {{"a1-a8"}, {true, false, true, false}, "a rook captured at home"},
    };
    for (const Case& c : cases) {
        Board b = fromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
        for (const std::string& m : c.moves) play(b, m);
        // Compares all four rights, so a right lost by mistake fails as well as one wrongly kept.
        EXPECT_EQ(b.castling, c.rights) << c.why;
    }
}

TEST(ChessRules, PromotionsComeInFours) {
    Board b = fromFen("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // The pawn can step to a8 or take the knight on b8, so there are 2 * 4 = 8 moves. The step
    // comes before the capture, and each target lists queen, rook, bishop, knight.
    const std::vector<std::string> moves = texts(chess::legalMovesFrom(b, sq("a7")));
    EXPECT_EQ(moves, (std::vector<std::string>{"a7-a8=Q", "a7-a8=R", "a7-a8=B", "a7-a8=N", "a7-b8=Q", "a7-b8=R",
                                               "a7-b8=B", "a7-b8=N"}));
    play(b, "a7-b8=N");
    // The piece on the last rank is the one chosen in the move, in the mover's colour, and not the
    // pawn.
    EXPECT_EQ(b.cells[static_cast<std::size_t>(sq("b8"))], chess::kKnight);
    // A blocked pawn has no step, even on its start row.
    EXPECT_TRUE(chess::legalMovesFrom(fromFen("4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1"), sq("e2")).empty());
}

TEST(ChessRules, EndOfGameTestsInOrder) {
    using chess::Status;
    struct Case {
        const char* fen;
        Status status;
        const char* why;
    };
    // The clock counts half-moves, so 99 still plays and 100 ends the game. Two rows set it to 100
    // in a finished position to show that mate and stalemate are tested first. Among the material
    // rows a single knight or bishop on the whole board is a draw, while two minor pieces or a
    // pawn play on.
    const Case cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", Status::Checkmate, "fool's mate"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 100 1", Status::Stalemate, "stalemate before the clock"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 1", Status::Playing, "clock at 99"},
        {"3R2k1/5ppp/8/8/8/8/8/6K1 b - - 100 1", Status::Checkmate, "mate before the clock"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 b - - 100 1", Status::FiftyMoves, "clock at 100"},
        {"8/8/4k3/8/8/4K3/8/8 w - - 0 1", Status::Material, "king against king"},
        {"8/8/4k3/8/8/4K3/5N2/8 b - - 0 1", Status::Material, "king and knight"},
        {"8/8/4k3/3b4/8/4K3/8/8 w - - 0 1", Status::Material, "king and bishop"},
        {"8/8/4k3/8/8/4K3/5NN1/8 b - - 0 1", Status::Playing, "two knights play on"},
        {"8/8/4k3/3b4/8/4K3/5B2/8 w - - 0 1", Status::Playing, "a bishop each plays on"},
        {"8/8/4k3/8/8/4K3/5P2/8 w - - 0 1", Status::Playing, "a pawn plays on"},
    };
    for (const Case& c : cases) EXPECT_EQ(chess::status(fromFen(c.fen)), c.status) << c.why;
}

TEST(ChessRules, MoveTexts) {
    // These moves are built by hand with no board, so the text can rest only on the fields: from,
    // to, promotion piece and flags.
    EXPECT_EQ(chess::moveText(Move{52, 36, 0, chess::kDoubleStep}), "e2-e4");
    // The flag selects the castling text; without it 60 to 62 would be an ordinary move from e1 to
    // g1.
    EXPECT_EQ(chess::moveText(Move{60, 62, 0, chess::kCastleKingSide}), "O-O");
    EXPECT_EQ(chess::moveText(Move{4, 2, 0, chess::kCastleQueenSide}), "O-O-O");
    // Square 12 is e7 and 4 is e8. The letter after the sign comes from the promotion field, as
    // the next line shows with a knight.
    EXPECT_EQ(chess::moveText(Move{12, 4, chess::kRook, chess::kPromotion}), "e7-e8=R");
    EXPECT_EQ(chess::moveText(Move{12, 4, chess::kKnight, chess::kPromotion}), "e7-e8=N");
}

TEST(ChessRules, FreshRecordAndReset) {
    // A newly made board is empty and not the start position, so callers have to call reset or
    // fill it before play.
    Board fresh;
    EXPECT_TRUE(std::all_of(fresh.cells.begin(), fresh.cells.end(), [](int c) { return c == 0; }));
    EXPECT_EQ(fresh.side, chess::kWhite);
    EXPECT_EQ(fresh.enPassant, -1);
    Board b;
    b.reset();
    // Square 4 is e8, and 59 is 7 * 8 + 3, which is d1; together they show that black is set up at
    // the low indices and white at the high ones.
    EXPECT_EQ(b.cells[4], -chess::kKing);
    EXPECT_EQ(b.cells[59], chess::kQueen);
    // The start position is the same for both sides, so the evaluation must balance to exactly 0.
    EXPECT_EQ(chess::evaluate(b), 0);
}

}  // namespace chess_rules_test
