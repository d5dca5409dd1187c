// Where the chain and the hand rows go: the layout of the lattice path, the
// fit into the table band, the end markers' reach and the tile rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "games/domino/domino_layout.h"

namespace domino_layout_test {

using namespace domino;

GameState straightChain(int n) {
    GameState s;
    for (int i = 0; i < n; ++i) {
        const int a = i % 7, b = (i + 1) % 7;
        s.chain.push_back({tileId(a, b), a, b, i, 0, i + 1, 0});
    }
    s.headValue = s.chain.front().a;
    s.tailValue = s.chain.back().b;
    return s;
}

TEST(DominoLayout, SingleTileAtFullSizeInTheMiddle) {
    const ChainLayout l = layoutChain(straightChain(1));
    ASSERT_EQ(l.boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(l.minX, 0);
    EXPECT_DOUBLE_EQ(l.minY, -0.25);
    EXPECT_DOUBLE_EQ(l.maxX, 1);
    EXPECT_DOUBLE_EQ(l.maxY, 0.25);
    const ChainView v = chainView(l);
    EXPECT_DOUBLE_EQ(v.scale, 96);
    const TileBox& b = l.boxes[0];
    EXPECT_EQ(v.toX(b.left), 640 - 48);
    EXPECT_EQ(v.toY(b.top), 285 - 24);
    EXPECT_EQ(v.toX(b.left + b.w) - v.toX(b.left), 96);
    EXPECT_EQ(v.toY(b.top + b.h) - v.toY(b.top), 48);
}

TEST(DominoLayout, EmptyChainHasUnitBounds) {
    const ChainLayout l = layoutChain(GameState{});
    EXPECT_TRUE(l.boxes.empty());
    EXPECT_DOUBLE_EQ(l.maxX - l.minX, 1);
    EXPECT_DOUBLE_EQ(l.maxY - l.minY, 1);
}

TEST(DominoLayout, CornerTileTucksAgainstTheSide) {
    // 1-2 right from (0,0), then 2-3 downwards.
    GameState s;
    s.chain = {{tileId(1, 2), 1, 2, 0, 0, 1, 0}, {tileId(2, 3), 2, 3, 1, 0, 1, 1}};
    s.headValue = 1;
    s.tailValue = 3;
    const ChainLayout l = layoutChain(s);
    ASSERT_EQ(l.boxes.size(), 2u);
    const TileBox& first = l.boxes[0];
    const TileBox& corner = l.boxes[1];
    EXPECT_FALSE(corner.horizontal);
    EXPECT_DOUBLE_EQ(corner.top, first.top);                // level tops
    EXPECT_DOUBLE_EQ(corner.left, first.left + first.w);    // touching its right end
    EXPECT_DOUBLE_EQ(corner.w, 0.5);
    EXPECT_DOUBLE_EQ(corner.h, 1);
    // The head marker stays at the first tile's outer point; the tail
    // marker follows the shift.
    EXPECT_DOUBLE_EQ(l.headX, 0);
    EXPECT_DOUBLE_EQ(l.headY, 0);
    EXPECT_EQ(std::make_pair(l.headDx, l.headDy), std::make_pair(-1, 0));
    EXPECT_DOUBLE_EQ(l.tailX, 1.25);
    EXPECT_DOUBLE_EQ(l.tailY, 0.75);
    EXPECT_EQ(std::make_pair(l.tailDx, l.tailDy), std::make_pair(0, 1));
}

TEST(DominoLayout, LongChainsShrinkButNotBelowFifteenPercent) {
    struct Case {
        int tiles;
        double scale;
    };
    // The band keeps 40 px at each side for the end markers: 1200 px for tiles.
    const std::vector<Case> cases = {
        {1, 96}, {12, 96}, {13, 1200.0 / 13}, {20, 1200.0 / 20}, {28, 1200.0 / 28},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(chainView(layoutChain(straightChain(c.tiles))).scale, c.scale) << c.tiles;
    // A path far longer than any game makes stops at 15 %.
    ChainLayout wide;
    wide.minX = 0;
    wide.maxX = 200;
    wide.minY = 0;
    wide.maxY = 0.5;
    EXPECT_DOUBLE_EQ(chainView(wide).scale, 0.15 * 96);
}

TEST(DominoLayout, EndMarkersOfTheLongestChainStayOnTheTable) {
    // A live marker is the widest: its disc and a 2 px ring beyond each end.
    for (const int tiles : {1, 13, 20, 28}) {
        const ChainLayout l = layoutChain(straightChain(tiles));
        const ChainView v = chainView(l);
        const EndMarker head = endMarker(l, v, 0, true), tail = endMarker(l, v, 1, true);
        EXPECT_GE(head.x - head.radius - 2, 0) << tiles;
        EXPECT_LE(tail.x + tail.radius + 2, 1279) << tiles;
    }
}

TEST(DominoLayout, EndMarkersSitBesideTheEndTilesAndHoldTheirNumbers) {
    // Beyond the end, touching it: the disc covers none of the end tile.
    // Small chains keep a disc a readable number fits in.
    for (const int tiles : {1, 8, 28}) {
        const ChainLayout l = layoutChain(straightChain(tiles));
        const ChainView v = chainView(l);
        for (const bool live : {false, true}) {
            const EndMarker head = endMarker(l, v, 0, live), tail = endMarker(l, v, 1, live);
            EXPECT_EQ(head.x + head.radius, v.toX(l.headX)) << tiles;
            EXPECT_EQ(tail.x - tail.radius, v.toX(l.tailX)) << tiles;
            EXPECT_EQ(head.y, v.toY(l.headY));
            EXPECT_GE(head.radius, kMarkerMinRadius);
            EXPECT_EQ(head.radius, std::max(static_cast<int>(v.scale * (live ? 0.2 : 0.14)), kMarkerMinRadius));
        }
    }
}

TEST(DominoLayout, MarkerReachFollowsTheScale) {
    ChainView full;
    full.scale = 96;
    EXPECT_DOUBLE_EQ(full.markerHitRadius(), 38.72);
    ChainView smallest;
    smallest.scale = 0.15 * 96;
    EXPECT_NEAR(smallest.markerHitRadius(), 12.608, 1e-9);
}

TEST(DominoLayout, TileRowsStayOnTheCanvas) {
    // The computer's row keeps its 82 px step up to 15 tiles and closes up
    // beyond, so the longest hand the draw game allows still fits.
    EXPECT_EQ(opponentTileX(0, 1), 602);
    EXPECT_EQ(opponentTileX(0, 15), 28);
    EXPECT_EQ(opponentTileStep(15), 82);
    for (int n = 1; n <= 21; ++n) {
        EXPECT_GE(opponentTileX(0, n), 0) << n;
        EXPECT_LE(opponentTileX(n - 1, n) + kOpponentTileW, 1280) << n;
        EXPECT_GE(handTileX(0, n), 0) << n;
        EXPECT_LE(handTileX(n - 1, n) + kHandTileW, 1280) << n;
    }
    EXPECT_LT(opponentTileStep(16), 82);
    EXPECT_EQ(handTileX(0, 7), (1228 - 58 * 6) / 2);
}

}  // namespace domino_layout_test
