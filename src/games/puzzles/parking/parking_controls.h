#pragma once
// The parking game a screen drives: the vehicle table, the levels document
// kept for stepping between levels, the playing position, the selection and
// keyboard focus, drags, and the sound and log hooks. Pixel hit-testing stays
// with the screen; everything else the player's input does is here.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/puzzles/parking/parking_board.h"

namespace parking {

struct Controls {
    int selected = -1;   // index into cars, -1 none
    int focusCar = -1;   // index into cars, -1 none
    int focusArea = 0;   // 0 lot, 1 Previous level, 2 Next level, 3 Reset, 4 Rules, 5 Quit
    bool rulesShown = false;
    bool resultShown = false;
    bool won = false;
    bool done = false;
    bool dragActive = false;
    int dragCar = -1;
    int dragX = 0;
    int dragY = 0;
};

struct Game {
    CarDefs defs;
    SkippedCars skipped;  // the vehicles file's objects left out, for a level that uses one
    nlohmann::json levelsDoc;
    std::vector<int> levelIds;
    Level level;  // the current level's start position
    Position pos;
    Controls ui;
    std::function<void(const char*)> playSound;              // "softClick", "engine", "winSoft"
    std::function<void(const std::string&)> switchFailed;    // a level switch that was refused
};

// The level played first: `pos` when it is at least 1 and names a level of
// the document, else 1.
int startLevel(const nlohmann::json& levelsDoc, int pos);

// Everything the screen's loading does after reading the two files; the
// paths appear in refusals of a whole file, a refusal of what a file holds
// names the file (kPiecesFile, kLevelsFile), and a value of the wrong type is
// refused naming its file and field. On success the game is reset on its
// first level.
bool setupFromDocuments(const nlohmann::json& piecesDoc, const std::string& piecesPath,
                        const nlohmann::json& levelsDoc, const std::string& levelsPath, int pos, Game& game,
                        LoadError* error);

// The goal vehicle's definition, or null.
const CarDef* goalDef(const Game& game);

void reset(Game& game);

struct MoveTarget {
    int direction = 0;
    int row = 0;
    int col = 0;
};
// Where the selected vehicle's first cell goes for each legal direction.
std::vector<MoveTarget> moveTargets(const Game& game);

// Moves the selected vehicle; refused moves keep it selected.
bool moveSelected(Game& game, int direction);
void selectCar(Game& game, int index);
// Steps `delta` levels (wrapping); a level that does not load leaves
// everything as it was and is reported through switchFailed.
bool switchLevel(Game& game, int delta, std::string* error = nullptr);
// Confirm on whatever has the focus.
void activate(Game& game);

// The vehicle nearest in the direction (dx, dy) from `from` by pixel centres
// on a lot whose cells are `cell` units with 4 between them; `from` itself
// when there is none.
int nearestCar(const Position& pos, int from, int dx, int dy, int cell);
// A Move of the pad or the arrow keys.
void moveInput(Game& game, int dx, int dy, int cell);
// A tap on an empty or occupied lot cell that hit no vehicle or target.
void tapCell(Game& game, int row, int col);
// A drag that started on vehicle `index` (-1 for none) at (x, y).
void dragStart(Game& game, int index, int x, int y);
void dragEnd(Game& game, int x, int y);

}  // namespace parking
