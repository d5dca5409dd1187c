// Japanese riichi hand flow: the deal with its dead wall and indicators,
// kan-dora, riichi, furiten, ippatsu, the win check over the table, the
// settlement with deposits, the wind and dealer between hands, and a seeded
// soak of whole sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/jp/jp_engine.h"
#include "games/mahjong/jp/jp_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::jp::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// A table in play with chosen hands and live wall (drawn from the front,
// replacements from the back), a dead wall of honours, seat `turn` to act.
TableState jpTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall) {
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = mjTiles(wall);
    s.deadWall = mjTiles("z12345671234567");
    s.deadWall.resize(kDeadWallTiles);
    s.doraIndicators = {s.deadWall[0]};
    s.uraIndicators = {s.deadWall[kUraIndicatorAt]};
    s.scores = {kStartingPoints, kStartingPoints, kStartingPoints, kStartingPoints};
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    if (turn == 0) s.prompt = preparePlayerTurn(s);
    s.canRiichi = riichiAllowed(s);
    return s;
}

int pointsInPlay(const TableState& s) {
    return std::accumulate(s.scores.begin(), s.scores.end(), 0) + s.riichiSticks * kRiichiCost;
}

bool hasFan(const std::vector<FanEntry>& fans, const std::string& key) {
    return std::any_of(fans.begin(), fans.end(), [&](const FanEntry& f) { return f.key == key; });
}

// Junk that neither claims nor completes anything the tests look at.
constexpr const char* kQuiet1 = "m19 p19 s19 z1234 m5 p5 s5";
constexpr const char* kQuiet2 = "m19 p19 s19 z1234 m5 p5 s5";

// ---- the deal -------------------------------------------------------------------

