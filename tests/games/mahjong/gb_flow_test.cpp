// The national-standard hand flow: the wall, its break and the deal; who is
// asked about a discard and in what order; kongs, robbing, flowers and the
// washout; seat 0's actions; and the shared flow filled with other tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "games/mahjong/gb/gb_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gb::flow_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTable;
using testutil::mjTile;

// The wall as it stands before the deal, worked out from the seed here rather
// than by the engine: dice, break, the shuffled 144 tiles laid from the break.
struct PlainWall {
    // breakOffset counts into the shuffled deck, while tiles is already turned to start there:
    // tiles[0] is deck[breakOffset], the first tile dealt.
    int die1, die2, breakOffset;
    std::vector<int> tiles;
};

// The generator is spent in a set order: one draw for each die, then 143 for the shuffle. Moving
// one of these calls shifts the draws after it and gives another wall.
PlainWall wallBeforeDeal(std::uint32_t seed, int dealer) {
    Mulberry32 rng(seed);
    PlainWall w;
    w.die1 = 1 + static_cast<int>(6 * nextRandom(rng));
    w.die2 = 1 + static_cast<int>(6 * nextRandom(rng));
    // The dealer's own side counts as one, hence the minus 1: a throw of 5 with dealer 2 gives (5
    // - 1 + 2) % 4 = 2, the dealer again.
    const int side = (w.die1 + w.die2 - 1 + dealer) % 4;
    // Each start is the tile count of the sides before it, two tiles to a stack: 23 * 2 = 46, plus
    // 26 is 72, plus 46 is 118. The last 26 close the ring at 144, so starts and stacks must
    // change together.
    const int starts[4] = {0, 46, 72, 118};
    const int stacks[4] = {23, 13, 23, 13};
    // Doubling turns stacks into tiles: a throw of 7 with dealer 0 picks side 2 and gives 72 + 7 *
    // 2 = 86. Two dice reach 12 at most and the shortest side has 13 stacks, so the remainder
    // leaves the throw as it is here.
    w.breakOffset = starts[side] + ((w.die1 + w.die2) % stacks[side]) * 2;
    std::vector<int> deck;
    // Kinds 0 to 33 go in four times (136 tiles), then the eight flowers 34 to 41 once each. This
    // starting order counts as well: the same swaps on a deck laid out differently end in another
    // wall.
    for (int k = 0; k < 34; ++k) deck.insert(deck.end(), 4, k);
    for (int f = 34; f < 42; ++f) deck.push_back(f);
    // Shuffles from the top down: the tile at i changes places with one at 0 to i, itself
    // included, so the factor is i + 1 and not i. Index 0 has no partner left, which makes 143
    // draws.
    for (int i = 143; i >= 1; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(nextRandom(rng) * (i + 1))]);
    // The remainder carries the wall round the ring: with the break at 142, tiles[0] and tiles[1]
    // are deck[142] and deck[143], and tiles[2] is deck[0].
    for (int i = 0; i < 144; ++i) w.tiles.push_back(deck[static_cast<std::size_t>((w.breakOffset + i) % 144)]);
    return w;
}

