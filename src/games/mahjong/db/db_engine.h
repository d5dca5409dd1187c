#pragma once
// Dongbei and Dalian mahjong through the engine contract (moves as in
// common/flow_engine.h, plus seat 0's ting declaration): one hand dealt by
// seat 0.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::db {

std::unique_ptr<games::EngineState> newMahjongDbEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> newMahjongDlEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::db
