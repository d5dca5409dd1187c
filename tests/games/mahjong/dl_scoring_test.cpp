// Dalian mahjong on real hands: the ten additive fans, the payments of
// 2^(T-1) doubled for a closed payer and capped, jiaHu waits, the ting
// requirements, dragon claims, the live wall's end and the dealer.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "games/mahjong/dl/dl_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::dl::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

std::string fanText(const std::vector<FanEntry>& fans) { return testutil::mjFanText(fans, "fan.dl."); }

// Seat 1 (dealer 0 unless changed) wins with `concealed` (holding the drawn
// tile when self-drawn) and a claimed chow of bamboo 7-8-9; `others` tells for
// seats 0, 2 and 3 whether the hand is closed ('c') or open ('o'). A discard
// comes from seat 0.
ScoreInput seatOne(const char* concealed, const char* win, bool selfDrawn, const char* others) {
    ScoreInput in;
    in.seat = 1;
    in.dealer = 0;
    in.concealed = mjSorted(concealed);
    in.melds[1] = {mjMeld(kChow, "s789", 0)};
    const std::array<int, 3> otherSeats{0, 2, 3};
    for (std::size_t i = 0; i < otherSeats.size(); ++i)
        if (others[i] == 'o') in.melds[static_cast<std::size_t>(otherSeats[i])] = {mjMeld(kPung, "z222", 1)};
    in.winTile = mjTile(win);
    in.selfDrawn = selfDrawn;
    in.from = selfDrawn ? 1 : 0;
    in.tingDeclared[1] = true;
    return in;
}

ScoreInput with(ScoreInput in, const std::function<void(ScoreInput&)>& change) {
    change(in);
    return in;
}

struct WinCase {
    const char* name;
    ScoreInput input;
    const char* wantFans;  // the refusal reason when the win is refused
    const char* wantKey;
    const char* wantKind;
    std::array<int, kSeats> wantPayment;
};

TEST(DlScoring, TenAdditiveFansAndPowersOfTwo) {
    // A two-sided wait (m4 or m7) and a closed wait on m5.
    const char* twoSided = "m56 p123 p55 z666";
    const char* closedWait = "m46 p123 p55 z666";
    const std::vector<WinCase> cases{
        {"the smallest win: T = 2 from an open discarder", seatOne(twoSided, "m7", false, "occ"),
         "base 1, fangPao 1", "fan.dl.fangPao", "normal", {2, 0, 0, 0}},
        {"the same from a closed discarder: 4", seatOne(twoSided, "m7", false, "coo"), "base 1, fangPao 1",
         "fan.dl.fangPao", "normal", {4, 0, 0, 0}},
        {"self-drawn T = 2: 2 from open seats, 4 from closed ones", seatOne("m567 p123 p55 z666", "m7", true, "oco"),
         "base 1, selfDraw 1", "fan.dl.selfDraw", "selfDraw", {2, 0, 4, 2}},
        {"jiaHu on a discard: T = 3", seatOne(closedWait, "m5", false, "ooo"), "base 1, fangPao 1, jiaHu 1",
         "fan.dl.fangPao", "normal", {4, 0, 0, 0}},
        {"all three others closed: threeClosed", seatOne(twoSided, "m7", false, "ccc"),
         "base 1, fangPao 1, threeClosed 1", "fan.dl.fangPao", "normal", {8, 0, 0, 0}},
        {"the dealer wins", with(seatOne(twoSided, "m7", false, "ooo"), [](ScoreInput& in) { in.dealer = 1; }),
         "base 1, fangPao 1, dealer 1", "fan.dl.fangPao", "normal", {4, 0, 0, 0}},
        {"chongBao on a discard of the bao tile",
         with(seatOne(twoSided, "m7", false, "ooo"), [](ScoreInput& in) { in.baoTile = mjTile("m7"); }),
         "base 1, fangPao 1, chongBao 2", "fan.dl.chongBao", "bao", {8, 0, 0, 0}},
        {"moBao: the bao tile stands in for a green dragon",
         with(seatOne("m567 p123 p555 z6 m1", "m1", true, "ooo"), [](ScoreInput& in) { in.baoTile = mjTile("m1"); }),
         "base 1, selfDraw 1, moBao 2", "fan.dl.moBao", "bao", {8, 0, 8, 8}},
        {"robbing a kong: everyone pays", with(seatOne(twoSided, "m7", false, "ooo"), [](ScoreInput& in) {
             in.robKong = true;
             in.from = 2;
         }),
         "base 1, fangPao 1, robKong 2", "fan.dl.robKong", "normal", {8, 0, 8, 8}},
        {"the largest total, 9: a closed payer pays 512",
         with(seatOne("m456 p123 p55 z666", "m5", true, "ccc"),
              [](ScoreInput& in) {
                  in.dealer = 1;
                  in.baoTile = mjTile("m5");
                  in.afterKong = true;
              }),
         "base 1, selfDraw 1, jiaHu 1, chongBao 2, dealer 1, threeClosed 1, kongBloom 2", "fan.dl.chongBao", "bao",
         {512, 0, 512, 512}},
        {"no ting declared", with(seatOne(twoSided, "m7", false, "ooo"),
                                  [](ScoreInput& in) { in.tingDeclared[1] = false; }),
         "noBaoTing", "", "", {}},
        {"not a shape", seatOne(twoSided, "m8", false, "ooo"), "notAShape", "", "", {}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WinCheck w = dl::checkWin(c.input);
        if (!w.ok) {
            EXPECT_EQ(w.reason, c.wantFans);
            continue;
        }
        EXPECT_EQ(fanText(w.fans), c.wantFans);
        EXPECT_EQ(w.fanKey, c.wantKey);
        EXPECT_EQ(w.winKind, c.wantKind);
        int sum = 0;
        for (const FanEntry& f : w.fans) sum += f.value;
        EXPECT_EQ(w.total, sum);
        std::array<int, kSeats> scores{};
        const WinRecord r = dl::settle(c.input, w, scores);
        EXPECT_EQ(r.payment, c.wantPayment);
        EXPECT_EQ(r.delta[1], std::accumulate(c.wantPayment.begin(), c.wantPayment.end(), 0));
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), 0), 0);
    }
}

