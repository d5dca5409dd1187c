/*
 * Decides which two tiles of a LianLianKan board can be joined, and deals the boards for the
 * stages. lineClear tests one straight run, findPath builds routes of up to three such runs from
 * it, and findMove tries findPath on tiles of equal key to see whether a move is left. For a deal,
 * stageConfig turns a stage number into a BoardConfig, generateBoard fills the cells in pairs, and
 * reshuffle redeals when findMove finds nothing. Random choices draw on the caller's CountedRng,
 * so the order of the draws shapes the result.
 */
#include "games/arcade/lianliankan/lianliankan_board.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace lianliankan {
namespace {

void appendPoint(Path& path, const CellPos& p) {
    if (path.empty() || !(path.back() == p)) path.push_back(p);
}

// Bend candidates: a corner may be the end tile itself, the ring or an empty cell.
bool cornerOpen(const Board& board, const CellPos& c, const CellPos& end) { return c == end || board.open(c); }

}  // namespace

// Looks at the cells strictly between a and b and leaves the ends out, so neighbours pass at once.
// Ends may lie on the ring. Cells sharing neither row nor column give false.
bool Board::lineClear(const CellPos& a, const CellPos& b) const {
    if (a.row == b.row) {
        const int lo = std::min(a.col, b.col), hi = std::max(a.col, b.col);
        for (int c = lo + 1; c < hi; ++c)
            if (!open({a.row, c})) return false;
        return true;
    }
    if (a.col == b.col) {
        const int lo = std::min(a.row, b.row), hi = std::max(a.row, b.row);
        for (int r = lo + 1; r < hi; ++r)
            if (!open({r, a.col})) return false;
        return true;
    }
    return false;
}

// Tries a straight line, then one bend, then two, and stops at the first route that fits. The path
// is cleared up front and filled only on success; with a null path the caller gets just the yes or
// no.
bool Board::findPath(const CellPos& a, const CellPos& b, Path* path) const {
    if (path) path->clear();
    if (a == b || !inside(a) || !inside(b)) return false;
    const int fa = at(a), fb = at(b);
    const int size = static_cast<int>(faceCatalog().faces.size());
    if (fa < 0 || fb < 0 || fa >= size || fb >= size) return false;
    // Match ids are compared, not face indices, so two different faces with the same id can pair.
    if (matchIdAt(fa) != matchIdAt(fb)) return false;
    auto found = [&](std::initializer_list<CellPos> points) {
        if (path) {
            for (const CellPos& p : points) appendPoint(*path, p);
        }
        return true;
    };
    if ((a.row == b.row || a.col == b.col) && lineClear(a, b)) return found({a, b});
    for (const CellPos corner : {CellPos{a.row, b.col}, CellPos{b.row, a.col}}) {
        // Cells in one row or column give corners that fall on a and b themselves, and their
        // straight line has already failed.
        if (corner == a || corner == b) continue;
        if (open(corner) && lineClear(a, corner) && lineClear(corner, b)) return found({a, corner, b});
    }
    // Two bends, with the middle run in column u. The sweep takes in the ring columns -1 and cols,
    // so tiles can join around the edge. The first fitting column wins, even when a later one
    // would give a shorter line. Where u is a.col, c1 is the occupied cell a, which cornerOpen
    // lets pass.
    for (int u = -1; u <= cols; ++u) {
        const CellPos c1{a.row, u}, c2{b.row, u};
        if (!cornerOpen(*this, c1, a) || !cornerOpen(*this, c2, b)) continue;
        if (lineClear(a, c1) && lineClear(c1, c2) && lineClear(c2, b)) return found({a, c1, c2, b});
    }
    // The same with the middle run in row i. Tiles at {0,0} and {0,2} with another between them
    // join here at i = -1, by way of {-1,0} and {-1,2}.
    for (int i = -1; i <= rows; ++i) {
        const CellPos c1{i, a.col}, c2{i, b.col};
        if (!cornerOpen(*this, c1, a) || !cornerOpen(*this, c2, b)) continue;
        if (lineClear(a, c1) && lineClear(c1, c2) && lineClear(c2, b)) return found({a, c1, c2, b});
    }
    return false;
}

