// Dongbei and Dalian hands: the bao tile and its swaps, the ting discipline,
// one winner per discard, the claims each rule set allows, Dalian's live
// wall, and seeded soaks of both.
#include <gtest/gtest.h>

#include <numeric>

#include "games/mahjong/db/db_flow.h"
#include "games/mahjong/dl/dl_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::db::flow_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// A table in play with chosen hands and wall (live draws from the front,
// replacements and bao swaps from the back), seat `turn` to act.
TableState dbTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall, int bao,
                   Variant variant = Variant::Dongbei) {
    TableState s;
    s.variant = variant;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    s.baoTile = bao;
    return s;
}

// Every physical tile of the deck in exactly one place.
std::vector<int> tilesInPlay(const TableState& s) {
    std::vector<int> out(s.wall.begin() + s.drawIndex, s.wall.end());
    if (s.baoTile >= 0) out.push_back(s.baoTile);
    for (int seat = 0; seat < kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        out.insert(out.end(), s.hands[i].begin(), s.hands[i].end());
        out.insert(out.end(), s.rivers[i].begin(), s.rivers[i].end());
        for (const Meld& m : s.melds[i]) out.insert(out.end(), m.tiles.begin(), m.tiles.end());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Seat 0 played as the screen's autoplay does; false when an action was refused.
bool autoStep(TableState& s) {
    if (s.phase == kPhaseClaim) {
        if (s.robKongPending) {
            WinContext rob;
            rob.robbingKong = true;
            return answerRobKong(s, checkWin(s, 0, s.robKongTile, rob).ok);
        }
        if (s.prompt.kind != kPromptClaim) return false;
        if (s.prompt.canWin) return playerRon(s);
        return playerPass(s);
    }
    if (s.currentSeat != 0) {
        runAi(s, 1);
        return true;
    }
    if (s.prompt.canSelfDraw) return playerTsumo(s);
    if (canTingNow(s)) return playerDeclareTing(s);
    return playerDiscard(s, chooseAiDiscard(s, 0));
}

// ---- the bao tile ----------------------------------------------------------------

TEST(DbBao, DealTakesTheBaoFromTheWallEndAndKeepsEveryTile) {
    for (const Variant v : {Variant::Dongbei, Variant::Dalian}) {
        const TableState s = startHand(77, 2, std::nullopt, v);
        const std::size_t deck = v == Variant::Dongbei ? 112 : 136;
        ASSERT_GE(s.baoTile, 0);
        EXPECT_EQ(s.wall.size(), deck - 1);
        EXPECT_EQ(tilesInPlay(s).size(), deck);
        EXPECT_EQ(tableInvariant(rulesOf(s), s), "");
    }
}

TEST(DbBao, ThreeVisibleCopiesSwapItUpToFourTimes) {
    // The bao m5 has two copies in rivers; seat 1 discards the third. The wall
    // end holds m5 again (dead at once: the retired one is now visible too),
    // then p2 s3 s3: the swap stops at s3 (only one s3 visible).
    TableState s = dbTable({"m19 p19 s19 z5 m2 m2 p4 p4 s7 s8", "m5 m1 m1 p5 p6 p7 s1 s2 s3 z5 z5 m9 m9 m9",
                            "m3 m3 m3 p3 p3 p3 s4 s4 s4 s6 s6 s6 p9", "m4 m4 m4 p8 p8 p8 s5 s5 s5 z5 m7 m8 p1"},
                           1, "p1 p1 s3 p2 m5", mjTile("m5"));
    s.dealer = 3;
    s.rivers[2] = mjTiles("m5");
    s.rivers[3] = mjTiles("m5");
    const std::size_t before = tilesInPlay(s).size();
    ASSERT_TRUE(discardTile(s, 1, mjTile("m5")));
    // m5 (wall end) was dead too, then p2 lives.
    EXPECT_EQ(s.baoTile, mjTile("p2"));
    EXPECT_EQ(s.baoSwapCount, 2);
    // Both retired m5 lie in the dealer's river.
    EXPECT_EQ(s.rivers[3], mjTiles("m5 m5 m5"));
    EXPECT_EQ(tilesInPlay(s).size(), before);
    // The discard, the one in seat 2's river and the three in the dealer's.
    EXPECT_EQ(visibleCount(s, mjTile("m5")), 5);
}

TEST(DbBao, AtMostFourSwapsInOneCall) {
    TableState s = dbTable({"", "", "", ""}, 0, "p1 m1 m1 m1 m1 m1", mjTile("m1"));
    s.rivers[0] = mjTiles("m1 m1 m1");
    swapBao(s);
    EXPECT_EQ(s.baoSwapCount, 4);
    EXPECT_EQ(s.baoTile, mjTile("m1"));
    EXPECT_EQ(s.wall, mjTiles("p1 m1"));
}

TEST(DbBao, ADealerDiscardSwappedBehindStaysClaimable) {
    // Dealer seat 3 discards the third visible p7 (the bao kind); the swap
    // fires and seat 0 pungs the discard: the retired bao stays behind it.
    TableState s = dbTable({"p7 p7 m1 m2 m3 m4 m5 m6 s1 s2 s3 s8 z6", "m1 m1 m9 s4 s5 s6 s9 s9 z5 z5 p1 p2 p3",
                            "m2 m3 m4 p2 p3 p4 s2 s3 s4 s6 s6 s6 p9", "p7 m7 m8 m9 p5 p6 p8 s5 s5 s5 z5 m6 m7 p1"},
                           3, "p1 p1 s3 p2", mjTile("p7"));
    s.dealer = 3;
    s.rivers[1] = mjTiles("p7");
    s.rivers[2] = mjTiles("p7");
    const std::vector<int> before = tilesInPlay(s);
    ASSERT_TRUE(discardTile(s, 3, mjTile("p7")));
    EXPECT_EQ(s.baoSwapCount, 1);
    EXPECT_EQ(s.baoTile, mjTile("p2"));
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    ASSERT_TRUE(s.prompt.canPung);
    EXPECT_EQ(s.lastDiscardSeat, 3);
    EXPECT_EQ(s.rivers[3], mjTiles("p7 p7"));  // the retired bao, then the live discard
    ASSERT_TRUE(playerPung(s));
    EXPECT_EQ(s.rivers[3], mjTiles("p7"));
    EXPECT_EQ(s.melds[0].size(), 1u);
    EXPECT_EQ(tilesInPlay(s), before);
}

// ---- ting ------------------------------------------------------------------------

TEST(DbTingFlow, ATingSeatKeepsItsWaitAndNeitherClaimsNorKongs) {
    // Seat 0 has declared on a p3-p6 wait with an open pung.
    TableState s = dbTable({"m1 m2 m3 s5 s6 s7 p4 p5 m9 m9 p7", "m1 m1 p9 p9 s1 s1 s2 s2 s3 s3 s4 s4 z5",
                            "m5 m5 m5 p1 p1 s8 s8 s9 s9 z5 z5 p2 p2", "m6 m6 m7 m7 m8 m8 p6 p6 p8 p8 s6 s7 z5"},
                           0, "p1 p1 p1 p1", mjTile("s9"));
    s.melds[0].push_back(mjMeld(kPung, "m4 m4 m4", 1));
    s.tingDeclared[0] = true;
    s.selfDrawAllowed = true;
    EXPECT_FALSE(discardAllowed(s, 0, mjTile("m1")));  // breaks the wait
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_EQ(s.hands[0].size(), 11u);
    EXPECT_TRUE(discardAllowed(s, 0, mjTile("p7")));
    // A ting seat is offered no pung on a discard it holds twice.
    const ClaimOptions o = claimOptions(rulesOf(s), s, 0, 1, mjTile("m9"));
    EXPECT_FALSE(o.canPung);
    EXPECT_FALSE(selfKongAllowed(s, mjTile("m4")));
}

TEST(DbTingFlow, NoOpenMeldNoDeclarationAndNoWin) {
    // A complete closed hand: no ting without an open meld, so no win either.
    TableState s = dbTable({"m1 m2 m3 m4 m5 m6 p2 p3 p4 s7 s8 s9 z5 z5", "", "", ""}, 0, "p1 p1", mjTile("s1"));
    s.selfDrawAllowed = true;
    s.lastDrawnTile = mjTile("m6");
    EXPECT_FALSE(canDeclareTing(s, 0));
    EXPECT_FALSE(playerDeclareTing(s));
    WinContext self;
    self.selfDrawn = true;
    EXPECT_EQ(checkWin(s, 0, kNoTile, self).reason, "noBaoTing");
    EXPECT_FALSE(winningTileHint(s, 0).found);
    EXPECT_FALSE(playerTsumo(s));
}

TEST(DbTingFlow, SeatZeroDeclaresThenDiscardsATileThatKeepsTheRequirements) {
    // Open pung of m4; the hand can keep p3-p6 (two suits, terminal m1/m9,
    // chow shape m123, pung shape m444) by discarding z5.
    TableState s = dbTable({"m1 m2 m3 s5 s6 s7 p4 p5 m9 m9 z5", "m1 m1 p9 p9 s1 s1 s2 s2 s3 s3 s4 s4 z5",
                            "m5 m5 m5 p1 p1 s8 s8 s9 s9 z5 z5 p2 p2", "m6 m6 m7 m7 m8 m8 p6 p6 p8 p8 s6 s7 s9"},
                           0, "p1 p1 p1 p1", mjTile("s9"));
    s.melds[0].push_back(mjMeld(kPung, "m4 m4 m4", 1));
    s.selfDrawAllowed = true;
    s.prompt = preparePlayerTurn(s);
    ASSERT_TRUE(canTingNow(s));
    ASSERT_TRUE(playerDeclareTing(s));
    EXPECT_TRUE(s.tingDeclared[0]);
    EXPECT_FALSE(playerDeclareTing(s));
    EXPECT_FALSE(discardAllowed(s, 0, mjTile("p4")));
    EXPECT_TRUE(discardAllowed(s, 0, mjTile("z5")));
    ASSERT_TRUE(playerDiscard(s, mjTile("z5")));
    EXPECT_FALSE(s.declaringTurn[0]);
}

TEST(DbTingFlow, AComputerTingSeatDiscardsItsDrawAtOnce) {
    // Seat 1 has declared on p3-p6; it draws s1 and lets it go.
    TableState s = dbTable({"m1 m1 m1 m2 m2 m2 m3 m3 m3 s9 s9 s9 z5", "m1 m2 m3 s5 s6 s7 p4 p5 m9 m9",
                            "m5 m5 m5 p1 p1 s8 s8 s9 p9 z6 z6 p2 p2", "m6 m6 m7 m7 m8 m8 p6 p6 p8 p8 s6 s7 m4"},
                           0, "s1 p9 p9 p9 p9 p9", mjTile("s4"));
    s.melds[1].push_back(mjMeld(kPung, "m4 m4 m4", 2));
    s.tingDeclared[1] = true;
    ASSERT_TRUE(discardTile(s, 0, mjTile("z5")));
    if (s.prompt.kind == kPromptClaim) { ASSERT_TRUE(playerPass(s)); }
    ASSERT_EQ(s.currentSeat, 1);
    ASSERT_EQ(s.lastDrawnTile, mjTile("s1"));
    runAi(s, 1);
    EXPECT_EQ(s.rivers[1], mjTiles("s1"));
    EXPECT_TRUE(s.tingDeclared[1]);
}

// ---- claims and wins -----------------------------------------------------------------

TEST(DbClaims, OnlyTheFirstTingSeatAfterTheDiscarderWins) {
    // Seats 2 and 3 both wait on p3 after ting; seat 1 discards it: seat 2 wins.
    TableState s = dbTable({"m1 m1 m1 m2 m2 m2 m3 m3 m3 s9 s9 s9 z5", "p3 m5 m5 m6 m6 s1 s1 s2 s2 s3 s3 z5 z5 m7",
                            "m1 m2 m3 s5 s6 s7 p4 p5 m9 m9", "m7 m8 m9 s5 s6 s7 p4 p5 p9 p9"},
                           1, "s1 s1 s1 s1", mjTile("s4"));
    s.melds[2].push_back(mjMeld(kPung, "m4 m4 m4", 1));
    s.melds[3].push_back(mjMeld(kPung, "s4 s4 s4", 1));
    s.tingDeclared[2] = s.tingDeclared[3] = true;
    ASSERT_TRUE(discardTile(s, 1, mjTile("p3")));
    ASSERT_TRUE(s.handOver);
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins.front().seat, 2);
    EXPECT_EQ(s.wins.front().from, 1);
    EXPECT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), 0);
}

