// Changsha at the table: the deal and its wins (heavenly hand, opening small
// wins, the scan from the dealer), several winners on one discard, seat 0
// winning beside computer seats, the missed-win block, the last-tile win,
// refusals that change nothing, and seeded whole hands through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/cs/cs_engine.h"
#include "games/mahjong/cs/cs_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::cs::rules_test {

using testutil::mjSorted;
using testutil::mjTile;

bool logHas(const TableState& s, const std::string& prefix) {
    return std::any_of(s.log.begin(), s.log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string fanKeys(const std::vector<FanEntry>& fans) {
    std::string out;
    for (const FanEntry& f : fans) out += (out.empty() ? "" : ",") + f.key.substr(7);
    return out;
}

// A dealt hand still in play, with the given concealed hands put in place
// (tile counts are not kept: these tests look at the flow, not the wall).
TableState tableWith(int dealer, const std::array<const char*, kSeats>& hands) {
    for (std::uint32_t seed = 1;; ++seed) {
        TableState s = startHand(seed, dealer);
        if (s.handOver) continue;
        for (int seat = 0; seat < kSeats; ++seat) s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[seat]);
        s.prompt = PlayerPrompt{};
        return s;
    }
}

// `seat` discards `tile` (put into its hand first) with the turn its own.
void discardFrom(TableState& s, int seat, int tile) {
    s.currentSeat = seat;
    s.phase = kPhaseAct;
    s.prompt = PlayerPrompt{};
    addTileSorted(s.hands[static_cast<std::size_t>(seat)], tile);
    ASSERT_TRUE(discardTile(s, seat, tile));
}

// Hands that neither win nor claim anything on the tiles these tests discard.
constexpr const char* kIdleA = "m1479 s147 s258 s9 s6 p1";
constexpr const char* kIdleB = "m258 m369 s369 s47 s1 p9";

TEST(ChangshaFlow, DealFillsTheWallAndHands) {
    const TableState s = startHand(11, 2);
    EXPECT_EQ(s.wall.size(), 108u);
    EXPECT_EQ(s.hands[2].size(), 14u);
    for (int seat : {0, 1, 3}) EXPECT_EQ(s.hands[static_cast<std::size_t>(seat)].size(), 13u);
    if (!s.handOver) {
        EXPECT_EQ(s.drawIndex, 53);
    }
    for (const auto& hand : s.hands)
        for (int t : hand) EXPECT_TRUE(t >= 0 && t < kSuitedKinds);
}

// Every dealt hand against the rule: the first seat from the dealer holding
// opening small wins ends the hand when it is a computer seat, and stops the
// scan when it is seat 0 (a computer dealer's heavenly hand comes first).
TEST(ChangshaFlow, OpeningSmallWinsAtTheDealFollowTheScan) {
    int computerEnds = 0;
    int humanStops = 0;
    int laterSeatSkipped = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        const int dealer = static_cast<int>(seed % 4);
        const TableState s = startHand(seed, dealer);
        SCOPED_TRACE(seed);
        int first = -1;
        int holders = 0;
        for (int k = 0; k < kSeats; ++k) {
            const int seat = seatMod(dealer + k);
            if (openingSmallWins(s.hands[static_cast<std::size_t>(seat)]).empty()) continue;
            ++holders;
            if (first < 0) first = seat;
        }
        const bool heavenly = !s.wins.empty() && s.wins.front().fans.front().key == "fan.cs.tianHu";
        if (heavenly) continue;
        const bool expectEnd = first > 0;
        ASSERT_EQ(s.handOver, expectEnd);
        EXPECT_EQ(logHas(s, "log.start"), !expectEnd);
        if (first == 0) {
            ++humanStops;
            EXPECT_TRUE(s.wins.empty());
        }
        if (!expectEnd) continue;
        ++computerEnds;
        if (holders > 1) ++laterSeatSkipped;
        ASSERT_EQ(s.wins.size(), 1u);
        const WinRecord& w = s.wins.front();
        EXPECT_EQ(w.seat, first);
        EXPECT_TRUE(w.selfDrawn);
        EXPECT_EQ(w.tile, kNoTile);
        EXPECT_EQ(w.smallCount, static_cast<int>(openingSmallWins(s.hands[static_cast<std::size_t>(first)]).size()));
        EXPECT_EQ(s.setAside.size(), 1u);
        EXPECT_TRUE(logHas(s, "log.endWinHu"));
    }
    // The seeds reach every branch the rule has.
    EXPECT_GT(computerEnds, 0);
    EXPECT_GT(humanStops, 0);
    EXPECT_GT(laterSeatSkipped, 0);
}

