#pragma once
// Sichuan mahjong through the engine contract (moves as in
// common/flow_engine.h, with seat 0's missing suit declared first as
// kFlowDeclare [suit]): one hand dealt by seat 0, blood battle, or blood
// river with the variant "river".
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace mahjong::sc {

std::unique_ptr<games::EngineState> newMahjongScEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace mahjong::sc
