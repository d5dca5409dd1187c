// Animal-chess rules: captures and movement, refusals, the end test, the
// position counts and the three repetition rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/doushouqi/doushouqi.h"
#include "support/doushouqi_positions.h"

namespace doushouqi {
namespace {

using fixtures::Placed;

using fixtures::position;

// Histories are compared by length, so an entry added or dropped shows as a difference. Sides are
// numbered 1 and 2, which is why the loop starts at 1 and slot 0 is not looked at.
bool sameState(const State& a, const State& b) {
    if (a.board != b.board || a.sideToMove != b.sideToMove || a.repetitionCounts != b.repetitionCounts) return false;
    for (int side = 1; side <= 2; ++side)
        if (a.history[side].size() != b.history[side].size()) return false;
    return true;
}

// One position and one move asked of it. The side is both the one to move and the one that asks,
// and legal is the verdict expected of the move list and of applyMove alike.
struct MoveCase {
    const char* what;
    std::vector<Placed> pieces;
    int side;
    Move move;
    bool legal;
};

// Each case asks two questions that must agree: whether pieceMoves lists the move and whether
// applyMove plays it. A rule changed in one of them alone fails here under the case's text.
TEST(DouShouQiRules, CapturesAndMovement) {
    // Cells are (row, column), with side 2's den at (0,3) and side 1's at (8,3). A leap clears the
    // whole lake in a straight line: (2,1) to (6,1) passes rows 3 to 5, and (4,0) to (4,3) passes
    // columns 1 and 2.
    const std::vector<MoveCase> cases = {
        {"rat on land takes the elephant", {{1, kRat, 3, 0}, {2, kElephant, 2, 0}}, 1, Move::of(3, 0, 2, 0), true},
        {"rat in the water cannot take the elephant on land",
         {{1, kRat, 3, 1}, {2, kElephant, 2, 1}}, 1, Move::of(3, 1, 2, 1), false},
        {"rat in the elephant's side's trap takes the elephant",
         {{1, kRat, 0, 2}, {2, kElephant, 0, 1}}, 1, Move::of(0, 2, 0, 1), true},
        {"an elephant never takes a rat, even in the elephant's own trap",
         {{1, kElephant, 6, 3}, {2, kRat, 7, 3}}, 1, Move::of(6, 3, 7, 3), false},
        {"an elephant never takes a rat on open land", {{1, kElephant, 6, 3}, {2, kRat, 6, 4}}, 1,
         Move::of(6, 3, 6, 4), false},
        {"rat in the water takes a rat in the water", {{1, kRat, 4, 1}, {2, kRat, 3, 1}}, 1, Move::of(4, 1, 3, 1), true},
        {"rat on land cannot take a rat in the water", {{1, kRat, 3, 0}, {2, kRat, 3, 1}}, 1, Move::of(3, 0, 3, 1),
         false},
        {"rat in the water cannot take a rat on the bank", {{1, kRat, 3, 1}, {2, kRat, 2, 1}}, 1,
         Move::of(3, 1, 2, 1), false},
        {"a piece in its enemy's trap is taken by a cat", {{1, kCat, 6, 3}, {2, kElephant, 7, 3}}, 1,
         Move::of(6, 3, 7, 3), true},
        {"a piece in its enemy's trap takes nothing", {{1, kCat, 6, 3}, {2, kLion, 7, 3}}, 2, Move::of(7, 3, 6, 3),
         false},
        {"equal ranks take each other", {{1, kDog, 6, 3}, {2, kDog, 5, 3}}, 1, Move::of(6, 3, 5, 3), true},
        {"a lower rank cannot take a higher one", {{1, kCat, 6, 3}, {2, kDog, 5, 3}}, 1, Move::of(6, 3, 5, 3), false},
        {"a dog does not swim", {{1, kDog, 6, 1}}, 1, Move::of(6, 1, 5, 1), false},
        {"the lion leaps the lake", {{2, kLion, 2, 1}}, 2, Move::of(2, 1, 6, 1), true},
        {"an enemy rat in the lake blocks the leap", {{2, kLion, 2, 1}, {1, kRat, 4, 1}}, 2, Move::of(2, 1, 6, 1),
         false},
        {"an own rat in the lake blocks the leap", {{2, kLion, 2, 1}, {2, kRat, 5, 1}}, 2, Move::of(2, 1, 6, 1), false},
        {"the tiger leaps across", {{1, kTiger, 4, 0}}, 1, Move::of(4, 0, 4, 3), true},
        {"the tiger leaps on across the second lake", {{1, kTiger, 4, 3}}, 1, Move::of(4, 3, 4, 6), true},
        {"a rat in the other lake does not block", {{1, kTiger, 4, 0}, {2, kRat, 4, 4}}, 1, Move::of(4, 0, 4, 3), true},
        {"a leap lands on a weaker enemy", {{2, kLion, 2, 1}, {1, kDog, 6, 1}}, 2, Move::of(2, 1, 6, 1), true},
        {"a leap does not land on a stronger enemy", {{2, kTiger, 2, 1}, {1, kElephant, 6, 1}}, 2,
         Move::of(2, 1, 6, 1), false},
        {"a leopard does not leap", {{2, kLeopard, 2, 1}}, 2, Move::of(2, 1, 6, 1), false},
        {"no piece enters its own den", {{1, kCat, 8, 2}}, 1, Move::of(8, 2, 8, 3), false},
        {"a piece enters the enemy den", {{1, kCat, 0, 2}}, 1, Move::of(0, 2, 0, 3), true},
        {"two cells at once", {{1, kCat, 6, 3}}, 1, Move::of(6, 3, 4, 3), false},
        {"off the board", {{1, kCat, 8, 6}}, 1, Move::of(8, 6, 9, 6), false},
        {"off the board to the right", {{1, kCat, 8, 6}}, 1, Move::of(8, 6, 8, 7), false},
        {"from off the board", {{1, kCat, 8, 6}}, 1, Move::of(9, 6, 8, 6), false},
        {"an empty origin", {{1, kCat, 8, 6}}, 1, Move::of(8, 5, 8, 4), false},
        {"the other side's piece", {{2, kCat, 4, 3}}, 1, Move::of(4, 3, 5, 3), false},
    };
    for (const MoveCase& c : cases) {
        State s = position(c.pieces, c.side);
        // The list is taken before applyMove, which changes the board it is read from.
        const std::vector<Move> listed = pieceMoves(s.board, c.move.fromRow, c.move.fromColumn);
        const bool inList = std::find(listed.begin(), listed.end(), c.move) != listed.end();
        // The copy gives the checks below the board to compare with once applyMove has had s.
        const State before = s;
        RuleEvent event;
        const bool played = applyMove(s, c.side, c.move, &event);
        EXPECT_EQ(played, c.legal) << c.what;
        // pieceMoves is given no side, so the owner check is what turns down side 1 asking for
        // side 2's cat at (4,3). inList has to come first: for the origin (9,6) the move is not
        // listed, and the board is then not read at a row it does not have.
        EXPECT_EQ(inList && c.side == ownerOf(before.board[cellIndex(c.move.fromRow, c.move.fromColumn)]), c.legal)
            << c.what;
        // The branch follows what applyMove did, not what was expected, so even a wrong verdict
        // has its effect on the state checked.
        if (played) {
            EXPECT_EQ(s.board[cellIndex(c.move.toRow, c.move.toColumn)],
                      before.board[cellIndex(c.move.fromRow, c.move.fromColumn)])
                << c.what;
            EXPECT_EQ(s.board[cellIndex(c.move.fromRow, c.move.fromColumn)], 0) << c.what;
            EXPECT_EQ(s.sideToMove, c.side == 1 ? 2 : 1) << c.what;
            // Not even the step into the enemy den is a rule event; a win is asked of winner()
            // instead.
            EXPECT_EQ(event.type, kNoEvent) << c.what;
        } else {
            // A refused move must leave the turn, the counts and the histories as they were, or a
            // bad tap would cost the player the move.
            EXPECT_TRUE(sameState(s, before)) << c.what;
        }
    }
}

TEST(DouShouQiRules, OpeningPositionAndMoveOrder) {
    // A State is the opening position as soon as it is constructed, with no call to reset().
    State s;
    int pieces = 0;
    // A zero byte is an empty cell, so this counts the occupied ones.
    for (std::uint8_t p : s.board) pieces += p != 0;
    EXPECT_EQ(pieces, 16);
    EXPECT_EQ(s.board[cellIndex(8, 6)], pieceByte(1, kLion));
    EXPECT_EQ(s.board[cellIndex(0, 6)], pieceByte(2, kTiger));
    EXPECT_EQ(s.board[cellIndex(6, 6)], pieceByte(1, kRat));
    // Steps up, down, left, right, then the leaps.
    const State lion = position({{1, kLion, 6, 1}});
    // Up from (6,1) is the lake cell (5,1), which a lion cannot enter, so the list starts with the
    // step down and ends with the leap over rows 5, 4 and 3 to (2,1).
    const std::vector<Move> moves = pieceMoves(lion.board, 6, 1);
    const std::vector<Move> expected = {Move::of(6, 1, 7, 1), Move::of(6, 1, 6, 0), Move::of(6, 1, 6, 2),
                                        Move::of(6, 1, 2, 1)};
    // Comparing whole vectors fixes the order of the moves as well as the set.
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(Move::fromValue(Move::of(1, 2, 3, 4).value()), Move::of(1, 2, 3, 4));
    // One byte for each coordinate, the origin's row lowest: 1, 2, 3, 4 becomes 1 + (2 << 8) + (3
    // << 16) + (4 << 24).
    EXPECT_EQ(Move::of(1, 2, 3, 4).value(), 0x04030201u);
}

TEST(DouShouQiRules, WinnerByDenOrLastPiece) {
    EXPECT_EQ(winner(State().board), 0);
    // A piece in the enemy den decides the game although the other side still has a piece.
    EXPECT_EQ(winner(position({{1, kCat, 0, 3}, {2, kCat, 4, 3}}).board), 1);
    EXPECT_EQ(winner(position({{1, kCat, 4, 3}, {2, kRat, 8, 3}}).board), 2);
    EXPECT_EQ(winner(position({{2, kCat, 4, 3}}).board), 2);
    EXPECT_EQ(winner(position({{1, kCat, 4, 3}}).board), 1);
    // The dog beside the cat outranks it and could take it; with the ranks swapped in the next
    // line there is no attack.
    EXPECT_TRUE(isAttacked(position({{1, kCat, 4, 3}, {2, kDog, 3, 3}}).board, 4, 3));
    EXPECT_FALSE(isAttacked(position({{1, kDog, 4, 3}, {2, kCat, 3, 3}}).board, 4, 3));
    // An empty cell does not count as attacked, even with a dog standing next to it.
    EXPECT_FALSE(isAttacked(position({{1, kDog, 4, 3}}).board, 5, 3));
}

TEST(DouShouQiRules, PositionKeyEncodesPlacementAndSide) {
    const State s;
    const PositionKey key = positionKey(s.board, 1);
    // Each piece has six bits that hold its cell index.
    EXPECT_EQ(key.word0 & 63u, static_cast<std::uint64_t>(cellIndex(6, 6)));          // side 1's rat
    // The elephant's bits start at 42, the eighth group of six, so side 2's pieces end at bit 47
    // and bit 48 is free for the side to move: 0 for side 1, 1 for side 2.
    EXPECT_EQ(key.word1 >> 42 & 63u, static_cast<std::uint64_t>(cellIndex(2, 6)));    // side 2's elephant
    EXPECT_EQ(key.word1 >> 48, 0u);
    EXPECT_EQ(positionKey(s.board, 2).word1 >> 48, 1u);
    const State lone = position({{1, kCat, 4, 3}});
    // The 63 cells are numbered 0 to 62, which leaves 63 to mean a piece that is off the board.
    EXPECT_EQ(positionKey(lone.board, 1).word0 & 63u, 63u);  // the absent rat
    EXPECT_EQ(s.repetitionCounts.size(), 1u);
    EXPECT_EQ(s.repetitionCounts.at(key), 1);
}

// Both sides shuttle one piece out and back; the opening position, counted
// once at reset, comes round a second and then a third time.
TEST(DouShouQiRules, ThirdRepetitionCountsTheOpeningOnce) {
    State s;
    // Resetting a fresh state must leave the opening counted once. Counted twice, it would reach
    // three at ply 4 already.
    s.reset();
    const Move out1 = Move::of(7, 1, 8, 1), back1 = Move::of(8, 1, 7, 1);
    const Move out2 = Move::of(1, 5, 0, 5), back2 = Move::of(0, 5, 1, 5);
    // Each side moves only four times, too few to fill a window of seven, so the repetition is the
    // only event that can come up.
    const std::vector<std::pair<int, Move>> plies = {{1, out1}, {2, out2}, {1, back1}, {2, back2},
                                                     {1, out1}, {2, out2}, {1, back1}, {2, back2}};
    std::vector<int> events;
    for (const auto& [side, m] : plies) {
        RuleEvent e;
        ASSERT_TRUE(applyMove(s, side, m, &e));
        events.push_back(e.type);
        if (e.type == kThirdRepetition) {
            // The event names the piece that made the last move and the cell it reached: side 2's
            // cat, back on (1,5).
            EXPECT_EQ(e.kind, kCat);
            EXPECT_EQ(e.row, 1);
            EXPECT_EQ(e.column, 5);
        }
    }
    // The first position after ply 1 occurs again only after ply 5; the
    // opening comes back at ply 4 (twice) and ply 8 (three times).
    EXPECT_EQ(events, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, kThirdRepetition}));
    // A reset drops the counts and both histories, so nothing from the last game counts towards a
    // repetition in the next.
    s.reset();
    EXPECT_EQ(s.repetitionCounts.size(), 1u);
    EXPECT_TRUE(s.history[1].empty() && s.history[2].empty());
}