TEST(GbDeal, WallBreakAndDealFollowTheSeed) {
    for (std::uint32_t seed : {1u, 77u, 4096u, 2654435761u}) {
        for (int dealer = 0; dealer < 4; ++dealer) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " dealer " + std::to_string(dealer));
            const TableState s = startHand(seed, dealer, kEast, 1);
            const PlainWall w = wallBeforeDeal(seed, dealer);
            EXPECT_EQ(s.die1, w.die1);
            EXPECT_EQ(s.die2, w.die2);
            EXPECT_EQ(s.breakOffset, w.breakOffset);
            ASSERT_EQ(s.wall.size(), 144u);
            // 14 tiles for the dealer and 13 for three others make 53. Dealt tiles stay in the
            // wall, which keeps its 144 entries; the index alone marks how far the front is used
            // up.
            EXPECT_EQ(s.drawIndex, 53);
            // One tile a seat for twelve rounds, the dealer's thirteenth, then
            // (after positions 49 and 50 went to the end) the dealer's
            // fourteenth and the others' thirteenth.
            std::array<std::vector<int>, 4> hands;
            // Runs from 0 to 47 over the twelve rounds, so the dealer's thirteenth tile is at
            // position 48.
            int at = 0;
            for (int round = 0; round < 12; ++round)
                for (int k = 0; k < 4; ++k) hands[static_cast<std::size_t>((dealer + k) % 4)].push_back(w.tiles[static_cast<std::size_t>(at++)]);
            hands[static_cast<std::size_t>(dealer)].push_back(w.tiles[48]);
            hands[static_cast<std::size_t>(dealer)].push_back(w.tiles[51]);
            // Positions 52, 53 and 54 go to the seats after the dealer in turn order.
            for (int k = 1; k < 4; ++k) hands[static_cast<std::size_t>((dealer + k) % 4)].push_back(w.tiles[static_cast<std::size_t>(51 + k)]);
            for (int seat = 0; seat < 4; ++seat) {
                // The engine keeps hands sorted, so the tiles gathered in deal order must be
                // sorted before the two can be equal.
                std::sort(hands[static_cast<std::size_t>(seat)].begin(), hands[static_cast<std::size_t>(seat)].end());
                EXPECT_EQ(s.hands[static_cast<std::size_t>(seat)], hands[static_cast<std::size_t>(seat)]) << "seat " << seat;
                EXPECT_EQ(s.hands[static_cast<std::size_t>(seat)].size(), seat == dealer ? 14u : 13u);
            }
            EXPECT_EQ(s.wall[142], w.tiles[49]);
            EXPECT_EQ(s.wall[143], w.tiles[50]);
            EXPECT_EQ(s.currentSeat, dealer);
            EXPECT_EQ(s.phase, kPhaseAct);
            // A single line also shows that flowers dealt into a hand are not revealed by the
            // deal. They are still among the tiles compared above.
            EXPECT_EQ(s.log, (std::vector<std::string>{"log.start " + std::to_string(dealer)}));
            EXPECT_EQ(tableInvariant(rules(), s), "");

            // Replacements come off the end: first the tile from position 50,
            // then 49 (seat 0 draws them: it never acts by itself).
            TableState r = s;
            // Works on the copy r, so that s keeps the table exactly as it was dealt.
            drawReplacement(r, 0);
            EXPECT_EQ(r.lastDrawnTile, w.tiles[50]);
            drawReplacement(r, 0);
            EXPECT_EQ(r.lastDrawnTile, w.tiles[49]);
            EXPECT_TRUE(r.drawWasReplacement);
        }
    }
}

TEST(GbDeal, SeedZeroDealsAsSeedOneAndDiceOneOneBreakAtFifty) {
    const TableState zero = startHand(0, 0, kEast, 1);
    const TableState one = startHand(1, 0, kEast, 1);
    // The table keeps the seed it was given, although 0 is dealt with the generator of seed 1.
    EXPECT_EQ(zero.seed, 0u);
    EXPECT_EQ(zero.wall, one.wall);
    EXPECT_EQ(zero.hands, one.hands);
    EXPECT_EQ(zero.breakOffset, one.breakOffset);
    EXPECT_EQ(zero.rng, one.rng);

    std::uint32_t seed = 1;
    // Looks for a seed whose first two rolls are both 1. The limit ends the search if there is
    // none, and the two assertions on the dice then fail instead of the loop running on.
    while (seed < 100000) {
        Mulberry32 rng(seed);
        if (rollDie(rng) == 1 && rollDie(rng) == 1) break;
        ++seed;
    }
    const TableState s = startHand(seed, 0, kEast, 1);
    ASSERT_EQ(s.die1, 1);
    ASSERT_EQ(s.die2, 1);
    EXPECT_EQ(s.breakOffset, 50);

    struct Case {
        std::array<int, 4> stacks;
        int die1, die2, dealer, offset;
    };
    // Worked for the last row: 2 + 3 with dealer 1 gives side (5 - 1 + 1) % 4 = 1, which starts at
    // 14 * 2 = 28, and five stacks further is 38. Shorter sides show that the starts come from the
    // description and are not fixed numbers.
    const Case cases[] = {
        {{23, 13, 23, 13}, 1, 1, 0, 50},  {{23, 13, 23, 13}, 3, 4, 0, 86},
        {{23, 13, 23, 13}, 6, 6, 3, 96},  {{23, 13, 23, 13}, 6, 6, 0, 142},
        {{14, 13, 14, 13}, 2, 3, 1, 38},
    };
    for (const Case& c : cases) {
        TableDescription t;
        t.stacksPerSide = c.stacks;
        EXPECT_EQ(standardBreakOffset(t, c.die1, c.die2, c.dealer), c.offset)
            << c.die1 << "+" << c.die2 << " dealer " << c.dealer;
    }
}

