#pragma once
// CodeBreaker through the engine contract (games/engine.h): one round.
// Moves: kind 0 choose an option {option}, kind 1 select a slot {slot},
// kind 2 an action {0 submit, 1 clear the row}, kind 3 toggle the assist
// mode {}. A new round, another tier or another option set starts over, so
// the adapter leaves them out, as a challenge does. The options' level picks
// the tier (0: the first); the variant picks the option set ("number",
// "chinese", else the colours). The data comes from the data directory.
#include <cstdint>
#include <memory>

#include "games/engine.h"
#include "games/puzzles/codebreaker/codebreaker_rules.h"

namespace codebreaker {

inline constexpr int kMoveChoose = 0;
inline constexpr int kMoveSlot = 1;
inline constexpr int kMoveAction = 2;
inline constexpr int kMoveToggle = 3;

std::unique_ptr<games::EngineState> newCodeBreakerEngine(std::uint32_t seed, const games::EngineOptions& options);
std::unique_ptr<games::EngineState> codeBreakerEngineFrom(const Game& game);

}  // namespace codebreaker
