// Readings of a hand, the win check with its 8-fan minimum, the settlement,
// the ready-hand list, the best-tile hint and the session target by level.
#include <algorithm>
#include <array>

#include "games/mahjong/gb/gb_fans.h"

namespace mahjong::gb {
namespace {

// The three knitted rows by rank: 1-4-7, 2-5-8, 3-6-9.
constexpr std::array<std::array<int, 3>, 3> kKnittedRows{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}};

int countOf(const std::vector<int>& counts, int tile) { return counts[static_cast<std::size_t>(tile)]; }

// Returns how many of the seven honour kinds (27..33) are held exactly once. A kind held twice or
// more is left out of that number and reported by the flag instead: counts 1,1,1,1,1,2,0 give 5
// with anyDoubled set.
int honorKindsHeldOnce(const std::vector<int>& counts, bool& anyDoubled) {
    int once = 0;
    anyDoubled = false;
    for (int t = 27; t <= 33; ++t) {
        if (countOf(counts, t) == 1) ++once;
        if (countOf(counts, t) >= 2) anyDoubled = true;
    }
    return once;
}

// The row a suit's held tiles lie in (each held at most once), or -1; -2
// when the suit holds nothing.
int knittedRowOfSuit(const std::vector<int>& counts, int suit, int& held) {
    // On a -1 return this is a partial count, so callers have to test the row before they use it.
    held = 0;
    int row = -2;
    for (int r = 1; r <= 9; ++r) {
        const int c = countOf(counts, suit * 9 + r - 1);
        if (c == 0) continue;
        if (c > 1) return -1;
        held += c;
        // Gives the index into kKnittedRows: ranks 1, 4, 7 give 0, ranks 2, 5, 8 give 1 and ranks
        // 3, 6, 9 give 2. A suit with 2 and 8 lies in row 1; a 6 beside them gives 2 and fails.
        const int thisRow = (r - 1) % 3;
        if (row == -2)
            row = thisRow;
        else if (row != thisRow)
            return -1;
    }
    return row;
}

// Extra copies and other ranks are allowed here, unlike in knittedRowOfSuit, because the pair and
// meld beside a knitted straight may lie in the same suit.
bool suitHoldsRow(const std::vector<int>& counts, int suit, int row) {
    for (int r : kKnittedRows[static_cast<std::size_t>(row)])
        if (countOf(counts, suit * 9 + r - 1) < 1) return false;
    return true;
}

// Indexed by level 0..29. The figures do not rise throughout: 705 at index 9 is followed by 620,
// and 1790 at index 19 by 1590, so code must not treat the table as sorted.
constexpr int kTargets[30] = {32,   85,   145,  210,  280,  355,  435,  520,  610,  705,
                              620,  730,  845,  965,  1090, 1220, 1355, 1495, 1640, 1790,
                              1590, 1760, 1940, 2130, 2330, 2540, 2760, 2880, 2960, 3000};

}  // namespace

bool isQuanBuKao(const std::vector<int>& counts, int meldCount, int tileCount) {
    // The size test has to come before the counting, since countOf indexes without a bounds check.
    if (meldCount != 0 || tileCount != 14 || counts.size() < kKinds) return false;
    bool doubled = false;
    if (honorKindsHeldOnce(counts, doubled) != 5 || doubled) return false;
    std::array<bool, 3> used{};
    for (int suit = 0; suit < 3; ++suit) {
        int held = 0;
        const int row = knittedRowOfSuit(counts, suit, held);
        if (row < 0 || held != 3 || used[static_cast<std::size_t>(row)]) return false;
        used[static_cast<std::size_t>(row)] = true;
    }
    return true;
}

bool isQiXingBuKao(const std::vector<int>& counts, int meldCount, int tileCount) {
    if (meldCount != 0 || tileCount != 14 || counts.size() < kKinds) return false;
    bool doubled = false;
    if (honorKindsHeldOnce(counts, doubled) != 7 || doubled) return false;
    std::array<bool, 3> used{};
    int suited = 0;
    for (int suit = 0; suit < 3; ++suit) {
        int held = 0;
        const int row = knittedRowOfSuit(counts, suit, held);
        // An empty suit (-2) fails here too. That loses no hand: seven suited tiles with at most
        // three per suit need all three suits, for example 3 + 3 + 1.
        if (row < 0 || used[static_cast<std::size_t>(row)]) return false;
        used[static_cast<std::size_t>(row)] = true;
        suited += held;
    }
    return suited == 7;
}

