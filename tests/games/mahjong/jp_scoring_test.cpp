// Japanese riichi scoring: yaku lists, han and fu of real winning hands and
// the points they move; the wait shapes, the dora indicators, the choice
// among readings and the payment table with repeat counter and deposits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>

#include "games/mahjong/jp/jp_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::jp::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// Renders entries as the tables write them: the key without its "fan.jp." prefix, then its han,
// joined by commas, as in "liZhi 1, pingHe 1". Entry order is part of the text, so a change in the
// order the scorer emits yaku fails these comparisons.
std::string fanText(const std::vector<FanEntry>& fans) { return testutil::mjFanText(fans, "fan.jp."); }

// An empty win string stands for a self-drawn win. The concealed string then already holds the
// fourteenth tile, while a win on a discard lists the hand without it.
ScoreInput seatZero(const char* concealed, std::vector<Meld> melds, const char* win, int dealer) {
    return testutil::mjSeatZero<ScoreInput>(concealed, std::move(melds), win, dealer);
}

// Sets just the three values the payment cases vary, so the points table can be tested without
// building a hand.
FanResult valueOf(int han, int fu, bool yakuman = false) {
    FanResult v;
    v.han = han;
    v.fu = fu;
    v.yakuman = yakuman;
    return v;
}

// One row per hand, won by seat 0. The row holds the tiles, the state around the win and the
// expected result from yaku down to points.
struct HandCase {
    const char* name;
    const char* concealed;
    std::vector<Meld> melds;
    const char* win;
    // The dealer also fixes the winner's own wind. With dealer 1, seat 0 is north, so z111 counts
    // as the round wind alone; with dealer 3 it is south and z222 scores.
    int dealer;
    // Changes the finished input just before scoring: riichi, indicators or flags. It may be null,
    // so it has to be tested before the call.
    std::function<void(ScoreInput&)> setup;
    const char* wantFans;  // "noYaku" when the win is refused
    // The total with dora included: riichi and three dora give 4.
    int wantHan;
    int wantFu;
    int wantGain;  // what seat 0 receives: from the discarder (seat 2), or from all three when self-drawn
};

void riichi(ScoreInput& in) { in.riichi = true; }

