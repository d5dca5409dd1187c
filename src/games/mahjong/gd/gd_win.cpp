// Guangdong's win check: every complete shape wins; one main fan from the
// twelve hand rows, then one fan for each situation that applies.
#include <algorithm>

#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {
namespace {

// Answers whether a reading exists without building one, so the wait search can call it for many
// tiles. Both `counts` and `tileCount` must already include the tile being tried. Declared melds
// lower the number of sets still to be found: with one pung on the table, three sets and a pair
// must come from the concealed tiles.
bool hasReading(const std::vector<int>& counts, int tileCount, int meldCount) {
    return hasAnySplit(counts, 4 - meldCount) || isSevenPairs(counts, meldCount, tileCount) ||
           isThirteenOrphans(counts, meldCount, tileCount);
}

}  // namespace

// Accepts a tile that is no kind, such as kNoTile, and then reads the hand as it stands. settleWin
// depends on this for a self-drawn win, where the drawn tile is already in the hand and adding it
// again would break the shape. A bad seat gives an empty list, the same answer as a hand without a
// shape.
std::vector<Decomposition> decompose(const TableState& state, int seat, int tile) {
    std::vector<Decomposition> out;
    if (!isSeat(seat)) return out;
    const auto i = static_cast<std::size_t>(seat);
    std::vector<int> tiles = state.hands[i];
    if (isKind(tile)) tiles.push_back(tile);
    const std::vector<int> counts = tileHistogram(tiles);
    const int meldCount = static_cast<int>(state.melds[i].size());
    const std::vector<MeldShape> declared = meldShapes(state.melds[i]);
    // The declared shapes go along with the concealed split because evaluateFans asks for four
    // melds in a reading before it grants an all-pungs fan.
    appendStandardReadings(out, counts, 4 - meldCount, declared);
    const int tileCount = static_cast<int>(tiles.size());
    if (isSevenPairs(counts, meldCount, tileCount)) out.push_back(Decomposition{kSevenPairsReading, -1, {}});
    if (isThirteenOrphans(counts, meldCount, tileCount))
        out.push_back(Decomposition{kThirteenOrphansReading, -1, {}});
    return out;
}

