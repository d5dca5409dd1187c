/*
 * Turns a win into points and the points into payments. scoreWin takes the readings of a hand,
 * derives Features from each, values them with evaluateFans in "qhp" or evaluateFlowerPoints in
 * "qm", and keeps the best. contracts finds in the declared melds which seats are bound to a seat,
 * and settleWin joins that list with the scored win into a WinRecord. The functions share no
 * mutable state. Dragons are honours in one mode and flowers in the other, so tiles pass
 * isFlowerTile before they count towards a shape.
 */
#include "games/mahjong/sh/sh_scoring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "games/mahjong/gb/gb_rules.h"
#include "games/mahjong/common/seat_win.h"

namespace mahjong::sh {

namespace {

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }
bool isQm(const ScoreInput& input) { return input.knockMode != kModeQhp; }

FanEntry tagged(const std::string& key, int value, const char* tag) { return FanEntry{key, value, tag}; }

// Non-flower tiles left in the hand before the winning tile.
int handTilesBeforeWin(const ScoreInput& input) {
    int n = 0;
    for (int t : input.concealed)
        if (isKind(t) && !isFlowerTile(t, input.knockMode)) ++n;
    // A self-drawn win already holds the drawn tile in concealed, so that tile is taken off again:
    // 2 held tiles give 1. On a discard win, 1 held tile gives 1 as it stands.
    return input.flags.selfDrawn ? n - 1 : n;
}

// A concealed kong takes no tile from another seat, so it must not count towards a contract.
bool isClaimed(const Meld& m) { return m.kind != kConcealedKong; }

}  // namespace

bool isFlowerTile(int tile, int knockMode) { return isFlower(tile) || (knockMode != kModeQhp && isDragon(tile)); }

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        "fan.sh.fengPeng",  "fan.sh.fengYiSe",    "fan.sh.hunPeng",  "fan.sh.hunYiSe",     "fan.sh.qingPeng",
        "fan.sh.qingYiSe",  "fan.sh.pengPengHu",  "fan.sh.liangHua", "fan.sh.quanQiuRen",  "fan.sh.heJi",
        "fan.sh.huaShu",    "fan.sh.menQianQing", "fan.sh.gangKai",  "fan.sh.daDiaoChe",   "fan.sh.dianShu",
        "fan.sh.leZiFengDing",
    };
    return keys;
}

std::vector<Decomposition> handReadings(const ScoreInput& input) {
    std::vector<int> held;
    for (int t : input.concealed)
        if (isKind(t) && !isFlowerTile(t, input.knockMode)) held.push_back(t);
    // A self-drawn win has a winTile outside the tile kinds, so its tile, already in concealed, is
    // not added twice.
    if (isKind(input.winTile) && !isFlowerTile(input.winTile, input.knockMode)) held.push_back(input.winTile);
    // The national-standard splitter lists the same standard readings, plus
    // special shapes this rule set does not know.
    std::vector<Decomposition> out = gb::decomposeTiles(held, input.melds);
    std::erase_if(out, [](const Decomposition& d) { return d.readingKind != kStandardReading; });
    return out;
}

int flowerTileCount(const ScoreInput& input) {
    int n = 0;
    for (int t : input.flowers) n += isFlowerTile(t, input.knockMode);
    for (int t : input.concealed) n += isFlowerTile(t, input.knockMode);
    return n;
}

Features readingFeatures(const ScoreInput& input, const Decomposition& reading) {
    Features f;
    std::vector<int> tiles;
    // The pair weighs as much as the sets: a pair of winds beside four sets of one suit makes the
    // hand mixed.
    if (isKind(reading.pairTile)) tiles.assign(2, reading.pairTile);
    for (const MeldShape& m : reading.melds) tiles.insert(tiles.end(), m.tiles.begin(), m.tiles.end());
    int suit = -1;
    bool sameSuit = true;
    for (int t : tiles) {
        if (!isKind(t) || isFlowerTile(t, input.knockMode)) continue;
        if (isSuited(t)) {
            f.suited = true;
            // Each suited tile is compared with the suited tile before it. sameSuit never returns
            // to true, so one change of suit anywhere is enough.
            if (suit >= 0 && tileSuit(t) != suit) sameSuit = false;
            suit = tileSuit(t);
        } else {
            f.honours = true;
        }
    }
    // sameSuit stays true when there are no suited tiles, so without the test of f.suited a hand
    // of honours alone would pass as one suit.
    f.oneSuit = f.suited && sameSuit;
    f.honoursOnly = f.honours && !f.suited;
    f.allPungs = reading.melds.size() == 4 &&
                 std::none_of(reading.melds.begin(), reading.melds.end(), [](const MeldShape& m) { return m.isChow; });
    return f;
}