TEST(JpDeal, DeadWallIndicatorsAndPoints) {
    for (const std::uint32_t seed : {1u, 7u, 4096u, 2654435761u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TableState s = startHand(seed, static_cast<int>(seed % 4), kEast, 1, 0, std::nullopt, 0);
        EXPECT_EQ(s.wall.size(), 122u);  // the live wall before the deal
        EXPECT_EQ(static_cast<int>(s.wall.size()) - s.drawIndex, 69);
        ASSERT_EQ(s.deadWall.size(), 14u);
        EXPECT_EQ(s.doraIndicators, std::vector<int>{s.deadWall[0]});
        EXPECT_EQ(s.uraIndicators, std::vector<int>{s.deadWall[7]});
        EXPECT_TRUE(s.kanDoraIndicators.empty());
        EXPECT_EQ(s.scores, (std::array<int, 4>{25000, 25000, 25000, 25000}));
        EXPECT_EQ(tableInvariant(rules(), s), "");

        // The dead wall is the wall's end in wall order: the same deal
        // without it would have left these tiles behind the live ones.
        const TableState again = startHand(seed, static_cast<int>(seed % 4), kEast, 1, 0, std::nullopt, 0);
        EXPECT_EQ(again.deadWall, s.deadWall);
    }
    const TableState carried = startHand(3, 2, 28, 5, 2, std::array<int, 4>{30000, 21000, 24000, 24000}, 1);
    EXPECT_EQ(carried.scores, (std::array<int, 4>{30000, 21000, 24000, 24000}));
    EXPECT_EQ(carried.repeatCount, 2);
    EXPECT_EQ(carried.riichiSticks, 1);
    EXPECT_EQ(carried.prevailingWind, 28);
    EXPECT_EQ(carried.roundNumber, 5);
}

TEST(JpKongs, OnlyAnExposedKongRevealsAKanDoraFromTheDeadWallsEnd) {
    struct Case {
        const char* name;
        bool exposed;
        bool added;
    };
    for (const Case c : {Case{"exposed", true, false}, Case{"concealed", false, false}, Case{"added", false, true}}) {
        SCOPED_TRACE(c.name);
        TableState s;
        if (c.exposed) {
            s = jpTable({"m111 p234 s678 z5567", kQuiet1, kQuiet2, "m1 m9 p19 s19 z1234 p5 s5"}, 3, "s2 s3 s4 s6");
            ASSERT_TRUE(discardTile(s, 3, mjTile("m1")));
            ASSERT_TRUE(s.prompt.canKong);
            ASSERT_TRUE(playerExposedKong(s));
        } else if (c.added) {
            s = jpTable({"m1 p234 s678 z556 m9", kQuiet1, kQuiet2, kQuiet1}, 0, "s2 s3 s4 s6");
            s.melds[0].push_back(mjMeld(kPung, "m111", 2));
            s.prompt = preparePlayerTurn(s);
            ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
        } else {
            s = jpTable({"m1111 p234 s678 z5567", kQuiet1, kQuiet2, kQuiet1}, 0, "s2 s3 s4 s6");
            ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
        }
        const std::vector<int> fullDeadWall = mjTiles("z12345671234567");
        if (c.exposed) {
            EXPECT_EQ(s.kanDoraIndicators, std::vector<int>{fullDeadWall[13]});
            EXPECT_EQ(s.deadWall.size(), 13u);
        } else {
            EXPECT_TRUE(s.kanDoraIndicators.empty());
            EXPECT_EQ(s.deadWall.size(), 14u);
        }
        // The replacement came off the live wall's end.
        EXPECT_EQ(s.wall.size(), 3u);
        EXPECT_EQ(s.lastDrawnTile, mjTile("s6"));
    }
}

// ---- riichi -----------------------------------------------------------------------

TEST(JpRiichi, RefusedUnlessClosedReadyAndPaidFor) {
    const char* ready = "m123 m456 m789 p234 s5 z1";  // z1 away: waiting on s5
    struct Case {
        const char* name;
        const char* hand;
        std::vector<Meld> melds;
        int points;
    };
    const std::vector<Case> cases{
        {"999 points", ready, {}, 999},
        {"a claimed meld", "m456 m789 p234 s5 z1", {mjMeld(kPung, "m111", 2)}, 25000},
        {"a concealed kong", "m456 m789 p234 s5 z1", {mjMeld(kConcealedKong, "m1111", 0)}, 25000},
        {"no discard leaves it waiting", "m1 m4 m7 p2 p5 p8 s3 s6 s9 z1234 z5", {}, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = jpTable({c.hand, kQuiet1, kQuiet2, kQuiet1}, 0, "s2 s3 s4 s6");
        s.melds[0] = c.melds;
        s.scores[0] = c.points;
        s.prompt = preparePlayerTurn(s);
        s.canRiichi = riichiAllowed(s);
        EXPECT_FALSE(s.canRiichi);
        const TableState before = s;
        EXPECT_FALSE(playerRiichi(s));
        EXPECT_EQ(s.scores, before.scores);
        EXPECT_EQ(s.riichi, before.riichi);
        EXPECT_EQ(s.riichiSticks, before.riichiSticks);
        EXPECT_EQ(s.log, before.log);
    }

    TableState s = jpTable({ready, kQuiet1, kQuiet2, kQuiet1}, 0, "s2 s3 s4 s6");
    s.scores[0] = 1000;
    s.riichiSticks = 2;
    s.prompt = preparePlayerTurn(s);
    s.canRiichi = riichiAllowed(s);
    ASSERT_TRUE(s.canRiichi);
    const int before = pointsInPlay(s);
    ASSERT_TRUE(playerRiichi(s));
    EXPECT_EQ(s.scores[0], 0);
    EXPECT_EQ(s.riichiSticks, 3);
    EXPECT_TRUE(s.riichi[0]);
    EXPECT_TRUE(s.ippatsu[0]);
    EXPECT_FALSE(s.canRiichi);
    EXPECT_EQ(s.log.back(), "log.reach 0");
    EXPECT_EQ(pointsInPlay(s), before);
    EXPECT_FALSE(playerRiichi(s));  // once a hand
    // Any tile may go after riichi.
    EXPECT_TRUE(playerDiscard(s, mjTile("m1")));
}

TEST(JpRiichi, ASeatInRiichiIsOfferedOnlyTheWin) {
    // Seat 0 waits on p1 or p4 and holds a pair of z5.
    TableState s = jpTable({"m123 m456 m789 p23 z55", kQuiet1, kQuiet2, "m19 p19 s19 z1234 z5 p5 s5 s5"}, 3,
                           "s2 s3 s4 s6");
    s.riichi[0] = true;
    ASSERT_TRUE(discardTile(s, 3, mjTile("z5")));
    EXPECT_NE(s.prompt.kind, kPromptClaim);  // a pung alone opens no prompt
    EXPECT_TRUE(s.melds[0].empty());
}

TEST(JpRiichi, DepositsSurviveAWashoutAndGoToTheNextWinner) {
    TableState washout = jpTable({kQuiet1, kQuiet2, kQuiet1, kQuiet2}, 1, "");
    washout.riichiSticks = 2;
    endHand(washout);
    EXPECT_TRUE(washout.lastResult.washout);
    EXPECT_EQ(washout.riichiSticks, 2);
    EXPECT_EQ(washout.scores, (std::array<int, 4>{25000, 25000, 25000, 25000}));

    // Seat 1 wins all simples on seat 3's s5 in the next hand.
    TableState s = jpTable({kQuiet1, "m234 m456 p345 s678 s5", kQuiet2, "m19 p19 s19 z1234 s5 p5 m5"}, 3, "s2 s3");
    s.riichiSticks = washout.riichiSticks;
    s.repeatCount = 1;
    ASSERT_TRUE(discardTile(s, 3, mjTile("s5")));
    ASSERT_EQ(s.wins.size(), 1u);
    const WinRecord& w = s.wins[0];
    EXPECT_EQ(w.seat, 1);
    EXPECT_EQ(w.from, 3);
    // tanyao 1 han, 30 fu closed ron + 2 tanki = 32 -> 40 fu: base 320, 400,
    // one repeat 300, two deposits 2000.
    EXPECT_EQ(w.han, 1);
    EXPECT_EQ(w.fu, 40);
    EXPECT_EQ(w.delta, (std::array<int, 4>{0, 2700, 0, -700}));
    EXPECT_EQ(s.riichiSticks, 0);
    EXPECT_EQ(s.resultFu, 40);
    EXPECT_EQ(s.lastResult.fanTotal, 1);
    EXPECT_EQ(s.log[s.log.size() - 2], "log.winHanFu 1 1 40");
    EXPECT_EQ(std::accumulate(s.lastResult.deltas.begin(), s.lastResult.deltas.end(), 0), 0);
    EXPECT_EQ(pointsInPlay(s), 100000 + 2000);
}

// ---- furiten ------------------------------------------------------------------------

TEST(JpFuriten, PassingAWinBlocksLaterDiscardsAndRobbingButNotTsumo) {
    // Seat 0: all simples waiting on s5. Seat 3 throws s5; the next live tile
    // is another s5 for seat 0.
    TableState s = jpTable({"m234 m456 p345 s678 s5", kQuiet1, kQuiet2, "m19 p19 s19 z1234 s5 p5 m5"}, 3,
                           "s5 s3 s4 s6");
    ASSERT_TRUE(discardTile(s, 3, mjTile("s5")));
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    ASSERT_TRUE(s.prompt.canWin);
    ASSERT_TRUE(playerPass(s));
    EXPECT_TRUE(s.passFuriten[0]);
    // Seat 0 drew the second s5 and may still win on it.
    ASSERT_EQ(s.currentSeat, 0);
    EXPECT_TRUE(s.prompt.canSelfDraw);

    const int s5 = mjTile("s5");
    TableState later = s;
    ASSERT_TRUE(removeOneTile(later.hands[0], s5));
    EXPECT_TRUE(jp::checkWin(later, 0, s5, WinContext{}).ok);  // the shape and yaku are there
    EXPECT_FALSE(furitenAllows(later, 0, s5));
    EXPECT_FALSE(claimOptions(later, 0, 2, s5).canWin);
    WinContext rob;
    rob.robbingKong = true;
    EXPECT_FALSE(rules().checkWin(later, 0, s5, rob).ok);
    EXPECT_TRUE(playerTsumo(s));
}

TEST(JpFuriten, AnOwnDiscardAmongTheWaitsBlocksUntilTheNextLiveDraw) {
    // Seat 1 keeps m234 m456 s678 p34 m88 (waiting p2 or p5) and throws p2.
    TableState s = jpTable({kQuiet1, "m234 m456 s678 p34 m88 p2", "m19 p19 s19 z1234 p5 m5 s5", kQuiet2}, 1,
                           "z7 z7 z6 z6 z6");
    ASSERT_TRUE(discardTile(s, 1, mjTile("p2")));
    EXPECT_TRUE(s.discardFuriten[1]);
    const int p5 = mjTile("p5");
    EXPECT_TRUE(jp::checkWin(s, 1, p5, WinContext{}).ok);
    EXPECT_FALSE(furitenAllows(s, 1, p5));
    EXPECT_FALSE(claimOptions(s, 1, 2, p5).canWin);

    // Seat 2 drew z7 and throws p5: seat 1 lets it go, seat 3 draws.
    ASSERT_EQ(s.currentSeat, 2);
    ASSERT_TRUE(discardTile(s, 2, p5));
    EXPECT_TRUE(s.wins.empty());
    EXPECT_FALSE(s.handOver);
    EXPECT_EQ(s.currentSeat, 3);

    // A kong replacement draw keeps the flag; the next live draw clears it.
    TableState replaced = s;
    drawReplacement(rules(), replaced, 1);
    EXPECT_TRUE(replaced.discardFuriten[1]);
    drawNext(s, 0);
    EXPECT_FALSE(s.discardFuriten[1]);
}

// ---- win check and ippatsu ------------------------------------------------------------

TEST(JpWinCheck, UraCountsForRiichiAndIppatsuForASelfDrawAfterIt) {
    // All simples self-drawn; the dora indicator points at m3, the ura at p4.
    TableState s = jpTable({"m234 m456 p345 s678 s55", kQuiet1, kQuiet2, kQuiet1}, 0, "s2 s3");
    s.doraIndicators = {mjTile("m2")};
    s.uraIndicators = {mjTile("p3")};
    WinContext drawn;
    drawn.selfDrawn = true;
    const ScoredWin plain = jp::checkWin(s, 0, kNoTile, drawn);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(fanValueOf(plain.value.fans, kDoraKey), 1);
    EXPECT_FALSE(hasFan(plain.value.fans, "fan.jp.yiFa"));

    s.riichi[0] = true;
    s.ippatsu[0] = true;
    const ScoredWin reached = jp::checkWin(s, 0, kNoTile, drawn);
    ASSERT_TRUE(reached.ok);
    EXPECT_EQ(fanValueOf(reached.value.fans, kDoraKey), 2);
    EXPECT_TRUE(hasFan(reached.value.fans, "fan.jp.liZhi"));
    EXPECT_TRUE(hasFan(reached.value.fans, "fan.jp.yiFa"));
    // A win on a discard never carries ippatsu.
    TableState ron = s;
    ASSERT_TRUE(removeOneTile(ron.hands[0], mjTile("s5")));
    EXPECT_FALSE(hasFan(jp::checkWin(ron, 0, mjTile("s5"), WinContext{}).value.fans, "fan.jp.yiFa"));

    EXPECT_EQ(jp::checkWin(s, 4, kNoTile, drawn).reason, "badSeat");
}

TEST(JpWinCheck, AnyClaimedMeldEndsIppatsuButNothingElseDoes) {
    TableState s = jpTable({"m123 m456 m789 p234 s5", kQuiet1, "m19 p19 s19 z1234 z77 s5", "z7 m19 p19 s19 z1234 p5 s5"},
                           3, "s2 s3 s4 s6 m9 m9");
    s.riichi[0] = true;
    s.ippatsu[0] = true;
    ASSERT_TRUE(discardTile(s, 3, mjTile("m9")));  // nobody takes it
    EXPECT_TRUE(s.ippatsu[0]);
    ASSERT_TRUE(claimMeld(rules(), s, 2, kPung, mjTile("z7"), 3));
    EXPECT_FALSE(s.ippatsu[0]);
}

TEST(JpWinCheck, AComputerSeatWinsOnlyAsTheFirstInTurnOrderAndOnlyWithAYaku) {
    // Seats 1 and 2 both win on s5 from seat 0; seat 1 comes first.
    TableState s = jpTable({"m19 p19 s19 z1234 m5 p5 s5 z5", "m234 m456 p345 s678 s5", "m234 m456 p345 s678 s5",
                            kQuiet2},
                           0, "s2 s3");
    ASSERT_TRUE(playerDiscard(s, mjTile("s5")));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].seat, 1);

    // Seat 1's shape on z4 (north, neither its wind nor the round's) has
    // three dora and no yaku: nobody wins.
    TableState noYaku = jpTable({"m19 p19 s19 z1234 m5 p5 s5 z5", "m123 m456 p789 s11 z44", kQuiet1, kQuiet2}, 0,
                                "s2 s3");
    noYaku.doraIndicators = {mjTile("z3")};
    const ScoredWin doraOnly = jp::checkWin(noYaku, 1, mjTile("z4"), WinContext{});
    EXPECT_FALSE(doraOnly.ok);
    EXPECT_EQ(doraOnly.reason, "noYaku");
    ASSERT_TRUE(playerDiscard(noYaku, mjTile("z4")));
    EXPECT_TRUE(noYaku.wins.empty());
}

