// Guizhou scoring: the one fan of real winning hands and the "noDou" rule,
// dou paid for kongs, the turned chicken, and the settlement of one or several
// winners on a discard.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "games/mahjong/gz/gz_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gz::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;
using testutil::mjTiles;

// Builds small tables from tile strings and checks the Guizhou scoring calls on them, from the
// reading of one hand up to the settled scores of four seats. A table from tableOf or twoWaiting
// goes into a settle call, which adds a WinRecord to its wins and moves its scores and drawIndex;
// the tests then read those fields back. The calls change the table in place, so a case that must
// start clean builds its own. Seats start at 1000 points, which makes an expected score 1000 plus
// the deltas of that seat.
int sum(const std::array<int, kSeats>& a) { return std::accumulate(a.begin(), a.end(), 0); }

// A table with the four concealed hands as given and a live wall of
// `wall` (the next draw first).
ScoreTable tableOf(const std::array<const char*, 4>& hands, const char* wall = "p5 m3 s7") {
    // Hands are sorted, but the wall keeps the order of its string because its first tile is the
    // next one drawn.
    ScoreTable t;
    for (std::size_t s = 0; s < 4; ++s) t.hands[s] = mjSorted(hands[s]);
    t.wall = mjTiles(wall);
    t.scores = {1000, 1000, 1000, 1000};
    return t;
}

// One hand and the answer wanted from checkWinHand. A win on a discard has 13 tiles before `win`,
// with a meld or kong counting as three of them; a self-drawn win has the fourteenth tile in
// `concealed` already.
struct FanCase {
    const char* name;
    const char* concealed;
    std::vector<Meld> melds;
    const char* win;  // the discard won on; "" for a self-drawn win held in `concealed`
    WinContext context;
    const char* want;  // "<fan key tail> <value>" or the refusal reason
};

WinContext selfDrawn() {
    WinContext c;
    c.selfDrawn = true;
    return c;
}
WinContext fromTing() {
    WinContext c;
    c.discarderInTing = true;
    return c;
}
WinContext afterKongDraw() {
    WinContext c = selfDrawn();
    c.afterKong = true;
    return c;
}
WinContext robbing() {
    WinContext c;
    c.robKong = true;
    return c;
}

