#pragma once
// Two-row sowing game of the Kalah family: 2 x 6 pits, two stores and 48
// beans that keep their ids. Side 0 is the player, side 1 the computer.
// Plain records and free functions; where beans are drawn is the screen's
// business, so a sowing plan carries no coordinates.
#include <array>
#include <vector>

namespace mancala {

inline constexpr int kSides = 2;
inline constexpr int kPits = 6;
inline constexpr int kSeeds = 48;
inline constexpr int kSeedsPerPit = 4;

struct Board {
    std::array<std::array<std::vector<int>, kPits>, kSides> pits;  // bean ids, in order of arrival
    std::array<std::vector<int>, kSides> stores;
};

// One bean's journey in a move.
struct SowStep {
    int seed = 0;
    bool toStore = false;
    int side = 0;  // whose pit or store receives it
    int pit = 0;   // -1 for a store
};

struct SowPlan {
    std::vector<SowStep> steps;
    bool extraTurn = false;
    bool capture = false;
    int captureSide = 0;
    int capturePit = -1;
    int oppositePit = 0;
    std::vector<int> capturedSeeds;
};

// What follows a move once the board is settled.
enum class After { PlayerMoves, ComputerMoves, Collect };

// The whole game as the rules see it.
struct Game {
    Board board = {};
    int turn = 0;
    bool over = false;
};

Board startBoard();
Game newGame();

int pitCount(const Board& board, int side, int pit);
bool rowEmpty(const Board& board, int side);
int storeCount(const Board& board, int side);

// True when `side` may sow `pit` now.
bool isLegalMove(const Game& game, int side, int pit);

// The plan of sowing (side, pit); reads the board, never changes it.
void planSowing(const Board& board, int side, int pit, SowPlan& plan);

// Puts the sown beans in place; for a capture the two pits are emptied and
// the captured beans are in flight until finishCapture.
void finishSowing(Board& board, int side, int pit, const SowPlan& plan);
void finishCapture(Board& board, const SowPlan& plan);

// Passes the turn after a settled move (the mover is `sowSide`): sets
// game.turn and tells what comes next. A side whose row is empty ends the
// game, whoever was to move.
After nextTurn(Game& game, int sowSide, bool extra);

// The final collection: the side that still has beans (-1 when both rows are
// empty) and its beans, pit 0 to 5 in list order.
int collectSide(const Board& board);
std::vector<int> collectingSeeds(const Board& board, int side);
void finishCollecting(Board& board, int side);

// Plays a whole move: sowing, capture, turn and, at the end, the collection.
// False (nothing changed) when the move is not legal.
bool playMove(Game& game, int pit);

// The computer's evaluation of pit (side, b), with `u` in [0, 1) as its noise.
double scorePit(const Board& board, int side, int b, double u);
// The computer's pit for side 1: one noise value drawn per non-empty pit in
// order 0 to 5; -1 when its row is empty.
template <class Draw>
int chooseComputerPit(const Board& board, int side, Draw&& draw) {
    int best = -1;
    double bestScore = 0.0;
    for (int b = 0; b < kPits; ++b) {
        if (pitCount(board, side, b) == 0) continue;
        const double s = scorePit(board, side, b, draw());
        if (best < 0 || s > bestScore) {
            best = b;
            bestScore = s;
        }
    }
    return best;
}

enum class Result { PlayerWin, ComputerWin, Draw };
Result result(const Board& board);

}  // namespace mancala
