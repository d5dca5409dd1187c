/*
 * Finds every way a hand with wildcards splits into sets and a pair, judges each way for fans, and
 * turns the best one into points moved between seats. A seat's tiles are first reduced to a
 * histogram, a wildcard count and the sets still needed; the recursive search works on those, and
 * the declared melds are appended to what it finds. The win check, the waits, the hint and the
 * settlement all rest on this one search. It edits the histogram in place and undoes each edit on
 * the way out, which is what lets one histogram serve many searches. Nothing is remembered between
 * calls except the constant key list.
 */
#include "games/mahjong/wh/wh_scoring.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mahjong::wh {
namespace {

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

const char* const kPengPengHu = "fan.wh.pengPengHu";
const char* const kQingYiSe = "fan.wh.qingYiSe";
const char* const kJiangYiSe = "fan.wh.jiangYiSe";
const char* const kFengYiSe = "fan.wh.fengYiSe";
const char* const kGangKai = "fan.wh.gangKai";
const char* const kQiangGangHu = "fan.wh.qiangGangHu";
const char* const kHaiDiLao = "fan.wh.haiDiLao";
const char* const kQuanQiuRen = "fan.wh.quanQiuRen";
const char* const kPingHu = "fan.wh.pingHu";

// Above this many openings the doubling is capped anyway.
constexpr int kMaxDoublings = 24;

// Clamps before narrowing, so a total outside the range of int stops at the limit instead of
// wrapping to a wrong sign.
int saturate(std::int64_t v) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(v, Limits::min(), Limits::max()));
}

// The shared search: one histogram and one shape stack, restored after
// every branch; copies are made only for a recorded reading.
struct SetSearch {
    // Refers to the caller's histogram, so each branch must add back exactly what it took.
    std::vector<int>& counts;
    // Stays fixed during the search, while the wildcards still to be placed travel as a parameter.
    // A finished reading has placed them all, so this is its lai zi count.
    int totalWildcards;
    bool firstOnly = false;  // stop at the first reading: only whether one exists matters
    std::vector<MeldShape> stack;
    std::vector<Reading> out;

    bool finished() const { return firstOnly && !out.empty(); }

    int lowestHeld() const {
        for (int k = 0; k < kKinds; ++k)
            if (counts[idx(k)] > 0) return k;
        return -1;
    }

    // Takes realCopies from the histogram; the caller has already deducted the wildcards that fill
    // the rest. The recorded shape names the tile three times whichever copies are wild.
    void pung(int tile, int realCopies, int setsLeft, int wildcards, int pair) {
        counts[idx(tile)] -= realCopies;
        stack.push_back(MeldShape{false, false, tile, {tile, tile, tile}});
        searchSets(setsLeft - 1, wildcards, pair);
        stack.pop_back();
        counts[idx(tile)] += realCopies;
    }

    // Each level settles the lowest held kind, so the sets are formed in one fixed order. That
    // kind must go into a pung or start a chow, since no lower tile is left to pair it with.
    void searchSets(int setsLeft, int wildcards, int pair) {
        // An early stop returns through the normal unwinding, so the histogram is restored in
        // first-only mode too.
        if (finished()) return;
        const int i = lowestHeld();
        if (setsLeft == 0) {
            // A reading uses every tile and every wildcard.
            if (wildcards == 0 && i < 0) out.push_back(Reading{pair, stack, totalWildcards});
            return;
        }
        if (i < 0) {
            // Only wildcards are left, so three of them form a set. They are recorded as a pung of
            // kind 0: one fixed kind gives one reading instead of one for each kind they could
            // stand for.
            if (wildcards >= 3) pung(0, 0, setsLeft, wildcards - 3, pair);
            return;
        }
        // The loop runs over j, the wildcards in the pung. With 2 held and 2 wildcards, j is 1 or
        // 2, using two real copies or one; with 1 held and 1 wildcard, j would start at 2 and no
        // pung is tried.
        const int held = counts[idx(i)];
        for (int j = std::max(0, 3 - held); j <= std::min(wildcards, 3); ++j)
            pung(i, 3 - j, setsLeft, wildcards - j, pair);
        // A start above rank 7 would run past the end of the suit, and the i + 1 and i + 2 lookups
        // would read another suit's counts.
        if (isSuited(i) && tileRank(i) <= 7) {
            const bool hasMiddle = counts[idx(i + 1)] > 0;
            const bool hasTop = counts[idx(i + 2)] > 0;
            // Counts the wildcards the chow needs. Holding 4 and 6 but no 5 gives 1, so the chow
            // 4-5-6 costs one wildcard and takes only the two real tiles.
            const int missing = (hasMiddle ? 0 : 1) + (hasTop ? 0 : 1);
            if (missing <= wildcards) {
                --counts[idx(i)];
                if (hasMiddle) --counts[idx(i + 1)];
                if (hasTop) --counts[idx(i + 2)];
                stack.push_back(MeldShape{true, false, i, {i, i + 1, i + 2}});
                searchSets(setsLeft - 1, wildcards - missing, pair);
                stack.pop_back();
                ++counts[idx(i)];
                if (hasMiddle) ++counts[idx(i + 1)];
                if (hasTop) ++counts[idx(i + 2)];
            }
        }
    }
};

