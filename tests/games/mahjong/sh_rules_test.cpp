// Shanghai mahjong on the table: dragons drawn as flowers in "qm", the knock
// (who may win, what a knocked seat may discard, claim and kong), robbing a
// kong only after a completed knock, the contract log and its payment, the
// computer discard, and seeded soaks of both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/mahjong/sh/sh_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::sh::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

// A table in play with chosen hands and wall (drawn from the front,
// replacements from the back), seat `turn` to act.
TableState shTable(int mode, const std::array<std::string, 4>& hands, int turn, const std::string& wall) {
    // Melds, rivers, flowers, scores and the prompt keep their defaults, and nothing here checks
    // that the tiles form a real set. A test that needs melds, a knock or a prompt sets it
    // afterwards.
    TableState s;
    s.knockMode = mode;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    // The wall keeps the order of the text, while the hands are sorted. With "z5 m2 m3 s7" the
    // next draw is z5 and the first replacement is s7.
    s.wall = testutil::mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    return s;
}

// Matches a whole log line, so the seat and tile numbers in it must agree exactly.
bool hasLine(const TableState& s, const std::string& line) {
    return std::find(s.log.begin(), s.log.end(), line) != s.log.end();
}

// Seat 0 played as the screen's autoplay does.
bool autoStep(TableState& s) {
    // A claim comes before the turn, because the seat to act may then be a computer seat while the
    // game waits for seat 0. Seat 0 declines each kong it could rob, takes a win when it is
    // accepted and passes otherwise; it makes no pung, chow or kong. False means the step was
    // refused, which the soak treats as a failure.
    if (s.phase == kPhaseClaim) {
        if (s.robKongPending) return answerRobKong(s, false);
        if (s.prompt.kind != kPromptClaim) return false;
        if (s.prompt.canWin && playerRon(s)) return true;
        return playerPass(s);
    }
    // The computer's choice is tested against the discard rule before runAi plays one step, so an
    // illegal choice is reported with its seat and tile.
    if (s.currentSeat != 0) {
        const int seat = s.currentSeat;
        const int tile = chooseAiDiscard(s, seat);
        EXPECT_TRUE(discardAccepted(s, seat, tile)) << "computer seat " << seat << " chose " << tile;
        runAi(s, 1);
        return true;
    }
    // Knocking comes before the win and the discard, since under the knock rules a win needs a
    // knock. The step ends there; on the next call canKnock is false and the same turn goes on
    // with a win or a discard.
    if (canKnock(s)) return playerDeclareTing(s);
    if (s.prompt.canSelfDraw && playerTsumo(s)) return true;
    const int tile = chooseAiDiscard(s, 0);
    EXPECT_TRUE(discardAccepted(s, 0, tile)) << "seat 0 chose " << tile;
    return playerDiscard(s, tile);
}

// Thirteen tiles with no pair and no two of one suit closer than four apart, so a seat holding
// them can neither pung, chow nor kong a discard, and stays out of the way of the seat under test.
const char* const kJunk = "m159 p159 s159 z1234";

TEST(ShFlowers, ADrawnDragonIsAFlowerOnlyUnderTheKnockRules) {
    for (int mode : {kModeQm, kModeQhp}) {
        SCOPED_TRACE(mode);
        TableState s = shTable(mode, {kJunk, kJunk, kJunk, kJunk}, 3, "z5 m2 m3 s7");
        // The argument is the seat whose turn is over, so seat 0 draws z5. In "qm" it is set aside
        // and s7 replaces it; in "qhp" it stays in the hand as an ordinary honour.
        drawNext(s, 3);
        if (mode == kModeQm) {
            EXPECT_EQ(s.flowers[0], std::vector<int>{kRedDragon});
            EXPECT_TRUE(hasLine(s, "log.flowerDraw 0 31"));
            EXPECT_EQ(s.lastDrawnTile, mjTile("s7")) << "the replacement comes off the wall's end";
        } else {
            EXPECT_TRUE(s.flowers[0].empty());
            EXPECT_EQ(s.lastDrawnTile, kRedDragon);
        }
    }
}

