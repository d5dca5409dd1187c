#pragma once
// LianLianKan through the engine contract. One seat; a move is kind 0 with
// the two cell indices (row x cols + col) of a pair to remove, listed in
// ascending order. A removal that leaves tiles without a joinable pair
// reshuffles (80 tries); when that fails the board is lost. The options'
// level is the stage (0..34) and the variant the face style: "" or
// "mahjong", "text" or "poker".
#include <cstdint>
#include <memory>

#include "games/arcade/lianliankan/lianliankan_board.h"
#include "games/engine.h"

namespace lianliankan {

constexpr int kRemoveMove = 0;

std::unique_ptr<games::EngineState> newLianLianKanEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace lianliankan
