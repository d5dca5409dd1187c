#pragma once
// Xiangqi (Chinese chess) on the board of 9 files by 10 ranks: the position,
// FEN and coordinate texts, the legality of every move, check and the end of
// the game, and the traditional notation of a move. Nothing here draws,
// reads files or keeps global state.
//
// Coordinates: file 0..8 is written 'a'..'i', rank 0..9 as its digit; red's
// back rank is 0 and black's is 9; the river lies between ranks 4 and 5. A
// cell's index is file * 10 + rank, so the cells of one file are consecutive
// and ascending index order is "file, then rank".
//
// Piece codes: 0 empty; red 1 king, 2 advisor, 3 elephant, 4 horse, 5 rook,
// 6 cannon, 7 pawn; black is the red code plus 10 (11..17).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xiangqi {

inline constexpr int kFiles = 9;
inline constexpr int kRanks = 10;
inline constexpr int kCells = kFiles * kRanks;

inline constexpr int kRed = 0;
inline constexpr int kBlack = 1;

enum PieceKind : int { kKing = 1, kAdvisor = 2, kElephant = 3, kHorse = 4, kRook = 5, kCannon = 6, kPawn = 7 };

// A game with this many plies in a row without a capture is drawn.
inline constexpr int kNoCaptureDrawPlies = 120;

// Board status after each move, for the side to move.
enum Status : int { kPlaying = 0, kCheck = 1, kCheckmated = 2, kNoMove = 3 };

using Cells = std::array<std::int32_t, kCells>;

struct Square {
    int file = 0;
    int rank = 0;

    bool onBoard() const { return file >= 0 && file < kFiles && rank >= 0 && rank < kRanks; }
    bool operator==(const Square&) const = default;
};

struct Move {
    Square from{-1, -1};
    Square to{-1, -1};

    // All four coordinates on the board (the absent move is not).
    bool onBoard() const { return from.onBoard() && to.onBoard(); }
    bool operator==(const Move&) const = default;
    // The absence of a move: all four values -1.
    static Move none() { return Move{}; }
};

inline int cellIndex(int file, int rank) { return file * kRanks + rank; }
inline int cellIndex(Square s) { return cellIndex(s.file, s.rank); }

// 0 red for 1..7, 1 black for 11..17, -1 for anything else.
inline int pieceSide(int code) {
    if (code >= 1 && code <= 7) return kRed;
    if (code >= 11 && code <= 17) return kBlack;
    return -1;
}
// 1..7 for a piece of either side, 0 otherwise.
inline int pieceKind(int code) {
    const int side = pieceSide(code);
    return side < 0 ? 0 : code - 10 * side;
}
inline bool isRedPiece(int code) { return code >= 1 && code <= 7; }

struct Board {
    Cells cells{};           // indexed file * 10 + rank
    std::int32_t sideToMove = kRed;
    bool inCheck = false;    // the side to move is in check
    std::int32_t status = kPlaying;
    std::vector<std::string> moves;            // coordinate text of every move applied with history
    std::vector<std::uint8_t> captureHistory;  // per such move: the code it captured, 0 for none

    // The start position, red to move.
    Board();

    void setInitialPosition();
    // Reads the placement field; the side field is ignored and red moves
    // next. A malformed placement leaves the board untouched.
    bool loadFen(const std::string& fen);
    std::string toFen() const;

    int at(int file, int rank) const { return cells[static_cast<std::size_t>(cellIndex(file, rank))]; }
    int at(Square s) const { return at(s.file, s.rank); }

    // Applies the move when it is legal and the moving piece belongs to the
    // side to move; otherwise answers false and changes nothing.
    bool tryMove(Square from, Square to);
    // Applies a move already known legal, with history, and updates the status.
    void applyMove(Square from, Square to);
    // The legal moves of the side to move, by source cell, then target file,
    // then target rank.
    std::vector<Move> legalMoves() const;
    // Recomputes inCheck and status for the side to move.
    void updateStatus();

    // The built-in player's move for the side to move (which takes the lowest
    // score: it plays black) at `depth`, ties broken by `random`; the absent
    // move when there is no legal move.
    Move chooseAiMove(int depth, std::uint32_t random) const;
};

// Whether the piece on `from` may move to `to`, for whichever side owns it
// (the side to move is not consulted). Off-board squares are refused.
bool isLegalMove(const Board& board, Square from, Square to);
// Moves the piece without history or status: flips the side to move and
// sets inCheck for it. Checks nothing.
void applyMoveQuick(Board& board, Square from, Square to);
bool isInCheck(const Board& board, int side);
bool isSquareAttacked(const Board& board, Square square, int bySide);
// Occupied cells strictly between two squares on one file or one rank; 0
// when they share neither.
int countPiecesBetween(const Board& board, int fromFile, int fromRank, int toFile, int toRank);
// Trailing entries of captureHistory that are 0.
int pliesSinceCapture(const Board& board);

// "h2e2".
std::string moveText(Square from, Square to);
// Reads the first four characters of a coordinate move ("h2e2..."): file
// letters 'a'..'i' and rank digits. False for anything shorter or out of range.
bool parseMoveText(const std::string& text, Move& move);

// Traditional notation of a move from the position before it (炮二平五).
std::string moveNotation(const Board& before, Square from, Square to, int code);
// "一".."九" for red, decimal digits for black.
std::string notationNumber(bool red, int number);
// The glyph drawn on a piece (帥, 將, ...); empty for any other code.
std::string pieceGlyph(int code);

// Search and evaluation of the built-in player (xiangqi_ai.cpp). Scores are
// from red's point of view.
int searchAlphaBeta(Board& board, int depth, int alpha, int beta);
int evaluate(const Cells& cells);

}  // namespace xiangqi
