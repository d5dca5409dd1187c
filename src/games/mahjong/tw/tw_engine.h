#pragma once
// Taiwan mahjong through the engine contract (moves as in
// common/flow_engine.h): one hand dealt by seat 0.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::tw {

std::unique_ptr<games::EngineState> newMahjongTwEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::tw
