/*
 * Places ring tiles on the grid, counts rounds by watching the turn change, and turns the steps
 * text into a bounded count.
 */
#include "games/board/qiangshouqi/qiangshouqi_auto.h"

#include <algorithm>

#include "data/numbers.h"

namespace qiangshouqi {

GridCell tileGrid(int tile) {
    // Wraps out-of-range indices, negative ones too: -1 becomes 39 and 43 becomes 3.
    const int i = ((tile % kTileCount) + kTileCount) % kTileCount;
    if (i <= 10) return {10, 10 - i};
    if (i <= 20) return {20 - i, 0};
    if (i <= 30) return {0, i - 20};
    return {i - 30, 10};
}

void RoundCounter::observe(const GameState& s) {
    if (!s.over && s.current != lastSeat && s.current == firstAliveSeat(s)) ++rounds;
    lastSeat = s.current;
}

int rushFirstFrameSteps(const char* text) {
    const int steps = text ? core::parseIntSaturating(text) : 0;
    return steps <= 0 ? kRushDefaultSteps : std::min(steps, kRushMaxStepsPerFrame);
}

}  // namespace qiangshouqi
