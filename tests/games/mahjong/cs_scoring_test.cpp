// Changsha scoring: real hands through the win check (2-5-8 pair rule, big
// hus, seven pairs, the choice among readings), the opening small wins, the
// bird, the payment table, declarations with one or several winners, the
// hand's result fields and the next dealer.
#include <gtest/gtest.h>

#include <numeric>

#include "games/mahjong/cs/cs_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::cs::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

// Checks Changsha scoring from the bottom up: reading a hand, naming its wins, finding the bird,
// pricing the payments, then settling claims into scores and a hand outcome. Small builders turn
// tile text into hands, walls and claims, and most tests run a table of cases through one
// function. The later tests pass the same wall and scores into declareWins, which changes both in
// place, so they check what was left alone as well as what moved. Expected fan lists are compared
// in order, not as sets.
std::string keysText(const std::vector<FanEntry>& fans) {
    std::string out;
    for (const FanEntry& f : fans) {
        if (!out.empty()) out += ",";
        // Only the seven characters of "fan.cs." are cut; a key with another prefix stays whole
        // and fails the comparison.
        out += f.key.rfind("fan.cs.", 0) == 0 ? f.key.substr(7) : f.key;
        // Every fan list turned into text is also checked here: Changsha fans carry no value or
        // text of their own, since payment depends on the counts of big and small wins.
        EXPECT_EQ(f.value, 0);
        EXPECT_TRUE(f.text.empty());
    }
    return out;
}

SeatTiles hand(const char* concealed, std::vector<Meld> melds = {}) { return SeatTiles{mjSorted(concealed), std::move(melds)}; }

// The bird is taken from the back of the wall, so only the last tile matters and the rest is
// filler. The size must be at least 1, because back() needs an element.
std::vector<int> stackedWall(int size, int last) {
    std::vector<int> wall(static_cast<std::size_t>(size), mjTile("m1"));
    wall.back() = last;
    return wall;
}

// One row for checkWin. On failure, want holds the reason, category is empty and units is 0. On
// success, units is 1 for a small win, or the number of big hus.
struct CheckCase {
    const char* name;
    const char* concealed;  // 14 tiles for a self-drawn win, else 13
    std::vector<Meld> melds;
    const char* win;  // "" self-drawn
    WinContext context;
    const char* want;  // fan keys, or the failure reason
    const char* category;
    int units;
};

