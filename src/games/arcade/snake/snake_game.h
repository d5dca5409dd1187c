#pragma once
// The button snake: a snake plays by itself on a board of cols x 4 cells
// shown as a row of Braille characters (2 x 4 dots each). It steers itself
// (the autopilot) and restarts at once after a crash; the player may take
// over with the direction keys, and wins by stopping it once the stop is
// armed. Plain records and free functions on the caller's millisecond ticks.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "rules/records.h"

namespace snake {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

struct Dir {
    int dx = 0;
    int dy = 0;
    bool operator==(const Dir&) const = default;
};

inline constexpr Dir kUp{0, -1};
inline constexpr Dir kDown{0, 1};
inline constexpr Dir kLeft{-1, 0};
inline constexpr Dir kRight{1, 0};

inline constexpr int kRows = 4;
inline constexpr int kMaxQueued = 4;
inline constexpr int kStepMs = 200;
inline constexpr std::uint32_t kArmMs = 400;
inline constexpr std::uint32_t kNoticeMs = 1200;
inline constexpr int kMinBrailleCells = 6;
inline constexpr int kMaxBrailleCells = 20;

enum CellState : unsigned char { kEmpty = 0, kSnake = 1, kFood = 2 };
enum class Crash { None, Border, Self };

struct Game {
    core::CountedRng rng;
    int brailleCells = 12;
    int cols = 24;
    std::vector<unsigned char> grid;  // row-major, cols x 4
    std::deque<Cell> segments;        // front: head
    Dir direction = kRight;
    std::deque<Dir> pendingTurns;
    int stepInterval = kStepMs;
    int deaths = 0;
    bool autoPilot = true;
    bool stopped = false;   // the player stopped the snake: the win
    bool finished = false;
    Crash crash = Crash::None;  // what the notice names while it shows
    std::uint32_t now = 0, lastTick = 0, armTime = 0, nextStepAt = 0, noticeUntil = 0;
    // Sounds asked for ("thud", "pop", "tick"); the screen plays and clears them.
    std::vector<std::string> sounds;
};

// Braille cells that fit beside a label: (1048 - labelWidth) / cellWidth,
// kept within 6..20 (a cell width below 1 counts as 18).
int brailleCellsFor(int labelWidth, int cellWidth);

// A new game: `cells` Braille characters wide (6..20), seeded, the stop
// armed 400 ms after `now`.
Game newGame(std::uint32_t seed, int cells, std::uint32_t now);

unsigned char& cellAt(Game& g, int x, int y);
unsigned char cellAt(const Game& g, int x, int y);
bool noticeShown(const Game& g);

void reset(Game& g, std::uint32_t now);
void spawnFood(Game& g);
// False when refused: the exact reverse of the last queued turn (or of the
// direction), or four turns already waiting.
bool queueTurn(Game& g, Dir d);
void step(Game& g, std::uint32_t now);
void chooseAutoTurn(Game& g);
void update(Game& g, std::uint32_t ticks);
std::string brailleText(const Game& g);

// Player input. A move takes over from the autopilot (even when its turn is
// refused); false when nothing moved (dx = dy = 0) or once finished.
bool playerMove(Game& g, int dx, int dy);
// The stop (big button, Confirm, Enter): the win once armed; false before.
bool stopSnake(Game& g);
// Back, Start or the exit button: leaves as a loss.
void quit(Game& g);

// "len=%d deaths=%d mode=%s".
std::string debugLine(const Game& g);

}  // namespace snake
