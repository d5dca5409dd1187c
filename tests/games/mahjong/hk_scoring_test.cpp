// Hong Kong scoring: fan lists and totals of real winning hands, the limit
// hands, the 3-fan minimum, flower fans, the unit table and the payments.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>

#include "games/mahjong/hk/hk_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::hk::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// Strips nothing from the keys itself: it hands the helper the "fan.hk." prefix, so expected texts
// use short names such as "pingHu 1, wuHua 1". Whole strings are compared, so the order of the fan
// entries counts, and an empty list must give an empty text.
std::string fanText(const std::vector<FanEntry>& fans) { return testutil::mjFanText(fans, "fan.hk."); }

// Seat 0 is the winner unless a test changes `seat` afterwards. An empty `win` describes a
// self-drawn hand, whose last tile is already among the concealed ones; otherwise `win` is the
// discard that completes the hand.
ScoreInput seatZero(const char* concealed, std::vector<Meld> melds, const char* win, int dealer) {
    return testutil::mjSeatZero<ScoreInput>(concealed, std::move(melds), win, dealer);
}

struct HandCase {
    const char* name;
    const char* concealed;
    std::vector<Meld> melds;
    const char* win;
    // Decides seat 0's wind and own flowers, counted from the dealer. Dealer 0 makes it east;
    // dealer 3 gives (0 - 3) mod 4 = 1, south; dealer 2 gives 2, so f3 and f7 are its own.
    int dealer;
    // Runs after the input is built, so it can overwrite anything set from the other columns. Null
    // leaves the input as built.
    std::function<void(ScoreInput&)> setup;
    const char* reason;  // "" when the hand wins
    const char* wantFans;
    // The capped total, which can be less than the sum of the listed fans: 3 + 7 + 1 + 1 = 12 is
    // expected as 10. A hand refused for too few fans still reports its total.
    int wantTotal;
    // Compared for winning hands only; refused rows carry 0 as filler.
    int wantUnit;
};

// Replaces the whole flower list rather than adding to it.
void flowers(ScoreInput& in, const char* text) { in.flowers = mjTiles(text); }

