#pragma once
// National-standard mahjong through the engine contract: one hand, four
// seats, with the moves of the shared flow adapter (common/flow_engine.h).
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::gb {

std::unique_ptr<games::EngineState> newMahjongEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::gb
