// Shanghai scoring in both modes: the flower count, doubling fans and the
// 500 cap of "qm", the base fans and bonuses of "qhp" with its allowed
// shapes, the contracts between seats and how they shift a payment.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "games/mahjong/sh/sh_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::sh::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

std::string fanText(const std::vector<FanEntry>& fans, bool tags = false) {
    // The prefix is dropped from each key, and a tag is shown in brackets when asked for: the key
    // "fan.sh.huaShu" with value 5 and tag "flowerCount" reads "huaShu 5 [flowerCount]".
    return testutil::mjFanText(fans, "fan.sh.", tags);
}

// Seat 0's hand in a mode, knocked; `win` is the discard won on, "" for a
// self-drawn win whose drawn tile is among `concealed`.
ScoreInput seatZero(int mode, const char* concealed, std::vector<Meld> melds, const char* win,
                    const char* flowers = "") {
    ScoreInput in;
    in.seat = 0;
    in.knockMode = mode;
    // Knocked by default, so that a case in "qm" is judged on its tiles; a case about the knock
    // clears the flag in its setup.
    in.knocked = true;
    in.concealed = mjSorted(concealed);
    in.melds = std::move(melds);
    in.flowers = mjTiles(flowers);
    // This flag has to be set before the next line reads it. For a self-drawn win the tile is
    // already counted in `concealed` and winTile is kNoTile; for a discard win `concealed` is one
    // tile short and winTile supplies it.
    in.flags.selfDrawn = std::string(win).empty();
    in.winTile = in.flags.selfDrawn ? kNoTile : mjTile(win);
    return in;
}

// One scored hand. The setup may be null; otherwise it changes a copy of the input just before
// scoring, for what seatZero cannot express. wantPoints is not looked at when the win is refused.
struct HandCase {
    const char* name;
    ScoreInput input;
    std::function<void(ScoreInput&)> setup;
    const char* wantFans;  // a reason key when the win is refused
    int wantPoints;
};

// Scores every case; a want text that names no fan is the refusal reason.
template <typename Check>
void checkHands(const std::vector<HandCase>& cases, Check&& extra) {
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreInput in = c.input;
        if (c.setup) c.setup(in);
        const ScoredWin win = scoreWin(in);
        // A refusal is compared with the same text as the fans, so a hand refused by mistake fails
        // here, and a hand accepted by mistake fails below, where its fans are compared with a
        // reason key.
        if (!win.ok) {
            EXPECT_EQ(win.reason, c.wantFans);
            continue;
        }
        EXPECT_EQ(fanText(win.value.fans, true), c.wantFans);
        EXPECT_EQ(win.value.points, c.wantPoints);
        // Each fan a hand produces must also be listed by fanKeys(), so a new fan that is left out
        // of that list is caught by the first case that scores it.
        for (const FanEntry& f : win.value.fans)
            EXPECT_NE(std::find(fanKeys().begin(), fanKeys().end(), f.key), fanKeys().end()) << f.key;
        extra(c, win.value);
    }
}

