#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "games/board/junqi/junqi.h"

namespace junqi_ai_test {

using junqi::SetupGrid;
using junqi::State;

int count(const State& s, int side, bool (*where)(int, int)) {
    int n = 0;
    for (const auto& p : s.pieces)
        if (p.side == side && !p.dead && where(p.row, p.col)) ++n;
    return n;
}

TEST(JunQiSetup, RandomLayoutRules) {
    for (std::uint32_t seed : {1u, 9u, 77u, 4242u}) {
        core::CountedRng rng(seed);
        State s;
        s.randomLayout(2, rng);
        EXPECT_EQ(rng.count(), 65u);
        ASSERT_EQ(s.pieces.size(), 25u);
        EXPECT_EQ(count(s, 2, junqi::isCamp), 0);
        for (const auto& p : s.pieces) {
            EXPECT_LE(p.row, 5);
            EXPECT_TRUE(p.knownTo2 && !p.knownTo1);
            if (p.kind == junqi::kFlag) {
                EXPECT_TRUE(junqi::isHeadquarters(p.row, p.col));
            }
            if (p.kind == junqi::kMine || p.kind == junqi::kBomb) {
                EXPECT_NE(p.row, 5);
            }
        }
        for (int k = 1; k <= 12; ++k) {
            int n = 0;
            for (const auto& p : s.pieces) n += p.kind == k;
            EXPECT_EQ(n, junqi::kindCount(k));
        }
        // The player's half as a grid passes the set-up check.
        core::CountedRng again(seed);
        EXPECT_EQ(junqi::setupError(junqi::randomSetupGrid(again)), "");
    }
}

TEST(JunQiSetup, SameSeedSameGame) {
    core::CountedRng a(5), b(5);
    const SetupGrid grid = junqi::randomSetupGrid(a);
    (void)junqi::randomSetupGrid(b);
    const State x = junqi::startFromGrid(grid, a), y = junqi::startFromGrid(grid, b);
    EXPECT_EQ(x.cells, y.cells);
    EXPECT_EQ(a.count(), 130u);
    core::CountedRng c(5), d(5);
    const State f = junqi::newFlipGame(c), g = junqi::newFlipGame(d);
    EXPECT_EQ(f.cells, g.cells);
    EXPECT_EQ(c.count(), 97u);
    EXPECT_EQ(count(f, 1, junqi::isCamp) + count(f, 2, junqi::isCamp), 0);
    // Pieces are added in row-major order of the grid.
    for (std::size_t i = 1; i < 25; ++i) {
        const auto& p = x.pieces[i - 1];
        const auto& q = x.pieces[i];
        EXPECT_LT(p.row * 5 + p.col, q.row * 5 + q.col);
    }
}

TEST(JunQiSetup, StartChecksInScanOrder) {
    core::CountedRng rng(3);
    const SetupGrid good = junqi::randomSetupGrid(rng);
    ASSERT_EQ(junqi::setupError(good), "");
    auto cellOf = [&good](int kind) {
        for (int i = 0; i < junqi::kCells; ++i)
            if (good[static_cast<std::size_t>(i)] == kind) return i;
        return -1;
    };
    auto emptyAt = [&good](int row, int col) { return good[static_cast<std::size_t>(row * 5 + col)] == 0; };
    struct Case {
        const char* what;
        SetupGrid grid;
        std::string key;
    };
    std::vector<Case> cases;
    {
        SetupGrid g = good;  // 24 pieces
        g[static_cast<std::size_t>(cellOf(junqi::kCommander))] = 0;
        cases.push_back({"24 pieces", g, "ui.junqi.setup.err.count"});
    }
    {
        SetupGrid g = good;  // the flag on (11,2)
        std::swap(g[static_cast<std::size_t>(cellOf(junqi::kFlag))], g[11 * 5 + 2]);
        cases.push_back({"flag on 11,2", g, "ui.junqi.setup.err.flag_hq"});
    }
    {
        // A piece in the camp (8,2) is reported before the flag on (11,2):
        // the grid is checked row by row from the top.
        SetupGrid g = good;
        std::swap(g[static_cast<std::size_t>(cellOf(junqi::kFlag))], g[11 * 5 + 2]);
        ASSERT_TRUE(emptyAt(8, 2));
        std::swap(g[static_cast<std::size_t>(cellOf(junqi::kCompany))], g[8 * 5 + 2]);
        cases.push_back({"camp first", g, "ui.junqi.setup.err.camp"});
    }
    {
        SetupGrid g = good;  // a mine on the front row
        int front = 6 * 5;
        while (g[static_cast<std::size_t>(front)] == 0 || g[static_cast<std::size_t>(front)] == junqi::kMine) ++front;
        std::swap(g[static_cast<std::size_t>(front)], g[static_cast<std::size_t>(cellOf(junqi::kMine))]);
        cases.push_back({"mine in front", g, "ui.junqi.setup.err.front"});
    }
    for (const Case& c : cases) EXPECT_EQ(junqi::setupError(c.grid), c.key) << c.what;
    SetupGrid empty{};
    EXPECT_EQ(junqi::setupError(empty), "ui.junqi.setup.err.count");
}

// A hidden-piece position: the computer (side 2) with a bomb and a brigade.
State bombPosition() {
    State s;
    const int bomb = s.addPiece(junqi::kBomb, 2);
    s.place(bomb, 2, 0);
    const int hidden = s.addPiece(junqi::kDivision, 1);
    s.place(hidden, 3, 0);
    s.place(s.addPiece(junqi::kFlag, 1), 11, 1);
    s.place(s.addPiece(junqi::kFlag, 2), 0, 1);
    s.turn = 2;
    return s;
}

TEST(JunQiComputer, ScoreMoveExamples) {
    // A bomb onto a hidden piece scores 13.25 below the same bomb's step
    // with the same advance onto an empty cell, noise apart.
    State s = bombPosition();
    core::CountedRng a(1), b(1);
    const double onto = s.scoreMove(0, 3, 0, 2, a);
    s.cells[3 * 5 + 0] = -1;
    s.pieces[1].row = s.pieces[1].col = -1;
    const double empty = s.scoreMove(0, 3, 0, 2, b);
    EXPECT_NEAR(empty - onto, 13.25, 1e-9);
    EXPECT_EQ(a.count(), 1u);

    // A known flag (its commander fell) is worth b = 220.
    State flag;
    const int army = flag.addPiece(junqi::kArmy, 2);
    flag.place(army, 10, 0);
    const int f = flag.addPiece(junqi::kFlag, 1);
    flag.place(f, 11, 0);
    flag.pieces[static_cast<std::size_t>(f)].knownTo2 = true;
    core::CountedRng r1(2), r2(2);
    const double take = flag.scoreMove(army, 11, 0, 2, r1);
    const double noise = (r2.uniform() - 0.5) * 4;
    EXPECT_NEAR(take, junqi::value(junqi::kArmy) * 1.5 / 40 + 7 * 1 + 220 + noise, 1e-9);
}

TEST(JunQiComputer, FlipPolicy) {
    // No own face-up piece: always a flip.
    core::CountedRng deal(4);
    State s = junqi::newFlipGame(deal);
    for (std::uint32_t seed = 1; seed < 20; ++seed) {
        core::CountedRng rng(seed);
        EXPECT_EQ(junqi::chooseAiAction(s, rng, 2).kind, 2);
        EXPECT_EQ(rng.count(), 1u);
    }
    // One own face-up piece among 49 face-down ones: a flip with probability
    // 0.35, else a move; the uniform draw decides.
    s.sidesAssigned = true;
    int own = -1;
    for (int i = 0; i < static_cast<int>(s.pieces.size()) && own < 0; ++i) {
        const auto& p = s.pieces[static_cast<std::size_t>(i)];
        if (p.side != 2) continue;
        State trial = s;
        trial.pieces[static_cast<std::size_t>(i)].faceUp = true;
        if (!junqi::legalMoves(trial, i).empty()) own = i;
    }
    ASSERT_GE(own, 0);
    s.flip(s.pieces[static_cast<std::size_t>(own)].row, s.pieces[static_cast<std::size_t>(own)].col);
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        core::CountedRng probe(seed), rng(seed);
        const bool flips = probe.uniform() < 0.35;
        EXPECT_EQ(junqi::chooseAiAction(s, rng, 2).kind, flips ? 2 : 1) << seed;
    }
}