// Compares only cells of equal key, which spares findPath the pairs it would refuse. A comes
// before B in row-major order. The cells are written on success alone, and a failed search leaves
// the path empty.
bool Board::findMove(CellPos* outA, CellPos* outB, Path* path) const {
    if (path) path->clear();
    // Occupied cells grouped by match key, keys in the order of their first cell.
    std::vector<int> keyOrder;
    std::map<int, std::vector<CellPos>> byKey;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int face = cells[static_cast<std::size_t>(r * cols + c)];
            if (face < 0) continue;
            const int key = matchIdAt(face);
            auto [it, fresh] = byKey.try_emplace(key);
            if (fresh) keyOrder.push_back(key);
            it->second.push_back({r, c});
        }
    for (const int key : keyOrder) {
        const std::vector<CellPos>& list = byKey[key];
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                if (findPath(list[i], list[j], path)) {
                    if (outA) *outA = list[i];
                    if (outB) *outB = list[j];
                    return true;
                }
    }
    return false;
}

// Redeals the tiles over the cells they already occupy, so gaps stay in place and no tile is
// gained or lost. Each try shuffles the original list afresh. On false the old layout is back,
// though rng has moved on.
bool Board::reshuffle(core::CountedRng& rng, int tries) {
    std::vector<std::size_t> positions;
    std::vector<int> faces;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] >= 0) {
            positions.push_back(i);
            faces.push_back(cells[i]);
        }
    for (int t = 0; t < tries; ++t) {
        const std::vector<int> order = shuffledCopy(faces, rng);
        for (std::size_t i = 0; i < positions.size(); ++i) cells[positions[i]] = order[i];
        if (hasMove()) return true;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) cells[positions[i]] = faces[i];
    return false;
}

int Board::tilesLeft() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int v) { return v >= 0; }));
}

