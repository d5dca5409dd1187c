#pragma once
// The shown level solved from the data files' stored solutions, for tests
// that need a solved board (defined in level_puzzles_screen_test.cpp).
#include "games/puzzles/lasermaze/lasermaze_screen.h"
#include "games/puzzles/sokoban/sokoban_screen.h"
#include "games/puzzles/tangram/tangram_screen.h"

namespace level_puzzles_screen_test {

// Plays the stored solution of the shown Sokoban level, turned with the map.
void solve(ui::SokobanGame& g);
// Sets the stored solution's pieces on the shown laser-maze level (the laser
// stays off).
void placeSolution(ui::LaserMazeGame& g);
// Drops the seven tangram pieces into their slots; the last by a drag, so
// that the screen sees the solve.
void solveTangram(ui::TangramGame& tan);

}  // namespace level_puzzles_screen_test
