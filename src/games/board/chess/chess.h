#pragma once
// Western chess: the position record, move generation in a fixed order,
// playing moves, the end-of-game tests and a three-ply computer player.
// Plain records and free functions; no drawing, no clock, no files. Inside,
// generation and search run on a working copy played in place (make and
// unmake, king squares kept); the records here are what goes in and out.
//
// Squares are row * 8 + column with row 0 = rank 8 and column 0 = file a
// (a8 = 0, e1 = 60). Pieces are signed codes: 1 pawn, 2 knight, 3 bishop,
// 4 rook, 5 queen, 6 king; positive white, negative black. A side is 1 for
// white and -1 for black.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {
class CountedRng;
}

namespace chess {

enum Piece : int { kEmpty = 0, kPawn = 1, kKnight = 2, kBishop = 3, kRook = 4, kQueen = 5, kKing = 6 };
constexpr int kWhite = 1;
constexpr int kBlack = -1;

// Castling rights in this order.
enum Right : int { kWhiteKingSide = 0, kWhiteQueenSide = 1, kBlackKingSide = 2, kBlackQueenSide = 3 };

// Move flag bits.
enum MoveFlag : int {
    kCastleKingSide = 1,
    kCastleQueenSide = 2,
    kEnPassant = 4,
    kDoubleStep = 8,
    kPromotion = 16,
};

constexpr int kMateScore = 100000;
// Plies without a pawn move or capture that draw the game.
constexpr int kFiftyMovePlies = 100;

struct Board {
    std::array<std::int32_t, 64> cells{};
    std::int32_t side = kWhite;
    std::array<bool, 4> castling{true, true, true, true};
    std::int32_t enPassant = -1;  // the square a pawn capturing en passant moves to
    std::int32_t halfMoveClock = 0;

    // The initial position.
    void reset();
    bool operator==(const Board&) const = default;
};

struct Move {
    std::int32_t from = -1;
    std::int32_t to = -1;
    std::int32_t promotion = 0;  // 0, or the kind promoted to (5, 4, 3, 2)
    std::int32_t flags = 0;
    bool operator==(const Move&) const = default;
};

// Every move of the side to move that obeys piece movement (castling under
// its full conditions), in generation order: squares 0..63, per piece in a
// fixed direction order. May leave the mover's king attacked.
std::vector<Move> pseudoLegalMoves(const Board& board);
// The pseudo-legal moves that do not leave the mover's king attacked, same order.
std::vector<Move> legalMoves(const Board& board);
// The legal moves starting on `from`, in generation order.
std::vector<Move> legalMovesFrom(const Board& board, int from);
// Whether the side to move has any legal move (stops at the first).
bool hasLegalMove(const Board& board);
// The number of move sequences `depth` plies long from the position (1 for
// depth 0): the count the rules' generator is checked and timed by.
std::uint64_t perft(const Board& board, int depth);

bool isSquareAttacked(const Board& board, int square, int by);
// The first king of `side` is attacked; false when there is none.
bool inCheck(const Board& board, int side);
// Plays a move in place; trusts its input.
void applyMove(Board& board, const Move& move);

std::string squareName(int square);
// "e2-e4", "O-O", "O-O-O", "e7-e8=Q".
std::string moveText(const Move& move);

enum class Status { Playing, Checkmate, Stalemate, FiftyMoves, Material };
// The end-of-game tests in their order: no legal move (mate or stalemate),
// then the 100-ply clock, then insufficient material.
Status status(const Board& board);
// Neither side has a pawn, rook or queen and at most one minor piece is left.
bool insufficientMaterial(const Board& board);

// Material and placement seen from white (positive good for white).
int evaluate(const Board& board);
// Minimax with alpha-beta cut-offs; white maximises. Positions without a
// legal move score -100000 (white mated), +100000 (black mated) or 0. The
// search plays moves in place and tries captures first; a score strictly
// inside (alpha, beta) is the exact minimax value, one at or beyond an edge
// is a bound on it, as with the moves taken in generation order.
int alphaBeta(const Board& board, int depth, int alpha, int beta, bool maximizing);
// The computer's choice among `moves` (the side to move's legal moves): each
// move is scored by a search `plies` deep in all (3 for the game's player),
// the best score for the mover wins and ties are drawn with one draw of
// `rng` (the first tied move without one). A move with from -1 when `moves`
// is empty.
Move chooseAiMove(const Board& board, const std::vector<Move>& moves, core::CountedRng* rng, int plies = 3);

}  // namespace chess
