#pragma once
// Aeroplane chess for four colours: the board geometry, each colour's path,
// the die with its six quota, launching, jumps, flights, hits and the win.
// Plain records and free functions; nothing here draws, logs or reads a clock.
#include <cstdint>

namespace feixingqi {

inline constexpr int kColours = 4;
inline constexpr int kPlanes = 4;
inline constexpr int kRingCells = 48;
inline constexpr int kPathSpots = 53;
inline constexpr int kLastRing = 51;  // the last position on the ring
inline constexpr int kGoal = 57;
inline constexpr int kFlySquare = 15;
// Every plane of the three other colours may be hit by one move.
inline constexpr int kMaxHits = (kColours - 1) * kPlanes;

struct GridPos {
    int row = 0;
    int col = 0;
    bool operator==(const GridPos&) const = default;
};

struct PathSpot {
    int cell = -1;
    int half = -1;  // -1 a whole cell, 0 half a, 1 half b
    int colour = -1;
};

struct PathTable {
    PathSpot spots[kColours][kPathSpots];
    int flyTarget[kColours];  // the position a flight ends on
};

struct GameState {
    std::uint32_t seed = 0;
    std::uint32_t rng = 1;
    int pos[kColours][kPlanes] = {};
    int current = 0;
    int lastRoll = 0;
    int phase = 0;  // 0 roll, 1 pick a plane, 2 over
    bool over = false;
    int winner = -1;
    int sixQuota[kColours] = {};
    int hangarRolls[kColours] = {};
};

struct RollResult {
    bool ok = false;
    int die = 0;
    bool launched = false;
    int launchedPlane = -1;
    int movable[kPlanes] = {-1, -1, -1, -1};
    int movableCount = 0;
    bool rollAgain = false;
    bool turnEnded = false;
};

struct MovePreview {
    int from = 0;
    int final = 0;
    int landing = 0;
    int via = 0;
    int stages = 1;
    bool flew = false;
    bool jumped = false;
    bool bounced = false;
};

struct Hit {
    int colour = -1;
    int plane = -1;
};

struct MoveResult {
    bool ok = false;
    int stops[2] = {0, 0};
    int stageCount = 0;
    int hitCount = 0;
    Hit hits[kMaxHits];  // every plane sent home, in the order hit
    bool reachedGoal = false;
    bool flew = false;
    bool jumped = false;
    int from = 0;
    int final = 0;
};

GameState newGame(std::uint32_t seed);
RollResult roll(GameState& state);
MovePreview computeMove(int colour, int from, int die);
MoveResult applyMove(GameState& state, int plane);

// The computer's plane for the pending die, or -1 when there is nothing to pick.
int aiChoosePlane(const GameState& state);

PathTable buildPathTable();
const PathTable& pathTable();

int cellAt(int colour, int position);
int halfAt(int colour, int position);
int spotKey(int colour, int position);
int startCell(int colour);
int cellColour(int cell);
int flySquareOwner(int cell);
// Corner of half b: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
bool splitCellInfo(int cell, int* aColour, int* bColour, int* corner);
GridPos cellGrid(int cell);
GridPos homeColumnGrid(int colour, int i);
GridPos goalGrid();
GridPos hangarOrigin(int colour);
GridPos positionGrid(int colour, int position, int plane);
// Grid cells strictly between two places on one row or column, ascending,
// without the split cells; count is 0 when they share neither.
void cellsBetween(GridPos a, GridPos b, GridPos out[13], int& count);
int planesHome(const GameState& state, int colour);

}  // namespace feixingqi
