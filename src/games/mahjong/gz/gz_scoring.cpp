/*
 * Decides whether a Guizhou hand wins, picks its single fan, and moves points between the seats
 * for kongs, wins and chickens. A check splits the hand into readings, values them and keeps the
 * dearest, leaving the table untouched. Settlement has a fixed order: test the win, turn the
 * chicken once, then pay and add a record, because turning uses up a wall tile that a refused win
 * must not cost. Both payDou and settleWin change scores, but handDelta takes the dou alone; the
 * win records carry the rest, and the summary is read from them.
 */
#include "games/mahjong/gz/gz_scoring.h"

#include <algorithm>

#include "data/numbers.h"
#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gz {
namespace {

bool isGzTile(int tile) { return tile >= 0 && tile < kSuitedKinds; }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Scores never wrap, however long a session runs.
void addScore(int& score, int amount) { score = core::addSaturating(score, amount); }

// Every other seat pays `amount` to `seat`.
void collectFromOthers(std::array<int, kSeats>& delta, int seat, int amount) {
    // Each payment is booked on both sides, so the four entries sum to zero: an amount of 20 gives
    // the seat +60 and the others -20 each. Adding instead of assigning lets several collections
    // share one array, as payChickens needs.
    for (int s = 0; s < kSeats; ++s) {
        if (s == seat) continue;
        delta[at(s)] -= amount;
        delta[at(seat)] += amount;
    }
}

bool isKongMeld(const Meld& m) { return m.kind == kExposedKong || m.kind == kConcealedKong || m.kind == kAddedKong; }

struct FanRow {
    const char* key;
    int value;
};

// The fan table, highest first; a hand takes the first row it meets.
constexpr FanRow kQingLongBei{"fan.gz.qingLongBei", 200};
constexpr FanRow kQingQiDui{"fan.gz.qingQiDui", 170};
constexpr FanRow kQingDaDui{"fan.gz.qingDaDui", 150};
constexpr FanRow kLongQiDui{"fan.gz.longQiDui", 100};
constexpr FanRow kQingYiSe{"fan.gz.qingYiSe", 100};
constexpr FanRow kQiDui{"fan.gz.qiDui", 70};
constexpr FanRow kDaDuiZi{"fan.gz.daDuiZi", 50};
// Worth the same 10 as the plain hand below, so a win after a kong changes the fan's name but not
// its points or grade.
constexpr FanRow kGangShangHu{"fan.gz.gangShangHu", 10};
constexpr FanRow kPingHu{"fan.gz.pingHu", 10};

FanResult resultOf(const FanRow& row) {
    FanResult r;
    r.total = row.value;
    r.mainFan = row.key;
    // The grade follows from the value alone: kDaDuiZi at 50 just reaches big, while the two rows
    // at 10 stay small.
    r.grade = row.value >= kBigHand ? "big" : "small";
    addFan(r.fans, row.key, row.value);
    return r;
}

// The explicit selfDrawn argument overrides whatever the caller left in the context. The test made
// before the chicken is turned and the one settleWin repeats both pass through here, so they judge
// the same circumstances.
WinContext checkedContext(WinContext context, bool selfDrawn) {
    context.selfDrawn = selfDrawn;
    context.lastTile = false;
    return context;
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    // The list is written out by hand, so a new fan row has to be added here as well as to
    // evaluateFans.
    static const std::vector<std::string> keys{
        kQingLongBei.key, kQingQiDui.key, kQingDaDui.key, kLongQiDui.key,  kQingYiSe.key,
        kQiDui.key,       kDaDuiZi.key,   kGangShangHu.key, kPingHu.key,
    };
    return keys;
}

std::vector<Decomposition> handReadings(const std::vector<int>& concealed, const std::vector<Meld>& melds, int tile) {
    std::vector<int> held = concealed;
    // A tile of -1 is not a kind, so a self-drawn hand, which already holds its drawn tile, is
    // split as it stands.
    if (isKind(tile)) held.push_back(tile);
    std::vector<Decomposition> out = gb::decomposeTiles(held, melds);
    // The national-standard splitter also knows shapes this rule set does not.
    std::erase_if(out, [](const Decomposition& d) {
        return d.readingKind != kStandardReading && d.readingKind != kSevenPairsReading;
    });
    return out;
}

FanResult evaluateFans(const Decomposition& reading, const std::vector<int>& tiles, const std::vector<Meld>& melds,
                       const WinContext& context) {
    // This comes before any look at the shape, so it works both ways: a plain hand rises from 10
    // to 100, and one that would earn 200 is also held at 100.
    if (context.discarderInTing) return resultOf(kQingYiSe);

    // The flush test needs the declared tiles too; with the concealed ones alone, a pung in
    // another suit would go unnoticed.
    std::vector<int> all = tiles;
    for (const Meld& m : melds) all.insert(all.end(), m.tiles.begin(), m.tiles.end());
    const std::vector<int> counts = tileHistogram(all);

    const bool sevenPairs = reading.readingKind == kSevenPairsReading;
    const bool allPungs = reading.readingKind == kStandardReading &&
                          std::none_of(reading.melds.begin(), reading.melds.end(),
                                       [](const MeldShape& s) { return s.isChow; });
    const int suit = all.empty() ? -1 : tileSuit(all.front());
    // Emptiness is tested first because front() on an empty vector is undefined. Looking at the
    // first tile's suit is enough to shut out honours, since the rest must share it.
    const bool flush = !all.empty() && isSuited(all.front()) &&
                       std::all_of(all.begin(), all.end(), [&](int t) { return tileSuit(t) == suit; });
    // This counts only together with sevenPairs, where four equal tiles stand for two of the
    // pairs.
    const bool fourAlike = std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 4; });

    // The order of these tests is the rule. A flush of seven pairs also meets the plain flush
    // test, so moving that one up would drop it from 170 to 100.
    if (sevenPairs && flush && fourAlike) return resultOf(kQingLongBei);
    if (sevenPairs && flush) return resultOf(kQingQiDui);
    if (allPungs && flush) return resultOf(kQingDaDui);
    if (sevenPairs && fourAlike) return resultOf(kLongQiDui);
    if (flush) return resultOf(kQingYiSe);
    if (sevenPairs) return resultOf(kQiDui);
    if (allPungs) return resultOf(kDaDuiZi);
    // Reached only when no shape fan applied, so a flush completed by a kong's replacement tile
    // stays at 100 and the kong adds nothing.
    if (context.afterKong) return resultOf(kGangShangHu);
    return resultOf(kPingHu);
}

