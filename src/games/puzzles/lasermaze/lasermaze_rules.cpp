/*
 * Reads and checks level files, deals a playable board from a level, applies the player's actions
 * and follows the laser beam. Text passes through parseLevels and checkLevel before newBoard turns
 * a level into cells, locks and stock. The Board methods then change pieces and selection, and
 * trace computes the whole beam anew from the cells. Piece codes and the directions 0 to 3 (north,
 * east, south, west) are shared by the mirror tables, the targets, the source and the tracing, so
 * a change to either numbering affects all of them.
 */
#include "games/puzzles/lasermaze/lasermaze_rules.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/numbers.h"
#include "services/data_fault_text.h"

namespace lasermaze {
namespace {

// Indexed by direction. Rows grow downwards, so north is -1 in kDy.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr std::uint32_t kDefaultSeed = 0x9e3779b9u;

bool fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

bool inside(int col, int row) { return col >= 0 && row >= 0 && col < kSize && row < kSize; }

// A cell value: a number (a fraction cut toward zero, saturated to the int
// range) or true/false. The level check refuses codes no board knows.
bool readCell(const nlohmann::json& v, int& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (!v.is_number()) return false;
    if (v.is_number_float() && !std::isfinite(v.get<double>())) return false;
    out = core::jsonToInt(v);
    return true;
}

// Codes 1, 5 and 7 stand for any turn of their family: 1 becomes 1 to 4, 5 becomes 5 or 6, 7
// becomes 7 or 8. Other codes stay fixed and draw no number, so they don't shift the random
// sequence.
int randomised(int code, std::uint32_t& rng) {
    if (code == 1) return 1 + static_cast<int>(nextRandom(rng) & 3u);
    if (code == 5) return 5 + static_cast<int>(nextRandom(rng) & 1u);
    if (code == 7) return 7 + static_cast<int>(nextRandom(rng) & 1u);
    return code;
}

}  // namespace

std::uint32_t nextRandom(std::uint32_t& state) {
    // This is an xorshift, which would stay at 0 for ever once its state is 0, so 0 is replaced
    // first. A nonzero state never becomes 0.
    std::uint32_t x = state ? state : kDefaultSeed;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// One turn within the family: 1, 2, 3, 4 and back to 1, while the differences swap the pairs, 11 -
// 5 = 6 and 15 - 8 = 7. Other codes come back unchanged.
int rotatePiece(int code) {
    if (code >= 1 && code <= 4) return code == 4 ? 1 : code + 1;
    if (code == 5 || code == 6) return 11 - code;
    if (code == 7 || code == 8) return 15 - code;
    return code;
}

// The direction in which a beam must travel to count, not the side it comes from: code 12 gives
// (12 - 7) % 4 = 1, a beam going east.
int targetFacing(int code) { return isTarget(code) ? (code - 7) % 4 : -1; }

// Tells how a beam travelling in dir leaves a cell: next is the way it continues and split the way
// of a second beam. A negative split means no second beam, and trace ends the beam when next is
// negative.
Effect beamEffect(int code, int dir) {
    if (dir < 0 || dir > 3) return {};
    if (code == 0) return {dir, -1};
    // Reflections of the one-sided mirrors by direction of travel (N, E, S, W).
    static constexpr int kMirror[4][4] = {
        {-1, -1, 1, 0},  // 1
        {1, -1, -1, 2},  // 2
        {3, 2, -1, -1},  // 3
        {-1, 0, 3, -1},  // 4
    };
    if (isOneSidedMirror(code)) return {kMirror[code - 1][dir], -1};
    // Branches of the splitters: odd codes turn N->W, E->S, S->E, W->N; even
    // ones N->E, E->N, S->W, W->S.
    static constexpr int kOddSplit[4] = {3, 2, 1, 0};
    static constexpr int kEvenSplit[4] = {1, 0, 3, 2};
    // The beam goes straight on and the table adds the branch: code 5 hit by a beam going east
    // continues east and sends a second one south. The colour of the branch is decided in trace.
    if (isSplitter(code) || isColourSplitter(code)) return {dir, code % 2 ? kOddSplit[dir] : kEvenSplit[dir]};
    return {};
}

// A level the board can play: known codes on the board, pieces or nothing
// in the stock column, one emitter and at least one target.
bool checkLevel(const Level& level, std::size_t index, std::string* error) {
    core::JsonFields f("lasermaze_levels.json");
    core::JsonFields::Scope at(f, "levels[" + std::to_string(index) + "]");
    int sources = 0, targets = 0;
    for (std::size_t r = 0; r < kSize; ++r)
        for (std::size_t c = 0; c < 6; ++c) {
            const int code = level.rows[r][c];
            const bool stock = c == kSize;
            // The sixth column is stock and may hold only 0 or a piece code up to 8; board cells
            // go up to 21.
            if (code < 0 || code > (stock ? 8 : 21))
                f.fail(core::DataFault::Kind::kOutOfRange,
                       "rows[" + std::to_string(r) + "][" + std::to_string(c) + "]",
                       std::to_string(code) + (stock ? " [0, 8]" : " [0, 21]"));
            if (!stock) {
                sources += isSource(code);
                targets += isTarget(code);
            }
        }
    // The totals are judged only when all codes were in range, so a bad code isn't followed by a
    // misleading count.
    if (f.ok() && sources != 1) f.fail(core::DataFault::Kind::kInvalid, "rows", "emitters " + std::to_string(sources));
    if (f.ok() && targets < 1) f.fail(core::DataFault::Kind::kInvalid, "rows", "targets 0");
    if (f.ok()) return true;
    if (error) *error = ui::dataFaultText(f.fault());
    return false;
}

bool parseLevels(const std::string& text, std::vector<Level>& levels, std::string* error) {
    levels.clear();
    nlohmann::json doc;
    core::DataFault fault;
    if (!core::parseBoundedJson(text, core::JsonLimits{}, "lasermaze_levels.json", doc, &fault)) {
        if (fault.kind == core::DataFault::Kind::kSyntax) {
            if (error) *error = "lasermaze_levels.json 解析失败 (" + fault.detail + ")";
            return false;
        }
        if (error) *error = ui::dataFaultText(fault);
        return false;
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        return fail(error, "lasermaze_levels.json 缺 levels 数组");
    for (const auto& lv : doc["levels"]) {
        if (!lv.is_object() || !lv.contains("rows") || !lv["rows"].is_array() || lv["rows"].size() != kSize)
            return fail(error, "lasermaze_levels.json 关卡行数不是 5");
        Level level;
        for (std::size_t r = 0; r < kSize; ++r) {
            const auto& row = lv["rows"][r];
            if (!row.is_array() || row.size() != 6) return fail(error, "lasermaze_levels.json 关卡列数不是 6");
            for (std::size_t c = 0; c < 6; ++c)
                if (!readCell(row[c], level.rows[r][c])) return fail(error, "lasermaze_levels.json 格子不是数字");
        }
        // Only accepted levels are in the list, so its size is the index of the level being
        // checked. One bad level rejects the whole file.
        if (!checkLevel(level, levels.size(), error)) {
            levels.clear();
            return false;
        }
        levels.push_back(level);
    }
    if (levels.empty()) return fail(error, "lasermaze_levels.json 关卡表为空");
    return true;
}

bool loadLevels(const std::string& path, std::vector<Level>& levels, std::string* error) {
    levels.clear();
    std::string text;
    std::string why;
    if (!core::readDataFile(path, text, &why)) {
        if (error) *error = "lasermaze_levels.json 读不到: " + path + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    return parseLevels(text, levels, error);
}

// The same level, index and seed give the same board. The random codes are drawn row by row over
// the cells and then down the stock, so another order would deal other boards for the same seed.
Board newBoard(const std::vector<Level>& levels, int index, std::uint32_t seed) {
    Board b;
    b.rngState = seed ? seed : kDefaultSeed;
    if (levels.empty()) return b;
    const int n = static_cast<int>(levels.size());
    // Wraps an index of either sign into the list: with two levels, -1 gives (-1 + 2) % 2 = 1 and
    // 2 gives 0.
    b.levelIndex = ((index % n) + n) % n;
    const Level& lv = levels[static_cast<std::size_t>(b.levelIndex)];
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const int code = randomised(lv.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], b.rngState);
            const auto i = static_cast<std::size_t>(r * kSize + c);
            b.cells[i] = code;
            // Pieces that belong to the level can be turned but not moved.
            b.locked[i] = isPiece(code) ? 1 : 0;
            if (isSource(code)) {
                b.sourceCol = c;
                b.sourceRow = r;
                // Codes 18 to 21 become the directions 0 to 3, so a source of 20 shoots south.
                b.sourceDir = code - 18;
            }
        }
    for (int i = 0; i < kStockSlots; ++i)
        b.stock[static_cast<std::size_t>(i)] = randomised(lv.rows[static_cast<std::size_t>(i)][5], b.rngState);
    b.cursorCol = b.sourceCol;
    b.cursorRow = b.sourceRow;
    return b;
}

// Returns 0 when nothing happened, 1 when the selected piece was put here, 2 when a piece was
// selected and 3 when the selected piece was turned. Targets, blocks and sources refuse the
// action.
int Board::actAt(int col, int row) {
    if (!inside(col, row)) return 0;
    const auto i = static_cast<std::size_t>(row * kSize + col);
    const int code = cells[i];
    if (code != 0 && !isPiece(code)) return 0;
    if (isPiece(code)) {
        // Acting again on the selected piece turns it, locked or not; acting on another piece only
        // moves the selection.
        if (hasSelection && !fromStock && selectedCol == col && selectedRow == row) {
            cells[i] = rotatePiece(code);
            return 3;
        }
        hasSelection = true;
        fromStock = false;
        selectedCol = col;
        selectedRow = row;
        return 2;
    }
    if (!hasSelection) return 0;
    if (fromStock) {
        const auto slot = static_cast<std::size_t>(selectedSlot);
        if (selectedSlot < 0 || selectedSlot >= kStockSlots || !isPiece(stock[slot])) return 0;
        cells[i] = stock[slot];
        stock[slot] = 0;
    } else {
        if (!inside(selectedCol, selectedRow)) return 0;
        const auto from = static_cast<std::size_t>(selectedRow * kSize + selectedCol);
        // A locked piece may be selected, but placing it elsewhere is refused here before any cell
        // changes.
        if (locked[from] || !isPiece(cells[from])) return 0;
        cells[i] = cells[from];
        cells[from] = 0;
    }
    locked[i] = 0;
    // The selection follows the piece to its new cell, so the next action on that cell turns it.
    fromStock = false;
    selectedCol = col;
    selectedRow = row;
    return 1;
}

// An empty or invalid slot is refused and keeps the earlier selection.
bool Board::selectStock(int slot) {
    if (slot < 0 || slot >= kStockSlots || !isPiece(stock[static_cast<std::size_t>(slot)])) return false;
    hasSelection = true;
    fromStock = true;
    selectedSlot = slot;
    return true;
}

// Works on the slot or the cell itself through a pointer, so a piece can be turned while still in
// stock.
bool Board::rotateSelected() {
    if (!hasSelection) return false;
    int* code = nullptr;
    if (fromStock) {
        if (selectedSlot < 0 || selectedSlot >= kStockSlots) return false;
        code = &stock[static_cast<std::size_t>(selectedSlot)];
    } else {
        if (!inside(selectedCol, selectedRow)) return false;
        code = &cells[static_cast<std::size_t>(selectedRow * kSize + selectedCol)];
    }
    if (!isPiece(*code)) return false;
    *code = rotatePiece(*code);
    return true;
}

bool Board::moveCursor(int dx, int dy) {
    int col = cursorCol;
    int row = cursorRow;
    // Jumps over targets, blocks and sources in the given direction. If only those lie between the
    // cursor and the edge, it returns false and the cursor stays. The limit also ends the loop
    // when dx and dy are both 0.
    for (int k = 0; k < 6; ++k) {
        col += dx;
        row += dy;
        if (!inside(col, row)) return false;
        const int code = at(col, row);
        if (!isTarget(code) && !isBlock(code) && !isSource(code)) break;
    }
    cursorCol = col;
    cursorRow = row;
    return true;
}

int Board::stockCount() const {
    return static_cast<int>(std::count_if(stock.begin(), stock.end(), [](int c) { return isPiece(c); }));
}

// Follows the beam from the source whether or not the laser is on; callers check laserOn. Branches
// wait on a stack and are traced one by one, each as its own path.
Trace trace(const Board& board) {
    Trace t;
    struct Pending {
        int col, row, dir, colour;
    };
    std::vector<Pending> stack{{board.sourceCol, board.sourceRow, board.sourceDir, 1}};
    int steps = 0;
    // The step count runs over all beams together. visited covers just one beam, so branches that
    // keep meeting splitters in a ring are ended by this bound.
    while (!stack.empty() && steps < kTraceSteps) {
        Pending beam = stack.back();
        stack.pop_back();
        BeamPath path;
        path.colour = beam.colour;
        path.points.emplace_back(beam.col, beam.row);
        std::vector<std::tuple<int, int, int, int>> visited;
        while (true) {
            ++steps;
            const auto state = std::make_tuple(beam.col, beam.row, beam.dir, beam.colour);
            // The same cell, direction and colour again means the beam runs in a circle. Crossing
            // a cell in another direction is allowed.
            if (std::find(visited.begin(), visited.end(), state) != visited.end()) break;
            visited.push_back(state);
            if (beam.dir < 0 || beam.dir > 3) break;
            const int col = beam.col + kDx[beam.dir];
            const int row = beam.row + kDy[beam.dir];
            if (!inside(col, row)) break;
            path.points.emplace_back(col, row);
            const int c = board.at(col, row);
            if (isTarget(c)) {
                const int colour = isTargetA(c) ? 1 : 2;
                // A target stops the beam in any case, but lights up only when both direction and
                // colour fit.
                if (beam.dir == targetFacing(c) && beam.colour == colour) {
                    t.hits[static_cast<std::size_t>(row * kSize + col)] = colour;
                    path.hit = colour;
                }
                break;
            }
            const Effect e = beamEffect(c, beam.dir);
            if (e.next < 0) break;
            // The branch starts in the splitter's own cell. A colour splitter gives it colour 2,
            // while the straight beam keeps its colour.
            if (e.split >= 0) stack.push_back({col, row, e.split, isColourSplitter(c) ? 2 : beam.colour});
            beam.col = col;
            beam.row = row;
            beam.dir = e.next;
            if (steps >= kTraceSteps) break;
        }
        // A source that faces the edge of the board yields a single point and therefore no path.
        if (path.points.size() >= 2) t.paths.push_back(std::move(path));
    }
    // Counting by cell means that a target hit by several beams is lit once.
    for (int i = 0; i < kCells; ++i)
        if (isTarget(board.cells[static_cast<std::size_t>(i)])) {
            ++t.targets;
            if (t.hits[static_cast<std::size_t>(i)]) ++t.lit;
        }
    // Without the first test, a board with no targets would count as solved, since 0 equals 0.
    t.solved = t.targets > 0 && t.lit == t.targets;
    return t;
}

}  // namespace lasermaze