// Gives exactly one main fan from the if chain, then adds the situational ones. `total` is
// overwritten, not added to, so the caller's old value does not matter.
std::vector<FanEntry> evaluateFans(const TableState& state, int seat, const Decomposition& reading,
                                   const std::vector<int>& counts, const WinContext& context, int& total) {
    const auto i = static_cast<std::size_t>(seat);
    // On a discard win `all` lacks the winning tile, while `full` has it through `counts`. The
    // suit flags come out the same: the tile completes a pair or set whose other tiles, already
    // held, share its suit or are honours too. Thirteen orphans, where it may stand alone, is
    // chosen before the flags are asked.
    std::vector<int> all = state.hands[i];
    std::vector<int> full = counts;
    full.resize(kKinds, 0);
    for (const Meld& m : state.melds[i])
        for (int t : m.tiles) {
            all.push_back(t);
            if (isKind(t)) ++full[static_cast<std::size_t>(t)];
        }
    bool hasSuited = false;
    bool hasHonour = false;
    int suit = -1;
    bool oneSuit = true;
    for (int t : all) {
        if (isSuited(t)) {
            hasSuited = true;
            if (suit < 0) suit = tileSuit(t);
            if (tileSuit(t) != suit) oneSuit = false;
        } else if (isHonor(t)) {
            hasHonour = true;
        }
    }
    // An all-honour hand meets no second suit and would still count as one suit, so a suited tile
    // is required as well.
    oneSuit = oneSuit && hasSuited;
    // The size test matters: seven pairs and thirteen orphans carry an empty meld list, for which
    // none_of alone would be true.
    const bool allPungs = reading.readingKind == kStandardReading && reading.melds.size() == 4 &&
                          std::none_of(reading.melds.begin(), reading.melds.end(),
                                       [](const MeldShape& m) { return m.isChow; });
    int fours = 0;
    for (int c : full)
        if (c >= 4) ++fours;
    int dragonSets = 0;
    int dragonPairs = 0;
    // Three or four copies make a set, so a declared kong counts like a pung. Copies of 3, 3 and 2
    // give two sets and one pair, which meets the two-set branch below with 5 fans.
    for (int d = kRedDragon; d <= kWhiteDragon; ++d) {
        const int c = full[static_cast<std::size_t>(d)];
        if (c >= 3) ++dragonSets;
        if (c == 2) ++dragonPairs;
    }

    std::vector<FanEntry> fans;
    // The first matching branch decides, so the order of the tests is part of the rules. Seven
    // pairs made of honours alone takes the 8 of the honour branch, because that is asked before
    // the seven pairs branch with its 5.
    if (reading.readingKind == kThirteenOrphansReading)
        addFan(fans, "fan.gd.shiSanYao", 13);
    else if (hasHonour && !hasSuited)
        addFan(fans, "fan.gd.ziYiSe", 8);
    else if (reading.readingKind == kSevenPairsReading && fours > 0)
        addFan(fans, "fan.gd.haoHuaQiDui", 7);
    else if (reading.readingKind == kSevenPairsReading)
        addFan(fans, "fan.gd.qiDui", 5);
    else if (oneSuit && allPungs)
        addFan(fans, "fan.gd.qingPeng", 8);
    else if (oneSuit && !hasHonour)
        addFan(fans, "fan.gd.qingYiSe", 6);
    else if (allPungs && hasHonour)
        addFan(fans, "fan.gd.hunPeng", 6);
    else if (allPungs)
        addFan(fans, "fan.gd.pengPengHu", 3);
    else if (dragonSets == 3)
        addFan(fans, "fan.gd.daSanYuan", 8);
    else if (dragonSets == 2 && dragonPairs >= 1)
        addFan(fans, "fan.gd.xiaoSanYuan", 5);
    else if (oneSuit && hasHonour)
        addFan(fans, "fan.gd.hunYiSe", 3);
    else
        addFan(fans, "fan.gd.jiHu", 1);

    // These stack on the main fan and on each other. A self-drawn chicken hand with no declared
    // meld totals 1 + 1 + 1 = 3 fans.
    if (context.selfDrawn) addFan(fans, "fan.gd.ziMo", 1);
    if (state.melds[i].empty()) addFan(fans, "fan.gd.menQing", 1);
    if (context.afterKong) addFan(fans, "fan.gd.gangKai", 1);
    if (context.kongDiscard) addFan(fans, "fan.gd.gangShangPao", 1);
    if (context.robbingKong) addFan(fans, "fan.gd.qiangGangHu", 1);
    if (context.lastTileFlag) addFan(fans, "fan.gd.haiDiLaoYue", 1);
    total = 0;
    for (const FanEntry& f : fans) total += f.value;
    return fans;
}

// Scores every reading of the hand and keeps the best one, so the fans, pair and melds returned
// belong to the same reading.
WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    if (!isSeat(seat)) return refusedAnswer<WinCheck>("badSeat");
    WinCheck out;
    const std::vector<Decomposition> readings = decompose(state, seat, tile);
    if (readings.empty()) {
        out.reason = "notAShape";
        return out;
    }
    std::vector<int> tiles = state.hands[static_cast<std::size_t>(seat)];
    if (isKind(tile)) tiles.push_back(tile);
    const std::vector<int> counts = tileHistogram(tiles);
    WinContext ctx = context;
    // A win on the discard that directly followed its discarder's kong replacement draw.
    if (onKongDiscard(state, ctx)) ctx.kongDiscard = true;
    for (const Decomposition& reading : readings) {
        int total = 0;
        std::vector<FanEntry> fans = evaluateFans(state, seat, reading, counts, ctx, total);
        // The first reading is taken whatever it scores; a later one must score strictly more, so
        // a tie keeps the earlier. For 112233445566 and a pair of 7 in one suit, concealed, the
        // standard reading gives 6 + 1 = 7 and seven pairs 5 + 1 = 6, so the standard one stays.
        if (out.ok && total <= out.total) continue;
        out.ok = true;
        out.reason.clear();
        out.total = total;
        out.fans = std::move(fans);
        out.readingKind = reading.readingKind;
        out.pairTile = reading.pairTile;
        out.melds = reading.melds;
    }
    return out;
}

