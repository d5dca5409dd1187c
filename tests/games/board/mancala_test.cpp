/*
 * Checks the mancala rules and the computer's choice of pit without a screen. boardOf sets up a
 * position, planSowing works out a move without changing the pits, and finishSowing and then
 * finishCapture carry it out. nextTurn then tells who moves or that the remaining beans are to be
 * collected, while playMove makes a whole move on a Game in one call. Many tests rest on
 * conservation: no step may lose or add a bean.
 */
#include "games/board/mancala/mancala.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "rules/records.h"

namespace {

using namespace mancala;
using Row = std::array<int, kPits>;

// A board with the given pit counts; the beans left over wait in the stores,
// half each (the odd one to side 1), so all 48 are always somewhere.
Board boardOf(const Row& side0, const Row& side1) {
    Board b;
    int id = 0;
    const Row* rows[2] = {&side0, &side1};
    for (int s = 0; s < kSides; ++s)
        for (int p = 0; p < kPits; ++p)
            for (int k = 0; k < (*rows[s])[static_cast<std::size_t>(p)]; ++k) b.pits[s][p].push_back(id++);
    // Fixed before the loop, because id goes on growing while the stores fill. With 7 beans in the
    // pits it is 41, giving 20 to store 0 and 21 to store 1. If the pits hold more than 48 it is
    // negative and the stores stay empty.
    const int rest = kSeeds - id;
    for (int k = 0; k < rest; ++k) b.stores[k < rest / 2 ? 0 : 1].push_back(id++);
    return b;
}

int beansOnBoard(const Board& b) {
    int n = storeCount(b, 0) + storeCount(b, 1);
    for (int s = 0; s < kSides; ++s)
        for (int p = 0; p < kPits; ++p) n += pitCount(b, s, p);
    return n;
}

TEST(MancalaSowing, PlansAsTheRulesSay) {
    struct Case {
        std::string name;
        Row side0, side1;
        int side, pit;
        bool extra, capture;
        int capturePit;
        int captured;  // beans flying to the store on a capture
    };
    const Row start{4, 4, 4, 4, 4, 4};
    // A lap has 13 places: the six own pits, the own store and the six opposing pits. So 13 beans
    // from pit 1 end in pit 1 itself, which was emptied at the start; pit 4 opposite held 2 and
    // got 1 on the way, and with the last bean that makes 4 captured. 19 beans from pit 0 take 13
    // to come round and 6 more to reach the store.
    const Case cases[] = {
        {"pit 2 ends in the store", start, start, 0, 2, true, false, -1, 0},
        {"computer pit 2 ends in its store", start, start, 1, 2, true, false, -1, 0},
        {"a lap lands in the emptied start pit", {0, 13, 0, 0, 0, 0}, {1, 1, 1, 1, 2, 1}, 0, 1, false, true, 1, 4},
        {"a lap and a half ends in the store", {19, 1, 1, 1, 1, 1}, start, 0, 0, true, false, -1, 0},
        {"own empty pit, opposite empty", {1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1}, 0, 0, false, false, -1, 0},
        {"own empty pit, opposite full", {1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 3, 1}, 0, 0, false, true, 1, 4},
        {"own pit already full", {1, 2, 1, 1, 1, 1}, start, 0, 0, false, false, -1, 0},
        {"ends on the opponent's row", {0, 0, 0, 0, 0, 3}, {0, 1, 1, 1, 1, 1}, 0, 5, false, false, -1, 0},
        {"computer captures", start, {1, 0, 1, 1, 1, 1}, 1, 0, false, true, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = boardOf(c.side0, c.side1);
        const Board before = b;
        const int opponentStore = storeCount(b, 1 - c.side);
        SowPlan plan;
        planSowing(b, c.side, c.pit, plan);
        EXPECT_EQ(b.pits, before.pits) << "planning changed the board";
        // Nothing has been sown yet, so the start pit still shows how many beans the plan must
        // place.
        EXPECT_EQ(static_cast<int>(plan.steps.size()), pitCount(b, c.side, c.pit));
        EXPECT_EQ(plan.extraTurn, c.extra);
        EXPECT_EQ(plan.capture, c.capture);
        EXPECT_EQ(plan.capturePit, c.capturePit);
        EXPECT_EQ(static_cast<int>(plan.capturedSeeds.size()), c.captured);
        for (const SowStep& st : plan.steps) {
            if (st.toStore) {
                EXPECT_EQ(st.side, c.side) << "the opponent's store got a bean";
            }
        }
        if (plan.capture) {
            EXPECT_EQ(plan.oppositePit, kPits - 1 - plan.capturePit);
            // The bean that makes the capture goes to the store too, as the last in the list.
            EXPECT_EQ(plan.capturedSeeds.back(), plan.steps.back().seed);
        }

        // finishSowing also takes the captured beans off the board, so until finishCapture stores
        // them they are in no pit and no store and have to be added to the count.
        finishSowing(b, c.side, c.pit, plan);
        EXPECT_EQ(beansOnBoard(b) + static_cast<int>(plan.capturedSeeds.size()), kSeeds);
        finishCapture(b, plan);
        EXPECT_EQ(beansOnBoard(b), kSeeds);
        EXPECT_EQ(storeCount(b, 1 - c.side), opponentStore);
        if (plan.capture) {
            EXPECT_EQ(pitCount(b, c.side, plan.capturePit), 0);
            EXPECT_EQ(pitCount(b, 1 - c.side, plan.oppositePit), 0);
        }
    }
}

TEST(MancalaSowing, AStartPitTwoMoveKeepsTheTurn) {
    Game g = newGame();
    ASSERT_TRUE(playMove(g, 2));
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(storeCount(g.board, 0), 1);
    EXPECT_EQ((std::vector<int>{pitCount(g.board, 0, 3), pitCount(g.board, 0, 4), pitCount(g.board, 0, 5)}),
              (std::vector<int>{5, 5, 5}));
    EXPECT_FALSE(playMove(g, 2));  // now empty
    EXPECT_FALSE(playMove(g, 6));
    EXPECT_FALSE(playMove(g, -1));
    // The refused moves left the turn with side 0. The last of pit 0's four beans falls in pit 4,
    // not in the store, so this time the turn passes.
    ASSERT_TRUE(playMove(g, 0));
    EXPECT_EQ(g.turn, 1);
}

TEST(MancalaEnd, EmptyingTheMoversRowEndsTheGameDespiteAnExtraTurn) {
    Game g;
    // The last bean goes into the store, but it leaves side 0's row empty, and that outranks the
    // extra turn. Side 1's 3 + 2 + 1 = 6 beans go to its own store.
    g.board = boardOf({0, 0, 0, 0, 0, 1}, {3, 0, 2, 0, 0, 1});
    const int computerBefore = storeCount(g.board, 1);
    ASSERT_TRUE(playMove(g, 5));
    EXPECT_TRUE(g.over);
    EXPECT_EQ(storeCount(g.board, 1), computerBefore + 6);
    EXPECT_TRUE(rowEmpty(g.board, 0) && rowEmpty(g.board, 1));
    EXPECT_EQ(beansOnBoard(g.board), kSeeds);
}

TEST(MancalaEnd, ACaptureThatEmptiesBothRowsLeavesNothingToCollect) {
    Game g;
    g.board = boardOf({0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0});
    SowPlan plan;
    planSowing(g.board, 0, 4, plan);
    ASSERT_TRUE(plan.capture);
    finishSowing(g.board, 0, 4, plan);
    finishCapture(g.board, plan);
    // Collect is the answer even when both rows are empty. collectSide then gives -1, and
    // collectingSeeds accepts that and returns an empty list, so a caller can pass the one
    // straight to the other.
    EXPECT_EQ(nextTurn(g, 0, false), After::Collect);
    EXPECT_EQ(collectSide(g.board), -1);
    EXPECT_TRUE(collectingSeeds(g.board, collectSide(g.board)).empty());
}

TEST(MancalaEnd, NextTurnPassesOrKeepsTheTurn) {
    Game g = newGame();
    EXPECT_EQ(nextTurn(g, 0, true), After::PlayerMoves);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(nextTurn(g, 0, false), After::ComputerMoves);
    EXPECT_EQ(g.turn, 1);
    // Side 1, next to move, has no beans, so the game goes to collecting; the side to collect is
    // the one whose row still holds some.
    g.board = boardOf({1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(nextTurn(g, 0, false), After::Collect);
    EXPECT_EQ(collectSide(g.board), 0);
}

TEST(MancalaEnd, ResultsByWhoHasMore) {
    EXPECT_EQ(result(boardOf({}, {})), Result::Draw);  // 24 each
    Board b = boardOf({}, {});
    // One bean moved from 24 each makes 25 to 23, and swapping the stores turns the same margin
    // round.
    b.stores[0].push_back(b.stores[1].back());
    b.stores[1].pop_back();
    EXPECT_EQ(result(b), Result::PlayerWin);
    std::swap(b.stores[0], b.stores[1]);
    EXPECT_EQ(result(b), Result::ComputerWin);
}

TEST(MancalaComputer, ScoresAPitByItsTerms) {
    struct Case {
        std::string name;
        Row side0, side1;
        int pit;
        double u;
        double score;
    };
    // The expected sums add half a point per bean in the pit, 0.3 for each pit between it and pit
    // 5, and noise of 2u - 1, which runs from -1 at u = 0 through nothing at 0.5. Pit 1 with 2
    // beans thus has 1 + 1.2 besides its capture terms.
    const Case cases[] = {
        // 50 for the store, 2 for the beans, 0.9 for nearness, no noise.
        {"lands in the store", {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 2, 0.5, 50 + 2 + 0.9},
        // Lands in empty pit 3 opposite 5 beans: 30 + 10.
        {"capture guess", {4, 4, 5, 4, 4, 4}, {4, 2, 4, 0, 4, 4}, 1, 0.5, 30 + 10 + 1 + 1.2},
        // 11 beans from pit 2 wrap to d = 1 modulo 12, which is not empty.
        {"no capture on a full pit", {4, 4, 4, 4, 4, 4}, {4, 4, 11, 4, 4, 4}, 2, 0.0, 5.5 + 0.9 - 1},
        {"store and noise at its top", {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 1}, 5, 0.75, 50 + 0.5 + 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(scorePit(boardOf(c.side0, c.side1), 1, c.pit, c.u), c.score, 1e-9);
    }
}

TEST(MancalaComputer, DrawsOncePerNonEmptyPitAndKeepsTheFirstOfEqualScores) {
    // Pits 1 and 4 both land in an empty pit opposite four beans, so their capture terms are equal
    // and the distance decides, 1.2 against 0.3. The draw is a constant 0.5, which keeps noise out
    // of it.
    const Board b = boardOf({4, 4, 4, 4, 4, 4}, {0, 1, 0, 1, 1, 0});
    int draws = 0;
    const int pit = chooseComputerPit(b, 1, [&draws] {
        ++draws;
        return 0.5;
    });
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(pit, 1);  // nearer the store scores less; 1 is furthest: 0.5+1.2
    // A row without beans offers no pit, which is reported as -1.
    EXPECT_EQ(chooseComputerPit(boardOf({4, 4, 4, 4, 4, 4}, {}), 1, [] { return 0.5; }), -1);
}

TEST(MancalaSoak, ComputerAgainstComputerConservesBeansAndEnds) {
    // Setting the variable to anything, even an empty value, selects the long run. Each game's
    // number seeds its generator, so the seed in a failure message is enough to replay that game.
    const int games = std::getenv("ORINVALE_SOAK") ? 500 : 40;
    for (int seed = 1; seed <= games; ++seed) {
        core::CountedRng rng(static_cast<std::uint32_t>(seed));
        Game g = newGame();
        int moves = 0;
        while (!g.over) {
            const int pit = chooseComputerPit(g.board, g.turn, [&rng] { return rng.uniform(); });
            ASSERT_TRUE(playMove(g, pit)) << "seed " << seed << " move " << moves;
            ASSERT_EQ(beansOnBoard(g.board), kSeeds);
            // The limit turns a game that never ends into a failure instead of a hang.
            ASSERT_LT(++moves, 400);
        }
        EXPECT_EQ(storeCount(g.board, 0) + storeCount(g.board, 1), kSeeds);
    }
}

}  // namespace