// The table pins three choices. The best reading counts: m1122334455667 with m7 is a flush of runs
// and also seven pairs, and scores 170, not 100. A discarder in ting makes the win a flat 100,
// which saves a plain hand from noDou but lowers the 200 hand. A 10-point hand on a plain discard
// or a robbed kong needs a kong of its own, while the same hand self-drawn passes.
TEST(GzScoring, EveryWinIsWorthOneFanAndSmallDiscardWinsNeedAKong) {
    const std::vector<FanCase> cases{
        {"one-suit seven pairs with four alike", "m1111 2233 4455 6", {}, "m6", {}, "qingLongBei 200"},
        {"the same from a discarder in ting", "m1111 2233 4455 6", {}, "m6", fromTing(), "qingYiSe 100"},
        {"one-suit seven pairs beat the flush reading", "m1122334455667", {}, "m7", {}, "qingQiDui 170"},
        {"one-suit pungs beat the flush runs", "m111 222 333 444 5", {}, "m5", {}, "qingDaDui 150"},
        {"seven pairs with four alike", "m1111 s2233 p44556", {}, "p6", {}, "longQiDui 100"},
        {"a flush of runs", "m123 456 789 234 5", {}, "m5", {}, "qingYiSe 100"},
        {"seven pairs", "m1122 s3344 p55667", {}, "p7", {}, "qiDui 70"},
        {"all pungs need no kong", "m111 s222 p333 444 5", {}, "p5", {}, "daDuiZi 50"},
        {"all pungs with claimed pungs",
         "p333 444 5",
         {mjMeld(kPung, "m111", 1), mjMeld(kPung, "s222", 2)},
         "p5",
         {},
         "daDuiZi 50"},
        {"a plain hand on a discard", "m123 s456 p789 234 5", {}, "p5", {}, "noDou"},
        {"a pung is no kong", "m123 s456 p234 5", {mjMeld(kPung, "p999", 3)}, "p5", {}, "noDou"},
        {"the plain hand self-drawn", "m123 s456 p789 234 55", {}, "", selfDrawn(), "pingHu 10"},
        {"the plain hand from a discarder in ting", "m123 s456 p789 234 5", {}, "p5", fromTing(), "qingYiSe 100"},
        {"the plain hand with a kong", "m123 s456 p234 5", {mjMeld(kConcealedKong, "p9999", 0)}, "p5", {},
         "pingHu 10"},
        {"a win on a kong's replacement draw",
         "m123 s456 p234 55",
         {mjMeld(kConcealedKong, "p9999", 0)},
         "",
         afterKongDraw(),
         "gangShangHu 10"},
        {"a small hand robbing a kong without one", "m123 s456 p789 234 5", {}, "p5", robbing(), "noDou"},
        {"a big hand robbing a kong", "m1122 s3344 p55667", {}, "p7", robbing(), "qiDui 70"},
        {"no shape", "m123 s456 p789 234 5", {}, "p6", selfDrawn(), "notAShape"},
        {"an honour is not a tile of this game", "m123 s456 p789 z11 55", {}, "z1", fromTing(), "notAShape"},
        {"too many tiles", "m123 s456 p789 234 55", {}, "p5", fromTing(), "notAShape"},
    };
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string win = c.win;
        const WinCheck check = checkWinHand(mjSorted(c.concealed), c.melds, win.empty() ? kNoTile : mjTile(win),
                                            c.context);
        // A wrong verdict fails on either path: an unexpected refusal leaves a reason unlike
        // "qiDui 70", and an unexpected win fails on the fan text below.
        if (!check.ok) {
            EXPECT_EQ(check.reason, c.want);
            continue;
        }
        ASSERT_EQ(check.fans.size(), 1u);
        EXPECT_EQ(check.fans[0].key, check.mainFan);
        EXPECT_EQ(check.fans[0].value, check.total);
        // substr(7) drops the seven characters "fan.gz.", so "fan.gz.qiDui" with 70 becomes "qiDui
        // 70".
        EXPECT_EQ(check.mainFan.substr(7) + " " + std::to_string(check.total), c.want);
        EXPECT_EQ(check.grade, check.total >= 50 ? "big" : "small");
    }
}

// With a valid seat this hand is refused as noDou, so badSeat for 4 and -1 shows that the seat is
// judged before the hand.
TEST(GzScoring, BadSeatAndTheDiscardAfterAKong) {
    ScoreTable t = tableOf({"m123 s456 p789 234 5", "", "", ""});
    EXPECT_EQ(checkWin(t, 4, mjTile("p5"), {}).reason, "badSeat");
    EXPECT_EQ(checkWin(t, -1, mjTile("p5"), {}).reason, "badSeat");
    EXPECT_EQ(checkWin(t, 0, mjTile("p5"), {}).reason, "noDou");
    // Nine is the number of different keys that the winning hands in the first test produce. A
    // rule set with one more key fails here until the number is raised.
    EXPECT_EQ(fanKeys().size(), 9u);
}

