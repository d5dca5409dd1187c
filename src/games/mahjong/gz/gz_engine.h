#pragma once
// Guizhou mahjong through the engine contract (moves as in
// common/flow_engine.h, with the baoting declaration): one hand dealt by seat 0.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::gz {

std::unique_ptr<games::EngineState> newMahjongGzEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::gz
