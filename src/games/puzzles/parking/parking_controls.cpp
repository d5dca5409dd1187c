/*
 * Holds the rules of play between raw input and the board: selection, focus, dragging, level
 * changes and the result. Setup checks both documents and fills the game, and a reset then derives
 * the position and clears the controls. Keys, taps and drags all end in a one-cell move, after
 * which the win is tested and the focus is set again. Selection and focus are indices into the car
 * list, which each move rebuilds, so the code notes a vehicle's id before moving and looks it up
 * afterwards. Once the result is shown, vehicles can be neither selected nor moved until a reset.
 */
#include "games/puzzles/parking/parking_controls.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "services/i18n.h"
#include "services/text_format.h"

namespace parking {

namespace {

using puzzles::fail;

void play(const Game& game, const char* name) {
    if (game.playSound) game.playSound(name);
}

bool validIndex(const Game& game, int index) {
    return index >= 0 && index < static_cast<int>(game.pos.cars.size());
}

// An id stands at most once in the list, so the first match is the only one.
int indexOfId(const Position& pos, int id) {
    for (std::size_t i = 0; i < pos.cars.size(); ++i)
        if (pos.cars[i].id == id) return static_cast<int>(i);
    return -1;
}

// After every move: the solving test, then the focus follows the vehicle.
void afterMove(Game& game, int id) {
    if (solved(game.pos.board, game.level.goalId)) {
        game.ui.resultShown = game.ui.won = true;
        play(game, "winSoft");
    }
    // The rebuilt list may have put the vehicle at another index, so it is found again by id.
    const int index = indexOfId(game.pos, id);
    game.ui.focusCar = index >= 0 ? index : (game.pos.cars.empty() ? -1 : 0);
    game.ui.focusArea = 0;
}

// The members of the layouts a level switch reads again, and nothing else of
// the document: what a level holds beyond its goal and board is not kept.
nlohmann::json layoutsOnly(const nlohmann::json& levelsDoc, const std::vector<int>& ids) {
    nlohmann::json kept = nlohmann::json::object();
    for (int id : ids) {
        const std::string key = std::to_string(id);
        const auto level = levelsDoc.find(key);
        // "007" names level 7 but is not its key; a level that is no object
        // is refused as missing either way.
        if (level == levelsDoc.end() || !level->is_object()) continue;
        // The members keep their names, so loadLayout reads this copy just like the full document.
        // A goal that was absent stays absent and defaults to 1 again.
        nlohmann::json& slim = kept[key] = nlohmann::json::object();
        for (const char* member : {"goal", "board"})
            if (const auto it = level->find(member); it != level->end()) slim[member] = *it;
    }
    return kept;
}

}  // namespace

// Falls back to 1 without checking that level 1 exists; setupFromDocuments tests that.
int startLevel(const nlohmann::json& levelsDoc, int pos) {
    if (pos >= 1 && levelsDoc.is_object() && levelsDoc.contains(std::to_string(pos))) return pos;
    return 1;
}

// Everything is read into locals, and the game is written only after the last check, so a refused
// document leaves a running game as it was. The vehicles come first because the levels are checked
// against them.
bool setupFromDocuments(const nlohmann::json& piecesDoc, const std::string& piecesPath,
                        const nlohmann::json& levelsDoc, const std::string& levelsPath, int pos, Game& game,
                        LoadError* error) {
    const auto notObject = [&](const std::string& path) {
        return puzzles::failNotObject(error, "ui.parking.title_colon", path);
    };
    if (!piecesDoc.is_object() || piecesDoc.empty()) return notObject(piecesPath);
    // Names and icons stand on the vehicles and the panel: bounded to what they show.
    if (!puzzles::boundedPieceTexts(piecesDoc, kPiecesFile, {{"name", 64}, {"icon", 4}, {"color", 16}}, error))
        return false;
    CarDefs defs;
    SkippedCars skipped;
    if (!readCarDefs(piecesDoc, defs, &skipped, error)) return false;
    // Reached when the document has members but none gave a usable vehicle, for example when every
    // size is below 1.
    if (defs.empty()) {
        fail(error, "ui.parking.error.vehicle_table_empty", ui::tr("ui.parking.error.vehicle_table_empty"));
        return false;
    }
    if (!levelsDoc.is_object() || levelsDoc.empty()) return notObject(levelsPath);
    std::vector<int> ids = levelIds(levelsDoc);
    if (ids.empty()) {
        fail(error, "ui.parking.error.no_layout_id",
             std::string(ui::tr("ui.parking.title_colon")) + levelsPath + ui::tr("ui.parking.error.no_layout_id"));
        return false;
    }
    const auto inLevels = [&] {
        puzzles::nameFileFirst(error, kLevelsFile);
        return false;
    };
    const int first = startLevel(levelsDoc, pos);
    if (!levelsDoc.contains(std::to_string(first))) {
        fail(error, "ui.parking.tpl.missing_layout_level_layout",
             ui::trFormat("ui.parking.tpl.missing_layout_level_layout", std::to_string(first)));
        return inLevels();
    }
    Level level;
    if (!loadLayout(defs, levelsDoc, first, level, error, &skipped)) return inLevels();
    game.defs = std::move(defs);
    game.skipped = std::move(skipped);
    // Has to run before the next line, which moves ids away.
    game.levelsDoc = layoutsOnly(levelsDoc, ids);
    game.levelIds = std::move(ids);
    game.level = level;
    // Comes last, as it builds the position from the definitions and the level just stored.
    reset(game);
    return true;
}

// The pointer leads into game.defs and is good only until those definitions are replaced.
const CarDef* goalDef(const Game& game) {
    const auto it = game.defs.find(game.level.goalId);
    return it == game.defs.end() ? nullptr : &it->second;
}

// Serves both a fresh level and a restart. The level itself is not changed by moves, so its board
// is still the starting one. The focus goes to the goal vehicle, or to the first one if the goal
// is not listed.
void reset(Game& game) {
    game.pos = startPosition(game.defs, game.level);
    Controls& ui = game.ui;
    ui.selected = -1;
    ui.rulesShown = ui.resultShown = ui.won = ui.done = ui.dragActive = false;
    ui.focusArea = 0;
    ui.dragCar = -1;
    const int goal = indexOfId(game.pos, game.level.goalId);
    ui.focusCar = goal >= 0 ? goal : (game.pos.cars.empty() ? -1 : 0);
}

// Each target is where the vehicle's top left cell would go, not the empty cell ahead of it: a 1 x
// 3 vehicle at row 1 that can go down gives row 2, a cell it covers itself.
std::vector<MoveTarget> moveTargets(const Game& game) {
    std::vector<MoveTarget> out;
    if (!validIndex(game, game.ui.selected)) return out;
    const Car& car = game.pos.cars[game.ui.selected];
    for (int d : legalDirections(game.pos, game.ui.selected))
        out.push_back({d, car.row + (d == kUp ? -1 : d == kDown ? 1 : 0),
                       car.col + (d == kLeft ? -1 : d == kRight ? 1 : 0)});
    return out;
}

bool moveSelected(Game& game, int direction) {
    if (game.ui.resultShown || !validIndex(game, game.ui.selected)) return false;
    // Taken before the move, because the index may name another vehicle once the list is rebuilt.
    const int id = game.pos.cars[game.ui.selected].id;
    if (!moveCar(game.defs, game.pos, game.ui.selected, direction)) return false;
    play(game, "engine");
    game.ui.selected = -1;
    afterMove(game, id);
    return true;
}

// Choosing the selected vehicle again lets go of it. A vehicle with a single way to go moves at
// once and ends up unselected; with none, or with two or more, it stays selected and waits for a
// direction.
void selectCar(Game& game, int index) {
    if (game.ui.resultShown || !validIndex(game, index)) return;
    if (game.ui.selected == index) {
        game.ui.selected = -1;
        return;
    }
    game.ui.selected = game.ui.focusCar = index;
    play(game, "softClick");
    const std::vector<int> dirs = legalDirections(game.pos, index);
    if (dirs.size() != 1) return;
    const int id = game.pos.cars[index].id;
    if (!moveCar(game.defs, game.pos, index, dirs.front())) return;
    game.ui.selected = -1;
    play(game, "engine");
    afterMove(game, id);
}

// Loads into a local level, so on a refusal the current level and its position stay. The reason
// goes to both error and the switchFailed callback when they are given. With a single level in the
// list, the step wraps to it and restarts it.
bool switchLevel(Game& game, int delta, std::string* error) {
    if (game.levelIds.empty()) return false;
    const int next = steppedLevel(game.levelIds, game.level.id, delta);
    Level level;
    LoadError why;
    if (!loadLayout(game.defs, game.levelsDoc, next, level, &why, &game.skipped)) {
        // A refusal of a level names the levels file first; a fault of the
        // vehicles file names that file itself.
        puzzles::nameFileFirst(&why, kLevelsFile);
        if (error) *error = why.text;
        if (game.switchFailed) game.switchFailed(why.text);
        return false;
    }
    game.level = level;
    reset(game);
    game.ui.focusArea = 0;
    return true;
}

void activate(Game& game) {
    Controls& ui = game.ui;
    switch (ui.focusArea) {
        case 0:
            // With a vehicle selected, activating the board lets go of it, whichever vehicle has
            // the focus.
            if (ui.selected >= 0)
                ui.selected = -1;
            else if (validIndex(game, ui.focusCar))
                selectCar(game, ui.focusCar);
            break;
        case 1: switchLevel(game, -1); break;
        case 2: switchLevel(game, +1); break;
        case 3: reset(game); break;
        case 4: ui.rulesShown = true; break;
        case 5: ui.done = true; break;
        default: break;
    }
}

// Picks the vehicle whose centre lies strictly on the wanted side with the lowest score; distance
// off the axis weighs twice as much as distance along it. One 128 px to the right in line scores
// 256 and beats one 64 px right and 64 px down, at 4 * 64 + 2 * 64 = 384. Returns from when
// nothing lies that way.
int nearestCar(const Position& pos, int from, int dx, int dy, int cell) {
    const int n = static_cast<int>(pos.cars.size());
    if (from < 0 || from >= n) from = 0;
    if (n == 0) return from;
    // Cells stand 4 px apart, so a vehicle's pixel size also includes the gaps it spans: two cells
    // of 60 px make 124.
    const int pitch = cell + 4;
    const auto centre = [&](const Car& car) {
        const int pw = car.width * cell + 4 * (car.width - 1);
        const int ph = car.height * cell + 4 * (car.height - 1);
        return std::make_pair(car.col * pitch + pw / 2, car.row * pitch + ph / 2);
    };
    const auto [fx, fy] = centre(pos.cars[from]);
    int best = from;
    long long bestScore = std::numeric_limits<long long>::max();
    for (int i = 0; i < n; ++i) {
        if (i == from) continue;
        const auto [cx, cy] = centre(pos.cars[i]);
        const int ddx = cx - fx, ddy = cy - fy;
        long long score = 0;
        if (dx > 0 || dx < 0) {
            if ((dx > 0 && ddx <= 0) || (dx < 0 && ddx >= 0)) continue;
            score = 4LL * std::abs(ddy) + 2LL * std::abs(ddx);
        } else if (dy > 0 || dy < 0) {
            if ((dy > 0 && ddy <= 0) || (dy < 0 && ddy >= 0)) continue;
            score = 4LL * std::abs(ddx) + 2LL * std::abs(ddy);
        } else {
            continue;
        }
        // Strictly less, so on a tie the vehicle earlier in the list keeps its place.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void moveInput(Game& game, int dx, int dy, int cell) {
    Controls& ui = game.ui;
    if (dx == 0 && dy == 0) return;
    // The panel gets the input first; only what it does not take reaches the vehicles.
    if (puzzles::stepPanelFocus(ui.focusArea, dx, dy, 5)) return;
    if (game.pos.cars.empty()) return;
    if (ui.selected < 0) {
        const int n = nearestCar(game.pos, ui.focusCar, dx, dy, cell);
        // Getting the same vehicle back means none lies further right, so the focus crosses to the
        // panel.
        if (dx > 0 && n == ui.focusCar)
            ui.focusArea = 1;
        else
            ui.focusCar = n;
        return;
    }
    // A diagonal input counts as sideways, because dx is looked at before dy.
    moveSelected(game, dx < 0 ? kLeft : dx > 0 ? kRight : dy > 0 ? kDown : kUp);
}

void tapCell(Game& game, int row, int col) {
    if (row < 0 || row >= kSize || col < 0 || col >= kSize) return;
    Controls& ui = game.ui;
    ui.focusArea = 0;
    // A tap on a vehicle's cell does no more here than bring the focus back to the board.
    if (!validIndex(game, ui.selected) || game.pos.board[row][col] != 0) return;
    const int d = puzzles::directionToward(game.pos.cars[ui.selected], row, col);
    // Asked first so that a tap on an empty cell the vehicle cannot step toward falls through and
    // lets go of the selection.
    if (d >= 0 && canMove(game.pos, ui.selected, d)) {
        moveSelected(game, d);
        return;
    }
    ui.selected = -1;
}

// A negative index means the press hit no vehicle; dragActive then stays false and dragEnd does
// nothing.
void dragStart(Game& game, int index, int x, int y) {
    game.ui.dragCar = index;
    game.ui.dragActive = index >= 0;
    game.ui.dragX = x;
    game.ui.dragY = y;
}

void dragEnd(Game& game, int x, int y) {
    Controls& ui = game.ui;
    if (!ui.dragActive) return;
    const int start = ui.dragCar;
    // Cleared before the checks below, so the drag is over whichever way this returns.
    ui.dragActive = false;
    ui.dragCar = -1;
    if (!validIndex(game, start)) return;
    const int d = dragDirection(x - ui.dragX, y - ui.dragY);
    if (d < 0) return;
    // Set directly, not through selectCar, which could move a vehicle with one free direction by
    // itself. The drag moves one cell however long it was; if that way is blocked, the vehicle
    // stays selected.
    ui.selected = ui.focusCar = start;
    ui.focusArea = 0;
    moveSelected(game, d);
}

}  // namespace parking
