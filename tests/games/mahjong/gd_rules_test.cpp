// Guangdong mahjong: the deal, who gets a discard, kongs and their payments,
// robbing an added kong, the twelve hand rows and six situational fans, the
// settlement, the regional computer discard and a seeded soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/gd/gd_rules.h"
#include "support/mahjong_autoplay.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gd::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

// A table in play with chosen hands and wall (drawn from the front, kong
// replacements from the back), seat `turn` to act.
TableState gdTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall) {
    // Fields not set here keep their defaults, among them a draw index of 0. Hands and wall are
    // taken as written and need not make up a full set, so tests on such a table do not run
    // tableInvariant.
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    // The wall is not sorted like the hands, because its order decides which tile is drawn next
    // and which one replaces a kong.
    s.wall = testutil::mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    return s;
}

// ---- deal --------------------------------------------------------------------

TEST(GdDeal, DiceBreakAndHandsFollowTheSeed) {
    struct Case {
        std::uint32_t seed;
        int dealer;
    };
    for (const Case c : {Case{1, 0}, Case{7, 1}, Case{4096, 2}, Case{2654435761u, 3}, Case{99, 0}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " dealer " + std::to_string(c.dealer));
        // The dice are worked out again with a separate generator, in the order the engine must
        // follow: first die, then second, before anything else is drawn.
        Mulberry32 rng(c.seed);
        const int d1 = 1 + static_cast<int>(6 * nextRandom(rng));
        const int d2 = 1 + static_cast<int>(6 * nextRandom(rng));
        const int sum = d1 + d2;
        const int side = (c.dealer + sum - 1) % 4;
        // Running totals of the sides at two tiles a stack: 22 * 2 = 44, plus 24 is 68, plus 44 is
        // 112, and the last 24 make 136.
        const int starts[4] = {0, 44, 68, 112};
        const int stacks[4] = {22, 12, 22, 12};
        const TableState s = startHand(c.seed, c.dealer);
        EXPECT_EQ(s.die1, d1);
        EXPECT_EQ(s.die2, d2);
        // The remainder matters on the short sides: a throw of 12 on a side of 12 stacks gives 0,
        // which is the side's first tile and not the start of the next side.
        EXPECT_EQ(s.breakOffset, starts[side] + 2 * (sum % stacks[side]));
        EXPECT_EQ(s.wall.size(), 136u);
        EXPECT_EQ(s.drawIndex, 53);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(s.hands[static_cast<std::size_t>(seat)].size(), seat == c.dealer ? 14u : 13u);
        EXPECT_EQ(s.log, std::vector<std::string>{"log.start " + std::to_string(c.dealer)});
        // Dealt tiles do not count as a draw, so the dealer begins without a last drawn tile.
        EXPECT_EQ(s.lastDrawnTile, -1);
        EXPECT_EQ(tableInvariant(rules(), s), "");
    }
}

TEST(GdDeal, TwelveOnATwelveStackSideBreaksAtItsStart) {
    // Dealer 0 gives side (0 + 12 - 1) % 4 = 3 and dealer 2 gives 13 % 4 = 1. As 12 % 12 is 0,
    // nothing is added to the starts 112 and 44.
    EXPECT_EQ(standardBreakOffset(tableDescription(), 6, 6, 0), 112);  // side 3
    EXPECT_EQ(standardBreakOffset(tableDescription(), 6, 6, 2), 44);   // side 1
}

// ---- autoplay and soak -----------------------------------------------------------

bool autoStep(TableState& s) { return testutil::mjAutoStep(s); }

TEST(GdFlow, SameSeedSameHandWithEveryClaimDraw) {
    for (std::uint32_t seed : {3u, 11u, 500u}) {
        TableState a = startHand(seed, 1);
        TableState b = startHand(seed, 1);
        // Watching one table is enough, since both are compared after each step and must end
        // together.
        for (int i = 0; i < 400 && !a.handOver; ++i) {
            ASSERT_TRUE(autoStep(a));
            ASSERT_TRUE(autoStep(b));
            ASSERT_EQ(describeTable(a), describeTable(b));
        }
        EXPECT_EQ(a.log, b.log);
        // Equal generators show that both hands used up their random draws alike, even where a
        // draw left no trace on the table.
        EXPECT_EQ(a.rng, b.rng);
    }
}