// A 13-tile hand that wins on `tile` as its pair: a pure straight and a pung
// of nines, well over the minimum.
std::string waitingOn(const char* tile) { return std::string("m123 m456 m789 s999 ") + tile; }

TEST(GbClaims, SeatZeroIsAskedBeforeAnyComputerSeat) {
    const char* seat0 = "s46 m19 p19 z123 z567 m5";
    const char* seat2 = "p123 p456 p789 z44 z6";
    const char* seat3 = "s5 m2 m3 p2 p3 z1 z2 z3 z4 z5 z6 z7 m8 p8";
    const int s5 = mjTile("s5");
    // One discard of s5 serves two seats: seat 0 can chow it between s4 and s6, being next after
    // seat 3, and seat 1 can win on it.
    TableState s = mjTable({seat0, waitingOn("s5"), seat2, seat3}, 3);
    ASSERT_TRUE(discardTile(s, 3, s5));
    EXPECT_EQ(s.phase, kPhaseClaim);
    EXPECT_EQ(s.prompt.kind, kPromptClaim);
    // The prompt names the seat that discarded, not the seat being asked.
    EXPECT_EQ(s.prompt.seat, 3);
    EXPECT_EQ(s.prompt.tile, s5);
    EXPECT_EQ(s.prompt.chowOptions, (std::vector<std::pair<int, int>>{{mjTile("s4"), mjTile("s6")}}));
    EXPECT_FALSE(s.handOver) << "seat 1 could win, but seat 0 answers first";

    // Both answers start from a copy, so the chow leaves nothing behind for the pass or for the
    // refused calls at the end.
    TableState chow = s;
    // The argument is an index into chowOptions. Taking the chow settles the discard, so seat 1
    // loses its chance to win on it.
    ASSERT_TRUE(playerChow(chow, 0));
    EXPECT_FALSE(chow.handOver);
    EXPECT_EQ(chow.currentSeat, 0);
    EXPECT_EQ(chow.phase, kPhaseAct);
    ASSERT_EQ(chow.melds[0].size(), 1u);
    EXPECT_EQ(chow.melds[0][0], mjMeld(kChow, "s456", 3));
    EXPECT_TRUE(chow.rivers[3].empty());
    EXPECT_EQ(chow.log.back(), "log.meldChow 0 " + std::to_string(s5));

    TableState pass = s;
    // The pass hands the discard on to the computer seats within the same call, so the hand is
    // already over when it returns.
    ASSERT_TRUE(playerPass(pass));
    EXPECT_TRUE(pass.handOver);
    EXPECT_EQ(pass.lastResult.winner, 1);
    EXPECT_EQ(pass.lastResult.fromSeat, 3);
    EXPECT_FALSE(pass.lastResult.selfDrawn);

    // Out of turn: nothing changes.
    const std::string before = describeTable(s);
    // m1 is in seat 0's hand, so it is the open claim that refuses the discard and not a missing
    // tile.
    EXPECT_FALSE(playerDiscard(s, mjTile("m1")));
    EXPECT_FALSE(playerTsumo(s));
    EXPECT_FALSE(playerPung(s));
    // Only one chow is offered, so index 1 lies just past the end of the options.
    EXPECT_FALSE(playerChow(s, 1));
    EXPECT_FALSE(answerRobKong(s, true));
    EXPECT_EQ(describeTable(s), before);
}

