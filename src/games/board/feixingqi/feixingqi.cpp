/*
 * Runs a four-colour race in which each colour counts its own positions: 0 is the hangar, 1 to 51
 * the ring, 52 to 56 the home column and 57 the goal. A path table, built once, turns ring
 * positions into cells and halves of split cells, and hits and drawing places come from those. A
 * turn starts with roll, which launches a plane, passes the turn or leaves a die pending;
 * applyMove then spends that die. Dice come from the generator held in GameState, so one seed and
 * the same choices replay the same game.
 */
#include "games/board/feixingqi/feixingqi.h"

#include <algorithm>
#include <cmath>

namespace feixingqi {
namespace {

struct RingCell {
    int row;
    int col;
    int colour;  // of half a for a split cell
};

// Clockwise on screen: up the left of the bottom arm, round the left arm,
// across the top, down the right and back along the bottom.
constexpr RingCell kRing[kRingCells] = {
    {12, 9, 1}, {12, 8, 2}, {12, 7, 3}, {12, 6, 0}, {12, 5, 1}, {12, 4, 2}, {12, 3, 3}, {11, 3, 0},
    {10, 3, 1}, {9, 3, 2},  {9, 2, 0},  {9, 1, 1},  {9, 0, 2},  {8, 0, 3},  {7, 0, 0},  {6, 0, 1},
    {5, 0, 2},  {4, 0, 3},  {3, 0, 0},  {3, 1, 1},  {3, 2, 2},  {3, 3, 3},  {2, 3, 1},  {1, 3, 2},
    {0, 3, 3},  {0, 4, 0},  {0, 5, 1},  {0, 6, 2},  {0, 7, 3},  {0, 8, 0},  {0, 9, 1},  {1, 9, 2},
    {2, 9, 3},  {3, 9, 0},  {3, 10, 2}, {3, 11, 3}, {3, 12, 0}, {4, 12, 1}, {5, 12, 2}, {6, 12, 3},
    {7, 12, 0}, {8, 12, 1}, {9, 12, 2}, {9, 11, 3}, {9, 10, 0}, {9, 9, 1},  {10, 9, 3}, {11, 9, 0},
};

// Two path spots share this grid cell. Planes on different halves do not meet, because spotKey
// gives each half its own key.
struct SplitCell {
    int cell;
    int aColour;
    int bColour;
    int corner;
};

// The first row holds the start cells, 12 apart from 6, and the second the inner corners, 12 apart
// from 9. isStartCell and isInnerCorner express the same spacing as remainders and must change
// together with this table.
constexpr SplitCell kSplit[8] = {
    {6, 3, 0, 2}, {18, 0, 1, 0}, {30, 1, 2, 1}, {42, 2, 3, 3},
    {9, 2, 3, 0}, {21, 3, 0, 1}, {33, 0, 1, 3}, {45, 1, 2, 2},
};

constexpr GridPos kHangar[kColours] = {{10, 0}, {0, 0}, {0, 10}, {10, 10}};

// The second remainder lifts negative input: -1 becomes 47.
int wrapCell(int cell) { return ((cell % kRingCells) + kRingCells) % kRingCells; }

const SplitCell* splitOf(int cell) {
    for (const SplitCell& s : kSplit)
        if (s.cell == cell) return &s;
    return nullptr;
}

bool isStartCell(int cell) { return cell % 12 == 6; }
bool isInnerCorner(int cell) { return cell % 12 == 9; }

bool validColour(int colour) { return colour >= 0 && colour < kColours; }

// Relies on unsigned arithmetic wrapping modulo 2^32. Each call advances the state, so an added or
// removed draw shifts all later dice of a seeded game.
std::uint32_t nextRaw(GameState& state) {
    state.rng = state.rng * 1664525u + 1013904223u;
    return state.rng;
}

// Scales the raw value to a fraction below 1 and then to 1..n: with n = 6, a raw 2147483648 gives
// 0.5 and a result of 4.
int draw(GameState& state, int n) {
    const double u = static_cast<double>(nextRaw(state)) / 4294967296.0;
    const int v = static_cast<int>(std::floor(u * n)) + 1;
    return std::clamp(v, 1, n);
}

// A plane at the goal counts as out, so a colour with one plane home and three parked gets no six
// quota.
bool allInHangar(const GameState& state, int c) {
    for (int k = 0; k < kPlanes; ++k)
        if (state.pos[c][k] != 0) return false;
    return true;
}

void addHit(MoveResult& result, int colour, int plane) {
    if (result.hitCount < kMaxHits) result.hits[result.hitCount++] = Hit{colour, plane};
}

}  // namespace

// Walks the ring once from the colour's start: 2 spots on its own start cell, 1 on each of the 3
// other starts, 2 on each of the 4 inner corners and 40 whole cells make 53. The accessors accept
// only the first 51, because the home column branches off there.
PathTable buildPathTable() {
    PathTable t{};
    for (int c = 0; c < kColours; ++c) {
        int n = 0;
        const int s = startCell(c);
        const auto emit = [&](int cell, int half) {
            if (n >= kPathSpots) return;
            int colour = kRing[cell].colour;
            if (half == 1) colour = splitOf(cell)->bColour;
            t.spots[c][n++] = PathSpot{cell, half, colour};
        };
        for (int i = 0; i < kRingCells; ++i) {
            const int cell = (s + i) % kRingCells;
            // A colour leaves from half b of its own start and crosses half a next, but passes
            // other starts on half a alone. Colour 0 therefore has positions 1 and 2 on cell 6 and
            // position 3 on cell 7.
            if (cell == s) {
                emit(cell, 1);
                emit(cell, 0);
            } else if (isStartCell(cell)) {
                emit(cell, 0);
            } else if (isInnerCorner(cell)) {
                emit(cell, 0);
                emit(cell, 1);
            } else {
                emit(cell, -1);
            }
        }
        t.flyTarget[c] = -1;
        // The target is the inner corner 27 cells past the start. For colour 0 that is cell 33,
        // first met on half a at position 31.
        const int target = (12 * c + 33) % kRingCells;
        for (int i = 0; i < kPathSpots; ++i) {
            if (t.spots[c][i].cell == target) {
                t.flyTarget[c] = i + 1;
                break;
            }
        }
    }
    return t;
}

const PathTable& pathTable() {
    static const PathTable table = buildPathTable();
    return table;
}

int startCell(int colour) { return ((12 * colour + 6) % kRingCells + kRingCells) % kRingCells; }

// For a split cell this is the colour of half a; splitCellInfo gives both.
int cellColour(int cell) { return cell < 0 ? -1 : kRing[cell % kRingCells].colour; }

// A colour flies from the next colour's start cell: colour 0 starts on cell 6 and flies from cell
// 18, its position 15.
int flySquareOwner(int cell) {
    switch (cell) {
        case 18: return 0;
        case 30: return 1;
        case 42: return 2;
        case 6: return 3;
        default: return -1;
    }
}

bool splitCellInfo(int cell, int* aColour, int* bColour, int* corner) {
    if (cell < 0) return false;
    const SplitCell* s = splitOf(cell % kRingCells);
    if (!s) return false;
    if (aColour) *aColour = s->aColour;
    if (bColour) *bColour = s->bColour;
    if (corner) *corner = s->corner;
    return true;
}

int cellAt(int colour, int position) {
    if (!validColour(colour) || position < 1 || position > kLastRing) return -1;
    return pathTable().spots[colour][position - 1].cell;
}

int halfAt(int colour, int position) {
    if (!validColour(colour) || position < 1 || position > kLastRing) return -1;
    return pathTable().spots[colour][position - 1].half;
}

// Gives a ring spot one number whichever colour looks at it, so planes meet exactly when their
// keys match: cell 18 is 55 for half a and 56 for half b. The 0 for a bad position is also the key
// of whole cell 0, so callers check the range before comparing.
int spotKey(int colour, int position) {
    if (!validColour(colour) || position < 1 || position > kLastRing) return 0;
    const PathSpot& s = pathTable().spots[colour][position - 1];
    return s.cell * 3 + s.half + 1;
}

GridPos cellGrid(int cell) {
    const RingCell& r = kRing[wrapCell(cell)];
    return GridPos{r.row, r.col};
}

// i runs from 1 beside the ring to 5 beside the goal.
GridPos homeColumnGrid(int colour, int i) {
    switch (colour) {
        case 0: return GridPos{12 - i, 6};
        case 1: return GridPos{6, i};
        case 2: return GridPos{i, 6};
        default: return GridPos{6, 12 - i};
    }
}

GridPos goalGrid() { return GridPos{6, 6}; }

GridPos hangarOrigin(int colour) { return kHangar[std::clamp(colour, 0, kColours - 1)]; }

// plane matters only in the hangar, where the four planes fill a 2 by 2 block: plane 3 of colour 0
// stands at row 12, column 2.
GridPos positionGrid(int colour, int position, int plane) {
    if (position <= 0) {
        const GridPos o = hangarOrigin(colour);
        const int k = std::clamp(plane, 0, kPlanes - 1);
        return GridPos{o.row + 1 + k / 2, o.col + 1 + k % 2};
    }
    if (position <= kLastRing) return cellGrid(cellAt(std::clamp(colour, 0, kColours - 1), position));
    if (position < kGoal) return homeColumnGrid(colour, position - kLastRing);
    return goalGrid();
}

void cellsBetween(GridPos a, GridPos b, GridPos out[13], int& count) {
    count = 0;
    const bool sameRow = a.row == b.row;
    const bool sameCol = a.col == b.col;
    if (sameRow == sameCol) return;  // neither, or the same place
    const int lo = sameRow ? std::min(a.col, b.col) : std::min(a.row, b.row);
    const int hi = sameRow ? std::max(a.col, b.col) : std::max(a.row, b.row);
    for (int v = lo + 1; v < hi; ++v) {
        const GridPos g = sameRow ? GridPos{a.row, v} : GridPos{v, a.col};
        bool split = false;
        // Colour 0 flies along row 3 from column 0 to 9. The split corner at column 3 is left out,
        // which leaves columns 1, 2 and 4 to 8.
        for (const SplitCell& s : kSplit)
            if (cellGrid(s.cell) == g) split = true;
        if (!split && count < 13) out[count++] = g;
    }
}

int planesHome(const GameState& state, int colour) {
    if (!validColour(colour)) return 0;
    int n = 0;
    for (int k = 0; k < kPlanes; ++k)
        if (state.pos[colour][k] == kGoal) ++n;
    return n;
}

GameState newGame(std::uint32_t seed) {
    GameState s;
    s.seed = seed;
    s.rng = seed ? seed : 1u;
    return s;
}

// Rolls for the seat to move. A six with a plane parked launches the lowest-numbered one and
// leaves phase at 0 for another roll, so a six is used for moving only when the hangar is empty.
RollResult roll(GameState& state) {
    RollResult r;
    if (state.over || state.phase != 0) return r;
    const int c = state.current;
    const bool hangar = allInHangar(state, c);
    if (hangar) {
        if (state.sixQuota[c] == 0) {
            state.sixQuota[c] = draw(state, 3);
            state.hangarRolls[c] = 0;
        }
    } else {
        state.sixQuota[c] = 0;
        state.hangarRolls[c] = 0;
    }
    // The quota of 1 to 3 caps the wait for a launch. With a quota of 2 and one roll counted, 1 +
    // 1 reaches it and the six is given without drawing a number.
    const int die = (hangar && state.hangarRolls[c] + 1 >= state.sixQuota[c]) ? 6 : draw(state, 6);
    if (hangar && state.sixQuota[c] > 0) ++state.hangarRolls[c];
    state.lastRoll = die;
    r.ok = true;
    r.die = die;
    if (die == 6) {
        state.sixQuota[c] = 0;
        state.hangarRolls[c] = 0;
        for (int k = 0; k < kPlanes; ++k) {
            if (state.pos[c][k] == 0) {
                state.pos[c][k] = 1;
                r.launched = true;
                r.launchedPlane = k;
                r.rollAgain = true;
                state.phase = 0;
                return r;
            }
        }
    }
    for (int k = 0; k < kPlanes; ++k)
        if (state.pos[c][k] >= 1 && state.pos[c][k] < kGoal) r.movable[r.movableCount++] = k;
    // With no plane to move the turn passes here, so applyMove is not needed and the die is
    // cleared.
    if (r.movableCount == 0) {
        r.turnEnded = true;
        state.current = (c + 1) % kColours;
        state.lastRoll = 0;
        state.phase = 0;
    } else {
        state.phase = 1;
    }
    return r;
}

// Works out a move without touching any state. Overshooting the goal bounces back by the excess:
// from 55 with a 5, 60 becomes 54.
MovePreview computeMove(int colour, int from, int die) {
    MovePreview p;
    p.from = from;
    const int t = from + die;
    p.landing = t > kGoal ? 2 * kGoal - t : t;
    p.bounced = t > kGoal;
    p.landing = std::max(p.landing, 1);
    p.final = p.landing;
    if (p.bounced || p.landing > kLastRing || !validColour(colour)) return p;
    const PathTable& table = pathTable();
    const PathSpot& spot = table.spots[colour][p.landing - 1];
    const int target = table.flyTarget[colour];
    // The flight is tested before the jump because the fly square also carries the colour's own
    // tint. Only the landing counts, so a jump from 11 to 15 does not fly on, and a flight to 31
    // does not jump on. A landing on 51 stays put, since 55 would lie past the ring.
    if (flySquareOwner(spot.cell) == colour && target > p.landing && target <= kLastRing) {
        p.via = p.final = target;
        p.flew = true;
        p.stages = 2;
    } else if (spot.colour == colour && p.landing + 4 <= kLastRing) {
        p.via = p.final = p.landing + 4;
        p.jumped = true;
        p.stages = 2;
    }
    return p;
}

MoveResult applyMove(GameState& state, int plane) {
    MoveResult r;
    if (state.over || state.phase != 1 || plane < 0 || plane >= kPlanes) return r;
    const int c = state.current;
    const int from = state.pos[c][plane];
    if (from < 1 || from >= kGoal) return r;

    const MovePreview p = computeMove(c, from, state.lastRoll);
    r.stops[0] = p.landing;
    r.stops[1] = p.via;
    r.stageCount = p.stages;
    r.flew = p.flew;
    r.jumped = p.jumped;
    r.from = from;
    r.final = p.final;
    state.pos[c][plane] = p.final;

    // Only the final stop is compared here; a plane standing where a jump or flight begins is left
    // alone.
    if (p.final >= 1 && p.final <= kLastRing) {
        const int key = spotKey(c, p.final);
        for (int o = 0; o < kColours; ++o) {
            if (o == c) continue;
            for (int k = 0; k < kPlanes; ++k) {
                const int q = state.pos[o][k];
                if (q >= 1 && q <= kLastRing && spotKey(o, q) == key) {
                    state.pos[o][k] = 0;
                    addHit(r, o, k);
                }
            }
        }
    }
    // A flight also hits what it crosses, home columns included: colour 0 passes row 3, column 6,
    // which is colour 2's position 54. Grid places are compared because ring keys do not cover
    // home columns.
    if (p.flew) {
        const int flyCell = cellAt(c, kFlySquare);
        const int targetCell = cellAt(c, p.via);  // a flight stops at its target
        GridPos crossed[13];
        int n = 0;
        cellsBetween(cellGrid(flyCell), cellGrid(targetCell), crossed, n);
        for (int i = 0; i < n; ++i) {
            for (int o = 0; o < kColours; ++o) {
                if (o == c) continue;
                for (int k = 0; k < kPlanes; ++k) {
                    const int q = state.pos[o][k];
                    if (q < 1 || q >= kGoal) continue;
                    if (positionGrid(o, q, k) == crossed[i]) {
                        state.pos[o][k] = 0;
                        addHit(r, o, k);
                    }
                }
            }
        }
    }

    r.ok = true;
    r.reachedGoal = p.final == kGoal;
    // Tested before the turn passes, so after a win current still names the winner.
    if (planesHome(state, c) == kPlanes) {
        state.over = true;
        state.winner = c;
        state.phase = 2;
        return r;
    }
    if (state.lastRoll != 6) {
        state.current = (c + 1) % kColours;
        state.lastRoll = 0;
    }
    state.phase = 0;
    return r;
}

// Scores the final position, plus 40 for the goal and 500 for each plane hit there, so one hit
// outweighs any distance. The strict comparison gives ties to the lowest-numbered plane.
int aiChoosePlane(const GameState& state) {
    if (state.phase != 1 || state.over) return -1;
    const int c = state.current;
    int choice = -1;
    long best = -1000000;
    for (int k = 0; k < kPlanes; ++k) {
        const int from = state.pos[c][k];
        if (from < 1 || from >= kGoal) continue;
        const int f = computeMove(c, from, state.lastRoll).final;
        long score = f;
        if (f == kGoal) score += 40;
        if (f >= 1 && f <= kLastRing) {
            const int key = spotKey(c, f);
            for (int o = 0; o < kColours; ++o) {
                if (o == c) continue;
                for (int j = 0; j < kPlanes; ++j) {
                    const int q = state.pos[o][j];
                    if (q >= 1 && q <= kLastRing && spotKey(o, q) == key) score += 500;
                }
            }
        }
        if (choice < 0 || score > best) {
            choice = k;
            best = score;
        }
    }
    return choice;
}

}  // namespace feixingqi
