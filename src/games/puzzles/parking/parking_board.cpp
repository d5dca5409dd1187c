/*
 * Turns the vehicles and levels documents into checked records, then plays by the grid alone.
 * Vehicle types are read first, because a level is accepted only when each id on its board is
 * defined and fills exactly its rectangle. The board is the truth and the car list is derived from
 * it, in the order a row-by-row scan meets the vehicles. A move rewrites the board and rebuilds
 * that list, so an index into it must not be kept across a move, while an id may be. The
 * shortest-solution search works on copies and leaves the given position alone.
 */
#include "games/puzzles/parking/parking_board.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <set>
#include <unordered_set>

#include "data/numbers.h"
#include "data/text_chars.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace parking {
namespace {

using puzzles::fail;

std::string levelPrefix(const std::string& key) { return std::string(ui::tr("ui.parking.title_layout")) + key; }

// A square vehicle is neither vertical nor horizontal, so the axis test in canMove lets it go all
// four ways.
bool vertical(const Car& car) { return car.width < car.height; }
bool horizontal(const Car& car) { return car.height < car.width; }

constexpr puzzles::BoardFaults kBoardFaults{
    "ui.parking.title_layout", "ui.parking.error.board_not_6_rows",
    "ui.parking.tpl.title_layout_round_prefix_row_not_6_cols",
    "ui.parking.tpl.title_layout_round_prefix_row_col_column_not_int_2", "ui.parking.error.negative_car_id"};

}  // namespace

// A document that is no object gives true with empty defs, so the caller has to test for
// emptiness. On false, defs may already hold the vehicles read before the fault.
bool readCarDefs(const nlohmann::json& doc, CarDefs& defs, SkippedCars* skipped, LoadError* error) {
    using Kind = core::DataFault::Kind;
    defs.clear();
    if (skipped) skipped->clear();
    if (!doc.is_object()) return true;
    core::JsonFields f(kPiecesFile);
    for (const auto& [member, value] : doc.items()) {
        if (!value.is_object()) continue;
        const std::string vehicle = core::utf8Prefix(member, 32);
        core::JsonFields::Scope at(f, vehicle);
        // Numbers through the saturating reader: 1e300 is INT_MAX, not undefined.
        const auto number = [&](const char* key, int absent) {
            const auto it = value.find(key);
            if (it == value.end()) return absent;
            if (it->is_number()) return core::jsonToInt(*it);
            f.fail(Kind::kWrongType, key, "number");
            return absent;
        };
        const auto text = [&](const char* key, std::string& out) { f.text(value, key, SIZE_MAX, out, false); };
        CarDef def;
        def.id = number("id", -1);
        text("name", def.name);
        text("icon", def.icon);
        def.width = number("width", 0);
        def.height = number("height", 0);
        text("color", def.color);
        // The field readers above only record a fault in f, so this one test covers them all. A
        // missing number is no fault: the id becomes -1 or the size 0, and the checks below drop
        // the vehicle.
        if (!f.ok()) {
            fail(error, ui::dataFaultKey(f.fault()), ui::dataFaultText(f.fault()));
            return false;
        }
        // Ids start at 1 because 0 marks an empty cell. Such an entry is not put in skipped
        // either.
        if (def.id < 1) continue;
        if (def.width < 1 || def.height < 1) {
            // The first fault kept for an id stays. The reader runs again on the bad field with a
            // minimum of 1 just to build that fault; with width and height both 0, the width is
            // blamed.
            if (skipped && !skipped->count(def.id)) {
                core::JsonFields why(kPiecesFile);
                core::JsonFields::Scope in(why, vehicle);
                int size = 0;
                why.integer(value, def.width < 1 ? "width" : "height", 1, INT_MAX, size);
                (*skipped)[def.id] = why.fault();
            }
            continue;
        }
        defs[def.id] = def;
    }
    return true;
}

// The limit is tested after each digit, so v cannot overflow however long the text is:
// "2147483647" passes and "2147483648" stops at its last digit. Leading zeros are accepted, and
// value is written only on success.
bool parseLayoutKey(const std::string& text, int& value) {
    if (text.empty()) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int>::max()) return false;
    }
    value = static_cast<int>(v);
    return true;
}

