// Guizhou mahjong hands: the deal and ting at the deal, seat 0's baoting
// window, what a seat in ting may still do, dou paid at once, several
// winners on one discard, refused actions, the next dealer, the computer
// discard and a seeded soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/mahjong/gz/gz_rules.h"
#include "support/mahjong_autoplay.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gz::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

int total(const std::array<int, kSeats>& a) { return std::accumulate(a.begin(), a.end(), 0); }

// A table in play with chosen hands and wall (drawn from the front, kong
// replacements from the back), seat `turn` to act.
TableState gzTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall) {
    TableState s;
    for (std::size_t seat = 0; seat < 4; ++seat) s.hands[seat] = mjSorted(hands[seat]);
    s.wall = mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    s.scores = {1000, 1000, 1000, 1000};
    return s;
}

bool autoStep(TableState& s) { return testutil::mjAutoStep(s); }

// ---- the deal ------------------------------------------------------------------

TEST(GzDeal, TheSuitedWallInStacksOf14And13) {
    for (const auto& [seed, dealer] : {std::pair{1u, 0}, std::pair{7u, 1}, std::pair{4096u, 2}, std::pair{99u, 3}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Mulberry32 rng(seed);
        const int d1 = 1 + static_cast<int>(6 * nextRandom(rng));
        const int d2 = 1 + static_cast<int>(6 * nextRandom(rng));
        const int side = (dealer + d1 + d2 - 1) % 4;
        const int starts[4] = {0, 28, 54, 82};
        const int stacks[4] = {14, 13, 14, 13};
        const TableState s = startHand(seed, dealer);
        EXPECT_EQ(s.breakOffset, starts[side] + 2 * ((d1 + d2) % stacks[side]));
        EXPECT_EQ(s.wall.size(), 108u);
        EXPECT_EQ(s.drawIndex, 53);
        for (int seat = 0; seat < 4; ++seat) {
            const auto& hand = s.hands[static_cast<std::size_t>(seat)];
            EXPECT_EQ(hand.size(), seat == dealer ? 14u : 13u);
            EXPECT_TRUE(std::all_of(hand.begin(), hand.end(), [](int t) { return t >= 0 && t < 27; }));
            // Computer seats dealt a waiting hand are in ting; seat 0 never is at the deal.
            const bool waits = !waitsOf(hand, {}).empty();
            EXPECT_EQ(s.tingDeclared[static_cast<std::size_t>(seat)], seat != 0 && waits);
        }
        EXPECT_TRUE(s.openingRound);
        EXPECT_TRUE(s.tingWindow);
        EXPECT_EQ(tableInvariant(rules(), s), "");
    }
}

TEST(GzDeal, AComputerSeatDealtAWaitingHandNeverClaims) {
    // Seat 2 waits at the deal on p5 and holds two m9: no pung for it.
    TableState s = gzTable({"m11 s456 p789 234 5", "m9 s11 p11 m2345678", "m123 s456 p789 234 5", "m9 s2"}, 1,
                           "s3 s4 s5 s6");
    rules().onHandStart(s);
    ASSERT_TRUE(s.tingDeclared[2]);
    s.hands[2] = mjSorted("m99 s456 p789 234 5");
    const ClaimOptions o = claimOptions(s, 2, 1, mjTile("m9"));
    EXPECT_FALSE(o.canPung);
    EXPECT_FALSE(o.canKong);
    s.tingDeclared[2] = false;
    EXPECT_TRUE(claimOptions(s, 2, 1, mjTile("m9")).canPung);
}

// ---- baoting -------------------------------------------------------------------

TEST(GzTing, SeatZeroDeclaresAsDealerAndAsNonDealer) {
    // As dealer, with 14 tiles: dropping m9 leaves a wait on p5.
    TableState dealer = gzTable({"m123 s456 p789 234 5 m9", "m5", "m6", "m7"}, 0, "s1 s2 s3");
    EXPECT_TRUE(declareTingAllowed(dealer));
    ASSERT_TRUE(playerDeclareTing(dealer));
    EXPECT_TRUE(dealer.tingDeclared[0]);
    EXPECT_TRUE(dealer.promptInTing);
    EXPECT_FALSE(dealer.canDeclareTing);
    EXPECT_EQ(dealer.log.back(), "log.declareTing 0");
    EXPECT_FALSE(playerDeclareTing(dealer));  // once only

    // As a non-dealer: seat 3 discards s9, nobody claims, seat 0 draws p5.
    TableState other = gzTable({"m123 s456 p789 234 m9", "m5 m6", "m6 m7", "m11 s99 p11 m345 m7 s9 m8"}, 3,
                               "p5 s2 s3 s4 s5");
    other.dealer = 3;
    ASSERT_TRUE(discardTile(other, 3, mjTile("s9")));
    ASSERT_EQ(other.currentSeat, 0);
    EXPECT_EQ(other.lastDrawnTile, mjTile("p5"));
    EXPECT_FALSE(other.openingRound);
    EXPECT_TRUE(other.canDeclareTing);
    EXPECT_EQ(other.prompt.waitingTiles, mjTiles("p2 p5"));  // dropping m9
    ASSERT_TRUE(playerDeclareTing(other));
    EXPECT_TRUE(other.prompt.kongOptions.empty());
}

TEST(GzTing, TheWindowClosesAtSeatZerosFirstDiscardOrClaim) {
    struct Case {
        const char* name;
        bool (*act)(TableState&);
    };
    const Case cases[] = {
        {"own discard", [](TableState& s) { return playerDiscard(s, mjTile("m9")); }},
        {"pung", [](TableState& s) { return playerPung(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seat 3 discards s1, which seat 0 may pung.
        TableState s = gzTable({"m123 s456 p789 s11 m9", "m5", "m6", "m7 s1 m8"}, 3, "p5 m4 s2 s3 s4 s5");
        s.dealer = 3;
        if (std::string(c.name) == "pung") {
            ASSERT_TRUE(discardTile(s, 3, mjTile("s1")));
            ASSERT_TRUE(s.prompt.canPung);
        } else {
            s.currentSeat = 0;
            s.hands[0] = mjSorted("m123 s456 p789 s11 m9 p5");
        }
        EXPECT_TRUE(s.tingWindow);
        ASSERT_TRUE(c.act(s));
        EXPECT_FALSE(s.tingWindow);
        EXPECT_FALSE(s.canDeclareTing);
    }
    // No discard leaves a wait: nothing to declare.
    TableState none = gzTable({"m159 s159 p159 m2 s2 p2 m6", "m5", "m6", "m7"}, 0, "s1 s2 s3");
    EXPECT_FALSE(declareTingAllowed(none));
    const std::string before = describeTable(none);
    EXPECT_FALSE(playerDeclareTing(none));
    EXPECT_EQ(describeTable(none), before);
}

TEST(GzTing, ASeatInTingGetsNoMeldsButStillWins) {
    // Seat 0 in ting waits on p5 and holds a pair of m1 and four s2.
    TableState s = gzTable({"m11 s2222 p789 p5", "m1 m9 m8", "m6", "p5 m7 m5"}, 3, "p5 m4 s3 s4 s5");
    s.tingDeclared[0] = true;
    s.dealer = 3;
    EXPECT_FALSE(selfKongAllowed(s, mjTile("s2")));
    s.tingDeclared[0] = false;
    s.currentSeat = 0;
    EXPECT_TRUE(selfKongAllowed(s, mjTile("s2")));
    s.tingDeclared[0] = true;
    EXPECT_FALSE(playerSelfKong(s, mjTile("s2")));
    EXPECT_TRUE(preparePlayerTurn(s).kongOptions.empty());
    s.tingDeclared[0] = false;
    EXPECT_FALSE(preparePlayerTurn(s).kongOptions.empty());

    // Seat 3 discards m1: seat 0 in ting is offered nothing.
    s.tingDeclared[0] = true;
    s.currentSeat = 3;
    s.hands[3] = mjSorted("m1 m7 m5 s9");
    ASSERT_TRUE(discardTile(s, 3, mjTile("m1")));
    EXPECT_NE(s.prompt.kind, kPromptClaim);
    EXPECT_TRUE(s.melds[0].empty());
}

// ---- refused actions --------------------------------------------------------------

TEST(GzRefusals, ClaimsNeedTheirOfferAndChangeNothingWhenRefused) {
    // Seat 0 holds two m1 but may only win (discarder in ting) or pung: each
    // action not offered is refused without a change, and no chicken turns.
    TableState s = gzTable({"m11 s456 p789 p234", "m5 m6 m7", "m6", "m7 m8 m9"}, 1, "p6 m4 s3 s4 s5");
    s.hands[1] = mjSorted("m1 m5 m6 m7");
    ASSERT_TRUE(discardTile(s, 1, mjTile("m1")));
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    ASSERT_TRUE(s.prompt.canPung);
    ASSERT_FALSE(s.prompt.canWin);
    ASSERT_FALSE(s.prompt.canKong);
    const std::string before = describeTable(s);
    const int drawIndex = s.drawIndex;
    EXPECT_FALSE(playerRon(s));
    EXPECT_FALSE(playerExposedKong(s));
    s.prompt.canPung = false;  // a prompt without the pung refuses it
    EXPECT_FALSE(playerPung(s));
    s.prompt.canPung = true;
    EXPECT_EQ(describeTable(s), before);
    EXPECT_EQ(s.drawIndex, drawIndex);
    EXPECT_TRUE(s.wins.empty());
    EXPECT_FALSE(playerTsumo(s));
    EXPECT_FALSE(playerDeclareTing(s));
    EXPECT_EQ(describeTable(s), before);
}

// ---- dou -----------------------------------------------------------------------

TEST(GzDou, KongsArePaidAtOnceAndStandAfterAWashout) {
    // Seat 0 declares a concealed kong of m1 with the wall left empty after the
    // replacement: the washout keeps the 60.
    {
        TableState s = gzTable({"m1111 s456 p789 234", "m5", "m6", "m7"}, 0, "s9");
        s.drawIndex = 0;
        ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
        EXPECT_EQ(s.handDelta, (std::array<int, kSeats>{60, -20, -20, -20}));
        EXPECT_EQ(s.scores, (std::array<int, kSeats>{1060, 980, 980, 980}));
        EXPECT_EQ(s.lastKongKind[0], "ankong");
        // Seat 0 drew s9 as the replacement and the wall is empty now.
        ASSERT_TRUE(playerDiscard(s, mjTile("s9")));
        ASSERT_TRUE(s.handOver);
        EXPECT_TRUE(s.lastResult.washout);
        EXPECT_EQ(s.scores[0], 1060);
        EXPECT_EQ(summarizeHand(s).handDelta[0], 60);
    }
    // Seat 2 claims seat 1's m9 as an exposed kong: the discarder pays 10.
    {
        TableState s = gzTable({"s1", "m5", "m999 s4 p789 p2", "m7"}, 2, "s2 s3 s4 s5");
        s.rivers[1] = mjTiles("m9");
        ASSERT_TRUE(claimMeld(s, 2, kExposedKong, mjTile("m9"), 1));
        EXPECT_EQ(s.handDelta, (std::array<int, kSeats>{0, -10, 10, 0}));
        EXPECT_EQ(s.lastKongKind[2], "kong");
        EXPECT_TRUE(s.rivers[1].empty());
        EXPECT_EQ(total(s.scores), 4000);
    }
    // Seat 0 adds s4 to its pung: 10 from each other seat.
    {
        TableState s = gzTable({"s4 m123 p789 p22 m5", "m5", "m6", "m7"}, 0, "s2 s3 s4 s5");
        s.melds[0].push_back(mjMeld(kPung, "s444", 3));
        ASSERT_TRUE(playerSelfKong(s, mjTile("s4")));
        EXPECT_EQ(s.handDelta, (std::array<int, kSeats>{30, -10, -10, -10}));
        EXPECT_EQ(s.lastKongKind[0], "jiakong");
        EXPECT_EQ(total(s.scores), 4000);
    }
}

// ---- several winners ------------------------------------------------------------

TEST(GzWins, SeatZeroAndAComputerSeatWinOnOneDiscard) {
    // Seat 1 is in ting: a win on its discard is a 100 flush for anyone.
    // Seats 0 and 2 wait on p5; the chicken is m6 (flipped m5), held by seat 3.
    TableState s = gzTable({"m123 s456 p789 p234 p5", "p5 m7 m8", "m789 s789 p234 p666 p5", "m1 m2 m3 m6"}, 1,
                           "m5 s2 s3 s4 s5");
    s.dealer = 3;
    s.tingDeclared[1] = true;
    ASSERT_TRUE(discardTile(s, 1, mjTile("p5")));
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    ASSERT_TRUE(s.prompt.canWin);
    ASSERT_TRUE(playerRon(s));
    ASSERT_TRUE(s.handOver);
    ASSERT_EQ(s.wins.size(), 2u);
    EXPECT_EQ(s.wins[0].seat, 0);
    EXPECT_EQ(s.wins[1].seat, 2);
    EXPECT_TRUE(s.multiWin);
    for (const WinRecord& w : s.wins) {
        EXPECT_EQ(w.mainFan, "fan.gz.qingYiSe");
        EXPECT_EQ(w.total, 100);
        EXPECT_EQ(w.chicken.chickenTile, mjTile("m6"));
        EXPECT_EQ(total(w.delta), 0);
    }
    // Seat 3 holds one chicken: paid 10 by each other seat, once per win.
    EXPECT_EQ(s.wins[0].delta, (std::array<int, kSeats>{90, -110, -10, 30}));
    EXPECT_EQ(s.wins[1].delta, (std::array<int, kSeats>{-10, -110, 90, 30}));
    EXPECT_EQ(s.lastResult.winner, 2);
    EXPECT_EQ(s.lastResult.deltas, (std::array<int, kSeats>{80, -220, 80, 60}));
    EXPECT_EQ(winnerSeats(s), (std::vector<int>{0, 2}));
    EXPECT_EQ(nextDealer(s), 1);  // the discarder deals next
}

TEST(GzWins, NextDealerAfterEachKindOfEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> wins;  // winner, from
        int want;
    };
    const Case cases[] = {
        {"washout", {}, 2},
        {"the dealer wins alone", {{2, 0}}, 2},
        {"another seat wins alone", {{3, 3}}, 3},
        {"another seat wins on the dealer's discard", {{0, 2}}, 3},
        {"several winners on seat 1's discard", {{0, 1}, {3, 1}}, 1},
        {"several winners on the dealer's discard", {{1, 2}, {3, 2}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s;
        s.dealer = 2;
        for (const auto& [seat, from] : c.wins) {
            WinRecord w;
            w.seat = seat;
            w.from = from;
            w.selfDrawn = seat == from;
            s.wins.push_back(w);
        }
        s.multiWin = s.wins.size() > 1;
        EXPECT_EQ(nextDealer(s), c.want);
    }
}

TEST(GzWins, AComputerSeatInTingGivesUpItsWinningDrawButSeatZeroMayWinOnIt) {
    // Seat 1 in ting waits on p5 and draws it: it discards p5 at once.
    TableState s = gzTable({"m11 s456 p789 p234 m2 m99", "m123 s456 p789 p234 p5", "m5 m6", "m7 m9"}, 0,
                           "p5 s2 s3 s4 s5");
    s.tingDeclared[1] = true;
    ASSERT_TRUE(playerDiscard(s, mjTile("m2")));
    ASSERT_EQ(s.currentSeat, 1);
    ASSERT_TRUE(s.wins.empty());
    runAi(s, 1);
    ASSERT_FALSE(s.rivers[1].empty());
    EXPECT_EQ(s.rivers[1].back(), mjTile("p5"));
    EXPECT_TRUE(s.wins.empty());
    // Seat 0 in ting self-draws its own wait.
    TableState t = gzTable({"m111 s456 p789 p234 p5", "m5", "m6", "m7 p5"}, 3, "p5 s2 s3 s4 s5");
    t.tingDeclared[0] = true;
    t.hands[3] = mjSorted("m7 m8");
    ASSERT_TRUE(discardTile(t, 3, mjTile("m8")));
    ASSERT_EQ(t.currentSeat, 0);
    ASSERT_TRUE(t.prompt.canSelfDraw);
    ASSERT_TRUE(playerTsumo(t));
    ASSERT_EQ(t.wins.size(), 1u);
    EXPECT_TRUE(t.wins[0].selfDrawn);
    EXPECT_EQ(t.wins[0].mainFan, "fan.gz.pingHu");
}

// ---- the computer discard --------------------------------------------------------

TEST(GzAi, DiscardChoice) {
    TableState s = gzTable({"m123 s456 p789 p234 m9 p5", "m5", "m6", "m7"}, 0, "s1");
    auto keepsAWait = [&s](int tile) {
        std::vector<int> rest = s.hands[0];
        return removeOneTile(rest, tile) && !waitsOf(rest, {}).empty();
    };
    EXPECT_TRUE(keepsAWait(chooseAiDiscard(s, 0)));
    // In ting the drawn tile goes while the rest still waits, else the
    // regional choice.
    s.tingDeclared[0] = true;
    for (const char* drawn : {"m9", "p5"}) {
        s.lastDrawnTile = mjTile(drawn);
        EXPECT_EQ(chooseAiDiscard(s, 0), mjTile(drawn));
    }
    s.lastDrawnTile = mjTile("m1");
    EXPECT_TRUE(keepsAWait(chooseAiDiscard(s, 0)));
    EXPECT_EQ(chooseAiDiscard(s, 5), -1);
}

// ---- soak ----------------------------------------------------------------------

TEST(GzSoak, TilesScoresAndStepsStaySound) {
    const int hands = std::getenv("ORINVALE_SOAK") ? 200 : 4;
    for (std::uint32_t seed : {1u, 2u, 3u, 5u}) {
        std::array<int, kSeats> scores{};
        int dealer = 0;
        for (int hand = 0; hand < hands; ++hand) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
            TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores);
            EXPECT_FALSE(s.tingDeclared[0]);
            const int before = total(scores);
            int steps = 0;
            while (!s.handOver) {
                ASSERT_LT(++steps, 600) << "the hand does not end";
                ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                // The turned chicken stays on the wall: every tile is counted.
                ASSERT_EQ(tableInvariant(rules(), s), "");
                ASSERT_EQ(total(s.scores), before);
                ASSERT_EQ(total(s.handDelta), 0);
                if (s.phase == kPhaseClaim) { ASSERT_TRUE(s.robKongPending || s.prompt.kind == kPromptClaim); }
            }
            ASSERT_EQ(s.wins.empty(), s.lastResult.washout);
            for (const WinRecord& w : s.wins) ASSERT_EQ(total(w.delta), 0);
            dealer = nextDealer(s);
            scores = s.scores;
        }
    }
}

}  // namespace mahjong::gz::rules_test
