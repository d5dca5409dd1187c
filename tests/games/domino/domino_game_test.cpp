// The dominoes rules: the deal, the lattice geometry of the chain, playing,
// drawing, passing, blocking, the scoring games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "games/domino/domino_engine.h"
#include "games/domino/domino_game.h"
#include "support/domino_tiles.h"

namespace domino_game_test {

using namespace domino;

// A chain through the lattice points pts[0..n] whose open values along the
// way are vals[0..n]: tile i joins vals[i] and vals[i+1].
GameState withChain(const std::vector<std::pair<int, int>>& pts, const std::vector<int>& vals, int variant = kDraw) {
    // Writes the chain directly, with no check of adjacency or duplicates, so a caller must give
    // unit steps and one value per point. Points (0,0) and (1,0) with values 1 and 2 make one tile
    // 1-2 whose head is 1 and tail is 2. Hands stay empty until the test fills them.
    GameState s;
    s.variant = variant;
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would give for an empty
    // list. One point makes no tile.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        s.chain.push_back({tileId(vals[i], vals[i + 1]), vals[i], vals[i + 1], pts[i].first, pts[i].second,
                           pts[i + 1].first, pts[i + 1].second});
    if (!s.chain.empty()) {
        // playTile normally keeps these two in step with the chain; a chain built by hand must set
        // them, or tiles would be matched against the wrong values.
        s.headValue = s.chain.front().a;
        s.tailValue = s.chain.back().b;
    }
    return s;
}

std::array<std::vector<std::int32_t>, 2> hands(std::vector<std::int32_t> seat0, std::vector<std::int32_t> seat1) {
    return {std::move(seat0), std::move(seat1)};
}

TEST(DominoTiles, IdsRunByLowPipThenHighPip) {
    EXPECT_EQ(tilePips(0), std::make_pair(0, 0));
    EXPECT_EQ(tilePips(6), std::make_pair(0, 6));
    EXPECT_EQ(tilePips(7), std::make_pair(1, 1));
    EXPECT_EQ(tilePips(27), std::make_pair(6, 6));
    // An id outside 0 to 27 gives 0-0 instead of reading past the set.
    EXPECT_EQ(tilePips(99), std::make_pair(0, 0));
    for (int id = 0; id < kTileCount; ++id) {
        const auto [lo, hi] = tilePips(id);
        // Both orders of the pips must give the same id: 2-5 and 5-2 are one tile.
        EXPECT_EQ(tileId(lo, hi), id);
        EXPECT_EQ(tileId(hi, lo), id);
    }
    EXPECT_EQ(tileText(tileId(2, 5)), "2-5");
    // The second argument is the value that joins the chain, and the result is the value left
    // open.
    EXPECT_EQ(otherHalf(tileId(2, 5), 5), 2);
    EXPECT_EQ(otherHalf(tileId(2, 5), 2), 5);
    // The variants form a ring, so the last one leads back to the first.
    EXPECT_EQ(nextVariant(kFives), kDraw);
    EXPECT_EQ(nextVariant(kDraw), kBlock);
}

