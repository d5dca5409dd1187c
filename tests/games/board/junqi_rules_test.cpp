#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "games/board/junqi/junqi.h"

namespace junqi_rules_test {

using junqi::CellPos;
using junqi::State;

std::vector<CellPos> run(int col, int from, int to) {
    std::vector<CellPos> out;
    const int step = from <= to ? 1 : -1;
    for (int r = from; r != to + step; r += step) out.emplace_back(r, col);
    return out;
}

// A lone piece of `side` on an otherwise empty hidden-piece board.
State lone(int kind, int side, int row, int col, bool flip = false) {
    State s;
    s.flipMode = flip;
    const int p = s.addPiece(kind, side);
    s.place(p, row, col);
    if (flip) s.pieces[static_cast<std::size_t>(p)].faceUp = true;
    return s;
}

bool has(const std::vector<CellPos>& list, CellPos c) { return std::find(list.begin(), list.end(), c) != list.end(); }

TEST(JunQiBoard, GraphLinks) {
    struct Case {
        int r1, c1, r2, c2;
        bool road, rail;
    };
    const Case cases[] = {
        {5, 1, 6, 1, false, false},  // the mountain
        {5, 3, 6, 3, false, false},
        {5, 2, 6, 2, true, true},  // the middle railway crosses the front only
        {5, 0, 6, 0, true, true},
        {6, 2, 7, 2, true, false},
        {1, 0, 2, 1, true, false},  // diagonal into a camp
        {1, 0, 0, 1, false, false},  // no diagonal to a headquarters
        {3, 2, 2, 1, true, false},   // camp to the camps around it
        {3, 2, 2, 3, true, false},
        {3, 2, 4, 1, true, false},
        {3, 2, 4, 3, true, false},
        {1, 0, 10, 0, false, false},  // one railway, but not adjacent
        {1, 2, 1, 3, true, true},
        {0, 0, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        const auto road = junqi::roadNeighbours(c.r1, c.c1);
        EXPECT_EQ(has(road, {c.r2, c.c2}), c.road) << c.r1 << "," << c.c1 << "-" << c.r2 << "," << c.c2;
        EXPECT_EQ(junqi::railLink(c.r1, c.c1, c.r2, c.c2), c.rail) << c.r1 << "," << c.c1 << "-" << c.r2 << "," << c.c2;
    }
    int camps = 0, hqs = 0;
    for (const CellPos& c : junqi::allCells()) {
        camps += junqi::isCamp(c.first, c.second);
        hqs += junqi::isHeadquarters(c.first, c.second);
    }
    EXPECT_EQ(camps, 10);
    EXPECT_EQ(hqs, 4);
    EXPECT_FALSE(junqi::isCamp(-1, 1));
    EXPECT_EQ(junqi::cellLabel(11, 0), "A1");
    EXPECT_EQ(junqi::cellLabel(0, 4), "E12");
    EXPECT_EQ(junqi::cellLabel(-1, 3), "");
}

TEST(JunQiMoves, BrigadeAndEngineerFromTheFront) {
    State brigade = lone(junqi::kBrigade, 1, 6, 0);
    std::vector<CellPos> expected = {{5, 0}, {7, 0}, {6, 1}, {7, 1}};
    for (const CellPos& c : run(0, 4, 1)) expected.push_back(c);
    for (const CellPos& c : run(0, 8, 10)) expected.push_back(c);
    for (int c = 2; c <= 4; ++c) expected.emplace_back(6, c);
    EXPECT_EQ(junqi::legalMoves(brigade, 0), expected);

    State engineer = lone(junqi::kEngineer, 1, 6, 0);
    const auto moves = junqi::legalMoves(engineer, 0);
    ASSERT_EQ(moves.size(), 4u + 28u);
    EXPECT_EQ(std::vector<CellPos>(moves.begin(), moves.begin() + 4), (std::vector<CellPos>{{5, 0}, {7, 0}, {6, 1}, {7, 1}}));
    // Breadth first: rail distances from the start never decrease along the
    // list, and every other station is reached once.
    std::map<CellPos, int> distance{{{6, 0}, 0}};
    std::deque<CellPos> queue{{6, 0}};
    while (!queue.empty()) {
        const CellPos c = queue.front();
        queue.pop_front();
        for (const CellPos& n : junqi::allCells())
            if (junqi::railLink(c.first, c.second, n.first, n.second) && !distance.count(n)) {
                distance[n] = distance[c] + 1;
                queue.push_back(n);
            }
    }
    EXPECT_EQ(distance.size(), 32u);  // every station is on one network
    std::set<CellPos> seen;
    for (std::size_t i = 4; i < moves.size(); ++i) {
        ASSERT_TRUE(distance.count(moves[i])) << moves[i].first << "," << moves[i].second;
        if (i > 4) {
            EXPECT_GE(distance[moves[i]], distance[moves[i - 1]]);
        }
        seen.insert(moves[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) seen.insert(moves[i]);
    seen.erase({7, 1});
    EXPECT_EQ(seen.size(), 28u + 3u);
    EXPECT_EQ(moves[4], (CellPos{4, 0}));
    EXPECT_EQ(moves.back(), (CellPos{1, 4}));  // the farthest station
}

TEST(JunQiMoves, TargetsCampsAndHeadquarters) {
    // Side 1 may not step into its own empty headquarters.
    State own = lone(junqi::kCompany, 1, 10, 1);
    EXPECT_FALSE(has(junqi::legalMoves(own, 0), {11, 1}));
    // It may enter the enemy's and then cannot move.
    State enemy = lone(junqi::kCompany, 1, 1, 3);
    EXPECT_TRUE(has(junqi::legalMoves(enemy, 0), {0, 3}));
    enemy.applyMove(1, 3, 0, 3);
    EXPECT_TRUE(junqi::legalMoves(enemy, 0).empty());
    // In the flip game any empty headquarters is open.
    State flip = lone(junqi::kCompany, 1, 10, 1, true);
    EXPECT_TRUE(has(junqi::legalMoves(flip, 0), {11, 1}));
    // A piece in a camp is never a target; a piece next to an empty camp may enter it.
    State camp = lone(junqi::kArmy, 1, 8, 1);
    camp.place(camp.addPiece(junqi::kPlatoon, 2), 7, 1);
    EXPECT_FALSE(has(junqi::legalMoves(camp, 0), {7, 1}));
    EXPECT_TRUE(has(junqi::legalMoves(camp, 0), {8, 2}));
    // A face-down piece in the flip game is neither mover nor target.
    State hidden = lone(junqi::kArmy, 1, 6, 0, true);
    const int h = hidden.addPiece(junqi::kPlatoon, 2);
    hidden.place(h, 5, 0);
    EXPECT_FALSE(has(junqi::legalMoves(hidden, 0), {5, 0}));
    EXPECT_TRUE(junqi::legalMoves(hidden, h).empty());
}

TEST(JunQiCombat, Table) {
    struct Case {
        int a, d, result;
    };
    const Case cases[] = {
        {12, 2, junqi::kMineCleared}, {3, 1, junqi::kFlagTaken}, {4, 4, junqi::kBothDie}, {11, 12, junqi::kAttackerWins},
        {6, 2, junqi::kMineHolds},    {3, 2, junqi::kBothDie},   {9, 5, junqi::kDefenderWins},
    };
    for (const Case& c : cases) EXPECT_EQ(junqi::combat(c.a, c.d), c.result) << c.a << " on " << c.d;

    junqi::Piece p;
    for (std::uint8_t k : {10, 7, 7}) p.noteDefeated(k);
    EXPECT_EQ(p.strongestDefeated(), 7);
    EXPECT_EQ(p.defeated.size(), 2u);
    EXPECT_EQ(junqi::Piece{}.strongestDefeated(), 0);
}

TEST(JunQiCombat, Resolution) {
    // A mine holds against a division and stays hidden.
    State mine = lone(junqi::kDivision, 1, 7, 0);
    const int m = mine.addPiece(junqi::kMine, 2);
    mine.place(m, 6, 0);
    EXPECT_EQ(mine.applyMove(7, 0, 6, 0), junqi::kMineHolds);
    EXPECT_TRUE(mine.pieces[0].dead);
    EXPECT_EQ(mine.pieceAt(6, 0), m);
    EXPECT_FALSE(mine.pieces[static_cast<std::size_t>(m)].knownTo1);
    EXPECT_EQ(mine.pieces[static_cast<std::size_t>(m)].defeated.size(), 0u);
    EXPECT_EQ(mine.quietMoves, 0);

    // An engineer clears it and takes the cell.
    State cleared = lone(junqi::kEngineer, 1, 7, 0);
    cleared.place(cleared.addPiece(junqi::kMine, 2), 6, 0);
    EXPECT_EQ(cleared.applyMove(7, 0, 6, 0), junqi::kMineCleared);
    EXPECT_EQ(cleared.pieceAt(6, 0), 0);
    EXPECT_TRUE(cleared.pieces[1].dead && cleared.pieces[1].knownTo1);

    // A commander lost in attack gives away its flag; the winner stays hidden.
    State commander = lone(junqi::kCommander, 1, 7, 0);
    commander.place(commander.addPiece(junqi::kBomb, 2), 6, 0);
    const int flag = commander.addPiece(junqi::kFlag, 1);
    commander.place(flag, 11, 1);
    commander.place(commander.addPiece(junqi::kPlatoon, 2), 0, 0);
    EXPECT_EQ(commander.applyMove(7, 0, 6, 0), junqi::kBothDie);
    EXPECT_TRUE(commander.pieces[static_cast<std::size_t>(flag)].knownTo2);
    EXPECT_EQ(commander.pieceAt(6, 0), -1);

    State beaten = lone(junqi::kBattalion, 1, 7, 0);
    beaten.place(beaten.addPiece(junqi::kArmy, 2), 6, 0);
    EXPECT_EQ(beaten.applyMove(7, 0, 6, 0), junqi::kDefenderWins);
    EXPECT_FALSE(beaten.pieces[1].knownTo1);
    EXPECT_EQ(beaten.pieces[1].strongestDefeated(), junqi::kBattalion);
    EXPECT_EQ(beaten.pieces[0].row, 6);  // the fallen attacker keeps the target cell
}

TEST(JunQiEnd, FlagWipeQuietDrawAndStuck) {
    State flag = lone(junqi::kPlatoon, 1, 1, 3);
    flag.place(flag.addPiece(junqi::kFlag, 2), 0, 3);
    flag.place(flag.addPiece(junqi::kCompany, 2), 0, 0);
    EXPECT_EQ(flag.applyMove(1, 3, 0, 3), junqi::kFlagTaken);
    EXPECT_TRUE(flag.over);
    EXPECT_EQ(flag.winner, 1);
    EXPECT_EQ(flag.reason, junqi::kReasonFlag);
    EXPECT_EQ(flag.turn, 1);  // the turn does not pass

    State wipe = lone(junqi::kArmy, 1, 7, 0);
    wipe.place(wipe.addPiece(junqi::kPlatoon, 2), 6, 0);
    wipe.applyMove(7, 0, 6, 0);
    EXPECT_TRUE(wipe.over);
    EXPECT_EQ(wipe.reason, junqi::kReasonWipe);

    // The 120th quiet move draws at the next end check; combat on the 119th resets.
    for (bool combatOn119 : {false, true}) {
        State s = lone(junqi::kArmy, 1, 6, 0);
        s.place(s.addPiece(junqi::kArmy, 2), 5, 4);
        s.place(s.addPiece(junqi::kPlatoon, 2), 0, 0);
        s.quietMoves = 118;
        if (combatOn119) {
            s.place(s.addPiece(junqi::kEngineer, 2), 5, 0);
            s.applyMove(6, 0, 5, 0);
        } else {
            s.applyMove(6, 0, 6, 1);
        }
        s.checkEnd();
        EXPECT_FALSE(s.over);
        EXPECT_EQ(s.quietMoves, combatOn119 ? 0 : 119);
        s.applyMove(5, 4, 4, 4);
        EXPECT_FALSE(s.over);
        s.checkEnd();
        EXPECT_EQ(s.over, !combatOn119);
        if (!combatOn119) {
            EXPECT_EQ(s.reason, junqi::kReasonDraw);
            EXPECT_EQ(s.winner, 0);
        }
    }

    // A side whose only pieces cannot move is stuck and loses.
    State stuck = lone(junqi::kMine, 1, 11, 0);
    stuck.place(stuck.addPiece(junqi::kFlag, 1), 11, 1);
    stuck.place(stuck.addPiece(junqi::kArmy, 2), 0, 0);
    stuck.checkEnd();
    EXPECT_TRUE(stuck.over);
    EXPECT_EQ(stuck.winner, 2);
    EXPECT_EQ(stuck.reason, junqi::kReasonStuck);

    // The flip game is never stuck while a face-down piece remains.
    State flip = lone(junqi::kFlag, 1, 11, 1, true);
    flip.place(flip.addPiece(junqi::kArmy, 2), 0, 0);  // face down
    flip.checkEnd();
    EXPECT_FALSE(flip.over);
}

TEST(JunQiFlip, FirstFlipAssignsSides) {
    core::CountedRng rng(9);
    State s = junqi::newFlipGame(rng);
    EXPECT_EQ(rng.count(), 97u);
    EXPECT_FALSE(s.sidesAssigned);
    int p = s.pieceAt(0, 0);
    if (p < 0) p = s.pieceAt(0, 2);
    const auto& piece = s.pieces[static_cast<std::size_t>(p)];
    ASSERT_TRUE(s.flip(piece.row, piece.col));
    EXPECT_FALSE(s.flip(piece.row, piece.col));  // already face up
    EXPECT_TRUE(s.sidesAssigned);
    EXPECT_EQ(s.humanSide, piece.side);
    EXPECT_EQ(s.aiSide, piece.side == 1 ? 2 : 1);
    EXPECT_TRUE(s.lastWasFlip);
    EXPECT_EQ(s.turn, 2);
    EXPECT_EQ(s.moveCount, 1);
}

}  // namespace junqi_rules_test
