#pragma once
// Dark chess: the 32 xiangqi pieces face down on a 4 x 8 board. A turn flips
// one face-down piece or steps one face-up piece of one's own colour,
// capturing by rank; a cannon captures by jumping exactly one piece. The
// first flip gives its maker the revealed colour. Plain records and free
// functions; random draws come only from the generator the caller passes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace anqi {

constexpr int kRows = 4;
constexpr int kColumns = 8;
constexpr int kCells = kRows * kColumns;
constexpr int kRed = 1;
constexpr int kBlack = -1;
// Piece moves in a row without a capture that end the game as a draw.
constexpr int kQuietDrawMoves = 60;

// Piece types; 0 is no piece.
enum PieceType : int { kKing = 1, kAdvisor = 2, kElephant = 3, kHorse = 4, kRook = 5, kCannon = 6, kPawn = 7 };

struct Cell {
    int shownColour = 0;  // owner of a face-up piece; 0 when empty or face down
    int type = 0;         // 0 when empty
    int owner = 0;        // colour of any piece, face up or down
    bool faceDown = false;

    bool operator==(const Cell&) const = default;
    bool empty() const { return type == 0; }
    bool faceUp() const { return shownColour != 0; }
};

struct Move {
    static constexpr int kFlip = 0;
    static constexpr int kStep = 1;  // a step, a step capture or a cannon jump

    int kind = kFlip;
    int from = -1;  // -1 for a flip
    int to = -1;    // destination, or the flipped cell

    bool operator==(const Move&) const = default;
    static Move flip(int cell) { return Move{kFlip, -1, cell}; }
    static Move step(int from, int to) { return Move{kStep, from, to}; }
};

// What a move did, for the screen to write in the player's language.
struct MoveRecord {
    int kind = Move::kFlip;
    int type = 0;    // the piece flipped or moved; 0 when the moving cell held no face-up piece
    int colour = 0;  // its colour
    int from = -1;   // -1 for a flip
    int to = -1;     // destination, or the flipped cell

    bool operator==(const MoveRecord&) const = default;
};

struct ScoredMove {
    Move move;
    int score = 0;
};

struct Outcome {
    bool over = false;
    int winner = 0;      // +1, -1, or 0 for a draw
    std::string reason;  // "stuck", "no_action" or empty
};

// The 32 pieces of a new game, shuffled: parallel lists of types and colours.
struct Deal {
    std::array<int, kCells> types{};
    std::array<int, kCells> colours{};
};

struct Board {
    std::array<Cell, kCells> cells{};
    int sideToMove = kRed;
    int firstColour = 0;  // colour of the first flipped piece, 0 before it
    int quietMoves = 0;   // piece moves in a row that captured nothing
    int lastFrom = -1;
    int lastTo = -1;

    // Applies a legal move; true when it captured a piece.
    bool apply(const Move& move);
    // The computer's move for `side`: false when that side is not to move or
    // has none. Draws at most once from `rng` (which may be null).
    bool chooseMove(int side, core::CountedRng* rng, Move& out) const;
    // Negamax with alpha-beta for the side to move.
    int search(int depth, int alpha, int beta) const;
};

Deal dealPieces(core::CountedRng* rng);
// A new board from a deal: piece i face down on cell i, red to move.
Board newBoard(const Deal& deal);

std::vector<Move> legalMoves(const Board& board);
Outcome outcome(const Board& board);
// Sorted by the value of the face-up piece taken (0 for none), highest first;
// a stable sort.
std::vector<Move> orderMoves(const Board& board, std::vector<Move> moves);
// Material from the side to move's view; edge pieces lose a little.
int evaluate(const Board& board);
// The computer's scored candidates for `side`, best first, before the draw
// among those within kNearBest of the best. Empty when it cannot move.
std::vector<ScoredMove> candidateMoves(const Board& board, int side);
constexpr int kNearBest = 15;

int pieceValue(int type);
int pieceRank(int type);
// Whether a piece of type `mover` may take one of type `target` by a step.
bool stepCaptures(int mover, int target);

int cellColour(const Cell& cell);
std::string pieceGlyph(const Cell& cell);
std::string boardGlyph(const Cell& cell);
// Column and row counted from 1: "5,2".
std::string cellName(int cell);
// Taken before the move is applied.
MoveRecord moveRecord(const Board& board, const Move& move);

}  // namespace anqi