TEST(JpScoring, RealHandsScoreTheirYakuHanFuAndPoints) {
    // p67 waits on p5 and p8, and the s55 pair earns nothing by itself, so a discarded p5 gives
    // pinfu and all simples. Several rows share this hand so that their totals differ just by what
    // setup adds.
    const auto pinfuHand = "m234 m567 p234 p67 s55";
    // Points follow from fu times 2 to the power of han + 2, rounded up to a hundred for each
    // payer. The first row has 3 han and 30 fu: 30 x 32 = 960, so seat 2 pays 1000. The self-drawn
    // row after it has 2 han: 30 x 16 = 480, so dealer seat 1 pays 960 rounded to 1000, the other
    // two pay 500 each, and seat 0 gains 2000.
    const std::vector<HandCase> cases{
        {"riichi, all simples, pinfu on a two-sided wait", pinfuHand, {}, "p5", 1, riichi,
         "liZhi 1, duanYaoJiu 1, pingHe 1", 3, 30, 1000},
        {"the same shape self-drawn: no pinfu, 2 fu for the draw", "m234 m567 p234 p567 s55", {}, "", 1, nullptr,
         "menQianQingZiMo 1, duanYaoJiu 1", 2, 30, 2000},
        {"seven pairs alone: 25 fu, a non-dealer takes 400", "m11 m55 p22 p88 s33 s77 z2", {}, "z2", 1, nullptr,
         "qiDui 2", 2, 25, 400},
        {"seven pairs alone won by the dealer takes 600", "m11 m55 p22 p88 s33 s77 z2", {}, "z2", 0, nullptr,
         "qiDui 2", 2, 25, 600},
        {"three dragon sets: big three dragons alone", "z666 z777 m234 p5", {mjMeld(kPung, "z555", 2)}, "p5", 1,
         nullptr, "daSanYuan 13", 13, 40, 8000},
        {"the dealer's own wind is the round wind: counted once", "z111 m234 m567 p345 s8", {}, "s8", 0, nullptr,
         "役牌·场风 1", 1, 40, 500},
        {"a south seat's own wind", "z222 m234 m567 p345 s8", {}, "s8", 3, nullptr, "役牌·自风 1", 1, 40, 400},
        {"dora alone is no yaku", "m456 p789 s234 z4", {mjMeld(kChow, "m123", 3)}, "z4", 1,
         [](ScoreInput& in) { in.doraIndicators = mjTiles("m3 p8"); }, "noYaku", 0, 0, 0},
        {"riichi and three dora: 4 han 40 fu", "m234 m567 s999 p34 z66", {}, "p5", 1,
         [](ScoreInput& in) {
             // Riichi supplies the yaku without which the dora could not win.
             in.riichi = true;
             // s8 points at s9 and the hand holds three of them, so one indicator gives 3 dora.
             // The 4 han at 40 fu make 2560, paid as 2600.
             in.doraIndicators = mjTiles("s8");
         },
         "liZhi 1, baoPai 3", 4, 40, 2600},
        {"7 han 30 fu is capped at 8000; the ura indicator counts under riichi", pinfuHand, {}, "p5", 1,
         [](ScoreInput& in) {
             in.riichi = true;
             // s4 points at s5, held twice, and m1 at m2, held once: 3 dora before the ura is
             // looked at.
             in.doraIndicators = mjTiles("s4 m1");
             // p6 points at the p7 in the hand, the fourth dora. With 3 han of yaku that makes 7,
             // and 30 x 512 = 15360 is cut to 8000.
             in.uraIndicators = mjTiles("p6");
         },
         "liZhi 1, duanYaoJiu 1, pingHe 1, baoPai 4", 7, 30, 8000},
        {"without riichi the ura indicator is ignored: 5 han 30 fu is 3840", pinfuHand, {}, "p5", 1,
         [](ScoreInput& in) {
             in.doraIndicators = mjTiles("s4 m1");
             // The same ura indicator as in the row above, here without riichi. The total stays at
             // 2 han of yaku plus 3 dora, and 3840 is paid as 3900.
             in.uraIndicators = mjTiles("p6");
         },
         "duanYaoJiu 1, pingHe 1, baoPai 3", 5, 30, 3900},
        {"thirteen orphans won by the dealer", "m19 p19 s19 z1234567", {}, "m1", 0, nullptr, "guoShiWuShuang 13", 13,
         30, 12000},
        {"full flush with pinfu, one double run and the straight", "m123 m456 m789 m23 m99", {}, "m1", 1, nullptr,
         "pingHe 1, yiBeiKou 1, yiQiTongGuan 2, qingYiSe 6", 10, 30, 8000},
        {"seven pairs, half flush, self-drawn: 6 han 25 fu", "m11 m33 m55 m99 z11 z22 z66", {}, "", 1, nullptr,
         "menQianQingZiMo 1, qiDui 2, hunYiSe 3", 6, 25, 25600},
        {"all pungs, the discard completing a concealed pung", "m777 s333 z77 m99", {mjMeld(kPung, "p222", 2)}, "m9",
         1, nullptr, "duiDuiHe 2, sanAnKe 2", 4, 40, 2600},
        {"a concealed kong opens the hand and adds 16 fu", "m234 p678 m55 p34", {mjMeld(kConcealedKong, "s5555", 0)},
         "p5", 1, nullptr, "duanYaoJiu 1", 1, 40, 400},
        {"no self-draw yaku after a concealed kong", "m234 p678 m55 p345", {mjMeld(kConcealedKong, "s5555", 0)}, "",
         1, nullptr, "duanYaoJiu 1", 1, 40, 1500},
        {"a win on the kong replacement", "m234 p678 m55 p345", {mjMeld(kConcealedKong, "s5555", 0)}, "", 1,
         [](ScoreInput& in) { in.flags.afterKong = true; }, "duanYaoJiu 1, lingShangKaiHua 1", 2, 40, 2700},
        {"edge wait: 1-2 completed by the 3", "m12 m456 p456 s456 p88", {}, "m3", 1, riichi,
         "liZhi 1, sanSeTongShun 2", 3, 40, 1300},
        {"closed wait: 1-3 completed by the 2", "m13 m456 p456 s456 p88", {}, "m2", 1, nullptr, "sanSeTongShun 2", 2,
         40, 700},
        {"terminals in every set with pinfu", "m123 m789 p123 s78 p99", {}, "s9", 1, riichi,
         "liZhi 1, pingHe 1, chunQuanDaiYaoJiu 2", 4, 30, 2000},
        {"all terminal pungs", "m111 m999 p111 p99 s11", {}, "p9", 1, nullptr,
         "duiDuiHe 2, sanAnKe 2, chunQuanDaiYaoJiu 2, qingLaoTou 13", 19, 50, 8000},
        {"two double runs beat the seven-pairs reading", "m223344 p556677 s9", {}, "s9", 1, nullptr, "erBeiKou 3", 3,
         40, 1300},
        {"one rank's pung in all three suits", "m222 p222 s22 m345 p99", {}, "s2", 1, nullptr,
         "sanSeTongKe 2, sanAnKe 2", 4, 50, 3200},
        {"pungs of the 1 in two suits and of east: no three-colour pungs", "m111 p111 z111 s456 m9", {}, "m9", 1,
         nullptr, "役牌·场风 1, sanAnKe 2", 3, 50, 1600},
        {"haitei on the last live tile", "m234 m567 p234 p567 s55", {}, "", 1,
         [](ScoreInput& in) { in.flags.lastTile = true; }, "menQianQingZiMo 1, duanYaoJiu 1, haiDiMoYue 1", 3, 30,
         4000},
        {"houtei on the last discard", pinfuHand, {}, "p5", 1, [](ScoreInput& in) { in.flags.lastTile = true; },
         "duanYaoJiu 1, pingHe 1, heDiLaoYu 1", 3, 30, 1000},
        {"robbing a kong", pinfuHand, {}, "p5", 1, [](ScoreInput& in) { in.flags.robKong = true; },
         "duanYaoJiu 1, pingHe 1, qiangGangHe 1", 3, 30, 1000},
        {"riichi, ippatsu, self-drawn", "m234 m567 p234 p567 s55", {}, "", 1,
         [](ScoreInput& in) {
             in.riichi = true;
             // Ippatsu brings the hand to 4 han: 30 x 64 = 1920. The dealer pays 3840 rounded to
             // 3900 and the other two 2000 each, 7900 in all.
             in.flags.ippatsu = true;
         },
         "liZhi 1, yiFa 1, menQianQingZiMo 1, duanYaoJiu 1", 4, 30, 7900},
        {"little three dragons in a half flush", "z555 z666 z77 m123 m78", {}, "m9", 1, nullptr,
         "役牌·中发白 1, 役牌·中发白 1, xiaoSanYuan 2, hunQuanDaiYaoJiu 2, hunYiSe 3", 9, 40, 8000},
        {"a discarded terminal spoils all simples", "m234 p345 s456 s78 m66", {}, "s9", 1, nullptr, "pingHe 1", 1,
         30, 300},
        {"an open hand with nothing to add has 20 fu", "p234 s567 m67 p55", {mjMeld(kChow, "m234", 3)}, "m8", 1,
         nullptr, "duanYaoJiu 1", 1, 20, 200},
        {"four dragons as two pairs are no dragon pung", "z5555 m11 m99 p11 s11 p9", {}, "p9", 1, nullptr,
         "hunQuanDaiYaoJiu 2, qiDui 2, hunLaoTou 2", 6, 25, 6400},
        {"a concealed pung beside a declared run from the same tile stays concealed", "m555 z5",
         {mjMeld(kChow, "m567", 3), mjMeld(kPung, "s555", 2), mjMeld(kPung, "p555", 1)}, "z5", 1, nullptr,
         "sanSeTongKe 2", 2, 40, 700},
    };
    for (const HandCase& c : cases) {
        // Names the row in each failure below, since the assertions themselves are the same for
        // all hands.
        SCOPED_TRACE(c.name);
        ScoreInput in = seatZero(c.concealed, c.melds, c.win, c.dealer);
        if (c.setup) c.setup(in);
        const ScoredWin win = scoreWin(in);
        // Converted to a string so that the text is compared and not two pointers. A refused row
        // ends here because it has no value to pay out.
        if (std::string(c.wantFans) == "noYaku") {
            EXPECT_FALSE(win.ok);
            EXPECT_EQ(win.reason, "noYaku");
            continue;
        }
        // A fatal check: a refused win ends the whole test at this row, and the rows after it are
        // not run.
        ASSERT_TRUE(win.ok) << win.reason;
        EXPECT_EQ(fanText(win.value.fans), c.wantFans);
        // Each key the scorer emits has to be in the list from fanKeys(), so a new yaku needs an
        // entry there as well as its scoring rule.
        for (const FanEntry& f : win.value.fans)
            EXPECT_NE(std::find(fanKeys().begin(), fanKeys().end(), f.key), fanKeys().end()) << f.key;
        EXPECT_EQ(win.value.han, c.wantHan);
        EXPECT_EQ(win.value.fu, c.wantFu);
        // A fresh table for each row keeps deposits and repeat counters out of the gain, which is
        // why the four changes must sum to zero below.
        PointsTable table;
        table.dealer = c.dealer;
        // Seat 2 is passed as the source for self-drawn rows too. There the flag decides who pays,
        // and all three others do.
        const auto delta = payPoints(table, 0, 2, in.flags.selfDrawn, win.value);
        EXPECT_EQ(delta[0], c.wantGain);
        EXPECT_EQ(std::accumulate(delta.begin(), delta.end(), 0), 0);
    }
}

