#pragma once
// Japanese riichi mahjong through the engine contract (moves as in
// common/flow_engine.h, plus kFlowOwnMove for seat 0's riichi): one hand
// dealt by seat 0 with 25000 points a seat.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::jp {

std::unique_ptr<games::EngineState> newMahjongJpEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::jp