TEST(GbClaims, OnlyTheFirstComputerSeatInTurnOrderWins) {
    // This hand has no z4 and cannot use one, so seat 0 is not asked and one discardTile call runs
    // through to the win.
    const char* idle = "p13579 s1357 z1235";
    const char* thrower = "z4 m2 m3 p2 p3 z1 z2 z3 z5 z6 z7 m8 p8 s8";
    const int z4 = mjTile("z4");
    struct Case {
        int discarder;
        int winner;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}}) {
        SCOPED_TRACE(c.discarder);
        std::array<std::string, 4> hands;
        // Both computer seats other than the discarder wait on z4, so the result depends on turn
        // order alone. After seat 3 comes seat 0, which has no claim, and then seat 1.
        for (int seat = 0; seat < 4; ++seat)
            hands[static_cast<std::size_t>(seat)] = seat == 0 ? idle : seat == c.discarder ? thrower : waitingOn("z4");
        TableState s = mjTable(hands, c.discarder);
        ASSERT_TRUE(discardTile(s, c.discarder, z4));
        EXPECT_TRUE(s.handOver);
        EXPECT_EQ(s.lastResult.winner, c.winner);
        EXPECT_EQ(s.lastResult.fromSeat, c.discarder);
        EXPECT_EQ(s.lastResult.winTile, z4);
        // The discarder pays the fans plus 8: a hand of 20 fans would cost it 28.
        EXPECT_EQ(s.lastResult.deltas[static_cast<std::size_t>(c.discarder)], -(s.lastResult.fanTotal + 8));
    }
}

TEST(GbClaims, ComputerSeatsClaimKongsAlwaysAndPungsAndChowsByChance) {
    const char* idle = "p13579 s1357 z1235";
    const int z4 = mjTile("z4"), m5 = mjTile("m5");
    struct Case {
        const char* claimer;  // seat 2's hand (or seat 2 as the next seat for a chow)
        int discarder;
        int tile;
        int meldKind;
        double low, high;  // share of 200 generator states that claim
    };
    // The shares become counts out of 200: the kong must be claimed 200 times, the pung 100 to 140
    // times and the chow 70 to 110 times. For the chow, seat 1 must be the discarder, since seat 2
    // has to be next in turn.
    const Case cases[] = {
        {"z444 m19 p19 s19 z12 m28", 1, z4, kExposedKong, 1.0, 1.0},
        {"z44 m19 p19 s19 z123 m28", 1, z4, kPung, 0.5, 0.7},
        {"m46 p19 s19 z1234 z55 s5", 1, m5, kChow, 0.35, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimer);
        int claimed = 0;
        for (std::uint32_t g = 1; g <= 200; ++g) {
            TableState s = mjTable({idle, "z4 m5 p2 p3 p4 p6 s2 s3 s4 s6 m7 m8 m9 z6", c.claimer, "s2 s4 s6 s8 p2 p4 p6 p8 m2 m4 m8 z6 z7"}, c.discarder);
            // Set after the table is built, so the generator is the one thing that differs between
            // runs. The product wraps at 32 bits and spreads the small values of g widely.
            s.rng = Mulberry32(g * 2654435761u);
            ASSERT_TRUE(discardTile(s, c.discarder, c.tile));
            ASSERT_FALSE(s.handOver);
            // No meld means that seat 2 let the tile go. That is a valid outcome of the draw, and
            // it is left out of the count.
            if (s.melds[2].empty()) continue;
            ++claimed;
            EXPECT_EQ(s.melds[2][0].kind, c.meldKind);
            EXPECT_EQ(s.melds[2][0].fromSeat, c.discarder);
        }
        EXPECT_GE(claimed, static_cast<int>(c.low * 200));
        EXPECT_LE(claimed, static_cast<int>(c.high * 200));
    }
}

