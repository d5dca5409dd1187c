// Wuhan scoring: the lai zi a flipped tile fixes, wildcard readings (a lai
// zi never the lowest tile of a chow, every tile used), the win check
// (opening, red dragon and pi zi, the small-hand gate), the big fans, special
// kans beside the sets, and the koukoufan payments.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "games/mahjong/common/mulberry32.h"
#include "games/mahjong/wh/wh_scoring.h"
#include "support/mahjong_fixture.h"

namespace mahjong::wh::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

std::string keysText(const std::vector<FanEntry>& fans) {
    std::string out;
    for (const FanEntry& f : fans) {
        if (!out.empty()) out += ",";
        out += f.key.rfind("fan.wh.", 0) == 0 ? f.key.substr(7) : f.key;
        EXPECT_EQ(f.value, 0);
    }
    return out;
}

// The hands below are played with the 9 of circles flipped: pi zi p9, lai zi p1.
SpecialTiles circlesNine() { return SpecialTiles::fromFlip(mjTile("p9")); }

Meld specialKan(const char* tiles, int seat) { return Meld{kExposedKong, mjSorted(tiles), seat}; }

TEST(WuhanScoring, LaiZiFromTheFlippedTile) {
    const std::vector<std::pair<int, int>> cases{{8, 0},   {17, 9},  {30, 31}, {33, 27}, {31, 32}, {0, 1},
                                                 {26, 18}, {27, 28}, {29, 30}, {-1, -1}, {34, -1}};
    for (const auto& [flip, want] : cases) EXPECT_EQ(laiZiFor(flip), want) << flip;
    const SpecialTiles red = SpecialTiles::fromFlip(kRedDragon);
    EXPECT_TRUE(red.isHongZhong(kRedDragon));
    EXPECT_TRUE(red.isPiZi(kRedDragon));
    EXPECT_TRUE(red.isLaiZi(kGreenDragon));
    EXPECT_FALSE(red.isLaiZi(kNoTile));
    EXPECT_TRUE(isSpecialKan(circlesNine(), specialKan("p11", 1)));
    EXPECT_TRUE(isSpecialKan(circlesNine(), specialKan("z5", 1)));
    EXPECT_FALSE(isSpecialKan(circlesNine(), mjMeld(kExposedKong, "m5555", 2)));
    EXPECT_FALSE(isSpecialKan(circlesNine(), mjMeld(kConcealedKong, "p9999", 1)));
}

TEST(WuhanScoring, AWildcardNeverStandsForTheLowestTileOfAChow) {
    std::vector<int> sevenEight = tileHistogram(mjSorted("m78 m55"));
    const std::vector<Reading> chow = wildcardReadings(sevenEight, 1, 1);
    ASSERT_EQ(chow.size(), 1u);
    EXPECT_EQ(chow[0].pair, mjTile("m5"));
    EXPECT_EQ(chow[0].shapes, (std::vector<MeldShape>{MeldShape{true, false, 6, {6, 7, 8}}}));
    EXPECT_EQ(chow[0].laiZiCount, 1);
    EXPECT_TRUE(wildcardReadings(tileHistogram(mjSorted("m89 m55")), 1, 1).empty());
    // Every tile must be used: a set short of the count finds nothing.
    EXPECT_TRUE(wildcardReadings(tileHistogram(mjSorted("m123 m55 s1")), 0, 1).empty());
    // Two wildcards make a pair of any tile not held, three a set.
    EXPECT_FALSE(wildcardReadings(tileHistogram(mjSorted("m123")), 2, 1).empty());
    EXPECT_FALSE(wildcardReadings(tileHistogram(mjSorted("m55")), 3, 1).empty());
}

struct CheckCase {
    const char* name;
    const char* concealed;
    std::vector<Meld> melds;
    int kouCount;
    const char* win;  // "" self-drawn
    WinContext context;
    const char* want;  // fan keys, or the failure reason
    int fanTotal;
    bool laiZiHeld;
};