TEST(JunQiComputer, TakesAReachableFlag) {
    State s;
    s.flipMode = true;
    s.sidesAssigned = true;
    const int army = s.addPiece(junqi::kArmy, 2);
    s.place(army, 10, 0);
    const int flag = s.addPiece(junqi::kFlag, 1);
    s.place(flag, 11, 0);
    for (int i : {army, flag}) s.pieces[static_cast<std::size_t>(i)].faceUp = true;
    s.turn = 2;
    for (std::uint32_t seed = 1; seed < 10; ++seed) {
        core::CountedRng rng(seed);
        const junqi::Action a = junqi::chooseAiAction(s, rng, 2);
        EXPECT_EQ(a.kind, 1);
        EXPECT_EQ(a.toRow, 11);
        EXPECT_EQ(a.toCol, 0);
    }
}

// One game with random player actions; the computer replies through the
// action cycle. Returns the end reason.
int playSoakGame(bool flip, std::uint32_t seed) {
    core::CountedRng rng(seed);
    State s = flip ? junqi::newFlipGame(rng) : junqi::startFromGrid(junqi::randomSetupGrid(rng), rng);
    std::mt19937 player(seed * 31u + 7u);
    for (int guard = 0; guard < 20000 && !s.over; ++guard) {
        // The player's action: a random legal one.
        std::vector<junqi::Action> options;
        for (int i = 0; i < static_cast<int>(s.pieces.size()); ++i) {
            const auto& p = s.pieces[static_cast<std::size_t>(i)];
            if (p.dead) continue;
            if (flip && !p.faceUp) options.push_back({2, -1, -1, p.row, p.col});
            if (p.side == s.humanSide)
                for (const auto& to : junqi::legalMoves(s, i)) options.push_back({1, p.row, p.col, to.first, to.second});
        }
        if (options.empty()) {
            s.checkEnd();
            EXPECT_TRUE(s.over) << "the player has no action but the game goes on";
            break;
        }
        EXPECT_TRUE(junqi::applyAction(s, options[player() % options.size()]));
        if (s.over) break;
        // The computer's reply: each action legal, kind 0 only when stuck.
        State before = s;
        before.checkEnd();
        const bool stuckBefore = before.over && before.reason == junqi::kReasonStuck;
        State probe = s;
        for (const junqi::Action& a : junqi::runComputerTurn(s, rng)) {
            if (a.kind == 0) {
                EXPECT_TRUE(stuckBefore);
                continue;
            }
            EXPECT_TRUE(junqi::applyAction(probe, a)) << "computer action not legal, seed " << seed;
            probe.checkEnd();
        }
        EXPECT_FALSE(!s.over && s.turn == 2);
        // Cells and live pieces agree.
        for (int i = 0; i < static_cast<int>(s.pieces.size()); ++i) {
            const auto& p = s.pieces[static_cast<std::size_t>(i)];
            EXPECT_EQ(!p.dead, s.pieceAt(p.row, p.col) == i);
        }
    }
    EXPECT_TRUE(s.over);
    return s.reason;
}