TEST(GbClaims, KongsAndFlowersOnAnEmptyWallEndInOneWashout) {
    struct Case {
        const char* name;
        const char* seat0;
        int turn;
        std::function<bool(TableState&)> act;
        std::vector<std::string> logEnd;
    };
    // The numbers in the log are tile indices: m1 is 0, the winds start at 27 so z4 is 30, and
    // flowers start at 34 so f3 is 36. Each act needs a replacement tile that the wall cannot
    // give.
    const std::vector<Case> cases{
        {"a flower discarded", "f3 m123 m456 s78 p11 z55 z6", 0, [](TableState& s) { return playerDiscard(s, 36); },
         {"log.flowerReveal 0 36", "log.washout"}},
        {"a concealed kong", "m1111 s456 p789 z55 z67", 0, [](TableState& s) { return playerSelfKong(s, 0); },
         {"log.meldAnKong 0 0", "log.washout"}},
        {"an exposed kong claimed", "z444 s456 p789 z55 m1", 1,
         [](TableState& s) { return discardTile(s, 1, mjTile("z4")) && playerExposedKong(s); },
         {"log.discard 1 30", "log.meldKong 0 30", "log.washout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = mjTable({c.seat0, "z4 m2 m3 p2 p3 z1 z2 z3 z5 z6 z7 m8 p8 s8", "p13579 s1357 z1235",
                                "p13579 s1357 z1235"},
                               c.turn, 0);
        ASSERT_TRUE(c.act(s));
        EXPECT_TRUE(s.handOver);
        EXPECT_TRUE(s.lastResult.washout);
        // The search covers the whole log, since a second washout line further up would not show
        // in the compared tail.
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "log.washout"), 1);
        // Must hold before the tail is cut out, as the iterator below would otherwise step back
        // past the start of the log.
        ASSERT_GE(s.log.size(), c.logEnd.size());
        EXPECT_EQ(std::vector<std::string>(s.log.end() - static_cast<long>(c.logEnd.size()), s.log.end()), c.logEnd);
    }
}

TEST(GbClaims, SeatZeroDecliningToRobLetsTheKongComplete) {
    // Seat 2 adds the fourth north wind to its pung. In turn order from seat 2
    // seat 3 cannot rob, seat 0 can and is asked; seat 1 could too, but comes
    // after seat 0.
    const int z4 = mjTile("z4");
    TableState s = mjTable({waitingOn("z4"), waitingOn("z4"), "z4 m2 m3 p2 p3 p5 s2 s3 s5 p8 s8", "p13579 s1357 z1235"}, 2);
    s.melds[2].push_back(mjMeld(kPung, "z444", 1));
    // Seat 2 goes on as if it had just drawn: holding z4 beside its pung, it declares the kong
    // itself, and the flow stops at the question to seat 0.
    afterDraw(s, 2);
    ASSERT_TRUE(s.robKongPending);
    EXPECT_EQ(s.robKongSeat, 2);
    EXPECT_EQ(s.robKongTile, z4);
    EXPECT_EQ(s.prompt.kind, kPromptRobKong);
    EXPECT_EQ(s.phase, kPhaseClaim);

    TableState decline = s;
    // Seat 0's refusal settles the matter for seat 1 too: its hand also waits on z4, yet the kong
    // completes and the hand goes on.
    ASSERT_TRUE(answerRobKong(decline, false));
    EXPECT_FALSE(decline.handOver);
    EXPECT_FALSE(decline.robKongPending);
    EXPECT_EQ(decline.melds[2][0].kind, kAddedKong);
    EXPECT_EQ(decline.melds[2][0].tiles.size(), 4u);
    EXPECT_EQ(heldCount(decline, 2, z4), 0);
    EXPECT_TRUE(decline.drawWasReplacement);
    // Searched for and not read from the end, because the replacement draw and seat 2's further
    // play may log more lines after it.
    EXPECT_NE(std::find(decline.log.begin(), decline.log.end(), "log.meldJiaKong 2 30"), decline.log.end());

    TableState rob = s;
    ASSERT_TRUE(answerRobKong(rob, true));
    EXPECT_TRUE(rob.handOver);
    EXPECT_EQ(rob.lastResult.winner, 0);
    EXPECT_EQ(rob.lastResult.fromSeat, 2);
    EXPECT_EQ(rob.melds[2][0].kind, kPung) << "a robbed kong is never completed";
    EXPECT_EQ(fanValueOf(rob.lastResult.fans, "fan.gb.qiangGang"), 8);
}

