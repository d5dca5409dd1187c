#pragma once
// The laser maze: a 5 x 5 board with a laser source, targets, blocks and
// mirror pieces. The player places pieces from a stock of five slots, moves
// the ones it placed and turns any piece; the beam is traced through the
// board and the level is solved when every target is lit by a beam of its
// colour travelling in the target's facing. Plain records and free
// functions; no SDL.
//
// Directions: 0 north (row - 1), 1 east, 2 south, 3 west. Cells are
// (column, row), stored row-major (row * 5 + column).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lasermaze {

inline constexpr int kSize = 5;
inline constexpr int kCells = kSize * kSize;
inline constexpr int kStockSlots = 5;
inline constexpr int kTraceSteps = 400;

// Cell codes: 0 empty; 1-4 one-sided mirrors; 5-6 splitters; 7-8 colour
// splitters; 9-12 targets of colour 1 and 13-16 of colour 2 (facing south,
// west, north, east); 17 block; 18-21 laser source (emitting north, east,
// south, west).
int rotatePiece(int code);
int targetFacing(int code);  // -1 for non-targets
inline bool isPiece(int c) { return c >= 1 && c <= 8; }
inline bool isOneSidedMirror(int c) { return c >= 1 && c <= 4; }
inline bool isSplitter(int c) { return c >= 5 && c <= 6; }
inline bool isColourSplitter(int c) { return c >= 7 && c <= 8; }
inline bool isTarget(int c) { return c >= 9 && c <= 16; }
inline bool isTargetA(int c) { return c >= 9 && c <= 12; }
inline bool isBlock(int c) { return c == 17; }
inline bool isSource(int c) { return c >= 18 && c <= 21; }

// What a beam moving in `dir` does on entering a cell of `code`: the
// direction it goes on in (-1: it stops) and a split branch (-1: none).
struct Effect {
    int next = -1;
    int split = -1;
};
Effect beamEffect(int code, int dir);

// Five rows of six: columns 0-4 the board, column 5 stock slot `row`.
struct Level {
    std::array<std::array<int, 6>, kSize> rows{};
};

struct Board {
    int levelIndex = 0;
    std::array<int, kCells> cells{};
    std::array<int, kCells> locked{};  // 1: stood there from the start; turns, never moves
    std::array<int, kStockSlots> stock{};
    int sourceCol = 0;
    int sourceRow = 0;
    int sourceDir = 1;
    bool laserOn = false;
    bool hasSelection = false;
    bool fromStock = false;
    int selectedSlot = 0;
    int selectedCol = 0;
    int selectedRow = 0;
    int cursorCol = 0;
    int cursorRow = 0;
    std::uint32_t rngState = 0;

    int at(int col, int row) const { return cells[static_cast<std::size_t>(row * kSize + col)]; }
    // 0 refused, 1 placed or moved, 2 selected, 3 turned.
    int actAt(int col, int row);
    bool selectStock(int slot);
    bool rotateSelected();
    bool moveCursor(int dx, int dy);
    void setLaser(bool on) { laserOn = on; }
    int stockCount() const;
};

struct BeamPath {
    std::vector<std::pair<int, int>> points;  // (column, row) in beam order
    int colour = 1;
    int hit = 0;  // the colour of the target this beam lit, else 0
};

struct Trace {
    std::vector<BeamPath> paths;
    std::array<int, kCells> hits{};
    int targets = 0;
    int lit = 0;
    bool solved = false;
};

bool loadLevels(const std::string& path, std::vector<Level>& levels, std::string* error = nullptr);
bool parseLevels(const std::string& text, std::vector<Level>& levels, std::string* error = nullptr);
// Index taken modulo the level count; seed 0 starts the orientation
// generator from its fixed value.
Board newBoard(const std::vector<Level>& levels, int index, std::uint32_t seed);
Trace trace(const Board& board);

// The xorshift step that draws random piece orientations.
std::uint32_t nextRandom(std::uint32_t& state);

}  // namespace lasermaze