TEST(JpScoring, HanIsYakuPlusDoraAndYakumanFollowsTheEntries) {
    ScoreInput in = seatZero("m234 m567 p234 p67 s55", {}, "p5", 1);
    in.riichi = true;
    // Thirteen indicators pointing at the pair's tile: 26 dora, a limit hand by count.
    in.doraIndicators = std::vector<int>(13, mjTile("s4"));
    const ScoredWin win = scoreWin(in);
    ASSERT_TRUE(win.ok);
    // Riichi, all simples and pinfu. Dora are kept out of this count, which lets the scorer tell a
    // real yaku from bonus han.
    EXPECT_EQ(win.value.yakuHan, 3);
    EXPECT_EQ(win.value.dora, 26);
    EXPECT_EQ(win.value.han, 29);
    // No yaku in this hand is a limit hand by itself; the flag is expected because of the 29 han.
    EXPECT_TRUE(win.value.yakuman);
    // The dora form a single entry at the end of the list, so the han of the entries add up to the
    // total.
    EXPECT_EQ(win.value.fans.back(), (FanEntry{kDoraKey, 26, ""}));
}

TEST(JpScoring, IndicatorsPointAtTheNextTileOfTheirCycle) {
    // Each suit wraps from 9 to 1. The honours hold two separate cycles: the winds z1 to z4 and
    // the dragons z5 to z7, so z4 leads back to z1 and not on to z5.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"m1", "m2"}, {"m9", "m1"}, {"s9", "s1"}, {"p8", "p9"}, {"z1", "z2"},
        {"z4", "z1"}, {"z5", "z6"}, {"z7", "z5"},
    };
    for (const auto& [indicator, dora] : cases) EXPECT_EQ(indicatedTile(mjTile(indicator)), mjTile(dora)) << indicator;
    // Tile numbers run from 0 to 33. A number just outside either end gives kNoTile and does not
    // wrap into a cycle.
    EXPECT_EQ(indicatedTile(34), kNoTile);
    EXPECT_EQ(indicatedTile(-1), kNoTile);

    // Two indicators at one tile and two copies of it: 4 dora; a kan-dora
    // counts, the ura only under riichi, melds and the winning tile too.
    ScoreInput in = seatZero("m234 m567 p234 p67 s55", {}, "p5", 1);
    in.doraIndicators = mjTiles("s4 s4");
    EXPECT_EQ(scoreWin(in).value.dora, 4);
    // p4 points at p5, the winning tile, which is not among the concealed tiles. The input is
    // built up step by step from here, so each expected count includes the earlier indicators.
    in.kanDoraIndicators = mjTiles("p4");
    EXPECT_EQ(scoreWin(in).value.dora, 5);
    // m1 points at the m2 in the hand, yet the count stays at 5 until riichi is set below.
    in.uraIndicators = mjTiles("m1");
    EXPECT_EQ(scoreWin(in).value.dora, 5);
    in.riichi = true;
    EXPECT_EQ(scoreWin(in).value.dora, 6);

    ScoreInput kong = seatZero("m234 p678 m55 p34", {mjMeld(kConcealedKong, "s5555", 0)}, "p5", 1);
    // All four tiles of the declared kong count, so a single indicator gives 4 dora. The hand wins
    // on all simples, which it needs for a scored value.
    kong.doraIndicators = mjTiles("s4");
    EXPECT_EQ(scoreWin(kong).value.dora, 4);
}

