// Chinese checkers: the two boards, the modes, move generation, the win and
// the cap, the computer's choice and a soak of all eight modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "games/board/chinacheckers/chinacheckers.h"

namespace chinacheckers_test {

namespace cc = chinacheckers;

// An empty board of the given mode, seat 0 to move.
cc::State emptyBoard(int mode) {
    // Starting from a real game keeps the players, camps and piece count matching the mode. Only
    // the board is wiped, so each test places just the pieces it needs.
    cc::State s = cc::newGame(mode, 1);
    s.board.fill(0);
    return s;
}

// Follows the neighbour table without looking at what stands on the cells. As used below,
// directions 0, 2 and 3 lead east, south-east and south-west, while 4 and 5 lead to the row above.
int neighbour(const cc::State& s, int cell, int dir) {
    return cc::geometry(s.pieces).neighbours[static_cast<std::size_t>(cell)][static_cast<std::size_t>(dir)];
}

// The cell at the centre of the board.
int centre(int pieces) {
    const cc::Geometry& g = cc::geometry(pieces);
    // Rows run from 0 to 4 * side, so the middle one is 2 * side: row 8 on the 10-piece board,
    // where side is 4.
    for (int c = 0; c < g.cellCount; ++c)
        if (g.cells[static_cast<std::size_t>(c)].x == 0 && g.cells[static_cast<std::size_t>(c)].row == 2 * g.side)
            return c;
    return -1;
}

TEST(ChinaCheckersBoard, GeometryOfBothSizes) {
    struct Case {
        int pieces, cells, rows, longest, side;
    };
    // With side n the star has 6n(n + 1) + 1 cells in 4n + 1 rows, the longest holding 3n + 1. For
    // n = 4 that is 121, 17 and 13. Six and seven pieces share the n = 3 board.
    for (const Case& c : {Case{10, 121, 17, 13, 4}, Case{6, 73, 13, 10, 3}, Case{7, 73, 13, 10, 3}}) {
        EXPECT_EQ(cc::cellCount(c.pieces), c.cells);
        EXPECT_EQ(cc::rowCount(c.pieces), c.rows);
        EXPECT_EQ(cc::maxRowLength(c.pieces), c.longest);
        const cc::Geometry& g = cc::geometry(c.pieces);
        // Shared by all six camps of one board, so a cell listed in two camps fails the insert
        // below.
        std::set<int> seen;
        for (int camp = 0; camp < 6; ++camp) {
            const std::vector<int>& cells = cc::campCells(c.pieces, camp);
            EXPECT_EQ(static_cast<int>(cells.size()), c.side * (c.side + 1) / 2);
            // The tip heads each list whatever its number, so only the rest is in ascending order.
            // Camp 3 on the large board starts with cell 120, its highest.
            EXPECT_TRUE(std::is_sorted(cells.begin() + 1, cells.end()));
            for (int cell : cells) {
                EXPECT_TRUE(seen.insert(cell).second) << "camps overlap at " << cell;
                EXPECT_EQ(g.distance[static_cast<std::size_t>(camp)][static_cast<std::size_t>(cell)], 0);
            }
            // The far tip lies 3n + 1 rows from the camp.
            const int tip = cells.front(), far = cc::campCells(c.pieces, (camp + 3) % 6).front();
            // On the large board camp 0 ends in row 3 and the opposite tip is in row 16, which
            // gives 13 = 3 * 4 + 1.
            EXPECT_EQ(g.distance[static_cast<std::size_t>(camp)][static_cast<std::size_t>(far)], 3 * c.side + 1);
            EXPECT_EQ(g.campOfCell[static_cast<std::size_t>(tip)], camp);
        }
        // The tips are the outer corners, clockwise from the top.
        EXPECT_EQ(cc::campCells(c.pieces, 0).front(), 0);
        EXPECT_EQ(cc::campCells(c.pieces, 3).front(), c.cells - 1);
        // x counts half cells, so neighbours in a row differ by 2. The 13 cells of the longest row
        // run from -12 to 12, and the side tips sit at its ends.
        EXPECT_EQ(cc::cellAt(c.pieces, cc::campCells(c.pieces, 1).front()).x, 3 * c.side);
        EXPECT_EQ(cc::cellAt(c.pieces, cc::campCells(c.pieces, 5).front()).x, -3 * c.side);
    }
    // 121 is one past the last cell. Bad cell and camp numbers give an empty value instead of
    // reading outside the tables.
    EXPECT_EQ(cc::cellAt(10, 121), cc::Cell{});
    EXPECT_TRUE(cc::campCells(10, 6).empty());
    EXPECT_TRUE(cc::campCells(10, -1).empty());
}

TEST(ChinaCheckersBoard, ModesAndNewGames) {
    EXPECT_EQ(cc::modeCount(), 8);
    EXPECT_EQ(cc::modeIndex("p6n6"), 6);
    EXPECT_EQ(cc::modeIndex("p2n10"), 1);
    // Names must match exactly: case and surrounding spaces count.
    for (const char* bad : {"P6N6", " p6n6", "p6n6 ", "", "p5n6"}) EXPECT_EQ(cc::modeIndex(bad), -1) << bad;
    // Both arguments are replaced here: mode 9 does not exist and falls back to mode 1, and seed 0
    // becomes a fixed nonzero one, because a xorshift generator started at 0 yields 0 forever.
    const cc::State s = cc::newGame(9, 0);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.players, 2);
    EXPECT_EQ(s.pieces, 10);
    EXPECT_EQ(s.camps[0], 0);
    EXPECT_EQ(s.camps[1], 3);
    EXPECT_EQ(s.rng, 0x9e3779b9u);
    EXPECT_EQ(cc::newGame(2, 5).rng, 5u);
    for (int mode = 0; mode < 8; ++mode) {
        const cc::State g = cc::newGame(mode, 3);
        for (int seat = 0; seat < g.players; ++seat) {
            const std::vector<int> home = cc::campCellsFor(g, g.camps[static_cast<std::size_t>(seat)]);
            for (int cell : home) EXPECT_EQ(g.board[static_cast<std::size_t>(cell)], seat + 1);
        }
        // The loop above shows that the home cells are filled; the total shows that no extra piece
        // stands elsewhere.
        EXPECT_EQ(std::count_if(g.board.begin(), g.board.end(), [](int v) { return v != 0; }), g.players * g.pieces);
    }
}