TEST(DominoDeal, OneSeedOneDealInTwentySevenDraws) {
    for (int variant : {kDraw, kBlock, kThrees, kFives}) {
        core::CountedRng a(4242), b(4242);
        const GameState x = newGame(a, variant), y = newGame(b, variant);
        // A shuffle of 28 tiles needs 27 draws, as the last place is settled by the others. The
        // count must not depend on the variant, even though a block game uses fewer tiles.
        EXPECT_EQ(a.count(), 27u);
        EXPECT_EQ(x.hands, y.hands);
        EXPECT_EQ(x.boneyard, y.boneyard);
        EXPECT_EQ(x.turn, y.turn);
        EXPECT_EQ(x.hands[0].size(), 7u);
        EXPECT_EQ(x.hands[1].size(), 7u);
        EXPECT_TRUE(std::is_sorted(x.hands[0].begin(), x.hands[0].end()));
        ASSERT_EQ(x.log.size(), 1u);
        EXPECT_EQ(x.log[0].key, "ui.domino.log.deal");
        if (variant == kBlock) {
            EXPECT_TRUE(x.boneyard.empty());
            // The deal entry carries the size of the boneyard: 0 in a block game, 14 otherwise.
            EXPECT_EQ(x.log[0].a, 0);
            EXPECT_EQ(testutil::dominoIdsInPlay(x).size(), 14u);
        } else {
            EXPECT_EQ(x.boneyard.size(), 14u);
            EXPECT_EQ(x.log[0].a, 14);
            // With a boneyard, the tiles in play must be each id from 0 to 27 exactly once.
            std::vector<int> expected(kTileCount);
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(testutil::dominoIdsInPlay(x), expected);
        }
        EXPECT_EQ(x.turn, startingSeat(x.hands));
    }
    // Neighbouring seeds must not give the same hands.
    core::CountedRng c(4243), d(4242);
    EXPECT_NE(newGame(c, kDraw).hands, newGame(d, kDraw).hands);
}

TEST(DominoDeal, StartingSeat) {
    const auto t = [](int a, int b) { return tileId(a, b); };
    struct Case {
        const char* name;
        std::vector<std::int32_t> seat0, seat1;
        int starter;
    };
    // The order of precedence is the highest double, then the highest pip sum, then the highest
    // single pip. 3-3 opens against 5-6 although that has 11 pips, and 6-3 beats 5-4 at nine pips
    // each because 6 is over 5.
    const std::vector<Case> cases = {
        {"6-6 opens", {t(0, 1), t(2, 5)}, {t(6, 6), t(0, 2)}, 1},
        {"the higher double wins over a heavier tile", {t(3, 3), t(0, 1)}, {t(5, 6), t(2, 2)}, 0},
        {"no double: highest sum", {t(0, 1), t(4, 6)}, {t(5, 4), t(2, 3)}, 0},
        {"equal sums: 6-3 beats 5-4", {t(5, 4), t(0, 1)}, {t(6, 3), t(0, 2)}, 1},
    };
    for (const Case& c : cases) {
        std::array<std::vector<std::int32_t>, 2> hands{c.seat0, c.seat1};
        // Hands are sorted as newGame leaves them.
        for (auto& h : hands) std::sort(h.begin(), h.end());
        EXPECT_EQ(startingSeat(hands), c.starter) << c.name;
    }
}

