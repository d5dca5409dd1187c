#pragma once
// The engine table: every game engine by minigame id, beside the factory's
// screen rows. A game adds one row here and one in minigame_factory.cpp; the
// tests keep both tables in step with the catalogue's ported games, and the
// EngineConformance suite plays every row.
#include <span>
#include <string>

#include "games/engine.h"

namespace games {

std::span<const EngineEntry> engineTable();
// The row of an id, or null.
const EngineEntry* findEngine(const std::string& id);

}  // namespace games
