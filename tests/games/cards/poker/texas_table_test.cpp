// Texas hold'em: blinds and the first seat to act, short blinds, raise
// increments and refusals, the levels of the pot (side pots, splits, chips
// only folded seats put in), a board run out when one seat can bet, the
// computer's strength helpers, and a seeded soak of computer hands.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "games/cards/poker/texas_table.h"
#include "support/card_text.h"

namespace texas::table_test {

using testcards::card;
using testcards::cards;

// Hole cards are dealt from deck positions 0..7 (seat s gets s and s + 4),
// the board from 8..12.
std::vector<int> stacked(const std::vector<int>& top) { return testcards::stackedDeck(top); }

int stackSum(const Table& t) { return std::accumulate(t.stacks.begin(), t.stacks.end(), 0); }

TEST(TexasTable, BlindsAndFirstToAct) {
    core::CountedRng rng(3);
    const Table t = newMatch(rng, nullptr, -1);
    EXPECT_EQ(rng.count(), 51u);
    EXPECT_EQ(t.dealer, 3);
    EXPECT_EQ(t.smallBlindSeat, 0);
    EXPECT_EQ(t.bigBlindSeat, 1);
    EXPECT_EQ(t.turn, 2);
    EXPECT_EQ(t.stacks, (std::array<int, 4>{990, 980, 1000, 1000}));
    EXPECT_EQ(t.bets, (std::array<int, 4>{10, 20, 0, 0}));
    EXPECT_EQ(t.committed, t.bets);
    EXPECT_EQ(t.currentBet, 20);
    EXPECT_EQ(t.minRaise, 20);
    EXPECT_EQ(t.next, 8);
    EXPECT_TRUE(t.board.empty());
    EXPECT_EQ(t.log, (std::vector<LogEntry>{{"ui.texas.log.blind", 10, 20}}));
    EXPECT_EQ(pot(t), 30);
    for (int s = 0; s < kSeats; ++s) EXPECT_EQ(t.hole[s], (std::vector<int>{t.deck[s], t.deck[s + 4]}));
    EXPECT_EQ(dealFrom(stacked({}), nullptr, 5).dealer, 1);
}

TEST(TexasTable, ShortBigBlindStillSetsTheBet) {
    const std::int32_t carried[4] = {1000, 1000, 12, 0};
    const Table t = dealFrom(stacked({}), carried, 0);
    EXPECT_EQ(t.bets[2], 12);
    EXPECT_TRUE(t.allIn[2]);
    EXPECT_EQ(t.stacks[3], 1000);  // broke seats come back with 1000
    EXPECT_EQ(t.currentBet, 20);
    EXPECT_EQ(t.log.front(), (LogEntry{"ui.texas.log.blind", 10, 20}));
    const Legal l = legalActions(t, 3);
    EXPECT_EQ(l.toCall, 20);
    EXPECT_EQ(l.raiseTo, 40);
    EXPECT_EQ(l.pot, 22);
}

TEST(TexasTable, RaiseIncrementsAndRefusals) {
    Table t = dealFrom(stacked({}), nullptr, 0);
    ASSERT_EQ(t.turn, 3);
    const Table before = t;
    EXPECT_FALSE(act(t, 0, kCall, 0));   // not its turn
    EXPECT_FALSE(act(t, 3, kCheck, 0));  // the big blind stands
    EXPECT_FALSE(act(t, 3, 9, 0));
    EXPECT_EQ(t, before);

    ASSERT_TRUE(act(t, 3, kRaise, 60));
    EXPECT_EQ(t.minRaise, 40);
    EXPECT_EQ(t.currentBet, 60);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.texas.log.raise", 3, 60}));
    EXPECT_EQ(legalActions(t, 0).raiseTo, 100);
    ASSERT_TRUE(act(t, 0, kRaise, 70));  // lifted to the smallest raise
    EXPECT_EQ(t.bets[0], 100);
    EXPECT_EQ(t.minRaise, 40);

    // A call that empties the stack is logged as all in.
    t.stacks[1] = 50;
    ASSERT_TRUE(act(t, 1, kCall, 0));
    EXPECT_TRUE(t.allIn[1]);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.texas.log.allin", 1, 50}));
    EXPECT_EQ(t.bets[1], 60);
}

TEST(TexasTable, FoldsLeaveOneSeatThePot) {
    Table t = dealFrom(stacked({}), nullptr, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(act(t, t.turn, kFold, 0));
    ASSERT_TRUE(t.over);
    EXPECT_FALSE(t.showdown);
    EXPECT_EQ(t.winner, 2);  // the big blind
    EXPECT_EQ(t.winners, (std::array<int, 4>{2, -1, -1, -1}));
    EXPECT_EQ(t.payouts[2], 30);
    EXPECT_EQ(t.wonTotal, 30);
    EXPECT_EQ(t.stacks[2], 1010);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.texas.log.foldwin", 2, 30}));
    EXPECT_EQ(pot(t), 30);  // committed is left as it was
    EXPECT_FALSE(legalActions(t, t.turn).ok);
}

struct PotCase {
    const char* name;
    const char* deal;  // hole cards of seats 0..3 (first then second), then the board
    std::array<int, 4> committed;
    std::array<bool, 4> folded;
    std::array<int, 4> payouts;
    int winner;
};

TEST(TexasTable, PotLevels) {
    // Holes: seat 0 queens, seat 1 aces, seat 2 kings, seat 3 three-five.
    const char* ranked = "QH AH KH 3D  QC AD KD 5D  2C 7D 9H JS 4C";
    // The board is a royal flush: every seat plays it and ties.
    const char* board = "3H 4H 5H 6H  7C 8C 9C 2H  10S JS QS KS AS";
    const std::vector<PotCase> cases{
        {"side pots", ranked, {100, 40, 100, 0}, {}, {0, 120, 120, 0}, 1},
        {"three-way split", board, {25, 25, 25, 25}, {false, false, false, true}, {34, 33, 33, 0}, 0},
        // The folded seat's top 50 has no eligible seat; it goes to the level below.
        {"folded top, seat 2 best", "QH 3C KH 3D  QC 4C KD 5D  2C 7D 9H JS 4S", {100, 40, 50, 0},
         {true, false, false, true}, {0, 0, 190, 0}, 2},
        {"folded top, seat 1 best", ranked, {100, 40, 50, 0}, {true, false, false, true}, {0, 120, 70, 0}, 1},
    };
    for (const PotCase& c : cases) {
        Table t = dealFrom(stacked(cards(c.deal)), nullptr, 0);
        dealBoard(t, 5);
        t.committed = c.committed;
        t.folded = c.folded;
        const std::array<int, 4> stacks = t.stacks;
        showdown(t);
        EXPECT_TRUE(t.over) << c.name;
        EXPECT_TRUE(t.showdown) << c.name;
        EXPECT_EQ(t.payouts, c.payouts) << c.name;
        EXPECT_EQ(t.winner, c.winner) << c.name;
        const int committed = std::accumulate(c.committed.begin(), c.committed.end(), 0);
        EXPECT_EQ(t.wonTotal, committed) << c.name;
        EXPECT_EQ(stackSum(t), std::accumulate(stacks.begin(), stacks.end(), 0) + committed) << c.name;
        EXPECT_EQ(t.log.back(), (LogEntry{"ui.texas.log.showdown", c.winner, committed})) << c.name;
    }
}

TEST(TexasTable, OneSeatAbleToBetRunsTheBoardOut) {
    const std::int32_t carried[4] = {1000, 30, 30, 30};
    Table t = dealFrom(stacked({}), carried, 0);
    ASSERT_TRUE(act(t, 3, kAllIn, 0));
    EXPECT_EQ(t.currentBet, 30);
    EXPECT_EQ(t.minRaise, 20);
    ASSERT_TRUE(act(t, 0, kCall, 0));
    ASSERT_TRUE(act(t, 1, kAllIn, 0));
    ASSERT_TRUE(act(t, 2, kCall, 0));
    ASSERT_TRUE(t.over);
    EXPECT_TRUE(t.showdown);
    EXPECT_EQ(t.board.size(), 5u);
    EXPECT_EQ(t.street, 3);
    EXPECT_EQ(t.next, 13);
    EXPECT_EQ(stackSum(t), 1090);
    EXPECT_EQ(t.wonTotal, 120);
    std::vector<int> boards;
    for (const LogEntry& e : t.log)
        if (e.key == "ui.texas.log.board") boards.push_back(e.a);
    EXPECT_EQ(boards, (std::vector<int>{1, 2, 3}));
}

TEST(TexasTable, ComputerStrengthHelpers) {
    struct Case {
        const char* deal;  // seat 0's hole cards are the first and fifth
        int boardCards;
        double preflop;
        double bonus;
    };
    const std::vector<Case> cases{
        {"AS 3D 4D 5D  AH 6D 7D 8D", 0, 0.99, 0.0},
        {"AS 3D 4D 5D  KS 6D 7D 8D", 0, 0.2 * 11 / 12 + 0.45 + 0.06 + 0.05 + 0.04, 0.0},
        {"7S 3D 4D 5D  2H 6D 8D 9D", 0, 0.45 * 5 / 12, 0.0},
        // Four hearts with a pair of nines on the board: a flush draw.
        {"9H 3D 4D 5D  2H 6D 7D 8D  9C JH KH 3S 4C", 5, 0.45 * 7 / 12 + 0.06, 0.12},
        // 8-9 with 10-J on the board and nothing made: a straight draw.
        {"8S 3D 4D 5D  9H 6D 7C 8C  10D JC 2S", 3, 0.2 * 6 / 12 + 0.45 * 7 / 12 + 0.05, 0.1},
    };
    for (const Case& c : cases) {
        Table t = dealFrom(stacked(cards(c.deal)), nullptr, 0);
        dealBoard(t, c.boardCards);
        EXPECT_NEAR(preflopStrength(t, 0), c.preflop, 1e-9) << c.deal;
        EXPECT_NEAR(drawBonus(t, 0), c.bonus, 1e-9) << c.deal;
    }
}

TEST(TexasTable, KeysAndMatchStatus) {
    EXPECT_EQ(matchStatus(2001), 1);
    EXPECT_EQ(matchStatus(1), 0);
    EXPECT_EQ(matchStatus(0), 2);
    EXPECT_STREQ(seatKey(3), "ui.texas.seat.3");
    EXPECT_STREQ(seatKey(-1), "ui.texas.seat.0");
    EXPECT_STREQ(streetKey(2), "ui.texas.street.2");
    EXPECT_STREQ(streetKey(4), "ui.texas.street.0");
    EXPECT_STREQ(handNameKey(cards("AS KS")), "ui.texas.hand.0");
    EXPECT_STREQ(handNameKey(cards("2H 7H 9H JH KH 2C 2D")), "ui.texas.hand.5");
    EXPECT_STREQ(handNameKey(cards("AS 2D 3H 4C 5S")), "ui.texas.hand.4");
}

// Hands of four computer seats with carried stacks and a moving dealer:
// every step is accepted, chips are conserved within a hand, payouts add
// up, and between hands only broke seats add their fresh 1000.
TEST(TexasTable, ComputerSoak) {
    core::CountedRng rng(777);
    std::array<std::int32_t, 4> carried{1000, 30, 1000, 45};
    int reentries = 0;
    int showdowns = 0;
    int splitsOrSides = 0;
    for (int hand = 0; hand < 300; ++hand) {
        int total = 0;
        for (int s = 0; s < kSeats; ++s) {
            if (carried[s] <= 0) ++reentries;
            total += carried[s] > 0 ? carried[s] : kStartChips;
        }
        Table t = newMatch(rng, carried.data(), hand);
        int steps = 0;
        while (!t.over) {
            ASSERT_EQ(stackSum(t) + pot(t), total) << "hand " << hand;
            ASSERT_LT(++steps, 500) << "hand " << hand;
            ASSERT_TRUE(aiStep(t, rng)) << "hand " << hand << " step " << steps;
        }
        ASSERT_EQ(stackSum(t), total) << "hand " << hand;
        ASSERT_EQ(std::accumulate(t.payouts.begin(), t.payouts.end(), 0), t.wonTotal);
        ASSERT_EQ(t.wonTotal, pot(t)) << "hand " << hand;
        ASSERT_GE(t.winner, 0);
        if (t.showdown) {
            ++showdowns;
            EXPECT_EQ(t.board.size(), 5u);
            if (t.winners[1] >= 0) ++splitsOrSides;
        }
        std::set<int> seen(t.board.begin(), t.board.end());
        for (const auto& h : t.hole) seen.insert(h.begin(), h.end());
        EXPECT_EQ(static_cast<int>(seen.size()), t.next);
        for (int s = 0; s < kSeats; ++s) carried[s] = t.stacks[s];
    }
    EXPECT_GT(reentries, 0);
    EXPECT_GT(showdowns, 0);
    EXPECT_GT(splitsOrSides, 0);
}

}  // namespace texas::table_test