TEST(DominoGeometry, PlacementAndPlay) {
    // A straight tail 1-2 from (0,0) to (1,0).
    const GameState straight = withChain({{0, 0}, {1, 0}}, {1, 2});
    // A tail pinned at x = 32.
    const GameState edge = withChain({{31, 0}, {32, 0}}, {1, 2});
    // A spiral whose tail (value 0 at (0,0), heading right) has all three
    // neighbours taken; the head (value 0 at (0,1), heading left) is free.
    const GameState curled = withChain({{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {0, 0}},
                                       {0, 1, 2, 3, 4, 5, 6, 0});
    struct Case {
        const char* name;
        GameState state;
        int tile, end, dx, dy;
        bool ok;
        // Left empty for a legal case where the full chain is not compared; the hand and the end
        // values are still checked.
        std::vector<ChainTile> chainAfter;  // checked when ok
    };
    const int t23 = tileId(2, 3), t01 = tileId(0, 1), t11 = tileId(1, 1), t02 = tileId(0, 2), t12 = tileId(1, 2);
    // End 0 is the head, 1 the tail and -1 the opening. dx and dy step outward from the end: the
    // tail of the straight chain is at (1,0), so (1,0) lands on (2,0) and (0,1) on (1,1). A tile
    // added at the head goes to the front with its outer value first, which is why 1-1 runs from
    // (-1,0) to (0,0).
    const std::vector<Case> cases = {
        {"straight on at the tail", straight, t23, 1, 1, 0, true, {{t12, 1, 2, 0, 0, 1, 0}, {t23, 2, 3, 1, 0, 2, 0}}},
        {"turning down at the tail", straight, t23, 1, 0, 1, true, {{t12, 1, 2, 0, 0, 1, 0}, {t23, 2, 3, 1, 0, 1, 1}}},
        {"backwards at the tail", straight, t23, 1, -1, 0, false, {}},
        {"a diagonal step", straight, t23, 1, 1, 1, false, {}},
        {"the head grows left", straight, t11, 0, -1, 0, true, {{t11, 1, 1, -1, 0, 0, 0}, {t12, 1, 2, 0, 0, 1, 0}}},
        {"a tile without the end's value", straight, t01, 1, 1, 0, false, {}},
        {"an end that does not exist", straight, t23, 2, 1, 0, false, {}},
        {"the first-tile end on a chain", straight, t23, -1, 1, 0, false, {}},
        {"outside the lattice", edge, t23, 1, 1, 0, false, {}},
        {"turning along the edge", edge, t23, 1, 0, -1, true, {{t12, 1, 2, 31, 0, 32, 0}, {t23, 2, 3, 32, 0, 32, -1}}},
        {"landing on the chain", curled, t02, 1, 1, 0, false, {}},
        {"a curled-up end turned", curled, t02, 1, 0, 1, false, {}},
        {"the free end of a curled chain", curled, t02, 0, -1, 0, true, {}},
    };
    for (const Case& c : cases) {
        GameState s = c.state;
        s.hands[0] = {c.tile};
        const GameState before = s;
        const bool ok = playTile(s, 0, c.tile, c.end, c.dx, c.dy);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (!ok) {
            // A refused play must leave the chain, the hand and the log untouched, so a caller can
            // simply try another move.
            EXPECT_EQ(s.chain, before.chain) << c.name;
            EXPECT_EQ(s.hands, before.hands) << c.name;
            EXPECT_EQ(s.log, before.log) << c.name;
        } else {
            EXPECT_TRUE(s.hands[0].empty()) << c.name;
            if (!c.chainAfter.empty()) {
            EXPECT_EQ(s.chain, c.chainAfter) << c.name;
        }
            EXPECT_EQ(s.headValue, s.chain.front().a) << c.name;
            EXPECT_EQ(s.tailValue, s.chain.back().b) << c.name;
        }
        // playTile and legalMoves agree on every case.
        GameState listedState = c.state;
        // This starts again from the case's state, since playTile has already changed s when the
        // move was legal.
        listedState.hands[0] = {c.tile};
        const std::vector<Move> legal = legalMoves(listedState, 0);
        const bool listed = std::any_of(legal.begin(), legal.end(), [&](const Move& m) {
            return m.end == c.end && m.dx == c.dx && m.dy == c.dy;
        });
        // A move must be listed exactly when playTile accepts it; otherwise a player could be
        // offered a refused move or be denied a legal one.
        EXPECT_EQ(listed, c.ok) << c.name;
    }
    // The curled tail matches in value (0) but has no direction left.
    GameState s = curled;
    s.hands[0] = {t02};
    for (const Move& m : legalMoves(s, 0)) EXPECT_EQ(m.end, 0);
    // The head at (0,1) can go to (-1,1) or (0,2); its third neighbour, (0,0), is taken by the
    // tail.
    EXPECT_EQ(legalMoves(s, 0).size(), 2u);  // straight on and away from the tail
    // Index 1 is the tail. Its steps to (1,0), (0,1) and (0,-1) all land on points of the chain,
    // so a matching value is not enough.
    EXPECT_FALSE(canPlace(s, chainEnds(s)[1], 1, 0));
    EXPECT_FALSE(canPlace(s, chainEnds(s)[1], 0, 1));
    EXPECT_FALSE(canPlace(s, chainEnds(s)[1], 0, -1));
}

TEST(DominoGeometry, FirstTile) {
    struct Case {
        int end, dx, dy;
        bool ok;
        int x2, y2;
    };
    // On an empty table just end -1 is valid. A step of (0,0) or (2,0) still lays the tile to the
    // right, while (0,1) is kept and lays it along y.
    const std::vector<Case> cases = {
        {-1, 0, 0, true, 1, 0}, {-1, 2, 0, true, 1, 0}, {-1, 1, 0, true, 1, 0},
        {-1, 0, 1, true, 0, 1}, {0, 1, 0, false, 0, 0}, {1, 1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        GameState s;
        s.hands[0] = {tileId(2, 5)};
        s.hands[1] = {tileId(0, 0)};
        EXPECT_EQ(playTile(s, 0, tileId(2, 5), c.end, c.dx, c.dy), c.ok) << c.end << " " << c.dx << "," << c.dy;
        if (!c.ok) {
            EXPECT_TRUE(s.chain.empty());
            continue;
        }
        ASSERT_EQ(s.chain.size(), 1u);
        // The first half lies at (0,0) with the low pip, so 2 becomes the head and 5 the tail.
        EXPECT_EQ(s.chain[0], (ChainTile{tileId(2, 5), 2, 5, 0, 0, c.x2, c.y2}));
        EXPECT_EQ(s.headValue, 2);
        EXPECT_EQ(s.tailValue, 5);
    }
    // Every tile of the hand may open, each once, going right.
    GameState s;
    s.hands[0] = {1, 9, 27};
    const std::vector<Move> moves = legalMoves(s, 0);
    ASSERT_EQ(moves.size(), 3u);
    // Only the step to the right is listed for an opening tile, so one tile gives one move, in the
    // order of the hand.
    for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i], (Move{s.hands[0][i], -1, 1, 0, 0}));
}

