#pragma once
// Parking: vehicles on a 6x6 lot slide one cell at a time along their long
// side (square ones every way) until the goal vehicle covers the exit, the
// bottom cell of column 3. Plain records and free functions; the screen reads
// the files and draws.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "games/puzzles/slide_grid.h"

namespace parking {

inline constexpr int kSize = 6;
inline constexpr int kExitRow = 5;
inline constexpr int kExitCol = 3;

// Directions: 0 up, 1 down, 2 left, 3 right.
using puzzles::kUp, puzzles::kDown, puzzles::kLeft, puzzles::kRight;

using Board = std::array<std::array<int, kSize>, kSize>;  // vehicle id per cell, 0 empty

// Vehicles of the vehicles file: the name is an i18n key or a literal text.
struct CarDef : puzzles::SizedDef {
    std::string icon;
};

using CarDefs = std::map<int, CarDef>;

struct Car {
    int id = 0;
    int row = 0;
    int col = 0;
    int width = 0;
    int height = 0;
};

using puzzles::LoadError;

// The two data files as their refusals name them.
inline constexpr const char* kPiecesFile = "nianxing_pieces.json";
inline constexpr const char* kLevelsFile = "nianxing_layouts.json";

// Why a vehicle type was left out (its width or height missing or below 1),
// by the id it gives: a level that uses the id is refused with this fault of
// the vehicles file, not as one of its own.
using SkippedCars = std::map<int, core::DataFault>;

// Vehicle types of a vehicles document (objects with id, width and height of
// at least 1; a later id replaces an earlier one); `skipped` receives the
// objects left out. False at the first value of the wrong type (a number
// field that holds no number, a text field no text), with the file, the
// vehicle and the field in `error`.
bool readCarDefs(const nlohmann::json& doc, CarDefs& defs, SkippedCars* skipped = nullptr,
                 LoadError* error = nullptr);

// True for a non-empty all-digit text whose value fits a 32-bit signed int.
bool parseLayoutKey(const std::string& text, int& value);
// Level ids of a levels document (keys above 0), ascending.
std::vector<int> levelIds(const nlohmann::json& doc);

struct Level {
    int id = 0;
    int goalId = 1;
    Board board{};
};

// Reads level `id` (its decimal name) and checks it: a numeric goal, a 6x6
// board of non-negative integers, every id defined and standing on exactly
// its rectangle inside the lot, the goal on the board. An id that `skipped`
// holds is refused with the vehicles file's fault. `out` is untouched on
// failure.
bool loadLayout(const CarDefs& defs, const nlohmann::json& doc, int id, Level& out, LoadError* error,
                const SkippedCars* skipped = nullptr);

// The vehicles on a board in the row-major order of their first cells.
std::vector<Car> carsOf(const CarDefs& defs, const Board& board);

struct Position {
    Board board{};
    std::vector<Car> cars;
    int moves = 0;
};

Position startPosition(const CarDefs& defs, const Level& level);
bool solved(const Board& board, int goalId);
bool canMove(const Position& pos, int index, int direction);
std::vector<int> legalDirections(const Position& pos, int index);
// Moves one cell and rebuilds the car list; false (nothing changes) when it cannot.
bool moveCar(const CarDefs& defs, Position& pos, int index, int direction);

// The fewest single-cell moves to the exit, or -1 beyond `limit` positions.
int minimumMoves(const CarDefs& defs, const Position& pos, int goalId, int limit = 100000, int* explored = nullptr);

// The level after stepping `delta` from `current` through the sorted ids,
// wrapping both ways; `current` itself when the list is empty.
int steppedLevel(const std::vector<int>& ids, int current, int delta);

// The direction of a drag from its start by (dx, dy) pixels, or -1 when it is
// shorter than 32 px both ways.
int dragDirection(int dx, int dy);

}  // namespace parking
