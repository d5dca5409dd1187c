#pragma once
// JunQi (army chess): the board graph, the twelve piece kinds, combat, moves,
// set-up layouts, the flip deal and the computer player. Plain records and
// free functions, no SDL; the screen owns one State and one generator.
//
// The board has 12 rows and 5 columns, row 0 at the top. Rows 0..5 belong to
// side 2 (the computer in the hidden-piece game), rows 6..11 to side 1; the
// front line with its two mountains lies between rows 5 and 6.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/records.h"

namespace junqi {

constexpr int kRows = 12;
constexpr int kCols = 5;
constexpr int kCells = kRows * kCols;
constexpr int kPiecesPerSide = 25;
// Moves in a row without combat after which the game is drawn.
constexpr int kQuietMoveLimit = 120;

using CellPos = std::pair<int, int>;  // (row, col)

enum CombatResult : int {
    kNoCombat = 0,
    kAttackerWins = 1,
    kDefenderWins = 2,
    kBothDie = 3,
    kMineHolds = 4,
    kFlagTaken = 5,
    kMineCleared = 6,
};

enum EndReason : int {
    kNoReason = 0,
    kReasonFlag = 1,   // a flag was captured
    kReasonWipe = 2,   // the opponent has no piece left on the board
    kReasonStuck = 3,  // the side to act has no possible action
    kReasonDraw = 4,   // too many moves without combat
};

enum Kind : int {
    kFlag = 1,
    kMine = 2,
    kBomb = 3,
    kCommander = 4,
    kArmy = 5,
    kDivision = 6,
    kBrigade = 7,
    kRegiment = 8,
    kBattalion = 9,
    kCompany = 10,
    kPlatoon = 11,
    kEngineer = 12,
};

// Board graph.
const std::vector<CellPos>& allCells();
bool onBoard(int row, int col);
bool isHeadquarters(int row, int col);
bool isCamp(int row, int col);
bool isRailStation(int row, int col);
bool railLink(int r1, int c1, int r2, int c2);
std::vector<CellPos> roadNeighbours(int row, int col);
std::string cellLabel(int row, int col);

// Piece kinds.
const char* pieceKey(int kind);
int kindCount(int kind);
int rank(int kind);
int value(int kind);  // the computer's worth of a piece
// Commander first, flag last: the order of the palette, layouts and the deal.
const std::array<std::uint8_t, 12>& kindOrder();
CombatResult combat(int attackerKind, int defenderKind);
// The result-dialog key of an end reason; empty for any other value.
const char* reasonKey(int reason);

struct Piece {
    std::uint8_t kind = 0;
    std::uint8_t side = 0;
    std::int32_t row = -1;
    std::int32_t col = -1;
    bool dead = false;
    bool faceUp = false;
    bool knownTo1 = false;
    bool knownTo2 = false;
    std::vector<std::uint8_t> defeated;  // kinds beaten, each once, first-beaten order

    void noteDefeated(std::uint8_t k);
    std::uint8_t strongestDefeated() const;
    bool knownTo(int side) const { return side == 1 ? knownTo1 : knownTo2; }
};

struct State {
    bool flipMode = false;
    std::array<std::int32_t, kCells> cells{};  // piece index per cell, -1 empty
    std::vector<Piece> pieces;
    std::uint8_t humanSide = 1;
    std::uint8_t aiSide = 2;
    std::int32_t turn = 1;  // 1 the player acts, 2 the computer
    bool sidesAssigned = true;
    bool over = false;
    std::uint8_t winner = 0;
    std::int32_t reason = kNoReason;
    std::int32_t lastFromRow = -1, lastFromCol = -1, lastToRow = -1, lastToCol = -1;
    bool lastWasFlip = false;
    std::int32_t quietMoves = 0;
    std::int32_t moveCount = 0;

    State() { cells.fill(-1); }

    int addPiece(int kind, int side);
    int pieceAt(int row, int col) const;  // -1 when empty or off the board
    void place(int pieceIndex, int row, int col);
    // The side that acts now.
    int sideToAct() const { return turn == 1 ? humanSide : aiSide; }

    // A move already known to be legal; returns the combat result (0 for none).
    int applyMove(int fromRow, int fromCol, int toRow, int toCol);
    // Turns a face-down piece; false (nothing changed) when there is none.
    bool flip(int row, int col);
    // Decides the quiet-move draw and a side left without any action.
    void checkEnd();

    void randomLayout(int side, core::CountedRng& rng);
    void dealFlip(core::CountedRng& rng);
    double scoreMove(int pieceIndex, int toRow, int toCol, int side, core::CountedRng& rng) const;
};

// Target cells of a piece, in the order found: road steps, then railway.
std::vector<CellPos> legalMoves(const State& state, int pieceIndex);

// A player's arrangement of the lower half: kind per cell, 0 empty.
using SetupGrid = std::array<std::uint8_t, kCells>;
// The key of the first thing wrong with a set-up, empty when it may start.
std::string setupError(const SetupGrid& grid);
// A random arrangement of side 1 (the layout of a fresh state's lower half).
SetupGrid randomSetupGrid(core::CountedRng& rng);
// A new hidden-piece game: the player's pieces from the grid in row-major
// order, the computer's half laid out at random.
State startFromGrid(const SetupGrid& grid, core::CountedRng& rng);
// A new flip game.
State newFlipGame(core::CountedRng& rng);

struct Action {
    std::int32_t kind = 0;  // 0 none, 1 move, 2 flip
    std::int32_t fromRow = -1, fromCol = -1, toRow = -1, toCol = -1;
};

Action chooseAiAction(const State& state, core::CountedRng& rng, int side);

// Carries out one action of the side to act; false when it is not legal.
bool applyAction(State& state, const Action& action);

// The computer's reply after the player's action: up to two actions while it
// is the computer's turn, with the end check after each. A turn left with the
// computer without the game ending (no action found) ends it as stuck for the
// computer, so the board never waits on a reply that cannot come. Returns the
// actions taken, for logs and tests.
std::vector<Action> runComputerTurn(State& state, core::CountedRng& rng);

}  // namespace junqi