TEST(DominoPlay, RefusesOutOfTurnAfterTheEndAndTilesNotHeld) {
    GameState s;
    s.hands[0] = {tileId(1, 2)};
    s.hands[1] = {tileId(3, 4)};
    s.turn = 0;
    EXPECT_FALSE(playTile(s, 1, tileId(3, 4), -1, 1, 0));
    // It is seat 0's turn, but the tile is in seat 1's hand.
    EXPECT_FALSE(playTile(s, 0, tileId(3, 4), -1, 1, 0));
    s.over = true;
    EXPECT_FALSE(playTile(s, 0, tileId(1, 2), -1, 1, 0));
    EXPECT_TRUE(s.chain.empty());
}

// Plays the seat's only listed move and ends the turn as the screen does.
void playOnly(GameState& s, int seat) {
    // One fitting tile may be listed with several directions, and the first entry is taken. The
    // fatal checks leave this helper only, not the test that called it.
    const std::vector<Move> m = legalMoves(s, seat);
    ASSERT_FALSE(m.empty());
    ASSERT_TRUE(playTile(s, seat, m[0].tile, m[0].end, m[0].dx, m[0].dy));
    if (!checkDominoEnd(s)) checkBlocked(s);
}

// pass and checkBlocked belong together: after the pair the turn has moved on, or the game has
// ended.
void passTurn(GameState& s, int seat) {
    pass(s, seat);
    checkBlocked(s);
}