TEST(JunQiComputer, SoakBothVariants) {
    std::set<int> reasons;
    for (bool flip : {false, true})
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const int reason = playSoakGame(flip, seed);
            EXPECT_TRUE(reason == junqi::kReasonFlag || reason == junqi::kReasonStuck || reason == junqi::kReasonDraw ||
                        reason == junqi::kReasonWipe)
                << reason;
            reasons.insert(reason);
        }
    EXPECT_FALSE(reasons.empty());
}

TEST(JunQiComputer, TurnLeftWithTheComputerEndsAsStuck) {
    // A computer that cannot act is found stuck by the end check.
    State s;
    s.place(s.addPiece(junqi::kArmy, 1), 6, 0);
    s.place(s.addPiece(junqi::kFlag, 2), 0, 1);
    s.place(s.addPiece(junqi::kMine, 2), 0, 0);
    s.turn = 2;
    core::CountedRng rng(1);
    EXPECT_TRUE(junqi::runComputerTurn(s, rng).empty());
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 1);
    EXPECT_EQ(s.reason, junqi::kReasonStuck);

    // When the end check sees an action the computer does not find (a piece
    // whose cell does not hold it), the turn still does not stay with the
    // computer: the game ends as stuck instead of ignoring every tap.
    State odd;
    odd.place(odd.addPiece(junqi::kArmy, 1), 6, 0);
    odd.place(odd.addPiece(junqi::kFlag, 2), 0, 1);
    const int stray = odd.addPiece(junqi::kArmy, 2);
    odd.pieces[static_cast<std::size_t>(stray)].row = 2;
    odd.pieces[static_cast<std::size_t>(stray)].col = 0;
    odd.turn = 2;
    const auto taken = junqi::runComputerTurn(odd, rng);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, 0);
    EXPECT_TRUE(odd.over);
    EXPECT_EQ(odd.winner, 1);
    EXPECT_EQ(odd.reason, junqi::kReasonStuck);
}

}  // namespace junqi_ai_test
