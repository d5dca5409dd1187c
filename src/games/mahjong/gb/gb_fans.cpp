/*
 * Turns a winning hand into the list of fans it scores and their total. evaluateFans gathers the
 * facts of the table into one FanInput, evaluates it once for each reading of the tiles and keeps
 * the highest total. For a reading, deriveFacts sorts melds and tiles into lists and counts, the
 * detection functions append the fans they recognise, overlapping ones included, and
 * removeImpliedFans then strikes those that another fan implies. The fallback fan is decided only
 * after that step, because it depends on what is left.
 */
#include "games/mahjong/gb/gb_fans.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace mahjong::gb {
namespace {

// What one detection derives from its input before testing the fans.
struct ReadingFacts {
    std::vector<int> all;        // hand tiles, then every declared meld tile
    std::vector<int> allCounts;  // counts of `all`, kinds 0..33
    // Both lists point into FanInput::melds, so the facts are valid only while that input is alive
    // and its melds are unchanged. Kongs are listed here among the pungs.
    std::vector<const MeldShape*> pungs;
    std::vector<const MeldShape*> chows;
    std::vector<std::pair<int, int>> chowSuitRank;      // (suit, rank of first tile)
    std::vector<std::pair<int, int>> waitChowSuitRank;  // the same, concealed part only
    // Counts the suited suits only; honours are tracked by hasHonor.
    int suitsPresent = 0;
    bool hasHonor = false;
    int kongs = 0;
    int concealedKongs = 0;
    // Kongs of the reading that are not declared as concealed ones.
    int exposedKongs = 0;
    int concealedPungs = 0;
};

// True for an empty list, as are the other all_of tests here; callers that could meet an empty
// list have to guard against it.
bool everyTile(const std::vector<int>& tiles, bool (*test)(int)) { return std::all_of(tiles.begin(), tiles.end(), test); }

bool rankIn(int tile, int low, int high) { return isSuited(tile) && tileRank(tile) >= low && tileRank(tile) <= high; }

bool meldHolds(const MeldShape& m, bool (*test)(int)) { return std::any_of(m.tiles.begin(), m.tiles.end(), test); }

bool isSuitedFive(int t) { return isSuited(t) && tileRank(t) == 5; }

// The tiles printed in green alone: the green dragon and bamboo 2, 3, 4, 6 and 8, bamboo being
// suit 1.
bool isGreenTile(int t) {
    if (t == kGreenDragon) return true;
    if (tileSuit(t) != 1) return false;
    const int r = tileRank(t);
    return r == 2 || r == 3 || r == 4 || r == 6 || r == 8;
}

// Tiles whose face looks the same upside down: the white dragon, seven of the circles (suit 2) and
// six of the bamboos (suit 1). The rank is used only once the suit has matched, so its value for
// an honour does not matter.
bool isReversibleTile(int t) {
    if (t == kWhiteDragon) return true;
    const int r = tileRank(t);
    if (tileSuit(t) == 2) return r == 1 || r == 2 || r == 3 || r == 4 || r == 5 || r == 8 || r == 9;
    if (tileSuit(t) == 1) return r == 2 || r == 4 || r == 5 || r == 6 || r == 8 || r == 9;
    return false;
}

ReadingFacts deriveFacts(const FanInput& in) {
    ReadingFacts f;
    f.all = in.handTiles;
    const std::vector<Meld> none;
    const std::vector<Meld>& declared = in.declaredMelds ? *in.declaredMelds : none;
    for (const Meld& m : declared) f.all.insert(f.all.end(), m.tiles.begin(), m.tiles.end());
    f.allCounts = tileHistogram(f.all);

    // A reading is taken to list the melds formed from concealed tiles first and the declared ones
    // after them. With four melds of which one is declared, indices 0 to 2 are concealed. Another
    // order would let waitFans credit the winning tile to a declared chow. If there are fewer
    // melds than declared ones, the subtraction would wrap around, so all of them then count as
    // concealed.
    const std::size_t concealedMelds =
        in.melds.size() >= declared.size() ? in.melds.size() - declared.size() : in.melds.size();
    for (std::size_t i = 0; i < in.melds.size(); ++i) {
        const MeldShape& m = in.melds[i];
        if (m.isChow) {
            f.chows.push_back(&m);
            f.chowSuitRank.emplace_back(tileSuit(m.firstTile), tileRank(m.firstTile));
            if (i < concealedMelds) f.waitChowSuitRank.emplace_back(tileSuit(m.firstTile), tileRank(m.firstTile));
        } else {
            // Everything that is not a chow lands here, so the pung fans also see kongs, while the
            // counter below keeps the kongs apart.
            f.pungs.push_back(&m);
        }
        if (isKongShape(m)) ++f.kongs;
    }
    std::set<int> suits;
    for (int t : f.all) {
        if (isSuited(t)) suits.insert(tileSuit(t));
        if (isHonor(t)) f.hasHonor = true;
    }
    f.suitsPresent = static_cast<int>(suits.size());
    for (const Meld& m : declared)
        if (m.kind == kConcealedKong) ++f.concealedKongs;
    f.exposedKongs = f.kongs - f.concealedKongs;

    for (const MeldShape* p : f.pungs) {
        bool exposed = false;
        for (const Meld& m : declared) {
            // Chows are passed over because a declared chow may begin with the same tile as the
            // pung, and stopping at it would hide the declared pung that follows. The first other
            // meld on that tile settles the question.
            if (m.tiles.empty() || m.tiles.front() != p->firstTile || m.kind == kChow) continue;
            exposed = m.kind == kPung || m.kind == kExposedKong || m.kind == kAddedKong;
            break;
        }
        if (!exposed) ++f.concealedPungs;
    }
    return f;
}

int countChows(const ReadingFacts& f, int suit, int rank) {
    return static_cast<int>(std::count(f.chowSuitRank.begin(), f.chowSuitRank.end(), std::make_pair(suit, rank)));
}

bool hasChow(const ReadingFacts& f, int suit, int rank) { return countChows(f, suit, rank) > 0; }

bool hasPung(const ReadingFacts& f, int tile) {
    return std::any_of(f.pungs.begin(), f.pungs.end(), [&](const MeldShape* p) { return p->firstTile == tile; });
}

// The longest run of consecutive ranks among the suit's pung-list entries.
int longestPungRun(const ReadingFacts& f, int suit) {
    // The set sorts the ranks and drops repeats, which the scan below relies on. Pungs of 2, 3, 4
    // and 7 give run lengths 1, 2, 3 and 1, so the result is 3.
    std::set<int> ranks;
    for (const MeldShape* p : f.pungs)
        if (isSuited(p->firstTile) && tileSuit(p->firstTile) == suit) ranks.insert(tileRank(p->firstTile));
    int best = 0, run = 0, prev = -10;
    for (int r : ranks) {
        run = r == prev + 1 ? run + 1 : 1;
        best = std::max(best, run);
        prev = r;
    }
    return best;
}

// Chows of ranks r .. r + length - 1 in one suit, for some r.
bool hasChowSteps(const ReadingFacts& f, int suit, int length) {
    // A chow starts at rank 7 at the latest, so four steps can begin at ranks 1 to 4 and three
    // steps at ranks 1 to 5.
    for (int r = 1; r + length - 1 <= 7; ++r) {
        bool all = true;
        for (int i = 0; i < length && all; ++i) all = hasChow(f, suit, r + i);
        if (all) return true;
    }
    return false;
}

void handKindFans(const FanInput& in, std::vector<FanEntry>& fans) {
    if (in.readingKind == kThirteenOrphansReading) addFanTimes(fans, "fan.gb.shiSanYao", 88, 1);
    if (in.readingKind == kSevenPairsReading) addFanTimes(fans, "fan.gb.qiDui", 24, 1);
    if (in.readingKind == kQiXingBuKaoReading) addFanTimes(fans, "fan.gb.qiXingBuKao", 24, 1);
    if (in.readingKind == kQuanBuKaoReading) addFanTimes(fans, "fan.gb.quanBuKao", 12, 1);
    if (in.readingKind == kZuHeLongReading) addFanTimes(fans, "fan.gb.zuHeLong", 12, 1);
    // Seven pairs also score as consecutive when they are seven different kinds of one suit with
    // neighbouring ranks. Pairs of 2 to 8 give low 2, high 8 and 7 kinds, and 8 - 2 = 6 leaves no
    // gap. A kind held four times fails the test for exactly two copies. Since qiDui has been
    // added already, the implications remove it again when this fan is found.
    if (in.readingKind == kSevenPairsReading) {
        int suit = -1, low = 99, high = -1, kinds = 0;
        bool shifted = true;
        for (int k = 0; k < kKinds && shifted; ++k) {
            const int c = in.handCounts[static_cast<std::size_t>(k)];
            if (c == 0) continue;
            if (c != 2 || !isSuited(k) || (suit >= 0 && tileSuit(k) != suit)) shifted = false;
            suit = tileSuit(k);
            low = std::min(low, tileRank(k));
            high = std::max(high, tileRank(k));
            ++kinds;
        }
        if (shifted && kinds == 7 && high - low == 6) addFanTimes(fans, "fan.gb.lianQiDui", 88, 1);
    }
}

// Larger and smaller fans are added side by side and sorted out later. Three wind pungs with a
// pair of the fourth wind add xiaoSiXi for 64 and sanFengKe for 12, and removeImpliedFans strikes
// the 12.
void honorPungFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    int winds = 0, dragons = 0;
    for (const MeldShape* p : f.pungs) {
        if (isWind(p->firstTile)) ++winds;
        if (isDragon(p->firstTile)) ++dragons;
    }
    if (winds == 4)
        addFanTimes(fans, "fan.gb.daSiXi", 88, 1);
    else if (winds == 3 && isWind(in.pairTile))
        addFanTimes(fans, "fan.gb.xiaoSiXi", 64, 1);
    if (dragons == 3)
        addFanTimes(fans, "fan.gb.daSanYuan", 88, 1);
    else if (dragons == 2 && isDragon(in.pairTile))
        addFanTimes(fans, "fan.gb.xiaoSanYuan", 64, 1);
    if (winds == 3) addFanTimes(fans, "fan.gb.sanFengKe", 12, 1);
    if (dragons == 2) addFanTimes(fans, "fan.gb.shuangJianKe", 6, 1);
    // Two dragon pungs make this a single entry of 2 * 2 = 4, which shuangJianKe then removes in
    // favour of its own 6.
    addFanTimes(fans, "fan.gb.jianKe", 2, dragons);
    for (const MeldShape* p : f.pungs) {
        // Two separate tests, so a pung of a wind that is both prevailing and the seat's own
        // scores 2 + 2.
        if (p->firstTile == in.prevailingWind) addFanTimes(fans, "fan.gb.quanFengKe", 2, 1);
        if (p->firstTile == in.seatWind) addFanTimes(fans, "fan.gb.menFengKe", 2, 1);
    }
}

