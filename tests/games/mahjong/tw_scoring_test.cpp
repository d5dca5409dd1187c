// Taiwan scoring: the tai of real 17-tile winning hands (limit hands, flushes,
// winds and dragons, flowers, the circumstances of the win), the choice among
// readings, and the money: 30 base plus 10 per tai, the dealer's extra tai.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "games/mahjong/tw/tw_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::tw::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// The expected strings drop the "fan.tw." prefix and read like "pingHu 2, huaPai 1". The whole
// text is compared, so the order in which the scorer lists its fans is fixed by these tests too.
std::string fanText(const std::vector<FanEntry>& fans) { return testutil::mjFanText(fans, "fan.tw."); }

// Seat 0's hand; `win` is the discard won on, "" for a self-drawn win whose
// drawn tile is among `concealed`.
ScoreInput seatZero(const char* concealed, std::vector<Meld> melds, const char* win, int dealer,
                    const char* flowers = "") {
    ScoreInput in;
    in.seat = 0;
    in.dealer = dealer;
    in.concealed = mjSorted(concealed);
    in.melds = std::move(melds);
    in.flowers = mjTiles(flowers);
    // A winning hand is 17 tiles spread over three places: "m123 m456 p234 p678 s9" gives 13, an
    // open chow 3, and the discard s9 is the last. On a self-draw the winning tile is already
    // among the concealed ones, so `winTile` stays kNoTile.
    in.flags.selfDrawn = std::string(win).empty();
    in.winTile = in.flags.selfDrawn ? kNoTile : mjTile(win);
    return in;
}

// A null `setup` means the input is scored as built. Otherwise it changes a copy just before
// scoring, for flags and seats that seatZero does not set.
struct HandCase {
    const char* name;
    ScoreInput input;
    std::function<void(ScoreInput&)> setup;
    const char* wantFans;  // a reason key when the win is refused
    int wantTotal;
};

