#pragma once
// Se7en's level file, minigame/se7en_levels.json: a non-empty array of
// {"targetNumber", "ruleType", "minAvoidCount", "timeLimit"}; level n is
// element n - 1. Read once per process, with its error kept.
#include <string>

#include <nlohmann/json.hpp>

#include "games/arcade/se7en/se7en_game.h"

namespace se7en {

const nlohmann::json* loadSe7enLevels(std::string* error);

// The translated failure of level `number`.
std::string se7enLevelFail(int number, const std::string& errorKey);

// The level that route position `pos` plays: false with `isLevel` false for
// free practice (no such level), false with `error` set for a bad level.
bool levelForPos(const nlohmann::json& levels, int pos, Se7enLevel& out, bool& isLevel, std::string& error);

}  // namespace se7en
