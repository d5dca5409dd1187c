/*
 * Turns a seat's tiles into a verdict, a fan list and money movements for Sichuan mahjong.
 * checkWin is the centre: it refuses seats that may not win, asks decompose for the possible
 * readings, scores each through evaluateFans and keeps the best. settleWin runs that same check
 * before it pays, so a refused win leaves the ScoreTable untouched, while the wait and hint
 * searches run it once per candidate tile. payKong writes to the same table between wins, and
 * summarizeHand reads the finished table and the win records once the hand is over.
 */
#include "games/mahjong/sc/sc_scoring.h"

#include <algorithm>
#include <numeric>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::sc {
namespace {

bool isGameTile(int tile) { return tile >= 0 && tile < kSuitedKinds; }

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

bool anyOfSuit(const std::vector<int>& tiles, int suit) {
    return std::any_of(tiles.begin(), tiles.end(), [&](int t) { return suitOf(t) == suit; });
}

// The seat's concealed tiles followed by every tile of its melds.
std::vector<int> allTilesOf(const WinInput& input) {
    std::vector<int> out = input.concealed;
    for (const Meld& m : input.melds) out.insert(out.end(), m.tiles.begin(), m.tiles.end());
    return out;
}

// A negative win tile passes because it stands for a self-drawn win, so only the upper bound is
// tested on it. The held and melded tiles must lie fully inside 0..26, which also keeps the later
// histogram indexing in range.
bool onlyGameTiles(const WinInput& input) {
    if (input.winTile >= kSuitedKinds) return false;
    const std::vector<int> all = allTilesOf(input);
    return std::all_of(all.begin(), all.end(), isGameTile);
}

bool hasTerminal(const MeldShape& shape) {
    return std::any_of(shape.tiles.begin(), shape.tiles.end(), isTerminal);
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        "fan.sc.qingLongQiDui", "fan.sc.qingQiDui",   "fan.sc.shuangLongQiDui", "fan.sc.longQiDui",
        "fan.sc.qiDui",         "fan.sc.qingDui",     "fan.sc.qingYiSe",        "fan.sc.duiDuiHu",
        "fan.sc.daiYaoJiu",     "fan.sc.jinGouDiao",  "fan.sc.gen",             "fan.sc.gangShangHua",
        "fan.sc.gangShangPao",  "fan.sc.qiangGangHu", "fan.sc.haiDiLaoYue",     "fan.sc.pingHu",
    };
    return keys;
}

// The -1 for foreign ids never equals a declared suit, so such a tile is never taken for one of
// the missing suit.
int suitOf(int tile) { return isGameTile(tile) ? tileSuit(tile) : -1; }

