#pragma once
// Pieces of the automatic run shared by the screen's rush mode, the tests and
// the benchmark: the board's grid placement, round counting, and the step
// numbers of a rushed frame.
#include "games/board/qiangshouqi/qiangshouqi_rules.h"

namespace qiangshouqi {

struct GridCell {
    int row = 0;
    int col = 0;
};

// Tiles 0..10 run right to left along the bottom row of an 11 x 11 grid,
// 11..20 up the left column, 21..30 left to right along the top, 31..39 down
// the right column.
GridCell tileGrid(int tile);

// Counts rounds: one ends each time the turn passes back to the lowest living
// seat. Call observe() after every step.
struct RoundCounter {
    int rounds = 0;
    int lastSeat = 0;
    void observe(const GameState& s);
};

constexpr int kRushDefaultSteps = 90;
constexpr int kRushMaxStepsPerFrame = 2000;
constexpr int kAutoRoundBudget = 1000;

// Steps of the first rushed frame from the steps switch's text (null when
// absent): atoi, absent or 0 or less giving 90, and never above 2000 so one
// frame cannot stall the window.
int rushFirstFrameSteps(const char* text);

}  // namespace qiangshouqi
