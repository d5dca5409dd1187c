// National-standard fans: whole fan lists of chosen hands (what is detected,
// what is removed as implied, the no-fan hand), the win check's minimum, the
// settlement, the readings of the special shapes, the best-tile hint and the
// session target.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

#include "games/mahjong/gb/gb_fans.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gb::fans_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTable;
using testutil::mjTile;

std::string fanText(const std::vector<FanEntry>& fans) {
    std::string out;
    for (const FanEntry& f : fans) {
        if (!out.empty()) out += ", ";
        out += f.key.substr(std::string("fan.gb.").size()) + " " + std::to_string(f.value);
    }
    return out;
}

// Seat 0 of a table holding `concealed` and `declared`; seat 0 is the dealer
// (east) in an east round.
TableState seatZeroHolding(const char* concealed, std::vector<Meld> declared = {}) {
    TableState s = mjTable({concealed, "", "", ""});
    s.melds[0] = std::move(declared);
    return s;
}

struct FanCase {
    const char* name;
    const char* concealed;
    std::vector<Meld> declared;
    const char* winTile;  // "" for a self-draw: the hand is complete as held
    std::function<void(TableState&)> setup;
    const char* want;
};

// Seat 1's discard of the tile lies in its river, not yet claimed.
void pendingDiscard(TableState& s, int tile) {
    s.rivers[1].push_back(tile);
    s.discardPending = true;
    s.lastDiscardSeat = 1;
    s.lastDiscardTile = tile;
}

TEST(GbFans, FanListsOfChosenHands) {
    const int s5 = mjTile("s5");
    const std::vector<FanCase> cases{
        {"seven pairs self-drawn: the removed 4-fan concealed self-draw still removes the self-draw",
         "m11 m33 m55 s22 s44 p66 z11", {}, "", nullptr, "qiDui 24"},
        {"seven pairs on a discard keeps the concealed hand", "m11 m33 m55 s22 s44 p66 z1", {}, "z1", nullptr,
         "qiDui 24, menQianQing 2"},
        {"a declared 1-2-3 and a win completing a concealed pung: no edge wait", "m33 s456 p789 z22",
         {mjMeld(kChow, "m123", 3)}, "m3", nullptr, "siGuiYi 2, huaLong 8"},
        {"the last copy: three others gone and the discard still in its river", "m234 m678 s46 p234 p88", {},
         "s5",
         [s5](TableState& s) {
             s.melds[2].push_back(mjMeld(kPung, "s555", 1));
             pendingDiscard(s, s5);
         },
         "wuZi 1, duanYao 2, xiXiangFeng 1, pingHe 2, menQianQing 2, heJueZhang 4, kanZhang 1"},
        {"two other copies gone is not the last copy", "m234 m678 s46 p234 p88", {}, "s5",
         [s5](TableState& s) {
             s.rivers[2] = {s5, s5};
             pendingDiscard(s, s5);
         },
         "wuZi 1, duanYao 2, xiXiangFeng 1, pingHe 2, menQianQing 2, kanZhang 1"},
        {"three dragon pungs: dragon pung removed, terminal-or-honour pungs kept", "z555 z666 z777 m23 m99", {}, "m4",
         nullptr, "daSanYuan 88, hunYiSe 6, sanAnKe 16, yaoJiuKe 3, menQianQing 2"},
        {"two dragon pungs and a dragon pair", "z555 z666 z77 m234 s567", {}, "", nullptr,
         "xiaoSanYuan 64, shuangAnKe 2, yaoJiuKe 2, buQiuRen 4"},
        {"an open self-drawn chicken hand", "s567 p345 p777 z11", {mjMeld(kChow, "m234", 3)}, "", nullptr,
         "ziMo 1, wuFanHe 8"},
        {"the same hand won on the last discard", "s567 p345 p777 z1", {mjMeld(kChow, "m234", 3)}, "z1",
         [](TableState& s) { s.wall.clear(); }, "haiDi 8, danDiao 1"},
        {"the same hand on the last draw", "s567 p345 p777 z11", {mjMeld(kChow, "m234", 3)}, "",
         [](TableState& s) { s.wall.clear(); }, "miaoShou 8"},
        {"bamboo and circles only", "s234 s567 p234 p678 s99", {}, "", nullptr,
         "queYiMen 1, wuZi 1, xiXiangFeng 1, lianLiu 1, pingHe 2, buQiuRen 4"},
        {"a knitted straight: a special reading, never the no-fan hand", "m147 s258 p369 s66 z55", {}, "z5", nullptr,
         "zuHeLong 12, menQianQing 2"},
        {"flowers count one each", "s567 p345 p777 z11", {mjMeld(kChow, "m234", 3)}, "",
         [](TableState& s) { s.flowers[0] = {34, 39}; }, "ziMo 1, huaPai 2, wuFanHe 8"},
    };
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = seatZeroHolding(c.concealed, c.declared);
        if (c.setup) c.setup(s);
        WinContext context;
        context.selfDrawn = std::string(c.winTile).empty();
        const int win = context.selfDrawn ? -1 : mjTile(c.winTile);
        const FanEvaluation ev = evaluateFans(s, 0, win, context);
        ASSERT_TRUE(ev.ok);
        EXPECT_EQ(fanText(ev.fans), c.want);
        const int sum = std::accumulate(ev.fans.begin(), ev.fans.end(), 0,
                                        [](int acc, const FanEntry& f) { return acc + f.value; });
        EXPECT_EQ(ev.total, sum);
    }
}