TEST(ShDeal, FlowersAndDragonsLeaveEveryHandBeforeTheFirstDiscard) {
    for (int mode : {kModeQm, kModeQhp})
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            // Taking the dealer as seed % 4 over twenty seeds lets each seat deal five times in
            // each mode.
            const TableState s = startHand(seed, static_cast<int>(seed % 4), std::nullopt, mode);
            ASSERT_EQ(tableInvariant(rules(s), s), "");
            for (int seat = 0; seat < kSeats; ++seat) {
                const auto& hand = s.hands[static_cast<std::size_t>(seat)];
                EXPECT_EQ(hand.size(), seat == s.dealer ? 14u : 13u);
                // The check depends on the table's mode: in "qhp" a dragon may stay in the hand
                // and only the f tiles must be gone.
                for (int t : hand) EXPECT_FALSE(isFlowerTile(s, t)) << "seed " << seed << " seat " << seat;
            }
            // The start line is the last one in the log, so whatever the deal logs about flowers
            // has to come before it.
            EXPECT_EQ(s.log.back(), "log.start " + std::to_string(s.dealer) + " " + std::to_string(mode));
        }
}

TEST(ShKnock, OnlyAKnockedOrDeclaringSeatWinsUnderTheKnockRules) {
    struct Case {
        int mode;
        bool knocked;
        bool declared;
        const char* want;
    };
    const Case cases[] = {
        {kModeQm, false, false, "notKnocked"},
        {kModeQm, false, true, ""},
        {kModeQm, true, false, ""},
        {kModeQhp, false, false, "notAllowedShape"},
    };
    for (const Case& c : cases) {
        // The hand waits on s5 to pair it, so the shape is complete in all four cases. What
        // differs is the rule applied: "qm" asks for a knock, "qhp" refuses chows in mixed suits
        // whether or not anyone knocked.
        TableState s = shTable(c.mode, {"m123 m456 m789 p234 s5", kJunk, kJunk, kJunk}, 0, "");
        s.knocked[0] = c.knocked;
        s.knockDeclared[0] = c.declared;
        WinContext selfDrawn;
        selfDrawn.selfDrawn = true;
        for (const WinContext& context : {WinContext{}, selfDrawn}) {
            SCOPED_TRACE(std::to_string(c.mode) + (c.knocked ? " knocked" : "") + (c.declared ? " declared" : "") +
                         (context.selfDrawn ? " self-drawn" : " discard"));
            TableState t = s;
            // A self-drawn win is checked with the tile already in the hand, fourteen in all, and
            // kNoTile as the winning tile. A discard win leaves thirteen in the hand and names the
            // tile instead.
            if (context.selfDrawn) addTileSorted(t.hands[0], mjTile("s5"));
            const ScoredWin win = checkWin(t, 0, context.selfDrawn ? kNoTile : mjTile("s5"), context);
            EXPECT_EQ(win.ok ? "" : win.reason, std::string(c.want));
        }
    }
}

TEST(ShKnock, ThePressedKnockNeedsADiscardThatKeepsAWait) {
    // Fourteen tiles: giving up z1 or s5 leaves a ready hand, m1 does not.
    TableState s = shTable(kModeQm, {"m123 m456 m789 p234 s5 z1", kJunk, kJunk, kJunk}, 0, "p7 p8 p9 s1 s2 s3 s4");
    // shTable computes no prompt, so the turn is prepared by hand before the knock is asked for.
    s.prompt = preparePlayerTurn(s);
    ASSERT_TRUE(canKnock(s));
    ASSERT_TRUE(playerDeclareTing(s));
    EXPECT_TRUE(s.knockDeclared[0]);
    EXPECT_FALSE(canKnock(s));
    EXPECT_FALSE(playerDeclareTing(s)) << "one knock a hand";
    EXPECT_TRUE(hasLine(s, "log.declareTing 0"));
    // The whole table is described before the refused discard, to show that the refusal changes
    // nothing and that the declared knock stays open for another try.
    const std::string before = describeTable(s);
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_EQ(describeTable(s), before);
    EXPECT_TRUE(s.knockDeclared[0]);
    // The accepted discard is what completes the knock: the mark moves from knockDeclared to
    // knocked, and the two are not set together.
    ASSERT_TRUE(playerDiscard(s, mjTile("z1")));
    EXPECT_TRUE(s.knocked[0]);
    EXPECT_FALSE(s.knockDeclared[0]);
}