TEST(DominoEnd, BlockingAfterTwoPassesInARow) {
    struct Case {
        const char* name;
        int variant;
        std::vector<std::int32_t> seat0, seat1;
        std::array<int, 2> scores;
        int winner;
        const char* reason;
    };
    const auto t = [](int a, int b) { return tileId(a, b); };
    // The scoring games compare scores first and pips second: at 6 to 3 seat 0 wins with ten pips
    // against one, while at 5 to 5 the one pip of seat 1 wins. The plain games look at pips alone,
    // and full equality gives winner -1 with the reason "draw".
    const std::vector<Case> cases = {
        {"smaller pip total wins", kBlock, {t(0, 1)}, {t(4, 5)}, {0, 0}, 0, "blocked"},
        {"seat 1 lighter", kDraw, {t(4, 4)}, {t(0, 2)}, {0, 0}, 1, "blocked"},
        {"equal totals draw", kBlock, {t(0, 3)}, {t(1, 2)}, {0, 0}, -1, "draw"},
        {"threes: the score decides first", kThrees, {t(5, 5)}, {t(0, 1)}, {6, 3}, 0, "blocked"},
        {"fives: equal pips, scores decide", kFives, {t(0, 3)}, {t(1, 2)}, {0, 5}, 1, "blocked"},
        {"fives: equal scores, pips decide", kFives, {t(5, 5)}, {t(0, 1)}, {5, 5}, 1, "blocked"},
        {"threes: all equal draws", kThrees, {t(0, 3)}, {t(1, 2)}, {3, 3}, -1, "draw"},
    };
    for (const Case& c : cases) {
        // The 6-6 alone on the table: neither hand can follow it.
        GameState s = withChain({{0, 0}, {1, 0}}, {6, 6}, c.variant);
        s.hands = hands(c.seat0, c.seat1);
        s.scores = c.scores;
        passTurn(s, 0);
        // A single pass must not end the game; the other seat still gets its turn.
        EXPECT_FALSE(s.over) << c.name;
        EXPECT_EQ(s.turn, 1) << c.name;
        passTurn(s, 1);
        ASSERT_TRUE(s.over) << c.name;
        EXPECT_EQ(s.winner, c.winner) << c.name;
        EXPECT_EQ(s.reason, c.reason) << c.name;
        // The totals are stored when the game ends and must match the tiles left in the hands.
        EXPECT_EQ(s.pips[0], pipTotal(s, 0)) << c.name;
        EXPECT_EQ(s.pips[1], pipTotal(s, 1)) << c.name;
        // Nothing moves once over.
        const int turn = s.turn;
        // On a running game this call would hand the turn on; on a finished one it must change
        // nothing.
        checkBlocked(s);
        EXPECT_EQ(s.turn, turn) << c.name;
    }
}

TEST(DominoEnd, PassPlayPassDoesNotBlock) {
    GameState s = withChain({{0, 0}, {1, 0}}, {6, 6}, kBlock);
    s.hands = hands({tileId(0, 1)}, {tileId(0, 0), tileId(2, 6)});
    passTurn(s, 0);
    // Only 2-6 fits, leaving 6 and 2 open. The play sets the pass count back to zero, so seat 0's
    // next pass is the first of a new row.
    playOnly(s, 1);
    EXPECT_EQ(s.passes, 0);
    EXPECT_EQ(s.turn, 0);
    passTurn(s, 0);  // 0-1 fits neither 6 nor 2
    EXPECT_FALSE(s.over);
    EXPECT_EQ(s.turn, 1);
}

TEST(DominoEnd, TwoPassesWithTilesLeftToDrawDoNotBlock) {
    GameState s = withChain({{0, 0}, {1, 0}}, {6, 6}, kDraw);
    s.hands = hands({tileId(0, 1)}, {tileId(0, 2)});
    // A blocked game needs an empty boneyard as well as two passes. pass itself does not refuse
    // here, while the engine does refuse a pass when a tile fits.
    s.boneyard = {tileId(3, 3)};
    passTurn(s, 0);
    passTurn(s, 1);
    EXPECT_FALSE(s.over);
}

