// The shared core of the climbing games: the rank shape of a set of cards and
// the turn of a trick, including a trick whose last player has gone out.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "games/cards/climbing_core.h"

namespace climbing_core_test {

// Card id of a rank (3..15) in a suit (0..3); 16 and 17 are the jokers.
int card(int rank, int suit = 0) { return rank >= 16 ? 52 + (rank - 16) : suit * 13 + (rank - 3); }

TEST(ClimbingCore, RankShapeOfACardSet) {
    const std::vector<int> ids = {card(5), card(3), card(5, 1), card(4), card(5, 2), card(3, 3), card(16)};
    const cards::RankHistogram h = cards::rankHistogram(ids);
    EXPECT_EQ(h, (cards::RankHistogram{{3, 2}, {4, 1}, {5, 3}, {16, 1}}));
    EXPECT_EQ(cards::cardsByRank(ids).at(5), (std::vector<int>{card(5), card(5, 1), card(5, 2)}));  // given order
    EXPECT_EQ(cards::ranksWithCount(h, 1), (std::vector<int>{4, 16}));
    EXPECT_EQ(cards::ranksWithCount(h, 3), (std::vector<int>{5}));
    EXPECT_EQ(cards::ranksWithAtLeast(h, 2), (std::vector<int>{3, 5}));
    EXPECT_TRUE(cards::rankHistogram({}).empty());
}

TEST(ClimbingCore, RunsOfAMultiplicityUpToAMaximumRank) {
    // 3 3 4 4 5 5 6 _ 8 8 9 9 ... A A 2 2: pairs run 3-5 and 8-A (the two is above the maximum).
    cards::RankHistogram h{{3, 2}, {4, 2}, {5, 2}, {6, 1}, {8, 2}, {9, 2}, {10, 3}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}};
    using Runs = std::vector<std::vector<int>>;
    EXPECT_EQ(cards::runsOf(h, 2, 14), (Runs{{3, 4, 5}, {8, 9, 10, 11, 12, 13, 14}}));
    EXPECT_EQ(cards::runsOf(h, 1, 14), (Runs{{3, 4, 5, 6}, {8, 9, 10, 11, 12, 13, 14}}));
    EXPECT_EQ(cards::runsOf(h, 3, 14), (Runs{{10}}));
    EXPECT_EQ(cards::runsOf(h, 2, 9), (Runs{{3, 4, 5}, {8, 9}}));
    EXPECT_EQ(cards::runWindows(h, 2, 3, 10), (Runs{{3, 4, 5}, {8, 9, 10}}));
    EXPECT_EQ(cards::runWindows(h, 2, 6, 14), (Runs{{8, 9, 10, 11, 12, 13}, {9, 10, 11, 12, 13, 14}}));
    EXPECT_TRUE(cards::runWindows(h, 4, 1, 14).empty());
    EXPECT_TRUE(cards::runWindows(h, 2, 0, 14).empty());

    const std::pair<std::vector<int>, bool> runs[] = {
        {{10, 11, 12, 13, 14}, true}, {{10, 11, 12, 13, 14, 15}, false}, {{3, 5}, false}, {{7}, true}, {{}, false}};
    for (const auto& [ranks, isRun] : runs) EXPECT_EQ(cards::isRun(ranks, 14), isRun) << ranks.size();
}