TEST(WuhanScoring, WinChecksOfRealHands) {
    const Meld pung = mjMeld(kPung, "s222", 0);
    const std::vector<CheckCase> cases{
        {"only a concealed kong: not open", "m123 m456 m789 p5", {mjMeld(kConcealedKong, "s2222", 1)}, 0, "p5", {},
         "notOpen", 0, false},
        {"only a special kan: not open", "m123 m456 m789 s234 p5", {specialKan("z5", 1)}, 0, "p5", {}, "notOpen", 0,
         false},
        {"small hand on a pair of threes", "m123 m456 m789 p3", {pung}, 1, "p3", {}, "gate", 0, false},
        {"small hand on a pair of fives", "m123 m456 m789 p5", {pung}, 1, "p5", {}, "pingHu", 1, false},
        {"small hand, one lai zi in a chow", "m123 m456 m78 p1 p5", {pung}, 1, "p5", {}, "pingHu", 1, true},
        {"small hand with two lai zi", "m123 m456 m7 p11 p5", {pung}, 1, "p5", {}, "gate", 0, false},
        {"big hand with two lai zi", "m111 m444 m7 p11 p5", {pung}, 1, "p5", {}, "pengPengHu", 1, true},
        {"a red dragon held", "m123 m456 m789 z5", {pung}, 1, "z5", {}, "notAShape", 0, false},
        {"a pi zi held", "m123 m456 m789 p9", {pung}, 1, "p9", {}, "notAShape", 0, false},
        {"winds and green and white", "z111 z222 z33 z44", {mjMeld(kPung, "z777", 2)}, 1, "z3", {},
         "pengPengHu,fengYiSe", 2, false},
        {"one suit", "s123 s456 s789 s5", {pung}, 1, "s5", {}, "qingYiSe", 1, false},
        {"a lai zi of another suit breaks one suit", "s123 s456 s78 p1 s5", {pung}, 1, "s5", {}, "pingHu", 1, true},
        {"2-5-8 pungs", "m222 m555 p8", {pung, mjMeld(kPung, "s888", 3)}, 2, "p8", {}, "pengPengHu,jiangYiSe", 2,
         false},
        {"all melded, won on the pair",
         "m5",
         {pung, mjMeld(kChow, "m123", 0), mjMeld(kPung, "m444", 3), mjMeld(kChow, "p234", 0), specialKan("z5", 1)},
         4,
         "m5",
         {},
         "quanQiuRen",
         1,
         false},
        {"kong draw on the last tile", "m123 m456 m789 p33", {pung}, 1, "", WinContext{true, true, false, true, false},
         "gangKai,haiDiLao", 2, false},
        {"robbing a kong", "m123 m456 m789 p3", {pung}, 1, "p3", WinContext{false, false, true, false, false},
         "qiangGangHu", 1, false},
        {"after a one-copy special kan: tiles left over", "m123 m456 p55 s3 s6 z1", {pung, specialKan("z5", 1)}, 1,
         "", {}, "notAShape", 0, false},
        {"after a one-copy special kan: complete", "m123 m456 p55 s789", {pung, specialKan("z5", 1)}, 1, "", {},
         "pingHu", 1, false},
        {"after a two-copy lai zi kan: complete", "m123 m456 p55 s789", {pung, specialKan("p11", 1)}, 1, "", {},
         "pingHu", 1, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        WinContext context = c.context;
        context.selfDrawn = std::string(c.win).empty();
        const SeatTiles seat{mjSorted(c.concealed), c.melds, c.kouCount};
        const WinCheck check = checkWin(circlesNine(), seat, 1, context.selfDrawn ? kNoTile : mjTile(c.win), context);
        EXPECT_EQ(check.ok ? keysText(check.fans) : check.reason, c.want);
        EXPECT_EQ(check.fanTotal, c.fanTotal);
        EXPECT_EQ(check.laiZiHeld, c.laiZiHeld);
        if (check.ok) {
            // Found sets plus the melds that are sets: four shapes, special kans left out.
            EXPECT_EQ(check.reading.shapes.size(), 4u);
            EXPECT_EQ(check.sizeClass, check.bigFanCount > 0 ? "big" : "small");
        } else {
            EXPECT_EQ(check.reading.pair, kNoTile);
        }
    }
    EXPECT_EQ(checkWin(circlesNine(), SeatTiles{mjSorted("m123 m456 m789 p5"), {pung}, 1}, -1, mjTile("p5"), {}).reason,
              "badSeat");
}

TEST(WuhanScoring, WaitsWithALaiZi) {
    // Nine tiles in sets and one lai zi: any tile pairs with the wildcard,
    // except the red dragon and the pi zi, which no hand may hold, and the 1
    // of characters: its pair of 1s leaves 8-9 plus the lai zi, no set.
    const SeatTiles seat{mjSorted("m123 m456 m789 p1"), {mjMeld(kPung, "s222", 0)}, 1};
    const std::vector<int> waits = waitingTiles(circlesNine(), seat);
    EXPECT_EQ(waits.size(), 31u) << testing::PrintToString(waits);
    EXPECT_EQ(std::count(waits.begin(), waits.end(), mjTile("m1")), 0);
    EXPECT_EQ(std::count(waits.begin(), waits.end(), kRedDragon), 0);
    EXPECT_EQ(std::count(waits.begin(), waits.end(), mjTile("p9")), 0);
    // Only a 2-5-8 pair passes the small-hand gate, and the lai zi itself
    // would make two of them.
    EXPECT_EQ(evaluateWinningTile(circlesNine(), seat), (std::vector<int>{1, 4, 7, 10, 13, 16, 19, 22, 25}));
    const TileHint hint = winningTileHint(circlesNine(), seat);
    EXPECT_TRUE(hint.found);
    EXPECT_EQ(hint.tile, mjTile("m2"));
    EXPECT_EQ(hint.bestTotal, 1);
    EXPECT_EQ(keysText(hint.fans), "pingHu");
    // Not open: nothing wins yet.
    EXPECT_TRUE(evaluateWinningTile(circlesNine(), SeatTiles{seat.concealed, seat.melds, 0}).empty());
}

TEST(WuhanScoring, KoukoufanPayments) {
    struct Case {
        const char* name;
        WinClaim claim;
        int points;
        std::array<int, 4> deltas;
    };
    const Meld pung = mjMeld(kPung, "s222", 0);
    auto claim = [](int seat, int from, const char* concealed, std::vector<Meld> melds, int kou, const char* tile) {
        WinClaim c;
        c.seat = seat;
        c.fromSeat = from;
        c.selfDrawn = seat == from;
        c.tile = mjTile(tile);
        c.hand = SeatTiles{mjSorted(concealed), std::move(melds), kou};
        return c;
    };
    const std::vector<Case> cases{
        {"small, one opening, a lai zi held", claim(1, 3, "m123 m456 m78 p1 p5", {pung}, 1, "p5"), 2, {0, 2, 0, -2}},
        {"small, one opening, no lai zi", claim(1, 3, "m123 m456 m789 p5", {pung}, 1, "p5"), 4, {0, 4, 0, -4}},
        {"small self-drawn, no lai zi", claim(2, 2, "m123 m456 m789 p55", {pung}, 1, "p5"), 4, {-4, -4, 12, -4}},
        {"big, two fans, two openings, self-drawn",
         claim(0, 0, "z111 z222 z44", {mjMeld(kPung, "z777", 2), mjMeld(kPung, "z666", 3)}, 2, "z4"), 160,
         {480, -160, -160, -160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<int, 4> scores{50, 50, 50, 50};
        const std::optional<WinRecord> record = settleWin(circlesNine(), c.claim, scores);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->points, c.points);
        EXPECT_EQ(record->deltas, c.deltas);
        EXPECT_EQ(record->kouCount, c.claim.hand.kouCount);
        EXPECT_EQ(record->fromSeat, c.claim.selfDrawn ? c.claim.seat : c.claim.fromSeat);
        for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(scores[s], 50 + c.deltas[s]);
        EXPECT_EQ(record->scoresAfter, scores);
    }
}

// Seeded hands of 3n+2 tiles, some of them wildcards: every reading places
// each real tile and each wildcard exactly once, and a hand built from sets
// always has a reading.
TEST(WuhanScoring, SeededReadingsUseEveryTile) {
    Mulberry32 rng(20260516u);
    auto pick = [&](int n) { return static_cast<int>(nextRandom(rng) * n); };
    for (int round = 0; round < 300; ++round) {
        const int sets = 1 + pick(4);
        const int wildcards = pick(4);
        const bool built = round % 2 == 0;
        std::vector<int> tiles;
        if (built) {
            const int pair = pick(kKinds);
            tiles = {pair, pair};
            for (int k = 0; k < sets; ++k) {
                const int low = pick(kKinds);
                const bool chow = isSuited(low) && tileRank(low) <= 7 && pick(2) == 0;
                for (int j = 0; j < 3; ++j) tiles.push_back(chow ? low + j : low);
            }
            // Wildcards stand for tiles other than the lowest of the hand.
            std::sort(tiles.begin(), tiles.end());
            tiles.erase(tiles.end() - std::min<int>(wildcards, static_cast<int>(tiles.size()) - 1), tiles.end());
        } else {
            while (static_cast<int>(tiles.size()) + wildcards < 3 * sets + 2) tiles.push_back(pick(kKinds));
        }
        const int w = 3 * sets + 2 - static_cast<int>(tiles.size());
        std::vector<int> counts = tileHistogram(tiles);
        if (std::any_of(counts.begin(), counts.end(), [](int n) { return n > 4; })) continue;
        const std::vector<Reading> readings = wildcardReadings(counts, w, sets);
        for (const Reading& r : readings) {
            ASSERT_EQ(static_cast<int>(r.shapes.size()), sets);
            EXPECT_EQ(r.laiZiCount, w);
            std::vector<int> placed{r.pair, r.pair};
            for (const MeldShape& m : r.shapes) placed.insert(placed.end(), m.tiles.begin(), m.tiles.end());
            const std::vector<int> used = tileHistogram(placed);
            int standIns = 0;
            for (int k = 0; k < kKinds; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                ASSERT_GE(used[ks], counts[ks]) << "tile " << k << " left over, round " << round;
                standIns += used[ks] - counts[ks];
            }
            // Wildcards may stand for whole sets of tile 0 beyond the four copies it has.
            EXPECT_EQ(standIns, w) << "round " << round;
        }
        if (built && w <= 2) {
            EXPECT_FALSE(readings.empty()) << "round " << round;
        }
    }
}

TEST(WuhanScoring, FailedWinsChangeNothing) {
    std::array<int, 4> scores{1, 2, 3, 4};
    WinClaim c;
    c.seat = 1;
    c.fromSeat = 3;
    c.tile = mjTile("p3");
    c.hand = SeatTiles{mjSorted("m123 m456 m789 p3"), {mjMeld(kPung, "s222", 0)}, 1};
    EXPECT_FALSE(settleWin(circlesNine(), c, scores).has_value());  // the gate
    c.tile = mjTile("p5");
    c.hand.concealed = mjSorted("m123 m456 m789 p5");
    c.fromSeat = 1;  // nobody to pay a win on one's own discard
    EXPECT_FALSE(settleWin(circlesNine(), c, scores).has_value());
    EXPECT_EQ(scores, (std::array<int, 4>{1, 2, 3, 4}));
    // Points saturate rather than overflow on absurd opening counts.
    WinCheck big;
    big.ok = true;
    big.sizeClass = "big";
    big.bigFanCount = 8;
    EXPECT_EQ(winPoints(big, 1000), std::numeric_limits<int>::max());
}

}  // namespace mahjong::wh::scoring_test