TEST(HkScoring, RealHandsScoreTheirFansTotalsAndUnits) {
    // Ten tiles: with the declared chow and the winning discard they make 10 + 3 + 1 = 14.
    const auto openChows = "m234 p345 s67 p88";
    // Fourteen tiles with the drawn one included, which is why the rows using it have no melds and
    // an empty win tile.
    const auto closedChows = "m234 m678 p345 s678 p88";
    const std::vector<HandCase> cases{
        {"four chows and a pair, open, on a discard: 2 fan is below the minimum", openChows,
         {mjMeld(kChow, "m678", 3)}, "s8", 1, nullptr, "belowMinFan", "pingHu 1, wuHua 1", 2, 0},
        {"the same hand concealed and self-drawn", closedChows, {}, "", 1, nullptr, "",
         "pingHu 1, ziMo 1, menQing 1, wuHua 1", 4, 16},
        {"flowers but none of them own and no pattern: 0 fan", "m234 p345 s777 p8", {mjMeld(kChow, "m678", 3)}, "p8",
         1, [](ScoreInput& in) { flowers(in, "f1"); }, "belowMinFan", "", 0, 0},
        {"seven pairs never wins", "m11 m55 p22 p88 s33 s77 z2", {}, "z2", 1, nullptr, "notAShape", "", 0, 0},
        {"five of a kind is no hand", "m1111 m456 p456 s456", {}, "m1", 1, nullptr, "notAShape", "", 0, 0},
        {"a full flush of pungs, self-drawn: 12 counted fan pays as 10", "m111 m555 m777 m99",
         {mjMeld(kPung, "m333", 2)}, "", 1, nullptr, "", "duiDuiHu 3, qingYiSe 7, ziMo 1, wuHua 1", 10, 128},
        {"all pungs with a claimed pung, exactly 3 fan", "m222 p444 s66 m88", {mjMeld(kPung, "m777", 2)}, "m8", 1,
         [](ScoreInput& in) { flowers(in, "f1"); }, "", "duiDuiHu 3", 3, 8},
        {"all pungs with only a concealed kong: concealed pungs, no menQing", "m222 p444 s66 z55",
         {mjMeld(kConcealedKong, "s7777", 0)}, "z5", 1, nullptr, "", "kanKanHu 8, sanYuanPai 1, wuHua 1", 10, 128},
        {"all pungs of terminals and honours with a claimed pung", "m111 p999 z22 z77", {mjMeld(kPung, "s111", 2)},
         "z7", 1, nullptr, "", "huaYaoJiu 4, sanYuanPai 1, wuHua 1", 6, 32},
        {"little four winds skips the flush and the wind entries", "z111 z222 z333 z44 m11", {}, "m1", 0, nullptr, "",
         "kanKanHu 8, xiaoSiXi 6, wuHua 1", 10, 128},
        {"half flush", "m123 m456 z222 m78 z66", {}, "m9", 1, nullptr, "", "hunYiSe 3, menQing 1, wuHua 1", 5, 24},
        {"the dealer's east is both seat and prevailing wind", "z111 m234 p345 s678 m9", {}, "m9", 0, nullptr, "",
         "menFeng 1, quanFeng 1, menQing 1, wuHua 1", 4, 16},
        {"a south seat's own wind only", "z222 m234 p345 s678 m9", {}, "m9", 3, nullptr, "",
         "menFeng 1, menQing 1, wuHua 1", 3, 8},
        {"big three dragons", "z555 z666 z777 m23 p55", {}, "m4", 1, nullptr, "", "daSanYuan 8, menQing 1, wuHua 1",
         10, 128},
        {"little three dragons", "z555 z666 z77 m234 p56", {}, "p7", 1, nullptr, "",
         "xiaoSanYuan 5, menQing 1, wuHua 1", 7, 48},
        {"the chow reading beats the pung reading of the same tiles", "m111222333 p55 s78", {}, "s9", 1, nullptr, "",
         "pingHu 1, menQing 1, wuHua 1", 3, 8},
        {"a win on the kong replacement", "m234 p345 s678 p88", {mjMeld(kConcealedKong, "m9999", 0)}, "", 1,
         [](ScoreInput& in) { in.flags.afterKong = true; }, "", "ziMo 1, gangKai 1, wuHua 1", 3, 8},
        {"robbing a kong", openChows, {mjMeld(kChow, "m678", 3)}, "s8", 1,
         [](ScoreInput& in) { in.flags.robKong = true; }, "", "pingHu 1, qiangGang 1, wuHua 1", 3, 8},
        {"the last tile of the wall, self-drawn", closedChows, {}, "", 1,
         [](ScoreInput& in) { in.flags.lastTile = true; }, "", "pingHu 1, ziMo 1, haiDiLaoYue 1, menQing 1, wuHua 1",
         5, 24},
        {"the last tile on a discard and a discard after a kong score nothing", "m234 p345 s678 p88", {}, "s8", 1,
         [](ScoreInput& in) {
             // The row's own eleven tiles plus s8 would be only twelve. These thirteen replace
             // them, so that s8 completes s67 and makes fourteen.
             in.concealed = mjSorted("m234 m678 p345 s67 p88");
             // Both flags are set on a discard win, and the expected list has no entry for either.
             // The same lastTile flag adds haiDiLaoYue 1 in the self-drawn row above.
             in.flags.lastTile = true;
             in.flags.discardAfterKong = true;
         },
         "", "pingHu 1, menQing 1, wuHua 1", 3, 8},
        {"the first set and the own flower of the second", closedChows, {}, "", 1,
         [](ScoreInput& in) { flowers(in, "f1234 f8"); }, "", "pingHu 1, ziMo 1, menQing 1, yiTaiHua 2, zhengHua 1", 6,
         32},
        {"both whole sets and no own-flower entry", closedChows, {}, "", 1,
         [](ScoreInput& in) { flowers(in, "f12345678"); }, "", "pingHu 1, ziMo 1, menQing 1, yiTaiHua 2, yiTaiHua 2",
         7, 48},
        {"own flowers of both sets in one entry", closedChows, {}, "", 2,
         [](ScoreInput& in) { flowers(in, "f3 f7 f1"); }, "", "pingHu 1, ziMo 1, menQing 1, zhengHua 2", 5, 24},
        // Limit hands: one entry worth 10, whatever else the hand holds.
        {"thirteen orphans", "m19 p19 s19 z1234567", {}, "m1", 1, nullptr, "", "shiSanYao 10", 10, 128},
        {"all honours", "z111 z222 z555 z666 z7", {}, "z7", 1, nullptr, "", "ziYiSe 10", 10, 128},
        {"all terminal pungs", "m111 m999 p111 p99 s11", {}, "p9", 1, nullptr, "", "qingYaoJiu 10", 10, 128},
        {"four wind pungs", "z111 z222 z333 z444 m5", {}, "m5", 1, nullptr, "", "daSiXi 10", 10, 128},
        {"four kongs", "p5",
         {mjMeld(kConcealedKong, "m2222", 0), mjMeld(kExposedKong, "s3333", 2), mjMeld(kAddedKong, "p7777", 1),
          mjMeld(kExposedKong, "m8888", 3)},
         "p5", 1, nullptr, "", "shiBaLuoHan 10", 10, 128},
        {"nine gates", "m1112345678999", {}, "m5", 1, nullptr, "", "jiuLianBaoDeng 10", 10, 128},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, so the melds are copied here and a setup function can't alter the
        // table.
        ScoreInput in = seatZero(c.concealed, c.melds, c.win, c.dealer);
        if (c.setup) c.setup(in);
        const WinCheck check = checkWin(in);
        EXPECT_EQ(check.reason, c.reason);
        // Ties the two result fields together: a win has an empty reason and a refusal has a
        // non-empty one.
        EXPECT_EQ(check.ok, std::string(c.reason).empty());
        EXPECT_EQ(fanText(check.fans), c.wantFans);
        EXPECT_EQ(check.total, c.wantTotal);
        // Each key that scoring emits must also be in the published list, so a new fan has to be
        // added to fanKeys() as well.
        for (const FanEntry& f : check.fans)
            EXPECT_NE(std::find(fanKeys().begin(), fanKeys().end(), f.key), fanKeys().end()) << f.key;
        // Fans and total were still checked for a refused hand, since belowMinFan reports both.
        // Unit and payments apply to wins only.
        if (!check.ok) continue;
        EXPECT_EQ(unitForFan(check.total), c.wantUnit);

        // The payments: the discarder (seat 2) pays 4 units; self-drawn, every
        // other seat pays 2.
        std::array<int, kSeats> scores{100, 200, 300, 400};
        // Seat 2 is passed for self-drawn hands too, where it must not affect the payments. The
        // last argument stands for the drawn tile; any held tile will do, as this loop doesn't
        // check the recorded tile.
        const std::optional<WinRecord> rec = settleWin(scores, in, 2, in.concealed.front());
        ASSERT_TRUE(rec.has_value());
        const int u = c.wantUnit;
        // With unit 16 a self-drawn win gives 96, -32, -32, -32. With unit 8 a discard win gives
        // 32, 0, -32, 0, so the two seats not involved keep their points.
        const std::array<int, kSeats> want = in.flags.selfDrawn ? std::array<int, kSeats>{6 * u, -2 * u, -2 * u, -2 * u}
                                                                 : std::array<int, kSeats>{4 * u, 0, -4 * u, 0};
        EXPECT_EQ(rec->delta, want);
        EXPECT_EQ(rec->total, c.wantTotal);
        EXPECT_EQ(rec->unit, u);
        EXPECT_EQ(rec->fans, check.fans);
        // settleWin updates `scores` in place, and the record must hold the same values.
        EXPECT_EQ(rec->scoresAfter, scores);
        // Payments only move points between seats, so the starting sum 100 + 200 + 300 + 400 has
        // to survive.
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), 0), 1000);
    }
}