TEST(GbFans, ImpliedFansAreRemovedByWhatWasDetected) {
    auto fans = [](std::vector<const char*> names) {
        std::vector<FanEntry> out;
        for (const char* n : names) addFan(out, std::string("fan.gb.") + n, 1);
        return out;
    };
    // buQiuRen is removed by qiDui and still removes ziMo and menQianQing.
    EXPECT_EQ(fanText(removeImpliedFans(fans({"qiDui", "buQiuRen", "ziMo", "menQianQing", "wuZi"}))),
              "qiDui 1, wuZi 1");
    EXPECT_EQ(fanText(removeImpliedFans(fans({"yaoJiuKe", "jianKe", "quanFengKe", "menFengKe"}))),
              "yaoJiuKe 1, jianKe 1, quanFengKe 1, menFengKe 1");
    EXPECT_EQ(fanText(removeImpliedFans(fans({"sanSeSanTongShun", "xiXiangFeng"}))),
              "sanSeSanTongShun 1, xiXiangFeng 1");

    std::vector<FanEntry> list;
    addFanTimes(list, "fan.gb.jianKe", 2, 3);
    addFanTimes(list, "fan.gb.mingGang", 1, 0);
    addFanTimes(list, "fan.gb.anGang", 0, 2);
    EXPECT_EQ(fanText(list), "jianKe 6");
}

TEST(GbFans, NoReadingMeansNoFans) {
    TableState s = seatZeroHolding("m1357 s2468 p13579");
    const FanEvaluation ev = evaluateFans(s, 0, -1, WinContext{});
    EXPECT_FALSE(ev.ok);
    EXPECT_TRUE(ev.fans.empty());
    EXPECT_EQ(ev.total, 0);
    EXPECT_EQ(ev.pairTile, -1);
    const WinCheck check = checkWin(s, 0, -1, WinContext{});
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.reason, "notAShape");
    EXPECT_TRUE(check.fans.empty());
    // A flower is never a winning tile.
    TableState ready = seatZeroHolding("m123 m456 m789 s999 z1");
    EXPECT_TRUE(decompose(ready, 0, 34).empty());
    EXPECT_FALSE(decompose(ready, 0, mjTile("z1")).empty());
}

// A concealed self-drawn hand worth 7 fans (wuZi 1, pingHe 2, buQiuRen 4) and
// the same with a short straight added (8 fans).
constexpr const char* kSevenFanHand = "m123 m567 s234 p678 s99";
constexpr const char* kEightFanHand = "m123 m456 s234 p678 s99";

TEST(GbWin, MinimumIsEightFansWithoutFlowers) {
    WinContext self;
    self.selfDrawn = true;
    TableState seven = seatZeroHolding(kSevenFanHand);
    seven.flowers[0] = {36};
    const WinCheck low = checkWin(seven, 0, -1, self);
    EXPECT_FALSE(low.ok);
    EXPECT_EQ(low.reason, "lowFan");
    EXPECT_EQ(low.total, 7);
    EXPECT_EQ(fanText(low.fans), "wuZi 1, pingHe 2, buQiuRen 4, huaPai 1");

    TableState eight = seatZeroHolding(kEightFanHand);
    eight.flowers[0] = {34, 35};
    const WinCheck ok = checkWin(eight, 0, -1, self);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.total, 10);
    EXPECT_EQ(ok.pairTile, mjTile("s9"));
    EXPECT_EQ(ok.readingKind, kStandardReading);
    EXPECT_EQ(ok.melds.size(), 4u);
}

