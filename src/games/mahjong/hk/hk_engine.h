#pragma once
// Hong Kong mahjong through the engine contract (moves as in
// common/flow_engine.h): one hand dealt by seat 0.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::hk {

std::unique_ptr<games::EngineState> newMahjongHkEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::hk
