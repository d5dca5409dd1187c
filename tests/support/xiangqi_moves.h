#pragma once
// Xiangqi moves written as coordinate texts ("h2e2") in the board tests.
#include <gtest/gtest.h>

#include <string>

#include "games/board/xiangqi/xiangqi_board.h"

namespace testutil {

inline xiangqi::Move xiangqiMove(const std::string& text) {
    xiangqi::Move m;
    EXPECT_TRUE(xiangqi::parseMoveText(text, m)) << text;
    return m;
}

}  // namespace testutil