// ---- between hands ----------------------------------------------------------------

TEST(JpSession, WindTurnsByHandNumberAndTheDealerStaysOnWashoutOrDealerWin) {
    int wind = kEast;
    std::vector<int> winds{wind};
    for (int hand = 2; hand <= 16; ++hand) {
        wind = nextPrevailingWind(wind, hand);
        winds.push_back(wind);
    }
    const std::vector<int> want{27, 27, 27, 28, 28, 28, 28, 29, 29, 29, 29, 30, 30, 30, 30, 27};
    EXPECT_EQ(winds, want);
    EXPECT_EQ(nextPrevailingWind(5, 8), 28);

    struct Case {
        int dealer, winner;
        bool washout;
        int want;
    };
    for (const Case c : {Case{2, -1, true, 2}, Case{2, 2, false, 2}, Case{2, 0, false, 3}, Case{3, 1, false, 0}})
        EXPECT_EQ(nextDealer(c.dealer, c.winner, c.washout), c.want);
}

// ---- soak ---------------------------------------------------------------------------

// Seat 0 plays itself: it declares riichi when it may, wins whenever it can,
// answers claims by passing, and otherwise discards the computer's choice.
bool seatZeroStep(TableState& s) {
    if (s.robKongPending) return answerRobKong(s, true) || answerRobKong(s, false);
    if (s.prompt.kind == kPromptClaim) return (s.prompt.canWin && playerRon(s)) || playerPass(s);
    if (s.prompt.canSelfDraw && playerTsumo(s)) return true;
    if (s.canRiichi && playerRiichi(s)) return true;
    return playerDiscard(s, chooseAiDiscard(s, 0));
}

