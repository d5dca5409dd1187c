/*
 * Turns one seat's tiles, melds, flowers and win circumstances into a verdict and a payment. The
 * check splits the hand into every possible reading, values each against the fan table and keeps
 * the highest. Settlement repeats that check, maps the total to a unit and applies the score
 * changes. Nothing is shared between calls: the inputs are read only, and the scores array passed
 * to settlement is the one thing written, after the check has succeeded.
 */
#include "games/mahjong/hk/hk_scoring.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "games/mahjong/common/seat_win.h"

namespace mahjong::hk {
namespace {

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

int saturatingAdd(int a, int b) {
    using Limits = std::numeric_limits<int>;
    // The sum is taken in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 +
    // 32 stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

// The tile facts and counts the fan table reads for one seat.
struct HandFacts {
    bool oneSuit = false;
    bool honours = false;
    bool allHonours = false;
    bool allTerminals = false;
    bool terminalsAndHonours = false;
    int dragonPungs = 0;
    int dragonPairs = 0;
    int windPungs = 0;
    int windPairs = 0;
    bool fourKongs = false;
    bool concealed = true;
};

// Suit and terminal facts come from walking the tiles, while pungs and pairs are counted in
// `full`, which includes the win tile. Counting them from the walked tiles would miss a dragon
// pung completed by the winning discard.
HandFacts factsOf(const ScoreInput& input, const std::vector<int>& full) {
    // The seat's tiles: held (without the win tile) and declared. A win tile
    // always shares its suit and kind with held tiles of the same meld or
    // pair, so leaving it out changes no fact.
    std::vector<int> tiles;
    for (int t : input.concealed)
        if (isKind(t)) tiles.push_back(t);
    for (const Meld& m : input.melds)
        for (int t : m.tiles)
            if (isKind(t)) tiles.push_back(t);

    HandFacts f;
    int suit = -1;
    bool mixedSuits = false;
    bool anySuited = false;
    f.allTerminals = !tiles.empty();
    f.terminalsAndHonours = true;
    for (int t : tiles) {
        if (isSuited(t)) {
            anySuited = true;
            if (suit < 0) suit = tileSuit(t);
            else if (tileSuit(t) != suit) mixedSuits = true;
            if (!isTerminal(t)) f.terminalsAndHonours = false;
        } else {
            f.honours = true;
        }
        if (!isTerminal(t)) f.allTerminals = false;
    }
    f.oneSuit = anySuited && !mixedSuits;
    f.allHonours = !tiles.empty() && !anySuited;

    // Honours form no chows, so three copies in a valid reading are a pung wherever they lie,
    // concealed or declared; >= 3 lets a kong count as one too.
    for (int t = kRedDragon; t <= kWhiteDragon; ++t) {
        if (full[idx(t)] >= 3) ++f.dragonPungs;
        else if (full[idx(t)] == 2) ++f.dragonPairs;
    }
    for (int t = kEast; t < kEast + 4; ++t) {
        if (full[idx(t)] >= 3) ++f.windPungs;
        else if (full[idx(t)] == 2) ++f.windPairs;
    }

    const auto isKongMeld = [](const Meld& m) {
        return m.kind == kExposedKong || m.kind == kConcealedKong || m.kind == kAddedKong;
    };
    f.fourKongs = input.melds.size() == 4 && std::all_of(input.melds.begin(), input.melds.end(), isKongMeld);
    // Concealed kongs do not open the hand, and a seat with no melds passes as well. This is
    // looser than the empty-melds test used for menQing.
    f.concealed = std::all_of(input.melds.begin(), input.melds.end(),
                              [](const Meld& m) { return m.kind == kConcealedKong; });
    return f;
}

// Nine gates: no declared meld and, in one suit, 1 and 9 three times, every
// other rank at least once, fourteen tiles in all and nothing else.
bool isNineGates(const ScoreInput& input, const std::vector<int>& full) {
    if (!input.melds.empty()) return false;
    int total = 0;
    // The total over all kinds rules out stray tiles elsewhere. The required pattern takes 3 + 7 +
    // 3 = 13 tiles, so the fourteenth may be any rank of the same suit.
    for (int k = 0; k < kKinds; ++k) total += full[idx(k)];
    for (int suit = 0; suit < 3; ++suit) {
        int inSuit = 0;
        bool enough = true;
        for (int r = 0; r < 9; ++r) {
            const int n = full[idx(suit * 9 + r)];
            inSuit += n;
            if (n < ((r == 0 || r == 8) ? 3 : 1)) enough = false;
        }
        if (enough && inSuit == 14 && total == 14) return true;
    }
    return false;
}

bool holdsFlower(const std::vector<int>& flowers, int flower) {
    return std::find(flowers.begin(), flowers.end(), flower) != flowers.end();
}

// A set is four consecutive flower numbers beginning at `first`.
bool holdsSet(const std::vector<int>& flowers, int first) {
    for (int k = 0; k < 4; ++k)
        if (!holdsFlower(flowers, first + k)) return false;
    return true;
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        // limit hands
        "fan.hk.shiSanYao", "fan.hk.ziYiSe", "fan.hk.qingYaoJiu", "fan.hk.daSiXi",
        "fan.hk.shiBaLuoHan", "fan.hk.jiuLianBaoDeng",
        // the fan table
        "fan.hk.kanKanHu", "fan.hk.huaYaoJiu", "fan.hk.duiDuiHu", "fan.hk.pingHu",
        "fan.hk.xiaoSiXi", "fan.hk.qingYiSe", "fan.hk.hunYiSe", "fan.hk.menFeng",
        "fan.hk.quanFeng", "fan.hk.daSanYuan", "fan.hk.xiaoSanYuan", "fan.hk.sanYuanPai",
        "fan.hk.ziMo", "fan.hk.gangKai", "fan.hk.qiangGang", "fan.hk.haiDiLaoYue",
        "fan.hk.menQing", "fan.hk.wuHua", "fan.hk.yiTaiHua", "fan.hk.zhengHua",
    };
    return keys;
}

// Counts seats onward from the dealer: with dealer 2, seat 0 is two places on and gets 27 + 2 =
// 29.
int seatWind(int dealer, int seat) { return kEast + seatMod(seat - dealer); }

std::vector<Decomposition> decompose(const ScoreInput& input) {
    std::vector<int> held;
    for (int t : input.concealed)
        if (isKind(t)) held.push_back(t);
    // A discard or robbed tile is still outside the hand and is added here. For a self-drawn win
    // the tile is already among the concealed ones and winTile is none, so it is counted once.
    if (isKind(input.winTile)) held.push_back(input.winTile);
    const std::vector<int> counts = tileHistogram(held);
    std::vector<Decomposition> out;
    // There are four of each kind: a fifth would be a tile from nowhere.
    if (std::any_of(counts.begin(), counts.end(), [](int n) { return n > 4; })) return out;

    const int meldCount = static_cast<int>(input.melds.size());
    const std::vector<MeldShape> declared = meldShapes(input.melds);
    // Declared melds are fixed, so the concealed tiles must supply the pair and the remaining
    // melds: with one declared, 4 - 1 = 3.
    appendStandardReadings(out, counts, 4 - meldCount, declared);
    if (isThirteenOrphans(counts, meldCount, static_cast<int>(held.size()))) {
        Decomposition d;
        d.readingKind = kHkThirteenOrphansReading;
        d.pairTile = kNoTile;
        out.push_back(std::move(d));
    }
    return out;
}

void setLimitHand(FanResult& result, const std::string& key) {
    result.fans.clear();
    addFan(result.fans, key, kLimitFan);
    result.total = kLimitFan;
}

// Limit hands are tested first and return at once; otherwise the entries are added up and capped.
// `histogram` must already include the win tile, since input.winTile is not read here.
FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram) {
    // H: the concealed tiles with the win tile, plus every declared tile.
    std::vector<int> full(kKinds, 0);
    // A histogram shorter than kKinds leaves the missing kinds at zero instead of being read past
    // its end.
    for (int k = 0; k < kKinds && idx(k) < histogram.size(); ++k) full[idx(k)] = histogram[idx(k)];
    for (const Meld& m : input.melds)
        for (int t : m.tiles)
            if (isKind(t)) ++full[idx(t)];
    const HandFacts f = factsOf(input, full);

    const bool standard = reading.readingKind == kHkStandardReading;
    const bool fourMelds = standard && reading.melds.size() == 4;
    const auto chow = [](const MeldShape& m) { return m.isChow; };
    const bool allPungs = fourMelds && std::none_of(reading.melds.begin(), reading.melds.end(), chow);
    const bool allChows = fourMelds && std::all_of(reading.melds.begin(), reading.melds.end(), chow);

    FanResult r;
    // The first matching limit wins, so the order decides the name, not the value. Four wind pungs
    // with a dragon pair are all honours and report ziYiSe; with a suited pair they reach daSiXi.
    const auto limit = [&](const char* key) {
        setLimitHand(r, key);
        return r;
    };
    if (reading.readingKind == kHkThirteenOrphansReading) return limit("fan.hk.shiSanYao");
    if (f.allHonours) return limit("fan.hk.ziYiSe");
    if (allPungs && f.allTerminals) return limit("fan.hk.qingYaoJiu");
    if (allPungs && f.windPungs == 4) return limit("fan.hk.daSiXi");
    if (f.fourKongs) return limit("fan.hk.shiBaLuoHan");
    if (isNineGates(input, full)) return limit("fan.hk.jiuLianBaoDeng");

    std::vector<FanEntry>& fans = r.fans;
    // At most one of the three all-pung entries applies: 8 when nothing is exposed, otherwise 4 if
    // every suited tile is a terminal, or 3 if not.
    const bool kanKan = allPungs && f.concealed;
    if (kanKan) addFan(fans, "fan.hk.kanKanHu", 8);
    if (allPungs && !f.concealed && f.terminalsAndHonours) addFan(fans, "fan.hk.huaYaoJiu", 4);
    if (allPungs && !f.concealed && !f.terminalsAndHonours) addFan(fans, "fan.hk.duiDuiHu", 3);
    if (allChows) addFan(fans, "fan.hk.pingHu", 1);

    // Little four winds stands in for the flush and wind entries.
    const bool littleFourWinds = f.windPungs == 3 && f.windPairs >= 1;
    // Three wind pungs, a wind pair and a chow of one suit score 6 here, not 6 + 3 for the mixed
    // flush as well.
    if (littleFourWinds) {
        addFan(fans, "fan.hk.xiaoSiXi", 6);
    } else {
        if (f.oneSuit && !f.honours) addFan(fans, "fan.hk.qingYiSe", 7);
        if (f.oneSuit && f.honours) addFan(fans, "fan.hk.hunYiSe", 3);
        if (full[idx(seatWind(input.dealer, input.seat))] >= 3) addFan(fans, "fan.hk.menFeng", 1);
        if (isKind(input.prevailingWind) && full[idx(input.prevailingWind)] >= 3) addFan(fans, "fan.hk.quanFeng", 1);
    }

    // The combined dragon entries replace the single ones: two dragon pungs score 5 with a dragon
    // pair, but 1 + 1 without it.
    if (f.dragonPungs == 3) {
        addFan(fans, "fan.hk.daSanYuan", 8);
    } else if (f.dragonPungs == 2 && f.dragonPairs >= 1) {
        addFan(fans, "fan.hk.xiaoSanYuan", 5);
    } else {
        for (int t = kRedDragon; t <= kWhiteDragon; ++t)
            if (full[idx(t)] >= 3) addFan(fans, "fan.hk.sanYuanPai", 1);
    }

    const WinFlags& w = input.flags;
    if (w.selfDrawn) addFan(fans, "fan.hk.ziMo", 1);
    if (w.afterKong) addFan(fans, "fan.hk.gangKai", 1);
    if (w.robKong) addFan(fans, "fan.hk.qiangGang", 1);
    // Taking the last tile as a discard earns nothing here; the entry needs a self-drawn win.
    if (w.selfDrawn && w.lastTile) addFan(fans, "fan.hk.haiDiLaoYue", 1);
    // Any declared meld, even a concealed kong, loses this fan, and a kanKanHu hand does not add
    // it to its 8.
    if (input.melds.empty() && !kanKan) addFan(fans, "fan.hk.menQing", 1);

    const bool anyFlower = std::any_of(input.flowers.begin(), input.flowers.end(), isFlower);
    if (!anyFlower) addFan(fans, "fan.hk.wuHua", 1);
    const int p = seatMod(input.seat - input.dealer);
    int ownFlowers = 0;
    // The flowers form two sets starting at 34 and 38, each with one tile per seat position. With
    // dealer 1, seat 0 has p = 3 and owns 37 and 41. A complete set scores 2 and its own flower is
    // then not counted again.
    for (int first : {kFirstFlower, kFirstFlower + 4}) {
        if (holdsSet(input.flowers, first)) addFan(fans, "fan.hk.yiTaiHua", 2);
        else if (holdsFlower(input.flowers, first + p)) ++ownFlowers;
    }
    if (ownFlowers > 0) addFan(fans, "fan.hk.zhengHua", ownFlowers);

    int sum = 0;
    for (const FanEntry& e : fans) sum += e.value;
    // The cap applies to the total while the entries keep their values, so a concealed all-pung
    // pure flush lists 8 + 7 and more but totals 10.
    r.total = std::min(sum, kLimitFan);
    return r;
}

// Every reading is valued because the same tiles may split into pungs or chows with different
// fans. The best one is copied out before the minimum is tested, so a hand that is too cheap still
// reports its fans.
WinCheck checkWin(const ScoreInput& input) {
    WinCheck check;
    if (!isSeat(input.seat)) {
        check.reason = kBadSeat;
        return check;
    }
    const std::vector<Decomposition> readings = decompose(input);
    if (readings.empty()) {
        check.reason = kNotAShape;
        return check;
    }
    std::vector<int> held;
    for (int t : input.concealed)
        if (isKind(t)) held.push_back(t);
    if (isKind(input.winTile)) held.push_back(input.winTile);
    const std::vector<int> histogram = tileHistogram(held);

    const Decomposition* best = nullptr;
    FanResult bestValue;
    for (const Decomposition& d : readings) {
        FanResult v = evaluateFans(input, d, histogram);
        // The null test accepts the first reading even at 0 fan, and the strict comparison keeps
        // the earlier of two equal ones.
        if (best == nullptr || v.total > bestValue.total) {
            best = &d;
            bestValue = std::move(v);
        }
    }
    check.fans = std::move(bestValue.fans);
    check.total = bestValue.total;
    check.readingKind = best->readingKind;
    check.pairTile = best->pairTile;
    check.melds = best->melds;
    check.ok = check.total >= kMinFan;
    check.reason = check.ok ? "" : kBelowMinFan;
    return check;
}

int unitForFan(int total) {
    static constexpr std::array<int, 8> kUnits{8, 16, 24, 32, 48, 64, 96, 128};
    // The clamp keeps the index within 0..7: 6 fan gives index 3 and unit 32, and 12 fan is
    // treated as 10 and gives 128.
    return kUnits[idx(std::clamp(total, kMinFan, kLimitFan) - kMinFan)];
}

// The changes sum to zero. At unit 16 a self-drawn win takes 32 from each of three seats for 96,
// and a discard win moves 64 from one seat.
std::array<int, kSeats> payments(int winner, int from, bool selfDrawn, int unit) {
    std::array<int, kSeats> delta{};
    if (!winSeatsFit(winner, from, selfDrawn)) return delta;
    if (selfDrawn) {
        for (int s = 0; s < kSeats; ++s)
            if (s != winner) delta[idx(s)] = -2 * unit;
        delta[idx(winner)] = 6 * unit;
    } else {
        delta[idx(from)] = -4 * unit;
        delta[idx(winner)] = 4 * unit;
    }
    return delta;
}

std::optional<WinRecord> settleWin(std::array<int, kSeats>& scores, const ScoreInput& input, int from,
                                   int drawnTile) {
    const bool selfDrawn = input.flags.selfDrawn;
    ScoreInput again = input;
    // The drawn tile is already in the concealed tiles; leaving it here as well would count it
    // twice and spoil the shape.
    if (selfDrawn) again.winTile = kNoTile;
    // A discard win needs someone else to pay; a seat never pays itself.
    if (!selfDrawn && (!isSeat(from) || from == input.seat || !isKind(input.winTile))) return std::nullopt;
    const WinCheck check = checkWin(again);
    if (!check.ok) return std::nullopt;

    WinRecord rec;
    rec.seat = input.seat;
    rec.from = selfDrawn ? input.seat : from;
    rec.selfDrawn = selfDrawn;
    rec.tile = selfDrawn ? drawnTile : input.winTile;
    rec.total = check.total;
    rec.unit = unitForFan(check.total);
    rec.delta = payments(rec.seat, rec.from, selfDrawn, rec.unit);
    rec.fans = check.fans;
    // The record keeps the full payment even if a score saturates, so scoresAfter can then differ
    // from the old score plus delta.
    for (int s = 0; s < kSeats; ++s) scores[idx(s)] = saturatingAdd(scores[idx(s)], rec.delta[idx(s)]);
    rec.scoresAfter = scores;
    return rec;
}

}  // namespace mahjong::hk
