/*
 * Turns level files into playable Sokoban positions and applies the rules to them. Text is parsed
 * into difficulties and levels, with every level checked before it is accepted; orientLevel then
 * rotates a level to suit the board area, and startState adds what play needs. During play,
 * tryMove and undo mirror each other through the history, and both must keep the counters, the box
 * grid and the solved flag in step. Grids are flat arrays indexed by row * width + column. The
 * remaining functions choose a level by number and translate step letters, including for a rotated
 * level.
 */
#include "games/puzzles/sokoban/sokoban_rules.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "services/data_fault_text.h"

namespace sokoban {
namespace {

constexpr const char* kPrefix = "sokoban_levels: ";
// The board area is 852 by 668: beyond 64 cells a side a cell is too small to
// see or tap. Texts are as long as the panel shows them.
constexpr std::size_t kMaxSide = 64;
constexpr std::size_t kMaxNameChars = 24;
constexpr std::size_t kMaxSourceChars = 400;

// Returns false so that a check can refuse and report in one statement. The list readers ignore
// the result and return an empty vector.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = kPrefix + text;
    return false;
}

// An optional text member: absent gives "", a non-text fails, and so does a
// text longer than `maxChars`.
bool readText(const nlohmann::json& obj, const char* key, std::size_t maxChars, std::string& out,
              std::string* error) {
    out.clear();
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Tested before the bounded read so that a wrong type gets its own message.
    if (!it->is_string()) return fail(error, std::string(key) + " 必须是字符串");
    core::JsonFields f("sokoban_levels.json");
    if (!f.text(obj, key, maxChars, out)) {
        if (error) *error = kPrefix + ui::dataFaultText(f.fault());
        return false;
    }
    return true;
}

}  // namespace

bool parseLevel(const nlohmann::json& json, Level& level, std::string* error) {
    if (!json.is_object()) return fail(error, "关卡缺少 map");
    const auto map = json.find("map");
    if (map == json.end() || !map->is_array() || map->empty()) return fail(error, "关卡缺少 map");
    int id = 0;
    if (const auto it = json.find("id"); it != json.end()) {
        if (!it->is_number_integer()) return fail(error, "关卡 id 必须是整数");
        const long long v = it->get<long long>();
        // Clamping before the cast keeps the id within int: 5000000000 becomes 1000000000.
        id = static_cast<int>(std::clamp<long long>(v, -1000000000LL, 1000000000LL));
    }
    std::vector<std::string> rows;
    std::size_t width = 0;
    for (const auto& row : *map) {
        if (!row.is_string()) return fail(error, "map 行必须是字符串");
        rows.push_back(row.get<std::string>());
        // The widest row sets the width, measured in bytes.
        width = std::max(width, rows.back().size());
    }
    if (width == 0 || rows.empty()) return fail(error, "关卡尺寸为 0");
    if (width > kMaxSide || rows.size() > kMaxSide) return fail(error, "第 " + std::to_string(id) + " 关尺寸过大");
    Level out;
    out.id = id;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(rows.size());
    const std::size_t cells = width * rows.size();
    out.walls.assign(cells, 0);
    out.goals.assign(cells, 0);
    out.boxes.assign(cells, 0);
    int keepers = 0;
    int goals = 0;
    for (int r = 0; r < out.height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < out.width; ++c) {
            // Short rows are filled up with floor on the right: in a map 7 wide, "#.#" has floor
            // in columns 3 to 6. Unknown characters count as floor too.
            const char ch = static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : ' ';
            const std::size_t i = static_cast<std::size_t>(r * out.width + c);
            switch (ch) {
                case '#': out.walls[i] = 1; break;
                case '$': out.boxes[i] = 1; ++out.boxCount; break;
                case '*': out.boxes[i] = 1; out.goals[i] = 1; ++out.boxCount; ++goals; break;
                case '.': out.goals[i] = 1; ++goals; break;
                case '@': ++keepers; out.playerRow = r; out.playerCol = c; break;
                case '+': ++keepers; out.goals[i] = 1; ++goals; out.playerRow = r; out.playerCol = c; break;
                default: break;
            }
        }
    }
    // Each keeper mark overwrites the position, so only this count reveals a second one.
    if (keepers != 1) return fail(error, "第 " + std::to_string(id) + " 关角色数为 " + std::to_string(keepers));
    // Equal counts let isSolved look at boxes alone: once every box is on a goal, every goal is
    // filled. '*' adds to both counts, and '+' adds a goal under the keeper.
    if (out.boxCount <= 0 || goals != out.boxCount)
        return fail(error, "第 " + std::to_string(id) + " 关箱数与目标数不匹配");
    // The caller's level is written only here, so a refused map leaves it unchanged.
    level = std::move(out);
    return true;
}