TEST(GbClaims, NoKongInTheTurnOfAClaimedPung) {
    const int s5 = mjTile("s5"), m1 = mjTile("m1");
    TableState s = mjTable({"m1111 s55 p123 p456 z7", "p13579 s1357 z1235", "p13579 s1357 z1235",
                            "s5 m2 m3 p2 p3 z1 z2 z3 z4 z5 z6 z7 m8 p8"},
                           3);
    ASSERT_TRUE(discardTile(s, 3, s5));
    ASSERT_TRUE(s.prompt.canPung);
    ASSERT_TRUE(playerPung(s));
    EXPECT_EQ(s.currentSeat, 0);
    EXPECT_FALSE(s.selfDrawAllowed);
    // Four m1 are in hand, so the empty list comes from the claim and not from the tiles.
    EXPECT_TRUE(s.prompt.kongOptions.empty());
    const std::string before = describeTable(s);
    EXPECT_FALSE(playerSelfKong(s, m1));
    EXPECT_FALSE(playerTsumo(s));
    EXPECT_EQ(describeTable(s), before);

    // The seat's next draw opens the kongs again: the four held and the pung.
    s.hands[0].push_back(s5);
    std::sort(s.hands[0].begin(), s.hands[0].end());
    s.hands[0].erase(std::find(s.hands[0].begin(), s.hands[0].end(), mjTile("z7")));
    // The argument is the seat that has just played, so the draw goes to seat 0.
    drawNext(s, 3);
    EXPECT_TRUE(s.selfDrawAllowed);
    // The flag tells the two kinds apart: false for four tiles held in hand, true for a tile added
    // to an existing pung.
    EXPECT_EQ(s.prompt.kongOptions, (std::vector<KongOption>{{m1, false}, {s5, true}}));
    ASSERT_TRUE(playerSelfKong(s, s5));
    EXPECT_EQ(s.melds[0][0].kind, kAddedKong);
}

TEST(GbFlow, AnAddedKongNeedsTheFourthTileInHand) {
    TableState s = mjTable({"m123 m456 s789 z11", "", "", ""}, 0);
    s.melds[0].push_back(mjMeld(kPung, "p555", 1));
    const std::string before = describeTable(s);
    EXPECT_FALSE(declareKong(s, 0, mjTile("p5"), false));
    EXPECT_FALSE(tryDeclareKong(s, 0, mjTile("p5"), true));
    // This call reports nothing here, so the unchanged table description is what shows that it did
    // nothing.
    completeAddedKong(s, 0, mjTile("p5"));
    EXPECT_EQ(describeTable(s), before);
}

TEST(GbFlow, DealerAndWindBetweenHands) {
    // The deal moves on by one seat after every kind of hand, even one the dealer won, and wraps
    // from seat 3 to seat 0.
    EXPECT_EQ(nextDealer(0, 0, false), 0);
    EXPECT_EQ(nextDealer(0, 2, false), 1);
    EXPECT_EQ(nextDealer(3, -1, true), 0);
    EXPECT_EQ(nextDealer(2, 2, true), 3);
    // The wind steps when the count of dealer changes is a multiple of four, 0 included, and after
    // 30 it returns to 27. With a count of 5 it stays. A value that is no wind, such as 12, is
    // taken as east, so the step leads to 28.
    EXPECT_EQ(nextPrevailingWind(27, 0), 28);
    EXPECT_EQ(nextPrevailingWind(30, 8), 27);
    EXPECT_EQ(nextPrevailingWind(28, 5), 28);
    EXPECT_EQ(nextPrevailingWind(12, 4), 28);
    EXPECT_EQ(mahjong::nextDealer(DealerRule::KeepOnWashout, 1, -1, true), 1);
    EXPECT_EQ(mahjong::nextDealer(DealerRule::WinnerDeals, 1, 3, false), 3);
}