// The dealer is the first argument and the seat the second. The wind is the distance from dealer
// to seat, modulo four: dealer 3 and seat 0 are one step apart, so seat 0 is south.
TEST(JpScoring, SeatWindsTurnFromTheDealer) {
    EXPECT_EQ(seatWind(0, 0), kEast);
    EXPECT_EQ(seatWind(0, 1), kEast + 1);
    EXPECT_EQ(seatWind(1, 0), kEast + 3);
    EXPECT_EQ(seatWind(3, 0), kEast + 1);
    EXPECT_EQ(seatWind(2, 2), kEast);
}

TEST(JpScoring, WaitShapes) {
    struct WaitCase {
        const char* concealed;
        const char* win;
        const char* want;
    };
    // These hands are chosen to split into sets in one way, so the expected shape does not depend
    // on which reading comes first.
    const std::vector<WaitCase> cases{
        {"m23 m456 p456 s456 p88", "m1", kWaitRyanmen}, {"m23 m456 p456 s456 p88", "m4", kWaitRyanmen},
        {"m12 m456 p456 s456 p88", "m3", kWaitPenchan}, {"m89 m456 p456 s456 p88", "m7", kWaitPenchan},
        {"m13 m456 p456 s456 p88", "m2", kWaitKanchan}, {"m123 m456 p456 s456 p8", "p8", kWaitTanki},
        {"m123 m456 p456 s44 p88", "s4", kWaitNone},
    };
    for (const WaitCase& c : cases) {
        const ScoreInput in = seatZero(c.concealed, {}, c.win, 1);
        const std::vector<Decomposition> readings = handReadings(in);
        // Fatal, because readings[0] is used next and would be out of bounds on an empty list.
        ASSERT_EQ(readings.size(), 1u) << c.concealed;
        EXPECT_EQ(waitShapeOf(readings[0], in.winTile, 0), c.want) << c.concealed << " + " << c.win;
    }
    // Seven pairs, thirteen orphans and self-drawn wins have no shape.
    const ScoreInput pairs = seatZero("m11 m55 p22 p88 s33 s77 z2", {}, "z2", 1);
    EXPECT_EQ(waitShapeOf(handReadings(pairs).front(), pairs.winTile, 0), kWaitNone);
    // The tiles of the first row above, with m1 drawn instead of discarded: what was a two-sided
    // wait now has no shape.
    const ScoreInput drawn = seatZero("m23 m456 p456 s456 p88 m1", {}, "", 1);
    EXPECT_EQ(waitShapeOf(handReadings(drawn).front(), drawn.winTile, 0), kWaitNone);

    // A win completing a pung beside a declared run holding the same tile: the
    // declared run is no part of the wait.
    const ScoreInput open = seatZero("m55 p234 s678 p88", {mjMeld(kChow, "m456", 3)}, "m5", 1);
    const std::vector<Decomposition> readings = handReadings(open);
    ASSERT_EQ(readings.size(), 1u);
    // The last argument is the number of declared sets, here one. The m5 also sits in the middle
    // of the declared m456, which must not be taken for a closed wait; the concealed pung it
    // completes has no shape.
    EXPECT_EQ(waitShapeOf(readings[0], open.winTile, open.melds.size()), kWaitNone);
}

