// Sichuan mahjong on the table: the missing-suit declaration, kongs and wins
// that the missing suit blocks, blood battle and blood river after a win,
// robbing a kong while the hand plays on, payments, the computer discard and
// a seeded soak of both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/mahjong/sc/sc_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::sc::rules_test {

using testutil::mjSorted;
using testutil::mjTile;

// A table in play after the declaration: chosen hands, missing suits and
// wall (drawn from the front, kong replacements from the back), seat `turn`
// to act.
TableState scTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall,
                   std::array<int, 4> que = {2, 2, 2, 2}, bool river = false) {
    // The hands, wall and missing suits are taken as given, with no check of tile counts or of
    // duplicates between seats. A test may therefore leave seats as "" when the rule it asks about
    // concerns one seat.
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = testutil::mjTiles(wall);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    s.queSuit = que;
    s.riverMode = river;
    // The prompt is built last because it reflects the hand, wall and missing suits set above, and
    // only when seat 0 is to act. A test that adds a meld afterwards and then reads the prompt has
    // to call tingList again.
    if (turn == 0) s.prompt = tingList(s);
    return s;
}

// Seat 0 played as the screen's autoplay does; false when an action was refused.
bool autoStep(TableState& s) {
    // The declaration has to come first. With a dealer other than 0 the branch for computer seats
    // would call runAi, which changes nothing until seat 0 has declared, and the step would report
    // success without any progress.
    if (declaring(s)) return declareQue(s, 0, autoQueSuit(s, 0));
    if (claimWindow(s)) {
        // A kong waiting to be robbed also opens a claim window, so it is answered before the
        // prompt's kind is looked at.
        if (s.robKongPending) return answerRobKong(s, false);
        if (s.prompt.kind != kPromptClaim) return false;
        // Seat 0 takes every win offered on a discard and passes on everything else. Autoplay
        // calls neither a pung nor a kong, so claims of that sort come from the computer seats
        // alone.
        if (s.prompt.canWin) return playerRon(s);
        return playerPass(s);
    }
    // One computer step at a time, so that the soak can check the table in between. The step
    // counts as accepted whether or not the table moved; a standstill shows up in the soak's limit
    // on steps.
    if (s.currentSeat != 0) {
        runAi(s, 1);
        return true;
    }
    // The win is tried before the discard, because a discard gives the turn away.
    if (s.prompt.canSelfDraw) return playerTsumo(s);
    return playerDiscard(s, chooseAiDiscard(s, 0));
}

// The table as one string, for showing that a refused action changed nothing: take it before and
// after and compare. Of the wins only the number goes in here, not who won or what was paid.
std::string snapshot(const TableState& s) {
    std::string out = describeTable(s);
    for (int q : s.queSuit) out += " " + std::to_string(q);
    for (int k : s.kongPoints) out += " " + std::to_string(k);
    return out + " " + std::to_string(s.wins.size());
}

// ---- declaration -------------------------------------------------------------