// A trick step by step: "p0" seat 0 plays, "x1" seat 1 passes, "o2" seat 2
// is out from now on (it played its last card).
TEST(ClimbingCore, TrickClosesAfterEveryOtherSeatPassed) {
    struct Case {
        const char* name;
        int seats;
        std::vector<std::string> steps;
        int turn;        // after the last step
        int lastPlayer;
        int passCount;
        bool closed;     // the last pass closed the trick
        int taker;
    };
    const std::vector<Case> cases = {
        {"three seats, two passes", 3, {"p0", "x1", "x2"}, 0, -1, 0, true, 0},
        {"three seats, one pass", 3, {"p0", "x1"}, 2, 0, 1, false, -1},
        {"a play answers, passes count again", 3, {"p0", "x1", "p2", "x0"}, 1, 2, 1, false, -1},
        {"two seats, one pass", 2, {"p1", "x0"}, 1, -1, 0, true, 1},
        {"an out seat is skipped", 3, {"o1", "p0"}, 2, 0, 0, false, -1},
        {"with one seat out one pass closes", 3, {"o1", "p0", "x2"}, 0, -1, 0, true, 0},
        {"the last player out: all others pass", 3, {"p0", "o0", "x1"}, 2, 0, 1, false, -1},
        {"the last player out: the next seat leads", 3, {"p0", "o0", "x1", "x2"}, 1, -1, 0, true, 0},
        {"the last player out, the seat after it out too", 4, {"o1", "p0", "o0", "x2", "x3"}, 2, -1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int turn = 0;
        int lastPlayer = -1;
        int passCount = 0;
        std::set<int> out;
        const auto isOut = [&](int seat) { return out.count(seat) > 0; };
        cards::TrickStep step;
        for (const std::string& s : c.steps) {
            const int seat = s[1] - '0';
            if (s[0] == 'o') {
                out.insert(seat);
            } else if (s[0] == 'p') {
                turn = seat;
                cards::trickPlayed({turn, lastPlayer, passCount}, seat, c.seats, isOut);
            } else {
                ASSERT_EQ(turn, seat) << s;
                step = cards::trickPassed({turn, lastPlayer, passCount}, seat, c.seats, isOut);
            }
        }
        EXPECT_EQ(turn, c.turn);
        EXPECT_EQ(lastPlayer, c.lastPlayer);
        EXPECT_EQ(passCount, c.passCount);
        EXPECT_EQ(step.closed, c.closed);
        EXPECT_EQ(step.taker, c.taker);
    }
}

TEST(ClimbingCore, NextSeatInPlaySkipsSeatsOut) {
    const auto outOf = [](std::set<int> out) { return [out](int s) { return out.count(s) > 0; }; };
    EXPECT_EQ(cards::nextSeatInPlay(0, 3, cards::noSeatOut), 1);
    EXPECT_EQ(cards::nextSeatInPlay(2, 3, cards::noSeatOut), 0);
    EXPECT_EQ(cards::nextSeatInPlay(0, 3, outOf({1})), 2);
    EXPECT_EQ(cards::nextSeatInPlay(1, 3, outOf({0, 2})), 1);  // nobody else: the seat itself
}

TEST(ClimbingCore, SmallHandsDealRefillAndFirstLeader) {
    struct Seat {
        std::vector<int> hand;
    };
    // The deal runs from the back of the deck, one card a seat in turn; a
    // short deck leaves the last hands short and no pile.
    const struct {
        std::vector<int> deck;
        std::vector<std::vector<int>> hands;
        std::vector<int> pile;
    } deals[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, {{7, 4}, {6, 3}, {5, 2}}, {0, 1}},
        {{0, 1, 2, 3, 4}, {{4, 1}, {3, 0}, {2}}, {}},
        {{}, {{}, {}, {}}, {}},
    };
    for (const auto& d : deals) {
        std::array<Seat, 3> seats;
        std::vector<int> pile{99};  // replaced, not added to
        cards::dealSmallHands(seats, pile, d.deck, 2);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(seats[s].hand, d.hands[s]) << d.deck.size() << " cards, seat " << s;
        EXPECT_EQ(pile, d.pile) << d.deck.size() << " cards";
    }

    // Refilling from seat 2 (given as -1) takes the pile's back first and
    // skips full hands until the pile runs out.
    std::array<Seat, 3> seats{Seat{{10}}, Seat{{11, 12}}, Seat{}};
    std::vector<int> pile{1, 2, 3, 4};
    cards::drawUpHands(seats, pile, 2, -1);
    EXPECT_EQ(seats[2].hand, (std::vector<int>{4, 2}));
    EXPECT_EQ(seats[0].hand, (std::vector<int>{10, 3}));
    EXPECT_EQ(seats[1].hand, (std::vector<int>{11, 12}));
    EXPECT_EQ(pile, (std::vector<int>{1}));

    // The lowest card leads; an empty hand never does, and the earlier seat
    // wins a tie (cards compared by value mod 10).
    const auto byLast = [](int a, int b) { return a % 10 - b % 10; };
    const struct {
        std::array<Seat, 3> seats;
        int leader;
        std::array<int, 3> lowest;
    } leads[] = {
        {{Seat{{5, 7}}, Seat{{9, 3}}, Seat{{4}}}, 1, {5, 3, 4}},
        {{Seat{}, Seat{{8}}, Seat{{9}}}, 1, {-1, 8, 9}},
        {{Seat{{12}}, Seat{{22}}, Seat{{2}}}, 0, {12, 22, 2}},
        {{Seat{}, Seat{}, Seat{}}, 0, {-1, -1, -1}},
    };
    for (const auto& c : leads) {
        std::array<int, 3> lowest{7, 7, 7};
        EXPECT_EQ(cards::leaderByLowestCard(c.seats, lowest, byLast), c.leader);
        EXPECT_EQ(lowest, c.lowest);
    }
}

}  // namespace climbing_core_test