TEST(DominoEnd, DominoEndsTheGameAndScoringGamesDecideAgain) {
    // Seat 0 plays its last tile; in threes the other seat had more points.
    for (int variant : {kDraw, kThrees}) {
        GameState s = withChain({{0, 0}, {1, 0}}, {1, 2}, variant);
        s.hands = hands({tileId(2, 2)}, {tileId(0, 0)});
        // Going out ends the game in each variant, but in threes the scores choose the winner, so
        // 9 points beat the seat that went out.
        s.scores = variant == kThrees ? std::array<std::int32_t, 2>{0, 9} : std::array<std::int32_t, 2>{0, 0};
        playOnly(s, 0);
        ASSERT_TRUE(s.over);
        EXPECT_EQ(s.reason, "domino");
        EXPECT_EQ(s.winner, variant == kThrees ? 1 : 0);
        EXPECT_EQ(s.pips[0], 0);
        // Seat 1 still holds a tile, but 0-0 has no pips.
        EXPECT_EQ(s.pips[1], 0);
    }
}

TEST(DominoScoring, OpenEndsThatMakeAMultipleScore) {
    struct Case {
        int variant;
        std::vector<int> vals;  // the chain before the play
        int a, b;               // the played tile, joined at the tail by a
        int scored;
    };
    // The two open values are added, and a sum divisible by five or three scores that sum: 5 + 5
    // gives 10 in fives and 1 + 2 gives 3 in threes. A sum of zero earns nothing, and 1 + 3 = 4 is
    // no multiple of three.
    const std::vector<Case> cases = {
        {kFives, {5, 2, 1}, 1, 5, 10},   // ends 5 and 5
        {kFives, {3, 4}, 4, 2, 5},       // ends 3 and 2
        {kFives, {0, 2, 3}, 3, 0, 0},    // ends 0 and 0: nothing
        {kThrees, {1, 4}, 4, 2, 3},      // ends 1 and 2
        {kThrees, {6, 1, 5}, 5, 6, 12},  // ends 6 and 6
        {kThrees, {1, 4}, 4, 3, 0},      // ends 1 and 3
        {kDraw, {5, 2, 1}, 1, 5, 0},     // the plain game never scores
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> pts;
        // The points lie in a row along x, so the tail is free to grow to the right.
        for (int i = 0; i < static_cast<int>(c.vals.size()); ++i) pts.push_back({i, 0});
        GameState s = withChain(pts, c.vals, c.variant);
        s.hands = hands({tileId(c.a, c.b)}, {tileId(6, 6)});
        ASSERT_TRUE(playTile(s, 0, tileId(c.a, c.b), 1, 1, 0)) << c.a << "-" << c.b;
        EXPECT_EQ(s.scores[0], c.scored) << c.a << "-" << c.b;
        EXPECT_EQ(s.log.back().key, c.scored ? "ui.domino.log.score" : "ui.domino.log.play");
        if (c.scored) {
            // A scoring play gets its own log key, and b holds the points.
            EXPECT_EQ(s.log.back().b, c.scored);
        }
    }
    // The opening tile never scores, 5-5 included.
    GameState s;
    s.variant = kFives;
    s.hands = hands({tileId(5, 5)}, {0});
    // The ends add up to 10, which would score on any later play in fives.
    ASSERT_TRUE(playTile(s, 0, tileId(5, 5), -1, 1, 0));
    EXPECT_EQ(s.scores[0], 0);
}

TEST(DominoDraw, DrawsUntilATileFitsAndNotWhenOneDoes) {
    GameState s = withChain({{0, 0}, {1, 0}}, {6, 6});
    s.hands = hands({tileId(0, 1)}, {tileId(0, 2)});
    s.boneyard = {tileId(1, 1), tileId(2, 3), tileId(4, 6), tileId(3, 3)};
    const std::vector<std::int32_t> drawn = drawTile(s, 0);
    // Tiles come from the front of the boneyard, and drawing stops with the first that fits: 4-6
    // matches the 6, so 3-3 stays behind.
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{tileId(1, 1), tileId(2, 3), tileId(4, 6)}));
    EXPECT_EQ(s.hands[0], (std::vector<std::int32_t>{tileId(0, 1), tileId(1, 1), tileId(2, 3), tileId(4, 6)}));
    EXPECT_EQ(s.boneyard, (std::vector<std::int32_t>{tileId(3, 3)}));
    EXPECT_EQ(s.turn, 0);
    // 4-6 is now in the hand and playable, so a second call takes nothing.
    EXPECT_TRUE(drawTile(s, 0).empty());
    EXPECT_EQ(s.boneyard.size(), 1u);
}