TEST(ShKnock, AKnockedSeatGivesUpOnlyItsDrawAndClaimsOnlyAWin) {
    // Giving up s5 would still leave a wait, on p9, yet it is refused below: once knocked, the
    // drawn tile is the one that must go, whatever the rest of the hand could do.
    TableState s = shTable(kModeQm, {"m123 m456 m789 p234 s5 p9", kJunk, kJunk, kJunk}, 0, "");
    s.knocked[0] = true;
    s.lastDrawnTile = mjTile("p9");
    const std::string before = describeTable(s);
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_FALSE(playerDiscard(s, mjTile("s5")));
    EXPECT_EQ(describeTable(s), before);
    EXPECT_EQ(chooseAiDiscard(s, 0), mjTile("p9"));
    EXPECT_TRUE(discardAccepted(s, 0, mjTile("p9")));

    // On another seat's discard: a pung when free, a win once knocked.
    for (bool knocked : {false, true}) {
        // m1 either makes a pung of m11 or completes the hand with p22 as the pair. The same tile
        // thus shows both sides of the rule: without a knock the pung is offered and the win is
        // not, and after it the reverse.
        TableState t = shTable(kModeQm, {"m11 m456 m789 p22 p345", kJunk, kJunk, kJunk}, 3, "");
        t.knocked[0] = knocked;
        const ClaimOptions o = claimOptions(t, 0, 3, mjTile("m1"));
        EXPECT_EQ(o.canWin, knocked);
        EXPECT_EQ(o.canPung, !knocked);
    }
}

TEST(ShKnock, AKnockedPlayerMakesNoKongButAKnockedComputerSeatDoes) {
    TableState s = shTable(kModeQm, {"m1111 m456 m789 p234 s5", kJunk, kJunk, kJunk}, 0, "");
    s.lastDrawnTile = mjTile("m1");
    EXPECT_EQ(preparePlayerTurn(s).kongOptions.size(), 1u);
    // Pointers to the two members let one loop set each mark by itself on a fresh copy. Either one
    // is enough to take the kong away, both from the options and from a direct call.
    for (auto mark : {&TableState::knocked, &TableState::knockDeclared}) {
        TableState t = s;
        (t.*mark)[0] = true;
        EXPECT_TRUE(preparePlayerTurn(t).kongOptions.empty());
        EXPECT_FALSE(turnOptions(t).canKnock);
        EXPECT_FALSE(playerSelfKong(t, mjTile("m1")));
    }

    // Seat 1 draws the fourth m1 from the front of the wall and makes its kong within drawNext,
    // without a call from the test.
    TableState ai = shTable(kModeQm, {kJunk, "m111 p159 s159 z1234", kJunk, kJunk}, 0, "m1 s8 s8 p2");
    ai.knocked[1] = true;
    drawNext(ai, 0);
    ASSERT_EQ(ai.melds[1].size(), 1u);
    EXPECT_EQ(ai.melds[1][0].kind, kConcealedKong);
    EXPECT_TRUE(hasLine(ai, "log.meldAnKong 1 0"));
}

// A kong is offered in a turn begun by a claim too, as on any own turn.
TEST(ShKongs, AHeldKongMayFollowAClaimedPung) {
    for (int mode : {kModeQm, kModeQhp}) {
        SCOPED_TRACE(mode);
        TableState s = shTable(mode, {"m1111 m456 p22 s55 s9 z1", kJunk, kJunk, kJunk}, 3, "m2 m3 m4 p7");
        // Seat 3 needs a fourteenth tile to discard. Seat 0 claims it with s55 and so has a turn
        // without a draw, in which the four m1 it held all along must still be offered as a kong.
        addTileSorted(s.hands[3], mjTile("s5"));
        ASSERT_TRUE(discardTile(s, 3, mjTile("s5")));
        ASSERT_TRUE(s.prompt.canPung);
        ASSERT_TRUE(playerPung(s));
        EXPECT_EQ(s.prompt.kongOptions, (std::vector<KongOption>{{mjTile("m1"), false}}));
        EXPECT_TRUE(playerSelfKong(s, mjTile("m1")));
        EXPECT_EQ(s.melds[0].back().kind, kConcealedKong);
    }
}

