// The computer seats: the discard score (copies, neighbours, waits), the
// waits themselves, the kong choice and the turn loop.
#include <gtest/gtest.h>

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

}  // namespace mahjong::gb::ai_test
