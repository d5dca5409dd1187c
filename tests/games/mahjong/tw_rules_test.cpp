// Taiwan mahjong on the table: the 17/16 deal with flowers replaced from the
// wall's end, wins settled through the hand flow (30 + 10 per tai, the
// dealer's extra tai, no kong payments), waits of five melds and a pair, the
// computer discard and a seeded soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/mahjong/common/hand_cycle.h"
#include "games/mahjong/tw/tw_rules.h"
#include "support/mahjong_autoplay.h"
#include "support/mahjong_fixture.h"

namespace mahjong::tw::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// A table in play with chosen hands and wall (drawn from the front,
// replacements from the back), seat `turn` to act.
TableState twTable(const std::array<std::string, 4>& hands, int turn, int dealer, const std::string& wall) {
    // An empty text gives a seat no tiles, which is enough for seats that take no part. The dealer
    // is separate from the seat to act, because it decides the extra tai and not who moves.
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = mjTiles(wall);
    s.dealer = dealer;
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    return s;
}

bool autoStep(TableState& s) { return testutil::mjAutoStep(s); }

// ---- deal --------------------------------------------------------------------

TEST(TwDeal, DealerSeventeenOthersSixteenAndDealtFlowersReplacedFromTheEnd) {
    // Counts the deals that had a flower. If there were none, the checks on replacements and on
    // their order would hold without testing anything.
    int seedsWithFlowers = 0;
    for (std::uint32_t seed : {1u, 7u, 42u, 4096u, 2654435761u, 99u, 12345u}) {
        for (int dealer = 0; dealer < 4; ++dealer) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " dealer " + std::to_string(dealer));
            const TableState s = startHand(seed, dealer);
            EXPECT_EQ(tableInvariant(rules(), s), "");
            EXPECT_EQ(s.drawIndex, 65);  // four blocks of four to each seat and the dealer's seventeenth
            int flowers = 0;
            for (int seat = 0; seat < 4; ++seat) {
                const auto& hand = s.hands[static_cast<std::size_t>(seat)];
                EXPECT_EQ(hand.size(), seat == dealer ? 17u : 16u);
                EXPECT_TRUE(std::none_of(hand.begin(), hand.end(), [](int t) { return isFlower(t); }));
                flowers += static_cast<int>(s.flowers[static_cast<std::size_t>(seat)].size());
            }
            // Every replacement came off the wall's end; the front is untouched.
            EXPECT_EQ(static_cast<int>(s.wall.size()), 144 - flowers);
            // One line per flower, seat by seat from the dealer.
            std::vector<int> order;
            // The prefix is 16 characters long, so the seat number begins right after it and stoi
            // stops at the next space. Each seat is turned into its distance from the dealer: with
            // dealer 2, seat 1 becomes 3 and comes last. The replacements are in table order
            // exactly when these distances never fall.
            for (const std::string& line : s.log)
                if (line.rfind("log.flowerStart ", 0) == 0) order.push_back(seatMod(std::stoi(line.substr(16)) - dealer));
            EXPECT_EQ(static_cast<int>(order.size()), flowers);
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
            EXPECT_EQ(s.currentSeat, dealer);
            EXPECT_EQ(s.phase, kPhaseAct);
            seedsWithFlowers += flowers > 0;
        }
    }
    EXPECT_GT(seedsWithFlowers, 0);
}

TEST(TwDeal, ADrawnFlowerIsSetAsideAndReplacedFromTheEndBeforeTheTurn) {
    // Seat 0 draws f3 from the front and takes m5 from the end as its replacement, which also
    // becomes the last drawn tile.
    TableState s = twTable({"m123 m456 m789 p234 p678 s1", "", "", ""}, 3, 1, "f3 z1 z2 m5");
    drawNext(s, 3);
    EXPECT_EQ(s.flowers[0], mjTiles("f3"));
    EXPECT_EQ(s.hands[0], mjSorted("m123 m456 m789 p234 p678 s1 m5"));
    EXPECT_EQ(s.lastDrawnTile, mjTile("m5"));
    // A draw from the front only moves drawIndex, so f3 is still in the vector, while a
    // replacement from the end shortens it. Tiles left to draw are therefore the size less
    // drawIndex, here two.
    EXPECT_EQ(s.wall, mjTiles("f3 z1 z2"));
    EXPECT_EQ(s.drawIndex, 1);
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "log.flowerDraw 0 " + std::to_string(mjTile("f3"))),
              s.log.end());
}

