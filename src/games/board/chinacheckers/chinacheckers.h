#pragma once
// Chinese checkers on the six-pointed star: two board sizes (6 or 10 pieces
// per player), eight seat/piece modes, steps and hop chains, the win test
// and the draw by move cap, and the computer's one-look move choice.
// Plain records and free functions; no drawing, no clock, no files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chinacheckers {

constexpr int kMaxCells = 121;
constexpr int kDirections = 6;
constexpr int kCamps = 6;
constexpr int kNoPath = 999;

struct Cell {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t x = 0;  // doubled offset from the centre line
    std::int32_t y = 0;  // 2 * row
    bool operator==(const Cell&) const = default;
};

// The read-only tables of one board size (camp side n = 3 or 4).
struct Geometry {
    std::int32_t side = 0;
    std::vector<std::int32_t> rowLengths;
    std::int32_t rowCount = 0;
    std::int32_t cellCount = 0;
    std::int32_t longestRow = 0;
    std::vector<Cell> cells;
    std::vector<std::int32_t> rowStarts;
    // Directions: 0 east, 1 west, 2 south-east, 3 south-west, 4 north-east, 5 north-west.
    std::array<std::array<std::int32_t, kDirections>, kMaxCells> neighbours{};
    std::array<std::array<std::int32_t, kDirections>, kMaxCells> jumps{};
    // Each camp's cells: its tip first, then the rest by ascending index.
    std::array<std::vector<std::int32_t>, kCamps> camps;
    std::array<std::int32_t, kMaxCells> campOfCell{};
    // Fewest single steps from a cell to any cell of the camp on an empty board.
    std::array<std::array<std::int32_t, kMaxCells>, kCamps> distance{};
};

struct ModeInfo {
    const char* name;
    std::int32_t players;
    std::int32_t pieces;
    std::array<std::int32_t, kCamps> camps;  // home camp per seat
};

struct State {
    std::array<std::uint8_t, kMaxCells> board{};  // 0 empty, else seat + 1
    std::int32_t mode = 1;
    std::int32_t players = 2;
    std::int32_t pieces = 10;
    std::array<std::int32_t, kCamps> camps{};
    std::int32_t turn = 0;
    std::int32_t winner = -1;
    bool over = false;
    std::int32_t moves = 0;
    std::uint32_t rng = 0;
    bool operator==(const State&) const = default;
};

struct Move {
    std::int32_t from = -1;
    std::int32_t to = -1;
    std::int32_t hops = 0;  // 0 for a step, else the fewest hops reaching `to`
    bool operator==(const Move&) const = default;
};

struct MoveResult {
    bool ok = false;
    bool won = false;
    bool over = false;
    std::int32_t winner = -1;
};

int modeCount();
int defaultMode();
// Mode 1's row for an index outside the table.
const ModeInfo& modeInfo(int mode);
// Exact, case-sensitive; -1 when no mode has this name.
int modeIndex(const std::string& name);

// 10 pieces select the large board, anything else the small one.
const Geometry& geometry(int pieces);
int cellCount(int pieces);
int rowCount(int pieces);
int maxRowLength(int pieces);
Cell cellAt(int pieces, int cell);
const std::vector<std::int32_t>& campCells(int pieces, int camp);
std::vector<std::int32_t> campCellsFor(const State& state, int camp);

// The move cap that ends a game as a draw.
int moveCap(const State& state);
// The camp a seat must fill: opposite its home (camp 0 for a bad seat).
int targetCamp(const State& state, int seat);

State newGame(int mode, std::uint32_t seed);
// Steps in direction order, then hop landings breadth-first (fewest hops).
// Any seat's piece; the turn is not tested.
std::vector<Move> legalMoves(const State& state, int from);
std::vector<Move> legalMovesForSeat(const State& state, int seat);
// The cells the piece passes through, ending with `to`.
std::vector<std::int32_t> hopPath(const State& state, int from, int to);
MoveResult applyMove(State& state, const Move& move);
// The seat to move gives up its turn (a computer seat without a usable
// move); not counted as a move.
void passTurn(State& state);

// The computer's move for `seat`: best one-look score plus a random fraction
// from the state's generator; {-1, -1, 0} when the seat cannot move.
Move chooseMove(State& state, int seat);

}  // namespace chinacheckers