TEST(GdSoak, TilesScoresAndStepsStaySound) {
    // The variable only has to be set; its value is not read here.
    const int hands = std::getenv("ORINVALE_SOAK") ? 200 : 20;
    for (std::uint32_t seed : {1u, 2u, 3u, 5u, 8u}) {
        std::array<int, kSeats> scores{};
        int dealer = 0;
        for (int hand = 0; hand < hands; ++hand) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
            // Each hand gets its own seed from the session seed and the hand number, while scores
            // and dealer carry over from the hand before.
            TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores);
            const int before = std::accumulate(scores.begin(), scores.end(), 0);
            int steps = 0;
            while (!s.handOver) {
                ASSERT_LT(++steps, 600) << "the hand does not end";
                ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                ASSERT_EQ(tableInvariant(rules(), s), "");
                // Checked after each step and not just at the end, because kongs move points in
                // the middle of a hand. Whatever one seat gains the others must lose.
                ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                // The claim phase waits for an answer, so it must have either a robbed kong or a
                // discard to ask about; with neither, the hand would be stuck.
                if (s.phase == kPhaseClaim) { ASSERT_TRUE(s.robKongPending || s.prompt.kind == kPromptClaim); }
            }
            ASSERT_LE(s.wins.size(), 1u);
            // A hand ends in exactly one of two ways, with one win record or as a washout without
            // one.
            ASSERT_EQ(s.wins.empty(), s.lastResult.washout);
            if (!s.wins.empty()) {
                const WinRecord& w = s.wins.front();
                ASSERT_EQ(w.points, unitForFans(w.fanTotal));
                ASSERT_EQ(std::accumulate(w.deltas.begin(), w.deltas.end(), 0), 0);
            }
            dealer = nextDealer(dealer, s.lastResult.winner, s.lastResult.washout);
            scores = s.scores;
        }
    }
}

// ---- claims ----------------------------------------------------------------------

TEST(GdClaims, WhoGetsADiscard) {
    // Seat 0 can only chow seat 3's m3: the engine still waits for it.
    {
        // Seat 0 follows seat 3 and holds m1 and m2, so the chow is its one possible claim and is
        // enough to open the window.
        TableState s = gdTable({"m12 p159 s159 z1234", "m999 p222 s2 z5566", "m5 p333 s333 z777 s78", "m3 m678 p678 s456 z11"}, 3, "s9s9s9s9");
        ASSERT_TRUE(discardTile(s, 3, mjTile("m3")));
        EXPECT_EQ(s.phase, kPhaseClaim);
        EXPECT_EQ(s.prompt.kind, kPromptClaim);
        EXPECT_FALSE(s.prompt.canPung);
        EXPECT_EQ(s.prompt.chowOptions, (std::vector<std::pair<int, int>>{{mjTile("m1"), mjTile("m2")}}));
    }
    // Seat 0 pungs seat 1's p5 that seat 2 could win on: no win is checked.
    {
        TableState s = gdTable({"p55 m19 s19 z123456", "p5 m999 s2 z777 p222 s33", "m123 m456 m789 s22 p4 p6", "m5 s5 z1 z2 z3 z4 z5 z6 z7 m1 m9 s1 s9"}, 1, "s9s9s9s9");
        ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
        ASSERT_EQ(s.prompt.kind, kPromptClaim);
        ASSERT_TRUE(s.prompt.canPung);
        ASSERT_TRUE(playerPung(s));
        EXPECT_FALSE(s.handOver);
        EXPECT_EQ(s.currentSeat, 0);
        EXPECT_EQ(s.melds[0].size(), 1u);
        EXPECT_TRUE(s.wins.empty());
    }
    // After seat 0 passes, seat 2 (first after the discarder) wins alone.
    {
        // Seats 2 and 3 both wait on p5. Seat 2 is closer to the discarder and takes the win, and
        // no second record is made for seat 3.
        TableState s = gdTable({"p55 m19 s19 z123456", "p5 m999 s2 z777 p222 s33", "m123 m456 m789 s22 p4 p6", "m123 m456 m789 s77 p4 p6"}, 1, "s9s9s9s9");
        ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
        ASSERT_TRUE(playerPass(s));
        ASSERT_TRUE(s.handOver);
        ASSERT_EQ(s.wins.size(), 1u);
        EXPECT_EQ(s.wins[0].seat, 2);
        EXPECT_EQ(s.wins[0].fromSeat, 1);
        // The discarder alone pays: two fans are worth 2 points, and seats 0 and 3 stay at 0.
        EXPECT_EQ(s.scores, (std::array<int, 4>{0, -2, 2, 0}));  // chicken and menQing
    }
    // A kong on the discard of the last live tile pays 2 and washes out.
    {
        TableState s = gdTable({"m34 p159 s159 z1234", "m999 p222 s2 z5566", "m555 p333 s333 z77 s8", "m5 m678 p678 s456 z11"}, 3, "s9");
        // The wall holds one tile, so index 1 means that no live tile is left.
        s.drawIndex = 1;
        ASSERT_TRUE(discardTile(s, 3, mjTile("m5")));
        ASSERT_EQ(s.prompt.kind, kPromptClaim);
        // Seat 0 was asked because m3 and m4 can chow the m5. Its pass lets seat 2 claim the kong
        // with three m5 in hand.
        ASSERT_TRUE(playerPass(s));
        ASSERT_EQ(s.melds[2].size(), 1u);
        EXPECT_EQ(s.melds[2][0].kind, kExposedKong);
        EXPECT_EQ(s.scores, (std::array<int, 4>{0, 0, 2, -2}));
        // Kong payments are also kept apart from the scores, and they stand although the hand then
        // washes out.
        EXPECT_EQ(s.kongPoints, (std::array<int, 4>{0, 0, 2, -2}));
        EXPECT_TRUE(s.handOver);
        EXPECT_TRUE(s.lastResult.washout);
    }
}