// Each run equal to an earlier one counts once. Two pairs of runs give two matches, and so do
// three equal runs, since the second and third each match the first; both are erBeiKou. One match
// is yiBeiKou. Four equal runs give three matches, for which neither entry is expected.
TEST(JpScoring, EqualRunsCountAgainstAnEarlierRun) {
    const MeldShape run{true, false, 0, {0, 1, 2}};
    const MeldShape other{true, false, 3, {3, 4, 5}};
    const std::vector<std::pair<std::vector<MeldShape>, const char*>> cases{
        {{run, run, other, other}, "erBeiKou 3"},
        {{run, run, run, other}, "erBeiKou 3"},
        {{run, run, other, MeldShape{true, false, 9, {9, 10, 11}}}, "yiBeiKou 1"},
        {{run, run, run, run}, ""},
    };
    for (const auto& [sets, want] : cases) {
        ScoreInput in;
        in.dealer = 1;
        // The reading is built by hand so that the test controls exactly which sets are compared,
        // whatever other ways the tiles could be split.
        Decomposition reading{kStandardReading, mjTile("p5"), sets};
        std::vector<int> tiles = mjTiles("p55");
        for (const MeldShape& s : sets) tiles.insert(tiles.end(), s.tiles.begin(), s.tiles.end());
        // The last tile of the last set plays the winning tile and is taken out of the concealed
        // ones, leaving thirteen.
        in.winTile = tiles.back();
        tiles.pop_back();
        in.concealed = tiles;
        std::vector<int> hist = tileHistogram(tiles);
        // The histogram passed to evaluateFans covers all fourteen tiles, so the winning tile has
        // to be added back.
        ++hist[static_cast<std::size_t>(in.winTile)];
        const FanResult v = evaluateFans(in, reading, hist, std::vector<int>(kKinds, 0), kWaitNone);
        // Other yaku may turn up in these hands, so just the two double-run entries are picked
        // out. The string stays empty when neither is there.
        std::string doubleRuns;
        for (const FanEntry& f : v.fans)
            if (f.key == "fan.jp.erBeiKou" || f.key == "fan.jp.yiBeiKou") doubleRuns = fanText({f});
        EXPECT_EQ(doubleRuns, want);
    }
}