TEST(TwDeal, TheDealShowsFourBlocksOfFourThenTheDealersLastTile) {
    Mulberry32 rng(5);
    DealAnimation deal;
    startDealAnimation(deal, rng, 0);
    std::uint32_t now = 0;
    // The dice are stepped at exactly the time each tick is due, until the phase changes. None of
    // these steps may report that play has begun.
    while (deal.phase == kCyclePhaseDice) {
        now = deal.nextTick;
        ASSERT_FALSE(stepBlockDealAnimation(deal, rng, 2, {16, 16, 17, 16}, now, 4));
    }
    // Seat 2 deals, so its count alone goes on to 17 in a fifth step, after four blocks of four to
    // all the seats.
    const std::array<std::array<int, kSeats>, 5> shown{{
        {4, 4, 4, 4}, {8, 8, 8, 8}, {12, 12, 12, 12}, {16, 16, 16, 16}, {16, 16, 17, 16}}};
    for (std::size_t step = 0; step < shown.size(); ++step) {
        SCOPED_TRACE(step + 1);
        EXPECT_FALSE(stepBlockDealAnimation(deal, rng, 2, {16, 16, 17, 16}, deal.nextTick - 1, 4));  // not yet due
        now = deal.nextTick;
        // Only the fifth step returns true. It also sets the longer pause before the first move,
        // 560 ms, where the earlier steps wait 280.
        const bool began = stepBlockDealAnimation(deal, rng, 2, {16, 16, 17, 16}, now, 4);
        EXPECT_EQ(began, step == 4);
        EXPECT_EQ(deal.dealt, shown[step]);
        EXPECT_EQ(deal.nextTick, now + (step == 4 ? kFirstMoveMs : kDealStepMs));
    }
    EXPECT_EQ(deal.phase, kCyclePhasePlay);
    EXPECT_EQ(kDealStepMs, 280u);
    EXPECT_EQ(kFirstMoveMs, 560u);
    // Short hands never show more than they hold.
    DealAnimation short_;
    short_.phase = kCyclePhaseDeal;
    // Each call is far later than the one before, so each is due. The five steps show min(shown +
    // 4, held): the hand of five goes 4, 5 and stays there, and the hand of three shows 3 from the
    // first block.
    for (int i = 0; i < 5; ++i) stepBlockDealAnimation(short_, rng, 0, {5, 3, 16, 16}, 100000u * (i + 1), 4);
    EXPECT_EQ(short_.dealt, (std::array<int, kSeats>{5, 3, 16, 16}));
}

// ---- wins through the flow ------------------------------------------------------

// Seat 0 holds four runs and a lone s5 beside an open pung (nothing scores),
// or a concealed hand of five runs-to-be waiting on s9.
const char* const kZeroTaiHand = "m123 m456 s234 p678 s5";
const char* const kPlainHand = "m123 m456 m789 p234 p678 s9";

