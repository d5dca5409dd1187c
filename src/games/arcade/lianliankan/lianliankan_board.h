#pragma once
// The LianLianKan board: cells holding face indices, the test whether two
// tiles join by a line of at most two bends through empty cells and the free
// ring around the board, the first joinable pair, the reshuffle, and the
// generation of a stage's board. Stage tables and the grid fit live here too.
#include <cstdint>
#include <vector>

#include "games/arcade/lianliankan/lianliankan_faces.h"

namespace lianliankan {

struct CellPos {
    int row = 0;
    int col = 0;
    bool operator==(const CellPos&) const = default;
};

using Path = std::vector<CellPos>;

struct Board {
    int cols = 11;
    int rows = 6;
    std::vector<int> cells;  // row-major; -1 empty

    bool inside(const CellPos& p) const { return p.row >= 0 && p.row < rows && p.col >= 0 && p.col < cols; }
    // The face index at a cell; -1 for empty cells and positions outside.
    int at(const CellPos& p) const {
        return inside(p) ? cells[static_cast<std::size_t>(p.row * cols + p.col)] : -1;
    }
    void set(const CellPos& p, int face) {
        if (inside(p)) cells[static_cast<std::size_t>(p.row * cols + p.col)] = face;
    }
    // Empty or outside the board (the ring).
    bool open(const CellPos& p) const { return at(p) < 0; }

    bool lineClear(const CellPos& a, const CellPos& b) const;
    bool findPath(const CellPos& a, const CellPos& b, Path* path) const;
    bool findMove(CellPos* a, CellPos* b, Path* path) const;
    bool hasMove() const { return findMove(nullptr, nullptr, nullptr); }
    bool reshuffle(core::CountedRng& rng, int tries);
    int tilesLeft() const;
    int pairsLeft() const { return tilesLeft() / 2; }
};

struct BoardConfig {
    int cols = 2;
    int rows = 2;
    int pairs = 1;
    bool textFaces = false;
    bool pokerFaces = false;
    int suitMask = 7;
    bool honours = true;
    bool flowers = true;
    bool jokers = false;
    int maxRank = 13;
    int textGroups = 1;
    bool heads = false;
};

Board generateBoard(const BoardConfig& config, core::CountedRng& rng);

// Stages 0..34.
constexpr int kStageCount = 35;
constexpr int kLastStage = kStageCount - 1;
int stagePairs(int stage);

struct TierRule {
    int suits = 1;
    bool honours = false;
    bool flowers = false;
    bool jokers = false;
    int textGroups = 1;  // 0: every group
};
int tierOf(int stage);
const TierRule& tierRules(int tier);

struct GridFit {
    int cols = 2;
    int rows = 2;
    float scale = 0.6f;
};
// The grid for a pair count with cells of cw x ch (gap included) in a W x H area.
GridFit fitGrid(int pairs, int cw, int ch, int areaW, int areaH);

// Face styles.
enum Style : int { kMahjongStyle = 0, kTextStyle = 1, kPokerStyle = 2 };
// Base tile size of a style (before scaling).
inline int baseTileW(int style) { return style == kTextStyle ? 100 : 58; }
inline int baseTileH(int style) { return style == kTextStyle ? 120 : 78; }
// The grid a stage's board takes in the board area (976 x 696).
GridFit stageGrid(int stage, int style);

// The suit mask for n suits out of k (clamped to 1..4), differing from the
// last one when it can; `lastMask` is updated.
int pickSuitMask(int n, int k, int& lastMask, core::CountedRng& rng);

// The whole configuration of a stage's board in a style (the suit mask drawn
// with pickSuitMask). `style` becomes mahjong when text or cards are asked
// for and the catalogue holds no such faces (their file could not be read).
BoardConfig stageConfig(int stage, int& style, int& lastSuitMask, core::CountedRng& rng);

}  // namespace lianliankan