TEST(GbWin, SettlementPaysTheFanTotalPlusEight) {
    struct Case {
        const char* name;
        const char* hand;
        const char* winTile;  // the drawn tile on a self-draw
        bool selfDrawn;
        int total;
        std::array<int, 4> deltas;
    };
    // Both hands hold two flowers. The first is worth 8 fans plus the flowers
    // self-drawn; the second (a pure straight) 21 plus the flowers on seat 2's
    // discard.
    const Case cases[] = {
        {"self-drawn", kEightFanHand, "s9", true, 10, {54, -18, -18, -18}},
        {"on a discard", "m123 m456 m789 s23 p55", "s4", false, 23, {47, -8, -31, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = seatZeroHolding(c.hand);
        s.flowers[0] = {34, 35};
        s.scores = {100, 0, -50, 7};
        if (c.selfDrawn) s.lastDrawnTile = mjTile(c.winTile);
        ASSERT_TRUE(settleWin(s, 0, c.selfDrawn ? 0 : 2, c.selfDrawn ? -1 : mjTile(c.winTile), c.selfDrawn,
                              WinContext{}));
        EXPECT_TRUE(s.handOver);
        EXPECT_EQ(s.phase, kPhaseHandOver);
        EXPECT_EQ(s.lastResult.fanTotal, c.total);
        EXPECT_EQ(s.lastResult.deltas, c.deltas);
        EXPECT_EQ(s.lastResult.winnerDelta, c.deltas[0]);
        EXPECT_EQ(s.scores, (std::array<int, 4>{100 + c.deltas[0], c.deltas[1], -50 + c.deltas[2], 7 + c.deltas[3]}));
        EXPECT_EQ(s.lastResult.scoresAfter, s.scores);
        EXPECT_EQ(s.lastResult.winTile, mjTile(c.winTile));
        EXPECT_EQ(s.lastResult.fromSeat, c.selfDrawn ? 0 : 2);
        EXPECT_EQ(s.log.back(), "log.winFanUnit 0 " + std::to_string(c.total) + (c.selfDrawn ? " 1" : " 0"));
    }
    // A hand that does not win changes nothing.
    TableState none = seatZeroHolding(kSevenFanHand);
    const std::string before = describeTable(none);
    EXPECT_FALSE(settleWin(none, 0, 0, -1, true, WinContext{}));
    EXPECT_EQ(describeTable(none), before);
}

TEST(GbWin, SpecialReadings) {
    struct Case {
        const char* hand;
        std::vector<int> kinds;  // reading kinds in order
    };
    const Case cases[] = {
        {"m147 s258 p369 z12345", {kQuanBuKaoReading}},
        {"m14 s25 p369 z1234567", {kQiXingBuKaoReading}},
        {"m14 s25 p36 z123456 m7 s8", {}},  // six honours and eight suited tiles: nothing
        {"m147 s258 p369 m55 m567", {kZuHeLongReading}},
        {"m19 s19 p19 z1234567 z1", {kThirteenOrphansReading}},
        {"m1111 m22 m33 s55 s77 p99", {kSevenPairsReading}},
        {"m112233 s445566 p99", {kStandardReading, kSevenPairsReading}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        std::vector<int> kinds;
        for (const Decomposition& d : decomposeTiles(mjSorted(c.hand), {})) kinds.push_back(d.readingKind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(hasAnyReading(mjSorted(c.hand), {}), !c.kinds.empty());
    }
    // A knitted straight with a declared meld is no knitted reading.
    const std::vector<Meld> declared{mjMeld(kPung, "z111", 1)};
    EXPECT_TRUE(decomposeTiles(mjSorted("m147 s258 p369 m55"), declared).empty());
}

TEST(GbWin, ReadyTilesAndTheBestTileHint) {
    // The waits of each hand shape, the whole-hand ones (which count the
    // concealed tiles plus the one that wins) among them.
    const std::pair<const char*, const char*> readyCases[] = {
        // Characters 2-9 with three fives and a pung of white dragons: ready
        // on 1, 4, 6, 7 and 9 of characters, each worth 8 fans or more.
        {"m23 m456 m789 z777 m55", "m1 m4 m6 m7 m9"},
        {"m1133 p2244 s5577 z1", "z1"},
        {"m19 s19 p19 z1234567", "m19 s19 p19 z1234567"},
        {"m14 s25 p369 z123456", "z7"},
    };
    for (const auto& [held, waits] : readyCases) {
        SCOPED_TRACE(held);
        EXPECT_EQ(tingList(seatZeroHolding(held), 0), mjSorted(waits));
    }
    TableState s = seatZeroHolding("m23 m456 m789 z777 m55");
    const TileHint hint = winningTileHint(s, 0);
    ASSERT_TRUE(hint.found);
    EXPECT_EQ(hint.tile, 0);  // m1 completes the pure straight
    EXPECT_EQ(hint.bestTotal, 27);
    // Seat 0 holds a drawn tile: nothing completes a hand of 15.
    TableState drawn = seatZeroHolding("m23 m456 m789 z777 m55 s1");
    EXPECT_TRUE(tingList(drawn, 0).empty());

    TableState complete = seatZeroHolding("m123 m456 m789 z777 m55");
    EXPECT_EQ(winningTileHint(complete, 0).tile, -1);
}

TEST(GbWin, TargetByLevel) {
    const std::pair<int, int> cases[] = {{-3, 32}, {0, 32}, {9, 705}, {10, 620}, {19, 1790},
                                         {20, 1590}, {29, 3000}, {40, 3000}};
    for (const auto& [level, target] : cases) EXPECT_EQ(targetForLevel(level), target) << level;
}

// One hand for each of the 82 fans, and the value the fan table gives it
// (fans counted per pung, chow or kong occur once here).
struct ValueCase {
    const char* fan;
    int value;
    const char* concealed;
    std::vector<Meld> declared;
    const char* winTile;  // "" for a self-draw
    std::function<void(TableState&, WinContext&)> setup = nullptr;
};

std::vector<Meld> kongs(std::initializer_list<std::pair<int, const char*>> list) {
    std::vector<Meld> out;
    for (const auto& [kind, tiles] : list) out.push_back(mjMeld(kind, tiles, kind == kConcealedKong ? 0 : 1));
    return out;
}

const std::vector<ValueCase>& valueCases() {
    const auto afterKong = [](TableState&, WinContext& c) { c.afterKong = true; };
    const auto robbing = [](TableState&, WinContext& c) { c.robbingKong = true; };
    const auto lastTile = [](TableState& s, WinContext&) { s.wall.clear(); };
    const auto oneFlower = [](TableState& s, WinContext&) { s.flowers[0] = {37}; };
    const auto lastCopy = [](TableState& s, WinContext&) {
        s.melds[2].push_back(mjMeld(kPung, "s555", 1));
        pendingDiscard(s, mjTile("s5"));
    };
    const std::vector<Meld> open{mjMeld(kChow, "m234", 3)};
    const std::vector<Meld> fourOpen{mjMeld(kChow, "m234", 3), mjMeld(kPung, "s777", 1), mjMeld(kChow, "p345", 3),
                                     mjMeld(kPung, "p999", 2)};
    static const std::vector<ValueCase> cases{
        // Hand kinds.
        {"shiSanYao", 88, "m19 s19 p19 z1234567", {}, "m1"},
        {"qiDui", 24, "m11 m33 m55 s22 s44 p66 z1", {}, "z1"},
        {"qiXingBuKao", 24, "m14 s25 p369 z123456", {}, "z7"},
        {"quanBuKao", 12, "m147 s258 p369 z1234", {}, "z5"},
        {"zuHeLong", 12, "m147 s258 p369 s66 z55", {}, "z5"},
        {"lianQiDui", 88, "m1122334455667", {}, "m7"},
        // Wind and dragon pungs.
        {"daSiXi", 88, "z111 z222 z333 z444 m5", {}, "m5"},
        {"xiaoSiXi", 64, "z111 z222 z333 z4 m123", {}, "z4"},
        {"daSanYuan", 88, "z555 z666 z777 m23 m99", {}, "m4"},
        {"xiaoSanYuan", 64, "z555 z666 z77 m234 s567", {}, ""},
        {"sanFengKe", 12, "z111 z222 z333 m234 s55", {}, ""},
        {"shuangJianKe", 6, "z555 z666 m234 s567 p11", {}, ""},
        {"jianKe", 2, "z555 m234 s567 p789 p11", {}, ""},
        {"quanFengKe", 2, "z111 m234 s567 p789 p11", {}, ""},
        {"menFengKe", 2, "z111 m234 s567 p789 p11", {}, ""},
        // Suits and honours.
        {"qingYiSe", 24, "m123 m456 m678 m555 m99", {}, ""},
        {"hunYiSe", 6, "m123 m456 m678 z111 z22", {}, ""},
        {"queYiMen", 1, "s234 s567 p234 p678 s99", {}, ""},
        {"wuZi", 1, "s234 s567 p234 p678 s99", {}, ""},
        {"ziYiSe", 64, "z111 z222 z333 z555 z66", {}, ""},
        // Terminals and ranges.
        {"qingYaoJiu", 64, "m111 m999 s111 s999 p11", {}, ""},
        {"hunYaoJiu", 32, "m111 m999 s111 z111 z22", {}, ""},
        {"quanDa", 24, "m789 m789 s789 p777 p99", {}, ""},
        {"quanZhong", 24, "m456 m456 s456 p555 p44", {}, ""},
        {"quanXiao", 24, "m123 m123 s123 p111 p22", {}, ""},
        {"daYuWu", 12, "m678 m789 s678 p999 p66", {}, ""},
        {"xiaoYuWu", 12, "m123 m234 s234 p111 p44", {}, ""},
        {"duanYao", 2, "m234 m678 s46 p234 p88", {}, "s5"},
        {"quanDaiWu", 16, "m345 m456 s555 p567 p55", {}, ""},
        {"quanDaiYao", 4, "m123 m789 s123 p789 z11", {}, ""},
        {"lvYiSe", 88, "s234 s234 s666 s888 z66", {}, ""},
        {"tuiBuDao", 8, "p123 p345 s456 s888 z77", {}, ""},
        {"jiuLian", 88, "m1112345678999", {}, "m5"},
        // Pungs and kongs.
        {"pengPengHe", 6, "s222 p333 m9", {mjMeld(kPung, "m111", 1), mjMeld(kPung, "z555", 2)}, "m9"},
        {"quanShuangKe", 24, "m444 s666 p888 p5", {mjMeld(kPung, "m222", 1)}, "p5"},
        {"siAnKe", 64, "m111 s222 p333 z555 m99", {}, ""},
        {"sanAnKe", 16, "m111 s222 p333 m456 z11", {}, ""},
        {"shuangAnKe", 2, "m111 s222 m456 p789 z11", {}, ""},
        {"shuangAnGang", 6, "m456 p789 z1", kongs({{kConcealedKong, "m1111"}, {kConcealedKong, "s2222"}}), "z1"},
        {"shuangMingGang", 4, "m456 p789 z1", kongs({{kExposedKong, "m1111"}, {kExposedKong, "s2222"}}), "z1"},
        {"mingAnGang", 5, "m456 p789 z1", kongs({{kConcealedKong, "m1111"}, {kExposedKong, "s2222"}}), "z1"},
        {"siGang", 88, "z1",
         kongs({{kExposedKong, "m1111"}, {kExposedKong, "s2222"}, {kAddedKong, "p3333"}, {kConcealedKong, "z5555"}}),
         "z1"},
        {"sanGang", 32, "m456 z1",
         kongs({{kExposedKong, "m1111"}, {kExposedKong, "s2222"}, {kConcealedKong, "z5555"}}), "z1"},
        {"mingGang", 1, "m456 s789 p234 z1", kongs({{kExposedKong, "m1111"}}), "z1"},
        {"anGang", 2, "m456 s789 p234 z1", kongs({{kConcealedKong, "m1111"}}), "z1"},
        {"shuangTongKe", 2, "m222 s222 m456 p789 z11", {}, ""},
        {"sanTongKe", 16, "m222 s222 p222 m456 z11", {}, ""},
        {"yaoJiuKe", 1, "m111 m456 s234 p567 p88", {}, ""},
        {"siGuiYi", 2, "m123 m345 s456 p678 m33", {}, ""},
        // Chows.
        {"yiBanGao", 1, "m123 m123 s456 p789 z11", {}, ""},
        {"xiXiangFeng", 1, "m123 s123 m567 p789 z11", {}, ""},
        {"lianLiu", 1, "m123 m456 s234 p789 z11", {}, ""},
        {"laoShaoFu", 1, "m123 m789 s234 p456 z11", {}, ""},
        {"qingLong", 16, "m123 m456 m789 s234 z11", {}, ""},
        {"huaLong", 8, "m123 s456 p789 s234 z11", {}, ""},
        {"yiSeSiTongShun", 48, "m123 m123 m123 m123 z11", {}, ""},
        {"yiSeSanTongShun", 24, "m123 s456 z1", {mjMeld(kChow, "m123", 3), mjMeld(kChow, "m123", 3)}, "z1"},
        {"sanSeSanTongShun", 8, "m123 s123 p123 m456 z11", {}, ""},
        {"sanSeSanBuGao", 6, "m123 s234 p345 m789 z11", {}, ""},
        {"yiSeSiBuGao", 32, "m123 m234 m345 m456 z11", {}, ""},
        {"yiSeSanBuGao", 16, "m123 m234 m345 s789 z11", {}, ""},
        {"yiSeSiJieGao", 48, "m111 m222 m333 m444 z11", {}, ""},
        {"yiSeSanJieGao", 24, "m111 m222 m333 s456 z11", {}, ""},
        {"sanSeSanJieGao", 8, "m111 s222 p333 m456 z11", {}, ""},
        {"sanSeShuangLong", 16, "m123 m789 s123 s789 p55", {}, ""},
        {"yiSeShuangLong", 64, "m123 m123 m789 m789 m55", {}, ""},
        // Shape, concealment and the win itself.
        {"wuMenQi", 6, "m123 s456 p789 z111 z55", {}, ""},
        {"pingHe", 2, "m234 m678 s46 p234 p88", {}, "s5"},
        {"menQianQing", 2, "m234 m678 s46 p234 p88", {}, "s5"},
        {"buQiuRen", 4, "m123 m456 s234 p678 s99", {}, ""},
        {"ziMo", 1, "s567 p345 p777 z11", open, ""},
        {"quanQiuRen", 6, "z1", fourOpen, "z1"},
        {"heJueZhang", 4, "m234 m678 s46 p234 p88", {}, "s5", lastCopy},
        {"gangKai", 8, "m123 m456 s234 p678 s99", {}, "", afterKong},
        {"qiangGang", 8, "m123 m456 s234 p678 s9", {}, "s9", robbing},
        {"miaoShou", 8, "s567 p345 p777 z11", open, "", lastTile},
        {"haiDi", 8, "s567 p345 p777 z1", open, "z1", lastTile},
        {"danDiao", 1, "s567 p345 p777 z1", open, "z1"},
        {"bianZhang", 1, "m12 m456 s234 p678 s99", {}, "m3"},
        {"kanZhang", 1, "m234 m678 s46 p234 p88", {}, "s5"},
        {"huaPai", 1, "m123 m456 s234 p678 s99", {}, "", oneFlower},
        {"wuFanHe", 8, "s567 p345 p777 z11", open, ""},
    };
    return cases;
}

TEST(GbFans, EachFanHasAHandThatScoresItsTableValue) {
    std::set<std::string> covered;
    for (const ValueCase& c : valueCases()) {
        SCOPED_TRACE(c.fan);
        const std::string key = std::string("fan.gb.") + c.fan;
        EXPECT_TRUE(covered.insert(key).second) << "twice";
        TableState s = seatZeroHolding(c.concealed, c.declared);
        WinContext context;
        context.selfDrawn = std::string(c.winTile).empty();
        if (c.setup) c.setup(s, context);
        const FanEvaluation ev = evaluateFans(s, 0, context.selfDrawn ? -1 : mjTile(c.winTile), context);
        ASSERT_TRUE(ev.ok);
        const auto it = std::find_if(ev.fans.begin(), ev.fans.end(), [&](const FanEntry& f) { return f.key == key; });
        ASSERT_NE(it, ev.fans.end()) << fanText(ev.fans);
        EXPECT_EQ(it->value, c.value) << fanText(ev.fans);
        const auto kind = std::find_if(fanKinds().begin(), fanKinds().end(),
                                       [&](const FanKind& k) { return k.key == key; });
        ASSERT_NE(kind, fanKinds().end());
        EXPECT_EQ(kind->value, c.value) << "the listed value";
    }
    EXPECT_EQ(covered.size(), 82u);
}

TEST(GbFans, EveryFanKeyIsKnownOnce) {
    std::set<std::string> keys;
    for (const FanKind& k : fanKinds()) {
        EXPECT_TRUE(keys.insert(k.key).second) << k.key;
        EXPECT_GT(k.value, 0) << k.key;
    }
    EXPECT_EQ(keys.size(), 82u);
}

}  // namespace mahjong::gb::fans_test