TEST(TwWin, SettledThroughTheFlowAsOneTable) {
    struct Case {
        const char* name;
        int dealer;
        int wantTai;
        int wantAmount;
        std::array<int, kSeats> wantDelta;
        const char* wantFans;
    };
    // The amount is 30 + 10 x tai. In the first case the dealer is the discarder, and that adds
    // nothing; in the second the winner deals and the one extra tai makes 40. That tai is in the
    // total but not among the fans, whose text stays empty in both cases.
    const std::vector<Case> cases{
        {"a 0-tai discard win costs the discarder 30", 1, 0, 30, {30, -30, 0, 0}, ""},
        {"the dealer's discard win counts one tai more, not as a line", 0, 1, 40, {40, -40, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seat 1 needs only the s5 it will discard. Seat 0 has thirteen tiles here and the pung
        // added below, which makes the sixteen of a waiting hand.
        TableState s = twTable({kZeroTaiHand, "s5 z1 z1 z2", "", ""}, 1, c.dealer, "z3 z4 z5");
        s.melds[0].push_back(mjMeld(kPung, "p222", 2));
        ASSERT_TRUE(discardTile(s, 1, mjTile("s5")));
        ASSERT_EQ(s.prompt.kind, kPromptClaim);
        ASSERT_TRUE(s.prompt.canWin);
        ASSERT_TRUE(playerRon(s));
        ASSERT_TRUE(s.handOver);
        ASSERT_EQ(s.resultWins.size(), 1u);
        const WinRecord& w = s.resultWins.front();
        EXPECT_EQ(w.seat, 0);
        EXPECT_EQ(w.from, 1);
        EXPECT_EQ(w.tile, mjTile("s5"));
        EXPECT_EQ(w.total, c.wantTai);
        EXPECT_EQ(w.amount, c.wantAmount);
        EXPECT_EQ(w.delta, c.wantDelta);
        EXPECT_EQ(testutil::mjFanText(w.fans, "fan.tw."), c.wantFans);
        EXPECT_EQ(s.scores, c.wantDelta);
        // The five result figures are compared as one array: total, tai, base, amount per tai and
        // amount. For a single win the table repeats what its record says.
        EXPECT_EQ((std::array<int, 5>{s.resultTotal, s.resultTai, s.resultBase, s.resultPerTai, s.resultAmount}),
                  (std::array<int, 5>{c.wantTai, c.wantTai, 30, 10, c.wantAmount}));
        EXPECT_EQ(s.log.back(), "log.winTai 0 " + std::to_string(c.wantTai) + " " + std::to_string(c.wantAmount));
        EXPECT_FALSE(s.lastResult.washout);
        EXPECT_EQ(s.lastResult.winner, 0);
        EXPECT_EQ(s.lastResult.fanTotal, c.wantTai);
    }
}

TEST(TwWin, DealerSelfDrawIsPaidByEachOtherSeat) {
    TableState s = twTable({kPlainHand, "", "", ""}, 3, 0, "s9 z1 z2 z3");
    // Scores that are not zero show that the payment is added to what each seat had: 100 + 3 x 80
    // = 340 for the winner and 100 - 80 = 20 for each of the others.
    s.scores = {100, 100, 100, 100};
    drawNext(s, 3);
    ASSERT_TRUE(s.prompt.canSelfDraw);
    ASSERT_TRUE(playerTsumo(s));
    ASSERT_EQ(s.resultWins.size(), 1u);
    const WinRecord& w = s.resultWins.front();
    // pingHu 2, ziMo 1, menQing 1 and the dealer's extra tai: 5 tai, 80 each.
    EXPECT_EQ(testutil::mjFanText(w.fans, "fan.tw."), "pingHu 2, ziMo 1, menQing 1");
    EXPECT_EQ(w.total, 5);
    EXPECT_EQ(w.amount, 80);
    EXPECT_TRUE(w.selfDrawn);
    EXPECT_EQ(w.tile, mjTile("s9"));
    EXPECT_EQ(s.scores, (std::array<int, kSeats>{340, 20, 20, 20}));
}

TEST(TwWin, RobbingAnAddedKongIsPaidByTheRobbedSeatAndKongsPayNothing) {
    TableState s = twTable({"m123 m456 m789 p234 p678 s8", "s8 z1 z1 z2 z2 z3 z3 z4 z4 z5 z5 z6 z6", "", ""}, 1, 1,
                           "z7 z7 z7");
    s.melds[1].push_back(mjMeld(kPung, "s888", 2));
    // The call returns with the kong still open, because seat 0 waits on s8 and must be asked
    // first. The answer then either settles the win or completes the kong.
    ASSERT_TRUE(declareKong(s, 1, mjTile("s8"), false));
    ASSERT_TRUE(s.robKongPending);
    ASSERT_TRUE(answerRobKong(s, true));
    ASSERT_EQ(s.resultWins.size(), 1u);
    // pingHu 2, qiangGangHu 1, menQing 1: 4 tai, 70 from the robbed dealer.
    EXPECT_EQ(s.resultWins[0].total, 4);
    // Checked by its key, since a total of 4 alone would not show that robbing the kong was
    // counted. The robbed seat deals, but the extra tai belongs to a dealer who wins, so it pays
    // 70 and not 80.
    EXPECT_EQ(fanValueOf(s.resultWins[0].fans, "fan.tw.qiangGangHu"), 1);
    EXPECT_EQ(s.scores, (std::array<int, kSeats>{70, -70, 0, 0}));

    // Declining it completes the kong with no payment and a draw from the end.
    TableState t = twTable({"m123 m456 m789 p234 p678 s8", "s8 z1 z1 z2 z2 z3 z3 z4 z4 z5 z5 z6 z6", "", ""}, 1, 1,
                           "z7 z7 p1");
    t.melds[1].push_back(mjMeld(kPung, "s888", 2));
    ASSERT_TRUE(declareKong(t, 1, mjTile("s8"), false));
    ASSERT_TRUE(answerRobKong(t, false));
    EXPECT_EQ(t.melds[1][0].kind, kAddedKong);
    EXPECT_EQ(t.scores, (std::array<int, kSeats>{}));
    // The replacement p1 has left the end of the wall, and three tiles have become two.
    EXPECT_EQ(t.wall.size(), 2u);
}

TEST(TwWin, AWashoutLeavesTheResultFiguresAtZero) {
    TableState s = twTable({kZeroTaiHand, "", "", ""}, 3, 0, "");
    s.melds[0].push_back(mjMeld(kPung, "p222", 2));
    // The wall is empty, so the draw itself ends the hand as a washout, though seat 0 is waiting.
    drawNext(s, 3);
    EXPECT_TRUE(s.handOver);
    EXPECT_TRUE(s.lastResult.washout);
    EXPECT_TRUE(s.resultWins.empty());
    EXPECT_EQ((std::array<int, 5>{s.resultTotal, s.resultTai, s.resultBase, s.resultPerTai, s.resultAmount}),
              (std::array<int, 5>{}));
}

TEST(TwWin, ReasonsAndReadingsOfFiveMelds) {
    TableState s = twTable({kPlainHand, "", "", ""}, 0, 0, "");
    EXPECT_EQ(checkWin(s, 4, mjTile("s9"), WinContext{}).reason, "badSeat");
    // s8 beside s9 makes no pair, so the sixteen tiles and this one do not complete a hand. s9
    // does, with five runs and a single reading.
    EXPECT_EQ(checkWin(s, 0, mjTile("s8"), WinContext{}).reason, "notAShape");
    const WinCheck ok = checkWin(s, 0, mjTile("s9"), WinContext{});
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.melds.size(), 5u);
    EXPECT_EQ(decompose(s, 0, mjTile("s9")).size(), 1u);
    // Fourteen tiles make no Taiwan hand, seven pairs included.
    TableState pairs = twTable({"m11 m22 m33 p44 p55 s66 z1", "", "", ""}, 0, 0, "");
    EXPECT_EQ(checkWin(pairs, 0, mjTile("z1"), WinContext{}).reason, "notAShape");
}

// ---- waits, hints, dealer ----------------------------------------------------------

TEST(TwReady, WaitsHintsAndTheReadyList) {
    TableState s = twTable({"m123 m456 m789 p234 p67 s99", kPlainHand, "", ""}, 0, 0, "");
    // p67 takes p5 or p8, and s99 is already the pair. Both lists are expected in tile order and
    // without repeats.
    EXPECT_EQ(waitingTiles(s, 0), mjTiles("p5 p8"));
    EXPECT_EQ(winningTiles(s, 0), mjTiles("p5 p8"));
    EXPECT_EQ(waitingTiles(s, 1), mjTiles("s9"));
    // The hint is the evaluation alone: seat 0 deals, yet no extra tai.
    const TileHint hint = winningTileHint(s, 0);
    EXPECT_TRUE(hint.found);
    EXPECT_EQ(hint.bestTotal, 3);  // pingHu 2, menQing 1
    EXPECT_EQ(hint.tile, mjTile("p5"));
    // Sixteen tiles with no pair and no two that could share a run are far from any wait, so no
    // hint is found.
    EXPECT_FALSE(winningTileHint(twTable({"m1 m4 m7 p2 p5 p8 s1 s4 s7 z1 z2 z3 z4 z5 z6 z7", "", "", ""}, 0, 0, ""), 0)
                     .found);
    // Seventeen tiles, with the discard still to come. The list holds the waits left after giving
    // up the right tile, here z1, not waits of the seventeen as they stand.
    TableState turn = twTable({"m123 m456 m789 p234 p67 s99 z1", "", "", ""}, 0, 0, "");
    EXPECT_EQ(bestTingTiles(turn, 0), mjTiles("p5 p8"));
}

TEST(TwDealer, WashoutOrDealerWinKeepsTheDealer) {
    // The winner is -1 on a washout and the dealer stays. When another seat wins, the deal moves
    // to the next seat and not to the winner, and from seat 3 it wraps to 0.
    EXPECT_EQ(nextDealer(2, -1, true), 2);
    EXPECT_EQ(nextDealer(2, 2, false), 2);
    EXPECT_EQ(nextDealer(2, 0, false), 3);
    EXPECT_EQ(nextDealer(3, 1, false), 0);
}

// ---- computer seats ------------------------------------------------------------

TEST(TwAi, DistanceCountsFiveMeldsAndTheChooserKeepsTheWait) {
    struct Case {
        const char* tiles;
        int melds;
        int want;
    };
    // The second field is the number of melds already laid down, which lowers the number still
    // needed: thirteen tiles and one meld wait as sixteen tiles do. 0 means ready. The hand with
    // p68 and a lone s9 is one tile away, and adding z1 does not change that. Tiles that neither
    // pair nor join are 10 away.
    for (const Case c : {Case{kPlainHand, 0, 0}, Case{"m123 m456 m789 p234 p68 s9", 0, 1},
                         Case{"m123 m456 m789 p234 s9", 1, 0}, Case{"m123 m456 m789 p234 p68 s9 z1", 0, 1},
                         Case{"m147 p258 s369 z1234 z567", 0, 10}}) {
        SCOPED_TRACE(c.tiles);
        EXPECT_EQ(shapeDistance(tileHistogram(mjTiles(c.tiles)), c.melds), c.want);
    }
    // Giving up z7 keeps the two-sided wait on p5 and p8.
    TableState s = twTable({"", "m123 m456 m789 p234 p67 s99 z7", "", ""}, 1, 0, "");
    EXPECT_EQ(chooseAiDiscard(s, 1), mjTile("z7"));
    // A seat with no tiles and a seat off the table both give -1 and not a tile.
    EXPECT_EQ(chooseAiDiscard(s, 2), -1);
    EXPECT_EQ(chooseAiDiscard(s, 5), -1);
}

TEST(TwAi, AComputerSeatTakesItsSelfDrawnWin) {
    TableState s = twTable({"", kPlainHand, "", ""}, 0, 0, "s9 z1 z2");
    // Seat 1 draws its s9 and the win is settled inside this call, with no step by the test. Seat
    // 0 deals, so the total stays at 4 tai.
    drawNext(s, 0);
    EXPECT_TRUE(s.handOver);
    ASSERT_EQ(s.resultWins.size(), 1u);
    EXPECT_EQ(s.resultWins[0].seat, 1);
    EXPECT_EQ(s.resultWins[0].amount, 30 + 10 * 4);  // pingHu 2, ziMo 1, menQing 1
}

// ---- replay and soak ----------------------------------------------------------

TEST(TwFlow, SameSeedSameHand) {
    for (std::uint32_t seed : {3u, 11u}) {
        TableState a = startHand(seed, 2);
        TableState b = startHand(seed, 2);
        for (int i = 0; i < 600 && !a.handOver; ++i) {
            ASSERT_TRUE(autoStep(a));
            ASSERT_TRUE(autoStep(b));
            // Comparing after each step stops at the first difference, where comparing only the
            // finished hands would not tell which step went apart.
            ASSERT_EQ(describeTable(a), describeTable(b));
        }
        // The loop also ends after 600 steps, so this shows that the hand was really played out.
        EXPECT_TRUE(a.handOver);
        EXPECT_EQ(a.log, b.log);
    }
}

TEST(TwSoak, TilesScoresAndStepsStaySound) {
    // Any value in the variable raises the run from 32 hands to 600 over the four seeds.
    const int hands = std::getenv("ORINVALE_SOAK") ? 150 : 8;
    int wins = 0;
    for (std::uint32_t seed : {1u, 2u, 5u, 8u}) {
        std::array<int, kSeats> scores{};
        int dealer = 0;
        for (int hand = 0; hand < hands; ++hand) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
            TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores);
            const int before = std::accumulate(scores.begin(), scores.end(), 0);
            int steps = 0;
            while (!s.handOver) {
                ASSERT_LT(++steps, 800) << "the hand does not end";
                ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                ASSERT_EQ(tableInvariant(rules(), s), "");
                ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                // The table may wait in the claim phase only when seat 0 has something to answer:
                // a kong to rob or a claim prompt.
                if (s.phase == kPhaseClaim) { ASSERT_TRUE(s.robKongPending || s.prompt.kind == kPromptClaim); }
            }
            // Repeated after the loop, which runs no step at all if the deal already ended the
            // hand.
            ASSERT_EQ(tableInvariant(rules(), s), "");
            ASSERT_LE(s.resultWins.size(), 1u);
            ASSERT_EQ(s.resultWins.empty(), s.lastResult.washout);
            if (!s.resultWins.empty()) {
                ++wins;
                const WinRecord& w = s.resultWins.front();
                // The amount counts tai from 0 to 30 only, so it lies between 30 and 330; 5 tai
                // give 80.
                ASSERT_EQ(w.amount, 30 + 10 * std::clamp(w.tai, 0, 30));
                ASSERT_EQ(s.resultAmount, w.amount);
                ASSERT_EQ(std::accumulate(w.delta.begin(), w.delta.end(), 0), 0);
            }
            // The dealer and the scores pass into the next hand, so later hands are played with
            // changed scores whose sum must still be the same.
            dealer = nextDealer(dealer, s.lastResult.winner, s.lastResult.washout);
            scores = s.scores;
        }
    }
    // At least one win is needed for the checks on amounts and deltas to have run.
    EXPECT_GT(wins, 0);
}

}  // namespace mahjong::tw::rules_test