Board generateBoard(const BoardConfig& config, core::CountedRng& rng) {
    const FaceCatalog& catalog = faceCatalog();
    Board board;
    board.cols = std::max(2, config.cols);
    board.rows = std::max(2, config.rows);
    const int n = board.cols * board.rows;
    board.cells.assign(static_cast<std::size_t>(n), -1);
    // Both tiles of a pair need a cell: 10 pairs on 5 x 3 cells become 15 / 2 = 7, with one cell
    // left empty. A request below 1 becomes 1.
    const int pairCount = std::max(1, 2 * config.pairs <= n ? config.pairs : n / 2);

    std::vector<int> normal, special, heads;
    const bool text = config.textFaces && textFaceCount() > 0;
    std::vector<std::string> partGroups;
    auto partOf = [&](const std::string& g) {
        return std::find(partGroups.begin(), partGroups.end(), g) != partGroups.end();
    };
    if (text) {
        pickTextGroups(config.textGroups, rng);
        const std::vector<std::string>& pickedList = pickedTextGroups();
        const std::size_t take = std::min(pickedList.size(), static_cast<std::size_t>(std::max(1, config.textGroups)));
        partGroups.assign(pickedList.begin(), pickedList.begin() + static_cast<std::ptrdiff_t>(take));
        for (int i = catalog.textBegin; i < static_cast<int>(catalog.faces.size()); ++i) {
            const Face& f = catalog.faces[static_cast<std::size_t>(i)];
            if (f.id.rfind("head_", 0) == 0) {
                if (config.heads && partOf(f.group.substr(5))) heads.push_back(i);
            } else if (partOf(f.group)) {
                normal.push_back(i);
            }
        }
    } else if (config.pokerFaces) {
        for (int i = catalog.pokerBegin; i < static_cast<int>(catalog.faces.size()); ++i) {
            const Face& f = catalog.faces[static_cast<std::size_t>(i)];
            // Jokers are set apart before the suit test. For the rest, bit kind - kSpade of
            // suitMask admits the suit, so mask 5 lets in kSpade and kSpade + 2. The test kind >=
            // kSpade must come before the shift, as a negative shift count is undefined.
            if (f.kind == kJoker) {
                if (config.jokers) special.push_back(i);
            } else if (f.rank <= config.maxRank && f.kind >= kSpade && ((config.suitMask >> (f.kind - kSpade)) & 1)) {
                normal.push_back(i);
            }
        }
    } else {
        for (int i = 0; i < 42 && i < static_cast<int>(catalog.faces.size()); ++i) {
            const Face& f = catalog.faces[static_cast<std::size_t>(i)];
            if (f.kind == kFlower) {
                if (config.flowers) special.push_back(i);
            } else if (f.kind == kHonour) {
                if (config.honours) normal.push_back(i);
            } else if ((config.suitMask >> f.kind) & 1) {
                normal.push_back(i);
            }
        }
    }

    std::vector<std::pair<int, int>> pairs;
    auto room = [&] { return static_cast<int>(pairs.size()) < pairCount; };
    // Special faces pair with another face of the same matchKey, not with themselves. Four faces
    // under one key give two pairs; an odd one out is dropped.
    if (!special.empty()) {
        std::map<std::string, std::vector<int>> byKey;
        for (const int face : shuffledCopy(special, rng)) byKey[faceAt(face).matchKey].push_back(face);
        for (const auto& [key, list] : byKey)
            for (std::size_t e = 0; e + 1 < list.size() && room(); e += 2) pairs.emplace_back(list[e], list[e + 1]);
    }

    std::vector<int> pool;
    if (!text) {
        pool = shuffledCopy(normal, rng);
        // With no face admitted by the settings, face 0 gives the fill below something to repeat.
        if (pool.empty()) pool.push_back(0);
    } else {
        std::map<std::string, std::vector<int>> byGroup;
        for (const int face : shuffledCopy(normal, rng)) byGroup[faceAt(face).group].push_back(face);
        if (!byGroup.empty()) {
            std::vector<const std::vector<int>*> lists;
            std::vector<std::string> ids;
            std::vector<Lab> colours;
            for (const auto& [id, list] : byGroup) {
                lists.push_back(&list);
                ids.push_back(id);
                const auto& ink = faceAt(list.front()).ink;
                colours.push_back(rgbToLab(ink[0], ink[1], ink[2]));
            }
            const int g = static_cast<int>(lists.size());
            // One group for each started 20 pairs, limited to the groups there are: 45 pairs give
            // (45 + 19) / 20 = 3.
            const int k = std::clamp((pairCount + 19) / 20, 1, g);
            const std::vector<int> chosen = pickGroupsByColour(colours, k, catalog, rng);
            std::size_t longest = 0;
            for (const int c : chosen) longest = std::max(longest, lists[static_cast<std::size_t>(c)]->size());
            // Takes the groups in turn, so that an early stop of the fill does not favour one of
            // them. Lists of 3 and 2 faces give A0 B0 A1 B1 A2.
            for (std::size_t r = 0; r < longest; ++r)
                for (const int c : chosen) {
                    const std::vector<int>& list = *lists[static_cast<std::size_t>(c)];
                    if (r < list.size()) pool.push_back(list[r]);
                }
            std::vector<int> keptHeads;
            for (const int h : heads) {
                const std::string group = faceAt(h).group.substr(5);
                for (const int c : chosen)
                    if (ids[static_cast<std::size_t>(c)] == group) keptHeads.push_back(h);
            }
            heads = keptHeads;
        }
    }

    shuffleInPlace(heads, rng);
    for (const int h : heads) {
        if (!room()) break;
        pairs.emplace_back(h, h);
    }
    // Goes round the pool as often as needed, two pairs a visit: 5 free places and faces A and B
    // give A A B B A. The empty test also keeps the modulo from dividing by zero.
    for (std::size_t r = 0; room() && !pool.empty(); ++r) {
        const int face = pool[r % pool.size()];
        for (int twice = 0; twice < 2 && room(); ++twice) pairs.emplace_back(face, face);
    }

    std::vector<int> cellIndex(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) cellIndex[static_cast<std::size_t>(i)] = i;
    const std::vector<int> cellOrder = shuffledCopy(cellIndex, rng);
    std::vector<int> pairIndex(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex[i] = static_cast<int>(i);
    const std::vector<int> pairOrder = shuffledCopy(pairIndex, rng);
    // Pair l takes entries 2l and 2l + 1 of the shuffled cells, so no two tiles share a cell. As
    // pairCount is at most n / 2, the index stays below n.
    for (std::size_t l = 0; l < pairs.size() && static_cast<int>(l) < pairCount; ++l) {
        const auto& pr = pairs[static_cast<std::size_t>(pairOrder[l])];
        board.cells[static_cast<std::size_t>(cellOrder[2 * l])] = pr.first;
        board.cells[static_cast<std::size_t>(cellOrder[2 * l + 1])] = pr.second;
    }
    // A fresh deal can be stuck. If 80 reshuffles do not help, it is returned as first dealt.
    if (!board.hasMove()) board.reshuffle(rng, 80);
    return board;
}

// Stages 0..16 give 4..20 pairs, 17..30 give 22..48 in steps of 2, and 31..34 give 51..60 in steps
// of 3.
int stagePairs(int stage) {
    stage = std::clamp(stage, 0, kLastStage);
    if (stage <= 16) return 4 + stage;
    if (stage <= 30) return 22 + 2 * (stage - 17);
    return 51 + 3 * (stage - 31);
}

// Seven stages a tier: stage 6 is tier 0, stage 7 is tier 1, and 28 to 34 are tier 4.
int tierOf(int stage) { return std::min(std::max(stage, 0) / 7, 4); }

const TierRule& tierRules(int tier) {
    static const TierRule rules[5] = {
        {1, false, false, false, 1},
        {2, false, false, false, 4},
        {3, false, false, false, 8},
        {3, true, false, false, 16},
        {3, true, true, true, 0},
    };
    return rules[std::clamp(tier, 0, 4)];
}

// Goes from large tiles to small and takes the first scale whose grid has enough cells, aiming at
// 2.3 to 3.3 cells a pair so that some stay empty. Stage 0 in mahjong style has 4 pairs, hence 10
// to 14 cells of 62 x 82: near scale 1.70 there is room for 7 x 3, which is trimmed to 4 x 3.
GridFit fitGrid(int pairs, int cw, int ch, int areaW, int areaH) {
    const int minCells = (230 * pairs + 99) / 100;
    const int maxCells = (330 * pairs + 99) / 100;
    for (float f = 2.1f; f >= 0.42f; f -= 0.01f) {
        // Two cells come off both counts to leave room for the ring.
        const int cols0 = static_cast<int>(std::floor(static_cast<float>(areaW + 4) / (f * static_cast<float>(cw)))) - 2;
        const int rows = static_cast<int>(std::floor(static_cast<float>(areaH + 4) / (f * static_cast<float>(ch)))) - 2;
        if (cols0 <= 2 || rows <= 2 || cols0 * rows < minCells) continue;
        int cols = std::min(static_cast<int>(std::ceil(2.2f * static_cast<float>(rows))), cols0);
        while (cols * rows < minCells && cols < cols0) ++cols;
        if (cols * rows < minCells) continue;
        while (cols * rows > maxCells && cols > 3) --cols;
        // Trimming a column can fall below minCells, so the lower bound is tested again.
        if (cols * rows >= minCells) return {cols, rows, f};
    }
    return {2, (2 * pairs + 1) / 2, 0.6f};
}

GridFit stageGrid(int stage, int style) {
    return fitGrid(stagePairs(stage), baseTileW(style) + 4, baseTileH(style) + 4, 976, 696);
}

// Asking for k suits or more leaves nothing to vary: k = 3 gives (1 << 3) - 1 = 7 whatever the
// last mask was. Otherwise n distinct bits are drawn, up to 12 times, until the mask differs from
// the last; failing that, the lowest n bits are taken.
int pickSuitMask(int n, int k, int& lastMask, core::CountedRng& rng) {
    k = std::clamp(k, 1, 4);
    if (n >= k) {
        lastMask = (1 << k) - 1;
        return lastMask;
    }
    n = std::max(n, 1);
    for (int attempt = 0; attempt < 12; ++attempt) {
        int mask = 0, bits = 0;
        while (bits < n) {
            const int bit = 1 << (draw(rng) % static_cast<std::uint32_t>(k));
            if (!(mask & bit)) {
                mask |= bit;
                ++bits;
            }
        }
        if (mask != lastMask) {
            lastMask = mask;
            return mask;
        }
    }
    lastMask = (1 << n) - 1;
    return lastMask;
}

BoardConfig stageConfig(int stage, int& style, int& lastSuitMask, core::CountedRng& rng) {
    // The style is settled first because the tile size, and with it the grid, depends on it.
    if ((style == kTextStyle && textFaceCount() <= 0) || (style == kPokerStyle && pokerFaceCount() <= 0))
        style = kMahjongStyle;
    const GridFit grid = stageGrid(stage, style);
    const TierRule& rule = tierRules(tierOf(stage));
    BoardConfig config;
    config.cols = grid.cols;
    config.rows = grid.rows;
    config.pairs = stagePairs(stage);
    config.textFaces = style == kTextStyle;
    config.pokerFaces = style == kPokerStyle;
    if (style == kTextStyle) {
        config.textGroups = rule.textGroups >= 1 ? rule.textGroups : static_cast<int>(textGroupCount());
        config.heads = tierOf(stage) >= 3;
    } else if (style == kPokerStyle) {
        // Tiers 2 to 4 ask for 3 suits. Of the 4 card suits that leaves one out, while for mahjong
        // below, with k = 3, it takes them all.
        config.suitMask = pickSuitMask(rule.suits, 4, lastSuitMask, rng);
        config.jokers = rule.jokers;
        config.maxRank = tierOf(stage) <= 2 ? 10 : 13;
    } else {
        config.suitMask = pickSuitMask(rule.suits, 3, lastSuitMask, rng);
        config.honours = rule.honours;
        config.flowers = rule.flowers;
    }
    return config;
}

}  // namespace lianliankan
