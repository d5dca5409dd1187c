#pragma once
// Match-3 board rules: an 8 x 8 board of six tile kinds, the seeded fill, the
// swap rule, run detection, collapse and refill, the move search, points and
// the level formulas, and the choice of the six tile faces. Free functions
// over plain records; the screen sequences them between its animation delays
// and the engine adapter plays them instantly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {
class CountedRng;
}

namespace match3 {

inline constexpr int kSize = 8;
inline constexpr int kCells = kSize * kSize;
inline constexpr int kKinds = 6;
inline constexpr int kEmpty = -1;
inline constexpr int kFallMs = 280;
inline constexpr int kFillTries = 2000;

// Row-major, row 0 at the top; a kind 0..5 or kEmpty between a clear and the
// refill.
using Board = std::array<int, kCells>;

struct Cell {
    int row = -1;
    int col = -1;
    bool operator==(const Cell&) const = default;
};

// One tile that moves or enters in a refill. fromRow below 0 lies above the
// board.
struct FallAnim {
    int col = 0;
    int row = 0;
    int kind = 0;
    float fromRow = 0.0f;
    std::uint32_t start = 0;
    int duration = kFallMs;
};

inline int& at(Board& b, int row, int col) { return b[row * kSize + col]; }
inline int at(const Board& b, int row, int col) { return b[row * kSize + col]; }
inline bool onBoard(int row, int col) { return row >= 0 && row < kSize && col >= 0 && col < kSize; }
// Orthogonal neighbours only.
bool adjacent(const Cell& a, const Cell& b);
void swapCells(Board& b, const Cell& a, const Cell& c);

// One tile draw: trunc(u * 6) mod 6 of one uniform value.
int drawKind(core::CountedRng& rng);
// Draws boards in row-major order until one holds no run and offers a move;
// after kFillTries failures the next board drawn is kept as it is.
void fillBoard(Board& b, core::CountedRng& rng);
// Every cell in a horizontal or vertical run of three or more: the horizontal
// runs first (each visited from its right end), then the vertical ones (from
// the bottom), each cell once.
std::vector<Cell> findMatches(const Board& b);
// The first swap in scan order (rows top-down, columns left to right, the
// right neighbour before the one below) that makes a match. The board is
// left as it was.
bool findHintMove(const Board& b, Cell& first, Cell& second);
bool hasAnyMove(const Board& b);
// Sets the cells to kEmpty.
void clearCells(Board& b, const std::vector<Cell>& cells);
// Lets tiles fall into the empty cells column by column and draws new tiles
// for the gaps left at the top; returns a record for every tile that moved
// or entered, all starting at `now`.
std::vector<FallAnim> collapseAndRefill(Board& b, core::CountedRng& rng, std::uint32_t now);

// Points of one clear of n cells: 10n up to three, then
// (5n(n - 1) + 30) / 2.
int points(int n);
inline int levelTarget(int level) { return 550 * level; }
inline int levelMoves(int level) { return 25 + 5 * level; }

// One level's standing and its instant turn, as the engine plays it.
struct Level {
    Board board{};
    int level = 1;
    int score = 0;
    int movesLeft = 0;
    int target = 0;
    int restarts = 0;  // boards without moves that started the level over
};

enum class Settle { Idle, Won, Lost, NoMoves };

void startLevel(Level& l, core::CountedRng& rng);
// How a move ends once the board holds no match: the target first, so a win
// on the last move wins.
Settle settleOutcome(const Level& l);
// A swap played to its end: false (nothing changed) unless the cells are
// adjacent and the swap matches; then the move is spent, every clear and
// cascade scored, and the outcome of the settled board returned in *settle.
// `gains` receives the points of each clear step when not null.
bool playSwap(Level& l, core::CountedRng& rng, const Cell& a, const Cell& c, Settle* settle,
              std::vector<int>* gains = nullptr);

// --- Tile faces ----------------------------------------------------------

inline constexpr int kColourNames = 7;
// Position of a text among the seven colour names 红 蓝 绿 黄 紫 橙 粉, or -1.
int colourIndex(const std::string& text);
// The default faces: 桃 李 杏 梨 橙 柚.
const std::array<std::string, kKinds>& defaultFaces();
// The character sets of a CodeBreaker data text: gameConfig.options.chinese,
// each array's non-empty strings, kept when six or more. A malformed text or
// a missing step gives none.
std::vector<std::vector<std::string>> parseHanziSets(const std::string& text);

struct Faces {
    std::array<std::string, kKinds> faces;
    std::array<int, kKinds> colours{};  // indices into the colour names
};
// Picks a set and shuffles it (no draw without sets: the default faces);
// colour names keep their own colours, other faces get a shuffled seven.
Faces chooseFaces(core::CountedRng& rng, const std::vector<std::vector<std::string>>& sets);

}  // namespace match3