TEST(GdClaims, ComputerClaimChances) {
    struct Case {
        const char* name;
        ClaimOptions options;
        int action;
        double rate;
    };
    ClaimOptions chowOnly;
    chowOnly.chowPairs = {{1, 2}};
    ClaimOptions kong;
    // Three matching tiles allow a pung as well, so both flags are set, and the kong must still be
    // the claim taken at its own rate.
    kong.canPung = kong.canKong = true;
    ClaimOptions pung;
    pung.canPung = true;
    for (const Case& c : {Case{"chow", chowOnly, 3, 0.45}, Case{"kong", kong, 1, 0.9}, Case{"pung", pung, 2, 0.6}}) {
        SCOPED_TRACE(c.name);
        int taken = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            TableState s;
            // The product is unsigned and wraps, which gives a fixed and widely spread set of
            // states. The counts are therefore the same on each run.
            s.rng = Mulberry32(static_cast<std::uint32_t>(i * 2654435761u + 17));
            if (claimByDrawnChances(s, tableDescription().aiChances, c.options).action == c.action) ++taken;
        }
        // With 4000 trials the standard deviation of the share is below 0.008, so 0.03 leaves
        // ample room for chance and still separates the three rates.
        EXPECT_NEAR(static_cast<double>(taken) / n, c.rate, 0.03);
        // Works from the options alone, without a table or generator, and must settle on the same
        // claim as the drawn chances aim at.
        EXPECT_EQ(surestClaim(c.options).action, c.action);
    }
}

TEST(GdLog, LinesLeaveOutNegativesAndKeepTheLastSixty) {
    TableState s;
    appendLog(s, "log.x", 2, -1, 5);
    EXPECT_EQ(s.log.back(), "log.x 2 5");
    for (int i = 0; i < 60; ++i) appendLog(s, "log.n", i);
    EXPECT_EQ(s.log.size(), 60u);
    // The first line and the sixty after it make 61, so the first one has dropped out.
    EXPECT_EQ(s.log.front(), "log.n 0");
}

// ---- kongs and robbing -----------------------------------------------------------

