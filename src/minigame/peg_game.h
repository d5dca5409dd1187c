#pragma once
// Peg solitaire, the life simulation's default challenge: a modal loop of its
// own (not a MiniGameScreen) that sets up the board of peg_board.h, draws it,
// lets the player select pegs and jump until no jump is left, and reports the
// level the final position reaches against a target level. One frame is
// drawn per event; the loop blocks in the caller's wait function.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "rules/minigame_rules.h"

namespace ui {

class TextCache;

// Counted as won only when played, not quit, and won.
struct PegResult {
    bool played = false;  // the board was set up and shown
    bool quit = false;    // left before the end (quit button, Back/Start, quit request, event source)
    bool won = false;     // set when the final panel is closed: level >= target
    int level = 0;        // the level of the position at the end
    int pegsLeft = 0;
    std::string error;    // why the game did not run; "" otherwise
};

// Board placement on the canvas, from "peg"."view" (defaults for missing keys).
struct PegGeometry {
    double cell = 0;  // cell size (real)
    int boardPx = 0;  // side of the board square
    int originX = 0;
    int originY = 0;
    int pegRadius = 0;
    // Centre of cell (row, col).
    int cellX(int col) const { return static_cast<int>((col + 0.5) * cell) + originX; }
    int cellY(int row) const { return static_cast<int>((row + 0.5) * cell) + originY; }
};
PegGeometry pegGeometry(const nlohmann::json& view, int boardSize, int width, int height);
// The quit and rules buttons ("view"."stage"."buttons", defaults for missing keys).
SDL_Rect pegQuitButton(const nlohmann::json& view, int width);
SDL_Rect pegRulesButton(const nlohmann::json& view);

PegResult runPegGame(SDL_Renderer* renderer, TextCache* text, const core::MiniGameRules& rules, int targetLevel,
                     const std::function<bool(input::Event&)>& waitEvent, int width, int height,
                     const std::function<void(const std::string&)>& playSound);

}  // namespace ui