TEST(ShScoring, KnockModeCountsFlowersDoublesAndCaps) {
    // Eight f tiles and four of each dragon. With two more and one for each of three wind pungs
    // this gives F 25, and 25 x 2 x 10 is 500, the highest result that is still not marked as
    // capped.
    const auto allDragons = "f12345678 z5555 z6666 z7777";  // twenty flower tiles in this mode
    // Points are F x 10 x the doubles. A hand without flowers starts at 12, and one flower gives
    // only 3. To this an exposed suit kong adds 1, a concealed suit kong 2 and a wind pung 1. So
    // the flush of pungs with one exposed kong has F 13, and 13 x 10 x 4 x 2 = 1040 is cut to 500
    // with an extra "capped" row. The hand on the kong replacement has 12 + 2 = 14, doubled to
    // 280.
    const std::vector<HandCase> cases{
        {"no flowers, no kongs, no wind pung, a chow meld: 12 x 1",
         seatZero(kModeQm, "m123 m456 p234 s9", {mjMeld(kChow, "p567", 3)}, "s9"), nullptr,
         "huaShu 12 [flowerCount], dianShu 120 [points]", 120},
        {"one flower counts 3, where none counts 10",
         seatZero(kModeQm, "m123 m456 p234 s9", {mjMeld(kChow, "p567", 3)}, "s9", "f1"), nullptr,
         "huaShu 3 [flowerCount], dianShu 30 [points]", 30},
        {"F 13 with a flush and all pungs: 1040 is paid as 500",
         seatZero(kModeQm, "s222 s333 s555 s7", {mjMeld(kExposedKong, "s1111", 2)}, "s7"), nullptr,
         "huaShu 13 [flowerCount], qingYiSe 4 [mult], pengPengHu 2 [mult], dianShu 500 [points], "
         "leZiFengDing 500 [capped]",
         500},
        {"F 25 doubled is exactly 500, not capped",
         seatZero(kModeQm, "m222 p3", {mjMeld(kPung, "z111", 1), mjMeld(kPung, "z222", 2), mjMeld(kPung, "z333", 3)},
                  "p3", allDragons),
         nullptr, "huaShu 25 [flowerCount], pengPengHu 2 [mult], dianShu 500 [points]", 500},
        {"a concealed hand doubles", seatZero(kModeQm, "m123 m456 p234 p678 s9", {}, "s9"), nullptr,
         "huaShu 12 [flowerCount], menQianQing 2 [mult], dianShu 240 [points]", 240},
        {"a wind pung meld adds one, and honours with one suit double",
         seatZero(kModeQm, "m123 m456 m789 z2", {mjMeld(kPung, "z333", 2)}, "z2"), nullptr,
         "huaShu 13 [flowerCount], hunYiSe 2 [mult], dianShu 260 [points]", 260},
        {"a single-tile discard finish over four open melds",
         seatZero(kModeQm, "p8",
                  {mjMeld(kChow, "m123", 3), mjMeld(kPung, "z111", 2), mjMeld(kChow, "p456", 3),
                   mjMeld(kExposedKong, "s9999", 1)},
                  "p8"),
         nullptr, "huaShu 14 [flowerCount], quanQiuRen 2 [mult], dianShu 280 [points]", 280},
        {"a self-drawn single tile over a concealed kong",
         seatZero(kModeQm, "s55",
                  {mjMeld(kConcealedKong, "m1111", 0), mjMeld(kChow, "p123", 3), mjMeld(kChow, "p456", 3),
                   mjMeld(kAddedKong, "z4444", 2)},
                  ""),
         nullptr, "huaShu 15 [flowerCount], daDiaoChe 2 [mult], dianShu 300 [points]", 300},
        {"a win on the kong replacement",
         seatZero(kModeQm, "m123 m456 p234 s99", {mjMeld(kConcealedKong, "p7777", 0)}, ""),
         [](ScoreInput& in) { in.flags.afterKong = true; },
         "huaShu 14 [flowerCount], gangKai 2 [mult], dianShu 280 [points]", 280},
        {"a complete hand that has not knocked",
         seatZero(kModeQm, "m123 m456 p234 p678 s9", {}, "s9"), [](ScoreInput& in) { in.knocked = false; },
         "notKnocked", 0},
        {"no shape", seatZero(kModeQm, "m123 m456 p234 p679 s9", {}, "s9"), nullptr, "notAShape", 0},
        {"a seat off the table", seatZero(kModeQm, "m123 m456 p234 p678 s9", {}, "s9"),
         [](ScoreInput& in) { in.seat = -1; }, "badSeat", 0},
    };
    // In this mode `total` carries the product of the doubles and not the points. The capped flag
    // must agree with the last row, so a hand of exactly 500 has neither.
    checkHands(cases, [](const HandCase&, const FanResult& v) {
        EXPECT_EQ(v.total, v.multiplier);
        EXPECT_EQ(v.capped, v.fans.back().text == "capped");
    });
}