TEST(GdKongs, DecliningTheRobCompletesTheKongWithAReplacementFromTheBack) {
    TableState s = gdTable({"m123 m456 m789 s22 p4 p6", "p5 m999 s2 z777 s3", "m5 p333 s333 z777 s78", "m3 m678 p678 s456 z1"}, 1, "s9s9z1z2");
    s.melds[1].push_back(mjMeld(kPung, "p555", 2));
    // Seat 0 waits on p5, so the declaration stops at the question whether to rob, and the pung
    // stays as it is until the answer comes.
    ASSERT_TRUE(declareKong(s, 1, mjTile("p5"), false));
    ASSERT_TRUE(s.robKongPending);
    EXPECT_EQ(s.prompt.kind, kPromptRobKong);
    // Read before the answer, because completing the kong takes this tile off the wall.
    const int back = s.wall.back();
    ASSERT_TRUE(answerRobKong(s, false));
    EXPECT_FALSE(s.robKongPending);
    EXPECT_EQ(s.melds[1][0].kind, kAddedKong);
    EXPECT_EQ(s.melds[1][0].tiles.size(), 4u);
    // An added kong is worth 1 from each of the other three seats.
    EXPECT_EQ(s.scores, (std::array<int, 4>{-1, 3, -1, -1}));
    // Only the replacement shortens the wall itself; a draw from the front moves the index and
    // leaves the size alone.
    EXPECT_EQ(s.wall.size(), 3u);
    // Seat 1 may already have played on after its replacement, so either the tile is still in hand
    // or something lies in its river.
    EXPECT_EQ(std::count(s.hands[1].begin(), s.hands[1].end(), back) > 0 || !s.rivers[1].empty(), true);
}

TEST(GdKongs, RobbingWinsOnTheKongTile) {
    TableState s = gdTable({"m123 m456 m789 s22 p4 p6", "p5 m999 s2 z777 s3", "m5 p333 s333 z777 s78", "m3 m678 p678 s456 z1"}, 1, "s9s9z1z2");
    s.melds[1].push_back(mjMeld(kPung, "p555", 2));
    ASSERT_TRUE(declareKong(s, 1, mjTile("p5"), false));
    ASSERT_TRUE(answerRobKong(s, true));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].fromSeat, 1);
    EXPECT_EQ(fanValueOf(s.wins[0].fans, "fan.gd.qiangGangHu"), 1);
    // A robbed kong is not paid for, so no kong points are booked for any seat.
    EXPECT_EQ(s.kongPoints, (std::array<int, 4>{}));
}

TEST(GdKongs, FourKongsShortenTheLiveWallByFour) {
    TableState s = gdTable({"m1111 m2222 m3333 z11", "m999 p222 s2 z5566", "m5 p333 s333 z77 s8", "m6 m78 p678 s456 z22"}, 0, "s9s9s9s9s9s9s9 p1p1z1z1");
    // gdTable leaves the prompt empty, so the turn is prepared by hand before seat 0 can declare
    // its kongs.
    s.prompt = preparePlayerTurn(s);
    const std::size_t wall = s.wall.size();
    // The order matters for z1: the hand starts with two, and the first two replacements from the
    // back bring the third and the fourth. The last two replacements are p1, which leaves the pair
    // p11.
    for (const char* tile : {"m1", "m2", "m3", "z1"}) ASSERT_TRUE(playerSelfKong(s, mjTile(tile))) << tile;
    EXPECT_EQ(s.wall.size(), wall - 4);
    EXPECT_EQ(s.drawIndex, 0);
    EXPECT_EQ(liveTilesLeft(rules(), s), static_cast<int>(wall) - 4);
    // Each concealed kong takes 2 from each of three seats: 4 * 2 * 3 = 24 for seat 0, and 8 lost
    // by each of the others.
    EXPECT_EQ(s.scores, (std::array<int, 4>{24, -8, -8, -8}));
    EXPECT_EQ(s.hands[0], mjSorted("p11"));
}

// ---- fans and settlement -----------------------------------------------------------

struct FanCase {
    const char* name;
    // For a win on a discard these tiles leave out the winning one; for a self-drawn win it is
    // already among them.
    const char* concealed;
    std::vector<Meld> melds;
    const char* winTile;  // "" for a self-drawn win on the hand as held
    WinContext context;
    int total;
    std::vector<std::string> keys;
};