TEST(ChinaCheckersBoard, StepsThenHopChainsEachLandingOnce) {
    // A triangle of three pieces around the mover: hopping east, then
    // south-west, then north-west would come back to the start.
    cc::State s = emptyBoard(1);
    const int from = centre(10);
    const int east = neighbour(s, from, 0), southEast = neighbour(s, from, 2);
    const int farEast = neighbour(s, east, 0), farSouthEast = neighbour(s, southEast, 2);
    const int middle = neighbour(s, farEast, 3);
    s.board[static_cast<std::size_t>(from)] = 1;
    for (int c : {east, southEast, middle}) s.board[static_cast<std::size_t>(c)] = 2;
    const std::vector<cc::Move> moves = cc::legalMoves(s, from);
    // Single steps come before hops in the list. Two of the six neighbours are occupied, which
    // leaves four steps to skip.
    const std::vector<cc::Move> hops(moves.begin() + 4, moves.end());
    EXPECT_EQ(moves.size(), 6u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(moves[static_cast<std::size_t>(k)].hops, 0);
    // The far south-east cell can be reached by one hop directly or by two through the far east
    // cell. It is listed once, with the shorter count.
    EXPECT_EQ(hops, (std::vector<cc::Move>{{from, farEast, 1}, {from, farSouthEast, 1}}));
    for (const cc::Move& m : moves) EXPECT_NE(m.to, from) << "a chain never lands on its start";
    // A path leaves out the start and ends on the destination, so a single hop and a plain step
    // both give one cell.
    EXPECT_EQ(cc::hopPath(s, from, farEast), std::vector<int>{farEast});
    EXPECT_EQ(cc::hopPath(s, from, east), std::vector<int>{east});

    // A longer chain: its path lists every landing.
    cc::State line = emptyBoard(1);
    // The chain climbs from the bottom tip in row 16. Blockers go into rows 15, 13 and 11, and the
    // landings are in rows 14, 12 and 10.
    const int a = cc::campCells(10, 3).front();
    int cur = a;
    std::vector<int> landings;
    line.board[static_cast<std::size_t>(a)] = 1;
    for (int k = 0; k < 3; ++k) {
        const int over = neighbour(line, cur, 5);
        line.board[static_cast<std::size_t>(over)] = 2;
        cur = neighbour(line, over, 5);
        landings.push_back(cur);
    }
    const std::vector<cc::Move> chain = cc::legalMoves(line, a);
    EXPECT_NE(std::find(chain.begin(), chain.end(), cc::Move{a, cur, 3}), chain.end());
    EXPECT_EQ(cc::hopPath(line, a, cur), landings);
    EXPECT_TRUE(cc::legalMoves(line, -1).empty());
    EXPECT_TRUE(cc::legalMoves(line, 0).empty()) << "an empty cell has no moves";
}

TEST(ChinaCheckersRules, RefusalsLeaveTheStateAlone) {
    const cc::State start = cc::newGame(1, 7);
    const cc::Move seat0 = cc::legalMovesForSeat(start, 0).front();
    // This move is legal for its own seat, so only the turn can be the reason for its refusal.
    const cc::Move seat1 = cc::legalMovesForSeat(start, 1).front();
    struct Case {
        cc::Move move;
        const char* why;
    };
    for (const Case& c : {Case{seat1, "another seat's piece"}, Case{{seat0.from, seat0.from, 0}, "no move there"},
                          Case{{-1, 0, 0}, "off the board"}, Case{{seat0.from, 121, 0}, "off the board"},
                          Case{{60, 61, 0}, "an empty cell"}}) {
        cc::State s = start;
        const cc::MoveResult r = cc::applyMove(s, c.move);
        EXPECT_FALSE(r.ok) << c.why;
        // Compares the whole state, so a refusal may not advance the turn, the move count or the
        // generator either.
        EXPECT_EQ(s, start) << c.why;
    }
    cc::State s = start;
    EXPECT_TRUE(cc::applyMove(s, seat0).ok);
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(s.moves, 1);
}

TEST(ChinaCheckersRules, TheWinComesBeforeTheCap) {
    struct Case {
        int mode;
        int movesBefore;
        bool fill;
        bool over;
        int winner;
    };
    // The move played adds one to the count, so mode 1 ends at 600 and mode 7 at 1200. With 599
    // before it, a filling move still wins, while any other ends the game with winner -1. Mode 6
    // plays on at 1001, so the 600 limit does not apply to it.
    const Case cases[] = {
        {1, 598, true, true, 0},   {1, 599, true, true, 0},     {1, 599, false, true, -1},
        {1, 598, false, false, -1}, {7, 1199, false, true, -1}, {7, 1199, true, true, 0},
        {6, 1000, false, false, -1},
    };
    for (const Case& c : cases) {
        // Seat 0 fills its target camp but one cell next to the centre and
        // stands just outside it; it steps in (a win) or steps away.
        cc::State s = emptyBoard(c.mode);
        const std::vector<int> target = cc::campCellsFor(s, 3);
        // The tip is entry 0 and the others ascend, so entry 1 is the lowest-numbered cell, in the
        // camp's row nearest the centre.
        const int hole = target[1];
        for (int cell : target)
            if (cell != hole) s.board[static_cast<std::size_t>(cell)] = 1;
        const int outside = neighbour(s, hole, 4);
        // Guards the setup: the piece must start outside every camp, or stepping into the hole
        // would not be what completes the target.
        ASSERT_EQ(cc::geometry(s.pieces).campOfCell[static_cast<std::size_t>(outside)], -1);
        s.board[static_cast<std::size_t>(outside)] = 1;
        s.moves = c.movesBefore;
        const cc::Move m{outside, c.fill ? hole : neighbour(s, outside, 4), 0};
        const cc::MoveResult r = cc::applyMove(s, m);
        ASSERT_TRUE(r.ok) << "mode " << c.mode << " moves " << c.movesBefore;
        EXPECT_EQ(r.won, c.winner == 0);
        EXPECT_EQ(r.over, c.over);
        EXPECT_EQ(s.over, c.over) << "mode " << c.mode << " moves " << c.movesBefore;
        EXPECT_EQ(s.winner, c.winner);
        // Reaching the cap without a win still hands the turn to seat 1, although the game is
        // over.
        EXPECT_EQ(s.turn, c.winner == 0 ? 0 : 1) << "a win keeps the turn";
        if (s.over) {
            cc::State after = s;
            // Move generation ignores the end of the game and still offers moves, so the refusal
            // has to come from applyMove.
            const cc::Move any = cc::legalMovesForSeat(after, 0).front();
            EXPECT_FALSE(cc::applyMove(after, any).ok);
            EXPECT_EQ(after, s);
        }
    }
}

TEST(ChinaCheckersAi, ChoiceRulesAndTheGenerator) {
    // No moves: {-1,-1,0} and the generator is untouched.
    cc::State none = emptyBoard(1);
    none.rng = 1234;
    EXPECT_EQ(cc::chooseMove(none, 0), (cc::Move{-1, -1, 0}));
    EXPECT_EQ(none.rng, 1234u);

    // One draw per legal move; the same seed gives the same move.
    cc::State a = cc::newGame(3, 42), b = cc::newGame(3, 42);
    const std::size_t count = cc::legalMovesForSeat(a, 0).size();
    // Steps a copy of the generator by hand, once per legal move, to predict the state that
    // chooseMove must leave behind.
    std::uint32_t x = a.rng;
    for (std::size_t i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
    }
    EXPECT_EQ(cc::chooseMove(a, 0), cc::chooseMove(b, 0));
    EXPECT_EQ(a.rng, x);

    // Entering the target camp beats everything; a piece inside leaves only when it must.
    cc::State s = emptyBoard(1);
    const std::vector<int> target = cc::campCellsFor(s, 3);
    const int inside = target.front();
    const int outside = centre(10);
    s.board[static_cast<std::size_t>(inside)] = 1;
    s.board[static_cast<std::size_t>(outside)] = 1;
    // The piece on the tip can move as well, but only within the camp. The one in the centre has
    // nothing to hop over, so its best gain is one row, from 8 to 9.
    const cc::Move advance = cc::chooseMove(s, 0);
    EXPECT_EQ(advance.from, outside);
    const int rowBefore = cc::cellAt(10, advance.from).row, rowAfter = cc::cellAt(10, advance.to).row;
    EXPECT_EQ(rowAfter, rowBefore + 1) << "a step towards the target";

    cc::State deep = emptyBoard(1);
    const int edge = neighbour(deep, target.front(), 4);  // a camp cell of rank > 0
    deep.board[static_cast<std::size_t>(edge)] = 1;
    const cc::Move down = cc::chooseMove(deep, 0);
    EXPECT_EQ(down.to, target.front()) << "moves to the lowest rank inside the camp";
}

TEST(ChinaCheckersSoak, EveryModeWithEverySeatByTheComputer) {
    for (int mode = 0; mode < cc::modeCount(); ++mode) {
        cc::State s = cc::newGame(mode, 1000u + static_cast<std::uint32_t>(mode));
        int passes = 0;
        // Limits the passes of the whole game, so if every seat is blocked the loop stops and the
        // check on s.over fails instead of the test hanging.
        while (!s.over && passes < 100) {
            const cc::Move m = cc::chooseMove(s, s.turn);
            if (m.from < 0) {
                cc::passTurn(s);
                ++passes;
                continue;
            }
            const cc::MoveResult r = cc::applyMove(s, m);
            ASSERT_TRUE(r.ok) << "mode " << mode << " move " << s.moves;
            // Recounts the board after each move. A cell holds the seat number plus one, and since
            // no piece is ever captured each seat must keep its full set.
            std::vector<int> count(static_cast<std::size_t>(s.players), 0);
            for (int v : s.board)
                if (v) ++count[static_cast<std::size_t>(v - 1)];
            for (int c : count) ASSERT_EQ(c, s.pieces) << "mode " << mode;
        }
        ASSERT_TRUE(s.over) << "mode " << mode;
        // A finished game has either a winner or exactly the capped number of moves, so play never
        // runs past the cap.
        EXPECT_TRUE(s.winner >= 0 || s.moves == cc::moveCap(s)) << "mode " << mode;
    }
}

}  // namespace chinacheckers_test