// An empty list fails here, whereas std::all_of alone would accept it.
bool allOf(const std::vector<int>& tiles, bool (*test)(int)) {
    return !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), test);
}

bool windOrGreenOrWhite(int tile) { return isWind(tile) || tile == kGreenDragon || tile == kWhiteDragon; }

WinCheck failed(const char* reason) {
    WinCheck check;
    check.reason = reason;
    return check;
}

}  // namespace

int laiZiFor(int flipTile) {
    // Ids run in blocks of nine per suit: id 4 gives 5, and id 8 gives 0 + 9 % 9 = 0, the first
    // tile of the same suit.
    if (isSuited(flipTile)) return flipTile / 9 * 9 + (flipTile % 9 + 1) % 9;
    // The seven honours wrap the same way: kEast + 6 gives 7 % 7 = 0, which is kEast again.
    if (isHonor(flipTile)) return kEast + (flipTile - kEast + 1) % 7;
    return kNoTile;
}

bool isSpecialKan(const SpecialTiles& special, const Meld& meld) {
    // A special kan shares its meld kind with an ordinary exposed kong, so only its tile tells
    // them apart. The empty test must come before front().
    if (meld.kind != kExposedKong || meld.tiles.empty() || !special.isSpecial(meld.tiles.front())) return false;
    return std::all_of(meld.tiles.begin(), meld.tiles.end(), [&](int t) { return t == meld.tiles.front(); });
}

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{kPengPengHu, kQingYiSe,   kJiangYiSe, kFengYiSe, kGangKai,
                                               kQiangGangHu, kHaiDiLao, kQuanQiuRen, kPingHu};
    return keys;
}

