/*
 * Runs a two-seat hand as free functions over a GameState that the caller owns; the only data kept
 * between calls is a constant tile table. newGame deals and picks the opener, and the random
 * source is used nowhere else. chainEnds and canPlace supply the geometry both for legalMoves,
 * which lists plays, and for playTile, which repeats the checks before it changes the state.
 * playTile, drawTile and pass leave the turn alone: checkBlocked hands it over, so the caller has
 * to run the end checks after a play or a pass. Both ways of ending, an empty hand and a blocked
 * table, go through finishGame.
 */
#include "games/domino/domino_game.h"

#include <algorithm>
#include <cstdlib>

namespace domino {
namespace {

// Lookup in both directions between ids and pips. index is symmetric, so 2-5 and 5-2 both give id
// 16, while pips holds the lower half first.
struct TileTable {
    std::array<std::pair<int, int>, kTileCount> pips{};
    std::array<std::array<int, 7>, 7> index{};
};

// Built once on the first call and constant afterwards. The nesting of the loops fixes the
// numbering that hands, chain and log store, so reordering them would change what a stored id
// means.
const TileTable& tiles() {
    static const TileTable table = [] {
        TileTable t;
        int id = 0;
        for (int lo = 0; lo <= 6; ++lo)
            for (int hi = lo; hi <= 6; ++hi) {
                t.pips[static_cast<std::size_t>(id)] = {lo, hi};
                t.index[lo][hi] = t.index[hi][lo] = id;
                ++id;
            }
        return t;
    }();
    return table;
}

bool holds(const std::vector<std::int32_t>& hand, int tile) {
    return std::find(hand.begin(), hand.end(), tile) != hand.end();
}

// The three steps an end may take, in the order the moves list them:
// straight on, then turned one way, then the other. Never backwards.
std::array<std::pair<int, int>, 3> stepsFrom(const ChainEnd& e) {
    // Quarter turns of (dx, dy): an end pointing (1, 0) may step (1, 0), (0, 1) or (0, -1).
    return {{{e.dx, e.dy}, {-e.dy, e.dx}, {e.dy, -e.dx}}};
}

}  // namespace

std::pair<int, int> tilePips(int id) {
    if (id < 0 || id >= kTileCount) id = 0;
    return tiles().pips[static_cast<std::size_t>(id)];
}

int tileId(int a, int b) {
    if (a < 0 || a > 6 || b < 0 || b > 6) return -1;
    return tiles().index[a][b];
}

int otherHalf(int id, int v) {
    const auto [lo, hi] = tilePips(id);
    // v is not checked: for 3-5, v 3 gives 5 and v 5 gives 3, but an unrelated v also gives 3.
    // Callers match the value against the tile first. A double returns its own value.
    return v == lo ? hi : lo;
}

std::string tileText(int id) {
    const auto [lo, hi] = tilePips(id);
    return std::to_string(lo) + "-" + std::to_string(hi);
}

bool isDouble(int id) {
    const auto [lo, hi] = tilePips(id);
    return lo == hi;
}

bool isScoringVariant(int variant) { return variant == kThrees || variant == kFives; }

int scoringMultiple(int variant) {
    if (variant == kThrees) return 3;
    if (variant == kFives) return 5;
    return 0;
}

// The remainder keeps the sign of a negative variant, hence the + 4: 3 becomes 8 % 4 = 0, and -1
// becomes 4 % 4 = 0.
int nextVariant(int variant) { return ((variant % 4) + 4 + 1) % 4; }

const char* variantName(int variant) {
    switch (variant) {
        case kBlock: return "block";
        case kThrees: return "threes";
        case kFives: return "fives";
        default: return "draw";
    }
}

int variantFromName(const std::string& name) {
    if (name == "draw") return kDraw;
    if (name == "block") return kBlock;
    if (name == "threes") return kThrees;
    if (name == "fives") return kFives;
    return -1;
}

GameState newGame(core::CountedRng& rng, int variant) {
    std::array<std::int32_t, kTileCount> list{};
    for (int i = 0; i < kTileCount; ++i) list[static_cast<std::size_t>(i)] = i;
    // Shuffles from the back, swapping a picked slot into position j - 1, which later rounds leave
    // alone. The deal depends on these 27 draws and their order, so changing either gives other
    // hands for the same random sequence.
    for (std::uint32_t j = kTileCount; j >= 2; --j) std::swap(list[j - 1], list[rng.below(j)]);

    GameState s;
    s.variant = variant;
    for (int seat = 0; seat < 2; ++seat) {
        auto& hand = s.hands[static_cast<std::size_t>(seat)];
        hand.assign(list.begin() + seat * kHandSize, list.begin() + (seat + 1) * kHandSize);
        std::sort(hand.begin(), hand.end());
    }
    // Seats take list positions 0..6 and 7..13, leaving 14 tiles. In block the boneyard stays
    // empty, so drawTile does nothing and two passes are enough for checkBlocked to end the hand.
    if (variant != kBlock) s.boneyard.assign(list.begin() + 2 * kHandSize, list.end());

    s.turn = startingSeat(s.hands);
    addLog(s, "ui.domino.log.deal", static_cast<int>(s.boneyard.size()), 0);
    return s;
}

int startingSeat(const std::array<std::vector<std::int32_t>, 2>& hands) {
    // Both seats are tried for one double before the next lower one: 4-4 in seat 0 loses to 5-5 in
    // seat 1.
    for (int n = 6; n >= 0; --n)
        for (int seat = 0; seat < 2; ++seat)
            if (holds(hands[static_cast<std::size_t>(seat)], tileId(n, n))) return seat;
    int starter = 0, bestSum = -1, bestHi = -1;
    for (int seat = 0; seat < 2; ++seat)
        for (int t : hands[static_cast<std::size_t>(seat)]) {
            const auto [lo, hi] = tilePips(t);
            // Two different tiles cannot match in both sum and high pip, so the choice does not
            // depend on hand order. Two empty hands leave seat 0.
            if (lo + hi > bestSum || (lo + hi == bestSum && hi > bestHi)) {
                bestSum = lo + hi;
                bestHi = hi;
                starter = seat;
            }
        }
    return starter;
}

std::vector<ChainEnd> chainEnds(const GameState& state) {
    std::vector<ChainEnd> ends;
    if (state.chain.empty()) return ends;
    const ChainTile& first = state.chain.front();
    const ChainTile& last = state.chain.back();
    // The direction is the outer point minus the inner one, so it points away from the chain. A
    // lone tile from (0, 0) to (1, 0) has a head pointing (-1, 0) and a tail pointing (1, 0).
    // playTile indexes this list by end number, so the head must stay first.
    ends.push_back({0, state.headValue, first.x1, first.y1, first.x1 - first.x2, first.y1 - first.y2});
    ends.push_back({1, state.tailValue, last.x2, last.y2, last.x2 - last.x1, last.y2 - last.y1});
    return ends;
}

// Judges geometry only; callers compare the pips. The new outer point must be free of both points
// of each played tile, which keeps the path from touching itself.
bool canPlace(const GameState& state, const ChainEnd& e, int dx, int dy) {
    const auto steps = stepsFrom(e);
    if (std::find(steps.begin(), steps.end(), std::make_pair(dx, dy)) == steps.end()) return false;
    const int nx = e.x + dx, ny = e.y + dy;
    if (nx < -kLatticeLimit || nx > kLatticeLimit || ny < -kLatticeLimit || ny > kLatticeLimit) return false;
    for (const ChainTile& t : state.chain)
        if ((t.x1 == nx && t.y1 == ny) || (t.x2 == nx && t.y2 == ny)) return false;
    return true;
}

std::vector<Move> legalMoves(const GameState& state, int seat) {
    std::vector<Move> moves;
    const auto& hand = state.hands[static_cast<std::size_t>(seat == 1 ? 1 : 0)];
    if (state.chain.empty()) {
        // With no chain to match, the whole hand is playable, listed with one fixed step to the
        // right.
        for (int t : hand) moves.push_back({t, -1, 1, 0, 0});
        return moves;
    }
    const std::vector<ChainEnd> ends = chainEnds(state);
    for (int t : hand) {
        const auto [lo, hi] = tilePips(t);
        for (const ChainEnd& e : ends) {
            // A tile may be listed for both ends, each with up to three steps, so one tile can
            // give six moves. A matching tile gives none when the geometry blocks all its steps.
            if (e.value != lo && e.value != hi) continue;
            for (const auto& [dx, dy] : stepsFrom(e))
                if (canPlace(state, e, dx, dy)) moves.push_back({t, e.end, dx, dy, e.value});
        }
    }
    return moves;
}

bool hasLegalMove(const GameState& state, int seat) { return !legalMoves(state, seat).empty(); }

bool playTile(GameState& state, int seat, int tile, int end, int dx, int dy) {
    if (state.over || seat != state.turn || (seat != 0 && seat != 1)) return false;
    auto& hand = state.hands[static_cast<std::size_t>(seat)];
    const auto at = std::find(hand.begin(), hand.end(), tile);
    if (at == hand.end()) return false;
    const auto [lo, hi] = tilePips(tile);

    if (state.chain.empty()) {
        if (end != -1) return false;
        // An opening step that is not a unit step is replaced by (1, 0) rather than refused.
        if (std::abs(dx) + std::abs(dy) != 1) {
            dx = 1;
            dy = 0;
        }
        state.chain.push_back({tile, lo, hi, 0, 0, dx, dy});
        state.headValue = lo;
        state.tailValue = hi;
    } else {
        if (end != 0 && end != 1) return false;
        // chainEnds returns copies, so e stays usable after the chain grows below.
        const ChainEnd e = chainEnds(state)[static_cast<std::size_t>(end)];
        if (e.value != lo && e.value != hi) return false;
        if (!canPlace(state, e, dx, dy)) return false;
        const int v = e.value;
        const int w = otherHalf(tile, v);
        const int nx = e.x + dx, ny = e.y + dy;
        if (end == 1) {
            state.chain.push_back({tile, v, w, e.x, e.y, nx, ny});
            state.tailValue = w;
        } else {
            // In a chain tile, half a faces the head and half b the tail, so touching halves are
            // equal. Joining 2-5 to a head of 2 stores a = 5, b = 2 and opens the head at 5.
            state.chain.insert(state.chain.begin(), ChainTile{tile, w, v, nx, ny, e.x, e.y});
            state.headValue = w;
        }
    }
    hand.erase(at);
    state.passes = 0;
    addLog(state, "ui.domino.log.play", seat, tile);

    if (isScoringVariant(state.variant) && state.chain.size() >= 2) {
        const int sum = state.headValue + state.tailValue;
        // Two blank ends sum to 0, which divides evenly but must not count as a score. In fives,
        // ends 4 and 6 score 10; a double at an end counts one half only.
        if (sum >= 1 && sum % scoringMultiple(state.variant) == 0) {
            state.scores[static_cast<std::size_t>(seat)] += sum;
            addLog(state, "ui.domino.log.score", seat, sum);
        }
    }
    return true;
}

std::vector<std::int32_t> drawTile(GameState& state, int seat) {
    std::vector<std::int32_t> drawn;
    auto& hand = state.hands[static_cast<std::size_t>(seat == 1 ? 1 : 0)];
    // The test runs again after each tile, with that tile already in the hand, so drawing stops at
    // the first one that fits.
    while (!state.boneyard.empty() && !hasLegalMove(state, seat)) {
        const std::int32_t t = state.boneyard.front();
        state.boneyard.erase(state.boneyard.begin());
        hand.push_back(t);
        addLog(state, "ui.domino.log.draw", seat, 0);
        drawn.push_back(t);
    }
    std::sort(hand.begin(), hand.end());
    return drawn;
}

// Only counts and logs; whether the seat may pass is for the caller to check.
void pass(GameState& state, int seat) {
    addLog(state, "ui.domino.log.pass", seat, 0);
    ++state.passes;
}

bool checkDominoEnd(GameState& state) {
    for (int seat = 0; seat < 2; ++seat)
        if (state.hands[static_cast<std::size_t>(seat)].empty()) {
            finishGame(state, seat, "domino");
            return true;
        }
    return false;
}

void endBlocked(GameState& state) {
    const int p0 = pipTotal(state, 0), p1 = pipTotal(state, 1);
    if (p0 == p1)
        finishGame(state, -1, "draw");
    else
        finishGame(state, p0 < p1 ? 0 : 1, "blocked");
}

void checkBlocked(GameState& state) {
    if (state.over) return;
    const int passesOnEntry = state.passes;
    state.turn = (state.turn + 1) % 2;
    // After a play the count is 0, so only the turn changes. The turn has already moved on when
    // the hand ends here.
    if (passesOnEntry >= 2 && state.boneyard.empty()) endBlocked(state);
}

void finishGame(GameState& state, int winner, const char* reason) {
    state.over = true;
    state.winner = winner;
    state.reason = reason ? reason : "";
    // Filled before the scoring branch, which reads these totals to break equal scores.
    state.pips = {pipTotal(state, 0), pipTotal(state, 1)};
    if (!isScoringVariant(state.variant)) return;
    // The scores decide first, then the smaller pip total.
    int decided = -1;
    if (state.scores[0] != state.scores[1])
        decided = state.scores[0] > state.scores[1] ? 0 : 1;
    else if (state.pips[0] != state.pips[1])
        decided = state.pips[0] < state.pips[1] ? 0 : 1;
    // Overrides the winner passed in: a seat that empties its hand with 10 points loses to one
    // with 15, and the reason stays "domino".
    state.winner = decided;
    if (decided < 0)
        state.reason = "draw";
    else if (state.reason == "draw")
        state.reason = "blocked";
}

int pipTotal(const GameState& state, int seat) {
    int sum = 0;
    for (int t : state.hands[static_cast<std::size_t>(seat == 1 ? 1 : 0)]) {
        const auto [lo, hi] = tilePips(t);
        sum += lo + hi;
    }
    return sum;
}

void addLog(GameState& state, const char* key, int a, int b) {
    state.log.push_back({key ? key : "", a, b});
    // Each call adds one entry, so removing one is enough to hold the limit.
    if (state.log.size() > static_cast<std::size_t>(kLogLimit)) state.log.erase(state.log.begin());
}

const char* variantKey(int variant) {
    switch (variant) {
        case kBlock: return "ui.domino.variant.block";
        case kThrees: return "ui.domino.variant.threes";
        case kFives: return "ui.domino.variant.fives";
        default: return "ui.domino.variant.draw";
    }
}

const char* seatKey(int seat) { return seat == 0 ? "ui.domino.seat.0" : "ui.domino.seat.1"; }

}  // namespace domino