TEST(DominoLog, KeepsTheEightNewest) {
    GameState s;
    addLog(s, "ui.domino.log.deal", 14, 0);
    // One deal entry and seven passes fill the log to its eight places, so the next entry pushes
    // the deal out.
    for (int i = 0; i < 7; ++i) addLog(s, "ui.domino.log.pass", i % 2, 0);
    EXPECT_EQ(s.log.size(), 8u);
    EXPECT_EQ(s.log.front().key, "ui.domino.log.deal");
    addLog(s, "ui.domino.log.draw", 1, 0);
    ASSERT_EQ(s.log.size(), 8u);
    EXPECT_EQ(s.log.front().key, "ui.domino.log.pass");
    EXPECT_EQ(s.log.back().key, "ui.domino.log.draw");
}

TEST(DominoEngine, InvariantCatchesPlantedFaults) {
    core::CountedRng rng(11);
    const GameState sound = newGame(rng, kDraw);
    EXPECT_EQ(dominoEngineFrom(sound)->invariant(), "");
    GameState twice = sound;
    // One id now stands in both the boneyard and a hand.
    twice.boneyard[0] = twice.hands[0][0];
    EXPECT_NE(dominoEngineFrom(twice)->invariant().find("twice"), std::string::npos);
    GameState lost = sound;
    lost.boneyard.pop_back();
    EXPECT_NE(dominoEngineFrom(lost)->invariant().find("missing"), std::string::npos);
    GameState broken = withChain({{0, 0}, {1, 0}, {1, 1}}, {1, 2, 3});
    // The second tile is 2-3 and joins on 2; a 4 there fits neither the tile nor its neighbour.
    broken.chain[1].a = 4;
    EXPECT_FALSE(dominoEngineFrom(broken)->invariant().empty());
    GameState scored = sound;
    scored.variant = kThrees;
    // Points in threes come in multiples of three, so 4 cannot be reached by play.
    scored.scores[1] = 4;
    EXPECT_FALSE(dominoEngineFrom(scored)->invariant().empty());
}

TEST(DominoEngine, DrawAndPassOnlyWithoutAPlay) {
    GameState s = withChain({{0, 0}, {1, 0}}, {6, 6});
    s.hands = hands({tileId(0, 1), tileId(1, 6)}, {tileId(0, 2)});
    s.boneyard = {tileId(3, 3)};
    auto e = dominoEngineFrom(s);
    // 1-6 fits the open 6, so seat 0 has to play, although the boneyard still holds a tile.
    EXPECT_FALSE(e->apply(games::Move::of(kDrawMove)).ok);
    EXPECT_FALSE(e->apply(games::Move::pass()).ok);
    // A first-tile step other than the listed one is refused, though the
    // rules would straighten it.
    GameState open;
    open.hands = hands({tileId(1, 2)}, {tileId(3, 4)});
    auto o = dominoEngineFrom(open);
    EXPECT_FALSE(o->apply(games::Move::of(kPlayMove, {tileId(1, 2), -1, 0, 1})).ok);
    // The move carries tile, end, dx and dy, in the order playTile takes them. It succeeds on the
    // same engine, so the refusal before it did not use up the turn.
    EXPECT_TRUE(o->apply(games::Move::of(kPlayMove, {tileId(1, 2), -1, 1, 0})).ok);
}

}  // namespace domino_game_test
