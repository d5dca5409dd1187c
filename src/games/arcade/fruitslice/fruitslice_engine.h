#pragma once
// Fruit slicing through the engine contract (games/engine.h). One move is one
// 50 ms frame of play with one input: kind 0 cuts nothing, kind 1 [id] swipes
// a short stroke through the item with that id, kind 2 lets the unattended
// cutter swipe. The variant "timed" plays the 60 s mode, any other classic.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace fruitslice {

inline constexpr int kMoveWait = 0;
inline constexpr int kMoveCut = 1;
inline constexpr int kMoveAuto = 2;
inline constexpr float kMoveSeconds = 0.05f;

std::unique_ptr<games::EngineState> newFruitSliceEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace fruitslice