TEST(DlScoring, PaymentsDoubleForClosedPayersAndStopAtTheCap) {
    EXPECT_EQ(paymentFor(2, false), 2);
    EXPECT_EQ(paymentFor(2, true), 4);
    EXPECT_EQ(paymentFor(9, true), 512);
    EXPECT_EQ(paymentFor(10, true), 1000);
    EXPECT_EQ(paymentFor(11, false), 1000);
    EXPECT_EQ(paymentFor(1000, true), 1000);  // no shift past the int
}

TEST(DlScoring, JiaHuIsAClosedOrEdgeWaitOnOneKind) {
    struct Wait {
        const char* form;
        const char* tile;
        bool want;
    };
    const std::vector<Wait> waits{
        {"m12 p234 p789 p55", "m3", true},  {"m89 p234 p789 p55", "m7", true},
        {"m46 p234 p789 p55", "m5", true},  {"m23 p234 p789 p55", "m1", false},
        {"m23 p234 p789 p55", "m4", false}, {"m4 m666 p234 p789", "m5", false},
    };
    for (const Wait& c : waits) {
        SCOPED_TRACE(std::string(c.form) + " on " + c.tile);
        EXPECT_EQ(isJiaHu(mjSorted(c.form), 1, mjTile(c.tile), false), c.want);
    }
    // Self-drawn: the drawn tile is in hand.
    EXPECT_TRUE(isJiaHu(mjSorted("m123 p234 p789 p55"), 1, mjTile("m3"), true));
}

TEST(DlTing, RequirementsClaimsKongsAndTheWall) {
    const std::vector<Meld> chow{mjMeld(kChow, "s789", 0)};
    // Two red dragons make the pung shape; two east winds do not.
    EXPECT_TRUE(meetsTingRequirements(chow, mjSorted("m123 p456 z55 p78")));
    EXPECT_FALSE(meetsTingRequirements(chow, mjSorted("m123 p456 z11 p78")));
    // All three suits are needed.
    EXPECT_FALSE(meetsTingRequirements({mjMeld(kChow, "m789", 0)}, mjSorted("m123 p456 z55 p78")));
    // An honour stands in for a terminal: no 1 or 9 anywhere, a green dragon pair.
    EXPECT_TRUE(meetsTingRequirements({mjMeld(kChow, "s678", 0)}, mjSorted("m234 p456 z66 p78")));
    EXPECT_FALSE(meetsTingRequirements({mjMeld(kChow, "s678", 0)}, mjSorted("m234 p456 p66 p78 ")));
    // A concealed kong alone leaves the hand closed: no ting, no second kong.
    const std::vector<Meld> kongOnly{mjMeld(kConcealedKong, "s1111", 1)};
    EXPECT_FALSE(meetsTingRequirements(kongOnly, mjSorted("m123 p456 z55 p78")));
    EXPECT_FALSE(mayConcealKong(kongOnly));
    EXPECT_TRUE(mayConcealKong(chow));
    EXPECT_FALSE(mayConcealKong({}));
    EXPECT_TRUE(canDeclareTing(mjSorted("m123 p456 z55 p78 m9"), chow));
    EXPECT_EQ(declaringDiscards(mjSorted("m123 p456 z55 p78 m9"), chow), std::vector<int>{mjTile("m9")});

    // Three red dragons: a kong but no pung; two: nothing.
    const DiscardClaims three = discardClaims(mjSorted("z555 m123"), mjTile("z5"), false);
    EXPECT_TRUE(three.canKong);
    EXPECT_FALSE(three.canPung);
    const DiscardClaims two = discardClaims(mjSorted("z55 m123"), mjTile("z5"), false);
    EXPECT_FALSE(two.canKong || two.canPung);
    EXPECT_TRUE(discardClaims(mjSorted("z11 m123"), mjTile("z1"), false).canPung);
    const DiscardClaims ting = discardClaims(mjSorted("m555 m123"), mjTile("m5"), true);
    EXPECT_FALSE(ting.canKong || ting.canPung);

}

TEST(DlDealer, DealerStaysOnItsWinOrAWashoutElseTheNextSeat) {
    EXPECT_EQ(nextDealer(2, 1, false), 3);
    EXPECT_EQ(nextDealer(2, 2, false), 2);
    EXPECT_EQ(nextDealer(2, -1, true), 2);
    EXPECT_EQ(nextDealer(3, 0, false), 0);
}

}  // namespace mahjong::dl::scoring_test
