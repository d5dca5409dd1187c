// The computer seat's choices, and whole games of it against itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "games/domino/domino_engine.h"
#include "games/domino/domino_game.h"
#include "support/domino_tiles.h"

namespace domino_ai_test {

using namespace domino;

TEST(DominoAi, PrefersTilesItsHandCanFollow) {
    GameState s;
    // The hand is in ascending id order, and legalMoves lists opening tiles in hand order, so
    // moves[0] to moves[2] match these three tiles.
    s.hands[0] = {tileId(1, 2), tileId(5, 6), tileId(6, 6)};
    s.hands[1] = {tileId(0, 0)};
    const std::vector<Move> moves = legalMoves(s, 0);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(aiMoveScore(s, moves[0]), 3);   // 1-2: nothing follows
    // The pips of 5-6 make 11, so the tile that can follow adds 12; 1-2 above scores its bare pip
    // sum of 3.
    EXPECT_EQ(aiMoveScore(s, moves[1]), 23);  // 5-6: 6-6 follows
    EXPECT_EQ(aiMoveScore(s, moves[2]), 26);  // 6-6: 5-6 follows
    const AiChoice c = aiChooseMove(s);
    EXPECT_EQ(c.kind, AiChoice::kPlay);
    EXPECT_EQ(c.tile, tileId(6, 6));
    EXPECT_EQ(c.end, -1);
}

TEST(DominoAi, KeepingOpenEndsBeatsAHeavierTileThatBlocksItself) {
    // Tail 3 on the table; 3-6 is heavy but nothing follows a 6, while 3-1
    // leaves a 1 that 1-0 and 1-2 can follow.
    GameState s;
    // A chain entry holds the tile, its two values from head to tail, then the lattice points of
    // both halves. The chain is set by hand, so the end values must be set with it.
    s.chain = {{tileId(3, 3), 3, 3, 0, 0, 1, 0}};
    s.headValue = s.tailValue = 3;
    // Just 1-3 and 3-6 fit the 3 on the table; 0-1 and 1-2 matter as tiles that could follow
    // later.
    s.hands[0] = {tileId(0, 1), tileId(1, 2), tileId(1, 3), tileId(3, 6)};
    s.hands[1] = {tileId(0, 0)};
    const AiChoice c = aiChooseMove(s);
    EXPECT_EQ(c.tile, tileId(1, 3));
    EXPECT_EQ(c.end, 0);  // the head first among equals
    // The head lies at (0,0) and its tile runs to (1,0), so straight on from the head is a step to
    // the left.
    EXPECT_EQ(std::make_pair(c.dx, c.dy), std::make_pair(-1, 0));  // straight on
}

TEST(DominoAi, EqualScoresTakeTheLowerTile) {
    GameState s;
    // Each tile has five pips and no two share a value, so nothing can follow any of them and the
    // scores tie. The ids are 5, 10 and 14.
    s.hands[0] = {tileId(0, 5), tileId(1, 4), tileId(2, 3)};
    s.hands[1] = {tileId(6, 6)};
    EXPECT_EQ(aiChooseMove(s).tile, tileId(0, 5));
}

TEST(DominoAi, DrawsBeforeItPassesAndStopsWhenOver) {
    GameState s;
    s.chain = {{tileId(6, 6), 6, 6, 0, 0, 1, 0}};
    s.headValue = s.tailValue = 6;
    s.hands[0] = {tileId(0, 1)};
    s.hands[1] = {tileId(0, 2)};
    // 0-1 does not fit the 6, so the choice depends on the boneyard alone: draw while it holds a
    // tile, pass once it is empty.
    s.boneyard = {tileId(1, 1)};
    EXPECT_EQ(aiChooseMove(s).kind, AiChoice::kDrawTiles);
    s.boneyard.clear();
    EXPECT_EQ(aiChooseMove(s).kind, AiChoice::kPass);
    s.over = true;
    EXPECT_EQ(aiChooseMove(s).kind, AiChoice::kNothing);
}

// Both seats by the computer, as the screen's automatic run plays them.
TEST(DominoAi, SeededSelfPlayEndsAndConservesTiles) {
    const char* soak = std::getenv("ORINVALE_SOAK");
    const int seeds = soak && std::string(soak) == "deep" ? 2000 : 60;
    for (int variant : {kDraw, kBlock, kThrees, kFives}) {
        // Any ending other than "domino" is counted as blocked, drawn games included.
        int blocked = 0, dominoes = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            core::CountedRng rng(static_cast<std::uint32_t>(seed * 7919));
            GameState s = newGame(rng, variant);
            const std::vector<int> start = testutil::dominoIdsInPlay(s);
            // A block game leaves 14 tiles undealt and out of play, so only the two hands of seven
            // count.
            ASSERT_EQ(start.size(), variant == kBlock ? 14u : 28u);
            int steps = 0;
            while (!s.over) {
                // The bound turns a game that stops making progress into a failure instead of an
                // endless loop. Draws count as steps too.
                ASSERT_LT(++steps, 100) << "variant " << variant << " seed " << seed;
                const int seat = s.turn;
                const AiChoice c = aiChooseMove(s);
                if (c.kind == AiChoice::kDrawTiles) {
                    ASSERT_FALSE(drawTile(s, seat).empty());
                    // Drawing keeps the turn, so the same seat chooses again with its larger hand.
                    // The checks at the foot of the loop run after its next play or pass.
                    continue;
                }
                if (c.kind == AiChoice::kPass) {
                    ASSERT_TRUE(s.boneyard.empty());
                    ASSERT_FALSE(hasLegalMove(s, seat));
                    pass(s, seat);
                    checkBlocked(s);
                } else {
                    ASSERT_EQ(c.kind, AiChoice::kPlay);
                    ASSERT_TRUE(playTile(s, seat, c.tile, c.end, c.dx, c.dy))
                        << "variant " << variant << " seed " << seed << " tile " << c.tile;
                    // A seat that has played its last tile ends the game there; the blocked check,
                    // which also passes the turn on, runs only if the game continues.
                    if (!checkDominoEnd(s)) checkBlocked(s);
                }
                // The ids on the table, in the hands and in the boneyard must stay the same set as
                // at the deal, so no move may lose or copy a tile.
                ASSERT_EQ(testutil::dominoIdsInPlay(s), start);
                ASSERT_EQ(dominoEngineFrom(s)->invariant(), "");
            }
            (s.reason == "domino" ? dominoes : blocked)++;
        }
        // Both endings happen in every variant over this many games.
        EXPECT_GT(dominoes, 0) << variant;
        EXPECT_GT(blocked, 0) << variant;
    }
}

}  // namespace domino_ai_test