TEST(DlClaims, DragonsAreKongedButNeverPunged) {
    TableState s = dbTable({"z5 z5 z5 m1 m2 m3 p1 p2 p3 s1 s2 s3 z1", "z6 z6 m4 m5 m6 p4 p5 p6 s4 s5 s6 z2 z2",
                            "", ""},
                           3, "m9 m9 m9", mjTile("s9"), Variant::Dalian);
    const ClaimOptions red = claimOptions(rulesOf(s), s, 0, 3, mjTile("z5"));
    EXPECT_TRUE(red.canKong);
    EXPECT_FALSE(red.canPung);
    const ClaimOptions green = claimOptions(rulesOf(s), s, 1, 3, mjTile("z6"));
    EXPECT_FALSE(green.canPung);
    // Dongbei would pung the same red dragon.
    s.variant = Variant::Dongbei;
    EXPECT_TRUE(claimOptions(rulesOf(s), s, 0, 3, mjTile("z5")).canPung);
}

TEST(DlWall, FifteenLeftDrawsFourteenLeftEndsTheHand) {
    struct Case {
        int left;
        bool drawn;
    };
    for (const Case c : {Case{15, true}, Case{14, false}}) {
        std::string wall;
        for (int i = 0; i < c.left; ++i) wall += "s1";
        TableState s = dbTable({"m1 m2 m3 m4 m5 m6 m7 m8 m9 p1 p2 p3 z5 z6", "m1 m2 m3 m4 m5 m6 m7 m8 m9 p1 p2 p3 z7",
                                "p4 p5 p6 p7 p8 p9 s2 s3 s4 s5 s6 s7 z1", "p4 p5 p6 p7 p8 p9 s2 s3 s4 s5 s6 s7 z2"},
                               0, wall, mjTile("s9"), Variant::Dalian);
        ASSERT_TRUE(discardTile(s, 0, mjTile("z6")));
        if (s.prompt.kind == kPromptClaim) { ASSERT_TRUE(playerPass(s)); }
        EXPECT_EQ(s.handOver, !c.drawn) << c.left;
        EXPECT_EQ(s.lastResult.washout, !c.drawn);
    }
}