TEST(JpScoring, OnlyReadingsWithAYakuAreChosen) {
    // Two readings of 111222333 in characters: pungs (three concealed
    // pungs) and runs (a closed hand's equal runs). Whatever their order, the
    // one with the higher han wins; a reading without a yaku never does.
    ScoreInput in = seatZero("m111 m222 m333 p456 s8", {}, "s8", 1);
    std::vector<Decomposition> readings = handReadings(in);
    // Exactly two readings are needed for the reversal below to swap the pungs and the runs.
    ASSERT_EQ(readings.size(), 2u);
    const ScoredWin forward = chooseReading(in, readings);
    std::reverse(readings.begin(), readings.end());
    const ScoredWin backward = chooseReading(in, readings);
    ASSERT_TRUE(forward.ok);
    // The three equal runs give 3 han, more than the 2 for three concealed pungs.
    EXPECT_EQ(fanText(forward.value.fans), "erBeiKou 3");
    // Compares the complete results, so fu and entries must also be independent of the order of
    // readings.
    EXPECT_EQ(forward.value, backward.value);

    // An open hand whose readings hold no yaku stays refused however many dora.
    ScoreInput open = seatZero("m456 p789 s234 z4", {mjMeld(kChow, "m123", 3)}, "z4", 1);
    // Thirteen indicators at the single m4 would give 13 dora, enough for a limit hand if dora
    // could count as a yaku.
    open.doraIndicators = std::vector<int>(13, mjTile("m3"));
    const ScoredWin refused = scoreWin(open);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "noYaku");

    // A hand that is no winning shape at all.
    const ScoredWin noShape = scoreWin(seatZero("m123 m456 p456 s456 p8", {}, "p9", 1));
    EXPECT_FALSE(noShape.ok);
    EXPECT_EQ(noShape.reason, "notAShape");
}

