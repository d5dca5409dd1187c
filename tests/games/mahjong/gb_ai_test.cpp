// The computer seats: the discard score (copies, neighbours, waits), the
// waits themselves, the kong choice and the turn loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mahjong/gb/gb_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::gb::ai_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTable;
using testutil::mjTile;

TEST(GbAi, DiscardsTheHighestScoringTile) {
    struct Case {
        const char* why;
        const char* hand;
        int declaredPungs;  // pungs of other tiles declared before
        const char* want;
    };
    const Case cases[] = {
        {"a doubled five between its neighbours scores 6x2+4+4, above isolated tiles", "m4 m55 m6 s9 p1 z123 z567 p9 s1",
         0, "m5"},
        {"a flower goes first", "f2 m4 m55 m6 s9 p1 z123 z567 p9", 0, "f2"},
        {"isolated honours tie: the lower id goes", "z1 z3 z5 z6 z7", 3, "z1"},
        {"the tile whose removal leaves the more valuable wait", "m123 m456 m789 s111 p5 z1", 0, "p5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TableState s = mjTable({c.hand, "", "", ""});
        const char* pungs[] = {"s222", "s444", "s666"};
        for (int i = 0; i < c.declaredPungs; ++i) s.melds[0].push_back(mjMeld(kPung, pungs[i], 1));
        EXPECT_EQ(chooseAiDiscard(s, 0), mjTile(c.want));
    }
    TableState empty = mjTable({"", "", "", ""});
    EXPECT_EQ(chooseAiDiscard(empty, 0), -1);
}

TEST(GbAi, WaitsKongChoiceAndClaims) {
    TableState s = mjTable({"m23 m456 m789 z777 m55", "f1 m23 m456 m789 z777 m55", "m1111 s222 p33", ""});
    EXPECT_EQ(shapeWaits(s, 0), (std::vector<int>{0, 3, 5, 6, 8}));
    EXPECT_EQ(shapeWaits(s, 1), shapeWaits(s, 0)) << "flowers take no part in the shape";

    struct KongCase {
        const char* hand;
        std::vector<Meld> melds;
        KongChoice want;
    };
    const KongCase kongs[] = {
        {"m1111 s2222 p3", {}, {true, 0, false}},
        {"s2 p3 z11", {mjMeld(kPung, "p111", 1), mjMeld(kPung, "s222", 3)}, {true, mjTile("s2"), true}},
        {"s3 p3 z11", {mjMeld(kPung, "p111", 1)}, {false, -1, false}},
    };
    for (const KongCase& k : kongs) {
        TableState t = mjTable({"", "", k.hand, ""});
        t.melds[2] = k.melds;
        const KongChoice got = aiKongChoice(t, 2);
        EXPECT_EQ(got.found, k.want.found) << k.hand;
        EXPECT_EQ(got.tile, k.want.tile) << k.hand;
        EXPECT_EQ(got.added, k.want.added) << k.hand;
    }

    // A kong chance takes no draw from the generator; pung and chow chances one each.
    ClaimOptions kong;
    kong.canKong = kong.canPung = true;
    const Mulberry32 before = s.rng;
    EXPECT_EQ(aiClaimDecision(s, 1, kong).action, 1);
    EXPECT_EQ(s.rng, before);
}

TEST(GbAi, TurnLoopMakesAtMostTheDiscardsAsked) {
    for (std::uint32_t seed : {5u, 6u, 7u}) {
        TableState s = startHand(seed, 1, kEast, 1);
        auto discards = [](const TableState& t) {
            int n = 0;
            for (const std::string& line : t.log)
                if (line.rfind("log.discard", 0) == 0 || line.rfind("log.flowerReveal", 0) == 0) ++n;
            return n;
        };
        runAi(s, 1);
        EXPECT_EQ(discards(s), 1);
        // Run the computer seats until seat 0 decides; then the loop makes none.
        for (int i = 0; i < 50 && !s.handOver && s.currentSeat != 0 && s.phase == kPhaseAct; ++i) runAi(s, 1);
        if (s.handOver) continue;
        ASSERT_TRUE(s.currentSeat == 0 || s.phase == kPhaseClaim);
        const auto log = s.log;
        const auto rivers = s.rivers;
        runAi(s, 1);
        EXPECT_EQ(s.log, log);
        EXPECT_EQ(s.rivers, rivers);
        if (s.currentSeat == 0 && s.phase == kPhaseAct) {
            EXPECT_EQ(s.prompt, preparePlayerTurn(s));
        }
    }
}

// The waits the computer counts are exactly the kinds that give the hand a
// reading: checked against the full readings on dealt hands and on hands one
// tile short of each special shape.
TEST(GbAi, WaitsAgreeWithTheFullReadings) {
    auto fullWaits = [](const TableState& s, int seat) {
        std::vector<int> out;
        for (int k = 0; k < kKinds; ++k)
            if (heldCount(s, seat, k) < 4 && !decompose(s, seat, k).empty()) out.push_back(k);
        return out;
    };
    int hands = 0, ready = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const TableState dealt = startHand(seed, 0, kEast, 1);
        // Every discard of the dealer, and every other seat as dealt.
        std::vector<int> tiles = dealt.hands[0];
        tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
        for (int t : tiles) {
            TableState s = dealt;
            s.hands[0].erase(std::find(s.hands[0].begin(), s.hands[0].end(), t));
            const std::vector<int> want = fullWaits(s, 0);
            EXPECT_EQ(shapeWaits(s, 0), want) << "seed " << seed << " without " << t;
            ++hands;
            ready += !want.empty();
        }
        for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(shapeWaits(dealt, seat), fullWaits(dealt, seat));
    }
    const char* nearlySpecial[] = {
        "m147 s258 p369 z1234",   "m14 s25 p369 z123456",  "m147 s258 p36 z12345", "m147 s258 p369 m55 m56",
        "m11 m33 s55 s77 p99 z22 z5", "m19 s19 p19 z123456 z7", "m19 s19 p19 z1234567", "m1112345678999",
        "m147 s258 m55 m567 p36",
    };
    for (const char* hand : nearlySpecial) {
        TableState s = mjTable({hand, "", "", ""});
        const std::vector<int> want = fullWaits(s, 0);
        EXPECT_EQ(shapeWaits(s, 0), want) << hand;
        ready += !want.empty();
    }
    EXPECT_GT(hands, 500);
    EXPECT_GT(ready, 8);
}

}  // namespace mahjong::gb::ai_test