TEST(DlKongs, AConcealedKongNeedsAnOpenHand) {
    TableState s = dbTable({"m1 m1 m1 m1 m2 m3 p1 p2 p3 s1 s2 s3 z5 z6", "", "", ""}, 0, "p9 p9 p9 p9",
                           mjTile("s9"), Variant::Dalian);
    s.selfDrawAllowed = true;
    EXPECT_FALSE(selfKongAllowed(s, mjTile("m1")));
    EXPECT_TRUE(preparePlayerTurn(s).kongOptions.empty());
    EXPECT_FALSE(playerSelfKong(s, mjTile("m1")));
    s.hands[0] = mjSorted("m1 m1 m1 m1 m2 m3 p1 p2 p3 s1 z5");
    s.melds[0].push_back(mjMeld(kPung, "s7 s7 s7", 1));
    EXPECT_TRUE(selfKongAllowed(s, mjTile("m1")));
    s.variant = Variant::Dongbei;
    s.melds[0].clear();
    s.hands[0] = mjSorted("m1 m1 m1 m1 m2 m3 p1 p2 p3 s1 s2 s3 z5 z6");
    EXPECT_TRUE(selfKongAllowed(s, mjTile("m1")));
}

// ---- soak --------------------------------------------------------------------------

TEST(DbSoak, BothRuleSetsKeepEveryTileAndSumToZero) {
    const int hands = std::getenv("ORINVALE_SOAK") ? 200 : 16;
    for (const Variant v : {Variant::Dongbei, Variant::Dalian}) {
        int wins = 0;
        for (std::uint32_t seed : {1u, 2u, 3u, 5u}) {
            std::array<int, kSeats> scores{};
            int dealer = 0;
            for (int hand = 0; hand < hands; ++hand) {
                SCOPED_TRACE("variant " + std::to_string(static_cast<int>(v)) + " seed " + std::to_string(seed) +
                             " hand " + std::to_string(hand));
                TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores, v);
                const std::vector<int> deck = tilesInPlay(s);
                const int before = std::accumulate(scores.begin(), scores.end(), 0);
                int steps = 0;
                while (!s.handOver) {
                    ASSERT_LT(++steps, 600) << "the hand does not end";
                    ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                    ASSERT_EQ(tableInvariant(rulesOf(s), s), "");
                    ASSERT_EQ(tilesInPlay(s), deck);
                    ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                }
                ASSERT_LE(s.wins.size(), 1u);
                for (const WinRecord& w : s.wins) {
                    ASSERT_TRUE(s.tingDeclared[static_cast<std::size_t>(w.seat)]);
                    ++wins;
                }
                dealer = v == Variant::Dalian ? dl::nextDealer(dealer, s.lastResult.winner, s.lastResult.washout)
                                              : nextDealer(dealer, s.lastResult.winner, s.lastResult.washout);
                scores = s.scores;
            }
        }
        EXPECT_GT(wins, 0) << "nobody ever won";
    }
}

}  // namespace mahjong::db::flow_test