TEST(ShKnock, AComputerSeatKnocksOnItsDrawAndGivesUpTheDrawnTile) {
    // Drawing p3 makes the hand ready by giving up z1; the seat knocks and
    // still discards p3, as the rules have it.
    TableState s = shTable(kModeQm, {kJunk, "m123 m456 m789 p2 s55 z1", kJunk, kJunk}, 0, "p3 s8 s8 s8");
    drawNext(s, 0);
    EXPECT_TRUE(s.knocked[1]);
    EXPECT_TRUE(hasLine(s, "log.declareTing 1"));
    EXPECT_EQ(chooseAiDiscard(s, 1), mjTile("p3"));
    runAi(s, 1);
    EXPECT_EQ(s.rivers[1].back(), mjTile("p3"));

    // The same tiles under the other rules: there is no knock to declare, so the computer seat
    // draws and is left unmarked.
    TableState qhp = shTable(kModeQhp, {kJunk, "m123 m456 m789 p2 s55 z1", kJunk, kJunk}, 0, "p3 s8 s8 s8");
    drawNext(qhp, 0);
    EXPECT_FALSE(qhp.knocked[1]);
}

TEST(ShKnock, ThePlayerMayRobAKongOnlyOnceKnocked) {
    struct Case {
        int mode;
        bool knocked;
        bool declared;
        bool wantChance;
    };
    const Case cases[] = {
        {kModeQm, false, false, false},
        {kModeQm, false, true, false},
        {kModeQm, true, false, true},
        {kModeQhp, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.knocked ? " knocked" : "") + (c.declared ? " declared" : ""));
        // Seat 0 needs m5 between m4 and m6. The hand is all one suit, which "qhp" allows, so the
        // knock alone decides between the cases. Seat 1 holds the fourth m5 beside the pung given
        // to it below.
        TableState s = shTable(c.mode, {"m111 m234 m678 m99 m46", "m5 p159 s159 z1234", kJunk, kJunk}, 1,
                               "s7 s7 s8 s8");
        s.melds[1].push_back(mjMeld(kPung, "m555", 2));
        s.knocked[0] = c.knocked;
        s.knockDeclared[0] = c.declared;
        ASSERT_TRUE(declareKong(s, 1, mjTile("m5"), false));
        EXPECT_EQ(s.robKongPending, c.wantChance);
        EXPECT_EQ(s.prompt.kind == kPromptRobKong, c.wantChance);
        if (c.wantChance) {
            ASSERT_TRUE(answerRobKong(s, true));
            ASSERT_EQ(s.wins.size(), 1u);
            EXPECT_EQ(s.wins[0].from, 1);
        } else {
            // With no chance to offer, the kong does not wait for an answer: the pung has already
            // become an added kong when declareKong returns.
            EXPECT_EQ(s.melds[1][0].kind, kAddedKong);
        }
    }
}