TEST(HkScoring, TwentySixDistinctFanKeys) {
    std::vector<std::string> keys = fanKeys();
    // std::unique drops only adjacent repeats, so equal keys must be brought together before
    // counting.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()) - keys.begin(), 26);
}

TEST(HkScoring, UnitTableClampsTheTotal) {
    // The table doesn't enforce the minimum: totals under 3 get the 3-fan unit, and refusing them
    // is checkWin's task. Totals over 10 stay at 128, up to INT_MAX.
    const std::vector<std::pair<int, int>> table{{-5, 8}, {0, 8}, {3, 8},  {4, 16},  {5, 24},  {6, 32},
                                                 {7, 48}, {8, 64}, {9, 96}, {10, 128}, {12, 128}, {INT_MAX, 128}};
    for (const auto& [fan, unit] : table) EXPECT_EQ(unitForFan(fan), unit) << fan;
}

TEST(HkScoring, ReadingsListSplitsThenThirteenOrphans) {
    // Eleven held tiles and the win tile beside a declared meld: one too many.
    ScoreInput in = seatZero("m111222333 s78", {mjMeld(kPung, "z777", 1)}, "s9", 1);
    EXPECT_TRUE(decompose(in).empty());

    // Ten held tiles plus s7 make three sets and a pair, and the declared pung is the fourth set.
    // The nine m tiles split as 111 222 333 or as 123 three times, hence two readings.
    in.concealed = mjSorted("m111222333 s7");
    in.winTile = mjTile("s7");
    const std::vector<Decomposition> readings = decompose(in);
    // Must stop the test on a mismatch, because readings[0] and readings[1] are indexed below.
    ASSERT_EQ(readings.size(), 2u);
    for (const Decomposition& d : readings) {
        EXPECT_EQ(d.readingKind, kHkStandardReading);
        EXPECT_EQ(d.pairTile, mjTile("s7"));
        ASSERT_EQ(d.melds.size(), 4u);
        EXPECT_EQ(d.melds.back().tiles, mjTiles("z777"));  // the declared meld comes last
    }
    EXPECT_FALSE(readings[0].melds[0].isChow);  // pungs are tried before chows
    EXPECT_TRUE(readings[1].melds[0].isChow);

    ScoreInput orphans = seatZero("m19 p19 s19 z1234567", {}, "z7", 1);
    const std::vector<Decomposition> special = decompose(orphans);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0].readingKind, kHkThirteenOrphansReading);
    // Although z7 is held twice, this reading names no pair and no melds. Callers have to look at
    // readingKind before using either field.
    EXPECT_EQ(special[0].pairTile, kNoTile);
    EXPECT_TRUE(special[0].melds.empty());
}

