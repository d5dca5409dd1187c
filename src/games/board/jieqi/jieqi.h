#pragma once
// Jieqi: xiangqi whose pieces, all but the kings, start face down on shuffled
// start squares. A face-down piece is moved by the side whose half it stands
// on, moves as the piece of its start square, and turns face up, true colour
// and all, where it lands. Either side may capture a face-down piece; face-down
// pieces never give check. Plain records and free functions, no SDL.
//
// Cells are row * 9 + col, row 0 at the top (black's back row). Red (+1) is
// the player at the bottom and moves first; black (-1) is the computer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace jieqi {

constexpr int kCols = 9;
constexpr int kRows = 10;
constexpr int kCells = 90;
constexpr int kRed = 1;
constexpr int kBlack = -1;
// Plies without a capture after which the game is drawn.
constexpr int kNoCapturePlies = 80;

enum PieceType : int { kKing = 1, kAdvisor = 2, kElephant = 3, kHorse = 4, kRook = 5, kCannon = 6, kPawn = 7 };

struct Cell {
    int side = 0;  // +1 red, -1 black, 0 empty
    int type = 0;  // 1..7, 0 when empty
    bool hidden = false;
    bool operator==(const Cell&) const = default;
};

struct Move {
    int from = -1;
    int to = -1;
    bool operator==(const Move&) const = default;
};

struct Outcome {
    bool over = false;
    int winner = 0;
    std::string reason;
};

struct Position {
    std::array<Cell, kCells> cells{};
    int sideToMove = kRed;
    int pliesSinceCapture = 0;
    int lastFrom = -1;
    int lastTo = -1;
    bool over = false;
    int winner = 0;
    std::string reason;  // "capture", "checkmate", "stalemate", "no_capture" or empty
};

// The type whose start square each cell is, 0 elsewhere (and on the kings').
const std::array<int, kCells>& startTypeTable();
// Start squares in ascending order (30 cells).
const std::vector<int>& startSquares();
// Who may move the piece on a cell: its side face up, the half's side face down.
int ownerOf(const Position& p, int cell);
// How the piece on a cell moves: its type face up, its square's type face down.
int movingType(const Position& p, int cell);

// Clears the position and deals the face-down pieces with 29 draws.
void deal(Position& p, core::CountedRng& rng);

std::vector<Move> pseudoMoves(const Position& p);
std::vector<Move> legalMoves(const Position& p);
bool isAttacked(const Position& p, int cell, int bySide);
// The first cell holding the king of a side, -1 when there is none.
int kingCell(const Position& p, int side);
int applyMove(Position& p, const Move& m);
int playMove(Position& p, const Move& m);
Outcome outcome(const Position& p);

std::string pieceGlyph(const Cell& c);
std::string boardGlyph(const Cell& c);
std::string moveText(const Position& after, const Move& m);
int pieceValue(int type);

// The computer player: two plies of alpha-beta on a view in which no
// face-down piece shows what it really is.
struct ScoredMove {
    Move move;
    int score = 0;
};

constexpr int kMateScore = 100000;
constexpr int kWindow = 200000;
constexpr int kHiddenValue = 150;
constexpr int kNearBest = 12;

Position maskHidden(const Position& p);
int victimKey(const Position& p, const Move& m);
std::vector<Move> orderMoves(const Position& p, std::vector<Move> moves);
int evaluate(const Position& p, int side);
int search(const Position& p, int depth, int alpha, int beta);
// The root's scored moves, best first (what chooseMove picks from).
std::vector<ScoredMove> scoreRoot(const Position& p);
// False (out untouched, no draw) when `side` is not to move or has no move.
bool chooseMove(const Position& p, int side, core::CountedRng* rng, Move& out);

}  // namespace jieqi
