#pragma once
// The level file minigame/chainreaction_levels.json: a non-empty array of
// [trigger, nuclei] pairs of integers, 1 <= trigger <= nuclei <= 400, in play
// order. Read afresh at every start.
#include <string>
#include <vector>

#include "games/arcade/chainreaction/chainreaction_game.h"

namespace chainreaction {

std::string levelFilePath();

// Parses the file's text; `path` names it in the error texts. False with the
// translated error and the list left empty.
bool parseLevels(const std::string& content, const std::string& path, std::vector<Level>& out, std::string& error);

// Reads and parses the shipped file.
bool loadLevels(std::vector<Level>& out, std::string& error);

}  // namespace chainreaction