std::vector<int> levelIds(const nlohmann::json& doc) {
    std::vector<int> ids;
    if (!doc.is_object()) return ids;
    for (const auto& [member, value] : doc.items()) {
        (void)value;
        int id = 0;
        if (parseLayoutKey(member, id) && id > 0) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool loadLayout(const CarDefs& defs, const nlohmann::json& doc, int id, Level& out, LoadError* error,
                const SkippedCars* skipped) {
    const std::string key = std::to_string(id);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object()) {
        fail(error, "ui.parking.error.not_exist", levelPrefix(key) + ui::tr("ui.parking.error.not_exist"));
        return false;
    }
    const nlohmann::json& level = doc[key];
    const auto goalAt = level.find("goal");
    if (goalAt != level.end() && !goalAt->is_number()) {
        fail(error, "ui.parking.tpl.title_layout_field_not_number",
             ui::trFormat("ui.parking.tpl.title_layout_field_not_number", key, "goal"));
        return false;
    }
    // A level without a goal plays for vehicle 1, while a goal that is present but no number was
    // refused above.
    const bool goalGiven = goalAt != level.end();
    const int goal = goalGiven ? core::jsonToInt(*goalAt) : 1;
    Board board{};
    if (!puzzles::readBoard(level, key, kBoardFaults, board, error)) return false;
    for (const auto& row : board)
        for (int v : row)
            if (v != 0 && !defs.count(v)) {
                // A vehicle the vehicles file meant but left out: its fault is there.
                if (skipped && skipped->count(v)) {
                    const core::DataFault& fault = skipped->at(v);
                    fail(error, ui::dataFaultKey(fault), ui::dataFaultText(fault));
                    return false;
                }
                fail(error, "ui.parking.error.undefined_car_id",
                     levelPrefix(key) + ui::tr("ui.parking.error.undefined_car_id") + std::to_string(v));
                return false;
            }
    // Moves rewrite a vehicle's defined rectangle, so each vehicle must
    // stand on exactly that rectangle, inside the lot.
    std::map<int, int> counts;
    for (const auto& row : board)
        for (int v : row)
            if (v) ++counts[v];
    // Both tests are needed. A 1 x 2 vehicle drawn on three cells fails the count (3 against 2);
    // one drawn on two separate cells passes the count but does not stand on the rectangle that
    // begins at its first cell.
    for (const Car& car : carsOf(defs, board)) {
        if (counts[car.id] != car.width * car.height ||
            !puzzles::standsOn(board, car.id, car.row, car.col, car.width, car.height)) {
            fail(error, "ui.parking.tpl.title_layout_car_not_rect",
                 ui::trFormat("ui.parking.tpl.title_layout_car_not_rect", key, std::to_string(car.id),
                              std::to_string(car.width), std::to_string(car.height)));
            return false;
        }
    }
    // Zeros were not counted, so a goal of 0 is refused here as well.
    if (!counts.count(goal)) {
        fail(error, "ui.parking.tpl.title_layout_no_goal_car_cannot_judge",
             ui::trFormat("ui.parking.tpl.title_layout_no_goal_car_cannot_judge", key,
                          goalGiven ? core::jsonIntText(*goalAt) : std::string("1")));
        return false;
    }
    out = Level{id, goal, board};
    return true;
}

// The first cell a row-by-row scan meets is the top left corner of a full rectangle, so it serves
// as the vehicle's row and column. The order follows the positions: a vehicle moving up a row may
// pass ahead of another in the list. Ids without a definition are left out.
std::vector<Car> carsOf(const CarDefs& defs, const Board& board) {
    std::vector<Car> cars;
    std::set<int> met;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const int id = board[r][c];
            if (id == 0 || !met.insert(id).second) continue;
            const auto def = defs.find(id);
            if (def == defs.end()) continue;
            cars.push_back(Car{id, r, c, def->second.width, def->second.height});
        }
    return cars;
}

Position startPosition(const CarDefs& defs, const Level& level) {
    return Position{level.board, carsOf(defs, level.board), 0};
}