TEST(HkScoring, FlowersInTheHandAndOutOfRangeTilesAreIgnored) {
    // Fourteen playing tiles plus a flower left in the hand. The flower must neither spoil the
    // shape nor count as held, so wuHua is still scored.
    ScoreInput in = seatZero("m234 m678 p345 s678 p88 f1", {}, "", 1);
    in.flowers = {99, -1};  // not flowers: the seat holds none
    const WinCheck check = checkWin(in);
    ASSERT_TRUE(check.ok) << check.reason;
    EXPECT_EQ(fanText(check.fans), "pingHu 1, ziMo 1, menQing 1, wuHua 1");
}

TEST(HkScoring, RefusedWinsChangeNoScore) {
    const std::array<int, kSeats> start{10, 20, 30, 40};
    struct Refusal {
        const char* name;
        ScoreInput input;
        int from;
    };
    // Worth exactly the minimum: pingHu, menQing and wuHua, 1 each. A variant built from it is
    // therefore refused for its one change and not for lack of fans.
    ScoreInput good = seatZero("m234 m678 p345 s67 p88", {}, "s8", 1);
    ScoreInput badSeat = good;
    badSeat.seat = 4;
    ScoreInput belowMin = seatZero("m234 p345 s67 p88", {mjMeld(kChow, "m678", 3)}, "s8", 1);
    ScoreInput noTile = good;
    // Tile 40 falls in the flower range that starts at 34, so it can't complete a hand.
    noTile.winTile = 40;
    const std::vector<Refusal> refusals{
        {"a seat outside 0..3", badSeat, 2},
        {"below the minimum", belowMin, 2},
        {"the winner paying itself", good, 0},
        {"no discarder", good, -1},
        {"a discard win without a win tile", noTile, 2},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // A fresh copy for each refusal, so a change made by one can't hide in or spill into the
        // next.
        std::array<int, kSeats> scores = start;
        EXPECT_FALSE(settleWin(scores, r.input, r.from, -1).has_value());
        EXPECT_EQ(scores, start);
    }
    EXPECT_EQ(checkWin(badSeat).reason, "badSeat");
    // A winner who is also the discarder, and below it a winner outside the four seats, both yield
    // all zeros instead of a partial payment.
    EXPECT_EQ(payments(0, 0, false, 8), (std::array<int, kSeats>{}));
    EXPECT_EQ(payments(5, 1, true, 8), (std::array<int, kSeats>{}));
}