TEST(GzScoring, DouIsPaidAtOnceAndStandsAfterAWashout) {
    // `other` is the discarder of a claimed kong, or -1. `accepted` is what payDou returns, and it
    // is true even when a claimed kong finds nobody to charge: with `other` at -1, 7 or the
    // claimer itself the deltas stay zero. An unknown kind or a bad seat gives false.
    struct DouCase {
        const char* name;
        int seat;
        int kind;
        int other;
        bool accepted;
        std::array<int, kSeats> delta;
    };
    const std::vector<DouCase> cases{
        {"concealed kong: 20 from each", 1, kDouKindConcealed, -1, true, {-20, 60, -20, -20}},
        {"added kong: 10 from each", 3, kDouKindAdded, -1, true, {-10, -10, -10, 30}},
        {"claimed kong: 10 from the discarder", 2, kDouKindExposed, 0, true, {-10, 0, 10, 0}},
        {"claimed kong with no discarder", 2, kDouKindExposed, -1, true, {0, 0, 0, 0}},
        {"claimed kong from itself", 2, kDouKindExposed, 2, true, {0, 0, 0, 0}},
        {"claimed kong from a seat off the table", 2, kDouKindExposed, 7, true, {0, 0, 0, 0}},
        {"unknown kind", 0, 5, 1, false, {0, 0, 0, 0}},
        {"seat off the table", 4, kDouKindConcealed, -1, false, {0, 0, 0, 0}},
    };
    for (const DouCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreTable t = tableOf({"", "", "", ""});
        EXPECT_EQ(payDou(t, c.seat, c.kind, c.other), c.accepted);
        EXPECT_EQ(t.handDelta, c.delta);
        for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(t.scores[s], 1000 + c.delta[s]);
        // No win: the hand washes out and the dou stays.
        const HandSummary summary = summarizeHand(t);
        EXPECT_TRUE(summary.noWinner);
        EXPECT_EQ(summary.handDelta, c.delta);
        // Dou shows in handDelta alone; winDelta covers what wins have paid.
        EXPECT_EQ(summary.winDelta, (std::array<int, kSeats>{}));
    }
    // Scores stop at the ends of the int range instead of wrapping.
    ScoreTable t = tableOf({"", "", "", ""});
    // Seat 0 has room for 5 more points but is due 60, and seat 1 can lose 5 but owes 20. Plain
    // int addition would overflow here, which is undefined in C++. The other two seats still pay
    // their full 20, so at these limits the four scores no longer balance.
    t.scores = {INT_MAX - 5, INT_MIN + 5, 0, 0};
    ASSERT_TRUE(payDou(t, 0, kDouKindConcealed, -1));
    EXPECT_EQ(t.scores, (std::array<int, kSeats>{INT_MAX, INT_MIN, -20, -20}));
}

TEST(GzScoring, TheChickenIsTheNextRankOfTheFlippedTile) {
    // The rank goes up by one inside its suit, and 9 goes round to 1. The unit of 20 belongs to s9
    // as the flipped tile, not as the chicken: s8 makes s9 the chicken and the unit stays 10.
    struct ChickenCase {
        const char* flipped;
        const char* chicken;
        int unit;
    };
    const std::vector<ChickenCase> cases{
        {"s9", "s1", 20}, {"m9", "m1", 10}, {"p5", "p6", 10}, {"s8", "s9", 10}, {"p9", "p1", 10},
    };
    for (const ChickenCase& c : cases) {
        SCOPED_TRACE(c.flipped);
        ScoreTable t = tableOf({"", "", "", ""}, c.flipped);
        const ChickenDraw d = turnChicken(t);
        EXPECT_EQ(t.drawIndex, 1);
        EXPECT_EQ(d.flippedTile, mjTile(c.flipped));
        EXPECT_EQ(d.chickenTile, mjTile(c.chicken));
        EXPECT_EQ(d.unit, c.unit);
        EXPECT_EQ(d.flippedNineBamboo, std::string(c.flipped) == "s9");
    }
    EXPECT_EQ(chickenTileOf(27), kNoTile);
    EXPECT_EQ(chickenTileOf(-1), kNoTile);

    ScoreTable empty = tableOf({"", "", "", ""}, "m1");
    // In a wall of one tile, drawIndex 1 means nothing is left. The draw then names no tiles,
    // keeps the plain unit of 10 and must not move drawIndex past the end.
    empty.drawIndex = 1;
    const ChickenDraw none = turnChicken(empty);
    EXPECT_EQ(none.flippedTile, kNoTile);
    EXPECT_EQ(none.chickenTile, kNoTile);
    EXPECT_EQ(none.unit, 10);
    EXPECT_EQ(empty.drawIndex, 1);
}