TEST(ScDeclare, NothingMovesUntilSeatZeroDeclares) {
    for (int dealer : {0, 1, 3}) {
        SCOPED_TRACE("dealer " + std::to_string(dealer));
        TableState s = startHand(5, dealer, std::nullopt, false);
        // Dealing does not shorten the wall; drawIndex marks how far it has been used. The
        // dealer's 14 tiles and 13 for each of the other three make 53, which leaves 55 of the
        // 108.
        EXPECT_EQ(s.wall.size(), 108u);
        EXPECT_EQ(s.drawIndex, 53);
        EXPECT_TRUE(declaring(s));
        EXPECT_EQ(claimPhase(s), 0);
        EXPECT_EQ(s.currentSeat, dealer);
        // Only seat 0 is still undeclared, marked by -1. The computer seats have already chosen
        // from the hands they were dealt.
        EXPECT_EQ(s.queSuit[0], -1);
        for (int seat = 1; seat < 4; ++seat)
            EXPECT_EQ(s.queSuit[static_cast<std::size_t>(seat)], chooseQueSuit(s.hands[static_cast<std::size_t>(seat)]));
        EXPECT_EQ(s.log, std::vector<std::string>{"log.start " + std::to_string(dealer)});
        EXPECT_EQ(s.prompt, PlayerPrompt{});
        EXPECT_EQ(tableInvariant(s), "");

        // Everything from here to the second snapshot must leave the table as it was: computer
        // steps, discards by the dealer and by seat 0, a self-drawn win and bad declarations.
        const std::string before = snapshot(s);
        runAi(s, 4);
        EXPECT_FALSE(discardTile(s, dealer, s.hands[static_cast<std::size_t>(dealer)].front()));
        EXPECT_FALSE(playerDiscard(s, s.hands[0].front()));
        EXPECT_FALSE(playerTsumo(s));
        EXPECT_TRUE(allowedDiscards(s, 0).empty());
        // Suits 3 and -1 lie outside 0 to 2, seats 4 and -1 are not at the table, and seat 1 has a
        // valid suit but has declared already.
        for (auto [seat, suit] : std::initializer_list<std::pair<int, int>>{{0, 3}, {0, -1}, {4, 0}, {-1, 1}, {1, 0}})
            EXPECT_FALSE(declareQue(s, seat, suit)) << seat << " " << suit;
        EXPECT_EQ(snapshot(s), before);

        // A declaration is final: the second call names another valid suit and is still refused.
        ASSERT_TRUE(declareQue(s, 0, 1));
        EXPECT_FALSE(declareQue(s, 0, 2));
        EXPECT_EQ(s.log.back(), "log.declareQue 0 1");
        EXPECT_EQ(claimPhase(s), 1);
        EXPECT_EQ(ownTurn(s), dealer == 0);
        if (dealer != 0) {
            runAi(s, 1);
            // The whole log is searched, not just its last line, since claims or a draw may be
            // logged after the discard. The line is matched by its beginning, up to the dealer's
            // seat.
            EXPECT_TRUE(std::any_of(s.log.begin(), s.log.end(), [&](const std::string& line) {
                return line.rfind("log.discard " + std::to_string(dealer), 0) == 0;
            }));
        }
    }
}

// Suits are numbered 0 characters, 1 bamboo, 2 circles, and a tie goes to the lowest number. The
// counts are 6, 4, 3 for suit 2, then 4, 4, 5 for suit 0, then 5, 4, 4 for suit 1.
TEST(ScDeclare, AutoplayTakesTheSuitWithFewestTiles) {
    struct Case {
        const char* hand;
        int suit;
    };
    for (const Case& c : {Case{"m123456 s1234 p123", 2}, Case{"m1234 s1234 p12345", 0},
                          Case{"m12345 s1234 p1234", 1}}) {
        TableState s;
        s.hands[0] = mjSorted(c.hand);
        EXPECT_EQ(autoQueSuit(s, 0), c.suit) << c.hand;
    }
}

// ---- the missing suit blocks wins and kongs -----------------------------------------

TEST(ScMissingSuit, HeldInHandOrMeldOrUndeclaredBlocksTheWin) {
    struct Case {
        const char* hand;
        bool pungOfP2;
        int que;
        const char* tile;
        const char* reason;  // "" when it wins
    };
    // The first row is the plain win that the others vary. The next four complete a shape too and
    // fail only over the missing suit: a pair of circles in hand, circles in a meld, no
    // declaration yet (-1), and characters declared missing while the hand is full of them. In the
    // last row s5 beside s6 gives no pair, so the shape itself fails.
    const Case cases[] = {
        {"m123 m456 s789 s234 s5", false, 2, "s5", ""},
        {"m123 m456 s789 s234 p1", false, 2, "p1", "hasQue"},
        {"m123 m456 s789 s5", true, 2, "s5", "hasQue"},
        {"m123 m456 s789 s234 s5", false, -1, "s5", "hasQue"},
        {"m123 m456 s789 s234 s5", false, 0, "s5", "hasQue"},
        {"m123 m456 s789 s234 s6", false, 2, "s5", "notAShape"},
    };
    for (const Case& c : cases) {
        TableState s = scTable({c.hand, "", "", ""}, 1, "");
        s.queSuit[0] = c.que;
        // The pung stands in for the three tiles this row's hand is short of: ten in hand and
        // three in the meld.
        if (c.pungOfP2) s.melds[0].push_back(Meld{kPung, {mjTile("p2"), mjTile("p2"), mjTile("p2")}, 1});
        const WinCheck check = checkWin(s, 0, mjTile(c.tile), WinContext{});
        EXPECT_EQ(check.ok, std::string(c.reason).empty()) << c.hand;
        if (!check.ok) { EXPECT_EQ(check.reason, c.reason) << c.hand; }
    }
}

