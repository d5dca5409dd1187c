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

}  // namespace testutil
