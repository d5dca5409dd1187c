// Hong Kong mahjong on the shared table: the wall break and deal with
// flowers, hand seeds, who gets a discard, claims without the tiles, robbing
// an added kong, fans and payments read from the table, the computer discard
// and a seeded soak with seat 0 answering at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/mahjong/common/mahjong_session.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/hk/hk_rules.h"
#include "games/mahjong/tw/tw_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::hk::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

// A table in play with chosen hands and wall (drawn from the front,
// replacements from the back), seat `turn` to act, dealer 0.
TableState hkTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall) {
    // Scores start at zero and the log starts empty, so the tests below can read payments straight
    // from `scores`. Melds, flowers and rivers are filled in by the tests that need them.
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = testutil::mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    return s;
}

// The order of the fans is kept, so comparing keys also checks the order in which they are listed.
std::vector<std::string> keysOf(const std::vector<FanEntry>& fans) {
    std::vector<std::string> keys;
    for (const FanEntry& f : fans) keys.push_back(f.key);
    return keys;
}

// ---- wall, deal, seeds -------------------------------------------------------

TEST(HkDeal, WallBreakFollowsDealerDiceAndStacks) {
    // The dice sum picks the side and also counts stacks of two tiles into it. Dealer 0 with 3 + 4
    // gives side (0 + 7 - 1) mod 4 = 2, which starts at 72: 72 + 7 x 2 = 86. With 1 + 1 it is side
    // 1, which starts at 46: 46 + 2 x 2 = 50. The sides are not equally long, so a start cannot be
    // had by multiplying one length.
    struct Case {
        int dealer, die1, die2, offset;
    };
    // dealer 3, 6+6: side (3 + 12 - 1) mod 4 = 2, 72 + (12 mod 23) x 2.
    for (const Case c : {Case{0, 3, 4, 86}, Case{3, 6, 6, 96}, Case{1, 1, 1, 76}, Case{0, 1, 1, 50}}) {
        SCOPED_TRACE(std::to_string(c.dealer) + " " + std::to_string(c.die1) + "+" + std::to_string(c.die2));
        EXPECT_EQ(standardBreakOffset(tableDescription(), c.die1, c.die2, c.dealer), c.offset);
    }
}

TEST(HkDeal, FlowersAreSetAsideAndReplacedFromTheEnd) {
    int flowersSeen = 0;
    for (std::uint32_t seed : {1u, 7u, 99u, 4096u, 2654435761u}) {
        for (int dealer = 0; dealer < 4; ++dealer) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " dealer " + std::to_string(dealer));
            const TableState s = startHand(seed, dealer);
            EXPECT_EQ(s.breakOffset, standardBreakOffset(tableDescription(), s.die1, s.die2, dealer));
            // Thirteen tiles for four seats and one more for the dealer make 53. Replacements for
            // flowers come off the back, so they shorten the wall without moving drawIndex.
            EXPECT_EQ(s.drawIndex, 53);
            int set = 0;
            for (int seat = 0; seat < 4; ++seat) {
                const auto i = static_cast<std::size_t>(seat);
                EXPECT_EQ(s.hands[i].size(), seat == dealer ? 14u : 13u);
                EXPECT_TRUE(std::none_of(s.hands[i].begin(), s.hands[i].end(), isFlower));
                EXPECT_TRUE(std::all_of(s.flowers[i].begin(), s.flowers[i].end(), isFlower));
                set += static_cast<int>(s.flowers[i].size());
            }
            flowersSeen += set;
            // One log line per flower, then the start; the wall's end paid for each.
            EXPECT_EQ(s.log.size(), static_cast<std::size_t>(set) + 1);
            EXPECT_EQ(s.log.back(), "log.start " + std::to_string(dealer));
            EXPECT_EQ(s.wall.size(), 144u - static_cast<std::size_t>(set));
            EXPECT_EQ(tableInvariant(rules(), s), "");
            const TableState again = startHand(seed, dealer);
            EXPECT_EQ(describeTable(again), describeTable(s));
        }
    }
    // Without this the flower checks would also pass if no deal ever turned up a flower.
    EXPECT_GT(flowersSeen, 0);
}