TEST(GbFlow, LogKeepsSixtyLines) {
    TableState s;
    appendLog(s, "log.start", 0);
    EXPECT_EQ(s.log.back(), "log.start 0");
    appendLog(s, "log.washout");
    EXPECT_EQ(s.log.back(), "log.washout");
    appendLog(s, "log.discard", 2, -1, 5);
    EXPECT_EQ(s.log.back(), "log.discard 2 5");
    // With the three lines above, 63 have been added. The oldest three drop out, which leaves the
    // line for i = 0 at the front.
    for (int i = 0; i < 60; ++i) appendLog(s, "log.discard", 1, i);
    EXPECT_EQ(s.log.size(), 60u);
    EXPECT_EQ(s.log.front(), "log.discard 1 0");
    EXPECT_EQ(s.log.back(), "log.discard 1 59");

    const TableState fresh;
    EXPECT_EQ(fresh.phase, kPhaseAct);
    EXPECT_EQ(fresh.currentSeat, 0);
    EXPECT_TRUE(fresh.selfDrawAllowed);
    EXPECT_EQ(fresh.prevailingWind, 27);
    EXPECT_EQ(fresh.die1, 1);
    EXPECT_EQ(fresh.die2, 1);
}

// The shared flow filled with other tables: scoring that never wins, the
// computer's first tile as its discard.
class NoWinRules final : public HandRules {
public:
    explicit NoWinRules(const TableDescription& t) : HandRules(t) {}
    // An empty result means no win, so no seat is offered one and each hand must run until the
    // wall is used up.
    WinCheck checkWin(const TableCore&, int, int, const WinContext&) const override { return {}; }
    bool settleWin(TableCore&, int, int, int, bool, WinContext) const override { return false; }
    std::vector<int> readyTiles(const TableCore&, int) const override { return {}; }
    int chooseDiscard(const TableCore& s, int seat) const override {
        const auto& hand = s.hands[static_cast<std::size_t>(seat)];
        // Takes the last tile held and gives -1 for an empty hand, where back() would be
        // undefined.
        return hand.empty() ? -1 : hand.back();
    }
};