TEST(TwScoring, RealHandsScoreTheirTai) {
    // Seat 0 with dealer 1 sits north: its own flowers are f4 and f8.
    const auto plainChows = "m123 m456 p234 p678 s9";
    // A hand worth 0 tai is still an accepted win: the first row expects an empty fan list and a
    // total of 0, while a refusal shows in `ok` and `reason`. Several rows change one thing about
    // `plainChows`, so the effect stands alone: adding f1 takes away pingHu 2 and leaves huaPai 1.
    const std::vector<HandCase> cases{
        {"a mixed hand with a pung and an open chow is worth nothing",
         seatZero("m123 m456 p234 p777 s9", {mjMeld(kChow, "s234", 3)}, "s9", 1), nullptr, "", 0},
        {"all chows, no honours, no flowers", seatZero(plainChows, {mjMeld(kChow, "s234", 3)}, "s9", 1), nullptr,
         "pingHu 2", 2},
        {"one flower spoils the plain hand and is worth one",
         seatZero(plainChows, {mjMeld(kChow, "s234", 3)}, "s9", 1, "f1"), nullptr, "huaPai 1", 1},
        {"the seat's own flowers of both sets", seatZero(plainChows, {mjMeld(kChow, "s234", 3)}, "s9", 1, "f4 f8 f2"),
         nullptr, "huaPai 3, zhengHua 2", 5},
        {"a flower still in hand counts as well",
         seatZero("m123 m456 p234 p678 s9 f4", {mjMeld(kChow, "s234", 3)}, "s9", 1), nullptr,
         "huaPai 1, zhengHua 1", 2},
        {"five concealed pungs on a discard", seatZero("m111 m555 p222 p888 s333 s7", {}, "s7", 1), nullptr,
         "wuAnKe 8, menQing 1", 9},
        {"five concealed pungs self-drawn", seatZero("m111 m555 p222 p888 s333 s77", {}, "", 1), nullptr,
         "wuAnKe 8, ziMo 1, menQing 1", 10},
        {"a declared concealed kong keeps the pungs concealed but ends menQing",
         seatZero("m555 p222 p888 s333 s7", {mjMeld(kConcealedKong, "m1111", 0)}, "s7", 1), nullptr, "wuAnKe 8", 8},
        {"an open pung makes plain all pungs",
         seatZero("m555 p222 p888 s333 s7", {mjMeld(kPung, "m111", 2)}, "s7", 1), nullptr, "pengPengHu 4", 4},
        {"all honours is a limit hand", seatZero("z111 z222 z333 z555 z666 z7", {}, "z7", 1), nullptr, "ziYiSe 16",
         16},
        {"four wind pungs, all pungs", seatZero("z111 z222 z333 z444 m555 m9", {}, "m9", 1), nullptr, "daSiXi 16", 16},
        {"all terminal pungs", seatZero("m111 m999 p111 p999 s111 s9", {}, "s9", 1), nullptr, "qingLaoTou 16", 16},
        {"little four winds hides the flush and the wind tai",
         seatZero("z111 z222 z333 m123 m456 z4", {}, "z4", 0), nullptr, "xiaoSiXi 8, menQing 1", 9},
        {"the dealer's east pung is its seat wind and the round wind; one dragon",
         seatZero("z111 z555 m234 p345 s678 s9", {}, "s9", 0), nullptr,
         "menFeng 1, quanFeng 1, sanYuanPai 1, menQing 1", 4},
        {"full flush in bamboo", seatZero("s123 s456 s789 s234 s9", {mjMeld(kChow, "s678", 3)}, "s9", 1), nullptr,
         "pingHu 2, qingYiSe 8", 10},
        {"half flush with two dragon pungs and a dragon pair",
         seatZero("p123 p456 z555 z666 z7", {mjMeld(kChow, "p789", 3)}, "z7", 1), nullptr,
         "hunYiSe 4, xiaoSanYuan 4", 8},
        {"big three dragons, the pungs read before the chows",
         seatZero("m111 m222 z555 z666 z777 m99", {}, "", 0, "f1 f2 f3 f4 f5 f6 f7 f8"), nullptr,
         "wuAnKe 8, hunYiSe 4, daSanYuan 8, ziMo 1, menQing 1, huaPai 8, zhengHua 2", 30},
        {"kong replacement and last tile, both self-drawn",
         seatZero("m123 p234 p678 s99 s123", {mjMeld(kConcealedKong, "m5555", 0)}, "", 1),
         [](ScoreInput& in) {
             // On a self-draw both flags pay one tai each: ziMo 1, gangKai 1 and haiDiLaoYue 1
             // make 3. The declared concealed kong is why menQing is absent.
             in.flags.afterKong = true;
             in.flags.lastTileFlag = true;
         },
         "ziMo 1, gangKai 1, haiDiLaoYue 1", 3},
        {"robbing a kong; the last tile does not count on a discard",
         seatZero("m123 m456 p234 p777 s9", {mjMeld(kChow, "s234", 3)}, "s9", 1),
         [](ScoreInput& in) {
             // The hand itself is worth 0, as in the first row, so the total of 1 is qiangGangHu
             // alone. Neither `lastTileFlag` nor `kongDiscard` adds to it.
             in.flags.robbingKong = true;
             in.flags.lastTileFlag = true;
             in.flags.kongDiscard = true;
         },
         "qiangGangHu 1", 1},
        {"fourteen tiles cannot make five melds", seatZero("m123 m456 p234 p777 s9", {}, "s9", 1), nullptr,
         "notAShape", 0},
        {"a seat off the table", seatZero(plainChows, {mjMeld(kChow, "s234", 3)}, "s9", 1),
         [](ScoreInput& in) { in.seat = 4; }, "badSeat", 0},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the setup gets a copy to change.
        ScoreInput in = c.input;
        // Rows without a setup hold an empty std::function, and calling one would throw.
        if (c.setup) c.setup(in);
        const ScoredWin win = scoreWin(in);
        // A refused row ends here and its `wantTotal` is not read. If a hand that should be
        // refused were accepted, its fan text would be compared with a reason key such as
        // "notAShape" and fail.
        if (!win.ok) {
            EXPECT_EQ(win.reason, c.wantFans);
            continue;
        }
        EXPECT_EQ(fanText(win.value.fans), c.wantFans);
        EXPECT_EQ(win.value.total, c.wantTotal);
        // A key the scorer hands out must also be listed by fanKeys(), so a new fan needs an entry
        // there.
        for (const FanEntry& f : win.value.fans)
            EXPECT_NE(std::find(fanKeys().begin(), fanKeys().end(), f.key), fanKeys().end()) << f.key;
    }
}

TEST(TwScoring, TheHighestReadingWinsAndTiesKeepTheFirst) {
    // Three consecutive pungs also read as three identical chows: the pungs
    // are worth more.
    const ScoredWin pungs = scoreWin(seatZero("m111 m222 m333 p777 s555 s9", {}, "s9", 1));
    ASSERT_TRUE(pungs.ok);
    // Read as pungs, the five concealed sets give 8 and the closed hand 1. Read as m123 three
    // times, only p777 and s555 remain pungs and wuAnKe is lost.
    EXPECT_EQ(fanText(pungs.value.fans), "wuAnKe 8, menQing 1");
    // The reading returned has to be the one that was scored, not just any split of the same
    // tiles.
    EXPECT_TRUE(std::none_of(pungs.reading.melds.begin(), pungs.reading.melds.end(),
                             [](const MeldShape& m) { return m.isChow; }));
    // The declared melds follow the concealed sets in a reading.
    const ScoredWin open = scoreWin(seatZero("m123 m456 p234 p777 s9", {mjMeld(kChow, "s234", 3)}, "s9", 1));
    ASSERT_TRUE(open.ok);
    // Four sets come from the concealed tiles and the fifth is the declared chow, at the back. The
    // pair is not among them but in `pairTile`.
    ASSERT_EQ(open.reading.melds.size(), 5u);
    EXPECT_EQ(open.reading.melds.back().tiles, mjTiles("s234"));
    EXPECT_EQ(open.reading.pairTile, mjTile("s9"));
}