TEST(GzScoring, ChickensArePaidPerCopyAndSixtyForAConcealedKong) {
    // `count` holds the copies in the concealed hand, without those in melds. A concealed kong of
    // the chicken is marked in `kong` and leaves the count at 0, so its tiles are not paid twice.
    struct PayCase {
        const char* name;
        const char* flipped;
        std::array<const char*, 4> hands;
        int meldSeat;  // -1: no meld
        Meld meld;
        std::array<int, kSeats> count;
        std::array<bool, kSeats> kong;
        std::array<int, kSeats> delta;
    };
    // A copy earns one unit from each other seat, so a seat gets unit x (4 x own copies - all
    // copies). With counts 1, 2, 0, 1 and unit 20, seat 1 gets 20 x (8 - 4) = 80, seat 2 pays 20 x
    // 4 = 80, and seats 0 and 3 come out even.
    const std::vector<PayCase> cases{
        {"the 9 of bamboo doubles the 1 of bamboo",
         "s9", {"s1 m23", "s11 p456", "m9", "s1 p2"}, -1, {}, {1, 2, 0, 1}, {}, {0, 80, -80, 0}},
        {"the 9 of characters makes the 1 of characters, single",
         "m9", {"m1 s23", "m11 p456", "p9", "m1 p2"}, -1, {}, {1, 2, 0, 1}, {}, {0, 40, -40, 0}},
        {"a concealed kong of the chicken: 60 from each",
         "m9", {"s23", "p456", "p9", "p2"}, 3, mjMeld(kConcealedKong, "m1111", 3), {}, {false, false, false, true},
         {-60, -60, -60, 180}},
        {"a claimed pung of the chicken pays nothing",
         "m9", {"m1 s23", "p456", "p9", "p2"}, 2, mjMeld(kPung, "m111", 0), {1, 0, 0, 0}, {}, {30, -10, -10, -10}},
        {"nobody holds the chicken", "p6", {"m1 s23", "p456", "p9", "p2"}, -1, {}, {}, {}, {}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreTable t = tableOf(c.hands, c.flipped);
        if (c.meldSeat >= 0) t.melds[static_cast<std::size_t>(c.meldSeat)].push_back(c.meld);
        ChickenDraw chicken = turnChicken(t);
        const std::array<int, kSeats> delta = payChickens(t, chicken);
        EXPECT_EQ(chicken.chickenCount, c.count);
        EXPECT_EQ(chicken.chickenKong, c.kong);
        EXPECT_EQ(delta, c.delta);
        EXPECT_EQ(sum(delta), 0);
    }
    ScoreTable t = tableOf({"m1", "m1", "", ""});
    // Two seats hold m1, yet a draw that was never turned pays nothing. If it were taken for m1,
    // they would gain 20 each.
    ChickenDraw nothing;
    EXPECT_EQ(payChickens(t, nothing), (std::array<int, kSeats>{}));
}

// Seat 0: seven pairs waiting on p7; seat 2: all pungs waiting on p7; seat 1
// discards p7.
ScoreTable twoWaiting() {
    return tableOf({"m1122 s3344 p55667 ", "m456 s456 p123 m89", "m111 s222 p333 444 7", "m1 p9 s5"}, "m2 s5 p8");
}

TEST(GzScoring, ADiscardWinPaysTheFanAndTheChickens) {
    ScoreTable t = twoWaiting();
    t.lastDiscardSeat = 1;
    ASSERT_TRUE(settleSingleWin(t, 0, 1, mjTile("p7"), false, {}));
    ASSERT_EQ(t.wins.size(), 1u);
    const WinRecord& w = t.wins[0];
    EXPECT_EQ(w.mainFan, "fan.gz.qiDui");
    EXPECT_EQ(w.total, 70);
    EXPECT_EQ(w.unit, 70);
    EXPECT_EQ(w.grade, "big");
    EXPECT_EQ(w.from, 1);
    EXPECT_EQ(w.tile, mjTile("p7"));
    // Flipped m2: the chicken is m3, which nobody holds.
    EXPECT_EQ(w.chicken.flippedTile, mjTile("m2"));
    EXPECT_EQ(w.chicken.chickenTile, mjTile("m3"));
    EXPECT_EQ(w.delta, (std::array<int, kSeats>{70, -70, 0, 0}));
    EXPECT_EQ(t.scores, (std::array<int, kSeats>{1070, 930, 1000, 1000}));
    EXPECT_EQ(w.scoresAfter, t.scores);
    EXPECT_EQ(t.drawIndex, 1);
    EXPECT_FALSE(t.multiWin);
}

// The surcharge equals what the kong earned its owner in dou: 20 from three seats is 60 for
// ankong, 10 from three is 30 for jiakong, and a claimed kong brought 10. It passes between winner
// and discarder on top of the fan, so 70 becomes 130 after an ankong.
TEST(GzScoring, ADiscardRightAfterTheDiscardersOwnKongCostsMore) {
    struct SurchargeCase {
        const char* kind;
        int surcharge;
    };
    for (const SurchargeCase& c : std::vector<SurchargeCase>{{"ankong", 60}, {"jiakong", 30}, {"kong", 10}, {"", 0}}) {
        SCOPED_TRACE(c.kind);
        ScoreTable t = twoWaiting();
        t.lastDiscardSeat = 1;
        t.kongDiscardSeat = 1;
        t.lastKongKind[1] = c.kind;
        ASSERT_TRUE(settleSingleWin(t, 0, 1, mjTile("p7"), false, {}));
        EXPECT_EQ(t.wins[0].kongDiscardSurcharge, c.surcharge);
        EXPECT_EQ(t.wins[0].delta, (std::array<int, kSeats>{70 + c.surcharge, -70 - c.surcharge, 0, 0}));
    }
    // The kong was another seat's: no surcharge.
    ScoreTable t = twoWaiting();
    t.lastDiscardSeat = 1;
    t.kongDiscardSeat = 3;
    // Seat 1 still has an ankong on record, but kongDiscardSeat names seat 3. The stored kind
    // alone does not cause a surcharge.
    t.lastKongKind[1] = "ankong";
    ASSERT_TRUE(settleSingleWin(t, 0, 1, mjTile("p7"), false, {}));
    EXPECT_EQ(t.wins[0].kongDiscardSurcharge, 0);
}

TEST(GzScoring, SelfDrawnAndRobbedWinsArePaidByEveryOtherSeat) {
    ScoreTable t = tableOf({"m1122 s3344 p556677", "", "", ""}, "m6 s1");
    t.lastDraw = mjTile("p7");
    // For a self-drawn win `from` is the winner and no tile is passed in, so the record takes its
    // tile from lastDraw.
    ASSERT_TRUE(settleSingleWin(t, 0, 0, kNoTile, true, selfDrawn()));
    const WinRecord& w = t.wins[0];
    EXPECT_TRUE(w.selfDrawn);
    EXPECT_EQ(w.from, 0);
    EXPECT_EQ(w.tile, mjTile("p7"));
    // Flipped m6: the chicken m7 is nowhere.
    EXPECT_EQ(w.delta, (std::array<int, kSeats>{210, -70, -70, -70}));

    ScoreTable r = tableOf({"m1122 s3344 p55667", "", "", ""}, "s6");
    // `from` records the robbed seat 2, but all three others pay the 70, unlike on a plain
    // discard.
    ASSERT_TRUE(settleSingleWin(r, 0, 2, mjTile("p7"), false, robbing()));
    EXPECT_EQ(r.wins[0].from, 2);
    // Flipped s6: the chicken s7 is nowhere.
    EXPECT_EQ(r.wins[0].delta, (std::array<int, kSeats>{210, -70, -70, -70}));
}

TEST(GzScoring, NoChickenWhenTheWinTakesTheLastTile) {
    // Seats 0 and 1 both hold p7, so flipping the p6 after all would make p7 the chicken and
    // change the deltas.
    ScoreTable t = tableOf({"m1122 s3344 p556677", "p77", "", ""}, "m6 p6");
    t.drawIndex = 2;  // the live wall is exhausted
    t.lastDraw = mjTile("p7");
    WinContext c = selfDrawn();
    c.lastTile = true;
    ASSERT_TRUE(settleSingleWin(t, 0, 0, kNoTile, true, c));
    EXPECT_EQ(t.wins[0].chicken.flippedTile, kNoTile);
    EXPECT_EQ(t.wins[0].chicken.chickenTile, kNoTile);
    EXPECT_EQ(t.wins[0].delta, (std::array<int, kSeats>{210, -70, -70, -70}));
    EXPECT_EQ(t.drawIndex, 2);
}

TEST(GzScoring, ARefusedWinTurnsNoChickenAndChangesNothing) {
    ScoreTable t = tableOf({"m123 s456 p789 234 5", "m123 s456 p789 234 5", "m1", "m2"}, "m6");
    t.lastDiscardSeat = 2;
    const ScoreTable before = t;
    const auto unchanged = [&] {
        EXPECT_EQ(t.drawIndex, before.drawIndex);
        EXPECT_EQ(t.scores, before.scores);
        EXPECT_TRUE(t.wins.empty());
        EXPECT_FALSE(t.multiWin);
    };
    // Both waits are small hands without a kong: "noDou".
    EXPECT_FALSE(settleDiscardWins(t, {{0, {}}, {1, {}}}, 2, mjTile("p5")));
    unchanged();
    EXPECT_FALSE(settleSingleWin(t, 0, 2, mjTile("p5"), false, {}));
    unchanged();
    EXPECT_FALSE(settleDiscardWins(t, {}, 2, mjTile("p5")));
    unchanged();
    // The discarder cannot win its own discard; a win from nobody is no win.
    EXPECT_FALSE(settleDiscardWins(t, {{2, fromTing()}}, 2, mjTile("p5")));
    // fromTing() would make this p5 a 100-point win for seat 0, so the refusals come from the
    // seats: the winner as its own discarder, nobody as discarder, and a winner off the table.
    EXPECT_FALSE(settleSingleWin(t, 0, 0, mjTile("p5"), false, fromTing()));
    EXPECT_FALSE(settleSingleWin(t, 0, -1, mjTile("p5"), false, fromTing()));
    EXPECT_FALSE(settleSingleWin(t, 5, 2, mjTile("p5"), false, fromTing()));
    unchanged();
}

TEST(GzScoring, SeveralWinnersOnOneDiscardAreEachSettledWithTheChickens) {
    // Flipped p6: the chicken is p7, held once by seats 0, 2 and 3 (the
    // discard won on does not count).
    ScoreTable t = twoWaiting();
    t.hands[3] = mjSorted("p7 m1");
    t.wall = mjTiles("p6 m2");
    t.lastDiscardSeat = 1;
    // Seat 0 first, then the computer seats in turn order; a repeated claim
    // and a claim that cannot win are passed over.
    const std::vector<WinClaim> claims{{0, {}}, {2, {}}, {0, {}}, {3, {}}};
    ASSERT_TRUE(settleDiscardWins(t, claims, 1, mjTile("p7")));
    ASSERT_EQ(t.wins.size(), 2u);
    EXPECT_TRUE(t.multiWin);
    EXPECT_EQ(t.drawIndex, 1);  // one chicken for the discard

    const WinRecord& first = t.wins[0];
    const WinRecord& second = t.wins[1];
    EXPECT_EQ(first.seat, 0);
    EXPECT_EQ(second.seat, 2);
    EXPECT_EQ(first.mainFan, "fan.gz.qiDui");
    EXPECT_EQ(second.mainFan, "fan.gz.daDuiZi");
    EXPECT_EQ(first.chicken, second.chicken);
    EXPECT_EQ(first.chicken.chickenCount, (std::array<int, kSeats>{1, 0, 1, 1}));
    // The chickens are paid once per win.
    const std::array<int, kSeats> chickens{10, -30, 10, 10};
    // Seat 0 gets 70 + 10 = 80 and seat 1 loses 70 + 30 = 100. In the second win seat 2 gets 50 +
    // 10 = 60 and seat 1 loses 80.
    EXPECT_EQ(first.delta, (std::array<int, kSeats>{70 + chickens[0], -70 + chickens[1], chickens[2], chickens[3]}));
    EXPECT_EQ(second.delta, (std::array<int, kSeats>{chickens[0], -50 + chickens[1], 50 + chickens[2], chickens[3]}));
    EXPECT_EQ(sum(first.delta), 0);
    EXPECT_EQ(sum(second.delta), 0);
    EXPECT_EQ(second.scoresAfter, t.scores);

    const HandSummary summary = summarizeHand(t);
    EXPECT_FALSE(summary.noWinner);
    EXPECT_TRUE(summary.multiWin);
    // The summary names the winner settled last, with its fan, while its winDelta covers both
    // wins: seat 1 stands at -100 - 80 = -180.
    EXPECT_EQ(summary.winner, 2);
    EXPECT_EQ(summary.from, 1);
    EXPECT_EQ(summary.mainFan, "fan.gz.daDuiZi");
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(summary.winDelta[s], first.delta[s] + second.delta[s]);
        EXPECT_EQ(summary.scores[s], 1000 + summary.winDelta[s]);
    }
}

