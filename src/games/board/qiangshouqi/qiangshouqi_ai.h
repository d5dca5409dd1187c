#pragma once
// The computer seats of the property game: one deterministic decision per
// step, as a short command text, and the driver that applies it.
#include <string>

#include "games/board/qiangshouqi/qiangshouqi_rules.h"

namespace qiangshouqi {

// "end", "roll", "buy", "build", or "item:<name>" ("item:rob:<seat>" and
// "item:grab:<seat>" name the victim). The same state gives the same answer.
std::string aiDecide(const GameState& s);

// Applies an act-phase answer for the seat on turn: buy, build or an item use
// (a failed use ends the turn); anything else ends the turn. True when the
// answer was applied, false when it ended (or could not end) the turn.
bool applyAnswer(GameState& s, const std::string& answer);

// One headless computer step for the seat on turn: a roll with its landing
// (and station hop) resolved at once, or one act-phase answer. False when the
// game is over.
bool autoStep(GameState& s);

}  // namespace qiangshouqi