// A side-1 dog (id 12) that has shuttled between a few cells.
std::vector<HistoryEntry> shuttle(const std::vector<std::pair<int, int>>& cells, int pieceIdOf = 12) {
    // A path of n cells gives n - 1 entries, one for each step, so the first cell is a start and
    // not an arrival.
    std::vector<HistoryEntry> h;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const auto [fr, fc] = cells[i - 1];
        const auto [tr, tc] = cells[i];
        // The last field is 1 when the step ends in a trap, which is what suspends 7-3 below.
        h.push_back(HistoryEntry{static_cast<std::uint8_t>(pieceIdOf), kDog, static_cast<std::uint8_t>(fr),
                                 static_cast<std::uint8_t>(fc), static_cast<std::uint8_t>(tr),
                                 static_cast<std::uint8_t>(tc),
                                 static_cast<std::uint8_t>(isTrap(terrainAt(tr, tc)) ? 1 : 0)});
    }
    return h;
}

// One history and the move that would follow it. The path is turned into entries by shuttle(), and
// the dog is placed on its last cell.
struct RuleCase {
    const char* what;
    std::vector<std::pair<int, int>> path;  // the dog's cells, the last where it stands
    std::vector<Placed> others;
    std::pair<int, int> to;
    int expected;
    int otherPieceAt = -1;  // index of a history entry made by another piece
};