// These fans read the whole hand, declared melds included. qingYiSe and wuZi are both found for a
// hand of one suit without honours; the implications leave only the first.
void suitFans(const ReadingFacts& f, std::vector<FanEntry>& fans) {
    const int s = f.suitsPresent;
    if (s == 1 && !f.hasHonor) addFanTimes(fans, "fan.gb.qingYiSe", 24, 1);
    if (s == 1 && f.hasHonor) addFanTimes(fans, "fan.gb.hunYiSe", 6, 1);
    if (s == 2 && !f.hasHonor) addFanTimes(fans, "fan.gb.queYiMen", 1, 1);
    if (!f.hasHonor) addFanTimes(fans, "fan.gb.wuZi", 1, 1);
    if (s == 0) addFanTimes(fans, "fan.gb.ziYiSe", 64, 1);
}

void terminalFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    const auto& all = f.all;
    if (everyTile(all, isTerminal)) addFanTimes(fans, "fan.gb.qingYaoJiu", 64, 1);
    if (everyTile(all, isTerminalOrHonor) && f.hasHonor) addFanTimes(fans, "fan.gb.hunYaoJiu", 32, 1);
    // An honour fails every range, because rankIn accepts suited tiles only. Ranges may nest: a
    // hand of ranks 7 to 9 also passes 6 to 9, and the implications drop daYuWu beside quanDa.
    auto allRanks = [&](int low, int high) {
        return std::all_of(all.begin(), all.end(), [&](int t) { return rankIn(t, low, high); });
    };
    if (allRanks(7, 9)) addFanTimes(fans, "fan.gb.quanDa", 24, 1);
    if (allRanks(4, 6)) addFanTimes(fans, "fan.gb.quanZhong", 24, 1);
    if (allRanks(1, 3)) addFanTimes(fans, "fan.gb.quanXiao", 24, 1);
    if (allRanks(6, 9)) addFanTimes(fans, "fan.gb.daYuWu", 12, 1);
    if (allRanks(1, 4)) addFanTimes(fans, "fan.gb.xiaoYuWu", 12, 1);
    if (allRanks(2, 8)) addFanTimes(fans, "fan.gb.duanYao", 2, 1);
    // Readings such as seven pairs have no melds, and all_of over an empty list is true, so
    // without this guard the two fans below would need no more than a fitting pair tile.
    const bool hasMelds = !in.melds.empty();
    if (hasMelds && isSuitedFive(in.pairTile) &&
        std::all_of(in.melds.begin(), in.melds.end(), [](const MeldShape& m) { return meldHolds(m, isSuitedFive); }))
        addFanTimes(fans, "fan.gb.quanDaiWu", 16, 1);
    if (hasMelds && isTerminalOrHonor(in.pairTile) &&
        std::all_of(in.melds.begin(), in.melds.end(),
                    [](const MeldShape& m) { return meldHolds(m, isTerminalOrHonor); }))
        addFanTimes(fans, "fan.gb.quanDaiYao", 4, 1);
    if (everyTile(all, isGreenTile)) addFanTimes(fans, "fan.gb.lvYiSe", 88, 1);
    if (everyTile(all, isReversibleTile)) addFanTimes(fans, "fan.gb.tuiBuDao", 8, 1);
    if (in.readingKind == kStandardReading && f.suitsPresent == 1 && !f.hasHonor && !all.empty()) {
        // Least copies of ranks 1 to 9: 3 + 7 * 1 + 3 = 13 tiles, so a hand of 14 has one tile to
        // spare, whose rank is free. The conditions above ensure that all tiles share one suit,
        // which is why the first tile is enough to find the base index.
        static constexpr int kNeed[9] = {3, 1, 1, 1, 1, 1, 1, 1, 3};
        const int base = tileSuit(all.front()) * 9;
        bool gates = true;
        for (int r = 0; r < 9 && gates; ++r) gates = f.allCounts[static_cast<std::size_t>(base + r)] >= kNeed[r];
        if (gates) addFanTimes(fans, "fan.gb.jiuLian", 88, 1);
    }
}

void pungFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    if (!in.melds.empty() && f.chows.empty()) addFanTimes(fans, "fan.gb.pengPengHe", 6, 1);
    if (f.pungs.size() == 4 && std::all_of(f.pungs.begin(), f.pungs.end(), [](const MeldShape* p) {
            return isSuited(p->firstTile) && tileRank(p->firstTile) % 2 == 0;
        }))
        addFanTimes(fans, "fan.gb.quanShuangKe", 24, 1);
    if (f.concealedPungs == 4) addFanTimes(fans, "fan.gb.siAnKe", 64, 1);
    if (f.concealedPungs == 3) addFanTimes(fans, "fan.gb.sanAnKe", 16, 1);
    if (f.concealedPungs == 2) addFanTimes(fans, "fan.gb.shuangAnKe", 2, 1);
    // The kong fans overlap on purpose. Two concealed kongs add shuangAnGang for 6 here and anGang
    // for 2 * 2 = 4 below; the implications then remove anGang, so the hand keeps 6. One kong of
    // each sort adds 5, 1 and 2 and keeps the 5.
    if (f.concealedKongs == 2) addFanTimes(fans, "fan.gb.shuangAnGang", 6, 1);
    if (f.exposedKongs == 2) addFanTimes(fans, "fan.gb.shuangMingGang", 4, 1);
    if (f.concealedKongs == 1 && f.exposedKongs == 1) addFanTimes(fans, "fan.gb.mingAnGang", 5, 1);
    if (f.kongs == 4) addFanTimes(fans, "fan.gb.siGang", 88, 1);
    if (f.kongs == 3) addFanTimes(fans, "fan.gb.sanGang", 32, 1);
    addFanTimes(fans, "fan.gb.mingGang", 1, f.exposedKongs);
    addFanTimes(fans, "fan.gb.anGang", 2, f.concealedKongs);
    // Counts pairs of pungs with equal rank in different suits. Pungs of 5 in all three suits form
    // three such pairs, and four pungs can reach three pairs in no other way, so a count of 3
    // identifies sanTongKe. The entry of 2 * 3 = 6 for the pairs is then removed by it.
    int sameRankPairs = 0;
    for (std::size_t i = 0; i < f.pungs.size(); ++i)
        for (std::size_t j = i + 1; j < f.pungs.size(); ++j) {
            const int a = f.pungs[i]->firstTile, b = f.pungs[j]->firstTile;
            if (isSuited(a) && isSuited(b) && tileSuit(a) != tileSuit(b) && tileRank(a) == tileRank(b))
                ++sameRankPairs;
        }
    addFanTimes(fans, "fan.gb.shuangTongKe", 2, sameRankPairs);
    if (sameRankPairs == 3) addFanTimes(fans, "fan.gb.sanTongKe", 16, 1);
    const auto terminalPungs = std::count_if(f.pungs.begin(), f.pungs.end(),
                                             [](const MeldShape* p) { return isTerminalOrHonor(p->firstTile); });
    addFanTimes(fans, "fan.gb.yaoJiuKe", 1, static_cast<int>(terminalPungs));
    // Looks for a kind with all four copies in the hand that are not together in a kong, for
    // example a pung of 5 and a chow 5-6-7. The search ends at the first such kind, so the fan is
    // added once at most.
    bool hog = false;
    for (int k = 0; k < kKinds && !hog; ++k) {
        if (f.allCounts[static_cast<std::size_t>(k)] != 4) continue;
        hog = std::none_of(in.melds.begin(), in.melds.end(),
                           [&](const MeldShape& m) { return isKongShape(m) && m.firstTile == k; });
    }
    if (hog) addFanTimes(fans, "fan.gb.siGuiYi", 2, 1);
}

void chowFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    const auto& sr = f.chowSuitRank;
    // Groups equal chows, keyed by suit and first rank. Chows 1-2-3 twice in one suit and once in
    // another give one doubled chow and two mixed pairs, so yiBanGao scores 1 and xiXiangFeng 2.
    std::map<std::pair<int, int>, int> times;
    for (const auto& c : sr) ++times[c];
    int doubled = 0;
    for (const auto& [chow, n] : times)
        if (n >= 2) ++doubled;
    addFanTimes(fans, "fan.gb.yiBanGao", 1, doubled);
    int mixed = 0;
    for (std::size_t i = 0; i < sr.size(); ++i)
        for (std::size_t j = i + 1; j < sr.size(); ++j)
            if (sr[i].first != sr[j].first && sr[i].second == sr[j].second) ++mixed;
    addFanTimes(fans, "fan.gb.xiXiangFeng", 1, mixed);
    bool shortStraight = false, terminalChows = false;
    // Unlike the loop above, this one visits each pair in both orders, because the tests use a
    // signed difference and the reading may list the higher chow first. Each flag is set at most
    // once, so several matching pairs still score a single fan.
    for (std::size_t i = 0; i < sr.size(); ++i)
        for (std::size_t j = 0; j < sr.size(); ++j) {
            if (i == j || sr[i].first != sr[j].first) continue;
            if (sr[j].second - sr[i].second == 3) shortStraight = true;
            if (sr[i].second == 1 && sr[j].second == 7) terminalChows = true;
        }
    if (shortStraight) addFanTimes(fans, "fan.gb.lianLiu", 1, 1);
    if (terminalChows) addFanTimes(fans, "fan.gb.laoShaoFu", 1, 1);
    bool pureStraight = false;
    // First ranks 1, 4 and 7 are the chows 1-2-3, 4-5-6 and 7-8-9, together covering the suit
    // once.
    for (int s = 0; s < 3; ++s) pureStraight = pureStraight || (hasChow(f, s, 1) && hasChow(f, s, 4) && hasChow(f, s, 7));
    if (pureStraight) addFanTimes(fans, "fan.gb.qingLong", 16, 1);
    bool mixedStraight = false;
    // Every way to assign the three suits to the chows starting at 1, 4 and 7; the fan is added
    // once, whichever assignment fits.
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& o : kOrders)
        mixedStraight = mixedStraight || (hasChow(f, o[0], 1) && hasChow(f, o[1], 4) && hasChow(f, o[2], 7));
    if (mixedStraight) addFanTimes(fans, "fan.gb.huaLong", 8, 1);
    for (const auto& [chow, n] : times)
        if (n >= 4) addFanTimes(fans, "fan.gb.yiSeSiTongShun", 48, 1);
    for (const auto& [chow, n] : times)
        if (n == 3) addFanTimes(fans, "fan.gb.yiSeSanTongShun", 24, 1);
    int tripleRanks = 0;
    for (int r = 1; r <= 7; ++r)
        if (hasChow(f, 0, r) && hasChow(f, 1, r) && hasChow(f, 2, r)) ++tripleRanks;
    addFanTimes(fans, "fan.gb.sanSeSanTongShun", 8, tripleRanks);
    int mixedSteps = 0;
    for (int r = 1; r <= 5; ++r)
        if (hasChow(f, 0, r) && hasChow(f, 1, r + 1) && hasChow(f, 2, r + 2)) ++mixedSteps;
    addFanTimes(fans, "fan.gb.sanSeSanBuGao", 6, mixedSteps);
    for (int s = 0; s < 3; ++s) {
        // The longer run is tested first and shuts out the shorter one, because four consecutive
        // steps always contain three.
        if (hasChowSteps(f, s, 4))
            addFanTimes(fans, "fan.gb.yiSeSiBuGao", 32, 1);
        else if (hasChowSteps(f, s, 3))
            addFanTimes(fans, "fan.gb.yiSeSanBuGao", 16, 1);
    }
    for (int s = 0; s < 3; ++s)
        if (longestPungRun(f, s) >= 4) addFanTimes(fans, "fan.gb.yiSeSiJieGao", 48, 1);
    // Exactly three here: a run of four has been taken by the loop before and must not score both
    // fans.
    for (int s = 0; s < 3; ++s)
        if (longestPungRun(f, s) == 3) addFanTimes(fans, "fan.gb.yiSeSanJieGao", 24, 1);
    for (int r = 1; r <= 7; ++r)
        if (hasPung(f, r - 1) && hasPung(f, 9 + r) && hasPung(f, 18 + r + 1)) {
            addFanTimes(fans, "fan.gb.sanSeSanJieGao", 8, 1);
            break;
        }
    bool threeSuitedTerminalChows = false;
    for (int third = 0; third < 3; ++third) {
        // Two suits supply 1-2-3 and 7-8-9 each, and the third supplies the pair of fives. With
        // third = 0 the chows come from suits 1 and 2, and the pair must be kind 4, the rank 5 of
        // suit 0, since kinds count ranks from zero.
        const int a = (third + 1) % 3, b = (third + 2) % 3;
        if (hasChow(f, a, 1) && hasChow(f, a, 7) && hasChow(f, b, 1) && hasChow(f, b, 7) &&
            in.pairTile == third * 9 + 4)
            threeSuitedTerminalChows = true;
    }
    if (threeSuitedTerminalChows) addFanTimes(fans, "fan.gb.sanSeShuangLong", 16, 1);
    bool pureTerminalChows = false;
    for (int s = 0; s < 3; ++s)
        if (countChows(f, s, 1) >= 2 && countChows(f, s, 7) >= 2 && in.pairTile == s * 9 + 4)
            pureTerminalChows = true;
    if (pureTerminalChows) addFanTimes(fans, "fan.gb.yiSeShuangLong", 64, 1);
}