// Expects a hand one tile short of complete. Tiles are tried in rising order, so the result is
// sorted.
std::vector<int> waitingTilesOf(const std::vector<int>& concealed, int meldCount) {
    std::vector<int> out;
    std::vector<int> counts = tileHistogram(concealed);
    const int tileCount = static_cast<int>(concealed.size()) + 1;
    auto held = [&counts](int t) { return isKind(t) && counts[static_cast<std::size_t>(t)] > 0; };
    for (int t = 0; t < kKinds; ++t) {
        // A tile that is not held, has no held neighbour within two ranks and
        // is no terminal or honour (thirteen orphans) fits no reading.
        const bool near = held(t) || isTerminalOrHonor(t) ||
                          (isSuited(t) && [&] {
                              // Two ranks are enough because a chow spans three: rank 1 can be
                              // completed by holding 2 and 3. The suit comparison stops a step
                              // past the end of one suit from counting a tile of the next as a
                              // neighbour.
                              for (int d = -2; d <= 2; ++d)
                                  if (d != 0 && isSuited(t + d) && tileSuit(t + d) == tileSuit(t) && held(t + d))
                                      return true;
                              return false;
                          }());
        if (!near) continue;
        // The trial tile is added to the shared histogram and taken out again below. Leaving the
        // loop body between the two steps would spoil `held` and every later trial.
        ++counts[static_cast<std::size_t>(t)];
        if (hasReading(counts, tileCount, meldCount)) out.push_back(t);
        --counts[static_cast<std::size_t>(t)];
    }
    return out;
}

std::vector<int> waitingTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    const auto i = static_cast<std::size_t>(seat);
    return waitingTilesOf(state.hands[i], static_cast<int>(state.melds[i].size()));
}

std::vector<int> evaluateWinningTile(const TableState& state, int seat) { return checkedKinds(state, seat, kKinds); }

TileHint winningTileHint(const TableState& state, int seat) {
    // Every shape wins here, so the first waiting tile is the first winning one.
    const std::vector<int> waits = waitingTiles(state, seat);
    if (waits.empty()) return {};
    // checkWin runs with an empty context, so the hinted total leaves out self draw, robbing a
    // kong and the last tile.
    return firstWinningHint(std::vector<int>{waits.front()}, [&](int t) {
        WinCheck check = checkWin(state, seat, t, WinContext{});
        return TileHint{check.ok, check.total, std::move(check.fans)};
    });
}

// Each fan past the first doubles the unit up to the cap: 1 fan gives 1, 3 give 4, 8 give 128 and
// 13 still give 128. Totals below 2 return early, which also keeps the shift count from going
// negative.
int unitForFans(int fans) {
    const int m = std::min(fans, kMaxPaidFans);
    return m < 2 ? 1 : 1 << (m - 1);
}

// Refuses a finished hand, so a win cannot be paid twice, and returns false before changing
// anything when the win does not hold. `paying` is ignored on a self draw.
bool settleWin(TableState& state, int winner, int paying, int tile, bool selfDrawn, WinContext context) {
    if (state.handOver || !isSeat(winner) || (!selfDrawn && (!isSeat(paying) || paying == winner)))
        return false;
    context.selfDrawn = selfDrawn;
    const int winTile = selfDrawn ? state.lastDrawnTile : tile;
    const WinCheck check = checkWin(state, winner, selfDrawn ? kNoTile : tile, context);
    if (!check.ok) return false;

    const int points = unitForFans(check.total);
    std::array<int, kSeats> deltas{};
    if (selfDrawn) {
        // The deltas sum to zero. With 3 fans the unit is 4: a self draw brings the winner 12 and
        // costs the others 4 each, while a discard win moves 4 from the discarder alone.
        for (int s = 0; s < kSeats; ++s) deltas[static_cast<std::size_t>(s)] = s == winner ? 3 * points : -points;
    } else {
        deltas[static_cast<std::size_t>(paying)] = -points;
        deltas[static_cast<std::size_t>(winner)] = points;
    }
    // Scores must be updated before the record copies them into `scoresAfter`. Kong payments are
    // in those scores already and are not part of `deltas`.
    for (int s = 0; s < kSeats; ++s) state.scores[static_cast<std::size_t>(s)] += deltas[static_cast<std::size_t>(s)];

    WinRecord record;
    record.seat = winner;
    record.fromSeat = selfDrawn ? winner : paying;
    record.selfDrawn = selfDrawn;
    record.tile = winTile;
    record.fanTotal = check.total;
    record.points = points;
    record.deltas = deltas;
    record.fans = check.fans;
    record.scoresAfter = state.scores;
    state.wins.push_back(record);
    appendLog(state, "log.winFanUnit", winner, check.total, points);

    closeHandOnWin(state, winner, record.fromSeat, selfDrawn, winTile, deltas, check);
    appendLog(state, "log.endWinHu", winner);
    return true;
}

}  // namespace mahjong::gd