TEST(JpSoak, SessionsKeepTilesPointsAndCountersSound) {
    const int seeds = std::getenv("ORINVALE_SOAK") && std::string(std::getenv("ORINVALE_SOAK")) == "deep" ? 200 : 12;
    int wins = 0;
    int riichis = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::array<int, 4> scores{25000, 25000, 25000, 25000};
        int dealer = 0, wind = kEast, repeat = 0, sticks = 0;
        for (int hand = 1; hand <= 6; ++hand) {
            TableState s = startHand(static_cast<std::uint32_t>(seed * 7919 + hand), dealer, wind, hand, repeat, scores,
                                     sticks);
            const int total = pointsInPlay(s);
            for (int step = 0; step < 600 && !s.handOver; ++step) {
                if (s.currentSeat == 0 || s.phase == kPhaseClaim)
                    ASSERT_TRUE(seatZeroStep(s));
                else
                    runAi(s, 1);
                ASSERT_EQ(tableInvariant(rules(), s), "");
                ASSERT_EQ(pointsInPlay(s), total);
                ASSERT_EQ(s.deadWall.size() + s.kanDoraIndicators.size(), 14u);
                ASSERT_EQ(s.canRiichi, riichiAllowed(s));
                if (s.riichi[0] && s.log.back() == "log.reach 0") ++riichis;
            }
            ASSERT_TRUE(s.handOver);
            if (!s.wins.empty()) {
                ++wins;
                EXPECT_GT(s.wins[0].han, 0);
                EXPECT_EQ(s.riichiSticks, 0);
            }
            const bool washout = s.wins.empty();
            repeat = (washout || s.lastResult.winner == s.dealer) ? repeat + 1 : 0;
            dealer = nextDealer(dealer, s.lastResult.winner, washout);
            wind = nextPrevailingWind(wind, hand + 1);
            scores = s.scores;
            sticks = s.riichiSticks;
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(riichis, 0);
}

// ---- the engine contract ----------------------------------------------------------

TEST(JpEngine, RiichiIsAListedMoveThatKeepsThePointsInPlay) {
    bool declared = false;
    for (std::uint32_t seed = 1; seed <= 60 && !declared; ++seed) {
        auto engine = newMahjongJpEngine(seed, {});
        for (int step = 0; step < 400 && !engine->over(); ++step) {
            const auto moves = engine->legalMoves();
            const auto riichi = std::find_if(moves.begin(), moves.end(),
                                             [](const games::Move& m) { return m.kind == kFlowOwnMove; });
            if (riichi == moves.end()) {
                ASSERT_TRUE(engine->apply(engine->computerMove(engine->currentSeat())).ok);
                continue;
            }
            ASSERT_TRUE(engine->apply(*riichi).ok);
            EXPECT_EQ(engine->invariant(), "");
            const std::string after = engine->text();
            EXPECT_FALSE(engine->apply(*riichi).ok);  // once a hand, and refused unchanged
            EXPECT_EQ(engine->text(), after);
            EXPECT_EQ(engine->outcome().scores[0], 24000);
            declared = true;
            break;
        }
    }
    EXPECT_TRUE(declared);
}

}  // namespace mahjong::jp::rules_test