// The chow a winning tile completes: only a chow formed from the concealed
// tiles can have been completed by it.
void waitFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    if (in.readingKind != kStandardReading || in.winTile < 0) return;
    // A winning tile that makes the pair is treated as a wait on the pair, and the return keeps a
    // chow containing the same kind from adding a second wait fan.
    if (in.pairTile == in.winTile) {
        addFanTimes(fans, "fan.gb.danDiao", 1, 1);
        return;
    }
    const int suit = tileSuit(in.winTile), rank = tileRank(in.winTile);
    for (const auto& [chowSuit, first] : f.waitChowSuitRank) {
        if (!isSuited(in.winTile) || chowSuit != suit || rank < first || rank > first + 2) continue;
        // Completing 1-2 with a 3 or 8-9 with a 7 is an edge wait, and the middle tile of a chow,
        // such as 5 in 4-5-6, a closed one. A 4 or a 6 in that chow adds nothing. The return below
        // stops at the first chow holding the tile, so at most one wait fan results.
        const bool edge = (first == 1 && rank == 3) || (first == 7 && rank == 7);
        if (edge)
            addFanTimes(fans, "fan.gb.bianZhang", 1, 1);
        else if (rank == first + 1)
            addFanTimes(fans, "fan.gb.kanZhang", 1, 1);
        return;
    }
}