TEST(DouShouQiRules, SeventeenFiveAndSevenThree) {
    // A walk round four cells, a walk round six, and shuttles between two.
    std::vector<std::pair<int, int>> round = {{2, 0}};
    const std::pair<int, int> cycle[4] = {{2, 1}, {1, 1}, {1, 0}, {2, 0}};
    // Step 17 has i = 16 and takes cycle[0], so the dog stands on (2,1), next to both (1,1) and
    // (2,2). In its last seven steps it reached (1,1) only once, so 7-3 cannot be what answers for
    // this walk.
    for (int i = 0; i < 17; ++i) round.push_back(cycle[i % 4]);  // ends on (1,1)
    std::vector<std::pair<int, int>> pendulum = {{2, 0}};
    // The arrivals on (2,0) are at i = 1, 3 and 5, three in seven moves; the start there is not
    // one of them.
    for (int i = 0; i < 7; ++i) pendulum.push_back(i % 2 == 0 ? std::pair{2, 1} : std::pair{2, 0});  // ends (2,1)
    std::vector<std::pair<int, int>> trapPendulum = {{1, 2}};
    // The same shuttle with (1,2) reached three times, but (1,3) is a trap, so the trap flag alone
    // keeps 7-3 from applying.
    for (int i = 0; i < 7; ++i) trapPendulum.push_back(i % 2 == 0 ? std::pair{1, 3} : std::pair{1, 2});
    std::vector<std::pair<int, int>> wide = {{2, 0}};
    const std::pair<int, int> far[6] = {{2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}};
    // This walk ends on (1,0), as 16 % 6 is 4. The move to (2,0) returns to a visited cell, but
    // six cells are more than the rule's five.
    for (int i = 0; i < 17; ++i) wide.push_back(far[i % 6]);

    const std::vector<RuleCase> cases = {
        {"17 moves over 4 cells, back to a visited one", round, {}, {1, 1}, kRule17of5},
        {"17 moves over 6 cells", wide, {}, {2, 0}, kNoEvent},
        {"17 moves over 4 cells, to a new cell", round, {}, {2, 2}, kNoEvent},
        {"17-5 window broken by another piece", round, {}, {1, 1}, kNoEvent, 0},
        {"a cell reached 3 times in the last 7, entered again", pendulum, {}, {2, 0}, kRule7of3},
        {"7-3 suspended while attacked where it stands", pendulum, {{2, kDog, 1, 1}}, {2, 0}, kNoEvent},
        {"a trap move in the window suspends 7-3", trapPendulum, {}, {1, 2}, kNoEvent},
        {"7-3 window broken by another piece", pendulum, {}, {2, 0}, kNoEvent, 6},
    };
    for (const RuleCase& c : cases) {
        std::vector<HistoryEntry> h = shuttle(c.path);
        // With 17 entries the value 0 gives h[0], the oldest in the window; the value 6 goes with
        // seven entries and gives h[6], the newest. Any value above 0 picks the newest entry.
        if (c.otherPieceAt >= 0) h[h.size() - 1 - static_cast<std::size_t>(c.otherPieceAt == 0 ? 16 : 0)].pieceId = 11;
        std::vector<Placed> pieces = c.others;
        pieces.push_back({1, kDog, c.path.back().first, c.path.back().second});
        // Side 2's elephant stands in the far corner, out of reach of the dog, so an attack on the
        // dog can come only from the case's own pieces.
        pieces.push_back({2, kElephant, 8, 6});
        const State s = position(pieces);
        // The move is judged before it is made: the history does not hold it yet, and the board
        // still has the dog on its old cell.
        const RuleEvent e = checkRuleEvent(h, s.board, 12, kDog, c.path.back().first, c.path.back().second, c.to.first,
                                           c.to.second);
        EXPECT_EQ(e.type, c.expected) << c.what;
        if (e.type != kNoEvent) {
            EXPECT_EQ(e.kind, kDog) << c.what;
            // The event points at the cell the dog would enter, not the one it stands on.
            EXPECT_EQ(e.row, c.to.first) << c.what;
            EXPECT_EQ(e.column, c.to.second) << c.what;
        }
    }
}

