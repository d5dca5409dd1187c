#pragma once
// The property game through the engine contract, on the shipped board.
// Moves: kind 1 roll {} (the landing, and a station hop, resolved at once),
// kind 2 buy {}, kind 3 build {}, kind 4 end the turn {}, kind 5 play an item
// {kind, target seat or -1}; the target is -1 except for "rob" and "grab".
#include <cstdint>
#include <memory>

#include "games/board/qiangshouqi/qiangshouqi_rules.h"
#include "games/engine.h"

namespace qiangshouqi {

constexpr int kRollMove = 1;
constexpr int kBuyMove = 2;
constexpr int kBuildMove = 3;
constexpr int kEndMove = 4;
constexpr int kItemMove = 5;

// Null when the board file cannot be loaded.
std::unique_ptr<games::EngineState> newQiangShouQiEngine(std::uint32_t seed, const games::EngineOptions& options);
// The contract over a given board and state (tests plant positions with it);
// the state's board pointer is pointed at the engine's own copy.
std::unique_ptr<games::EngineState> qiangShouQiEngineFrom(const Board& board, const GameState& state);

}  // namespace qiangshouqi