// All or nothing: one bad level discards the whole document. An empty result therefore means
// failure, since a success holds at least one difficulty, each with at least one level.
std::vector<Difficulty> parseLevels(const std::string& text, std::string* error) {
    nlohmann::json doc;
    core::DataFault fault;
    if (!core::parseBoundedJson(text, core::JsonLimits{}, "sokoban_levels.json", doc, &fault)) {
        fail(error, fault.kind == core::DataFault::Kind::kSyntax ? "JSON 解析失败 " + fault.detail
                                                                 : ui::dataFaultText(fault));
        return {};
    }
    if (!doc.is_object()) {
        fail(error, "difficulties 为空");
        return {};
    }
    const auto diffs = doc.find("difficulties");
    if (diffs == doc.end() || !diffs->is_array() || diffs->empty()) {
        fail(error, "difficulties 为空");
        return {};
    }
    std::vector<Difficulty> out;
    for (const auto& d : *diffs) {
        if (!d.is_object()) {
            fail(error, "难度档必须是对象");
            return {};
        }
        Difficulty diff;
        if (!readText(d, "key", kMaxNameChars, diff.key, error) || !readText(d, "name", kMaxNameChars, diff.name, error) ||
            !readText(d, "source", kMaxSourceChars, diff.source, error))
            return {};
        const auto levels = d.find("levels");
        if (levels == d.end() || !levels->is_array() || levels->empty()) {
            fail(error, "某档 levels 为空");
            return {};
        }
        for (const auto& lv : *levels) {
            Level level;
            if (!parseLevel(lv, level, error)) return {};
            diff.levels.push_back(std::move(level));
        }
        out.push_back(std::move(diff));
    }
    return out;
}

std::vector<Difficulty> loadLevels(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    // An empty file is refused here as unreadable; the reason in brackets is left out when there
    // is none.
    if (!core::readDataFile(path, text, &why) || text.empty()) {
        fail(error, "读不到 " + path + (why.empty() ? "" : " (" + why + ")"));
        return {};
    }
    return parseLevels(text, error);
}

// Compares the cell size that fits the 852 by 668 board area with the level upright and on its
// side, and keeps the turns that give larger cells. A level 5 wide and 10 high gets min(66.8,
// 170.4) = 66.8 upright but min(133.6, 85.2) = 85.2 turned, so the answer is {1, 3}. Sizes within
// 0.01 count as equal, as for a square level, and allow all four turns.
std::vector<int> allowedTurns(const Level& level) {
    const double w = std::max(level.width, 1);
    const double h = std::max(level.height, 1);
    const double plain = std::min(668.0 / h, 852.0 / w);
    const double turned = std::min(668.0 / w, 852.0 / h);
    if (turned > plain + 0.01) return {1, 3};
    if (plain > turned + 0.01) return {0, 2};
    return {0, 1, 2, 3};
}