FanResult evaluateFans(const ScoreInput& input, const Features& f) {
    FanResult r;
    r.flowerTiles = flowerTileCount(input);
    struct Row {
        bool applies;
        const char* key;
        int value;
    };
    // The first row that applies becomes the base, so a narrower shape must stand before the wider
    // ones it belongs to. One suit with honours in four pungs matches hunPeng, hunYiSe and
    // pengPengHu; the order gives it 40 instead of 20.
    const Row rows[] = {
        {f.honoursOnly && f.allPungs, "fan.sh.fengPeng", 80},
        {f.honoursOnly, "fan.sh.fengYiSe", 40},
        {f.honours && f.oneSuit && f.allPungs, "fan.sh.hunPeng", 40},
        {f.honours && f.oneSuit, "fan.sh.hunYiSe", 20},
        {!f.honours && f.oneSuit && f.allPungs, "fan.sh.qingPeng", 80},
        {!f.honours && f.oneSuit, "fan.sh.qingYiSe", 40},
        {f.allPungs, "fan.sh.pengPengHu", 20},
    };
    const Row* base = nullptr;
    for (const Row& row : rows) {
        if (row.applies) {
            base = &row;
            break;
        }
    }
    if (base == nullptr) {
        // Two suits with a chow among the sets match no row, for example. The -1 makes scoreWin
        // drop the reading.
        r.total = -1;
        return r;
    }
    r.fans.push_back(tagged(base->key, base->value, "base"));
    const int bonus = 2 * r.flowerTiles;
    if (r.flowerTiles > 0) r.fans.push_back(tagged("fan.sh.liangHua", bonus, "flowerBonus"));
    const bool openFour = input.melds.size() == 4 &&
                          std::none_of(input.melds.begin(), input.melds.end(),
                                       [](const Meld& m) { return m.kind == kConcealedKong; });
    // Needs one tile left in hand, a win on another seat's tile and four claimed melds; a
    // concealed kong among them forfeits the extra.
    const int extra = (!input.flags.selfDrawn && handTilesBeforeWin(input) == 1 && openFour) ? 20 : 0;
    if (extra > 0) r.fans.push_back(tagged("fan.sh.quanQiuRen", extra, "extra"));
    // A base of 20 with 3 flower tiles and the extra gives 20 + 6 + 20 = 46 points, while total
    // keeps only the 20.
    r.points = base->value + bonus + extra;
    r.fans.push_back(tagged("fan.sh.heJi", r.points, "total"));
    r.total = base->value;
    return r;
}

FanResult evaluateFlowerPoints(const ScoreInput& input, const Features& f) {
    FanResult r;
    r.flowerTiles = flowerTileCount(input);
    int count = r.flowerTiles > 0 ? r.flowerTiles : kNoFlowerCount;
    // Only declared melds add to the count, so a wind triplet still in hand adds nothing. A kong
    // of winds counts as a kong alone, because windPung asks for kPung.
    for (const Meld& m : input.melds) {
        const bool windPung = m.kind == kPung && !m.tiles.empty() && isWind(m.tiles.front());
        if (windPung) count += 1;
        if (m.kind == kConcealedKong) count += 2;
        if (m.kind == kExposedKong || m.kind == kAddedKong) count += 1;
    }
    // Every win adds 2, so a hand without flowers, wind pungs or kongs stands at 10 + 2 = 12.
    count += 2;
    r.flowerCount = count;
    r.fans.push_back(tagged("fan.sh.huaShu", count, "flowerCount"));

    const bool single = handTilesBeforeWin(input) == 1;
    const bool openFour = input.melds.size() == 4 &&
                          std::none_of(input.melds.begin(), input.melds.end(),
                                       [](const Meld& m) { return m.kind == kConcealedKong; });
    struct Row {
        bool applies;
        const char* key;
        int factor;
    };
    // Each row that applies multiplies, unlike the single base of evaluateFans. The two suit rows
    // exclude each other through f.honours, and the last two rows split the single-tile case
    // between them.
    const Row rows[] = {
        {f.honours && f.oneSuit, "fan.sh.hunYiSe", 2},
        {!f.honours && f.oneSuit, "fan.sh.qingYiSe", 4},
        {f.allPungs, "fan.sh.pengPengHu", 2},
        {input.melds.empty(), "fan.sh.menQianQing", 2},
        {input.flags.afterKong, "fan.sh.gangKai", 2},
        {single && !input.flags.selfDrawn && openFour, "fan.sh.quanQiuRen", 2},
        {single && !(!input.flags.selfDrawn && openFour), "fan.sh.daDiaoChe", 2},
    };
    int mult = 1;
    for (const Row& row : rows) {
        if (!row.applies) continue;
        mult *= row.factor;
        r.fans.push_back(tagged(row.key, row.factor, "mult"));
    }
    r.multiplier = mult;
    r.total = mult;
    // A count of 12 with two factors of 2 gives 480 and stays; a third factor of 2 gives 960 and
    // is cut to 500. Exactly 500 is not marked as capped.
    const std::int64_t raw = static_cast<std::int64_t>(count) * mult * 10;
    r.capped = raw > kPointsCap;
    r.points = r.capped ? kPointsCap : static_cast<int>(raw);
    r.fans.push_back(tagged("fan.sh.dianShu", r.points, "points"));
    if (r.capped) r.fans.push_back(tagged("fan.sh.leZiFengDing", kPointsCap, "capped"));
    return r;
}

