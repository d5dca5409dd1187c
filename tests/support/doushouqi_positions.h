#pragma once
// Hand-made animal-chess positions for tests.
#include <vector>

#include "games/board/doushouqi/doushouqi.h"

namespace doushouqi::fixtures {

struct Placed {
    int owner, kind, row, column;
};

// Only the given pieces, `sideToMove` to move, empty histories and the
// position counted once.
inline State position(const std::vector<Placed>& pieces, int sideToMove = 1) {
    State s;
    s.board.fill(0);
    for (const Placed& p : pieces)
        s.board[static_cast<std::size_t>(cellIndex(p.row, p.column))] = pieceByte(p.owner, p.kind);
    s.repetitionCounts.clear();
    s.sideToMove = static_cast<std::uint8_t>(sideToMove);
    s.repetitionCounts[positionKey(s.board, sideToMove)] = 1;
    return s;
}

}  // namespace doushouqi::fixtures