namespace {

// Every reading of the histogram (restored on return), or only the first.
std::vector<Reading> searchReadings(std::vector<int>& histogram, int wildcards, int setsNeeded, bool firstOnly) {
    // Pads a short histogram with zeros, so every lookup below kKinds is valid.
    histogram.resize(kKinds, 0);
    // More than four declared sets make setsNeeded negative, which ends here as no reading.
    if (setsNeeded < 0 || wildcards < 0) return {};
    // With one set declared, three are needed, so real tiles and wildcards must total 3 * 3 + 2 =
    // 11.
    int real = 0;
    for (int k = 0; k < kKinds; ++k) {
        if (histogram[idx(k)] < 0) return {};
        real += histogram[idx(k)];
    }
    // Every tile and wildcard goes into the pair or a set.
    if (real + wildcards != 3 * setsNeeded + 2) return {};

    SetSearch search{histogram, wildcards, firstOnly, {}, {}};
    // Tries each kind as the pair in one way, the one that spends the fewest wildcards: none with
    // two copies held, one with a single copy, two with no copy.
    for (int t = 0; t < kKinds && !search.finished(); ++t) {
        const int held = histogram[idx(t)];
        if (held >= 2) {
            histogram[idx(t)] -= 2;
            search.searchSets(setsNeeded, wildcards, t);
            histogram[idx(t)] += 2;
        } else if (held == 1 && wildcards >= 1) {
            histogram[idx(t)] -= 1;
            search.searchSets(setsNeeded, wildcards - 1, t);
            histogram[idx(t)] += 1;
        } else if (wildcards >= 2) {
            search.searchSets(setsNeeded, wildcards - 2, t);
        }
    }
    // A member of a local object is not moved on return by itself; without std::move the readings
    // would be copied.
    return std::move(search.out);
}

// What the search reads of a seat: the histogram without its lai zi, the
// lai zi count and the sets still needed; blocked while a red dragon or a pi
// zi is held, which leaves no reading at all.
struct SearchInput {
    std::vector<int> counts;
    int wildcards = 0;
    int setsNeeded = 0;
    bool blocked = false;
    std::vector<Meld> sets;  // the melds other than special kans
};

// A red dragon blocks even when it is also the lai zi, because callers look at the blocked flag
// before they use the wildcard count.
bool blocks(const SpecialTiles& special, int tile) { return SpecialTiles::isHongZhong(tile) || special.isPiZi(tile); }

SearchInput searchInput(const SpecialTiles& special, const SeatTiles& seat) {
    SearchInput in;
    in.counts.assign(kKinds, 0);
    for (int t : seat.concealed) {
        in.blocked = in.blocked || blocks(special, t);
        if (special.isLaiZi(t))
            ++in.wildcards;
        else if (isKind(t))
            ++in.counts[idx(t)];
    }
    // Special kans hold no set: the sets still needed come from the other melds.
    for (const Meld& m : seat.melds)
        if (!isSpecialKan(special, m)) in.sets.push_back(m);
    in.setsNeeded = 4 - static_cast<int>(in.sets.size());
    return in;
}

// Adds one tile (a kind) to the input, or takes it back.
void shiftTile(const SpecialTiles& special, SearchInput& in, int tile, int by) {
    if (special.isLaiZi(tile))
        in.wildcards += by;
    else
        in.counts[idx(tile)] += by;
}

// The readings of the seat's tiles plus `tile`, or only the first one.
std::vector<Reading> seatReadings(const SpecialTiles& special, const SeatTiles& seat, int tile, bool firstOnly) {
    SearchInput in = searchInput(special, seat);
    // A tile of -1 means the hand is already complete, so it is neither tested nor added.
    if (in.blocked || (isKind(tile) && blocks(special, tile))) return {};
    if (isKind(tile)) shiftTile(special, in, tile, 1);
    std::vector<Reading> readings = searchReadings(in.counts, in.wildcards, in.setsNeeded, firstOnly);
    const std::vector<MeldShape> declared = meldShapes(in.sets);
    // Found sets plus declared ones come to four, which the all-pungs test in evaluateFans relies
    // on.
    for (Reading& r : readings) r.shapes.insert(r.shapes.end(), declared.begin(), declared.end());
    return readings;
}

}  // namespace

// Takes the histogram by value because the search writes to it; the caller's copy is untouched.
std::vector<Reading> wildcardReadings(std::vector<int> histogram, int wildcards, int setsNeeded) {
    return searchReadings(histogram, wildcards, setsNeeded, false);
}

std::vector<Reading> decompose(const SpecialTiles& special, const SeatTiles& seat, int tile) {
    return seatReadings(special, seat, tile, false);
}

bool hasReading(const SpecialTiles& special, const SeatTiles& seat, int tile) {
    return !seatReadings(special, seat, tile, true).empty();
}

std::vector<int> waitingTiles(const SpecialTiles& special, const SeatTiles& seat) {
    std::vector<int> out;
    // One histogram for all 34 tries: each adds its tile and takes it back.
    SearchInput in = searchInput(special, seat);
    if (in.blocked) return out;
    for (int t = 0; t < kKinds; ++t) {
        // A tile that blocks the hand cannot complete it, whatever shape it would make.
        if (blocks(special, t)) continue;
        // Without a wildcard a tile fits only beside a held copy or a held
        // neighbour within two ranks of its suit.
        if (in.wildcards == 0 && !special.isLaiZi(t) && !nearHeld(in.counts, t)) continue;
        // This step and the one that takes the tile back must stay paired; otherwise later tries
        // would start with an extra tile and fail the total count.
        shiftTile(special, in, t, 1);
        if (!searchReadings(in.counts, in.wildcards, in.setsNeeded, true).empty()) out.push_back(t);
        shiftTile(special, in, t, -1);
    }
    return out;
}

