#pragma once
// Shanghai mahjong through the engine contract (moves as in
// common/flow_engine.h, with kFlowDeclare as seat 0's knock): one hand dealt
// by seat 0. The variant "qhp" plays the suit-pattern rules; any other the
// knock rules.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::sh {

std::unique_ptr<games::EngineState> newMahjongShEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::sh