WinCheck checkWinHand(const std::vector<int>& concealed, const std::vector<Meld>& melds, int tile,
                      const WinContext& context) {
    // Starts as a refusal with reason "notAShape", which is what the early returns for foreign
    // tiles and for a hand with no reading hand back.
    WinCheck check;
    // Only the 108 suited tiles are in this game; anything else cannot win.
    const bool tilesValid =
        std::all_of(concealed.begin(), concealed.end(), isGzTile) &&
        std::all_of(melds.begin(), melds.end(),
                    [](const Meld& m) { return std::all_of(m.tiles.begin(), m.tiles.end(), isGzTile); }) &&
        (tile == kNoTile || isGzTile(tile));
    if (!tilesValid) return check;

    std::vector<int> held = concealed;
    if (tile != kNoTile) held.push_back(tile);
    // handReadings adds the tile itself, so it gets concealed; passing held would count the tile
    // twice.
    const std::vector<Decomposition> readings = handReadings(concealed, melds, tile);
    if (readings.empty()) return check;

    std::size_t best = 0;
    FanResult bestValue;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        FanResult value = evaluateFans(readings[i], held, melds, context);
        // Tiles such as 11223344556677 of one suit read both as seven pairs (170) and as sets with
        // a pair (100), and the 170 is kept. On a tie the earlier reading stays.
        if (i == 0 || value.total > bestValue.total) {
            best = i;
            bestValue = std::move(value);
        }
    }
    const bool hasKong = std::any_of(melds.begin(), melds.end(), isKongMeld);
    // A robbed kong is not self-drawn either, so a 10-point hand needs a declared kong of its own
    // there too. The refused check keeps total 0 and empty fans, though the shape was complete.
    if (!context.selfDrawn && !context.discarderInTing && bestValue.total < kBigHand && !hasKong) {
        check.reason = "noDou";
        return check;
    }
    check.ok = true;
    check.reason.clear();
    check.fans = std::move(bestValue.fans);
    check.total = bestValue.total;
    check.grade = std::move(bestValue.grade);
    check.mainFan = std::move(bestValue.mainFan);
    check.reading = readings[best];
    return check;
}

WinCheck checkWin(const ScoreTable& table, int seat, int tile, WinContext context) {
    return checkSeatWin(table, seat, tile, context);
}