// A move that breaks 7-3 and also makes a third repetition reports the rule;
// without the shuttle window it reports the repetition. The move stands.
TEST(DouShouQiRules, RuleEventBeforeRepetition) {
    std::vector<std::pair<int, int>> pendulum = {{2, 0}};
    for (int i = 0; i < 7; ++i) pendulum.push_back(i % 2 == 0 ? std::pair{2, 1} : std::pair{2, 0});
    for (const bool window : {true, false}) {
        State s = position({{1, kDog, 2, 1}, {2, kElephant, 8, 6}});
        // Only the history differs between the two rounds; the board, the move and the count set
        // below are the same.
        if (window) s.history[1] = shuttle(pendulum);
        Board after = s.board;
        after[cellIndex(2, 0)] = after[cellIndex(2, 1)];
        after[cellIndex(2, 1)] = 0;
        // The key is for side 2, since a position is counted after the turn has passed. With 2
        // already there, this move makes the third occurrence.
        s.repetitionCounts[positionKey(after, 2)] = 2;
        RuleEvent e;
        ASSERT_TRUE(applyMove(s, 1, Move::of(2, 1, 2, 0), &e));
        EXPECT_EQ(e.type, window ? kRule7of3 : kThirdRepetition);
        EXPECT_EQ(e.kind, kDog);
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.column, 0);
        EXPECT_EQ(s.board, after);
        // The position is counted in both rounds, also when the broken rule is what gets reported.
        EXPECT_EQ(s.repetitionCounts[positionKey(after, 2)], 3);
    }
}

}  // namespace
}  // namespace doushouqi