// One cell decides, so the goal vehicle wins as soon as some part of it covers row 5, column 3,
// both counted from 0.
bool solved(const Board& board, int goalId) { return board[kExitRow][kExitCol] == goalId; }

bool canMove(const Position& pos, int index, int direction) {
    if (index < 0 || index >= static_cast<int>(pos.cars.size()) || direction < 0 || direction > 3) return false;
    const Car& car = pos.cars[index];
    const bool upDown = direction == kUp || direction == kDown;
    if ((upDown && horizontal(car)) || (!upDown && vertical(car))) return false;
    return puzzles::sideFree(pos.board, car.row, car.col, car.width, car.height, direction);
}

std::vector<int> legalDirections(const Position& pos, int index) {
    return puzzles::directionsWhere([&](int d) { return canMove(pos, index, d); });
}

// The index is good only for this call, since the rebuilt list may order the vehicles differently.
// A caller that needs the vehicle afterwards must note its id first.
bool moveCar(const CarDefs& defs, Position& pos, int index, int direction) {
    if (!canMove(pos, index, direction)) return false;
    Car car = pos.cars[index];
    puzzles::shiftPiece(pos.board, car, direction);
    ++pos.moves;
    pos.cars = carsOf(defs, pos.board);
    return true;
}

// Searches breadth first with one cell per step, so the first solved position found has the fewest
// moves. The result -1 means either that the reachable positions ran out or that the limit was
// hit; explored receives the number of distinct positions met, the start included.
int minimumMoves(const CarDefs& defs, const Position& start, int goalId, int limit, int* explored) {
    (void)defs;
    if (explored) *explored = 1;
    if (solved(start.board, goalId)) return 0;
    // The search moves cars in place: the list order does not matter here.
    const auto keyOf = [](const Board& board) {
        // One character per cell, 36 in all. The board alone identifies a position, as the car
        // list follows from it.
        std::string key(kSize * kSize, '\0');
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c) key[r * kSize + c] = static_cast<char>(board[r][c] & 0x7f);
        return key;
    };
    std::unordered_set<std::string> seen{keyOf(start.board)};
    std::deque<std::pair<Position, int>> queue{{start, 0}};
    while (!queue.empty()) {
        auto [pos, depth] = std::move(queue.front());
        queue.pop_front();
        for (int i = 0; i < static_cast<int>(pos.cars.size()); ++i)
            for (int d = 0; d < 4; ++d) {
                if (!canMove(pos, i, d)) continue;
                Position next = pos;
                // Shifts the board and this one entry of the copied list. Without a rebuild the
                // indices stay the same along the whole search, and the definitions are not
                // needed.
                puzzles::shiftPiece(next.board, next.cars[i], d);
                // Positions are marked when queued, not when taken out, so two routes to the same
                // board cannot queue it twice.
                if (!seen.insert(keyOf(next.board)).second) continue;
                if (explored) *explored = static_cast<int>(seen.size());
                // Tested before the limit, so a solution that is itself the last position allowed
                // still counts.
                if (solved(next.board, goalId)) return depth + 1;
                if (static_cast<int>(seen.size()) >= limit) return -1;
                queue.emplace_back(std::move(next), depth + 1);
            }
    }
    return -1;
}

// A current id that is not in the list counts as the first. The double remainder keeps the index
// from going negative: with ids 1, 2, 5 and a step of -1 from 1, -1 % 3 is -1, plus 3 is 2, which
// gives level 5.
int steppedLevel(const std::vector<int>& ids, int current, int delta) {
    if (ids.empty()) return current;
    const int n = static_cast<int>(ids.size());
    const auto it = std::find(ids.begin(), ids.end(), current);
    const int i = it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
    return ids[((i + delta) % n + n) % n];
}

// The longer axis wins and a tie goes sideways: (10, -50) is up, (40, -40) is right, and (31, 31)
// is no drag.
int dragDirection(int dx, int dy) {
    if (std::abs(dx) < 32 && std::abs(dy) < 32) return -1;
    if (std::abs(dx) < std::abs(dy)) return dy >= 0 ? kDown : kUp;
    return dx >= 0 ? kRight : kLeft;
}

}  // namespace parking