TEST(HkScoring, SelfDrawnWinRecordsTheDrawnTileAndIgnoresAStaleWinTile) {
    ScoreInput in = seatZero("m234 m678 p345 s678 p88", {}, "", 1);
    in.seat = 2;  // seat 2 with dealer 1 sits south
    in.winTile = mjTile("s8");  // left over from a discard: a self-drawn win never adds it
    // Seat 0 can pay 32 without overflow, ending at INT_MAX - 42. Seat 1 is only 10 above INT_MIN,
    // so the same payment would pass the limit.
    std::array<int, kSeats> scores{INT_MAX - 10, INT_MIN + 10, 0, 0};
    const std::optional<WinRecord> rec = settleWin(scores, in, 3, mjTile("s8"));
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->seat, 2);
    // Seat 3 was passed as the source, but a self-drawn win records the winner itself.
    EXPECT_EQ(rec->from, 2);
    EXPECT_TRUE(rec->selfDrawn);
    EXPECT_EQ(rec->tile, mjTile("s8"));
    EXPECT_EQ(rec->unit, 16);
    // The delta keeps the full payment of 32 from seat 1 even though its score can drop by only
    // 10. Four fans give unit 16, and 3 * 2 * 16 = 96.
    EXPECT_EQ(rec->delta, (std::array<int, kSeats>{-32, -32, 96, -32}));
    // Scores saturate rather than wrap.
    EXPECT_EQ(scores, (std::array<int, kSeats>{INT_MAX - 42, INT_MIN, 96, -32}));
}

TEST(HkScoring, OwnFlowersFollowTheSeatFromTheDealer) {
    // The dealer owns 34 and 38, the next seat 35 and 39, and so on.
    for (int dealer = 0; dealer < kSeats; ++dealer)
        for (int seat = 0; seat < kSeats; ++seat) {
            ScoreInput in = seatZero("m234 m678 p345 s678 p88", {}, "", dealer);
            in.seat = seat;
            // Wraps a negative difference into 0..3: dealer 3 and seat 0 give -3, which becomes 1.
            const int p = seatMod(seat - dealer);
            // One own flower from each set and one that belongs to the next seat. For p = 3 these
            // are 37, 41 and 34, and only the first two may count, giving the value 2 below.
            in.flowers = {kFirstFlower + p, kFirstFlower + 4 + p, kFirstFlower + (p + 1) % 4};
            const WinCheck check = checkWin(in);
            ASSERT_TRUE(check.ok);
            EXPECT_EQ(fanValueOf(check.fans, "fan.hk.zhengHua"), 2) << dealer << " " << seat;
            EXPECT_EQ(seatWind(dealer, seat), kEast + p);
        }
}

}  // namespace mahjong::hk::scoring_test
