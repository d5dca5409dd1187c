// Sessions of seeded hands played to the end, seat 0 by the computer's own
// discard choice and taking every win offered. After every call the table is
// sound: the 144 tiles each present once, hand sizes, rivers and melds, the
// log, and payments that sum to 0; every win reaches the minimum.
// ORINVALE_SOAK=deep plays many more sessions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb::soak_test {

bool deepSoak() {
    const char* soak = std::getenv("ORINVALE_SOAK");
    return soak && std::string(soak) == "deep";
}

// One call of seat 0 or the computer seats; false when nothing could act.
bool step(TableState& s) {
    if (s.robKongPending) {
        WinContext rob;
        rob.robbingKong = true;
        return answerRobKong(s, checkWin(s, 0, s.robKongTile, rob).ok);
    }
    if (s.prompt.kind == kPromptClaim) return s.prompt.canWin ? playerRon(s) : playerPass(s);
    if (s.currentSeat == 0 && s.phase == kPhaseAct) {
        if (playerTsumo(s)) return true;
        return playerDiscard(s, chooseAiDiscard(s, 0));
    }
    // Every discard puts a tile into a river, a meld or a flower list.
    auto outOfHand = [&] {
        std::size_t n = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            const auto i = static_cast<std::size_t>(seat);
            n += s.rivers[i].size() + s.flowers[i].size();
            for (const Meld& m : s.melds[i]) n += m.tiles.size();
        }
        return n;
    };
    const std::size_t before = outOfHand();
    runAi(s, 1);
    return s.handOver || outOfHand() != before;
}

TEST(GbSoak, SeededSessionsStaySound) {
    const int sessions = deepSoak() ? 120 : 8;
    const int handsPerSession = 40;
    int hands = 0, wins = 0, selfDrawn = 0, washouts = 0, seatZeroWins = 0;
    for (int session = 0; session < sessions; ++session) {
        const std::uint32_t sessionSeed = 1000003u * static_cast<std::uint32_t>(session + 1);
        std::array<int, kSeats> scores{};
        int dealer = 0, wind = kEast, round = 1, rotations = 0;
        for (int h = 0; h < handsPerSession; ++h) {
            const std::uint32_t seed = sessionSeed + static_cast<std::uint32_t>(h) * 7919u;
            SCOPED_TRACE("seed " + std::to_string(seed));
            TableState s = startHand(seed, dealer, wind, round, scores);
            ASSERT_EQ(tableInvariant(rules(), s), "");
            int steps = 0;
            while (!s.handOver) {
                ASSERT_LT(++steps, 600) << "the hand does not end";
                ASSERT_TRUE(step(s)) << "nothing acted at step " << steps << ": " << describeTable(s);
                ASSERT_EQ(tableInvariant(rules(), s), "") << "after step " << steps;
            }
            ++hands;
            const HandResult& r = s.lastResult;
            int sum = 0;
            for (int seat = 0; seat < kSeats; ++seat) {
                const auto i = static_cast<std::size_t>(seat);
                sum += r.deltas[i];
                EXPECT_EQ(s.scores[i], scores[i] + r.deltas[i]);
            }
            EXPECT_EQ(sum, 0);
            if (r.washout) {
                ++washouts;
                EXPECT_EQ(r.winner, -1);
            } else {
                ++wins;
                if (r.selfDrawn) ++selfDrawn;
                if (r.winner == 0) ++seatZeroWins;
                EXPECT_GE(r.fanTotal - fanValueOf(r.fans, "fan.gb.huaPai"), kMinimumFans);
                int fanSum = 0;
                for (const FanEntry& f : r.fans) fanSum += f.value;
                EXPECT_EQ(r.fanTotal, fanSum);
            }
            scores = s.scores;
            const int next = nextDealer(dealer, r.winner, r.washout);
            if (next != dealer) {
                ++round;
                ++rotations;
                wind = nextPrevailingWind(wind, rotations);
            }
            dealer = next;
        }
    }
    EXPECT_GE(hands, 300);
    // The soak reaches wins of every kind, not only washouts.
    EXPECT_GT(wins, 0);
    EXPECT_GT(selfDrawn, 0);
    EXPECT_GT(seatZeroWins, 0);
    EXPECT_GT(washouts, 0);
    RecordProperty("hands", hands);
    RecordProperty("wins", wins);
}

}  // namespace mahjong::gb::soak_test
