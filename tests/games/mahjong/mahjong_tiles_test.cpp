// Tile ids and their classes, keys, glyphs and colours; the table generator;
// the hand splitter (its readings, their order, and a census of every one-suit
// hand against an independent checker) and the special shapes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/mulberry32.h"
#include "games/mahjong/common/tiles.h"
#include "support/mahjong_fixture.h"

namespace mahjong::tiles_test {

using testutil::mjTiles;

// Ids run in blocks: 0 to 26 are three suits of nine, 27 to 30 winds, 31 to 33 dragons, 34 to 41
// flowers. For a suited tile the rank is the remainder by nine plus one, so 26 gives suit 2 and
// rank 9.
TEST(MahjongTiles, ClassesRanksAndSuits) {
    struct Case {
        int tile;
        int rank;
        int suit;
        bool suited, honor, terminal, flower;
    };
    // The rows sit on the edges of the blocks, where an off-by-one would show. Ids outside 0 to 41
    // share rank 0 and suit 5 with the flowers, so suit 5 alone does not prove a flower; isFlower
    // must reject -1 and 42.
    const Case cases[] = {
        {0, 1, 0, true, false, true, false},     {4, 5, 0, true, false, false, false},
        {8, 9, 0, true, false, true, false},     {9, 1, 1, true, false, true, false},
        {26, 9, 2, true, false, true, false},    {27, 1, 3, false, true, false, false},
        {30, 4, 3, false, true, false, false},   {31, 1, 4, false, true, false, false},
        {33, 3, 4, false, true, false, false},   {34, 0, 5, false, false, false, true},
        {41, 0, 5, false, false, false, true},   {-1, 0, 5, false, false, false, false},
        {42, 0, 5, false, false, false, false},  {-100, 0, 5, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(tileRank(c.tile), c.rank);
        EXPECT_EQ(tileSuit(c.tile), c.suit);
        EXPECT_EQ(isSuited(c.tile), c.suited);
        EXPECT_EQ(isHonor(c.tile), c.honor);
        EXPECT_EQ(isTerminal(c.tile), c.terminal);
        EXPECT_EQ(isFlower(c.tile), c.flower);
        EXPECT_EQ(isTerminalOrHonor(c.tile), c.terminal || c.honor);
        EXPECT_EQ(isWind(c.tile), c.suit == 3);
        EXPECT_EQ(isDragon(c.tile), c.suit == 4 && c.honor);
    }
}

TEST(MahjongTiles, KeysGlyphsAndColours) {
    EXPECT_EQ(tileKey(0), "tile.0");
    EXPECT_EQ(tileKey(41), "tile.41");
    EXPECT_EQ(tileKey(42), "tile.invalid");
    EXPECT_EQ(tileKey(-1), "tile.invalid");
    // Seats wrap round the table of four while tile ids do not. A plain C++ remainder would keep
    // -1 negative, so the wrap has to bring it back to 3.
    EXPECT_EQ(seatKey(-1), "seat.3");
    EXPECT_EQ(seatKey(5), "seat.1");
    EXPECT_EQ(seatKey(0), "seat.0");

    // Unicode orders the tiles as winds, dragons, characters, bamboos, circles, which is not the
    // id order. Id 27 therefore takes the first code point and id 0 the eighth.
    EXPECT_EQ(tileGlyph(27), "\xF0\x9F\x80\x80");  // U+1F000 east wind
    EXPECT_EQ(tileGlyph(31), "\xF0\x9F\x80\x84");  // U+1F004 red dragon
    EXPECT_EQ(tileGlyph(0), "\xF0\x9F\x80\x87");   // U+1F007 one of characters
    EXPECT_EQ(tileGlyph(26), "\xF0\x9F\x80\xA1");  // U+1F021 nine of circles
    EXPECT_EQ(tileGlyph(41), "\xF0\x9F\x80\xA9");  // U+1F029 winter
    EXPECT_EQ(tileGlyph(42), "");
    EXPECT_EQ(tileGlyph(-1), "");

    // Each dragon shares its colour with one suit: 31 with the characters, 32 with the bamboos, 33
    // with the circles. Winds and unknown ids both get the last colour checked here.
    EXPECT_EQ(tileColor(31), tileColor(4));
    EXPECT_EQ(tileColor(32), tileColor(12));
    EXPECT_EQ(tileColor(33), tileColor(20));
    EXPECT_EQ(tileColor(4), "#B0302A");
    EXPECT_EQ(tileColor(36), "#A0522D");
    EXPECT_EQ(tileColor(27), "#1A1A1A");
    EXPECT_EQ(tileColor(-5), "#1A1A1A");

    // The histogram has slots for ids 0 to 33 only, so the flower 34 and the invalid -1 and 42 are
    // skipped, not written out of bounds. Four of the seven tiles are counted.
    const std::vector<int> counts = tileHistogram({0, 0, 33, 34, -1, 42, 5});
    ASSERT_EQ(counts.size(), 34u);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[33], 1);
    EXPECT_EQ(counts[5], 1);
}

TEST(MahjongTiles, GeneratorIsThePublishedOneAndSeedZeroIsOne) {
    // Every draw advances the generator it is given, so a and b must be drawn equally often. The
    // check of the first value draws b once, which puts both one step in before the loop compares
    // them.
    Mulberry32 a(0), b(1);
    // The published generator seeded with 1 starts 0.6270739405881613.
    const double first = nextRandom(a);
    // The published decimal gets a small tolerance; the two streams are compared exactly because
    // they run the same arithmetic.
    EXPECT_NEAR(first, 0.6270739405881613, 1e-15);
    EXPECT_EQ(first, nextRandom(b));
    for (int i = 0; i < 100; ++i) {
        const double r = nextRandom(a);
        EXPECT_EQ(r, nextRandom(b));
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    Mulberry32 dice(7);
    for (int i = 0; i < 200; ++i) {
        const int d = rollDie(dice);
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 6);
    }
}

// Writes the readings as one string, so a comparison also fixes the order of the readings and of
// the melds within them. A chow is c and a pung p, each with its first tile; no reading at all
// gives an empty string.
std::string splitsText(const std::vector<MeldSplit>& splits) {
    std::string out;
    for (const MeldSplit& s : splits) {
        out += "pair " + std::to_string(s.pairTile) + ":";
        for (const MeldShape& m : s.melds) out += (m.isChow ? " c" : " p") + std::to_string(m.firstTile);
        out += ";";
    }
    return out;
}

TEST(MahjongHandShapes, SplitterReadingsInOrder) {
    struct Case {
        const char* hand;
        int melds;
        const char* want;
    };
    // Hands are written with ranks from one, but the expected text uses ids from zero: a pair of
    // m6 reads as 5 and a pair of z2 as 28. Readings come by rising pair id, and a negative meld
    // count yields none.
    const Case cases[] = {
        {"m11123", 1, "pair 0: c0;"},
        // Two readings: pair 1 with 2-3-4 twice, then pair 4 with 1-2-3 twice.
        {"m11223344", 2, "pair 0: c1 c1;pair 3: c0 c0;"},
        // For the pair of 6: three pungs before three chows.
        {"m11122233366", 3, "pair 5: p0 p1 p2;pair 5: c0 c0 c0;"},
        {"m11", 0, "pair 0:;"},
        {"m112", 0, ""},
        {"m111", 1, ""},           // not 3n + 2 tiles
        {"m89 s1 z11", 1, ""},     // no chow across suits
        {"z111 z22", 1, "pair 28: p27;"},
        {"z123 z44", 1, ""},       // honours only form pungs
        {"m11", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(splitsText(splitHand(tileHistogram(mjTiles(c.hand)), c.melds)), c.want);
    }
}

// An independent checker: a pair, then the lowest tile peeled as a pung or a
// chow, with backtracking.
bool bruteComplete(std::vector<int>& c, int suitBase) {
    // The lowest tile left can only be in a pung or start a chow, since nothing below it remains
    // to make it the middle or end of one. Trying those two choices therefore covers every
    // reading.
    int low = -1;
    for (int r = 0; r < 9; ++r)
        if (c[static_cast<std::size_t>(r)] > 0) {
            low = r;
            break;
        }
    if (low < 0) return true;
    auto& n = c;
    const auto l = static_cast<std::size_t>(low);
    // The counts are put back before the result is looked at, so the caller's vector is unchanged
    // on success as well as on failure.
    if (n[l] >= 3) {
        n[l] -= 3;
        const bool ok = bruteComplete(n, suitBase);
        n[l] += 3;
        if (ok) return true;
    }
    // A chow can start no higher than index 6, the 7-8-9, which also keeps the two reads above it
    // inside the nine ranks.
    if (low <= 6 && n[l + 1] > 0 && n[l + 2] > 0) {
        --n[l], --n[l + 1], --n[l + 2];
        const bool ok = bruteComplete(n, suitBase);
        ++n[l], ++n[l + 1], ++n[l + 2];
        if (ok) return true;
    }
    return false;
}

bool bruteWins(std::vector<int> c) {
    // Each rank with two or more copies is tried as the pair. The pair is returned before the next
    // try, so every try starts from the whole hand.
    for (std::size_t p = 0; p < 9; ++p) {
        if (c[p] < 2) continue;
        c[p] -= 2;
        const bool ok = bruteComplete(c, 0);
        c[p] += 2;
        if (ok) return true;
    }
    return false;
}

// Every multiset of one suit with at most four copies a rank, of 5, 8, 11 and
// 14 tiles: how many have at least one reading. The splitter, its fast
// yes/no form and the independent checker must agree on every hand.
TEST(MahjongHandShapes, OneSuitCensusMatchesAnIndependentChecker) {
    std::map<int, int> found, total;
    std::vector<int> ranks(9, 0);
    // The walk is a std::function because the lambda has to call itself by name.
    std::function<void(int, int)> walk = [&](int rank, int tiles) {
        if (rank == 9) {
            // Only sizes of 3n + 2 can be melds and a pair. The meld count follows from the size:
            // 14 tiles give (14 - 2) / 3 = 4.
            if (tiles != 5 && tiles != 8 && tiles != 11 && tiles != 14) return;
            std::vector<int> counts(34, 0);
            std::copy(ranks.begin(), ranks.end(), counts.begin() + 9);  // bamboo: no rank depends on the suit
            const bool split = !splitHand(counts, (tiles - 2) / 3).empty();
            const bool fast = hasAnySplit(counts, (tiles - 2) / 3);
            const bool brute = bruteWins(ranks);
            // A mismatch is recorded without stopping the walk, so one run lists every hand in
            // dispute. Counts of 3, 1, 1 are printed as 11123.
            if (split != brute || fast != brute) {
                std::string h;
                for (int r = 0; r < 9; ++r) h += std::string(static_cast<std::size_t>(ranks[static_cast<std::size_t>(r)]), static_cast<char>('1' + r));
                ADD_FAILURE() << "hand " << h << ": splitter " << split << ", fast " << fast << ", checker " << brute;
            }
            ++total[tiles];
            if (brute) ++found[tiles];
            return;
        }
        // The two limits keep the walk to four copies a rank and 14 tiles a hand, cutting off
        // larger hands before they are built.
        for (int n = 0; n <= 4 && tiles + n <= 14; ++n) {
            ranks[static_cast<std::size_t>(rank)] = n;
            walk(rank + 1, tiles + n);
        }
        ranks[static_cast<std::size_t>(rank)] = 0;
    };
    walk(0, 0);
    // Fixed counts catch an error that all three checkers might share, and the totals catch a walk
    // that skips hands. Five tiles over nine ranks give 1287 multisets; dropping the nine with
    // five alike leaves 1278.
    EXPECT_EQ(found[5], 135);
    EXPECT_EQ(found[8], 996);
    EXPECT_EQ(found[11], 4475);
    EXPECT_EQ(found[14], 13259);
    EXPECT_EQ(total[5], 1278);  // every multiset was walked
    EXPECT_EQ(total[14], 118800);
}

TEST(MahjongHandShapes, SevenPairsAndThirteenOrphans) {
    auto seven = [](const char* hand, int melds) {
        const auto t = mjTiles(hand);
        return isSevenPairs(tileHistogram(t), melds, static_cast<int>(t.size()));
    };
    EXPECT_TRUE(seven("m1111 m33 s55 s77 p99 z11", 0));  // four of a kind is two pairs
    EXPECT_FALSE(seven("m1111 m33 s55 s77 p99 z11", 1));
    EXPECT_FALSE(seven("m11 m33 s55 s77 p99 z1", 0));     // 13 tiles
    EXPECT_FALSE(seven("m11 m33 s55 s77 p99 z11 z2", 0));  // 15 tiles
    // Fourteen tiles, but with a count of three and a count of one: the size is right and the hand
    // still fails, because every count must be even.
    EXPECT_FALSE(seven("m111 m3 s55 s77 p99 z11 z22", 0));

    auto orphans = [](const char* hand, int melds) {
        const auto t = mjTiles(hand);
        return isThirteenOrphans(tileHistogram(t), melds, static_cast<int>(t.size()));
    };
    EXPECT_TRUE(orphans("m19 s19 p19 z1234567 z7", 0));
    EXPECT_FALSE(orphans("m19 s19 p19 z1234567 z7", 1));
    EXPECT_FALSE(orphans("m19 s19 p19 z1234567 m5", 0));   // nothing doubled
    EXPECT_FALSE(orphans("m19 s19 p19 z123456 z66 m1", 0)); // white dragon missing

    // A pair alone is not enough. The accepted hands have a whole chow or pung beside it, the
    // refused one only two neighbours and a single tile.
    EXPECT_TRUE(hasPairAndMore(tileHistogram(mjTiles("m11 m234"))));
    EXPECT_TRUE(hasPairAndMore(tileHistogram(mjTiles("z11 z555"))));
    EXPECT_FALSE(hasPairAndMore(tileHistogram(mjTiles("m11 m89 s1"))));
}

TEST(MahjongHandShapes, DeclaredMeldShapes) {
    // The last entry has an unknown kind and no tiles. It must still yield a shape, neither chow
    // nor kong with first tile 0, so that shapes and melds keep matching by index.
    const std::vector<Meld> melds{{kPung, {5, 5, 5}, 1}, {kExposedKong, {9, 9, 9, 9}, 2},
                                  {kConcealedKong, {27, 27, 27, 27}, 0}, {kAddedKong, {3, 3, 3, 3}, 3},
                                  {kChow, {20, 21, 22}, 3}, {9, {}, 0}};
    const std::vector<MeldShape> shapes = meldShapes(melds);
    ASSERT_EQ(shapes.size(), melds.size());
    const bool kong[] = {false, true, true, true, false, false};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].isKong, kong[i]) << i;
        EXPECT_EQ(shapes[i].isChow, i == 4) << i;
        EXPECT_EQ(shapes[i].tiles, melds[i].tiles);
    }
    EXPECT_EQ(shapes[4].firstTile, 20);
    EXPECT_EQ(shapes[5].firstTile, 0);
    // With both flags clear, four tiles are enough to make the shape a kong.
    EXPECT_TRUE(isKongShape(MeldShape{false, false, 1, {1, 1, 1, 1}}));
}

}  // namespace mahjong::tiles_test