// A hand with 5, 4 and 4 tiles of the three suits gives suit 1. An empty hand counts zero
// everywhere and gives suit 0.
int chooseQueSuit(const std::vector<int>& hand) {
    std::array<int, kSuitCount> counts{};
    for (int t : hand)
        if (isGameTile(t)) ++counts[idx(suitOf(t))];
    // min_element keeps the first of equal counts, so ties go to the lower suit.
    return static_cast<int>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

bool queSuitPending(const std::vector<int>& concealed, int queSuit) {
    return queSuit >= 0 && queSuit < kSuitCount && anyOfSuit(concealed, queSuit);
}

bool holdsQueSuit(const std::vector<int>& concealed, const std::vector<Meld>& melds, int queSuit) {
    if (queSuit < 0 || queSuit >= kSuitCount) return true;
    if (anyOfSuit(concealed, queSuit)) return true;
    return std::any_of(melds.begin(), melds.end(), [&](const Meld& m) { return anyOfSuit(m.tiles, queSuit); });
}

std::vector<int> allowedDiscards(const std::vector<int>& concealed, int queSuit, bool wonInRiver, int drawnTile) {
    std::vector<int> out;
    if (queSuit < 0 || queSuit >= kSuitCount) return out;
    // A river winner's hand is locked, so this case comes before the missing-suit rule. If the
    // drawn tile is not among the concealed ones the list is empty, which refuses every discard;
    // without a drawn tile the ordinary rule below applies.
    if (wonInRiver && drawnTile >= 0) {
        if (std::find(concealed.begin(), concealed.end(), drawnTile) != concealed.end()) out.push_back(drawnTile);
        return out;
    }
    const bool pending = queSuitPending(concealed, queSuit);
    for (int t : concealed)
        if (!pending || suitOf(t) == queSuit) out.push_back(t);
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring repeats, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The flag in each option tells the two kinds apart: false for four concealed tiles, true for a
// tile added to a declared pung. With an undeclared suit of -1 no tile is filtered out, so callers
// that need the declaration finished must check that themselves.
std::vector<KongOption> selfKongOptions(const std::vector<int>& concealed, const std::vector<Meld>& melds,
                                        int queSuit) {
    std::vector<KongOption> out;
    const std::vector<int> counts = tileHistogram(concealed);
    // A kong of the missing suit would keep the seat from ever winning.
    for (int t = 0; t < kSuitedKinds; ++t)
        if (counts[idx(t)] >= 4 && suitOf(t) != queSuit) out.push_back({t, false});
    for (const Meld& m : melds) {
        if (m.kind != kPung || m.tiles.empty()) continue;
        const int t = m.tiles.front();
        if (isGameTile(t) && counts[idx(t)] > 0 && suitOf(t) != queSuit) out.push_back({t, true});
    }
    return out;
}

std::vector<Decomposition> decompose(const WinInput& input) {
    std::vector<int> held = input.concealed;
    if (input.winTile >= 0) held.push_back(input.winTile);
    // The national-standard splitter lists the same readings in the same
    // order, plus shapes this rule set does not know.
    std::vector<Decomposition> out = gb::decomposeTiles(held, input.melds);
    // The comparison relies on the numeric order of the reading kinds: standard and seven pairs
    // must stay the lowest values, or valid readings would be erased here.
    std::erase_if(out, [](const Decomposition& d) { return d.readingKind > kSevenPairsReading; });
    return out;
}

// Counts distinct ids, not tiles: two ids held four times each give 2.
int genCount(const std::vector<int>& fullHistogram) {
    return static_cast<int>(std::count_if(fullHistogram.begin(), fullHistogram.end(), [](int c) { return c >= 4; }));
}

// Fans add up, except that the seven-pairs names exclude one another, as do the one-suit and
// all-pungs names. The histogram must already hold the win tile but no meld tiles, since those are
// added here; counting either twice would invent sets of four.
std::vector<FanEntry> evaluateFans(const WinInput& input, const Decomposition& reading,
                                   const std::vector<int>& histogram) {
    std::vector<FanEntry> fans;
    std::vector<int> full = histogram;
    full.resize(idx(kKinds), 0);
    for (const Meld& m : input.melds)
        for (int t : m.tiles)
            if (isKind(t)) ++full[idx(t)];

    // The win tile is not in this list, yet the one-suit test still holds for a winning hand: a
    // single tile of a second suit could complete no pair, pung or chow.
    const std::vector<int> all = allTilesOf(input);
    const bool hasSuited = std::any_of(all.begin(), all.end(), isSuited);
    int firstSuit = -1;
    bool oneSuit = hasSuited;
    for (int t : all) {
        if (!isSuited(t)) continue;
        if (firstSuit < 0) firstSuit = tileSuit(t);
        if (tileSuit(t) != firstSuit) oneSuit = false;
    }
    const bool allPungs = reading.readingKind == kStandardReading && reading.melds.size() == 4 &&
                          std::none_of(reading.melds.begin(), reading.melds.end(),
                                       [](const MeldShape& s) { return s.isChow; });
    // Taken over hand, win tile and melds together, so a declared pung whose fourth tile sits in a
    // concealed chow counts just like a kong.
    const int gen = genCount(full);

    // The gen fan further down is added to these as well. A mixed-suit seven pairs with one id
    // held four times takes 4 here and 1 there, 5 in total and so 16 points when nothing else
    // applies.
    if (reading.readingKind == kSevenPairsReading) {
        if (oneSuit && gen >= 2)
            addFan(fans, "fan.sc.qingLongQiDui", 7);
        else if (oneSuit)
            addFan(fans, "fan.sc.qingQiDui", 6);
        else if (gen >= 2)
            addFan(fans, "fan.sc.shuangLongQiDui", 5);
        else if (gen == 1)
            addFan(fans, "fan.sc.longQiDui", 4);
        else
            addFan(fans, "fan.sc.qiDui", 3);
    } else {
        if (oneSuit && allPungs)
            addFan(fans, "fan.sc.qingDui", 5);
        else if (oneSuit)
            addFan(fans, "fan.sc.qingYiSe", 3);
        else if (allPungs)
            addFan(fans, "fan.sc.duiDuiHu", 2);
        // Each meld needs just one terminal, so a chow 1-2-3 qualifies as well as a pung of nines,
        // but the pair itself must be terminals.
        if (reading.melds.size() == 4 && isTerminal(reading.pairTile) &&
            std::all_of(reading.melds.begin(), reading.melds.end(), hasTerminal))
            addFan(fans, "fan.sc.daiYaoJiu", 3);
        // With four melds declared, one tile is held when winning on a discard and two when the
        // drawn tile is already in the hand, hence the limit of 2.
        if (input.melds.size() == 4 && input.concealed.size() <= 2) addFan(fans, "fan.sc.jinGouDiao", 3);
    }
    if (gen > 0) addFan(fans, "fan.sc.gen", gen);
    if (input.ctx.afterKong) addFan(fans, "fan.sc.gangShangHua", 1);
    if (input.ctx.kongDiscard) addFan(fans, "fan.sc.gangShangPao", 1);
    if (input.ctx.robbingKong) addFan(fans, "fan.sc.qiangGangHu", 1);
    if (input.ctx.lastTileFlag) addFan(fans, "fan.sc.haiDiLaoYue", 1);
    // A winning hand with no other fan still scores 1, so a successful check never totals zero.
    if (fans.empty()) addFan(fans, "fan.sc.pingHu", 1);
    return fans;
}

// The order of the tests decides which reason is reported: a seat out of the hand is told so even
// if it also holds the missing suit. A bare return of check leaves the default reason in place.
WinCheck checkWin(const WinInput& input) {
    WinCheck check;
    if (!isSeat(input.seat) || input.outOfHand) {
        check.reason = kReasonOut;
        return check;
    }
    // The win tile is not tested here. If it is of the missing suit the hand holds no other tile
    // of that suit, so it stays alone and no reading comes out below.
    if (holdsQueSuit(input.concealed, input.melds, input.queSuit)) {
        check.reason = kReasonHasQue;
        return check;
    }
    // Only the 108 suited tiles belong to this game; anything else is no shape.
    if (!onlyGameTiles(input)) return check;
    const std::vector<Decomposition> readings = decompose(input);
    if (readings.empty()) return check;

    std::vector<int> histogram = tileHistogram(input.concealed);
    // A self-drawn tile is already counted among the concealed ones; adding it again would raise
    // its count by one too many.
    if (input.winTile >= 0) ++histogram[idx(input.winTile)];
    for (const Decomposition& reading : readings) {
        std::vector<FanEntry> fans = evaluateFans(input, reading, histogram);
        int total = 0;
        for (const FanEntry& f : fans) total += f.value;
        // The strict comparison keeps the earlier reading on equal totals. Totals are compared
        // uncapped, so 8 fans replace 7 although both pay 32 points.
        if (check.ok && total <= check.total) continue;
        check.ok = true;
        check.reason.clear();
        check.fans = std::move(fans);
        check.total = total;
        check.readingKind = reading.readingKind;
        check.pairTile = reading.pairTile;
        check.melds = reading.melds;
    }
    return check;
}

// Expects a hand waiting for one tile, since every probe adds one. The context is cleared so that
// flags from an earlier draw or kong cannot leak into the result.
std::vector<int> winningTiles(const WinInput& input) {
    WinInput probe = input;
    probe.ctx = WinContext{};
        std::vector<int> out;
    for (int t = 0; t < kSuitedKinds; ++t) {
        probe.winTile = t;
        if (checkWin(probe).ok) out.push_back(t);
    }
    return out;
}

TileHint winningTileHint(const WinInput& input) {
    if (holdsQueSuit(input.concealed, input.melds, input.queSuit)) return {};
    WinInput probe = input;
    probe.ctx = WinContext{};
    // The hand as it stands, then every suited tile.
    std::vector<int> tiles(static_cast<std::size_t>(kSuitedKinds) + 1);
    // Counting starts at kNoTile, giving -1, 0, ..., 26: the first probe judges a hand that
    // already holds its last tile, the other 27 a hand that waits for one.
    std::iota(tiles.begin(), tiles.end(), kNoTile);
    return bestWinningHint(tiles, [&probe](int t) {
        probe.winTile = t;
        WinCheck check = checkWin(probe);
        return TileHint{check.ok, check.total, std::move(check.fans)};
    });
}

// Three fans give 1 << 2 = 4 points and eight are cut to six, giving 32. The lower clamp keeps the
// shift from going negative for a total of 0.
int pointsForFans(int total) {
    const int m = std::clamp(total, 1, kFanCap);
    return 1 << (m - 1);
}

// Works on its own copy of the input, so the flags set here do not reach the caller. All refusals
// come before the first write to the table.
bool settleWin(ScoreTable& table, WinInput input, int payer, bool selfDrawn, std::vector<WinRecord>& wins) {
    const int winner = input.seat;
    if (!isSeat(winner)) return false;
    const bool battle = !table.riverMode;
    if (!selfDrawn) {
        // A discard win needs another seat to pay, and in blood battle one still in the hand.
        if (!isSeat(payer) || payer == winner) return false;
        if (battle && table.seatWon[idx(payer)]) return false;
        input.ctx.kongDiscard = input.ctx.kongDiscard || (table.kongDiscardSeat >= 0 && table.kongDiscardSeat == payer);
    }
    input.ctx.selfDrawn = selfDrawn;
    input.outOfHand = input.outOfHand || (battle && table.seatWon[idx(winner)]);
    // Must follow the context changes above, because evaluateFans reads kongDiscard from the
    // context for its extra fan.
    const WinCheck check = checkWin(input);
    if (!check.ok) return false;

    WinRecord record;
    record.seat = winner;
    record.fromSeat = selfDrawn ? winner : payer;
    record.selfDrawn = selfDrawn;
    // A self-drawn win carries no win tile, so the record takes the drawn one instead.
    record.tile = selfDrawn ? input.drawnTile : input.winTile;
    record.fanTotal = check.total;
    record.points = pointsForFans(check.total);
    record.fans = check.fans;
    if (selfDrawn) {
        // In blood battle, seats that already won are skipped: with one seat out, a 4-point win
        // takes 4 from each of two seats and gives the winner 8. The deltas of a record sum to
        // zero.
        for (int s = 0; s < kSeats; ++s) {
            if (s == winner || (battle && table.seatWon[idx(s)])) continue;
            record.deltas[idx(s)] -= record.points;
            record.deltas[idx(winner)] += record.points;
        }
    } else {
        record.deltas[idx(payer)] -= record.points;
        record.deltas[idx(winner)] += record.points;
    }
    for (int s = 0; s < kSeats; ++s) table.scores[idx(s)] += record.deltas[idx(s)];
    // Copied after the deltas are applied, so each record shows the standing right after its own
    // win, even when several wins settle in a row.
    record.scoresAfter = table.scores;
    if (battle)
        table.seatWon[idx(winner)] = true;
    else
        table.riverWon[idx(winner)] = true;
    wins.push_back(std::move(record));
    return true;
}

void payKong(ScoreTable& table, int kongSeat, int kind, int payer) {
    if (!isSeat(kongSeat)) return;
    const bool battle = !table.riverMode;
    // Every transfer changes scores and kongPoints by the same amount on both sides, so kongPoints
    // stays the kong share of the scores. Skipping the kong seat here lets the loops below run
    // over all seats.
    const auto pay = [&](int from, int amount) {
        if (!isSeat(from) || from == kongSeat || (battle && table.seatWon[idx(from)])) return;
        table.scores[idx(from)] -= amount;
        table.kongPoints[idx(from)] -= amount;
        table.scores[idx(kongSeat)] += amount;
        table.kongPoints[idx(kongSeat)] += amount;
    };
    switch (kind) {
        case kConcealedKong:
            for (int s = 0; s < kSeats; ++s) pay(s, 2);
            break;
        case kAddedKong:
            for (int s = 0; s < kSeats; ++s) pay(s, 1);
            break;
        case kExposedKong:
            pay(payer, 2);
            break;
        default:
            break;
    }
}

HandSummary summarizeHand(const ScoreTable& table, const std::vector<WinRecord>& wins, bool endedEarly) {
    HandSummary out;
    out.washout = wins.empty();
    out.endedEarly = endedEarly;
    out.winners = wins;
    out.endKongPoints = table.kongPoints;
    out.endScores = table.scores;
    // A seat that won 8 and later paid 4 ends with 4 here; kong money is excluded, though
    // endScores contains it.
    for (const WinRecord& w : wins)
        for (int s = 0; s < kSeats; ++s) out.winnerDeltas[idx(s)] += w.deltas[idx(s)];
    if (wins.empty()) {
        out.log.push_back("log.washout");
        return out;
    }
    // The wins are in settlement order, so the front one is the hand's first. After a washout
    // these fields keep their defaults, with winnerSeat at -1.
    out.winnerSeat = wins.front().seat;
    out.winnerFanTotal = wins.front().fanTotal;
    out.winnerFans = wins.front().fans;
    for (const WinRecord& w : wins) out.log.push_back("log.endWinHu " + std::to_string(w.seat));
    return out;
}

}  // namespace mahjong::sc