TEST(ShContracts, TheThirdClaimFromOneSeatFormsAContractThatPaysTheWin) {
    for (int earlier : {1, 2}) {
        SCOPED_TRACE(earlier);
        TableState s = shTable(kModeQm, {"m234 z22 p11", kJunk, kJunk, kJunk}, 2, "");
        s.melds[0] = {mjMeld(kPung, "s111", 2), mjMeld(kChow, "s234", 3)};
        // With one earlier meld from seat 2, the pung of p1 is only the second and forms nothing.
        // Replacing the chow from seat 3 by a pung from seat 2 makes it the third, and the
        // contract is logged.
        if (earlier == 2) s.melds[0][1] = mjMeld(kPung, "s999", 2);
        s.rivers[2] = {mjTile("p1")};
        ASSERT_TRUE(claimMeld(s, 0, kPung, mjTile("p1"), 2));
        EXPECT_EQ(hasLine(s, "log.sh.contractFormed 0 2"), earlier == 2);
    }

    // Three pungs fed by seat 2: its discard costs it twice the unit, and nobody else pays.
    TableState s = shTable(kModeQm, {"m234 z2", kJunk, kJunk, kJunk}, 2, "");
    s.melds[0] = {mjMeld(kPung, "s111", 2), mjMeld(kPung, "s999", 2), mjMeld(kPung, "p111", 2)};
    s.knocked[0] = true;
    ASSERT_EQ(contracts(s, 0), (std::vector<Contract>{{2, 0}}));
    ASSERT_TRUE(settleWin(s, 0, 2, mjTile("z2"), false, WinContext{}));
    ASSERT_EQ(s.wins.size(), 1u);
    const WinRecord& rec = s.wins.front();
    EXPECT_EQ(rec.contractKind, kContractDiscarder);
    EXPECT_EQ(rec.contractSeats, std::vector<int>{2});
    // The expected payment is built from the recorded points, so it holds whatever the hand
    // scores. If b were 120, seat 0 would gain 240 and seat 2 lose 240, while points and
    // resultPoints would stay at 120.
    const int b = rec.points;
    EXPECT_GT(b, 0);
    EXPECT_EQ(rec.delta, (std::array<int, 4>{2 * b, 0, -2 * b, 0}));
    EXPECT_EQ(s.resultPoints, b);
    EXPECT_TRUE(s.handOver);
    EXPECT_TRUE(hasLine(s, "log.endWinHu 0"));
}

TEST(ShSoak, BothModesConserveTilesAndScoresAndEveryHandEnds) {
    // Setting the variable to any value lengthens the run from 36 hands to 720, over two modes and
    // three seeds.
    const int hands = std::getenv("ORINVALE_SOAK") ? 120 : 6;
    for (int mode : {kModeQm, kModeQhp}) {
        int wins = 0;
        for (std::uint32_t seed : {1u, 4u, 9u}) {
            std::array<int, kSeats> scores{};
            int dealer = 0;
            for (int hand = 0; hand < hands; ++hand) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " seed " + std::to_string(seed) + " hand " +
                             std::to_string(hand));
                // Multiples of 7919 keep the seeds of the three runs apart, as a run adds at most
                // 119. A failing hand can be dealt again from the numbers in the trace.
                TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores, mode);
                const int before = std::accumulate(scores.begin(), scores.end(), 0);
                int steps = 0;
                while (!s.handOver) {
                    // The limit turns a hand that never finishes into a failure rather than an
                    // endless loop.
                    ASSERT_LT(++steps, 600) << "the hand does not end";
                    ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                    ASSERT_EQ(tableInvariant(rules(s), s), "");
                    ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                    for (int seat = 0; seat < kSeats; ++seat)
                        for (int t : s.hands[static_cast<std::size_t>(seat)]) ASSERT_FALSE(isFlowerTile(s, t));
                }
                ASSERT_LE(s.wins.size(), 1u);
                ASSERT_EQ(s.wins.empty(), s.lastResult.washout);
                for (const WinRecord& w : s.wins) {
                    ++wins;
                    ASSERT_EQ(std::accumulate(w.delta.begin(), w.delta.end(), 0), 0);
                    // The full mark is required here, even of a seat that wins right after
                    // declaring. The cap below limits the points of the win, not the payment,
                    // which a contract may multiply.
                    if (mode == kModeQm) { ASSERT_TRUE(s.knocked[static_cast<std::size_t>(w.seat)]); }
                    if (mode == kModeQm) { ASSERT_LE(w.points, kPointsCap); }
                }
                // The || binds before the ?:, so the dealer stays after a washout or its own win
                // and the deal passes on otherwise.
                dealer = s.lastResult.washout || s.lastResult.winner == dealer ? dealer : nextSeat(dealer);
                scores = s.scores;
            }
        }
        // Without a single win the checks on win records would have passed without running, so
        // each mode must produce one.
        EXPECT_GT(wins, 0) << "mode " << mode << ": no hand was won";
    }
}

}  // namespace mahjong::sh::rules_test
