/*
 * Implements the peg solitaire rules on a PegBoard that the caller owns; nothing is kept between
 * calls. pegInitBoard must succeed first, since it sets the size, the cross, the directions and
 * the cells that the other functions read. pegLegalTargets alone decides what a legal jump is:
 * pegHasAnyMove and pegApplyMove both ask it. After a move the peg count is taken anew from the
 * cells, and pegEvaluateLevel turns that count and the centre hole into a level.
 */
#include "minigame/peg_board.h"

#include <stdexcept>

#include "data/game_rules.h"
#include "data/numbers.h"

namespace peg {
namespace {

using nlohmann::json;

bool isPair(const json& j) { return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(); }

Cell readPair(const json& j) { return {core::jsonToInt(j[0]), core::jsonToInt(j[1])}; }

bool onBoard(const PegBoard& b, int r, int c) { return r >= 0 && r < b.boardSize && c >= 0 && c < b.boardSize; }

// Throws instead of returning false; pegInitBoard catches it and turns the text into its error
// message, while a direct caller of pegJumpDirections has to catch it itself.
void fail(const char* message) { throw std::runtime_error(message); }

}  // namespace

std::vector<Cell> pegJumpDirections(const json& jump) {
    if (!jump.contains("directions") || !jump.at("directions").is_array())
        fail("minigame_rules: peg.jump.directions missing");
    std::vector<Cell> out;
    for (const json& d : jump.at("directions")) {
        if (!isPair(d)) fail("minigame_rules: peg.jump.directions entry must be [dr,dc]");
        out.push_back(readPair(d));
    }
    if (out.empty()) fail("minigame_rules: peg.jump.directions must be non-empty");
    return out;
}

bool pegInitBoard(PegBoard& board, const core::MiniGameRules& rules, std::string* error) {
    auto refuse = [error](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (!core::documentPresent(rules.minigame_rules) || !core::documentPresent(rules.peg_layout))
        return refuse("minigame: rules/layout 缺失");
    // The at() calls below throw on a missing key or a wrong type; the catch at the end turns that
    // into an ordinary refusal, so no exception of theirs reaches the caller.
    try {
        const json& peg = core::miniGameRulesSection(*rules.minigame_rules, "peg");
        board.boardSize = peg.contains("boardSize") ? core::jsonToInt(peg.at("boardSize")) : 0;
        if (board.boardSize <= 0) return refuse("minigame_rules: peg.boardSize must be > 0");
        // The size is bounded before the cells are allocated, because boardSize * boardSize ints
        // are reserved further down.
        if (board.boardSize > kMaxBoardSize) return refuse("minigame_rules: peg.boardSize must be <= 99");

        const json& valid = peg.at("validPosition");
        if (!valid.contains("rowSpan") || !valid.contains("colSpan"))
            return refuse("minigame_rules: peg.validPosition.rowSpan/colSpan missing");
        board.rowSpanFirst = core::jsonToInt(valid.at("rowSpan").at(0));
        board.rowSpanLast = core::jsonToInt(valid.at("rowSpan").at(1));
        board.colSpanFirst = core::jsonToInt(valid.at("colSpan").at(0));
        board.colSpanLast = core::jsonToInt(valid.at("colSpan").at(1));

        const json& center = peg.at("centerHole");
        if (!center.is_array() || center.size() != 2) return refuse("minigame_rules: peg.centerHole must be [row,col]");
        board.centerRow = core::jsonToInt(center.at(0));
        board.centerCol = core::jsonToInt(center.at(1));
        // The centre is used as an index into the cells later without another check, so it has to
        // be on the board here.
        if (!onBoard(board, board.centerRow, board.centerCol)) return refuse("minigame_rules: peg.centerHole 越界");

        const json& jump = peg.at("jump");
        board.jumpDistance = jump.contains("distance") ? core::jsonToInt(jump.at("distance")) : 2;
        board.directions = pegJumpDirections(jump);

        if (!peg.contains("levels") || !peg.at("levels").is_array() || peg.at("levels").empty())
            return refuse("minigame_rules: peg.levels missing");
        board.levels = peg.at("levels");

        const json& layout = *rules.peg_layout;
        if (!layout.is_array()) return refuse("minigame_rules: peg_layout 必须是数组");
        board.layout.clear();
        for (const json& p : layout) {
            if (!isPair(p)) return refuse("minigame_rules: peg_layout 里出现了非 [row,col] 项");
            board.layout.push_back(readPair(p));
        }
        if (board.layout.empty()) return refuse("minigame_rules: peg_layout 为空");

        const size_t n = static_cast<size_t>(board.boardSize);
        board.cells.assign(n, std::vector<int>(n, 0));
        for (const Cell& c : board.layout) {
            if (!onBoard(board, c.first, c.second)) return refuse("minigame_rules: peg_layout 越界");
            board.cells[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)] = 1;
        }
        // Emptied after the layout is placed, so the game starts with a free centre even when the
        // layout lists that cell. The count has to follow this step, or it would include the
        // removed peg.
        board.cells[static_cast<size_t>(board.centerRow)][static_cast<size_t>(board.centerCol)] = 0;
        board.pegCount = pegCountPegs(board);
        return true;
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

// A cell is playable when its row lies in the horizontal bar or its column in the vertical one.
// With 7 x 7 and both spans 2 to 4, (0,2) passes by its column and (1,1) fails both tests; the
// four 2 x 2 corners drop out and 33 cells remain.
bool pegIsValidCell(const PegBoard& b, int row, int col) {
    if (!onBoard(b, row, col)) return false;
    return (row >= b.rowSpanFirst && row <= b.rowSpanLast) || (col >= b.colSpanFirst && col <= b.colSpanLast);
}

bool pegIsPeg(const PegBoard& b, int row, int col) {
    return onBoard(b, row, col) && static_cast<size_t>(row) < b.cells.size() &&
           b.cells[static_cast<size_t>(row)][static_cast<size_t>(col)] == 1;
}

std::vector<Cell> pegLegalTargets(const PegBoard& b, int row, int col) {
    std::vector<Cell> out;
    if (!pegIsPeg(b, row, col)) return out;
    for (const Cell& d : b.directions) {
        // Added in 64 bits, because a direction from the data file may be as large as an int and
        // would overflow the sum. Once the target is known to be on the board, the narrowing and
        // the midpoint below are in range too.
        const long long tr = static_cast<long long>(row) + d.first, tc = static_cast<long long>(col) + d.second;
        if (tr < 0 || tc < 0 || tr >= b.boardSize || tc >= b.boardSize) continue;
        const int toRow = static_cast<int>(tr), toCol = static_cast<int>(tc);
        // The jumped cell is half the direction away: from (3,1) with direction (0,2) the target
        // is (3,3) and the neighbour (3,2).
        const int midRow = row + d.first / 2, midCol = col + d.second / 2;
        if (!pegIsValidCell(b, toRow, toCol) || !pegIsValidCell(b, midRow, midCol)) continue;
        // The target must be empty and the neighbour must hold a peg.
        if (pegIsPeg(b, toRow, toCol) || !pegIsPeg(b, midRow, midCol)) continue;
        out.push_back({toRow, toCol});
    }
    return out;
}

bool pegHasAnyMove(const PegBoard& b) {
    for (int r = 0; r < b.boardSize; ++r)
        for (int c = 0; c < b.boardSize; ++c)
            if (pegIsPeg(b, r, c) && !pegLegalTargets(b, r, c).empty()) return true;
    return false;
}

bool pegApplyMove(PegBoard& b, int row, int col, int toRow, int toCol, std::string* error) {
    bool legal = false;
    // The move is looked up in the legal targets, so an empty start cell, which has none, is
    // refused here as well.
    for (const Cell& t : pegLegalTargets(b, row, col))
        if (t.first == toRow && t.second == toCol) legal = true;
    if (!legal) {
        if (error)
            *error = "pegApplyMove: 非法走法 (" + std::to_string(row) + "," + std::to_string(col) + ")\xE2\x86\x92(" +
                     std::to_string(toRow) + "," + std::to_string(toCol) + ")";
        return false;
    }
    b.cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = 0;
    // Halves the step exactly as pegLegalTargets does; the two must agree, or a peg other than the
    // tested neighbour would be removed.
    b.cells[static_cast<size_t>(row + (toRow - row) / 2)][static_cast<size_t>(col + (toCol - col) / 2)] = 0;
    b.cells[static_cast<size_t>(toRow)][static_cast<size_t>(toCol)] = 1;
    b.pegCount = pegCountPegs(b);
    return true;
}

int pegCountPegs(const PegBoard& b) {
    int n = 0;
    for (const auto& row : b.cells)
        for (int v : row) n += v == 1 ? 1 : 0;
    return n;
}

PegLevelResult pegEvaluateLevel(const PegBoard& b) {
    PegLevelResult res;
    res.pegsLeft = b.pegCount;
    res.centerFinish = res.pegsLeft == 1 && pegIsPeg(b, b.centerRow, b.centerCol);
    if (b.levels.is_array()) {
        // Tiers are tried in file order and the first match wins, so stricter ones must come
        // first. With limits of 1, 3 and null and two pegs left, 1 is too low and the tier with 3
        // is taken.
        for (const json& tier : b.levels) {
            // A tier that is not an object or has no "maxPegs" never matches.
            if (!tier.is_object() || !tier.contains("maxPegs")) continue;
            const json& maxPegs = tier.at("maxPegs");
            const bool requireCenter = tier.contains("requireCenter") && tier.at("requireCenter").is_boolean() &&
                                       tier.at("requireCenter").get<bool>();
            if (requireCenter && !res.centerFinish) continue;
            if (maxPegs.is_number() && core::jsonToInt(maxPegs) < res.pegsLeft) continue;
            // A null maxPegs means no limit and makes a catch-all tier; other values that are not
            // numbers skip the tier.
            if (!maxPegs.is_number() && !maxPegs.is_null()) continue;
            res.level = tier.contains("level") && tier.at("level").is_number() ? core::jsonToInt(tier.at("level")) : 0;
            res.title = tier.contains("title") && tier.at("title").is_string() ? tier.at("title").get<std::string>() : "";
            res.description = tier.contains("description") && tier.at("description").is_string()
                                  ? tier.at("description").get<std::string>()
                                  : "";
            return res;
        }
    }
    // Reached when no tier fits. Level 0 misses a target of 1 or more.
    res.level = 0;
    res.title = "?";
    res.description = "minigame_rules: peg.levels 缺少兜底档位";
    return res;
}

}  // namespace peg
