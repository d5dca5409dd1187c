/*
 * Turns a winning seat's tiles into tai, and tai into a payment. Scoring counts the concealed
 * tiles plus the winning tile, lists the readings of the hand, evaluates each against those counts
 * and keeps the best. Settlement starts from that scored win, adds the dealer's extra, builds
 * deltas that sum to zero and books them. The functions share no mutable state.
 */
#include "games/mahjong/tw/tw_scoring.h"

#include <algorithm>
#include <cstddef>

#include "games/mahjong/common/seat_win.h"

namespace mahjong::tw {

namespace {

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

// Facts about the seat's tiles (concealed without the winning tile, plus the
// meld tiles) and the reading.
struct HandFacts {
    bool suited = false;
    bool honours = false;
    bool oneSuit = false;
    bool allTerminals = true;
    bool allPungs = false;
    bool allChows = false;
    int windPungs = 0, windPairs = 0, dragonPungs = 0, dragonPairs = 0;
};

HandFacts handFacts(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& h) {
    HandFacts f;
    std::vector<int> tiles;
    for (int t : input.concealed)
        if (isKind(t)) tiles.push_back(t);
    for (const Meld& m : input.melds) tiles.insert(tiles.end(), m.tiles.begin(), m.tiles.end());
    int suit = -1;
    f.oneSuit = true;
    for (int t : tiles) {
        if (isSuited(t)) {
            f.suited = true;
            if (suit >= 0 && tileSuit(t) != suit) f.oneSuit = false;
            suit = tileSuit(t);
        } else if (isHonor(t)) {
            f.honours = true;
        }
        if (!isTerminal(t)) f.allTerminals = false;
    }
    // oneSuit starts true, so a hand of honours alone would still hold it here; requiring a suited
    // tile clears it.
    f.oneSuit = f.oneSuit && f.suited;
    f.allTerminals = f.allTerminals && !tiles.empty();

    const bool fiveMelds = reading.readingKind == kStandardReading && reading.melds.size() == kWinMelds;
    const auto chows = std::count_if(reading.melds.begin(), reading.melds.end(),
                                     [](const MeldShape& m) { return m.isChow; });
    f.allPungs = fiveMelds && chows == 0;
    f.allChows = fiveMelds && chows == kWinMelds;

    for (int t = kEast; t < kKinds; ++t) {
        const int n = h[idx(t)];
        if (isWind(t)) {
            f.windPungs += n >= 3;
            f.windPairs += n == 2;
        } else {
            f.dragonPungs += n >= 3;
            f.dragonPairs += n == 2;
        }
    }
    return f;
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        "fan.tw.ziYiSe",    "fan.tw.daSiXi",      "fan.tw.qingLaoTou", "fan.tw.wuAnKe",      "fan.tw.pengPengHu",
        "fan.tw.pingHu",    "fan.tw.xiaoSiXi",    "fan.tw.qingYiSe",   "fan.tw.hunYiSe",     "fan.tw.menFeng",
        "fan.tw.quanFeng",  "fan.tw.daSanYuan",   "fan.tw.xiaoSanYuan", "fan.tw.sanYuanPai", "fan.tw.ziMo",
        "fan.tw.gangKai",   "fan.tw.qiangGangHu", "fan.tw.haiDiLaoYue", "fan.tw.menQing",    "fan.tw.huaPai",
        "fan.tw.zhengHua",
    };
    return keys;
}

void setLimitHand(FanResult& result, const std::string& key) {
    result.fans.clear();
    addFan(result.fans, key, kLimitTai);
    result.total = kLimitTai;
}

std::vector<Decomposition> handReadings(const ScoreInput& input) {
    std::vector<int> counts(kKinds, 0);
    for (int t : input.concealed)
        if (isKind(t)) ++counts[idx(t)];
    // A self-drawn tile is already in concealed and winTile is then outside the tile kinds, so the
    // test keeps it from being counted twice.
    if (isKind(input.winTile)) ++counts[idx(input.winTile)];
    const std::vector<MeldShape> declared = meldShapes(input.melds);
    std::vector<Decomposition> out;
    // Declared melds shorten the search: with two declared, the concealed tiles must split into
    // three melds and a pair.
    appendStandardReadings(out, counts, kWinMelds - static_cast<int>(input.melds.size()), declared);
    return out;
}

FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram) {
    FanResult r;
    // H: the histogram handed in plus every meld tile (a kong counts four).
    std::vector<int> h(kKinds, 0);
    for (std::size_t t = 0; t < h.size() && t < histogram.size(); ++t) h[t] = histogram[t];
    for (const Meld& m : input.melds)
        for (int t : m.tiles)
            if (isKind(t)) ++h[idx(t)];
    const HandFacts f = handFacts(input, reading, h);

    // The limit hands are tried in this order and the first match returns, so self-draw, flowers
    // and the other entries below add nothing to its 16 tai.
    if (!f.suited && f.honours) {
        setLimitHand(r, "fan.tw.ziYiSe");
        return r;
    }
    if (f.allPungs && f.windPungs == 4) {
        setLimitHand(r, "fan.tw.daSiXi");
        return r;
    }
    if (f.allPungs && f.allTerminals) {
        setLimitHand(r, "fan.tw.qingLaoTou");
        return r;
    }

    // True for an empty meld list as well. Concealed kongs keep it, while menQing further down
    // needs no declared meld at all.
    const bool concealed = std::all_of(input.melds.begin(), input.melds.end(),
                                       [](const Meld& m) { return m.kind == kConcealedKong; });
    int flowerCount = 0;
    int ownFlowers = 0;
    // The seat's distance from the dealer picks both its wind and its flowers: seat 3 with dealer
    // 1 gives 2, so kEast + 2, kFirstFlower + 2 and kFirstFlower + 6.
    const int p = seatMod(input.seat - input.dealer);
    std::vector<int> allFlowers = input.flowers;
    for (int t : input.concealed)
        if (isFlower(t)) allFlowers.push_back(t);
    for (int t : allFlowers) {
        if (!isFlower(t)) continue;
        ++flowerCount;
        if (t == kFirstFlower + p || t == kFirstFlower + 4 + p) ++ownFlowers;
    }
    const bool littleWinds = f.windPungs == 3 && f.windPairs >= 1;

    if (f.allPungs && concealed) addFan(r.fans, "fan.tw.wuAnKe", 8);
    if (f.allPungs && !concealed) addFan(r.fans, "fan.tw.pengPengHu", 4);
    if (f.allChows && !f.honours && flowerCount == 0) addFan(r.fans, "fan.tw.pingHu", 2);
    if (littleWinds) addFan(r.fans, "fan.tw.xiaoSiXi", 8);
    // Little winds absorb the suit and wind entries: three wind pungs, a wind pair and one suit
    // score 8 here, not 8 + 4 plus wind tai.
    if (!littleWinds) {
        if (f.oneSuit && !f.honours) addFan(r.fans, "fan.tw.qingYiSe", 8);
        if (f.oneSuit && f.honours) addFan(r.fans, "fan.tw.hunYiSe", 4);
        if (h[idx(kEast + p)] >= 3) addFan(r.fans, "fan.tw.menFeng", 1);
        // For the dealer p is 0, so one East pung earns both menFeng and quanFeng, 2 tai.
        if (h[idx(kEast)] >= 3) addFan(r.fans, "fan.tw.quanFeng", 1);
    }
    // The two combined dragon entries replace the single ones. Two dragon pungs without a dragon
    // pair reach the last branch and earn 1 tai each.
    if (f.dragonPungs == 3) {
        addFan(r.fans, "fan.tw.daSanYuan", 8);
    } else if (f.dragonPungs == 2 && f.dragonPairs >= 1) {
        addFan(r.fans, "fan.tw.xiaoSanYuan", 4);
    } else {
        for (int d : {kRedDragon, kGreenDragon, kWhiteDragon})
            if (h[idx(d)] >= 3) addFan(r.fans, "fan.tw.sanYuanPai", 1);
    }
    const WinContext& w = input.flags;
    if (w.selfDrawn) addFan(r.fans, "fan.tw.ziMo", 1);
    if (w.afterKong) addFan(r.fans, "fan.tw.gangKai", 1);
    if (w.robbingKong) addFan(r.fans, "fan.tw.qiangGangHu", 1);
    if (w.selfDrawn && w.lastTileFlag) addFan(r.fans, "fan.tw.haiDiLaoYue", 1);
    if (input.melds.empty()) addFan(r.fans, "fan.tw.menQing", 1);
    if (flowerCount > 0) addFan(r.fans, "fan.tw.huaPai", flowerCount);
    if (ownFlowers > 0) addFan(r.fans, "fan.tw.zhengHua", ownFlowers);

    int total = 0;
    for (const FanEntry& e : r.fans) total += e.value;
    // Only the total is capped; entries worth 33 tai stay listed in full beside a total of 30.
    r.total = std::min(total, kTaiCap);
    return r;
}