ScoredWin scoreWin(const ScoreInput& input) {
    if (!isSeat(input.seat)) return refusedAnswer<ScoredWin>("badSeat");
    ScoredWin best;
    // Tested before the shape, so a seat that has not knocked gets "notKnocked" even when its
    // tiles form no win.
    if (isQm(input) && !input.knocked) {
        best.reason = "notKnocked";
        return best;
    }
    const std::vector<Decomposition> readings = handReadings(input);
    if (readings.empty()) return best;  // "notAShape"
    for (const Decomposition& reading : readings) {
        const Features f = readingFeatures(input, reading);
        FanResult value = isQm(input) ? evaluateFlowerPoints(input, f) : evaluateFans(input, f);
        if (!isQm(input) && value.total < 0) continue;
        best.keepBetter(std::move(value), reading, [](const FanResult& v) { return v.points; });
    }
    // There were readings but none was kept. This takes "qhp", since evaluateFlowerPoints rejects
    // no shape.
    if (!best.ok) best.reason = "notAllowedShape";
    return best;
}

std::vector<Contract> contracts(const std::array<std::vector<Meld>, kSeats>& melds, int seat) {
    std::vector<Contract> out;
    if (!isSeat(seat)) return out;
    auto claimedFrom = [&](int claimer, int source) {
        return std::count_if(melds[idx(claimer)].begin(), melds[idx(claimer)].end(),
                             [&](const Meld& m) { return isClaimed(m) && m.fromSeat == source; });
    };
    for (int i = 0; i < kSeats; ++i)
        if (i != seat && claimedFrom(seat, i) >= kContractClaims) out.push_back({i, 0});
    for (int j = 0; j < kSeats; ++j) {
        // A seat bound both ways is listed once, with direction 0, because the first loop has
        // already entered it. Direction 0 entries therefore lead the list, which decides the
        // firstContractSeat of settleWin.
        if (j == seat || std::any_of(out.begin(), out.end(), [&](const Contract& c) { return c.seat == j; })) continue;
        if (claimedFrom(j, seat) >= kContractClaims) out.push_back({j, 1});
    }
    return out;
}

bool settleWin(std::array<int, kSeats>& scores, int winner, int from, int tile, bool selfDrawn,
               const ScoredWin& win, const std::vector<Contract>& contractList, WinRecord& record) {
    // Until bookWin only local values change, so this refusal leaves scores and record as they
    // were.
    if (!win.ok || !winSeatsFit(winner, from, selfDrawn)) return false;
    std::vector<int> contracted;
    std::vector<int> directions;
    for (const Contract& c : contractList) {
        // A seat listed twice, the winner or a seat off the table pays nothing extra.
        if (!isSeat(c.seat) || c.seat == winner ||
            std::find(contracted.begin(), contracted.end(), c.seat) != contracted.end())
            continue;
        contracted.push_back(c.seat);
        directions.push_back(c.direction);
    }
    WinRecord r = winRecordHead<WinRecord>(winner, from, tile, selfDrawn);
    r.total = win.value.total;
    r.points = win.value.points;
    r.flowerTiles = win.value.flowerTiles;
    r.flowerCount = win.value.flowerCount;
    r.multiplier = win.value.multiplier;
    r.capped = win.value.capped;
    const int b = r.points;
    // Each call takes from one seat what it gives the winner, so delta sums to zero whichever
    // branch runs.
    auto pay = [&](int payer, int amount) {
        r.delta[idx(payer)] -= amount;
        r.delta[idx(winner)] += amount;
    };
    if (contracted.empty()) {
        r.contractKind = kNoContract;
        if (selfDrawn) {
            for (int s = 0; s < kSeats; ++s)
                if (s != winner) pay(s, b);
        } else {
            pay(from, b);
        }
    } else if (selfDrawn) {
        r.contractKind = kContractSelfDrawn;
        // With b = 50 each contracted seat pays 250 and the remaining seats pay nothing.
        for (int s : contracted) pay(s, 5 * b);
    } else if (std::find(contracted.begin(), contracted.end(), from) != contracted.end()) {
        r.contractKind = kContractDiscarder;
        pay(from, 2 * b);
    } else {
        r.contractKind = kContractThirdSeat;
        pay(from, b);
        // The discarder is not in contracted on this branch, so nobody pays twice. With b = 50 and
        // one contracted seat the winner receives 100.
        for (int s : contracted) pay(s, b);
    }
    // Has to be read before contracted is moved into the record.
    r.firstContractSeat = contracted.empty() ? -1 : contracted.front();
    r.contractSeats = std::move(contracted);
    r.contractDirections = std::move(directions);
    return bookWin(scores, std::move(r), win.value.fans, record);
}

}  // namespace mahjong::sh