void winFans(const FanInput& in, const ReadingFacts& f, std::vector<FanEntry>& fans) {
    // One tile is needed from each of the tileSuit values 0 to 4, that is the three suits and the
    // two honour groups.
    static constexpr int kGroups[5] = {0, 1, 2, 3, 4};
    bool allGroups = true;
    for (int g : kGroups)
        allGroups = allGroups && std::any_of(f.all.begin(), f.all.end(), [&](int t) { return tileSuit(t) == g; });
    if (allGroups) addFanTimes(fans, "fan.gb.wuMenQi", 6, 1);
    if (in.readingKind == kStandardReading && in.melds.size() == 4 && f.chows.size() == 4 && in.pairTile >= 0 &&
        !isHonor(in.pairTile))
        addFanTimes(fans, "fan.gb.pingHe", 2, 1);
    const std::vector<Meld> none;
    const std::vector<Meld>& declared = in.declaredMelds ? *in.declaredMelds : none;
    // Concealed kongs keep a hand concealed, and a hand without declared melds passes as well. The
    // winning tile does not matter here; selfDrawn decides which of the two fans below applies.
    const bool concealedHand =
        std::all_of(declared.begin(), declared.end(), [](const Meld& m) { return m.kind == kConcealedKong; });
    const bool self = in.context.selfDrawn;
    if (!self && concealedHand) addFanTimes(fans, "fan.gb.menQianQing", 2, 1);
    if (self && concealedHand) addFanTimes(fans, "fan.gb.buQiuRen", 4, 1);
    if (self) addFanTimes(fans, "fan.gb.ziMo", 1, 1);
    if (!self && declared.size() == 4 &&
        std::none_of(declared.begin(), declared.end(), [](const Meld& m) { return m.kind == kConcealedKong; }) &&
        in.pairTile == in.winTile)
        addFanTimes(fans, "fan.gb.quanQiuRen", 6, 1);
    // Three copies are in view in melds and rivers and the hand holds only the winning one, which
    // accounts for all four. evaluateFans takes a winning discard out of the visible count
    // beforehand, otherwise the same tile would be counted on both sides. The range test also
    // protects the array indices.
    if (in.winTile >= 0 && in.winTile < kKinds && in.visibleCounts[static_cast<std::size_t>(in.winTile)] == 3 &&
        in.handCounts[static_cast<std::size_t>(in.winTile)] == 1)
        addFanTimes(fans, "fan.gb.heJueZhang", 4, 1);
    if (in.context.afterKong) addFanTimes(fans, "fan.gb.gangKai", 8, 1);
    if (in.context.robbingKong) addFanTimes(fans, "fan.gb.qiangGang", 8, 1);
    if (self && in.wallRemaining == 0) addFanTimes(fans, "fan.gb.miaoShou", 8, 1);
    if (!self && in.wallRemaining == 0) addFanTimes(fans, "fan.gb.haiDi", 8, 1);
    waitFans(in, f, fans);
    // One point for each flower; a count of zero adds no entry.
    addFanTimes(fans, "fan.gb.huaPai", 1, in.flowerCount);
}

// One row of the table: when the named fan has been detected, the listed ones are struck from the
// result. Names are written without the common prefix, which fanKey puts in front.
struct Implication {
    const char* fan;
    std::vector<const char*> removes;
};

// Built on first use and only read afterwards. Rows are matched by text, so a misspelled name
// raises no error and simply has no effect. The order of the rows does not matter, because
// removeImpliedFans collects all removals before it drops anything.
const std::vector<Implication>& implications() {
    static const std::vector<Implication> table{
        {"qingYiSe", {"hunYiSe", "queYiMen", "wuZi"}},
        {"ziYiSe", {"hunYiSe", "pengPengHe", "queYiMen", "wuZi"}},
        {"qingYaoJiu", {"hunYaoJiu", "pengPengHe", "quanDaiYao", "yaoJiuKe", "shuangTongKe", "wuZi"}},
        {"hunYaoJiu", {"pengPengHe", "quanDaiYao"}},
        {"qiDui", {"siGuiYi", "shuangTongKe", "shuangAnKe", "danDiao", "buQiuRen"}},
        {"lianQiDui", {"qiDui", "qingYiSe", "wuZi", "queYiMen", "buQiuRen", "danDiao"}},
        {"shiSanYao", {"quanBuKao", "wuMenQi", "hunYaoJiu", "yaoJiuKe", "buQiuRen", "danDiao"}},
        {"qiXingBuKao", {"quanBuKao", "wuMenQi", "buQiuRen", "danDiao"}},
        {"quanBuKao", {"wuMenQi", "buQiuRen", "danDiao"}},
        {"yiSeShuangLong", {"qingYiSe", "pingHe", "yiBanGao", "laoShaoFu", "qiDui"}},
        {"sanSeShuangLong", {"xiXiangFeng", "laoShaoFu", "wuZi", "pingHe"}},
        {"yiSeSiTongShun", {"yiSeSanTongShun", "yiBanGao", "siGuiYi"}},
        {"yiSeSiJieGao", {"yiSeSanJieGao", "pengPengHe"}},
        {"yiSeSiBuGao", {"yiSeSanBuGao", "lianLiu"}},
        {"yiSeSanTongShun", {"yiBanGao", "yiSeSanJieGao"}},
        {"yiSeSanJieGao", {"yiSeSanTongShun"}},
        {"quanDa", {"daYuWu", "wuZi"}},
        {"quanZhong", {"duanYao"}},
        {"quanXiao", {"xiaoYuWu", "wuZi"}},
        {"daYuWu", {"wuZi"}},
        {"xiaoYuWu", {"wuZi"}},
        {"quanDaiWu", {"duanYao"}},
        {"daSiXi", {"xiaoSiXi", "sanFengKe", "quanFengKe", "menFengKe", "pengPengHe"}},
        {"xiaoSiXi", {"sanFengKe", "quanFengKe", "menFengKe"}},
        {"daSanYuan", {"xiaoSanYuan", "shuangJianKe", "jianKe"}},
        {"xiaoSanYuan", {"shuangJianKe", "jianKe"}},
        {"siGang", {"sanGang", "shuangMingGang", "shuangAnGang", "mingAnGang", "mingGang", "anGang"}},
        {"sanGang", {"shuangMingGang", "shuangAnGang", "mingAnGang", "mingGang", "anGang"}},
        {"mingAnGang", {"mingGang", "anGang"}},
        {"siAnKe", {"sanAnKe", "shuangAnKe", "pengPengHe", "menQianQing"}},
        {"sanAnKe", {"shuangAnKe"}},
        {"qingLong", {"lianLiu", "laoShaoFu"}},
        {"huaLong", {"lianLiu", "laoShaoFu", "xiXiangFeng"}},
        {"lvYiSe", {"qingYiSe"}},
        {"jiuLian", {"qingYiSe", "yaoJiuKe", "menQianQing", "buQiuRen"}},
        {"quanShuangKe", {"pengPengHe", "duanYao"}},
        {"tuiBuDao", {"queYiMen"}},
        {"buQiuRen", {"menQianQing", "ziMo"}},
        {"quanQiuRen", {"danDiao", "menQianQing"}},
        {"shuangAnGang", {"anGang"}},
        {"shuangMingGang", {"mingGang"}},
        {"sanTongKe", {"shuangTongKe"}},
        {"qiangGang", {"heJueZhang"}},
        {"miaoShou", {"ziMo"}},
        {"gangKai", {"ziMo"}},
        {"shuangJianKe", {"jianKe"}},
    };
    return table;
}