TEST(GzScoring, ComputerWinClaimsFollowTheDiscarderInTurnOrder) {
    // Seats 0, 1 and 3 all wait on p5 with a plain hand; seat 2 discards it.
    ScoreTable t = tableOf({"m123 s456 p789 234 5", "m123 s456 p789 234 5", "m1", "m789 s789 p234 666 5"}, "m5");
    t.lastDiscardSeat = 2;
    EXPECT_TRUE(collectWinClaims(t, 2, mjTile("p5"), false).empty());  // small hands without a kong
    // Turn order after seat 2 is 3, 0, 1; the collected claims leave seat 0 out, so 3 and 1
    // remain. This local name hides the helper fromTing() for the rest of the test.
    const std::vector<WinClaim> fromTing = collectWinClaims(t, 2, mjTile("p5"), true);
    ASSERT_EQ(fromTing.size(), 2u);
    EXPECT_EQ(fromTing[0].seat, 3);
    EXPECT_EQ(fromTing[1].seat, 1);
    EXPECT_TRUE(fromTing[0].context.discarderInTing);
    EXPECT_TRUE(collectWinClaims(t, 9, mjTile("p5"), true).empty());

    // Seat 0 first, then the computer seats: three wins, each a 100 flush
    // (the chicken, m6, is nowhere).
    std::vector<WinClaim> claims{{0, fromTing[0].context}};
    claims.insert(claims.end(), fromTing.begin(), fromTing.end());
    ASSERT_TRUE(settleDiscardWins(t, claims, 2, mjTile("p5")));
    ASSERT_EQ(t.wins.size(), 3u);
    EXPECT_EQ(t.wins[0].seat, 0);
    EXPECT_EQ(t.wins[1].seat, 3);
    EXPECT_EQ(t.wins[2].seat, 1);
    for (const WinRecord& w : t.wins) EXPECT_EQ(w.mainFan, "fan.gz.qingYiSe");
    EXPECT_EQ(t.scores[2], 1000 - 300);
}

}  // namespace mahjong::gz::scoring_test