TEST(ShScoring, SuitPatternModeScoresBaseFansAndBonuses) {
    // Here the points are a sum: the base fan, 2 for each flower, and 20 for a discard won on a
    // single tile over four open melds. All pungs in one suit with three flowers make 80 + 6 = 86,
    // and 106 with the single tile. Mixed suits pass only as all pungs, and a chow among them is
    // refused.
    const std::vector<HandCase> cases{
        {"one suit, all pungs, three flowers: 80 + 6",
         seatZero(kModeQhp, "s111 s333 s555 s777 s9", {}, "s9", "f1 f2 f3"), nullptr,
         "qingPeng 80 [base], liangHua 6 [flowerBonus], heJi 86 [total]", 86},
        {"the same won on a single tile over four open melds: + 20",
         seatZero(kModeQhp, "s9",
                  {mjMeld(kPung, "s111", 1), mjMeld(kPung, "s333", 2), mjMeld(kPung, "s555", 3),
                   mjMeld(kExposedKong, "s7777", 1)},
                  "s9", "f1 f2 f3"),
         nullptr, "qingPeng 80 [base], liangHua 6 [flowerBonus], quanQiuRen 20 [extra], heJi 106 [total]", 106},
        {"the single tile self-drawn earns no extra",
         seatZero(kModeQhp, "s99",
                  {mjMeld(kPung, "s111", 1), mjMeld(kPung, "s333", 2), mjMeld(kPung, "s555", 3),
                   mjMeld(kExposedKong, "s7777", 1)},
                  ""),
         nullptr, "qingPeng 80 [base], heJi 80 [total]", 80},
        {"one suit with chows", seatZero(kModeQhp, "m123 m456 m789 m234 m5", {}, "m5"), nullptr,
         "qingYiSe 40 [base], heJi 40 [total]", 40},
        {"one suit and honours", seatZero(kModeQhp, "m123 m456 m789 z2", {mjMeld(kPung, "z333", 2)}, "z2"), nullptr,
         "hunYiSe 20 [base], heJi 20 [total]", 20},
        {"one suit and honours, all pungs; a dragon is no flower here",
         seatZero(kModeQhp, "m111 m999 z111 z555 m5", {}, "m5"), nullptr, "hunPeng 40 [base], heJi 40 [total]", 40},
        {"honours only, all pungs", seatZero(kModeQhp, "z111 z222 z555 z666 z7", {}, "z7"), nullptr,
         "fengPeng 80 [base], heJi 80 [total]", 80},
        {"mixed suits allowed as all pungs", seatZero(kModeQhp, "m111 p222 s333 z555 m9", {}, "m9"), nullptr,
         "pengPengHu 20 [base], heJi 20 [total]", 20},
        {"mixed suits with a chow", seatZero(kModeQhp, "m123 m456 p234 p678 s9", {}, "s9"), nullptr,
         "notAllowedShape", 0},
        {"no knock is needed", seatZero(kModeQhp, "m111 p222 s333 z555 m9", {}, "m9"),
         [](ScoreInput& in) { in.knocked = false; }, "pengPengHu 20 [base], heJi 20 [total]", 20},
    };
    // Flowers appear in this mode as a bonus row, so flowerCount stays 0 even in the cases that
    // hold three. `total` is the base fan alone, which must be the first row: 80 in the hand that
    // pays 106.
    checkHands(cases, [](const HandCase&, const FanResult& v) {
        EXPECT_EQ(v.multiplier, 1);
        EXPECT_EQ(v.flowerCount, 0);
        EXPECT_FALSE(v.capped);
        EXPECT_EQ(v.total, v.fans.front().value);
    });
    // Honours that are not all pungs: no standard reading has them, so only
    // the row itself can show its value.
    Features honours;
    // The features are filled in by hand and allPungs is left unset, although the tiles passed
    // along are all pungs. The row follows the features: 40 here, where the same tiles score 80
    // through scoreWin.
    honours.honoursOnly = true;
    honours.honours = true;
    const FanResult row = evaluateFans(seatZero(kModeQhp, "z111 z222 z555 z666 z7", {}, "z7"), honours);
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(row.fans.empty());
    EXPECT_EQ(row.fans.front().key, "fan.sh.fengYiSe");
    EXPECT_EQ(row.fans.front().value, 40);
}

TEST(ShScoring, FeaturesAndFlowerTilesFollowTheMode) {
    EXPECT_TRUE(isFlowerTile(mjTile("z5"), kModeQm));
    EXPECT_FALSE(isFlowerTile(mjTile("z5"), kModeQhp));
    EXPECT_TRUE(isFlowerTile(mjTile("f8"), kModeQhp));
    EXPECT_FALSE(isFlowerTile(mjTile("z4"), kModeQm));

    // A pung reading beats the chow reading of the same tiles in "qhp".
    const ScoreInput in = seatZero(kModeQhp, "m111 m222 m333 p444 s9", {}, "s9");
    // m111 m222 m333 can also be read as three runs of m123, beside p444 and the pair of s9 in
    // both readings, so at least two come back.
    const std::vector<Decomposition> readings = handReadings(in);
    ASSERT_GE(readings.size(), 2u);
    bool sawChows = false;
    for (const Decomposition& r : readings) {
        const Features f = readingFeatures(in, r);
        EXPECT_TRUE(f.suited);
        EXPECT_FALSE(f.honours);
        EXPECT_FALSE(f.oneSuit);
        sawChows = sawChows || !f.allPungs;
        // A reading with chows in mixed suits earns no base fan and its total is -1, while the
        // pung reading is worth 20. scoreWin must therefore keep the better reading and not refuse
        // the hand because of the other one.
        EXPECT_EQ(evaluateFans(in, f).total, f.allPungs ? 20 : -1);
    }
    // Shows that the loop did meet a chow reading; otherwise the -1 above would never have been
    // compared.
    EXPECT_TRUE(sawChows);
    const ScoredWin win = scoreWin(in);
    ASSERT_TRUE(win.ok);
    EXPECT_EQ(win.value.points, 20);
}