TEST(ChangshaScoring, WinChecksOfRealHands) {
    WinContext last;
    last.selfDrawn = true;
    last.lastTile = true;
    WinContext robbed;
    robbed.robKong = true;
    WinContext kongDraw;
    kongDraw.selfDrawn = true;
    kongDraw.kongDraw = true;
    WinContext kongDiscard;
    kongDiscard.kongDiscard = true;
    // The same plain hand with a pair of threes comes back under several contexts: it fails as
    // pairRoot alone, and wins once the last tile, a robbed kong or a kong replacement makes it a
    // big hu.
    const std::vector<CheckCase> cases{
        {"plain win without a 2-5-8 pair", "m123456789 s111 p33", {}, "", {}, "pairRoot", "", 0},
        {"plain win on a pair of fives", "m123456789 s111 p5", {}, "p5", {}, "pingHu", "small", 1},
        {"one suit wins on any pair", "m123456789 m222 m33", {}, "", {}, "qingYiSe", "big", 1},
        {"seven pairs, one tile four times", "m1111 s33 s66 p22 p44 p99", {}, "", {}, "haoHuaQiXiaoDui", "big", 1},
        {"seven pairs of mixed suits", "m11 m77 s33 s66 p22 p44 p99", {}, "", {}, "qiXiaoDui", "big", 1},
        {"all 2-5-8 pungs", "m222 m555 s888 p222 p5", {}, "p5", {}, "pengPengHu,jiangJiangHu", "big", 2},
        {"last tile keeps a plain pair", "m123456789 s111 p33", {}, "", last, "haiDiLaoYue", "big", 1},
        {"robbing a kong", "m123456789 s111 p3", {}, "p3", robbed, "qiangGangHu", "big", 1},
        {"self-drawn on a kong replacement", "m123456789 s111 p33", {}, "", kongDraw, "gangKai", "big", 1},
        {"on the discard after a kong replacement", "m123456789 s111 p3", {}, "p3", kongDiscard, "gangShangPao",
         "big", 1},
        {"all melded, won on the pair",
         "s7",
         {mjMeld(kChow, "m123", 3), mjMeld(kPung, "p999", 2), mjMeld(kChow, "s123", 3), mjMeld(kPung, "m444", 1)},
         "s7",
         {},
         "quanQiuRen",
         "big",
         1},
        {"all melded but one concealed kong",
         "s7",
         {mjMeld(kChow, "m123", 3), mjMeld(kConcealedKong, "p9999", 0), mjMeld(kChow, "s123", 3),
          mjMeld(kPung, "m444", 1)},
         "s7",
         {},
         "pairRoot",
         "",
         0},
        {"no shape", "m1245789 s11357 p9", {}, "p9", {}, "notAShape", "", 0},
        {"the later reading with more big hus", "m222333444 m55 p888", {}, "", {}, "pengPengHu", "big", 1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        WinContext context = c.context;
        // An empty win tile means self-drawn, and a context already marked self-drawn keeps its
        // flag.
        context.selfDrawn = std::string(c.win).empty() || context.selfDrawn;
        // A self-drawn hand already holds its 14th tile, so passing the tile again would count it
        // twice.
        const int tile = context.selfDrawn ? kNoTile : mjTile(c.win);
        const WinCheck check = checkWin(hand(c.concealed, c.melds), 1, tile, context);
        EXPECT_EQ(check.ok ? keysText(check.fans) : check.reason, c.want);
        EXPECT_EQ(check.category, c.category);
        EXPECT_EQ(check.fanTotal, c.units);
    }
}

WinContext selfDrawnWin() {
    WinContext context;
    context.selfDrawn = true;
    return context;
}

TEST(ChangshaScoring, ChosenReadingAndBadSeat) {
    // The lowest pair gives a plain reading first: m22 with 234, 345, 345 and p888. The pungs with
    // a pair of m5 come later but hold one big hu, so they must replace it.
    const WinCheck pungs = checkWin(hand("m222333444 m55 p888"), 0, kNoTile, selfDrawnWin());
    ASSERT_TRUE(pungs.ok);
    EXPECT_EQ(pungs.pair, mjTile("m5"));
    EXPECT_EQ(pungs.bigCount, 1);
    // Equal big-hu counts keep the earlier reading: the pung branch of the lowest pair.
    const WinCheck plain = checkWin(hand("m111222333 s55 p789"), 0, kNoTile, selfDrawnWin());
    ASSERT_TRUE(plain.ok);
    // m111222333 is three pungs or three 123 chows. With p789 in the hand neither reading has a
    // big hu, so the tie decides.
    EXPECT_FALSE(plain.shapes.front().isChow);
    // This hand would win on p5, so only the seat can be the reason. Valid seats are 0 to 3.
    EXPECT_EQ(checkWin(hand("m123456789 s111 p5"), 4, mjTile("p5"), {}).reason, "badSeat");
    EXPECT_EQ(checkOpeningWin(hand("m1111 s234"), -1, {}).reason, "badSeat");
}

TEST(ChangshaScoring, DecomposeWaitsAndWinningTiles) {
    // Seven pairs that are also a standard hand: the standard readings first.
    const std::vector<Decomposition> readings = decompose(hand("m112233 s445566 p55"), kNoTile);
    // Stops the test before back() is used on a list that is too short.
    ASSERT_GE(readings.size(), 2u);
    EXPECT_EQ(readings.back().readingKind, kSevenPairsReading);
    for (std::size_t i = 0; i + 1 < readings.size(); ++i) EXPECT_EQ(readings[i].readingKind, kStandardReading);

    EXPECT_EQ(waitingTiles(hand("m123456789 s111 p5")), std::vector<int>{mjTile("p5")});
    // waitingTiles asks only whether a tile completes a shape; evaluateWinningTile also applies
    // the win rules. Both agree here because a pair of fives is allowed.
    EXPECT_EQ(evaluateWinningTile(hand("m123456789 s111 p5")), std::vector<int>{mjTile("p5")});
    // A plain wait on a pair of threes: a shape, but never a win.
    EXPECT_EQ(waitingTiles(hand("m123456789 s111 p3")), std::vector<int>{mjTile("p3")});
    EXPECT_TRUE(evaluateWinningTile(hand("m123456789 s111 p3")).empty());
    const TileHint hint = winningTileHint(hand("m123456789 s111 p5"));
    EXPECT_TRUE(hint.found);
    EXPECT_EQ(hint.tile, mjTile("p5"));
    EXPECT_EQ(hint.bestTotal, 1);
    EXPECT_EQ(keysText(hint.fans), "pingHu");
    EXPECT_FALSE(winningTileHint(hand("m123456789 s111 p3")).found);
    // Declared melds count toward the four sets.
    const SeatTiles melded = hand("m123 m456 s78 p55", {mjMeld(kPung, "p999", 2)});
    // Ten concealed tiles and one pung stand for 13. The pair and two chows are complete, so s78
    // waits at both ends.
    EXPECT_EQ(waitingTiles(melded), (std::vector<int>{mjTile("s6"), mjTile("s9")}));
}

TEST(ChangshaScoring, OpeningSmallWins) {
    struct Case {
        const char* hand;
        std::vector<std::string> want;
    };
    // The first hand has no 2, 5 or 8 (banBanHu) and two triplets (liuLiuShun); the second also
    // lacks circles, which adds queYiSe. An empty hand has no 2, 5 or 8 and no suits either, yet
    // must report nothing.
    const std::vector<Case> cases{
        {"m111 s333 p4679 m9 s6 m4", {"fan.cs.banBanHu", "fan.cs.liuLiuShun"}},
        {"m111 s333 m4679 s9 s6 s4", {"fan.cs.banBanHu", "fan.cs.queYiSe", "fan.cs.liuLiuShun"}},
        {"m2222 s345 p567 m89 s9", {"fan.cs.siXi"}},
        // Four of a kind is not a triplet for the two-triplets win.
        {"m2222 s333 p567 m89 s9", {"fan.cs.siXi"}},
        {"m234 s234 p234 m567 p5", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(openingSmallWins(mjSorted(c.hand)), c.want);
    }
    const WinCheck none = checkOpeningWin(hand("m234 s234 p234 m567 p5"), 2, {});
    EXPECT_EQ(none.reason, "noInitial");
    // A dealt hand of 2s, 5s and 8s only is paid as a big win.
    const WinCheck big = checkOpeningWin(hand("m2222 m555 s88 p258 p2"), 2, {});
    ASSERT_TRUE(big.ok);
    // m2222 still earns siXi, listed after the big hu, but the category follows the big one.
    EXPECT_EQ(keysText(big.fans), "jiangJiangHu,siXi");
    EXPECT_EQ(big.category, "big");
}

TEST(ChangshaScoring, BirdSeats) {
    // The bird counts from the given seat, with rank 1 on that seat and the suit ignored: (seat +
    // rank - 1) mod 4. From seat 2, a 5 gives 6 mod 4 = 2 and an 8 gives 9 mod 4 = 1.
    EXPECT_EQ(birdSeat(2, mjTile("s5")), 2);
    EXPECT_EQ(birdSeat(2, mjTile("p8")), 1);
    EXPECT_EQ(birdSeat(0, mjTile("m1")), 0);
    EXPECT_EQ(birdSeat(0, mjTile("m2")), 1);
    EXPECT_EQ(birdSeat(3, mjTile("p7")), 1);
    EXPECT_EQ(birdSeat(1, kNoTile), -1);

    std::vector<int> wall = stackedWall(60, mjTile("p8"));
    EXPECT_EQ(catchBird(wall, 53, 0), (Bird{mjTile("p8"), 3}));
    EXPECT_EQ(wall.size(), 59u);
    // The live wall used up: no bird, nothing taken.
    EXPECT_EQ(catchBird(wall, 59, 0), Bird{});
    EXPECT_EQ(wall.size(), 59u);
}

TEST(ChangshaScoring, PaymentTable) {
    struct Case {
        const char* name;
        int dealer, winner, from;
        bool selfDrawn, big;
        int bigCount, smallCount;
        std::vector<Payment> want;
    };
    // A self-drawn small win costs each payer 10 per opening win, and a count of 0 is still paid
    // as one. A self-drawn big win costs 30 per big hu. The dealer's part adds 10 once, whether
    // paying or collecting: two big hus by the dealer cost 2 * 30 + 10 = 70 each. On a discard
    // only the discarder pays.
    const std::vector<Case> cases{
        {"small self-drawn, seat 0 deals", 0, 1, 1, true, false, 0, 0, {{0, 20}, {2, 10}, {3, 10}}},
        {"big self-drawn by the dealer, two big hus", 2, 2, 2, true, true, 2, 0, {{0, 70}, {1, 70}, {3, 70}}},
        {"two opening small wins", 0, 1, 1, true, false, 0, 2, {{0, 30}, {2, 20}, {3, 20}}},
        {"small on a discard", 0, 2, 3, false, false, 0, 0, {{3, 10}}},
        {"small on the dealer's discard", 3, 2, 3, false, false, 0, 0, {{3, 20}}},
        {"big on a discard, two big hus", 0, 2, 3, false, true, 2, 0, {{3, 90}}},
        {"big on a discard to the dealer", 2, 2, 1, false, true, 1, 0, {{1, 70}}},
        {"a discard from the winner itself", 0, 2, 2, false, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(winPayments(c.dealer, c.winner, c.from, c.selfDrawn, c.big, c.bigCount, c.smallCount), c.want);
    }
}

WinClaim claimOf(int seat, int from, const char* concealed, const char* tile, WinContext context = {}) {
    WinClaim c;
    c.seat = seat;
    c.fromSeat = from;
    // A claim whose source is its own seat is self-drawn. The context is passed on as given, so
    // the claim's flag is what tells settleWin that everybody pays.
    c.selfDrawn = seat == from;
    c.tile = std::string(tile).empty() ? kNoTile : mjTile(tile);
    c.context = std::move(context);
    c.hand = hand(concealed);
    return c;
}

TEST(ChangshaScoring, SettlementsWithTheBird) {
    struct Case {
        const char* name;
        WinClaim claim;
        int dealer;
        Bird bird;
        std::array<int, 4> deltas;
        int points;
        std::array<bool, 4> hits;
    };
    WinContext opening;
    // Opening keys make the claim an opening win, settled on its small wins without a complete
    // hand. Two keys cost 20 each, and 30 for the dealer.
    opening.openingKeys = {"fan.cs.siXi", "fan.cs.liuLiuShun"};
    WinContext last;
    last.lastTile = true;
    // A bird on a payer doubles that payment alone; a bird on the winner doubles them all, turning
    // 90 into 180. The hits mark payers whose payment was doubled, never the winner.
    const std::vector<Case> cases{
        {"small self-drawn, bird on a payer", claimOf(1, 1, "m123456789 s111 p55", "p5"), 0, Bird{mjTile("m4"), 3},
         {-20, 50, -10, -20}, 20, {false, false, false, true}},
        {"big on a discard, bird on the winner", claimOf(2, 3, "m222 m555 s888 p222 p5", "p5"), 0,
         Bird{mjTile("p3"), 2}, {0, 0, 180, -180}, 90, {false, false, false, true}},
        {"opening small wins of a computer seat", claimOf(1, 1, "m2222 s333 s777 p56 m9", "", opening), 0, Bird{},
         {-30, 70, -20, -20}, 30, {}},
        {"self-drawn on the last tile, pair of threes", claimOf(3, 3, "m123456789 s111 p33", "p3", last), 1, Bird{},
         {-30, -40, -30, 100}, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 100 shows that the settlement adds to the scores instead of overwriting
        // them.
        std::array<int, 4> scores{100, 100, 100, 100};
        const std::optional<WinRecord> record = settleWin(c.claim, c.dealer, c.bird, scores);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->deltas, c.deltas);
        // Points are taken before the bird doubles anything, and match the first payer's amount:
        // 90 where 180 changes hands, and 30 in the last case although the dealer pays 40.
        EXPECT_EQ(record->points, c.points);
        EXPECT_EQ(record->birdHits, c.hits);
        EXPECT_EQ(record->birdTile, c.bird.tile);
        EXPECT_EQ(std::accumulate(record->deltas.begin(), record->deltas.end(), 0), 0);
        for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(scores[s], 100 + c.deltas[s]);
        EXPECT_EQ(record->scoresAfter, scores);
        // A self-drawn win names the winner as its own source.
        EXPECT_EQ(record->fromSeat, c.claim.selfDrawn ? c.claim.seat : c.claim.fromSeat);
        EXPECT_EQ(record->tile, c.claim.tile);
    }
}

TEST(ChangshaScoring, FailedClaimTakesNoBirdAndChangesNothing) {
    std::vector<int> wall = stackedWall(60, mjTile("s5"));
    std::array<int, 4> scores{10, 20, 30, 40};
    // A plain win whose pair is a three: the settlement fails, so the wall keeps its last tile.
    const Declaration d =
        declareWins({claimOf(1, 0, "m123456789 s111 p3", "p3")}, 0, wall, 53, scores);
    EXPECT_FALSE(d.settled);
    EXPECT_TRUE(d.records.empty());
    EXPECT_EQ(wall.size(), 60u);
    EXPECT_EQ(scores, (std::array<int, 4>{10, 20, 30, 40}));
    // An empty list of claims is treated like a failed one: not settled, and no tile taken.
    EXPECT_FALSE(declareWins({}, 0, wall, 53, scores).settled);
    EXPECT_EQ(wall.size(), 60u);
}

TEST(ChangshaScoring, TwoWinnersOnOneDiscardShareOneBird) {
    std::vector<int> wall = stackedWall(60, mjTile("m3"));  // points to the seat opposite the dealer
    std::array<int, 4> scores{};
    const std::vector<WinClaim> claims{
        claimOf(1, 0, "m123456789 s111 p5", "p5"),
        claimOf(2, 0, "m123 m555 s456 s789 p5", "p5"),
        claimOf(3, 0, "m123456789 s111 p3", "p5"),  // cannot win on it: settles nothing
    };
    // The third claim holds p3 and p5, which make no pair. It is dropped without stopping the
    // other two, and multiWin counts only the wins that settled.
    const Declaration d = declareWins(claims, 0, wall, 53, scores);
    ASSERT_TRUE(d.settled);
    EXPECT_TRUE(d.multiWin);
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(wall.size(), 59u);
    EXPECT_EQ(d.bird, (Bird{mjTile("m3"), 2}));
    EXPECT_EQ(d.records[0].birdTile, d.records[1].birdTile);
    // The bird is on seat 2, neither winner nor payer of this win, so the dealer pays the plain 10
    // + 10 = 20.
    EXPECT_EQ(d.records[0].deltas, (std::array<int, 4>{-20, 20, 0, 0}));
    EXPECT_EQ(d.records[1].deltas, (std::array<int, 4>{-40, 0, 40, 0}));  // doubled: the bird is on the winner
    EXPECT_EQ(scores, (std::array<int, 4>{-60, 20, 40, 0}));

    const HandOutcome out = handOutcome(d.records, d.multiWin);
    EXPECT_FALSE(out.washout);
    EXPECT_TRUE(out.multiWin);
    // One seat stands for the hand although two won, so multiWin must be read before relying on
    // it.
    EXPECT_EQ(out.winnerSeat, 2);
    EXPECT_EQ(out.winnerSource, 0);
    EXPECT_EQ(out.winnerDeltas, (std::array<int, 4>{-60, 20, 40, 0}));
    // Hits are merged over the records: seat 0 was doubled only in the second win.
    EXPECT_EQ(out.birdHits, (std::array<bool, 4>{true, false, false, false}));
    // Dealer 1 is passed on purpose: keeping the deal would give 1 and passing it on 2, so 0 can
    // only come from the discarder.
    EXPECT_EQ(nextDealer(1, out.winnerSeat, out.washout, out.multiWin, out.winnerSource), 0);

    const HandOutcome washout = handOutcome({}, false);
    EXPECT_TRUE(washout.washout);
    EXPECT_EQ(washout.winnerSeat, -1);
    EXPECT_EQ(washout.winnerBirdSeat, -1);
}

TEST(ChangshaScoring, WinWithTheWallUsedUpCatchesNoBird) {
    std::vector<int> wall = stackedWall(60, mjTile("m1"));
    std::array<int, 4> scores{};
    WinContext last;
    last.lastTile = true;
    // A draw index equal to the wall's size leaves no bird. The m1 at the back would have pointed
    // to seat 0, the winner, and doubled the 40 from each seat.
    const Declaration d = declareWins({claimOf(0, 0, "m123456789 s111 p33", "p3", last)}, 0, wall, 60, scores);
    ASSERT_TRUE(d.settled);
    EXPECT_EQ(d.bird, Bird{});
    EXPECT_EQ(d.records[0].birdSeat, -1);
    EXPECT_EQ(d.records[0].deltas, (std::array<int, 4>{120, -40, -40, -40}));
    EXPECT_EQ(wall.size(), 60u);
}

TEST(ChangshaScoring, NextDealer) {
    struct Case {
        int dealer, winner;
        bool keep, multiWin;
        int source, want;
    };
    // Several winners hand the deal to the discarder. Otherwise a winning dealer or a kept deal
    // stays put, and any other win passes it to the next seat, not to the winner: dealer 2 with
    // winner 1 gives 3, and dealer 3 wraps round to 0.
    const std::vector<Case> cases{
        {2, 1, false, true, 3, 3}, {2, 2, false, false, -1, 2}, {2, 1, false, false, 0, 3},
        {2, -1, true, false, -1, 2}, {3, 0, false, false, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextDealer(c.dealer, c.winner, c.keep, c.multiWin, c.source), c.want)
            << c.dealer << " " << c.winner;
}

}  // namespace mahjong::cs::scoring_test