bool payDou(ScoreTable& table, int seat, int kind, int otherSeat) {
    if (!isSeat(seat)) return false;
    // The changes are gathered here first, so an unknown kind returns before the table is touched.
    // A concealed kong ends as +60 for the seat and -20 for each other seat.
    std::array<int, kSeats> delta{};
    switch (kind) {
        case kDouKindConcealed: collectFromOthers(delta, seat, kDouConcealed); break;
        case kDouKindAdded: collectFromOthers(delta, seat, kDouAdded); break;
        case kDouKindExposed:
            // Without a valid payer the delta stays zero, yet the call still returns true, because
            // the kind itself was known.
            if (isSeat(otherSeat) && otherSeat != seat) {
                delta[at(otherSeat)] -= kDouExposed;
                delta[at(seat)] += kDouExposed;
            }
            break;
        default: return false;
    }
    for (int s = 0; s < kSeats; ++s) {
        addScore(table.handDelta[at(s)], delta[at(s)]);
        addScore(table.scores[at(s)], delta[at(s)]);
    }
    return true;
}

int chickenTileOf(int flipped) {
    if (!isGzTile(flipped)) return kNoTile;
    // The first part finds rank 1 of the suit, the second steps the rank round: 4 gives 0 + 5 = 5,
    // and 17 gives 9 + 0 = 9, staying in its suit.
    return flipped - flipped % 9 + (flipped % 9 + 1) % 9;
}

ChickenDraw turnChicken(ScoreTable& table) {
    ChickenDraw chicken;
    if (table.drawIndex < 0 || at(table.drawIndex) >= table.wall.size()) return chicken;
    chicken.flippedTile = table.wall[at(table.drawIndex)];
    // The tile is used up even when it makes no chicken, so a second call would turn a different
    // one.
    ++table.drawIndex;
    chicken.chickenTile = chickenTileOf(chicken.flippedTile);
    if (chicken.chickenTile == kNoTile) return chicken;
    chicken.flippedNineBamboo = chicken.flippedTile == kNineBamboo;
    chicken.unit = chicken.flippedNineBamboo ? kDoubleChickenUnit : kChickenUnit;
    return chicken;
}

std::array<int, kSeats> payChickens(const ScoreTable& table, ChickenDraw& chicken) {
    std::array<int, kSeats> delta{};
    // Counts are rebuilt from the table on each call, so nothing left in the passed record can
    // leak into the payment.
    chicken.chickenCount = {};
    chicken.chickenKong = {};
    if (chicken.chickenTile == kNoTile) return delta;
    const int tile = chicken.chickenTile;
    for (int s = 0; s < kSeats; ++s) {
        const std::vector<Meld>& melds = table.melds[at(s)];
        // Only a concealed kong qualifies; chickens in a pung or in the other kinds of kong earn
        // nothing, as the count below looks at the hand alone.
        const bool kong = std::any_of(melds.begin(), melds.end(), [&](const Meld& m) {
            return m.kind == kConcealedKong && !m.tiles.empty() && m.tiles.front() == tile;
        });
        if (kong) {
            chicken.chickenKong[at(s)] = true;
            collectFromOthers(delta, s, kChickenKongPay);
            continue;
        }
        const std::vector<int>& hand = table.hands[at(s)];
        // A tile won on a discard is not added to the hand here, so it is not counted. Two copies
        // at unit 10 bring 20 from each other seat, 60 in all.
        const int count = static_cast<int>(std::count(hand.begin(), hand.end(), tile));
        chicken.chickenCount[at(s)] = count;
        if (count > 0) collectFromOthers(delta, s, count * chicken.unit);
    }
    return delta;
}

int kongDiscardSurcharge(const std::string& lastKongKind) {
    // The amounts equal what payDou credits for the same kind (3 x 20, 3 x 10, 1 x 10), but they
    // are separate literals and do not follow the kDou constants.
    if (lastKongKind == kKongConcealed) return 60;
    if (lastKongKind == kKongAdded) return 30;
    if (lastKongKind == kKongExposed) return 10;
    return 0;
}