TEST(JpPoints, PaymentTable) {
    struct PayCase {
        const char* name;
        int han, fu;
        // Independent of han in the input: the flag alone brings even 1 han to the limit of 8000.
        bool yakuman;
        int dealer, winner, from;
        bool selfDrawn;
        int repeat, sticks;
        // The change for each seat with deposits included, so a row with deposits does not sum to
        // zero. All zeros marks a call that must be turned down.
        std::array<int, 4> want;
    };
    // At 240 base points a discarder pays 300 to a non-dealer, and to the dealer one and a half
    // times as much, 360 rounded to 400. Self-drawn, 480 becomes 500 from the dealer or to the
    // dealer, and 300 passes between non-dealers. Each repeat adds 300 on a discard. The rows with
    // 40 and INT_MAX han need the doubling to stop at the cap, before the value leaves its integer
    // range.
    const std::vector<PayCase> cases{
        {"1 han 30 fu on a discard", 1, 30, false, 0, 1, 2, false, 0, 0, {0, 300, -300, 0}},
        {"the dealer's 1 han 30 fu on a discard", 1, 30, false, 0, 0, 2, false, 0, 0, {400, 0, -400, 0}},
        {"1 han 30 fu self-drawn by a non-dealer", 1, 30, false, 0, 1, 1, true, 0, 0, {-500, 1100, -300, -300}},
        {"1 han 30 fu self-drawn by the dealer", 1, 30, false, 0, 0, 0, true, 0, 0, {1500, -500, -500, -500}},
        {"4 han 40 fu", 4, 40, false, 0, 1, 3, false, 0, 0, {0, 2600, 0, -2600}},
        {"5 han 30 fu is not capped", 5, 30, false, 0, 1, 3, false, 0, 0, {0, 3900, 0, -3900}},
        {"7 han 30 fu is capped", 7, 30, false, 0, 1, 3, false, 0, 0, {0, 8000, 0, -8000}},
        {"a limit hand on a discard", 13, 30, true, 0, 1, 3, false, 0, 0, {0, 8000, 0, -8000}},
        {"the dealer's limit hand on a discard", 13, 30, true, 0, 0, 3, false, 0, 0, {12000, 0, 0, -12000}},
        {"a limit hand self-drawn", 13, 30, true, 0, 2, 2, true, 0, 0, {-16000, -8000, 32000, -8000}},
        {"the dealer's limit hand self-drawn", 13, 30, true, 2, 2, 2, true, 0, 0, {-16000, -16000, 48000, -16000}},
        {"repeat count 2 on a discard", 1, 30, false, 0, 1, 2, false, 2, 0, {0, 900, -900, 0}},
        {"repeat count 2 adds nothing self-drawn", 1, 30, false, 0, 0, 0, true, 2, 0, {1500, -500, -500, -500}},
        {"three riichi deposits go to the winner", 1, 30, false, 0, 1, 2, false, 0, 3, {0, 3300, -300, 0}},
        {"40 han without overflow", 40, 30, false, 0, 1, 2, false, 0, 0, {0, 8000, -8000, 0}},
        {"the largest han without overflow", INT_MAX, 110, false, 1, 1, 2, false, 0, 0, {0, 12000, -12000, 0}},
        {"a discard win from oneself moves nothing", 3, 30, false, 0, 1, 1, false, 0, 2, {0, 0, 0, 0}},
        {"a seat outside the table moves nothing", 3, 30, false, 0, 4, 1, false, 0, 2, {0, 0, 0, 0}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointsTable table;
        table.dealer = c.dealer;
        table.repeatCount = c.repeat;
        table.riichiSticks = c.sticks;
        const auto delta = payPoints(table, c.winner, c.from, c.selfDrawn, valueOf(c.han, c.fu, c.yakuman));
        EXPECT_EQ(delta, c.want);
        const bool paid = c.want != std::array<int, 4>{};
        // A win that pays clears the deposits. One that is turned down must leave them on the
        // table, as the rows with two sticks check.
        EXPECT_EQ(table.riichiSticks, paid ? 0 : c.sticks);
        // payPoints both returns the changes and applies them to the table, so the two results are
        // compared seat by seat.
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(table.scores[static_cast<std::size_t>(s)], kStartingPoints + c.want[static_cast<std::size_t>(s)]);
        // The seats' changes cancel out except for the deposits, which come from the table and not
        // from a player.
        EXPECT_EQ(std::accumulate(delta.begin(), delta.end(), 0), paid ? c.sticks * kRiichiCost : 0);
    }
    // Base points are not rounded: 30 x 8 = 240 and 40 x 64 = 2560. Rounding to hundreds belongs
    // to the payment, where 2560 becomes 2600.
    EXPECT_EQ(basePoints(1, 30, false), 240);
    EXPECT_EQ(basePoints(2, 25, false), 400);
    EXPECT_EQ(basePoints(4, 40, false), 2560);
    EXPECT_EQ(basePoints(5, 30, false), 3840);
    EXPECT_EQ(basePoints(1000, 20, false), 8000);
    EXPECT_EQ(basePoints(1, 30, true), 8000);
}

TEST(JpPoints, SettlingRecordsTheWin) {
    PointsTable table;
    table.dealer = 1;
    table.repeatCount = 1;
    table.riichiSticks = 1;
    // Seat 0 is 1000 short, matching the one deposit on the table, so scores and deposit together
    // make 100000. The scores after the win add up to the same sum.
    table.scores = {24000, 25000, 25000, 25000};
    ScoreInput in = seatZero("m234 m567 p234 p67 s55", {}, "p5", 1);
    in.riichi = true;
    const ScoredWin win = scoreWin(in);
    ASSERT_TRUE(win.ok);
    const WinRecord rec = settlePoints(table, 0, 3, mjTile("p5"), false, win);
    EXPECT_EQ(rec.seat, 0);
    EXPECT_EQ(rec.from, 3);
    EXPECT_FALSE(rec.selfDrawn);
    EXPECT_EQ(rec.tile, mjTile("p5"));
    EXPECT_EQ(rec.han, 3);
    EXPECT_EQ(rec.fu, 30);
    // 30 x 32 = 960, recorded before rounding and before the repeat counter.
    EXPECT_EQ(rec.basePoints, 960);
    // Seat 3 pays 1000 for the hand and 300 for one repeat. Seat 0 receives that 1300 and the 1000
    // deposit.
    EXPECT_EQ(rec.delta, (std::array<int, 4>{2300, 0, 0, -1300}));
    EXPECT_EQ(rec.fans, win.value.fans);
    EXPECT_EQ(rec.scoresAfter, (std::array<int, 4>{26300, 25000, 25000, 23700}));
    EXPECT_EQ(table.riichiSticks, 0);

    // A self-drawn win names the winner as its source.
    PointsTable again;
    const ScoredWin tsumo = scoreWin(seatZero("m234 m567 p234 p567 s55", {}, "", 1));
    // Seat 0 is passed as the source although seat 2 wins, to show that the record replaces it on
    // a self-drawn win.
    const WinRecord drawn = settlePoints(again, 2, 0, mjTile("s5"), true, tsumo);
    EXPECT_EQ(drawn.from, 2);
}

}  // namespace mahjong::jp::scoring_test