TEST(TwScoring, SetLimitHandReplacesEverything) {
    FanResult r;
    // The fan already present tells replacing from adding: an appended limit would leave ziMo in
    // the list and a total of 17.
    addFan(r.fans, "fan.tw.ziMo", 1);
    r.total = 1;
    setLimitHand(r, "fan.tw.ziYiSe");
    EXPECT_EQ(fanText(r.fans), "ziYiSe 16");
    EXPECT_EQ(r.total, 16);
}

// `total` is the tai of the hand alone and `wantTai` the tai after settlement: a winning dealer
// goes from 5 to 6 and is paid 30 + 6 * 10 = 90. For a self-draw `from` repeats the winner's seat.
struct MoneyCase {
    const char* name;
    int dealer, winner, from;
    bool selfDrawn;
    int total;
    int wantTai, wantAmount;
    std::array<int, kSeats> wantDelta;
};

TEST(TwScoring, PaymentsAreThirtyPlusTenPerTai) {
    // The second row meets the ceiling: 30 tai and the dealer's one are recorded as 31, but each
    // payment stops at 30 + 30 * 10 = 330. The extra tai goes with a dealer who wins; in the last
    // row the dealer is the discarder and pays a plain 190 for 16 tai.
    const std::vector<MoneyCase> cases{
        {"a 0-tai discard win", 1, 0, 3, false, 0, 0, 30, {30, 0, 0, -30}},
        {"a dealer self-draw of a 30-tai hand", 0, 0, 0, true, 30, 31, 330, {990, -330, -330, -330}},
        {"a non-dealer self-draw of 2 tai", 3, 1, 1, true, 2, 2, 50, {-50, 150, -50, -50}},
        {"the dealer wins a discard", 2, 2, 1, false, 5, 6, 90, {0, -90, 90, 0}},
        {"a limit hand off the dealer's discard", 1, 3, 1, false, 16, 16, 190, {0, -190, 0, 190}},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoredWin win;
        win.ok = true;
        win.value.total = c.total;
        // One fan carries the whole total, so the list and `total` agree. The list must reach the
        // record unchanged.
        addFan(win.value.fans, "fan.tw.ziMo", c.total);
        // Four different starting scores reveal a delta put on the wrong seat, or a score
        // overwritten instead of added to.
        std::array<int, kSeats> scores{100, 200, 300, 400};
        WinRecord rec;
        ASSERT_TRUE(settleWin(scores, c.winner, c.dealer, c.from, 7, c.selfDrawn, win, rec));
        EXPECT_EQ(rec.tai, c.wantTai);
        EXPECT_EQ(rec.total, c.wantTai);
        EXPECT_EQ(rec.amount, c.wantAmount);
        EXPECT_EQ(rec.base, 30);
        EXPECT_EQ(rec.perTai, 10);
        EXPECT_EQ(rec.delta, c.wantDelta);
        EXPECT_EQ(std::accumulate(rec.delta.begin(), rec.delta.end(), 0), 0);
        EXPECT_EQ(rec.from, c.selfDrawn ? c.winner : c.from);
        EXPECT_EQ(rec.fans, win.value.fans);
        const std::array<int, kSeats> want{100 + c.wantDelta[0], 200 + c.wantDelta[1], 300 + c.wantDelta[2],
                                           400 + c.wantDelta[3]};
        EXPECT_EQ(scores, want);
        EXPECT_EQ(rec.scoresAfter, want);
    }
    // The tai are held between 0 and 30 before they become money: -3 pays the bare base, and 45
    // pays the same 330 as 30 would.
    EXPECT_EQ(paymentAmount(-3), 30);
    EXPECT_EQ(paymentAmount(45), 330);
}

TEST(TwScoring, SettlementRefusesWhatCannotBePaid) {
    ScoredWin win;
    win.ok = true;
    const std::array<int, kSeats> before{1, 2, 3, 4};
    struct Refusal {
        const char* name;
        bool ok;
        int winner, from;
        bool selfDrawn;
    };
    // Each row breaks one condition and keeps the rest valid. In the last one `from` equals the
    // winner, as a self-draw has it, so only the seat number is wrong; -1 would index outside the
    // score array.
    for (const Refusal& r : std::vector<Refusal>{{"not a win", false, 0, 1, false},
                                                 {"the winner pays itself", true, 2, 2, false},
                                                 {"no discarder", true, 2, -1, false},
                                                 {"a winner off the table", true, 4, 1, false},
                                                 {"a self-drawn winner off the table", true, -1, -1, true}}) {
        SCOPED_TRACE(r.name);
        win.ok = r.ok;
        std::array<int, kSeats> scores = before;
        WinRecord rec;
        // A marker value: if it is still there afterwards, the refusal came before the amount was
        // written.
        rec.amount = -7;
        EXPECT_FALSE(settleWin(scores, r.winner, 0, r.from, 3, r.selfDrawn, win, rec));
        EXPECT_EQ(scores, before);
        EXPECT_EQ(rec.amount, -7);
    }
}

}  // namespace mahjong::tw::scoring_test
