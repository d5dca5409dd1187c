#include "games/puzzles/parking/parking_board.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <set>
#include <unordered_set>

#include "services/i18n.h"
#include "services/text_format.h"

namespace parking {
namespace {

void fail(LoadError* error, const char* key, std::string text) {
    if (error) *error = LoadError{key, std::move(text)};
}

std::string levelPrefix(const std::string& key) { return std::string(ui::tr("ui.parking.title_layout")) + key; }

bool vertical(const Car& car) { return car.width < car.height; }
bool horizontal(const Car& car) { return car.height < car.width; }

}  // namespace

void readCarDefs(const nlohmann::json& doc, CarDefs& defs) {
    defs.clear();
    if (!doc.is_object()) return;
    for (const auto& [member, value] : doc.items()) {
        (void)member;
        if (!value.is_object()) continue;
        CarDef def;
        def.id = value.value("id", -1);
        def.name = value.value("name", std::string());
        def.icon = value.value("icon", std::string());
        def.width = value.value("width", 0);
        def.height = value.value("height", 0);
        def.color = value.value("color", std::string());
        if (def.id < 1 || def.width < 1 || def.height < 1) continue;
        defs[def.id] = def;
    }
}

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

bool loadLayout(const CarDefs& defs, const nlohmann::json& doc, int id, Level& out, LoadError* error) {
    const std::string key = std::to_string(id);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object()) {
        fail(error, "ui.parking.error.not_exist", levelPrefix(key) + ui::tr("ui.parking.error.not_exist"));
        return false;
    }
    const nlohmann::json& level = doc[key];
    const int goal = level.value("goal", 1);
    if (!level.contains("board") || !level["board"].is_array() || level["board"].size() != kSize) {
        fail(error, "ui.parking.error.board_not_6_rows", levelPrefix(key) + ui::tr("ui.parking.error.board_not_6_rows"));
        return false;
    }
    Board board{};
    for (int r = 0; r < kSize; ++r) {
        const nlohmann::json& row = level["board"][r];
        if (!row.is_array() || row.size() != kSize) {
            fail(error, "ui.parking.tpl.title_layout_round_prefix_row_not_6_cols",
                 ui::trFormat("ui.parking.tpl.title_layout_round_prefix_row_not_6_cols", key, std::to_string(r + 1)));
            return false;
        }
        for (int c = 0; c < kSize; ++c) {
            const nlohmann::json& cell = row[c];
            if (!cell.is_number_integer()) {
                fail(error, "ui.parking.tpl.title_layout_round_prefix_row_col_column_not_int_2",
                     ui::trFormat("ui.parking.tpl.title_layout_round_prefix_row_col_column_not_int_2", key,
                                  std::to_string(r + 1), std::to_string(c + 1)));
                return false;
            }
            const long long v = cell.is_number_unsigned()
                                    ? static_cast<long long>(std::min<std::uint64_t>(cell.get<std::uint64_t>(), 0x7fffffff))
                                    : cell.get<long long>();
            if (v < 0) {
                fail(error, "ui.parking.error.negative_car_id",
                     levelPrefix(key) + ui::tr("ui.parking.error.negative_car_id"));
                return false;
            }
            board[r][c] = static_cast<int>(std::min<long long>(v, 0x7fffffff));
        }
    }
    for (const auto& row : board)
        for (int v : row)
            if (v != 0 && !defs.count(v)) {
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
    for (const Car& car : carsOf(defs, board)) {
        bool rect = counts[car.id] == car.width * car.height && car.row + car.height <= kSize &&
                    car.col + car.width <= kSize;
        for (int r = car.row; rect && r < car.row + car.height; ++r)
            for (int c = car.col; rect && c < car.col + car.width; ++c) rect = board[r][c] == car.id;
        if (!rect) {
            fail(error, "ui.parking.tpl.title_layout_car_not_rect",
                 ui::trFormat("ui.parking.tpl.title_layout_car_not_rect", key, std::to_string(car.id),
                              std::to_string(car.width), std::to_string(car.height)));
            return false;
        }
    }
    if (!counts.count(goal)) {
        fail(error, "ui.parking.tpl.title_layout_no_goal_car_cannot_judge",
             ui::trFormat("ui.parking.tpl.title_layout_no_goal_car_cannot_judge", key, std::to_string(goal)));
        return false;
    }
    out = Level{id, goal, board};
    return true;
}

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

bool solved(const Board& board, int goalId) { return board[kExitRow][kExitCol] == goalId; }

bool canMove(const Position& pos, int index, int direction) {
    if (index < 0 || index >= static_cast<int>(pos.cars.size()) || direction < 0 || direction > 3) return false;
    const Car& car = pos.cars[index];
    const bool upDown = direction == kUp || direction == kDown;
    if ((upDown && horizontal(car)) || (!upDown && vertical(car))) return false;
    const Board& b = pos.board;
    switch (direction) {
        case kUp:
            if (car.row <= 0) return false;
            for (int c = car.col; c < car.col + car.width; ++c)
                if (b[car.row - 1][c]) return false;
            return true;
        case kDown:
            if (car.row + car.height >= kSize) return false;
            for (int c = car.col; c < car.col + car.width; ++c)
                if (b[car.row + car.height][c]) return false;
            return true;
        case kLeft:
            if (car.col <= 0) return false;
            for (int r = car.row; r < car.row + car.height; ++r)
                if (b[r][car.col - 1]) return false;
            return true;
        default:
            if (car.col + car.width >= kSize) return false;
            for (int r = car.row; r < car.row + car.height; ++r)
                if (b[r][car.col + car.width]) return false;
            return true;
    }
}

std::vector<int> legalDirections(const Position& pos, int index) {
    std::vector<int> out;
    for (int d = 0; d < 4; ++d)
        if (canMove(pos, index, d)) out.push_back(d);
    return out;
}

bool moveCar(const CarDefs& defs, Position& pos, int index, int direction) {
    if (!canMove(pos, index, direction)) return false;
    Car car = pos.cars[index];
    for (int r = car.row; r < car.row + car.height; ++r)
        for (int c = car.col; c < car.col + car.width; ++c) pos.board[r][c] = 0;
    car.row += direction == kUp ? -1 : direction == kDown ? 1 : 0;
    car.col += direction == kLeft ? -1 : direction == kRight ? 1 : 0;
    for (int r = car.row; r < car.row + car.height; ++r)
        for (int c = car.col; c < car.col + car.width; ++c) pos.board[r][c] = car.id;
    ++pos.moves;
    pos.cars = carsOf(defs, pos.board);
    return true;
}

int minimumMoves(const CarDefs& defs, const Position& start, int goalId, int limit, int* explored) {
    (void)defs;
    if (explored) *explored = 1;
    if (solved(start.board, goalId)) return 0;
    // The search moves cars in place: the list order does not matter here.
    const auto keyOf = [](const Board& board) {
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
                Car& car = next.cars[i];
                for (int r = car.row; r < car.row + car.height; ++r)
                    for (int c = car.col; c < car.col + car.width; ++c) next.board[r][c] = 0;
                car.row += d == kUp ? -1 : d == kDown ? 1 : 0;
                car.col += d == kLeft ? -1 : d == kRight ? 1 : 0;
                for (int r = car.row; r < car.row + car.height; ++r)
                    for (int c = car.col; c < car.col + car.width; ++c) next.board[r][c] = car.id;
                if (!seen.insert(keyOf(next.board)).second) continue;
                if (explored) *explored = static_cast<int>(seen.size());
                if (solved(next.board, goalId)) return depth + 1;
                if (static_cast<int>(seen.size()) >= limit) return -1;
                queue.emplace_back(std::move(next), depth + 1);
            }
    }
    return -1;
}

int steppedLevel(const std::vector<int>& ids, int current, int delta) {
    if (ids.empty()) return current;
    const int n = static_cast<int>(ids.size());
    const auto it = std::find(ids.begin(), ids.end(), current);
    const int i = it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
    return ids[((i + delta) % n + n) % n];
}

int dragDirection(int dx, int dy) {
    if (std::abs(dx) < 32 && std::abs(dy) < 32) return -1;
    if (std::abs(dx) < std::abs(dy)) return dy >= 0 ? kDown : kUp;
    return dx >= 0 ? kRight : kLeft;
}

}  // namespace parking