ScoredWin scoreWin(const ScoreInput& input) {
    if (!isSeat(input.seat)) return refusedAnswer<ScoredWin>("badSeat");
    ScoredWin best;
    std::vector<int> histogram(kKinds, 0);
    for (int t : input.concealed)
        if (isKind(t)) ++histogram[idx(t)];
    if (isKind(input.winTile)) ++histogram[idx(input.winTile)];
    // Tiles such as 111222333 split into three pungs or three chows, so allPungs and allChows, and
    // the tai resting on them, depend on the reading.
    for (const Decomposition& reading : handReadings(input)) {
        FanResult value = evaluateFans(input, reading, histogram);
        best.keepBetter(std::move(value), reading, [](const FanResult& v) { return v.total; });
    }
    return best;
}

// Not capped here: 30 tai for a dealing winner gives 31, which paymentAmount brings back to 30.
int paidTai(int total, bool winnerDeals) { return total + (winnerDeals ? 1 : 0); }

// 5 tai pay 30 + 50 = 80; 0 tai still pay 30, and the most is 330.
int paymentAmount(int tai) { return kBasePoints + kPointsPerTai * std::clamp(tai, 0, kTaiCap); }

bool settleWin(std::array<int, kSeats>& scores, int winner, int dealer, int from, int tile, bool selfDrawn,
               const ScoredWin& win, WinRecord& record) {
    // Tested before scores or record is touched; it also makes the seats fit to index the deltas
    // below.
    if (!win.ok || !winSeatsFit(winner, from, selfDrawn)) return false;
    WinRecord r = winRecordHead<WinRecord>(winner, from, tile, selfDrawn);
    r.tai = paidTai(win.value.total, winner == seatMod(dealer));
    r.total = r.tai;
    r.amount = paymentAmount(r.tai);
    // At an amount of 80 the winner gains 240 and each other seat loses 80.
    if (selfDrawn) {
        for (int s = 0; s < kSeats; ++s) {
            if (s == winner) continue;
            r.delta[idx(s)] -= r.amount;
            r.delta[idx(winner)] += r.amount;
        }
    } else {
        r.delta[idx(from)] -= r.amount;
        r.delta[idx(winner)] += r.amount;
    }
    return bookWin(scores, std::move(r), win.value.fans, record);
}

}  // namespace mahjong::tw