bool isZuHeLong(const std::vector<int>& counts, int meldCount, int tileCount) {
    if (meldCount != 0 || tileCount != 14 || counts.size() < kKinds) return false;
    // The suits hold disjoint kinds, so each suit's row can be chosen on the
    // whole hand; the rows' tiles are set aside only once all three are found.
    std::array<int, 3> rowOfSuit{};
    std::array<bool, 3> taken{};
    for (int suit = 0; suit < 3; ++suit) {
        int chosen = -1;
        // Taking the first free row needs no backtracking. If a suit holds two whole rows, the
        // unused one stays in the rest as three tiles three ranks apart, such as 1, 4, 7, and a
        // pair plus one meld cannot absorb those whichever row was chosen.
        for (int row = 0; row < 3 && chosen < 0; ++row)
            if (!taken[static_cast<std::size_t>(row)] && suitHoldsRow(counts, suit, row)) chosen = row;
        if (chosen < 0) return false;
        taken[static_cast<std::size_t>(chosen)] = true;
        rowOfSuit[static_cast<std::size_t>(suit)] = chosen;
    }
    // Works on a copy because the caller's counts are const. Nine of the 14 tiles are taken off,
    // each known to be present from suitHoldsRow, so no count goes below zero and five tiles
    // remain for a pair and a meld.
    std::vector<int> rest = counts;
    for (int suit = 0; suit < 3; ++suit)
        for (int r : kKnittedRows[static_cast<std::size_t>(rowOfSuit[static_cast<std::size_t>(suit)])])
            --rest[static_cast<std::size_t>(suit * 9 + r - 1)];
    return hasPairAndMore(std::move(rest));
}

// The order of the appends matters: on equal totals the fan evaluation keeps the earliest reading.
std::vector<Decomposition> decomposeTiles(const std::vector<int>& concealed, const std::vector<Meld>& declared) {
    std::vector<Decomposition> out;
    const std::vector<int> counts = tileHistogram(concealed);
    const int tileCount = static_cast<int>(concealed.size());
    const int meldCount = static_cast<int>(declared.size());
    // Each declared meld leaves one fewer to find among the concealed tiles: with one declared,
    // three are still needed. The guard keeps that number from going negative.
    if (meldCount <= 4) {
        const std::vector<MeldShape> shapes = meldShapes(declared);
        appendStandardReadings(out, counts, 4 - meldCount, shapes);
    }
    // Special readings carry no pair tile and no melds, and that includes the knitted straight, so
    // users of a Decomposition must look at its kind first.
    auto special = [&](int kind) { out.push_back(Decomposition{kind, -1, {}}); };
    if (isSevenPairs(counts, meldCount, tileCount)) special(kSevenPairsReading);
    if (isThirteenOrphans(counts, meldCount, tileCount)) special(kThirteenOrphansReading);
    if (isQuanBuKao(counts, meldCount, tileCount)) special(kQuanBuKaoReading);
    if (isQiXingBuKao(counts, meldCount, tileCount)) special(kQiXingBuKaoReading);
    if (isZuHeLong(counts, meldCount, tileCount)) special(kZuHeLongReading);
    return out;
}

bool hasSpecialReading(const std::vector<int>& counts, int tileCount, int meldCount) {
    if (meldCount != 0 || tileCount != 14) return false;  // the special shapes are whole concealed hands
    return isSevenPairs(counts, meldCount, tileCount) || isThirteenOrphans(counts, meldCount, tileCount) ||
           isQuanBuKao(counts, meldCount, tileCount) || isQiXingBuKao(counts, meldCount, tileCount) ||
           isZuHeLong(counts, meldCount, tileCount);
}

// Must accept the same shapes as decomposeTiles. A shape added there but not here would be dropped
// by tingList before its fans are counted.
bool hasAnyReadingIn(const std::vector<int>& counts, int tileCount, int meldCount) {
    return (meldCount <= 4 && hasAnySplit(counts, 4 - meldCount)) || hasSpecialReading(counts, tileCount, meldCount);
}

bool hasAnyReading(const std::vector<int>& concealed, const std::vector<Meld>& declared) {
    return hasAnyReadingIn(tileHistogram(concealed), static_cast<int>(concealed.size()),
                           static_cast<int>(declared.size()));
}

std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    // Flower tiles and other values from kKinds up give no readings, while a negative tile means
    // the hand as held.
    if (!isSeat(seat) || tile >= kKinds) return {};
    std::vector<int> concealed = concealedWithoutFlowers(state, seat);
    if (tile >= 0) concealed.push_back(tile);
    return decomposeTiles(concealed, state.melds[static_cast<std::size_t>(seat)]);
}

WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    WinCheck check;
    FanEvaluation ev = evaluateFans(state, seat, tile, context);
    if (!ev.ok) return check;
    // Read before the list is moved away on the next line. Flower fans add to a winning total but
    // do not help reach the minimum: 10 fans with 2 from flowers pass as 8 and score 10, while 9
    // with 2 count as 7 and are refused.
    const int flowerFans = fanValueOf(ev.fans, "fan.gb.huaPai");
    check.fans = std::move(ev.fans);
    if (ev.total - flowerFans >= kMinimumFans) {
        check.ok = true;
        check.reason.clear();
        check.total = ev.total;
        check.readingKind = ev.readingKind;
        check.pairTile = ev.pairTile;
        check.melds = std::move(ev.melds);
    } else {
        check.reason = "lowFan";
        // A refused hand reports its total without flowers, so it compares directly with
        // kMinimumFans; its fans are filled in as well.
        check.total = ev.total - flowerFans;
    }
    return check;
}