FanEvaluation evaluateFans(const SpecialTiles& special, const SeatTiles& seat, const Reading& reading,
                           const WinContext& context, int tile, bool laiZiHeld) {
    // The suit tests see the held tiles and every meld, special kans included.
    std::vector<int> all = seat.concealed;
    // Counts declared melds that are real sets; special kans add their tiles to the suit tests but
    // nothing here.
    int sets = 0;
    bool concealedKong = false;
    for (const Meld& m : seat.melds) {
        all.insert(all.end(), m.tiles.begin(), m.tiles.end());
        if (isSpecialKan(special, m)) continue;
        ++sets;
        concealedKong = concealedKong || m.kind == kConcealedKong;
    }
    // Testing isSuited first keeps honours away from the suit comparison. A lai zi is judged by
    // its own kind, not by the tile it stands for.
    const bool oneSuit = allOf(all, isSuited) && std::all_of(all.begin(), all.end(), [&](int t) {
                             return tileSuit(t) == tileSuit(all.front());
                         });
    const bool noChow = std::none_of(reading.shapes.begin(), reading.shapes.end(),
                                     [](const MeldShape& s) { return s.isChow; });

    FanEvaluation result;
    // Big fans add up: a one-suit hand of four pungs scores 2.
    auto big = [&](bool holds, const char* key) {
        if (!holds) return;
        addFanKey(result.fans, key);
        ++result.bigFanCount;
    };
    big(reading.shapes.size() == 4 && noChow, kPengPengHu);
    big(oneSuit, kQingYiSe);
    big(allOf(all, isPairOf258), kJiangYiSe);
    big(allOf(all, windOrGreenOrWhite), kFengYiSe);
    big(context.kongDraw, kGangKai);
    big(context.robKong, kQiangGangHu);
    big(context.lastTile, kHaiDiLao);
    // With four sets declared, only the pair is left to complete. The discard must be of the
    // pair's own kind, so a discarded lai zi standing in for the partner of a held plain tile does
    // not count.
    big(!context.selfDrawn && sets == 4 && !concealedKong && isKind(tile) && tile == reading.pair, kQuanQiuRen);

    result.sizeClass = result.bigFanCount > 0 ? kBigHand : kSmallHand;
    if (result.bigFanCount == 0) addFanKey(result.fans, kPingHu);
    // A small hand has no big fan but still reports a total of 1.
    result.fanTotal = result.bigFanCount > 0 ? result.bigFanCount : 1;
    result.laiZiHeld = laiZiHeld;
    return result;
}

WinCheck checkWin(const SpecialTiles& special, const SeatTiles& seat, int seatIndex, int tile,
                  const WinContext& context) {
    if (!isSeat(seatIndex)) return failed("badSeat");
    // The cheap refusals come before the search, and their order decides which reason is reported.
    if (seat.kouCount <= 0) return failed("notOpen");
    const std::vector<Reading> readings = decompose(special, seat, tile);
    if (readings.empty()) return failed("notAShape");
    const std::vector<int> tiles = withExtraTile(seat.concealed, tile);
    // Counts the winning tile too, so one lai zi in hand and another as the winning tile make two
    // and fail the small-hand gate.
    const auto held = std::count_if(tiles.begin(), tiles.end(), [&](int t) { return special.isLaiZi(t); });

    const Reading* best = nullptr;
    FanEvaluation bestValue;
    for (const Reading& reading : readings) {
        FanEvaluation value = evaluateFans(special, seat, reading, context, tile, reading.laiZiCount > 0);
        // A small hand needs a 2-5-8 pair and at most one lai zi.
        if (value.sizeClass == kSmallHand && (!isPairOf258(reading.pair) || held > 1)) continue;
        // The strict comparison keeps the earliest of equal readings, so the result follows the
        // search order, lowest pair first.
        if (best == nullptr || value.bigFanCount > bestValue.bigFanCount) {
            best = &reading;
            bestValue = std::move(value);
        }
    }
    // The shape was complete, but each reading was a small hand that the gate refused.
    if (best == nullptr) return failed("gate");
    WinCheck check;
    check.ok = true;
    check.fans = std::move(bestValue.fans);
    check.fanTotal = bestValue.fanTotal;
    check.sizeClass = bestValue.sizeClass;
    check.bigFanCount = bestValue.bigFanCount;
    check.laiZiHeld = bestValue.laiZiHeld;
    check.reading = *best;
    return check;
}

