#pragma once
// Wuhan mahjong through the engine contract (moves as in
// common/flow_engine.h): one hand dealt by seat 0.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::wh {

std::unique_ptr<games::EngineState> newMahjongWhEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::wh