TEST(HkDeal, HandSeedsStepBy7919AndRepeatOnRestart) {
    const SessionRules rules{&nextDealer, [](int wind, int) { return wind; }};
    MahjongSession session = newSession(7, 0);
    EXPECT_EQ(handSeed(session), 7u);
    // The hand is recorded as a washout, with -1 for no winner. Recording it and then advancing
    // moves the session on by one hand, so the seed goes from 7 to 7 + 7919 = 7926.
    recordHandEnd(session, rules, {}, -1, true);
    advanceSession(session, rules);
    EXPECT_EQ(handSeed(session), 7926u);
    EXPECT_EQ(handSeed(session), 7926u);  // a restart deals the same hand
    EXPECT_EQ(describeTable(startHand(handSeed(session), 0)), describeTable(startHand(7926, 0)));
    MahjongSession wrap = newSession(0xFFFFFFFFu, 0);
    // 0xFFFFFFFF is one below the wrap of 32 bits, so one step of 7919 lands on 7918.
    wrap.handsPlayed = 1;
    EXPECT_EQ(handSeed(wrap), 7918u);
}

// The arguments are the dealer, the winner and the washout flag. When another seat wins, the deal
// goes to the next seat and not to the winner: dealer 2 losing to seat 0 gives 3, and after 3
// comes 0.
TEST(HkDealer, WashoutOrDealerWinKeepsTheDeal) {
    EXPECT_EQ(nextDealer(2, -1, true), 2);
    EXPECT_EQ(nextDealer(2, 2, false), 2);
    EXPECT_EQ(nextDealer(2, 0, false), 3);
    EXPECT_EQ(nextDealer(3, 1, false), 0);
}

// ---- claims ------------------------------------------------------------------

TEST(HkClaims, SeatZeroAnswersFirstEvenAgainstAWin) {
    // Seat 0 may pung seat 1's p5; seat 2 could win on it (3 fan: all chows,
    // concealed, no flowers) but must wait.
    TableState s = hkTable({"p55 m19 s19 z1234567", "p5 m999 s2 z777 p222 s33", "m123 m456 m789 s22 p4 p6",
                            "m1 m9 s1 s9 z1 z2 z3 z4 z5 z6 z7 s5 p1"},
                           1, "s9s9s9s9");
    ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
    EXPECT_EQ(s.phase, kPhaseClaim);
    EXPECT_EQ(s.prompt.kind, kPromptClaim);
    EXPECT_TRUE(s.prompt.canPung);
    EXPECT_TRUE(s.wins.empty());
    EXPECT_FALSE(s.handOver);
    // After the pass the computer seat wins at once, with no chance drawn.
    const Mulberry32 rng = s.rng;
    ASSERT_TRUE(playerPass(s));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].seat, 2);
    EXPECT_EQ(s.wins[0].from, 1);
    EXPECT_EQ(s.rng, rng);
}