TEST(ScMissingSuit, NoKongOfTheMissingSuitIsOfferedOrAccepted) {
    // Seat 0 (missing circles) holds four p3, four m5 and a pung of p7 with the
    // fourth p7 in hand.
    TableState s = scTable({"p3333 m5555 p7 s12", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 0, "s9 s9 s8 s8");
    s.melds[0].push_back(Meld{kPung, {mjTile("p7"), mjTile("p7"), mjTile("p7")}, 2});
    // scTable built its prompt before the pung of p7 was there. Without building it again, the
    // kong that adds the fourth p7 could not have been considered, and its absence would show
    // nothing.
    s.prompt = tingList(s);
    EXPECT_EQ(s.prompt.kongOptions, (std::vector<KongOption>{{mjTile("m5"), false}}));
    const std::string before = snapshot(s);
    EXPECT_FALSE(playerSelfKong(s, mjTile("p3")));
    EXPECT_FALSE(playerSelfKong(s, mjTile("p7")));
    EXPECT_EQ(snapshot(s), before);
    ASSERT_TRUE(playerSelfKong(s, mjTile("m5")));
    EXPECT_EQ(s.melds[0].back().kind, kConcealedKong);
    // A concealed kong takes 2 points from each of the other three seats, at once and not at the
    // end of the hand.
    EXPECT_EQ(s.kongPoints, (std::array<int, 4>{6, -2, -2, -2}));
    // The replacement came off the back; the options again leave out circles.
    EXPECT_EQ(s.lastDrawnTile, mjTile("s8"));
    EXPECT_TRUE(std::none_of(s.prompt.kongOptions.begin(), s.prompt.kongOptions.end(),
                             [](const KongOption& k) { return suitOf(k.tile) == 2; }));
}

TEST(ScMissingSuit, DiscardsGiveUpTheMissingSuitFirst) {
    TableState s = scTable({"m123 m456 s789 s23 p19", "", "", ""}, 0, "");
    EXPECT_EQ(allowedDiscards(s, 0), (std::vector<int>{mjTile("p1"), mjTile("p9")}));
    // While p1 or p9 is still in hand a tile of another suit is refused, even though m1 is held.
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_TRUE(queSuitPending(s, 0));
    EXPECT_EQ(suitOf(chooseAiDiscard(s, 0)), 2);
}

// ---- blood battle --------------------------------------------------------------

WinRecord earlierWin(int seat) {
    // A win from before the test starts, self-drawn, so fromSeat is the winner itself. It is only
    // a record: no score moves and no seat is marked, so the caller sets seatWon or riverWon as
    // well to keep the two in agreement.
    WinRecord w;
    w.seat = seat;
    w.fromSeat = seat;
    w.selfDrawn = true;
    w.fanTotal = 1;
    w.points = 1;
    return w;
}

TEST(ScBattle, TheThirdWinEndsTheHand) {
    TableState s = scTable({"m123 m456 s789 s234 s5", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 s5"}, 3,
                           "s9 s9 s8 s8");
    s.seatWon = {false, true, true, false};
    s.wins = {earlierWin(1), earlierWin(2)};
    ASSERT_TRUE(discardTile(s, 3, mjTile("s5")));
    ASSERT_TRUE(claimWindow(s));
    EXPECT_TRUE(s.prompt.canWin);
    ASSERT_TRUE(playerRon(s));
    EXPECT_TRUE(handOver(s));
    EXPECT_EQ(claimPhase(s), 3);
    EXPECT_TRUE(s.endedEarly);
    EXPECT_FALSE(s.washout);
    EXPECT_EQ(s.winners.size(), 3u);
    // The result names the first winner, seat 1, although it is seat 0's win that ends the hand.
    // The deltas show seat 0's one point from the discarder, seat 3; the two earlier records were
    // given no deltas.
    EXPECT_EQ(s.winnerSeat, 1);
    EXPECT_EQ(s.winnerDeltas, (std::array<int, 4>{1, 0, 0, -1}));
    // The closing lines follow the order of winning, not the order of seats.
    const std::vector<std::string> tail(s.log.end() - 3, s.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"log.endWinHu 1", "log.endWinHu 2", "log.endWinHu 0"}));
    // The discard won on stays in the discarder's river.
    EXPECT_EQ(s.rivers[3], std::vector<int>{mjTile("s5")});
    // The winning tile is not added to the winner's hand either, so seat 0 still shows thirteen.
    EXPECT_EQ(s.hands[0].size(), 13u);
}