// Tests with no circumstance set, so a hand that would pass the gate only through a fan such as
// the last tile or a robbed kong is not listed.
std::vector<int> evaluateWinningTile(const SpecialTiles& special, const SeatTiles& seat) {
    std::vector<int> out;
    if (seat.kouCount <= 0) return out;
    // Only a tile that gives a reading can win; the full check weighs the readings.
    for (int t : waitingTiles(special, seat))
        if (checkWin(special, seat, 0, t, WinContext{}).ok) out.push_back(t);
    return out;
}

TileHint winningTileHint(const SpecialTiles& special, const SeatTiles& seat) {
    return firstWinningHint(evaluateWinningTile(special, seat), [&](int t) {
        WinCheck check = checkWin(special, seat, 0, t, WinContext{});
        return TileHint{check.ok, check.fanTotal, std::move(check.fans)};
    });
}

// Two big fans with three openings and no lai zi give 20 << 3 = 160, doubled to 320. A small hand
// with one opening and a lai zi gives 1 << 1 = 2.
int winPoints(const WinCheck& check, int kouCount) {
    if (!check.ok) return 0;
    std::int64_t points = check.sizeClass == kBigHand ? 10LL * check.bigFanCount : 1;
    // The clamp rules out a negative shift and keeps the 64-bit product from overflowing before it
    // is saturated.
    points <<= std::clamp(kouCount, 0, kMaxDoublings);
    if (!check.laiZiHeld) points *= 2;
    return saturate(points);
}

std::optional<WinRecord> settleWin(const SpecialTiles& special, const WinClaim& claim,
                                   std::array<int, kSeats>& scores) {
    WinContext context = claim.context;
    // The claim's own flag overrides the one in the context, so the fans and the payment agree on
    // how the win came.
    context.selfDrawn = claim.selfDrawn;
    // A self-drawn tile is already in the hand; passing it again would make one tile too many and
    // leave no reading.
    const WinCheck check =
        checkWin(special, claim.hand, claim.seat, claim.selfDrawn ? kNoTile : claim.tile, context);
    if (!check.ok) return std::nullopt;
    // Every refusal happens before scores is written, so a failed claim leaves it unchanged.
    if (!claim.selfDrawn && (!isSeat(claim.fromSeat) || claim.fromSeat == claim.seat)) return std::nullopt;

    WinRecord record;
    record.seat = claim.seat;
    record.fromSeat = claim.selfDrawn ? claim.seat : claim.fromSeat;
    record.selfDrawn = claim.selfDrawn;
    record.tile = claim.tile;
    record.fanTotal = check.fanTotal;
    record.points = winPoints(check, claim.hand.kouCount);
    record.sizeClass = check.sizeClass;
    record.bigFanCount = check.bigFanCount;
    record.laiZiHeld = check.laiZiHeld;
    record.kouCount = claim.hand.kouCount;
    // At 20 points a self-drawn win takes 20 from each other seat and gives the winner 60; on a
    // discard only fromSeat pays and the winner gets 20.
    for (int payer = 0; payer < kSeats; ++payer) {
        if (payer == claim.seat || (!claim.selfDrawn && payer != claim.fromSeat)) continue;
        record.deltas[idx(payer)] = saturate(std::int64_t{record.deltas[idx(payer)]} - record.points);
        record.deltas[idx(claim.seat)] = saturate(std::int64_t{record.deltas[idx(claim.seat)]} + record.points);
    }
    for (std::size_t s = 0; s < scores.size(); ++s) scores[s] = saturate(std::int64_t{scores[s]} + record.deltas[s]);
    record.fans = check.fans;
    // Copied after the deltas are applied, so the record carries the new scores.
    record.scoresAfter = scores;
    return record;
}

}  // namespace mahjong::wh