TEST(GdFans, HandRowsAndSituations) {
    WinContext selfDrawn;
    selfDrawn.selfDrawn = true;
    WinContext lastSelf = selfDrawn;
    lastSelf.lastTileFlag = true;
    WinContext lastRon;
    lastRon.lastTileFlag = false;
    WinContext kongSelf = selfDrawn;
    kongSelf.afterKong = true;
    // The totals are sums: a plain chicken is 1, and ziMo and menQing add 1 each, so thirteen
    // orphans at 15 count 13 themselves. A hand scores one shape row, the most specific: all pungs
    // in one suit list qingPeng and not its two parts. A concealed kong costs the hand its
    // menQing, which is why that case stops at 2.
    const std::vector<FanCase> cases = {
        {"three dragon pungs, several suits", "z555 z666 z777 p2", {mjMeld(kPung, "m111", 1)}, "p2", {}, 6, {"fan.gd.hunPeng"}},
        {"one suit all pungs with honours", "s333 s555 z222 z1", {mjMeld(kPung, "s111", 1)}, "z1", {}, 8, {"fan.gd.qingPeng"}},
        {"seven pairs with a four", "m1111 p22 p33 s44 s55 s6", {}, "s6", {}, 8, {"fan.gd.haoHuaQiDui", "fan.gd.menQing"}},
        {"honour seven pairs", "z11 z22 z33 z44 z55 z66 z7", {}, "z7", {}, 9, {"fan.gd.ziYiSe", "fan.gd.menQing"}},
        {"thirteen orphans self-drawn", "m19 s19 p19 z1234567 m1", {}, "", selfDrawn, 15, {"fan.gd.shiSanYao", "fan.gd.ziMo", "fan.gd.menQing"}},
        {"chicken with a meld", "m234 p567 s789 z1", {mjMeld(kChow, "m678", 3)}, "z1", {}, 1, {"fan.gd.jiHu"}},
        {"concealed chicken self-drawn", "m234 p567 s789 m678 z11", {}, "", selfDrawn, 3, {"fan.gd.jiHu", "fan.gd.ziMo", "fan.gd.menQing"}},
        {"a concealed kong is a meld", "m234 p567 s789 z11", {mjMeld(kConcealedKong, "m1111", 0)}, "", selfDrawn, 2, {"fan.gd.jiHu", "fan.gd.ziMo"}},
        {"last tile self-drawn", "m234 p567 s789 z11", {mjMeld(kChow, "m678", 3)}, "", lastSelf, 3, {"fan.gd.jiHu", "fan.gd.ziMo", "fan.gd.haiDiLaoYue"}},
        {"pure one suit", "m234 m567 m789 m1", {mjMeld(kChow, "m123", 3)}, "m1", {}, 6, {"fan.gd.qingYiSe"}},
        {"mixed one suit", "m234 m567 z777 m1", {mjMeld(kChow, "m123", 3)}, "m1", {}, 3, {"fan.gd.hunYiSe"}},
        {"all pungs", "m222 p555 s777 m1", {mjMeld(kPung, "s999", 3)}, "m1", {}, 3, {"fan.gd.pengPengHu"}},
        {"small dragons", "z555 z666 z7 m234", {mjMeld(kChow, "p123", 3)}, "z7", {}, 5, {"fan.gd.xiaoSanYuan"}},
        {"big dragons", "z555 z666 z777 m2", {mjMeld(kChow, "p123", 3)}, "m2", {}, 8, {"fan.gd.daSanYuan"}},
        {"seven pairs", "m11 m33 p22 p55 s44 s77 s9", {}, "s9", {}, 6, {"fan.gd.qiDui", "fan.gd.menQing"}},
        {"self-drawn on a kong replacement", "m234 p567 s789 z11", {mjMeld(kChow, "m678", 3)}, "", kongSelf, 3,
         {"fan.gd.jiHu", "fan.gd.ziMo", "fan.gd.gangKai"}},
    };
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = gdTable({c.concealed, "", "", ""}, 0, "s9s9");
        s.melds[0] = c.melds;
        // An empty winTile becomes kNoTile, which asks for a check of the hand just as it is held.
        const WinCheck check = checkWin(s, 0, c.winTile[0] ? mjTile(c.winTile) : kNoTile, c.context);
        ASSERT_TRUE(check.ok) << check.reason;
        EXPECT_EQ(check.total, c.total);
        std::vector<std::string> keys;
        for (const FanEntry& f : check.fans) keys.push_back(f.key);
        // Compares the order too: the shape row comes first and the situational fans follow.
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(GdFans, ReasonsForNoWin) {
    TableState s = gdTable({"m234 p567 s789 z11", "", "", ""}, 0, "");
    // Seats 4 and -1 lie just outside the four hands, so they must be turned away before a hand is
    // looked up.
    EXPECT_EQ(checkWin(s, 4, kNoTile, {}).reason, "badSeat");
    EXPECT_EQ(checkWin(s, -1, kNoTile, {}).reason, "badSeat");
    // Eleven tiles without a meld are three short of a full hand. Adding z5 does not complete it
    // either.
    EXPECT_EQ(checkWin(s, 0, kNoTile, {}).reason, "notAShape");
    EXPECT_EQ(checkWin(s, 0, mjTile("z5"), {}).reason, "notAShape");
}

TEST(GdFans, TheDiscardAfterAKongReplacementScoresGangShangPao) {
    TableState s = gdTable({"m234 p567 s789 m678 z1", "z1 m999 p222 s2 z5566", "", ""}, 1, "s9s9");
    // The fan needs the seat that discarded after its kong to be the same seat that threw this
    // tile. When the two differ, as below, it is not counted.
    s.kongDiscardSeat = 1;
    s.lastDiscardSeat = 1;
    const WinCheck check = checkWin(s, 0, mjTile("z1"), {});
    EXPECT_EQ(fanValueOf(check.fans, "fan.gd.gangShangPao"), 1);
    s.kongDiscardSeat = 2;
    EXPECT_EQ(fanValueOf(checkWin(s, 0, mjTile("z1"), {}).fans, "fan.gd.gangShangPao"), 0);
}

TEST(GdFans, ThirteenOrphansSelfDrawnPays128FromEach) {
    TableState s = gdTable({"m19 s19 p19 z1234567 m1", "", "", ""}, 0, "s9s9");
    // Tells the engine which tile completed the hand, as a real draw would have done.
    s.lastDrawnTile = mjTile("m1");
    s.prompt = preparePlayerTurn(s);
    ASSERT_TRUE(s.prompt.canSelfDraw);
    ASSERT_TRUE(playerTsumo(s));
    // 15 fans are far above the cap, so the unit is 128, paid by each of three seats: 3 * 128 =
    // 384. The win record holds the amount for one payer.
    EXPECT_EQ(s.scores, (std::array<int, 4>{384, -128, -128, -128}));
    EXPECT_EQ(s.wins[0].points, 128);
    EXPECT_EQ(s.log.back(), "log.endWinHu 0");
}

TEST(GdFans, LastDiscardWonOnIsNoHaiDi) {
    TableState s = gdTable({"m234 p567 s789 m678 z1", "z1 m999 p222 s2 z5566", "", ""}, 1, "s9");
    s.drawIndex = 1;
    s.lastDiscardSeat = 1;
    // Settles directly for seat 0 from seat 1, without a discard or a prompt, so the seat of the
    // last discard is set by hand above. No live tile is left, yet the last-tile fan is not given
    // on a discard.
    ASSERT_TRUE(settleWin(s, 0, 1, mjTile("z1"), false, {}));
    EXPECT_EQ(fanValueOf(s.wins[0].fans, "fan.gd.haiDiLaoYue"), 0);
    EXPECT_EQ(s.scores, (std::array<int, 4>{2, -2, 0, 0}));  // chicken and menQing: 2 fans, 2 points
}

TEST(GdFans, UnitDoublesUpToEightFans) {
    // From one fan on the unit is 2 to the power of fans minus 1: four fans give 8 and eight give
    // 128. Zero fans still give 1, and above eight it stays at 128.
    const int expected[] = {1, 1, 2, 4, 8, 16, 32, 64, 128, 128, 128};
    for (int f = 0; f <= 10; ++f) EXPECT_EQ(unitForFans(f), expected[f]) << f;
}

// A refused win leaves the offer and the phase as they were.
TEST(GdFans, ARefusedRonKeepsTheOffer) {
    TableState s = gdTable({"p55 m19 s19 z123456", "p5 m999 s2 z777 p222 s33", "m1 p333 s333 z777 s78", "m5 s5 z1 z2 z3 z4 z5 z6 z7 m1 m9 s1 s9"}, 1, "s9s9s9s9");
    ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
    s.prompt.canWin = true;  // a stale offer
    // Taken after the offer is forced, so the comparison also shows that the refused call left
    // canWin set.
    const std::string before = describeTable(s);
    // The hand is checked again when the win is called: p5 does not complete it, so the flag alone
    // is not enough.
    EXPECT_FALSE(playerRon(s));
    EXPECT_EQ(describeTable(s), before);
    EXPECT_TRUE(playerPass(s));
}

TEST(GdDealer, WashoutOrDealerWinKeepsTheDealer) {
    EXPECT_EQ(nextDealer(2, -1, true), 2);
    EXPECT_EQ(nextDealer(2, 2, false), 2);
    EXPECT_EQ(nextDealer(2, 0, false), 3);
    // The deal goes to the next seat and not to the winner: seat 1 won, but after seat 3 comes
    // seat 0.
    EXPECT_EQ(nextDealer(3, 1, false), 0);
}

TEST(GdReady, BestTingTilesTakesTheLongestWait) {
    // Discarding z7 waits on m1/m4/m7 ... the longest list of all discards.
    TableState s = gdTable({"m23456 p123 s789 z11 z7", "", "", ""}, 0, "s9s9");
    s.lastDrawnTile = mjTile("z7");
    s.prompt = preparePlayerTurn(s);
    // Without z7 the run m23456 splits as m23 with m456 or as m234 with m56, so m1, m4 and m7 all
    // complete it. The waits are shown while all 14 tiles are still in hand.
    EXPECT_EQ(s.prompt.waitingTiles, mjSorted("m147"));
}

// ---- computer discard ------------------------------------------------------------

TEST(GdAi, DiscardChoice) {
    struct Case {
        const char* name;
        const char* hand;
        const char* expected;
    };
    // In the first case throwing z7 leaves s5 and s7 waiting for s6. In the last, throwing z1 or
    // z2 leaves an equal wait for a pair, so the order of the tiles decides.
    const Case cases[] = {
        {"the one discard that keeps the hand ready", "m123 m456 m789 p11 s57 z7", "z7"},
        {"equal distance: the higher base score", "m159 p159 s159 z12345", "m5"},
        {"a full tie: the earlier tile", "m123 m456 m789 p123 z1 z2", "z1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = gdTable({"", c.hand, "", ""}, 1, "s9");
        EXPECT_EQ(chooseAiDiscard(s, 1), mjTile(c.expected));
    }
}

TEST(GdAi, AnEmptyHandStopsTheComputerTurn) {
    // Seat 1 is to act with no tiles, so there is nothing to throw. The choice is -1, and the turn
    // must stop there without using that value as a tile.
    TableState s = gdTable({"m1", "", "", ""}, 1, "s9s9");
    EXPECT_EQ(chooseAiDiscard(s, 1), -1);
    const std::string before = describeTable(s);
    runAi(s, 3);
    EXPECT_EQ(describeTable(s), before);
}

TEST(GdAi, ShapeDistance) {
    // The scale is -1 for a complete hand, 0 for one that is a single tile away, and more for each
    // further tile needed.
    EXPECT_EQ(shapeDistance(tileHistogram(mjSorted("m123 m456 m789 p123 z11")), 0), -1);
    EXPECT_EQ(shapeDistance(tileHistogram(mjSorted("m123 m456 m789 p123 z1")), 0), 0);
    // The second argument is the number of melds already laid down: seven tiles and two melds are
    // as ready as thirteen tiles and none.
    EXPECT_EQ(shapeDistance(tileHistogram(mjSorted("m123 m456 z1")), 2), 0);
    // No two tiles pair up or lie near enough for a run, so the distance is the full 8. The hand
    // has ten of the thirteen orphans, which would put it 3 away, so the measure looks at sets and
    // a pair alone.
    EXPECT_EQ(shapeDistance(tileHistogram(mjSorted("m159 p159 s159 z1234")), 0), 8);
}

}  // namespace mahjong::gd::rules_test