TEST(ChangshaFlow, WinsAtTheDealOnChosenHands) {
    struct Case {
        const char* name;
        int dealer;
        std::array<const char*, kSeats> hands;
        int winner;  // -1: the hand plays on
        const char* fans;
    };
    const std::vector<Case> cases{
        {"a computer dealer's heavenly hand",
         1,
         {kIdleB, "m123456789 s111 p55", kIdleA, kIdleB},
         1,
         "tianHu"},
        {"the scan starts at the dealer",
         2,
         {kIdleB, "m1111 m3 s1347 p1346", kIdleA, "m111 m333 s4679 p134"},
         3,
         "banBanHu,liuLiuShun"},
        {"seat 0 before later seats stops the scan",
         3,
         {"m1111 m3 s1347 p1346", "m111 m333 s4679 p134", kIdleA, "m2 m5 m8 s2 s5 s8 p2 p5 p8 m3 s3 p3 m4 m6"},
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = tableWith(c.dealer, c.hands);
        s.log = {"log.start " + std::to_string(c.dealer)};
        winsAtTheDeal(s);
        EXPECT_EQ(s.handOver, c.winner >= 0);
        EXPECT_EQ(logHas(s, "log.start"), c.winner < 0);
        if (c.winner < 0) continue;
        ASSERT_EQ(s.wins.size(), 1u);
        EXPECT_EQ(s.wins.front().seat, c.winner);
        EXPECT_EQ(fanKeys(s.wins.front().fans), c.fans);
    }
}

TEST(ChangshaFlow, HumanDealerDeclaresOpeningWinsOnlyBeforeDiscarding) {
    TableState s = tableWith(0, {"m1111 m34 s1347 p1346", kIdleA, kIdleB, kIdleA});
    s.prompt = preparePlayerTurn(s);
    EXPECT_TRUE(s.prompt.canSelfDraw);
    EXPECT_TRUE(tsumoAllowed(s));
    TableState declared = s;
    ASSERT_TRUE(playerTsumo(declared));
    ASSERT_EQ(declared.wins.size(), 1u);
    EXPECT_EQ(fanKeys(declared.wins.front().fans), "siXi,banBanHu");
    EXPECT_EQ(declared.wins.front().category, "small");
    // A discard gives them up for good.
    ASSERT_TRUE(playerDiscard(s, mjTile("m3")));
    EXPECT_FALSE(s.dealerYetToDiscard);
    EXPECT_EQ(s.dealerDiscards, 1);
}

// The win button follows what the engine would accept: a concealed kong
// before the first discard keeps the dealer's remaining opening wins open.
TEST(ChangshaFlow, DealersOpeningWinsStayOfferedAfterAConcealedKong) {
    TableState s = tableWith(0, {"m1111 m34 s1347 p1346", kIdleA, kIdleB, kIdleA});
    s.wall.back() = mjTile("p9");  // the replacement: still no 2, 5 or 8
    s.prompt = preparePlayerTurn(s);
    ASSERT_TRUE(playerSelfKong(s, mjTile("m1")));
    ASSERT_FALSE(s.handOver);
    EXPECT_TRUE(s.dealerYetToDiscard);
    EXPECT_TRUE(tsumoAllowed(s));
    EXPECT_TRUE(s.prompt.canSelfDraw);
    ASSERT_TRUE(playerTsumo(s));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(fanKeys(s.wins.front().fans), "banBanHu");
}

TEST(ChangshaFlow, TwoComputerWinnersOnOneDiscard) {
    const int p5 = mjTile("p5");
    TableState s = tableWith(0, {"m1479 s147 s258 s9 s6 p5 m3", "m123456789 s111 p5", "m234567 s234567 p5", kIdleB});
    const std::size_t wallBefore = s.wall.size();
    ASSERT_TRUE(playerDiscard(s, p5));
    ASSERT_TRUE(s.handOver);
    ASSERT_EQ(s.wins.size(), 2u);
    EXPECT_EQ(s.wins[0].seat, 1);
    EXPECT_EQ(s.wins[1].seat, 2);
    // One bird for both, out of the wall and set aside.
    EXPECT_EQ(s.wall.size(), wallBefore - 1);
    ASSERT_EQ(s.setAside.size(), 1u);
    EXPECT_EQ(s.wins[0].birdTile, s.setAside.front());
    EXPECT_EQ(s.wins[1].birdTile, s.setAside.front());
    EXPECT_TRUE(s.outcome.multiWin);
    EXPECT_EQ(s.outcome.winnerSeat, 2);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(s.outcome.winnerDeltas[k], s.wins[0].deltas[k] + s.wins[1].deltas[k]);
    // The discarder deals next, also when it was the dealer.
    EXPECT_EQ(nextDealer(s.dealer, s.outcome.winnerSeat, s.lastResult.washout, s.outcome.multiWin,
                         s.outcome.winnerSource),
              0);
}

TEST(ChangshaFlow, SeatZeroWinsBesideComputerWinners) {
    const int p5 = mjTile("p5");
    TableState s = tableWith(1, {"m123456789 s111 p5", "m1479 s147 s258 s9 s6 m3", kIdleA, "m234567 s234567 p5"});
    discardFrom(s, 2, p5);
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    ASSERT_TRUE(s.prompt.canWin);
    ASSERT_TRUE(playerRon(s));
    ASSERT_EQ(s.wins.size(), 2u);
    EXPECT_EQ(s.wins[0].seat, 0);
    EXPECT_EQ(s.wins[1].seat, 3);
    EXPECT_EQ(s.lastResult.winner, 0);
    EXPECT_EQ(s.setAside.size(), 1u);
    EXPECT_EQ(nextDealer(s.dealer, s.outcome.winnerSeat, false, s.outcome.multiWin, s.outcome.winnerSource), 2);
}

TEST(ChangshaFlow, RonThatDoesNotCheckChangesNothing) {
    TableState s = tableWith(1, {"m123456789 s11 p33", kIdleA, kIdleB, kIdleA});
    discardFrom(s, 2, mjTile("p3"));
    // A plain wait on a pair of threes never wins: no offer ...
    EXPECT_FALSE(s.prompt.canWin);
    // ... and an offer forced open is refused with the table as it was.
    s.prompt.canWin = true;
    const TableState before = s;
    EXPECT_FALSE(playerRon(s));
    EXPECT_EQ(s.wall, before.wall);
    EXPECT_EQ(s.log, before.log);
    EXPECT_EQ(s.scores, before.scores);
    EXPECT_EQ(s.prompt, before.prompt);
    EXPECT_TRUE(s.setAside.empty());
    EXPECT_FALSE(declareWin(s, 0, 2, mjTile("p3"), false, WinContext{}));
    EXPECT_TRUE(s.setAside.empty());
    EXPECT_EQ(s.wall, before.wall);
}

TEST(ChangshaFlow, MissedWinBlocksTheTileUntilTheNextDraw) {
    const int p5 = mjTile("p5");
    TableState s = tableWith(1, {"m123456789 p55 p88", kIdleA, kIdleB, kIdleA});
    discardFrom(s, 1, p5);
    ASSERT_TRUE(s.prompt.canWin);
    ASSERT_TRUE(playerPass(s));
    EXPECT_EQ(s.missedWinTile[0], p5);
    // Another seat's five of circles: the pung shows, the win does not.
    s.hands[2] = mjSorted(kIdleB);
    discardFrom(s, 3, p5);
    ASSERT_EQ(s.prompt.kind, kPromptClaim);
    EXPECT_FALSE(s.prompt.canWin);
    EXPECT_TRUE(s.prompt.canPung);
    // The other winning tile is not blocked.
    EXPECT_TRUE(aiClaimDecision(s, 0, 3, mjTile("p8"), false).canWin);
    // Robbing a kong of the blocked tile is never blocked.
    EXPECT_EQ(robKongWinner(s, 2, p5), 0);
    ASSERT_TRUE(playerPass(s));
    // Nobody claims: seat 0 draws, and that lifts the block.
    ASSERT_EQ(s.currentSeat, 0);
    EXPECT_EQ(s.missedWinTile[0], -1);
    removeOneTile(s.hands[0], s.lastDrawnTile);
    discardFrom(s, 1, p5);
    EXPECT_TRUE(s.prompt.canWin);
}

TEST(ChangshaFlow, LastTileWinsSettleAsBigHus) {
    // A plain hand without a 2-5-8 pair wins only as the last tile.
    TableState s = tableWith(1, {"m123456789 s111 p3", kIdleA, kIdleB, kIdleA});
    s.hands[0].push_back(mjTile("p3"));
    std::sort(s.hands[0].begin(), s.hands[0].end());
    s.currentSeat = 0;
    s.phase = kPhaseAct;
    s.selfDrawAllowed = true;
    s.lastDrawnTile = mjTile("p3");
    s.dealerYetToDiscard = false;
    EXPECT_FALSE(tsumoAllowed(s));
    s.drawIndex = static_cast<int>(s.wall.size());
    ASSERT_TRUE(tsumoAllowed(s));
    ASSERT_TRUE(playerTsumo(s));
    ASSERT_EQ(s.wins.size(), 1u);
    EXPECT_EQ(fanKeys(s.wins.front().fans), "haiDiLaoYue");
    EXPECT_EQ(s.wins.front().birdTile, kNoTile);
    // Each other seat pays 30, the dealer 40.
    EXPECT_EQ(s.wins.front().deltas, (std::array<int, kSeats>{100, -40, -30, -30}));
}

TEST(ChangshaFlow, EarthlyHandOnlyOnTheDealersFirstDiscard) {
    const int p3 = mjTile("p3");
    TableState s = tableWith(2, {"m123456789 s111 p3", kIdleA, kIdleB, kIdleA});
    s.dealerYetToDiscard = true;
    discardFrom(s, 2, p3);
    EXPECT_EQ(s.dealerDiscards, 1);
    ASSERT_TRUE(s.prompt.canWin);  // the earthly hand needs no 2-5-8 pair
    TableState second = s;
    ASSERT_TRUE(playerRon(s));
    EXPECT_EQ(fanKeys(s.wins.front().fans), "diHu");
    // The dealer's second discard is no earthly hand.
    second.prompt = PlayerPrompt{};
    second.handOver = false;
    discardFrom(second, 2, p3);
    EXPECT_EQ(second.dealerDiscards, 2);
    EXPECT_FALSE(second.prompt.canWin);
}

// Whole hands through the engine contract, the computer playing seat 0.
TEST(ChangshaFlow, SeededHandsKeepTheirPromises) {
    int wins = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        auto engine = newMahjongCsEngine(seed, games::EngineOptions{});
        for (int step = 0; step < 600 && !engine->over(); ++step) {
            const games::Move move = engine->computerMove(engine->currentSeat());
            ASSERT_TRUE(engine->apply(move).ok) << engine->text();
            ASSERT_EQ(engine->invariant(), "");
        }
        ASSERT_TRUE(engine->over());
        const games::Outcome out = engine->outcome();
        EXPECT_EQ(std::accumulate(out.scores.begin(), out.scores.end(), 0), 0);
        if (!out.winners.empty()) ++wins;
    }
    EXPECT_GT(wins, 10);
}

}  // namespace mahjong::cs::rules_test