bool settleWin(ScoreTable& table, int winner, int from, int tile, bool selfDrawn, WinContext context,
               ChickenDraw chicken) {
    // A win on a discard or a robbed kong needs another seat to pay it.
    if (!winSeatsFit(winner, from, selfDrawn)) return false;
    context = checkedContext(context, selfDrawn);
    // The drawn tile is already in the winner's hand, so testing it again would make the hand one
    // tile too large.
    const int tested = selfDrawn ? kNoTile : tile;
    const WinCheck check = checkWin(table, winner, tested, context);
    if (!check.ok) return false;

    const int d = check.total;
    std::array<int, kSeats> delta{};
    int surcharge = 0;
    if (context.robKong || selfDrawn) {
        collectFromOthers(delta, winner, d);
    } else {
        // Both seats must match, so the surcharge needs the latest discard to be the one that
        // followed the kong. A 50-point win after a concealed kong then moves 110, while the
        // record's total stays 50.
        if (table.kongDiscardSeat == from && table.lastDiscardSeat == from)
            surcharge = kongDiscardSurcharge(table.lastKongKind[at(from)]);
        delta[at(from)] -= d + surcharge;
        delta[at(winner)] += d + surcharge;
    }
    const std::array<int, kSeats> chickens = payChickens(table, chicken);
    // Fan, surcharge and chickens are merged before scores change, so the record's delta holds the
    // whole win. handDelta is left alone, as it is for dou only.
    for (int s = 0; s < kSeats; ++s) {
        delta[at(s)] += chickens[at(s)];
        addScore(table.scores[at(s)], delta[at(s)]);
    }

    WinRecord record;
    record.seat = winner;
    record.from = selfDrawn ? winner : from;
    record.selfDrawn = selfDrawn;
    record.tile = selfDrawn ? table.lastDraw : tile;
    record.total = d;
    record.unit = d;
    record.grade = check.grade;
    record.mainFan = check.mainFan;
    record.kongDiscardSurcharge = surcharge;
    record.delta = delta;
    record.chicken = chicken;
    record.fans = check.fans;
    // Copied after the payment above, so with several winners each record shows the standing right
    // after its own win.
    record.scoresAfter = table.scores;
    table.wins.push_back(std::move(record));
    return true;
}

std::vector<WinClaim> collectWinClaims(const ScoreTable& table, int discarder, int tile, bool discarderInTing) {
    std::vector<WinClaim> out;
    if (!isSeat(discarder)) return out;
    WinContext context;
    context.discarderInTing = discarderInTing;
    // Steps 1 to 3 never come back to the discarder: for discarder 2 they visit 3, 0 and 1, and
    // seat 0 is passed over.
    for (int step = 1; step < kSeats; ++step) {
        const int seat = seatMod(discarder + step);
        if (seat == 0) continue;
        if (checkWin(table, seat, tile, context).ok) out.push_back({seat, context});
    }
    return out;
}

bool settleSingleWin(ScoreTable& table, int winner, int from, int tile, bool selfDrawn, const WinContext& context) {
    if (!winSeatsFit(winner, from, selfDrawn)) return false;
    // Turning the chicken moves only drawIndex, which the hand's value does not depend on, so a
    // win that stands here still stands when settleWin tests it again.
    if (!checkWin(table, winner, selfDrawn ? kNoTile : tile, checkedContext(context, selfDrawn)).ok) return false;
    const ChickenDraw chicken = turnChicken(table);
    return settleWin(table, winner, from, tile, selfDrawn, context, chicken);
}

bool settleDiscardWins(ScoreTable& table, const std::vector<WinClaim>& claims, int discarder, int tile) {
    if (!isSeat(discarder)) return false;
    // Only the claims that stand are settled, each seat once; the chicken is
    // turned only when there is one.
    std::vector<WinClaim> winners;
    for (const WinClaim& claim : claims) {
        if (!isSeat(claim.seat) || claim.seat == discarder) continue;
        // Only accepted claims are searched, so a seat whose first claim failed can still win with
        // a later one in the list.
        const bool seen = std::any_of(winners.begin(), winners.end(),
                                      [&](const WinClaim& w) { return w.seat == claim.seat; });
        if (seen) continue;
        if (checkWin(table, claim.seat, tile, checkedContext(claim.context, false)).ok) winners.push_back(claim);
    }
    if (winners.empty()) return false;
    const ChickenDraw chicken = turnChicken(table);
    // Each call gets its own copy of the chicken. Earlier settlements change scores and wins but
    // no tiles, so they cannot undo a later winner's check.
    for (const WinClaim& w : winners) settleWin(table, w.seat, discarder, tile, false, w.context, chicken);
    table.multiWin = table.wins.size() > 1;
    return true;
}

HandSummary summarizeHand(const ScoreTable& table) {
    HandSummary out;
    out.multiWin = table.multiWin;
    out.handDelta = table.handDelta;
    out.scores = table.scores;
    // A washout leaves here with noWinner still true and winDelta all zero, but with the dou and
    // the scores already filled in.
    if (table.wins.empty()) return out;
    const WinRecord& last = table.wins.back();
    out.noWinner = false;
    out.winner = last.seat;
    out.from = last.from;
    out.selfDrawn = last.selfDrawn;
    out.tile = last.tile;
    out.total = last.total;
    out.grade = last.grade;
    out.mainFan = last.mainFan;
    out.chicken = last.chicken;
    out.fans = last.fans;
    // The single-win fields come from the last record, so the other winners show only in this sum.
    // scores already includes these amounts and must not have them added again.
    for (const WinRecord& w : table.wins)
        for (int s = 0; s < kSeats; ++s) out.winDelta[at(s)] += w.delta[at(s)];
    return out;
}

}  // namespace mahjong::gz
