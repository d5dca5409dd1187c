#pragma once
// The 32 built-in brick walls of breakout and what depends on the level: the
// serving speed and the level a game starts at. Each wall is a list of rows
// from the top, 13 characters a row: "." no brick, "0".."7" ordinary bricks
// of eight colours, "8" tough (two hits), "9" hardest (three hits).
#include <cstdint>
#include <string>
#include <vector>

namespace breakout {

inline constexpr int kLevelCount = 32;
inline constexpr int kColumns = 13;

// Level indices count from 0; every operation taking one clamps it to 0..31.
int clampLevel(int levelIndex);

// The layout table, built once on first use.
const std::vector<std::vector<std::string>>& levelLayouts();

// Serving speed in world units per second: 150 + 5 per level, at most 230.
float levelSpeed(int levelIndex);

// Hits a brick of this layout character needs.
int hitPointsOf(char kind);

// The colour of a brick kind (0xAABBGGRR), shared by bricks and their sparks.
std::uint32_t brickColour(char kind);

// The level (1..32) a game starts at: in campaign play the stage level of the
// route position (1 when the rules are not at hand); otherwise the level
// switch read as atoi reads it (null: not set, level 1). Clamped to 1..32.
int startLevel(bool campaign, int stageLevel, const char* levelSwitch);

}  // namespace breakout