TEST(ScBattle, AWinnerIsSkippedByDrawsAndClaimsAndPaysNoKongs) {
    // Seat 1 has won; it holds two s9 it could pung.
    TableState s = scTable({"m123 m456 s789 s234 s59", "m123 m456 m789 s23 s99", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 0,
                           "s6 s7 s8 s8");
    s.seatWon[1] = true;
    s.wins = {earlierWin(1)};
    // One discard tests both halves: seat 1 does not pung s9 with its pair, and the draw that
    // would be its own goes to seat 2, which then holds fourteen tiles.
    ASSERT_TRUE(playerDiscard(s, mjTile("s9")));
    EXPECT_TRUE(s.melds[1].empty());
    EXPECT_EQ(s.currentSeat, 2);
    EXPECT_EQ(s.hands[2].size(), 14u);
    // Seat 0 is left waiting on s5, so its hand would allow this win; it is seat 1's being out
    // that rules it out.
    EXPECT_FALSE(aiClaimDecision(s, 0, 1, mjTile("s5")).any());  // nothing on a winner's discard
    EXPECT_FALSE(aiClaimDecision(s, 1, 2, mjTile("m9")).any());  // nor for the winner itself

    payKong(s, 2, kConcealedKong, 2);
    payKong(s, 3, kAddedKong, 3);
    // Seat 2's concealed kong takes 2 each from seats 0 and 3, giving 4, -2 and -2. Seat 3's added
    // kong then takes 1 each from seats 0 and 2. The sums are -3, 0, 3 and 0, with nothing asked
    // of seat 1.
    EXPECT_EQ(s.kongPoints, (std::array<int, 4>{-3, 0, 3, 0}));
}

TEST(ScBattle, ASelfDrawnWinIsPaidOnlyBySeatsStillIn) {
    // Seat 2 is out; seat 0 draws s5 to a plain hand: 1 fan, 1 point from
    // seats 1 and 3.
    TableState s = scTable({"m123 m456 s789 s234 s5", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 3, "s5 p1 p2 p3 p4");
    // Seat 3 needs a fourteenth tile to discard. Giving up s9, which nobody claims, passes the
    // turn to seat 0, so the first wall tile reaches it as a real draw with its prompt. Several
    // tests below start the same way.
    s.hands[3].push_back(mjTile("s9"));
    s.seatWon[2] = true;
    s.wins = {earlierWin(2)};
    ASSERT_TRUE(discardTile(s, 3, mjTile("s9")));
    ASSERT_TRUE(ownTurn(s));
    EXPECT_TRUE(s.prompt.canSelfDraw);
    ASSERT_TRUE(playerTsumo(s));
    const WinRecord& w = s.wins.back();
    EXPECT_EQ(w.deltas, (std::array<int, 4>{2, -1, 0, -1}));
    EXPECT_EQ(std::count_if(w.deltas.begin(), w.deltas.end(), [](int d) { return d < 0; }), 2);
    // Two seats are left: play goes on with seat 1, the next seat still in.
    EXPECT_FALSE(handOver(s));
    EXPECT_EQ(s.currentSeat, 1);
}

TEST(ScBattle, AComputerWinInsideADrawHandsTheTurnOn) {
    // Seat 1 draws its winning s5; the draw then passes to seat 2, whose
    // turn must not be overwritten by the end of seat 1's draw.
    TableState s = scTable({"m123 m456 s789 s23 s99 s1", "m123 m456 s789 s234 s5", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 0,
                           "s5 s6 s7 s8");
    ASSERT_TRUE(playerDiscard(s, mjTile("s2")));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].seat, 1);
    EXPECT_TRUE(s.seatWon[1]);
    EXPECT_EQ(s.currentSeat, 2);
    EXPECT_EQ(claimPhase(s), 1);
    EXPECT_EQ(s.hands[2].size(), 14u);
}

TEST(ScKongs, AComputerKongsOnlyOutsideItsMissingSuit) {
    struct Case {
        const char* hand1;
        const char* draw;
        bool kong;
    };
    for (const Case& c : {Case{"m555 m123 s789 s23 s99", "m5", true}, Case{"p555 m123 s789 s23 s99", "p5", false}}) {
        TableState s = scTable({"m123 m456 s789 s23 s99 s1", c.hand1, "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 0,
                               std::string(c.draw) + " s6 s7 s8");
        ASSERT_TRUE(playerDiscard(s, mjTile("s2")));
        // The kong is made inside playerDiscard, as part of seat 1's draw and without a runAi
        // step. With p5 the four tiles are there as well, but circles are the missing suit, so
        // they stay in hand. Either way seat 1 still has to discard.
        EXPECT_EQ(s.melds[1].size(), c.kong ? 1u : 0u) << c.hand1;
        EXPECT_EQ(s.currentSeat, 1);
    }
}

TEST(ScKongs, ARobbedKongLeavesItsTileOnTheTableAndPlayGoesOn) {
    // Seat 0 adds m5 to its pung; seat 1 waits on m5 and robs it.
    TableState s = scTable({"m5 m123 s789 s234 s5", "m46 m123 s789 s345 s11", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 0, "s6 s7 s8 s8");
    s.melds[0].push_back(Meld{kPung, {mjTile("m5"), mjTile("m5"), mjTile("m5")}, 2});
    ASSERT_EQ(firstRobber(s, 0, mjTile("m5")), 1);
    // The call is accepted although the kong is never completed: seat 1, a computer seat, wins on
    // m5 within it. The meld therefore stays a pung, and m5 leaves the hand for seat 0's river as
    // if discarded.
    ASSERT_TRUE(playerSelfKong(s, mjTile("m5")));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].fromSeat, 0);
    EXPECT_TRUE(std::any_of(s.wins[0].fans.begin(), s.wins[0].fans.end(),
                            [](const FanEntry& f) { return f.key == "fan.sc.qiangGangHu"; }));
    EXPECT_EQ(s.melds[0].front().kind, kPung);
    EXPECT_EQ(s.rivers[0], std::vector<int>{mjTile("m5")});
    EXPECT_EQ(s.currentSeat, 2);  // the seat after the winner draws
}

// ---- blood river --------------------------------------------------------------

TEST(ScRiver, AWinnerDiscardsOnlyItsDrawAndIsOfferedOnlyWins) {
    // Seat 0 has won before and waits on s5 / s9 with a pair of s9.
    TableState s = scTable({"m123 m456 s789 s55 s99", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 3, "p1 s9 s8 s8", {2, 2, 2, 2}, true);
    // Blood river marks an earlier winner with riverWon and winBadge. seatWon stays false, since
    // such a seat goes on drawing and discarding.
    s.riverWon[0] = s.winBadge[0] = true;
    s.wins = {earlierWin(0)};
    s.hands[3].push_back(mjTile("s9"));
    ASSERT_TRUE(discardTile(s, 3, mjTile("s9")));
    ASSERT_TRUE(claimWindow(s));
    EXPECT_TRUE(s.prompt.canWin);
    // With the one in s789 seat 0 holds three s9, enough for a pung or a kong. Only its earlier
    // win keeps them from being offered.
    EXPECT_FALSE(s.prompt.canPung);
    EXPECT_FALSE(s.prompt.canKong);
    ASSERT_TRUE(playerPass(s));
    // Seat 0 drew p1, a tile of its missing suit: it may give up only that.
    ASSERT_TRUE(ownTurn(s));
    EXPECT_EQ(allowedDiscards(s, 0), std::vector<int>{mjTile("p1")});
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_TRUE(playerDiscard(s, mjTile("p1")));
}

TEST(ScRiver, AfterASelfDrawnWinTheWinnerKeepsTheTurn) {
    // Seat 0 draws s5 and wins; it must then discard exactly s5.
    TableState s = scTable({"m123 m456 s789 s234 s5", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 3, "s5 p1 p2 p3", {2, 2, 2, 2}, true);
    s.hands[3].push_back(mjTile("s9"));
    ASSERT_TRUE(discardTile(s, 3, mjTile("s9")));
    ASSERT_TRUE(playerTsumo(s));
    EXPECT_TRUE(s.riverWon[0]);
    EXPECT_TRUE(s.winBadge[0]);
    // In blood battle a win sets seatWon and the seat is skipped from then on; here it must stay
    // false or seat 0 would lose its turn.
    EXPECT_FALSE(s.seatWon[0]);
    ASSERT_TRUE(ownTurn(s));
    // The hand still contains the complete shape after the win, so a second win on the same draw
    // has to be refused, both in the prompt and in the call.
    EXPECT_FALSE(s.prompt.canSelfDraw);
    EXPECT_FALSE(playerTsumo(s));
    EXPECT_EQ(allowedDiscards(s, 0), std::vector<int>{mjTile("s5")});
    // Nobody leaves the game in blood river, so all three other seats pay the one point.
    EXPECT_EQ(s.wins.back().deltas, (std::array<int, 4>{3, -1, -1, -1}));
    ASSERT_TRUE(playerDiscard(s, mjTile("s5")));
    EXPECT_EQ(s.currentSeat, 1);
}

TEST(ScRiver, AfterADiscardWinTheSeatAfterTheDiscarderDraws) {
    // Seat 1 discards s5; seat 3 wins on it and seat 2 draws next.
    TableState s = scTable({"m111 m222 m333 m44 m57", "m123 m456 s789 s23 s567", "m111 m222 m333 m44 m68", "m123 m456 s789 s234 s5"}, 1, "p1 p2 p3 p4",
                           {2, 2, 2, 2}, true);
    // Seat 3 is a computer seat, so its win and the draw that follows both happen inside this
    // call.
    ASSERT_TRUE(discardTile(s, 1, mjTile("s5")));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(s.wins[0].seat, 3);
    EXPECT_EQ(s.wins[0].deltas, (std::array<int, 4>{0, -1, 0, 1}));
    // Counting on from the winner, seat 3, would give the turn to seat 0. Counting from the
    // discarder, seat 1, gives seat 2, so this seating tells the two rules apart.
    EXPECT_EQ(s.currentSeat, 2);
    EXPECT_FALSE(handOver(s));
}

// ---- fans through the table ---------------------------------------------------------

TEST(ScFans, SelfDrawnWinsPayTheirCappedPoints) {
    struct Case {
        const char* hand;  // thirteen tiles
        const char* draw;
        const char* fans;
        int points;
    };
    // One fan is worth 1 point and three fans 4, doubling with each fan. The first row's nine fans
    // would come to 256 that way and are held at 32.
    const Case cases[] = {
        {"m1111 m2222 m33 m44 m5", "m5", "qingLongQiDui 7, gen 2", 32},
        {"m123 m456 s789 s234 s5", "s5", "pingHu 1", 1},
        {"m11 m22 m33 s44 s55 s66 s7", "s7", "qiDui 3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        TableState s = scTable({"m123 m456 s789 s234 s5", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 3, std::string(c.draw) + " p1 p2 p3");
        // The hand can be replaced after scTable because seat 3 is to act, so no prompt was built
        // from the old one.
        s.hands[0] = mjSorted(c.hand);
        s.hands[3].push_back(mjTile("s9"));
        ASSERT_TRUE(discardTile(s, 3, mjTile("s9")));
        ASSERT_TRUE(playerTsumo(s));
        EXPECT_EQ(testutil::mjFanText(s.wins.back().fans, "fan.sc."), c.fans);
        EXPECT_EQ(s.wins.back().points, c.points);
        // Nobody is out yet, so three seats pay: 96 points in the first row.
        EXPECT_EQ(s.wins.back().deltas[0], 3 * c.points);
    }
}

TEST(ScFans, JinGouDiaoWithFourMeldsAndASingleTile) {
    TableState s = scTable({"s5", "m111 m222 m333 m44 m57", "m111 m222 m333 m44 m68", "m666 m777 m888 m99 m15"}, 1, "p1 p2");
    // None of the pungs is in circles, the missing suit; one that was would block the win whatever
    // its shape. The melds leave only the pair of s5 to be completed by hand.
    for (const char* t : {"m1", "m4", "s9", "m7"})
        s.melds[0].push_back(Meld{kPung, std::vector<int>(3, mjTile(t)), 1});
    const WinCheck check = checkWin(s, 0, mjTile("s5"), WinContext{});
    ASSERT_TRUE(check.ok);
    EXPECT_EQ(testutil::mjFanText(check.fans, "fan.sc."), "duiDuiHu 2, jinGouDiao 3");
}

// A winner of -1 stands for a washed-out hand. Neither that nor a win by the dealer keeps the
// deal, and after seat 3 it comes back to seat 0.
TEST(ScDealer, TheDealAlwaysPassesOn) {
    for (int dealer = 0; dealer < 4; ++dealer)
        for (int winner : {-1, 0, dealer})
            EXPECT_EQ(nextDealer(dealer, winner, winner < 0), (dealer + 1) % 4);
}

// ---- computer discard ----------------------------------------------------------

TEST(ScAi, DiscardChoice) {
    struct Case {
        const char* hand;
        int que;
        const char* expected;
    };
    // In the first row p1, p5 and p9 are equally alone, so the middle one goes. In the second p3
    // goes although p9 is the lone tile: among missing-suit tiles, connected ones are given up
    // first. In the third no circles are left and the order turns round: m9 has no neighbour,
    // while s5 is close to s3.
    const Case cases[] = {
        // Missing-suit tiles first: the most connected, then the most central.
        {"m123 m456 s789 s23 p1 p5 p9", 2, "p5"},
        {"m123 m456 s789 s2 p123 p9", 2, "p3"},
        // Then the loneliest tile, terminals before middle tiles.
        {"m123 m456 s789 s23 s5 m9", 2, "m9"},
    };
    for (const Case& c : cases) {
        TableState s = scTable({c.hand, "", "", ""}, 0, "");
        s.queSuit[0] = c.que;
        EXPECT_EQ(chooseAiDiscard(s, 0), mjTile(c.expected)) << c.hand;
    }
    // An empty hand gives -1, which is no tile, so a caller has to expect it.
    TableState empty;
    empty.queSuit = {2, 2, 2, 2};
    EXPECT_EQ(chooseAiDiscard(empty, 1), -1);
}

// ---- soak -----------------------------------------------------------------------

TEST(ScSoak, BothModesStaySound) {
    // Only whether the variable is set matters, not its value. By default the two modes and three
    // seeds make 24 hands, with it 720.
    const int hands = std::getenv("ORINVALE_SOAK") ? 120 : 4;
    for (bool river : {false, true}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            // Scores and dealer carry over from hand to hand within a run and start afresh for
            // each mode and seed.
            std::array<int, kSeats> scores{};
            int dealer = 0;
            for (int hand = 0; hand < hands; ++hand) {
                SCOPED_TRACE(std::string(river ? "river" : "battle") + " seed " + std::to_string(seed) + " hand " +
                             std::to_string(hand));
                // The multiplier keeps the seeds of the runs apart, as a run has at most 120
                // hands. Repeating one failing hand alone also needs its dealer and scores, which
                // come from the hands before it.
                TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores, river);
                const int before = std::accumulate(scores.begin(), scores.end(), 0);
                int steps = 0;
                while (!s.handOver) {
                    ASSERT_LT(++steps, 600) << "the hand does not end";
                    ASSERT_TRUE(autoStep(s)) << "refused autoplay action";
                    ASSERT_EQ(tableInvariant(s), "");
                    // Every payment only moves points between seats, so the sum must match the
                    // start of the hand after every step, not just at its end.
                    ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                    for (int seat = 0; seat < 4; ++seat) {
                        const auto i = static_cast<std::size_t>(seat);
                        // Only the three suits are in play, ids 0 to 26; an honour or flower in a
                        // hand, river or meld means a tile was made up on the way.
                        for (int t : s.hands[i]) ASSERT_TRUE(t >= 0 && t < 27);
                        for (int t : s.rivers[i]) ASSERT_TRUE(t >= 0 && t < 27);
                        for (const Meld& m : s.melds[i])
                            for (int t : m.tiles) ASSERT_TRUE(t >= 0 && t < 27);
                    }
                }
                ASSERT_TRUE(s.resultTaken);
                // A hand is washed out exactly when nobody has won; even one win in blood battle
                // before the wall runs out makes it a won hand.
                ASSERT_EQ(s.wins.empty(), s.washout);
                // Blood river has no such limit, because one seat can win several times.
                if (!river) { ASSERT_LE(s.wins.size(), 3u); }
                ASSERT_EQ(s.lastResult.deltas, s.winnerDeltas);
                dealer = nextDealer(dealer, s.winnerSeat, s.washout);
                scores = s.scores;
            }
        }
    }
}

}  // namespace mahjong::sc::rules_test