OrientedLevel orientLevel(const Level& level, int turns) {
    OrientedLevel out;
    static_cast<Level&>(out) = level;
    // Brings any count into 0 to 3, negative ones included: -1 becomes 3, since % keeps the sign.
    const int q = ((turns % 4) + 4) % 4;
    for (int t = 0; t < q; ++t) {
        const int oldW = out.width;
        const int oldH = out.height;
        const std::size_t cells = static_cast<std::size_t>(oldW) * static_cast<std::size_t>(oldH);
        std::vector<std::uint8_t> walls(cells, 0), goals(cells, 0), boxes(cells, 0);
        // (r, c) goes to (c, oldH - 1 - r) in a grid oldH wide.
        for (int r = 0; r < oldH; ++r)
            for (int c = 0; c < oldW; ++c) {
                const std::size_t from = static_cast<std::size_t>(r * oldW + c);
                const std::size_t to = static_cast<std::size_t>(c * oldH + (oldH - 1 - r));
                walls[to] = out.walls[from];
                goals[to] = out.goals[from];
                boxes[to] = out.boxes[from];
            }
        out.walls = std::move(walls);
        out.goals = std::move(goals);
        out.boxes = std::move(boxes);
        // The old row is saved because the next line overwrites it. In a grid 6 high, a keeper at
        // (3, 4) goes to (4, 6 - 1 - 3) = (4, 2), by the same mapping as the cells.
        const int pr = out.playerRow;
        out.playerRow = out.playerCol;
        out.playerCol = oldH - 1 - pr;
        out.width = oldH;
        out.height = oldW;
    }
    out.quarterTurns = q;
    return out;
}

// Keeps the keeper and boxes as rotated, so reset returns to this orientation. The solved flag is
// computed after the copy because it reads boxes and goals; a level whose boxes all start on goals
// begins solved, and tryMove then refuses every step.
State startState(const OrientedLevel& level) {
    State s;
    static_cast<OrientedLevel&>(s) = level;
    s.startRow = level.playerRow;
    s.startCol = level.playerCol;
    s.startBoxes = level.boxes;
    s.solved = s.isSolved();
    return s;
}

// Every check comes before the first write, so a refused step changes nothing. A push needs a free
// cell beyond the box, hence two boxes in a row do not move. With the keeper at (3, 3) and a box
// at (3, 2), a step left moves the box to (3, 1) and the keeper to (3, 2), and records (3, 2) as
// the box's old cell.
MoveResult State::tryMove(int dRow, int dCol) {
    MoveResult result;
    if (solved || (dRow == 0 && dCol == 0)) return result;
    const int tr = playerRow + dRow;
    const int tc = playerCol + dCol;
    if (!inside(tr, tc) || walls[static_cast<std::size_t>(index(tr, tc))]) return result;
    // Without a push the box cell stays -1, which undo reads as "no box to move back". The final
    // false is the solved flag before the step; a solved position has already returned above.
    Step step{dRow, dCol, -1, -1, false};
    if (boxes[static_cast<std::size_t>(index(tr, tc))]) {
        const int br = tr + dRow;
        const int bc = tc + dCol;
        if (!inside(br, bc)) return result;
        const auto beyond = static_cast<std::size_t>(index(br, bc));
        if (walls[beyond] || boxes[beyond]) return result;
        boxes[static_cast<std::size_t>(index(tr, tc))] = 0;
        boxes[beyond] = 1;
        ++pushes;
        step.boxRow = tr;
        step.boxCol = tc;
        result.pushed = true;
    }
    history.push_back(step);
    ++moves;
    playerRow = tr;
    playerCol = tc;
    solved = isSolved();
    result.moved = true;
    result.solved = solved;
    return result;
}