// Seat `from` discards m5, and `claimer` must end up with one meld of `kind`. Turn order decides
// between a chow and a pung: in the last case seat 2 with m46 comes before seat 3 with m55, so the
// chow is taken although a pung was possible.
TEST(HkClaims, AfterAPassTheFirstComputerClaimsSurely) {
    struct Case {
        const char* name;
        int from;
        std::array<std::string, 4> hands;
        int claimer;
        int kind;
    };
    // Seat 0 may claim m5 first (a chow of seat 3's, a pung of seat 1's).
    const std::vector<Case> cases = {
        {"a kong", 3, {"m46 p19 s19 z1234567", "m555 p1 s2 z777 z66 s33 p9", "m1 p333 s333 z777 s8", "m5 m678 p678 s456 z11"}, 1, kExposedKong},
        {"a pung by the first in turn order", 3, {"m46 p19 s19 z1234567", "m9 p1 s2 z777 z66 s33 p99", "m55 p333 s333 z777 s8", "m5 m678 p678 s456 z11"}, 2, kPung},
        {"an earlier chow before a later pung", 1, {"m55 p19 s19 z1234567", "m5 p1 s2 z777 z66 s33 p99", "m46 p333 s333 z777 s8", "m55 m78 p678 s456 z11"}, 2, kChow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = hkTable(c.hands, c.from, "s9s9s9s9");
        ASSERT_TRUE(discardTile(s, c.from, mjTile("m5")));
        ASSERT_EQ(s.prompt.kind, kPromptClaim);
        // The generator must be the same after the pass, which shows that the claim was made
        // without rolling a chance.
        const Mulberry32 rng = s.rng;
        ASSERT_TRUE(playerPass(s));
        const auto claimer = static_cast<std::size_t>(c.claimer);
        ASSERT_EQ(s.melds[claimer].size(), 1u);
        EXPECT_EQ(s.melds[claimer][0].kind, c.kind);
        EXPECT_EQ(s.melds[claimer][0].fromSeat, c.from);
        EXPECT_TRUE(s.rivers[static_cast<std::size_t>(c.from)].empty());
        EXPECT_EQ(s.rng, rng);
        EXPECT_EQ(s.currentSeat, c.claimer);
    }
}

// Seats 0, 1 and 2 all hold m46, so position alone decides. Seat 0 follows seat 3 and is offered
// the chow; seat 1 gets its offer once the discard comes from seat 0.
TEST(HkClaims, OnlyTheNextSeatIsOfferedChows) {
    const TableState s = hkTable({"m46 p19 s19 z12345", "m46 p1 s2 z777 z66 s33", "m46 p333 s333 z777", "m5"}, 3, "");
    EXPECT_EQ(claimOptions(s, 0, 3, mjTile("m5")).chowPairs,
              (std::vector<std::pair<int, int>>{{mjTile("m4"), mjTile("m6")}}));
    EXPECT_TRUE(claimOptions(s, 1, 3, mjTile("m5")).chowPairs.empty());
    EXPECT_TRUE(claimOptions(s, 2, 3, mjTile("m5")).chowPairs.empty());
    EXPECT_TRUE(claimOptions(s, 1, 0, mjTile("m5")).chowPairs.size() == 1);
}

TEST(HkClaims, AClaimWithoutTheTilesIsRefusedUnchanged) {
    struct Case {
        const char* name;
        int type;
        const char* tile;
        // The two tiles a chow takes from the hand; a pung or kong passes -1, -1. In the cases
        // below s1 is not held at all, while s4 and s9 are both held but make no run with s3.
        std::pair<int, int> pair;
    };
    const Case cases[] = {
        {"pung with one copy", kPung, "p5", {-1, -1}},
        {"kong with two copies", kExposedKong, "m2", {-1, -1}},
        {"kong with one copy", kExposedKong, "z7", {-1, -1}},
        {"chow with a missing tile", kChow, "s3", {mjTile("s1"), mjTile("s2")}},
        {"chow that is no run", kChow, "s3", {mjTile("s4"), mjTile("s9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = hkTable({"p5 m22 s4 s2 s9 z1234567 m9", "m1", "m1", "m1"}, 1, "s9s9");
        s.rivers[1] = {mjTile(c.tile)};
        const std::string before = describeTable(s);
        EXPECT_FALSE(claimMeld(s, 0, c.type, mjTile(c.tile), 1, c.pair));
        EXPECT_EQ(describeTable(s), before);
    }
}

TEST(HkClaims, APromptWithAStaleFlagRefusesWithoutClosing) {
    TableState s = hkTable({"p55 m19 s19 z123456", "p5 m999 s2 z777 p222 s33", "m1 p333 s333 z777 s78",
                            "m5 s5 z1 z2 z3 z4 z5 z6 z7 m1 m9 s1 s9"},
                           1, "s9s9s9s9");
    ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
    s.prompt.canKong = true;  // offered, but only two copies are held
    s.prompt.canWin = true;
    // The text is taken after the two flags were forced on, so they belong to what must stay
    // unchanged. The refusals may not close the window either, because the pung at the end still
    // needs the prompt.
    const std::string before = describeTable(s);
    EXPECT_FALSE(playerExposedKong(s));
    EXPECT_FALSE(playerRon(s));
    EXPECT_FALSE(playerChow(s, 0));
    EXPECT_EQ(describeTable(s), before);
    EXPECT_TRUE(playerPung(s));
}

// ---- kongs and robbing -----------------------------------------------------------

// Seat 1 adds to its p5 pung; `seat2` may rob it, seat 0 waits on p5 with
// three fan (all chows, concealed, no flowers).
TableState robTable(const std::string& seat0, const std::string& seat2) {
    // The fourth p5 is in the hand of seat 1, ready to be added to the pung below. Four tiles in
    // the wall let a test see whether a replacement was taken.
    TableState s = hkTable({seat0, "p5 m999 s2 z777 s3", seat2, "m3 m678 p678 s456 z1"}, 1, "s9s9z1z2");
    s.melds[1].push_back(mjMeld(kPung, "p555", 2));
    return s;
}

TEST(HkKongs, AComputerRobberWinsAtOnce) {
    TableState s = robTable("m1 m1 m1 z5 z5", "m123 m456 m789 s22 p4 p6");
    ASSERT_TRUE(declareKong(s, 1, mjTile("p5"), false));
    ASSERT_TRUE(s.handOver);
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].seat, 2);
    EXPECT_EQ(s.wins[0].from, 1);
    EXPECT_EQ(fanValueOf(s.wins[0].fans, "fan.hk.qiangGang"), 1);
    EXPECT_EQ(s.melds[1][0].kind, kPung);  // the kong never completes
    // The four fan are all chows, concealed, no flowers and the robbery. Their unit is 16, and the
    // robbed seat pays four units alone, as a discarder would.
    EXPECT_EQ(s.scores, (std::array<int, 4>{0, -4 * 16, 4 * 16, 0}));
}

TEST(HkKongs, SeatZeroDecliningCompletesTheKongAndDrawsTheReplacement) {
    TableState s = robTable("m123 m456 m789 s22 p4 p6", "m1 m1 m1 z5 z5");
    ASSERT_TRUE(declareKong(s, 1, mjTile("p5"), false));
    // Declaring succeeded, but the kong is not complete yet: it waits until seat 0 has answered.
    // The pung turns into kAddedKong and the replacement is drawn after seat 0 declines to rob.
    ASSERT_TRUE(s.robKongPending);
    EXPECT_EQ(s.prompt.kind, kPromptRobKong);
    EXPECT_EQ(s.phase, kPhaseClaim);
    ASSERT_TRUE(answerRobKong(s, false));
    EXPECT_FALSE(s.robKongPending);
    EXPECT_EQ(s.melds[1][0].kind, kAddedKong);
    EXPECT_EQ(s.melds[1][0].tiles.size(), 4u);
    EXPECT_EQ(s.wall.size(), 3u);  // the replacement came off the end
    EXPECT_EQ(s.scores, (std::array<int, 4>{}));  // kongs pay nothing here
    // Robbing instead wins the tile.
    TableState t = robTable("m123 m456 m789 s22 p4 p6", "m1 m1 m1 z5 z5");
    ASSERT_TRUE(declareKong(t, 1, mjTile("p5"), false));
    ASSERT_TRUE(answerRobKong(t, true));
    ASSERT_EQ(t.wins.size(), 1u);
    EXPECT_EQ(t.wins[0].total, 4);  // all chows, concealed, no flowers, robbing
    EXPECT_EQ(t.scores, (std::array<int, 4>{64, -64, 0, 0}));
}

TEST(HkKongs, AClaimedTurnMayStillDeclareAConcealedKongButNotSelfDraw) {
    TableState s = hkTable({"m1111 p55 s19 z1234", "p5 m999 s2 z777 p222 s33", "m1 p333 s333 z777 s78",
                            "m5 s5 z1 z2 z3 z4 z5 z6 z7 m2 m9 s1 s9"},
                           1, "s9s9s9s9");
    ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
    ASSERT_TRUE(playerPung(s));
    // This turn came from a claim and not from a draw, so there is no self-drawn tile to win on.
    EXPECT_FALSE(playerTsumo(s));
    EXPECT_EQ(s.prompt.kongOptions, (std::vector<KongOption>{{mjTile("m1"), false}}));
    const std::size_t wall = s.wall.size();
    ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
    EXPECT_EQ(s.melds[0].size(), 2u);
    EXPECT_EQ(s.wall.size(), wall - 1);
}

TEST(HkKongs, AnEmptyWallAtTheReplacementWashesOut) {
    TableState s = hkTable({"m1111 p55 s19 z1234", "m1", "m1", "m1"}, 0, "s9");
    // drawIndex 1 in a wall of one tile means the wall is used up. hkTable does not go through a
    // draw, so the self-draw flag and the prompt are set by hand here. The kong itself is
    // accepted, and the hand ends because no replacement can follow.
    s.drawIndex = 1;
    s.selfDrawAllowed = true;
    s.prompt = preparePlayerTurn(s);
    ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
    EXPECT_TRUE(s.handOver);
    EXPECT_TRUE(s.lastResult.washout);
    EXPECT_EQ(s.log.back(), "log.washout");
}

// ---- fans and payments -------------------------------------------------------------

TEST(HkFans, FansAndPaymentsReadFromTheTable) {
    // One hand of `seat`, checked and then settled on a fresh table. A refused case names its
    // reason and its `scores` are not read; for notAShape the total and the keys are not compared
    // either.
    struct Case {
        const char* name;
        const char* concealed;  // with the drawn tile when self-drawn
        std::vector<Meld> melds;
        const char* flowers;
        int seat;               // dealer 0
        const char* discard;    // "" for self-drawn
        bool lastTile;
        const char* reason;     // "" when it wins
        int total;
        std::vector<std::string> keys;
        std::array<int, 4> scores;
    };
    // Three fan are the minimum and ten the cap. A discard win costs the discarder four units,
    // while a self-drawn win costs the three other seats two units each. So 4 fan at unit 16 bring
    // 3 x 32 = 96 self-drawn, and 10 fan at unit 128 bring 3 x 256 = 768 self-drawn or 4 x 128 =
    // 512 on a discard.
    const std::vector<Case> cases = {
        {"open all chows on a discard is below the minimum", "m234 p567 s789 z1", {mjMeld(kChow, "m678", 3)}, "", 0, "z1", false,
         "belowMinFan", 2, {"fan.hk.pingHu", "fan.hk.wuHua"}, {}},
        {"concealed all chows self-drawn", "m234 p567 s789 m678 z11", {}, "", 0, "", false, "", 4,
         {"fan.hk.pingHu", "fan.hk.ziMo", "fan.hk.menQing", "fan.hk.wuHua"}, {96, -32, -32, -32}},
        {"twelve counted fan pay as ten", "m123 m234 m456 m789 m55", {}, "", 0, "", true, "", 10,
         {"fan.hk.pingHu", "fan.hk.qingYiSe", "fan.hk.ziMo", "fan.hk.haiDiLaoYue", "fan.hk.menQing", "fan.hk.wuHua"},
         {768, -256, -256, -256}},
        {"seven pairs is no shape", "m11 m33 p55 p77 s22 s44 z6", {}, "", 0, "z6", false, "notAShape", 0, {}, {}},
        {"thirteen orphans is one limit entry", "m19 s19 p19 z1234567", {}, "", 0, "m1", false, "", 10,
         {"fan.hk.shiSanYao"}, {512, 0, 0, -512}},
        {"a whole flower set and the own flower of the other", "m234 p567 s789 m678 z2", {}, "f1 f2 f3 f4 f6", 1, "z2", false,
         "", 5, {"fan.hk.pingHu", "fan.hk.menQing", "fan.hk.yiTaiHua", "fan.hk.zhengHua"}, {0, 4 * 24, 0, -4 * 24}},
        {"little four winds skips the flush and wind entries", "z111 z222 z333 z44 m123", {}, "", 0, "", false, "", 9,
         {"fan.hk.xiaoSiXi", "fan.hk.ziMo", "fan.hk.menQing", "fan.hk.wuHua"}, {6 * 96, -2 * 96, -2 * 96, -2 * 96}},
        {"flowers but none own and no pattern", "m234 p567 s789 z1", {mjMeld(kPung, "m111", 3)}, "f2", 0, "z1", false,
         "belowMinFan", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 4> hands{"", "", "", ""};
        hands[static_cast<std::size_t>(c.seat)] = c.concealed;
        const bool selfDrawn = c.discard[0] == '\0';
        TableState s = hkTable(hands, c.seat, c.lastTile ? "" : "s9s9");
        s.melds[static_cast<std::size_t>(c.seat)] = c.melds;
        s.flowers[static_cast<std::size_t>(c.seat)] = testutil::mjTiles(c.flowers);
        const int from = 3;
        const int tile = selfDrawn ? kNoTile : mjTile(c.discard);
        WinContext context;
        context.selfDrawn = selfDrawn;
        context.lastTileFlag = c.lastTile;
        const mahjong::WinCheck check = checkWin(s, c.seat, tile, context);
        EXPECT_EQ(check.ok, c.reason[0] == '\0');
        EXPECT_EQ(check.reason, c.reason);
        if (c.reason != std::string("notAShape")) {
            EXPECT_EQ(check.total, c.total);
            if (!c.keys.empty()) { EXPECT_EQ(keysOf(check.fans), c.keys); }
        }
        // settleWin must reach the same verdict as checkWin, and a refused settlement must leave
        // the table text as it was.
        const std::string before = describeTable(s);
        const bool settled = settleWin(s, c.seat, selfDrawn ? c.seat : from, tile, selfDrawn, context);
        EXPECT_EQ(settled, check.ok);
        if (!settled) {
            EXPECT_EQ(describeTable(s), before);
            continue;
        }
        EXPECT_EQ(s.scores, c.scores);
        ASSERT_EQ(s.wins.size(), 1u);
        EXPECT_EQ(s.wins[0].unit, unitForFan(c.total));
        EXPECT_EQ(s.log.front(), "log.winFanUnit " + std::to_string(c.seat) + " " + std::to_string(c.total) + " " +
                                     std::to_string(unitForFan(c.total)));
        EXPECT_TRUE(s.handOver);
        EXPECT_EQ(s.lastResult.winner, c.seat);
    }
}

TEST(HkFans, TheWinningTileHintObeysTheMinimum) {
    // Waits on z1 (seat and round wind: 3 fan) and z5 (one dragon: 2 fan).
    TableState s = hkTable({"p567 s789 z11 z55", "", "", ""}, 1, "s9s9");
    // The open chow rules out the concealed fan. z1 then gives two for the winds and one for no
    // flowers, 3 in all; z5 gives one for the dragon and one for no flowers, which completes the
    // shape but stays at 2. That is why waitingTiles lists both and winningTiles lists z1 alone.
    s.melds[0].push_back(mjMeld(kChow, "p123", 3));
    EXPECT_EQ(waitingTiles(s, 0), mjSorted("z1 z5"));
    EXPECT_EQ(winningTiles(s, 0), mjSorted("z1"));
    const TileHint hint = winningTileHint(s, 0);
    ASSERT_TRUE(hint.found);
    EXPECT_EQ(hint.tile, mjTile("z1"));
    EXPECT_EQ(hint.bestTotal, 3);
    // Open all chows: a shape on m1 and m4, but 2 fan at most.
    TableState open = hkTable({"m23 p567 s789 m55", "", "", ""}, 1, "s9s9");
    open.melds[0].push_back(mjMeld(kChow, "p123", 3));
    EXPECT_EQ(waitingTiles(open, 0), mjSorted("m1 m4"));
    EXPECT_TRUE(winningTiles(open, 0).empty());
    EXPECT_FALSE(winningTileHint(open, 0).found);
}

// ---- computer discard ------------------------------------------------------------

TEST(HkAi, DiscardChoice) {
    // Distance from a ready hand counts first, and the later measures decide between equals. In
    // the second case p5 and s5 stand in their suits just as m5 does, and the earliest is taken.
    // In the third, giving up z1 or z2 leaves a wait on the other one, so the order decides again.
    struct Case {
        const char* name;
        const char* hand;
        const char* expected;
    };
    const Case cases[] = {
        // m8 leaves m1/m4/m7 (readiness 180, own part 8); m2 leaves m7 alone
        // (140, own part 12).
        {"three waiting kinds beat one", "m234568 p123 s789 z11", "m8"},
        {"equal distance: the higher copies-and-neighbours score", "m159 p159 s159 z12345", "m5"},
        {"a full tie: the earlier tile", "m123 m456 m789 p123 z1 z2", "z1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = hkTable({"", c.hand, "", ""}, 1, "s9");
        const int first = chooseAiDiscard(s, 1);
        EXPECT_EQ(first, mjTile(c.expected));
        EXPECT_EQ(chooseAiDiscard(s, 1), first);
    }
}

TEST(HkAi, RunAiStopsAtSeatZerosTurnOrPrompt) {
    // Seats 1, 2 and 3 discard in turn; seat 0 then draws and has its turn.
    TableState s = hkTable({"m19 p19 s19 z234567 m5", "m123 m456 m789 p123 z1 z4", "m123 m456 m789 p123 z2",
                            "m123 m456 m789 p123 z3"},
                           1, "s1 s5 p9 s7 s8");
    // The 50 limits the steps, and the loop must stop well before it. Seat 1 discards, seat 2
    // draws s1, seat 3 draws s5, and seat 0 draws p9 as its fourteenth tile and has to act.
    runAi(s, 50);
    EXPECT_EQ(s.currentSeat, 0);
    EXPECT_EQ(s.phase, kPhaseAct);
    EXPECT_EQ(s.rivers[1].size() + s.rivers[2].size() + s.rivers[3].size(), 3u);
    EXPECT_EQ(s.hands[0].size(), 14u);
    EXPECT_EQ(s.prompt, preparePlayerTurn(s));
    // A discard seat 0 may pung stops the loop with the window open.
    TableState t = hkTable({"z66 m19 p19 s19 z12345", "m123 m456 m789 p123 z6 z7", "m1", "m1"}, 1, "s1");
    runAi(t, 50);
    EXPECT_EQ(t.prompt.kind, kPromptClaim);
    EXPECT_EQ(t.prompt.tile, mjTile("z6"));
    EXPECT_EQ(t.rivers[1].size(), 1u);
    EXPECT_EQ(t.currentSeat, 1);
}

TEST(HkAi, FourOfATileAreDeclaredAtTheNextDraw) {
    TableState s = hkTable({"m19 p19 s19 z1234567", "m5 m1111 p159 s159 z6", "m1", "m1"}, 0, "m5 s2 s3");
    // A draw from the front moves drawIndex and leaves wall.size() alone, so the wall still counts
    // three tiles after m5. The replacement for the kong of m1 is removed from the end and brings
    // it to two.
    ASSERT_TRUE(discardTile(s, 0, mjTile("z7")));  // nobody claims; seat 1 draws m5
    ASSERT_EQ(s.melds[1].size(), 1u);
    EXPECT_EQ(s.melds[1][0].kind, kConcealedKong);
    EXPECT_EQ(s.melds[1][0].tiles.front(), mjTile("m1"));
    EXPECT_EQ(s.wall.size(), 2u);  // and its replacement came off the end
    EXPECT_EQ(s.currentSeat, 1);
}

// A computer player whose choice is never in the hand.
class StrayChoice final : public HandRules {
public:
    StrayChoice() : HandRules(tableDescription()) {}
    mahjong::WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& c) const override {
        // Win checks and settlement go to the real Hong Kong rules, so the stray discard is not
        // mixed up with a change in winning.
        return rules().checkWin(s, seat, tile, c);
    }
    bool settleWin(TableCore& s, int winner, int from, int tile, bool selfDrawn, WinContext c) const override {
        return rules().settleWin(s, winner, from, tile, selfDrawn, c);
    }
    std::vector<int> readyTiles(const TableCore&, int) const override { return {}; }
    // Seat 1 in the next test holds z1 and z4 but no z7, so discarding this tile has to be
    // refused.
    int chooseDiscard(const TableCore&, int) const override { return mjTile("z7"); }
};

TEST(HkAi, ARefusedChoiceStillDiscardsAHeldTile) {
    const StrayChoice stray;
    TableState s = hkTable({"m19 p19 s19 z234567 m5", "m123 m456 m789 p123 z1 z4", "m1", "m1"}, 1, "s1 s5");
    // The qualified call takes a rule set, here the stray one. After the refusal a held tile, m1,
    // goes to the river; without that fallback seat 1 would stay on turn and the hand would stand
    // still.
    mahjong::runAi(stray, s, 1);
    EXPECT_EQ(s.rivers[1], std::vector<int>{mjTile("m1")});
    EXPECT_EQ(s.currentSeat, 2);
}

TEST(HkKongs, DecliningARobOfAKongThatCannotCompleteChangesNothing) {
    TableState s = robTable("m123 m456 m789 s22 p4 p6", "m1 m1 m1 z5 z5");
    ASSERT_TRUE(declareKong(s, 1, mjTile("p5"), false));
    ASSERT_TRUE(s.robKongPending);
    // The kong was accepted and waits for the answer, but now it cannot be completed. The missing
    // tile has to be noticed before anything is changed, or the question would be closed with the
    // meld still a pung.
    removeOneTile(s.hands[1], mjTile("p5"));  // the fourth tile went missing
    const std::string before = describeTable(s);
    EXPECT_FALSE(answerRobKong(s, false));
    EXPECT_EQ(describeTable(s), before);
}

// ---- constants table -------------------------------------------------------------

TEST(HkTable, EveryRuleSetHasARowAndTheBuiltOnesMatchIt) {
    for (const char* code : {"gb", "gd", "sc", "cs", "wh", "gz", "db", "dl", "jp", "hk", "tw", "sh"})
        EXPECT_NE(findRuleSet(code), nullptr) << code;
    EXPECT_EQ(findRuleSet("xx"), nullptr);
    // Compares the listed fields of a row with the description a rule set builds for itself, so a
    // change made in one place alone fails here. A field added to the description is not compared
    // until it is added to this list.
    const auto same = [](const TableDescription& a, const TableDescription& b) {
        return a.deck == b.deck && a.stacksPerSide == b.stacksPerSide && a.dealerTiles == b.dealerTiles &&
               a.otherTiles == b.otherTiles && a.deal == b.deal && a.deadWall == b.deadWall &&
               a.flowers == b.flowers && a.chowAllowed == b.chowAllowed && a.aiChances.kong == b.aiChances.kong &&
               a.aiChances.pung == b.aiChances.pung && a.aiChances.chow == b.aiChances.chow &&
               a.kongsOnlyAfterDraw == b.kongsOnlyAfterDraw && a.sureClaimAfterPass == b.sureClaimAfterPass &&
               a.nextDealer == b.nextDealer;
    };
    EXPECT_TRUE(same(ruleSetTable("gd"), gd::tableDescription()));
    EXPECT_TRUE(same(ruleSetTable("hk"), tableDescription()));
    EXPECT_TRUE(same(ruleSetTable("gb"), gb::tableDescription()));
    EXPECT_TRUE(same(ruleSetTable("tw"), tw::tableDescription()));
    for (const RuleSetRow& row : ruleSetRows()) {
        SCOPED_TRACE(std::string(row.code));
        const int deck = static_cast<int>(buildDeck(row.table.deck).size());
        int wall = 0;
        // A stack is two tiles high, so the four sides together must use up the deck exactly: Hong
        // Kong puts 144 tiles into 72 stacks.
        for (int stacks : row.table.stacksPerSide) wall += 2 * stacks;
        EXPECT_EQ(wall, deck);
        EXPECT_EQ(row.table.dealerTiles, row.table.otherTiles + 1);
    }
}

// ---- soak ------------------------------------------------------------------------

// A small generator for seat 0's answers, apart from the table's own.
struct Answers {
    // The state of a xorshift generator. It must not be 0, because shifting and xoring 0 gives 0
    // again and the answers would never vary; none of the six soak seeds leads to 0.
    std::uint32_t x;
    bool coin() {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        return (x & 1u) != 0;
    }
    // The comma runs coin() for its step, drops the result and uses the new state. An n of 0 or
    // less returns 0 without a step, which also avoids a remainder by zero.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>((coin(), x) % static_cast<std::uint32_t>(n)); }
};

// Seat 0 answers at random; its discards come from the chooser.
bool seatZeroStep(TableState& s, Answers& a) {
    if (s.robKongPending) return answerRobKong(s, a.coin());
    if (s.prompt.kind == kPromptClaim) {
        const PlayerPrompt& p = s.prompt;
        // 0 to 3 pick a win, a pung, a kong or a chow, and 4 picks nothing. A pick that is not on
        // offer ends in the pass below. Claims are thus tried only when the prompt allows them,
        // which lets the soak treat a refused action as a failure.
        switch (a.below(5)) {
            case 0:
                if (p.canWin) return playerRon(s);
                break;
            case 1:
                if (p.canPung) return playerPung(s);
                break;
            case 2:
                if (p.canKong) return playerExposedKong(s);
                break;
            case 3:
                if (!p.chowOptions.empty()) return playerChow(s, a.below(static_cast<int>(p.chowOptions.size())));
                break;
            default: break;
        }
        return playerPass(s);
    }
    if (s.currentSeat != 0) {
        runAi(s, 1);
        return true;
    }
    if (s.prompt.canSelfDraw && a.coin()) return playerTsumo(s);
    // With no kong on offer the && skips the generator; with one on offer it is declared one time
    // in four.
    if (!s.prompt.kongOptions.empty() && a.below(4) == 0) return playerSelfKong(s, s.prompt.kongOptions.front().tile);
    return playerDiscard(s, chooseAiDiscard(s, 0));
}

std::string hkSound(const TableState& s) {
    // The result is empty for a sound table and otherwise names the first problem found, so a
    // failed ASSERT_EQ prints the cause.
    std::string broken = tableInvariant(rules(), s);
    if (!broken.empty()) return broken;
    for (int seat = 0; seat < 4; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        for (int t : s.hands[i])
            if (t < 0 || t >= kKinds) return "hand holds " + std::to_string(t);
        for (int f : s.flowers[i])
            if (!isFlower(f)) return "flowers hold " + std::to_string(f);
    }
    // Someone must be able to go on: the hand is over, seat 0 has an open question, or the seat on
    // turn is in its act phase with a tile to discard.
    const bool canMove = s.handOver || s.robKongPending || s.prompt.kind == kPromptClaim ||
                         (s.phase == kPhaseAct && !s.hands[static_cast<std::size_t>(s.currentSeat)].empty());
    if (!canMove) return "nobody can move";
    return {};
}

TEST(HkSoak, TilesScoresAndStepsStaySound) {
    // A few hundred hands with ORINVALE_SOAK set; sixty by default.
    const int hands = std::getenv("ORINVALE_SOAK") ? 60 : 10;
    int wins = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
        std::array<int, kSeats> scores{};
        int dealer = 0;
        Answers answers{seed * 2654435761u + 1};
        for (int hand = 0; hand < hands; ++hand) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
            // Hands use the step of the session seeds, so hand 2 of seed 1 is dealt from 1 + 2 x
            // 7919 = 15839. The scores go in here and are taken back after the hand, so payments
            // build up over the run of one seed.
            TableState s = startHand(seed + static_cast<std::uint32_t>(hand) * kHandSeedStep, dealer, scores);
            const int before = std::accumulate(scores.begin(), scores.end(), 0);
            ASSERT_EQ(hkSound(s), "");
            int steps = 0;
            while (!s.handOver) {
                ASSERT_LT(++steps, 600) << "the hand does not end";
                ASSERT_TRUE(seatZeroStep(s, answers)) << "refused action\n" << describeTable(s);
                ASSERT_EQ(hkSound(s), "");
                // Points only change hands, so the total must hold after each step and not just at
                // the end; a bad payment is then caught at the step that made it.
                ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
            }
            ASSERT_LE(s.wins.size(), 1u);
            // A finished hand has either a win or a washout, never both and never neither.
            ASSERT_EQ(s.wins.empty(), s.lastResult.washout);
            for (const WinRecord& w : s.wins) {
                ++wins;
                ASSERT_GE(w.total, kMinFan);
                ASSERT_EQ(w.unit, unitForFan(w.total));
            }
            dealer = nextDealer(dealer, s.lastResult.winner, s.lastResult.washout);
            scores = s.scores;
        }
    }
    // With no wins at all, the checks on the minimum and the unit would never have run and the
    // soak would still pass.
    EXPECT_GT(wins, 0);
}

}  // namespace mahjong::hk::rules_test
