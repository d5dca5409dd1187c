#pragma once
// Xiangqi positions from FEN and moves from coordinate texts ("h2e2") in
// the board tests.
#include <gtest/gtest.h>

#include <string>

#include "games/board/xiangqi/xiangqi_board.h"

namespace testutil {

inline xiangqi::Move xiangqiMove(const std::string& text) {
    xiangqi::Move m;
    EXPECT_TRUE(xiangqi::parseMoveText(text, m)) << text;
    return m;
}

// The position of a FEN that must load; red to move.
inline xiangqi::Board xiangqiBoard(const std::string& fen) {
    xiangqi::Board b;
    EXPECT_TRUE(b.loadFen(fen)) << fen;
    return b;
}

// Whether a piece of this code may stand on (file, rank) at all: kings and
// advisors in their palace points, elephants on their own half's points,
// pawns on their own side only on their starting files.
inline bool xiangqiPossibleSquare(int code, int file, int rank) {
    const int r = xiangqi::isRedPiece(code) ? rank : 9 - rank;  // ranks from the piece's own side
    switch (xiangqi::pieceKind(code)) {
    case xiangqi::kKing:
        return file >= 3 && file <= 5 && r <= 2;
    case xiangqi::kAdvisor:
        return (file == 4 && r == 1) || ((file == 3 || file == 5) && (r == 0 || r == 2));
    case xiangqi::kElephant:
        return ((file == 2 || file == 6) && (r == 0 || r == 4)) || ((file == 0 || file == 4 || file == 8) && r == 2);
    case xiangqi::kPawn:
        return r >= 5 || ((r == 3 || r == 4) && file % 2 == 0);
    default:
        return true;
    }
}

}  // namespace testutil
