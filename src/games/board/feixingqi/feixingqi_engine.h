#pragma once
// Aeroplane chess through the engine contract. Four seats, seat 0 the
// player. Kind 0 {} rolls the die (only when a roll is due); kind 1 {plane}
// moves that plane of the seat to move with the pending die. The computer
// picks its plane with aiChoosePlane at every strength.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace feixingqi {

inline constexpr int kRollMove = 0;
inline constexpr int kPlaneMove = 1;

std::unique_ptr<games::EngineState> newFeiXingQiEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace feixingqi