TEST(MahjongFrame, OtherTablesDealAndPlayThroughTheSameFlow) {
    struct Case {
        const char* name;
        DeckKind deck;
        std::array<int, 4> stacks;
        int dealerTiles, otherTiles;
        FlowerRule flowers;
        bool chows;
        int deadWall;
        std::size_t wallSize;
    };
    // The stacks must account for the whole deck at two tiles each: 14 + 13 + 14 + 13 = 54 stacks
    // are 108 tiles, and 21 + 13 + 21 + 13 = 68 are 136.
    const Case cases[] = {
        {"108 suited tiles, no chows", DeckKind::Suited108, {14, 13, 14, 13}, 14, 13, FlowerRule::None, false, 0, 108},
        {"112 with red dragons", DeckKind::SuitedRedDragons112, {16, 12, 16, 12}, 14, 13, FlowerRule::None, true, 0, 112},
        {"136 with a dead wall of 14", DeckKind::Standard136, {21, 13, 21, 13}, 14, 13, FlowerRule::None, true, 14, 136},
        {"144, flowers replaced at once", DeckKind::WithFlowers144, {23, 13, 23, 13}, 14, 13,
         FlowerRule::ReplacedAtOnce, true, 0, 144},
        {"144, seventeen and sixteen", DeckKind::WithFlowers144, {23, 13, 23, 13}, 17, 16,
         FlowerRule::ReplacedAtOnce, true, 0, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDescription t;
        t.deck = c.deck;
        t.stacksPerSide = c.stacks;
        t.dealerTiles = c.dealerTiles;
        t.otherTiles = c.otherTiles;
        t.deal = DealStyle::Blocks;
        t.flowers = c.flowers;
        t.chowAllowed = c.chows;
        t.deadWall = c.deadWall;
        t.nextDealer = DealerRule::KeepOnWashout;
        const NoWinRules rules(t);
        for (std::uint32_t seed : {3u, 99u}) {
            TableCore s;
            // The qualified name picks the shared flow, which takes the rules as an argument; the
            // plain name would look in the gb namespace first.
            mahjong::startHand(rules, s, seed, 2, kEast, 1, nullptr);
            // A replacement is removed from the end of the wall, so the wall is one shorter for
            // each flower: five set aside leave 139 of 144.
            const std::size_t setAside =
                s.flowers[0].size() + s.flowers[1].size() + s.flowers[2].size() + s.flowers[3].size();
            EXPECT_EQ(s.wall.size() + setAside, c.wallSize) << "each flower was replaced from the end";
            for (int seat = 0; seat < 4; ++seat) {
                const auto& hand = s.hands[static_cast<std::size_t>(seat)];
                EXPECT_EQ(static_cast<int>(hand.size()), seat == 2 ? c.dealerTiles : c.otherTiles);
                EXPECT_TRUE(std::none_of(hand.begin(), hand.end(), [](int x) { return isFlower(x); }));
            }
            const auto flowerLines = std::count_if(s.log.begin(), s.log.end(), [](const std::string& l) {
                // Finding the text at position 0 makes this a test for how the line begins.
                return l.rfind("log.flowerStart", 0) == 0;
            });
            EXPECT_EQ(static_cast<std::size_t>(flowerLines), setAside);
            EXPECT_EQ(s.log.back(), "log.start 2");
            EXPECT_EQ(s.breakOffset, standardBreakOffset(t, s.die1, s.die2, 2));
            EXPECT_EQ(tableInvariant(rules, s), "");

            // The step limit stops a hand that does not end, and the handOver assertion below then
            // reports it.
            for (int step = 0; step < 1000 && !s.handOver; ++step) {
                // Claims come first, because a prompt may be open while another seat is the
                // current one.
                if (s.prompt.kind == kPromptClaim)
                    ASSERT_TRUE(mahjong::playerPass(rules, s));
                else if (s.currentSeat == 0)
                    ASSERT_TRUE(mahjong::playerDiscard(rules, s, rules.chooseDiscard(s, 0)));
                else
                    mahjong::runAi(rules, s, 1);
                ASSERT_EQ(tableInvariant(rules, s), "") << "step " << step;
                for (const auto& melds : s.melds)
                    for (const Meld& m : melds) EXPECT_TRUE(c.chows || m.kind != kChow);
            }
            ASSERT_TRUE(s.handOver);
            EXPECT_TRUE(s.lastResult.washout);
            EXPECT_EQ(liveTilesLeft(rules, s), 0);
            // What is left undrawn is exactly the dead wall: 14 tiles for the third table and none
            // for the others.
            EXPECT_EQ(static_cast<int>(s.wall.size()) - s.drawIndex, c.deadWall);
        }
    }
}

// A table whose honours are never claimed.
class NoHonourClaims final : public HandRules {
public:
    NoHonourClaims() : HandRules(TableDescription{}) {}
    WinCheck checkWin(const TableCore&, int, int, const WinContext&) const override { return {}; }
    bool settleWin(TableCore&, int, int, int, bool, WinContext) const override { return false; }
    std::vector<int> readyTiles(const TableCore&, int) const override { return {}; }
    // Needs at least one tile in hand, since front() is undefined on an empty one.
    int chooseDiscard(const TableCore& s, int seat) const override { return s.hands[static_cast<std::size_t>(seat)].front(); }
    // Options arrive by reference with what the hand would allow. Resetting them to the default
    // withdraws every offer for an honour, while suited tiles pass through untouched.
    void restrictClaims(const TableCore&, int, int, int tile, ClaimOptions& options) const override {
        if (isHonor(tile)) options = ClaimOptions{};
    }
};

TEST(MahjongFrame, ClaimRestrictionsCloseTheClaimWindow) {
    const NoHonourClaims rules;
    for (const char* tile : {"z4", "m5"}) {
        SCOPED_TRACE(tile);
        // Seat 0 holds a pair of both tiles, so it could pung either one and the difference in
        // outcome comes from the restriction.
        TableState s = mjTable({"z44 m55 p19 s19 z123", std::string(tile) + " m2 m3 p2 p3 p5 s2 s3 s5 p8 s8 s7 z6",
                                "p13579 s1357 z1235", "p13579 s1357 z1235"},
                               1);
        ASSERT_TRUE(mahjong::discardTile(rules, s, 1, mjTile(tile)));
        if (isHonor(mjTile(tile))) {
            EXPECT_EQ(s.prompt.kind, kPromptNone);
            EXPECT_EQ(s.currentSeat, 2) << "nobody may claim: the next seat drew";
        } else {
            EXPECT_EQ(s.prompt.kind, kPromptClaim);
            EXPECT_TRUE(s.prompt.canPung);
        }
    }
}

}  // namespace mahjong::gb::flow_test