std::string fanKey(const char* name) { return std::string("fan.gb.") + name; }

}  // namespace

// Repeated fans become one entry worth value * count. A count of zero or less adds nothing, so
// callers can pass a computed count without testing it first.
void addFanTimes(std::vector<FanEntry>& fans, const std::string& key, int value, int count) {
    if (value <= 0 || count <= 0) return;
    addFan(fans, key, value * count);
}

std::vector<FanEntry> removeImpliedFans(const std::vector<FanEntry>& fans) {
    std::set<std::string> detected;
    for (const FanEntry& f : fans) detected.insert(f.key);
    // Every rule tests what was detected, so a fan that is itself removed
    // still removes what it implies.
    std::set<std::string> removed;
    // An all-bamboo lvYiSe hand shows why: its row strikes only qingYiSe, and it is the row of the
    // struck qingYiSe that removes wuZi.
    for (const Implication& rule : implications()) {
        if (!detected.count(fanKey(rule.fan))) continue;
        for (const char* name : rule.removes) removed.insert(fanKey(name));
    }
    std::vector<FanEntry> out;
    for (const FanEntry& f : fans)
        if (!removed.count(f.key)) out.push_back(f);
    return out;
}

// Scores one reading. The detection functions do not depend on each other's results, so their
// order only sets the order of the entries; removal, fallback and total must follow in this
// sequence.
FanTally evaluateGuobiaoFans(const FanInput& input) {
    const ReadingFacts facts = deriveFacts(input);
    std::vector<FanEntry> fans;
    handKindFans(input, fans);
    honorPungFans(input, facts, fans);
    suitFans(facts, fans);
    terminalFans(input, facts, fans);
    pungFans(input, facts, fans);
    chowFans(input, facts, fans);
    winFans(input, facts, fans);

    FanTally tally;
    tally.fans = removeImpliedFans(fans);
    // Flowers and the self-draw point do not stop a hand from counting as one without fans. A
    // standard reading left with ziMo for 1 and two flowers for 2 gains 8 here and totals 11.
    // Counting before the removal could see fans that are not in the final list.
    const auto others = std::count_if(tally.fans.begin(), tally.fans.end(), [](const FanEntry& f) {
        return f.key != "fan.gb.huaPai" && f.key != "fan.gb.ziMo";
    });
    if (others == 0 && input.readingKind == kStandardReading) addFan(tally.fans, "fan.gb.wuFanHe", 8);
    for (const FanEntry& f : tally.fans) tally.total += f.value;
    return tally;
}

// Returns a result with ok unset when the seat is invalid or the tiles have no reading. Otherwise
// the table facts are filled in once, and only the reading's kind, pair and melds change between
// evaluations.
FanEvaluation evaluateFans(const TableState& state, int seat, int winTile, const WinContext& context) {
    FanEvaluation best;
    if (!isSeat(seat)) return best;
    const std::vector<Decomposition> readings = decompose(state, seat, winTile);
    if (readings.empty()) return best;

    FanInput in;
    // Counts the copies lying open on the table: the meld tiles of all four seats, the winner's
    // own included, and every river.
    for (int s = 0; s < kSeats; ++s) {
        for (const Meld& m : state.melds[static_cast<std::size_t>(s)])
            for (int t : m.tiles)
                if (isKind(t)) ++in.visibleCounts[static_cast<std::size_t>(t)];
        for (int t : state.rivers[static_cast<std::size_t>(s)])
            if (isKind(t)) ++in.visibleCounts[static_cast<std::size_t>(t)];
    }
    // The discard being won on still lies in its river; it is the winning
    // tile, not one of the copies already gone.
    if (isKind(winTile) && !context.selfDrawn && state.discardPending &&
        state.lastDiscardTile == winTile && in.visibleCounts[static_cast<std::size_t>(winTile)] > 0)
        --in.visibleCounts[static_cast<std::size_t>(winTile)];

    in.handTiles = concealedWithoutFlowers(state, seat);
    // The winning tile is added on top of the concealed tiles, so a hand in the state that still
    // contained it would count it twice. A negative winTile adds nothing, and the wait and
    // last-copy fans are then skipped.
    if (winTile >= 0) in.handTiles.push_back(winTile);
    in.handCounts = tileHistogram(in.handTiles);
    in.winTile = winTile;
    in.seat = seat;
    in.dealer = state.dealer;
    in.prevailingWind = state.prevailingWind;
    // Winds go round from the dealer, who is east. With dealer 2, seat 3 gets kEast + 1 and seat 1
    // gets kEast + 3, as seatMod wraps the -1.
    in.seatWind = kEast + seatMod(seat - state.dealer);
    in.context = context;
    in.wallRemaining = static_cast<int>(state.wall.size()) - state.drawIndex;
    in.flowerCount = static_cast<int>(state.flowers[static_cast<std::size_t>(seat)].size());
    // Points into the state instead of copying, so the input must not outlive it.
    in.declaredMelds = &state.melds[static_cast<std::size_t>(seat)];

    for (const Decomposition& reading : readings) {
        in.readingKind = reading.readingKind;
        in.pairTile = reading.pairTile;
        in.melds = reading.melds;
        FanTally tally = evaluateGuobiaoFans(in);
        // The first reading is accepted whatever its total, and later ones must beat it strictly,
        // so the earlier reading wins a tie. Fans, total and shape are replaced together so that
        // the result always describes one reading.
        if (!best.ok || tally.total > best.total) {
            best.ok = true;
            best.fans = std::move(tally.fans);
            best.total = tally.total;
            best.readingKind = reading.readingKind;
            best.pairTile = reading.pairTile;
            best.melds = reading.melds;
        }
    }
    return best;
}

