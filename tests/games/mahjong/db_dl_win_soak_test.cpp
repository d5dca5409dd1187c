// Seeded random winning hands of both northern rule sets: every built hand is
// a win for a seat in ting, its form waits on the winning tile, and the money
// moves sum to zero with every payment in the rule set's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/mahjong/common/mulberry32.h"
#include "games/mahjong/db/db_rules.h"
#include "games/mahjong/dl/dl_rules.h"

namespace mahjong::northern_soak_test {

// Relies on nextRandom staying below 1, so the cast yields 0 to n - 1: a draw of 0.5 with n = 3
// gives 1.
int pick(Mulberry32& rng, int n) { return static_cast<int>(nextRandom(rng) * n); }

// A winning hand of seat 0 over `kinds`: some claimed melds, the rest
// concealed with a pair; no kind used more than four times.
db::ScoreInput randomWin(Mulberry32& rng, const std::vector<int>& kinds) {
    db::ScoreInput in;
    // Shared by the claimed melds, the concealed sets and the pair, so the limit of four holds
    // across the whole hand of seat 0. The pungs of the other seats and the bao tile are not
    // counted.
    std::vector<int> used(kKinds, 0);
    // Counts the tiles in when all their kinds have copies left.
    const auto take = [&used](const std::vector<int>& tiles) {
        // Works on a copy, so a refused set leaves the counts as they were. With two copies of a
        // kind used, a pung counts 3, 4, 5 and is refused at its third tile.
        std::vector<int> after = used;
        for (int t : tiles)
            if (++after[static_cast<std::size_t>(t)] > 4) return false;
        used = after;
        return true;
    };
    const auto randomSet = [&](bool& chow) {
        const int t = kinds[static_cast<std::size_t>(pick(rng, static_cast<int>(kinds.size())))];
        // The rank limit keeps t + 1 and t + 2 in the same suit: rank 7 still gives 7-8-9. Honours
        // and ranks 8 and 9 become pungs.
        chow = isSuited(t) && tileRank(t) <= 7 && nextRandom(rng) < 0.6;
        return chow ? std::vector<int>{t, t + 1, t + 2} : std::vector<int>{t, t, t};
    };
    std::vector<int> concealed;
    // Zero to two claimed melds, which leaves 14, 11 or 8 concealed tiles before a discarded
    // winning tile is taken out.
    const int claimed = pick(rng, 3);
    // m advances only once a set was taken, so a refused one is drawn again and the hand ends with
    // exactly four.
    for (int m = 0; m < 4;) {
        bool chow = false;
        const std::vector<int> set = randomSet(chow);
        if (!take(set)) continue;
        if (m < claimed) {
            in.melds[0].push_back(Meld{chow ? kChow : kPung, set, 3});
        } else {
            concealed.insert(concealed.end(), set.begin(), set.end());
        }
        ++m;
    }
    for (;;) {
        const int p = kinds[static_cast<std::size_t>(pick(rng, static_cast<int>(kinds.size())))];
        if (take({p, p})) {
            concealed.push_back(p);
            concealed.push_back(p);
            break;
        }
    }
    std::sort(concealed.begin(), concealed.end());
    // Taking the winning tile from the finished hand guarantees that it completes that hand,
    // whether it sits in a set or in the pair.
    in.winTile = concealed[static_cast<std::size_t>(pick(rng, static_cast<int>(concealed.size())))];
    in.selfDrawn = nextRandom(rng) < 0.5;
    in.robKong = !in.selfDrawn && nextRandom(rng) < 0.2;
    // A self-drawn tile stays in the concealed hand, a discarded or robbed one must not. Erasing
    // by iterator removes one copy and spares its twins.
    if (!in.selfDrawn) concealed.erase(std::find(concealed.begin(), concealed.end(), in.winTile));
    in.concealed = concealed;
    in.seat = 0;
    in.from = in.selfDrawn ? 0 : 1 + pick(rng, 3);
    in.dealer = pick(rng, 4);
    in.afterKong = in.selfDrawn && nextRandom(rng) < 0.2;
    in.baoTile = kinds[static_cast<std::size_t>(pick(rng, static_cast<int>(kinds.size())))];
    in.tingDeclared[0] = true;
    for (int p = 1; p < kSeats; ++p) {
        const auto s = static_cast<std::size_t>(p);
        if (nextRandom(rng) < 0.5) in.melds[s].push_back(Meld{kPung, {27 + p, 27 + p, 27 + p}, 0});
        in.tingDeclared[s] = !in.melds[s].empty() && nextRandom(rng) < 0.5;
    }
    return in;
}

void expectZeroSum(const db::WinRecord& r, const std::array<int, kSeats>& pay) {
    EXPECT_EQ(std::accumulate(r.delta.begin(), r.delta.end(), 0), 0);
    EXPECT_EQ(r.payment[0], 0);
    for (int p : pay) EXPECT_GE(p, 0);
    EXPECT_EQ(r.delta[0], std::accumulate(pay.begin(), pay.end(), 0));
}

TEST(NorthernMahjongSoak, RandomWinsCheckWaitAndSumToZero) {
    std::vector<int> dbKinds;
    for (int t = 0; t < 27; ++t) dbKinds.push_back(t);
    dbKinds.push_back(kRedDragon);
    std::vector<int> dlKinds;
    for (int t = 0; t < kKinds; ++t) dlKinds.push_back(t);

    // One generator feeds both rule sets, so the seed fixes all hands, and an extra draw in
    // randomWin changes the later ones.
    Mulberry32 rng(72);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        {
            const db::ScoreInput in = randomWin(rng, dbKinds);
            std::vector<int> form = in.concealed;
            // The waits belong to the hand before the winning tile came: 14 concealed tiles become
            // 13 on a self-draw, while on a discard the tile is already out.
            if (in.selfDrawn) form.erase(std::find(form.begin(), form.end(), in.winTile));
            const std::vector<int> waits = db::formWaits(form, static_cast<int>(in.melds[0].size()));
            EXPECT_NE(std::find(waits.begin(), waits.end(), in.winTile), waits.end());

            const db::WinCheck w = db::checkWin(in);
            ASSERT_TRUE(w.ok) << w.reason;
            EXPECT_FALSE(w.moBao);  // a natural reading always wins first
            EXPECT_EQ(w.total, w.baseFan * w.multiplier);
            std::array<int, kSeats> scores{};
            const std::array<int, kSeats> pay = db::payments(in, w);
            const db::WinRecord r = db::settle(in, w, scores);
            expectZeroSum(r, pay);
            for (int p : pay) EXPECT_LE(p, 18);  // 3e + 3e + 3e with kaDang
        }
        {
            const db::ScoreInput in = randomWin(rng, dlKinds);
            const dl::WinCheck w = dl::checkWin(in);
            ASSERT_TRUE(w.ok) << w.reason;
            EXPECT_GE(w.total, 2);
            EXPECT_EQ(w.total, std::accumulate(w.fans.begin(), w.fans.end(), 0,
                                               [](int acc, const FanEntry& f) { return acc + f.value; }));
            std::array<int, kSeats> scores{};
            const std::array<int, kSeats> pay = dl::payments(in, w);
            const db::WinRecord r = dl::settle(in, w, scores);
            expectZeroSum(r, pay);
            const int payers = static_cast<int>(std::count_if(pay.begin(), pay.end(), [](int p) { return p > 0; }));
            // In Dalian a self-draw or a robbed kong charges all three losers, a plain discard one
            // seat. Only the number of payers is checked here, not which seat pays.
            EXPECT_EQ(payers, in.selfDrawn || in.robKong ? 3 : 1);
            for (int p : pay) EXPECT_LE(p, dl::kPaymentCap);
        }
    }
}

}  // namespace mahjong::northern_soak_test
