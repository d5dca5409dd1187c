#pragma once
// The three quizzes through the engine contract (games/engine.h). One move:
// kind 0 answers [option index]; the game is over once answered.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace quiz {

inline constexpr int kMoveAnswer = 0;

std::unique_ptr<games::EngineState> newGuessFigureEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> newGuessOfficialEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> newLiteraryEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace quiz