// Lists the value of a single occurrence, while an entry of a win may hold a multiple: two dragon
// pungs are detected as jianKe 4, not 2. The values repeat the numbers given in the detection
// functions, and nothing ties the two together, so a change has to be made in both places.
const std::vector<FanKind>& fanKinds() {
    static const std::vector<FanKind> kinds{
        {"fan.gb.shiSanYao", 88},      {"fan.gb.qiDui", 24},          {"fan.gb.qiXingBuKao", 24},
        {"fan.gb.quanBuKao", 12},      {"fan.gb.zuHeLong", 12},       {"fan.gb.lianQiDui", 88},
        {"fan.gb.daSiXi", 88},         {"fan.gb.xiaoSiXi", 64},       {"fan.gb.daSanYuan", 88},
        {"fan.gb.xiaoSanYuan", 64},    {"fan.gb.sanFengKe", 12},      {"fan.gb.shuangJianKe", 6},
        {"fan.gb.jianKe", 2},          {"fan.gb.quanFengKe", 2},      {"fan.gb.menFengKe", 2},
        {"fan.gb.qingYiSe", 24},       {"fan.gb.hunYiSe", 6},         {"fan.gb.queYiMen", 1},
        {"fan.gb.wuZi", 1},            {"fan.gb.ziYiSe", 64},         {"fan.gb.qingYaoJiu", 64},
        {"fan.gb.hunYaoJiu", 32},      {"fan.gb.quanDa", 24},         {"fan.gb.quanZhong", 24},
        {"fan.gb.quanXiao", 24},       {"fan.gb.daYuWu", 12},         {"fan.gb.xiaoYuWu", 12},
        {"fan.gb.duanYao", 2},         {"fan.gb.quanDaiWu", 16},      {"fan.gb.quanDaiYao", 4},
        {"fan.gb.lvYiSe", 88},         {"fan.gb.tuiBuDao", 8},        {"fan.gb.jiuLian", 88},
        {"fan.gb.pengPengHe", 6},      {"fan.gb.quanShuangKe", 24},   {"fan.gb.siAnKe", 64},
        {"fan.gb.sanAnKe", 16},        {"fan.gb.shuangAnKe", 2},      {"fan.gb.shuangAnGang", 6},
        {"fan.gb.shuangMingGang", 4},  {"fan.gb.mingAnGang", 5},      {"fan.gb.siGang", 88},
        {"fan.gb.sanGang", 32},        {"fan.gb.mingGang", 1},        {"fan.gb.anGang", 2},
        {"fan.gb.shuangTongKe", 2},    {"fan.gb.sanTongKe", 16},      {"fan.gb.yaoJiuKe", 1},
        {"fan.gb.siGuiYi", 2},         {"fan.gb.yiBanGao", 1},        {"fan.gb.xiXiangFeng", 1},
        {"fan.gb.lianLiu", 1},         {"fan.gb.laoShaoFu", 1},       {"fan.gb.qingLong", 16},
        {"fan.gb.huaLong", 8},         {"fan.gb.yiSeSiTongShun", 48}, {"fan.gb.yiSeSanTongShun", 24},
        {"fan.gb.sanSeSanTongShun", 8}, {"fan.gb.sanSeSanBuGao", 6},  {"fan.gb.yiSeSiBuGao", 32},
        {"fan.gb.yiSeSanBuGao", 16},   {"fan.gb.yiSeSiJieGao", 48},   {"fan.gb.yiSeSanJieGao", 24},
        {"fan.gb.sanSeSanJieGao", 8},  {"fan.gb.sanSeShuangLong", 16}, {"fan.gb.yiSeShuangLong", 64},
        {"fan.gb.wuMenQi", 6},         {"fan.gb.pingHe", 2},          {"fan.gb.menQianQing", 2},
        {"fan.gb.buQiuRen", 4},        {"fan.gb.ziMo", 1},            {"fan.gb.quanQiuRen", 6},
        {"fan.gb.heJueZhang", 4},      {"fan.gb.gangKai", 8},         {"fan.gb.qiangGang", 8},
        {"fan.gb.miaoShou", 8},        {"fan.gb.haiDi", 8},           {"fan.gb.danDiao", 1},
        {"fan.gb.bianZhang", 1},       {"fan.gb.kanZhang", 1},        {"fan.gb.huaPai", 1},
        {"fan.gb.wuFanHe", 8},
    };
    return kinds;
}

}  // namespace mahjong::gb