bool settleWin(TableState& state, int winner, int paying, int tile, bool selfDrawn, WinContext context) {
    // The handOver test keeps a hand from being paid out twice. All the refusals come before the
    // first write to the state, so a false return leaves it unchanged.
    if (state.handOver || !isSeat(winner)) return false;
    context.selfDrawn = selfDrawn;
    // On a self-draw the tile is already among the concealed ones, and passing it again would
    // count it twice.
    const int winTile = selfDrawn ? kNoTile : tile;
    WinCheck check = checkWin(state, winner, winTile, context);
    if (!check.ok) return false;
    if (!selfDrawn && (!isSeat(paying) || paying == winner)) return false;

    const int total = check.total;
    HandResult result;
    if (selfDrawn) {
        // The loop also writes the winner's entry, which the next line replaces. With a total of
        // 10 the three others pay 18 each and the winner gets 54, so the deltas sum to zero.
        for (int s = 0; s < kSeats; ++s) result.deltas[static_cast<std::size_t>(s)] = -(total + 8);
        result.deltas[static_cast<std::size_t>(winner)] = 3 * (total + 8);
    } else {
        for (int s = 0; s < kSeats; ++s) result.deltas[static_cast<std::size_t>(s)] = -8;
        result.deltas[static_cast<std::size_t>(paying)] = -(total + 8);
        // The payer's total + 8 plus 8 from each of the two other seats: for a total of 10, 18 + 8
        // + 8 = 34.
        result.deltas[static_cast<std::size_t>(winner)] = total + 24;
    }
    for (int s = 0; s < kSeats; ++s) state.scores[static_cast<std::size_t>(s)] += result.deltas[static_cast<std::size_t>(s)];
    state.handOver = true;
    state.phase = kPhaseHandOver;
    state.prompt = PlayerPrompt{};

    result.washout = false;
    result.winner = winner;
    result.fromSeat = selfDrawn ? winner : paying;
    result.selfDrawn = selfDrawn;
    // The tile argument is ignored on a self-draw; the recorded tile is the last one drawn.
    result.winTile = selfDrawn ? state.lastDrawnTile : tile;
    result.fanTotal = total;
    result.fans = std::move(check.fans);
    result.winnerDelta = result.deltas[static_cast<std::size_t>(winner)];
    // Copied after the deltas were added above, so it holds the new scores.
    result.scoresAfter = state.scores;
    result.readingKind = check.readingKind;
    result.pairTile = check.pairTile;
    result.melds = std::move(check.melds);
    state.lastResult = std::move(result);
    appendLog(state, "log.winFanUnit", winner, total, selfDrawn ? 1 : 0);
    return true;
}

std::vector<int> tingList(const TableState& state, int seat) {
    std::vector<int> out;
    if (!isSeat(seat)) return out;
    // A tile wins only where the hand with it has a reading: that is checked
    // on counts first, and the fans are counted for those tiles alone.
    const std::vector<int> concealed = concealedWithoutFlowers(state, seat);
    std::vector<int> counts = tileHistogram(concealed);
    // Counts the candidate tile too, since the special shapes are tested for 14 tiles.
    const int tileCount = static_cast<int>(concealed.size()) + 1;
    const int meldCount = static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size());
    for (int k = 0; k < kKinds; ++k) {
        // With four copies held there is no fifth to win on.
        if (heldCount(state, seat, k) >= 4) continue;
        ++counts[static_cast<std::size_t>(k)];
        const bool reads = hasAnyReadingIn(counts, tileCount, meldCount);
        // Undone before the next kind is tried, so each candidate is tested against the same hand.
        --counts[static_cast<std::size_t>(k)];
        // Uses a default WinContext, so the answer can differ from settleWin, which checks with
        // the caller's context.
        if (reads && checkWin(state, seat, k, WinContext{}).ok) out.push_back(k);
    }
    return out;
}

TileHint winningTileHint(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    // The first candidate is no tile at all, which covers a hand that is already complete as held.
    std::vector<int> candidates{kNoTile};
    for (int k = 0; k < kKinds; ++k)
        if (heldCount(state, seat, k) < 4) candidates.push_back(k);
    return bestWinningHint(candidates, [&](int tile) {
        // Calls evaluateFans rather than checkWin, so the 8-fan minimum is not applied and the
        // total includes flower fans.
        FanEvaluation ev = evaluateFans(state, seat, tile, WinContext{});
        return TileHint{ev.ok, ev.total, std::move(ev.fans)};
    });
}

// Levels outside the table use its ends: -3 gives 32 and 50 gives 3000.
int targetForLevel(int level) { return kTargets[std::clamp(level, 0, 29)]; }

}  // namespace mahjong::gb