std::array<std::vector<Meld>, kSeats> tableMelds() {
    // The last argument of mjMeld is the seat the claimed tile came from. A concealed kong names
    // its own seat.
    std::array<std::vector<Meld>, kSeats> melds;
    // Seat 0 took three melds from seat 2 (the added kong keeps its pung's
    // source); its concealed kong counts for nobody.
    melds[0] = {mjMeld(kPung, "m111", 2), mjMeld(kChow, "p123", 2), mjMeld(kAddedKong, "s5555", 2),
                mjMeld(kConcealedKong, "z1111", 0)};
    // Seat 3 took three melds from seat 0, and seat 1 only two.
    melds[3] = {mjMeld(kPung, "z222", 0), mjMeld(kExposedKong, "p9999", 0), mjMeld(kPung, "m777", 0)};
    melds[1] = {mjMeld(kPung, "s333", 0), mjMeld(kPung, "s444", 0)};
    return melds;
}

TEST(ShScoring, ContractsComeFromThreeClaimedMeldsBetweenTwoSeats) {
    const auto melds = tableMelds();
    // A contract is the other seat and a direction: 0 when that seat fed this one, 1 when this one
    // fed it. Seat 2 fed seat 0, which gives {2, 0} here and {0, 1} when asked for seat 2.
    EXPECT_EQ(contracts(melds, 0), (std::vector<Contract>{{2, 0}, {3, 1}}));
    EXPECT_EQ(contracts(melds, 2), (std::vector<Contract>{{0, 1}}));
    EXPECT_EQ(contracts(melds, 3), (std::vector<Contract>{{0, 0}}));
    // Seat 1 took only two melds from seat 0, one short of a contract. Seat 4 is off the table and
    // gets an empty list as well.
    EXPECT_TRUE(contracts(melds, 1).empty());
    EXPECT_TRUE(contracts(melds, 4).empty());
    // Both directions with one seat list it once, as the feeder.
    auto both = melds;
    // Now seat 0 has also fed seat 2 three melds. The pair of seats still gives one entry, and
    // direction 0 wins over 1.
    both[2] = {mjMeld(kPung, "z333", 0), mjMeld(kPung, "z444", 0), mjMeld(kChow, "m789", 0)};
    EXPECT_EQ(contracts(both, 0), (std::vector<Contract>{{2, 0}, {3, 1}}));
}

struct PayCase {
    const char* name;
    int winner, from;
    bool selfDrawn;
    std::vector<Contract> contracts;
    int wantKind;
    std::array<int, kSeats> wantDelta;  // b = 100
};