// Takes back the last step without asking whether the position is solved, so a finished level can
// be reopened. After the push in the example at tryMove, the keeper returns to (3, 3), the box
// cell (3, 2) + (0, -1) = (3, 1) is emptied and (3, 2) is filled again.
bool State::undo() {
    if (history.empty()) return false;
    const Step step = history.back();
    history.pop_back();
    playerRow -= step.dRow;
    playerCol -= step.dCol;
    if (step.boxRow >= 0) {
        const int nr = step.boxRow + step.dRow;
        const int nc = step.boxCol + step.dCol;
        if (inside(nr, nc)) boxes[static_cast<std::size_t>(index(nr, nc))] = 0;
        if (inside(step.boxRow, step.boxCol)) boxes[static_cast<std::size_t>(index(step.boxRow, step.boxCol))] = 1;
        pushes = std::max(0, pushes - 1);
    }
    moves = std::max(0, moves - 1);
    solved = step.solvedBefore;
    return true;
}

// The history must be emptied along with the move count, because the engine's invariant requires
// the two to agree.
void State::reset() {
    playerRow = startRow;
    playerCol = startCol;
    boxes = startBoxes;
    moves = 0;
    pushes = 0;
    history.clear();
    solved = isSolved();
}

int State::placedCount() const {
    int n = 0;
    for (std::size_t i = 0; i < boxes.size() && i < goals.size(); ++i) n += boxes[i] && goals[i];
    return n;
}

// With no boxes this would hold at once; parseLevel refuses such maps.
bool State::isSolved() const { return placedCount() == boxCount; }

// Counts stages from 1 straight through the difficulties. With 10 and 5 levels, stage 12 gives g =
// 11, then 11 - 10 = 1 in the second difficulty, its second level. Stage 40 stops at the last
// difficulty and is clamped to its last level; stages below 1 give the first.
LevelChoice campaignLevel(const std::vector<Difficulty>& difficulties, int stage) {
    LevelChoice out;
    if (difficulties.empty()) return out;
    long long g = stage > 1 ? static_cast<long long>(stage) - 1 : 0;
    std::size_t d = 0;
    while (d + 1 < difficulties.size() && g >= static_cast<long long>(difficulties[d].levels.size())) {
        g -= static_cast<long long>(difficulties[d].levels.size());
        ++d;
    }
    const long long count = static_cast<long long>(difficulties[d].levels.size());
    out.difficulty = static_cast<int>(d);
    out.level = static_cast<int>(std::clamp<long long>(g, 0, std::max(0LL, count - 1)));
    return out;
}

// Uses the second difficulty when there is one. Positions count from 1, so 0 and 1 both give the
// first level, and a position past the end gives the last.
LevelChoice freeLevel(const std::vector<Difficulty>& difficulties, int pos) {
    LevelChoice out;
    if (difficulties.empty()) return out;
    out.difficulty = difficulties.size() >= 2 ? 1 : 0;
    const int count = static_cast<int>(difficulties[static_cast<std::size_t>(out.difficulty)].levels.size());
    out.level = pos <= 0 ? 0 : std::clamp(pos - 1, 0, std::max(0, count - 1));
    return out;
}

// Ignores case and leaves dRow and dCol untouched for any other letter.
bool letterStep(char letter, int& dRow, int& dCol) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'u': dRow = -1; dCol = 0; return true;
        case 'd': dRow = 1; dCol = 0; return true;
        case 'l': dRow = 0; dCol = -1; return true;
        case 'r': dRow = 0; dCol = 1; return true;
        default: return false;
    }
}

// Rotates a step letter the same way orientLevel rotates the map, so steps written for the upright
// level fit the turned one. With one turn 'u' becomes 'r', and 'L' at index 3 wraps to (3 + 1) % 4
// = 0, giving 'U' with its case kept. Other characters come back unchanged.
char turnLetter(char letter, int turns) {
    static const char kOrder[] = {'u', 'r', 'd', 'l'};  // clockwise
    const bool upper = std::isupper(static_cast<unsigned char>(letter)) != 0;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const int q = ((turns % 4) + 4) % 4;
    for (int i = 0; i < 4; ++i)
        if (kOrder[i] == lower) {
            const char out = kOrder[(i + q) % 4];
            return upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(out))) : out;
        }
    return letter;
}

}  // namespace sokoban