TEST(ShScoring, PaymentsFollowTheContracts) {
    // Without a contract the discarder pays b, or each of the three others pays b on a self-draw.
    // With one, a contracted discarder pays 2b; another discarder pays b and so does each
    // contracted seat; on a self-draw each contracted seat pays 5b and the rest nothing, so two of
    // them bring the winner 1000. In the last case the winner itself, the second entry for seat 2
    // and seat 7 off the table add no payment.
    const std::vector<PayCase> cases{
        {"no contract, discard", 0, 2, false, {}, kNoContract, {100, 0, -100, 0}},
        {"no contract, self-drawn", 1, 1, true, {}, kNoContract, {-100, 300, -100, -100}},
        {"the contracted discarder pays double alone", 0, 2, false, {{2, 0}}, kContractDiscarder, {200, 0, -200, 0}},
        {"a third seat's discard: it and the contracted seat pay", 0, 1, false, {{2, 0}}, kContractThirdSeat,
         {200, -100, -100, 0}},
        {"self-drawn: the contracted seat pays five times, nobody else", 0, 0, true, {{2, 0}}, kContractSelfDrawn,
         {500, 0, -500, 0}},
        {"self-drawn with two contracted seats", 0, 0, true, {{2, 0}, {3, 1}}, kContractSelfDrawn,
         {1000, 0, -500, -500}},
        {"a contracted seat among two pays double when it discards", 0, 3, false, {{2, 0}, {3, 1}},
         kContractDiscarder, {200, 0, 0, -200}},
        {"the winner or a repeated seat in the list pays nothing extra", 0, 1, false, {{0, 0}, {2, 0}, {2, 1}, {7, 0}},
         kContractThirdSeat, {200, -100, -100, 0}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The win is filled in by hand, so the payment rests on points = 100 and not on any tiles.
        // The other figures agree with it, 5 x 2 x 10, and are only expected to reach the record
        // unchanged.
        ScoredWin win;
        win.ok = true;
        win.value.points = 100;
        win.value.total = 2;
        win.value.multiplier = 2;
        win.value.flowerCount = 5;
        win.value.flowerTiles = 3;
        win.value.fans = {FanEntry{"fan.sh.huaShu", 5, "flowerCount"}};
        // Starting from zero makes the scores after the payment equal to the delta, so one
        // expected array serves for all three checks.
        std::array<int, kSeats> scores{0, 0, 0, 0};
        WinRecord rec;
        ASSERT_TRUE(settleWin(scores, c.winner, c.from, 9, c.selfDrawn, win, c.contracts, rec));
        EXPECT_EQ(rec.contractKind, c.wantKind);
        EXPECT_EQ(rec.delta, c.wantDelta);
        EXPECT_EQ(scores, c.wantDelta);
        EXPECT_EQ(rec.scoresAfter, c.wantDelta);
        EXPECT_EQ(std::accumulate(rec.delta.begin(), rec.delta.end(), 0), 0);
        // A self-drawn win is recorded as coming from the winner's own seat.
        EXPECT_EQ(rec.from, c.selfDrawn ? c.winner : c.from);
        EXPECT_EQ(rec.points, 100);
        EXPECT_EQ(rec.total, 2);
        EXPECT_EQ(rec.multiplier, 2);
        EXPECT_EQ(rec.flowerCount, 5);
        EXPECT_EQ(rec.flowerTiles, 3);
        EXPECT_EQ(rec.fans, win.value.fans);
        // The two lists run in parallel, one direction for each seat. An empty list is shown by -1
        // as the first contract seat.
        EXPECT_EQ(rec.contractSeats.size(), rec.contractDirections.size());
        EXPECT_EQ(rec.firstContractSeat, rec.contractSeats.empty() ? -1 : rec.contractSeats.front());
    }
}

TEST(ShScoring, SettlementRecordsTheContractListAndRefusesWhatCannotBePaid) {
    ScoredWin win;
    win.ok = true;
    win.value.points = 50;
    std::array<int, kSeats> scores{10, 20, 30, 40};
    WinRecord rec;
    // Seat 1 discards and has no contract, so it pays 50, and the contracted seats 2 and 3 pay 50
    // each. Seat 0 goes from 10 to 160, and the others fall below zero: 20 - 50 is -30.
    ASSERT_TRUE(settleWin(scores, 0, 1, 4, false, win, contracts(tableMelds(), 0), rec));
    EXPECT_EQ(rec.contractSeats, (std::vector<int>{2, 3}));
    EXPECT_EQ(rec.contractDirections, (std::vector<int>{0, 1}));
    EXPECT_EQ(rec.firstContractSeat, 2);
    EXPECT_EQ(scores, (std::array<int, kSeats>{160, -30, -20, -10}));

    const std::array<int, kSeats> before = scores;
    win.ok = false;
    EXPECT_FALSE(settleWin(scores, 0, 1, 4, false, win, {}, rec));
    // The win is made valid again, so the next three refusals come from the seats alone: a discard
    // by the winner itself, a winner off the table and a discard with no payer. None of them may
    // touch the scores.
    win.ok = true;
    EXPECT_FALSE(settleWin(scores, 2, 2, 4, false, win, {}, rec));
    EXPECT_FALSE(settleWin(scores, 5, 5, 4, true, win, {}, rec));
    EXPECT_FALSE(settleWin(scores, 1, -1, 4, false, win, {}, rec));
    EXPECT_EQ(scores, before);
}

}  // namespace mahjong::sh::scoring_test
