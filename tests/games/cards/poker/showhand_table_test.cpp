// ShowHand: the deal and antes, who acts first, raises and refusals, folds,
// all-in seats and streets dealt straight through, the showdown order, the
// keys, and a seeded soak of hands played by the computer on every seat.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "games/cards/poker/showhand_table.h"
#include "support/card_text.h"

namespace showhand::table_test {

using testcards::card;
using testcards::cards;

std::vector<int> stacked(const std::vector<int>& top) { return testcards::stackedDeck(top); }

int chips(const Table& t) { return std::accumulate(t.stacks.begin(), t.stacks.end(), 0) + t.pot; }

TEST(ShowHandTable, DealAndAntesFromCarriedChips) {
    const std::int32_t carried[4] = {0, 35, 1500, 2465};
    core::CountedRng rng(11);
    const Table t = newMatch(rng, carried);
    EXPECT_EQ(t.stacks, (std::array<int, 4>{990, 25, 1490, 2455}));
    EXPECT_EQ(t.pot, 40);
    EXPECT_EQ(t.next, 8);
    EXPECT_EQ(rng.count(), 51u);
    for (int s = 0; s < kSeats; ++s) {
        EXPECT_EQ(t.hands[s], (std::vector<int>{t.deck[s], t.deck[4 + s]}));
        EXPECT_TRUE(t.hidden[s][0]);
        EXPECT_FALSE(t.hidden[s][1]);
    }
    EXPECT_EQ(t.log, (std::vector<LogEntry>{{"ui.showhand.log.deal", 1, 0}}));
    EXPECT_EQ(t.street, 1);
    EXPECT_EQ(t.currentBet, 0);
    EXPECT_EQ(t.turn, firstToAct(t));
    EXPECT_EQ(std::set<int>(t.deck.begin(), t.deck.end()).size(), 52u);

    core::CountedRng again(11);
    EXPECT_EQ(newMatch(again, carried), t);

    const std::int32_t shortStack[4] = {8, 1000, 1000, 1000};
    const Table s = dealFrom(stacked({}), shortStack);
    EXPECT_EQ(s.stacks[0], 0);
    EXPECT_TRUE(s.allIn[0]);
    EXPECT_EQ(s.pot, 38);
    EXPECT_FALSE(legalActions(s, 0).ok);
}

// Face-up cards K, 9, K, 9: the king with the stronger suit opens.
TEST(ShowHandTable, FirstToActFollowsTheFaceUpCards) {
    struct Case {
        const char* upCards;
        int first;
    };
    for (const Case& c : {Case{"KS 9D KH 9C", 0}, Case{"KH 9D KS 9C", 2}, Case{"9D 9C QH AD", 3}}) {
        std::vector<int> top = cards("3D 4D 5D 6D");
        for (int id : cards(c.upCards)) top.push_back(id);
        const Table t = dealFrom(stacked(top), nullptr);
        EXPECT_EQ(t.turn, c.first) << c.upCards;
    }
    // A face-up pair outranks any single card, whatever the ranks.
    Table t = dealFrom(stacked(cards("3D 4D 5D 6D 2H AS 7C KC")), nullptr);
    t.hands[0].push_back(card("2S"));
    EXPECT_EQ(visibleKey(t, 0), (std::vector<int>{2, 2, 3, 2}));
    EXPECT_EQ(firstToAct(t), 0);
}

TEST(ShowHandTable, RaisesAndRefusals) {
    Table t = dealFrom(stacked({}), nullptr);
    const int a = t.turn;
    const int b = (a + 1) % kSeats;

    // Refused actions change nothing.
    const Table before = t;
    EXPECT_FALSE(act(t, b, kCheck, 0));          // not its turn
    EXPECT_FALSE(act(t, a, kCall, 0));           // nothing to call
    EXPECT_FALSE(act(t, a, 7, 0));               // no such action
    EXPECT_FALSE(act(t, -1, kFold, 0));
    EXPECT_EQ(t, before);

    const Legal open = legalActions(t, a);
    EXPECT_TRUE(open.canCheck);
    EXPECT_FALSE(open.canCall);
    EXPECT_EQ(open.raiseTo, 10);
    EXPECT_EQ(open.allInTotal, 990);

    ASSERT_TRUE(act(t, a, kRaise, 20));
    EXPECT_EQ(t.currentBet, 20);
    EXPECT_EQ(t.turn, b);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.showhand.log.raise", a, 20}));
    const Table facing = t;
    EXPECT_FALSE(act(t, b, kCheck, 0));  // a bet stands
    EXPECT_EQ(t, facing);

    // Raising to 5 against 20 raises to 21.
    ASSERT_TRUE(act(t, b, kRaise, 5));
    EXPECT_EQ(t.bets[b], 21);
    EXPECT_EQ(t.currentBet, 21);
    EXPECT_FALSE(t.acted[a]);
    const int c = t.turn;
    ASSERT_TRUE(act(t, c, kCall, 0));
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.showhand.log.call", c, 21}));
    EXPECT_EQ(t.pot, 40 + 20 + 21 + 21);

    // All in: the whole stack, logged with the seat's bet.
    const int d = t.turn;
    ASSERT_TRUE(act(t, d, kAllIn, 0));
    EXPECT_TRUE(t.allIn[d]);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.showhand.log.allin", d, 990}));
    EXPECT_EQ(chips(t), 4000);
}

TEST(ShowHandTable, FoldsLeaveOneSeatTheWinner) {
    Table t = dealFrom(stacked({}), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(act(t, t.turn, kFold, 0));
    ASSERT_TRUE(t.over);
    EXPECT_FALSE(t.showdown);
    ASSERT_GE(t.winner, 0);
    EXPECT_FALSE(t.folded[t.winner]);
    EXPECT_EQ(t.lastPot, 40);
    EXPECT_EQ(t.pot, 0);
    EXPECT_EQ(t.stacks[t.winner], 1030);
    EXPECT_EQ(t.log.back(), (LogEntry{"ui.showhand.log.foldwin", t.winner, 40}));
    const Table done = t;
    EXPECT_FALSE(act(t, t.turn, kCheck, 0));
    EXPECT_FALSE(legalActions(t, t.turn).ok);
    EXPECT_EQ(t, done);
}

// Seats with no chips behind are never asked; the rest of the board is dealt
// as betting allows, and the all-in seat still wins the whole pot.
TEST(ShowHandTable, AllInSeatsAndStreetsDealtStraightThrough) {
    // Seat 1 is dealt four aces (every fourth card); seats 1..3 are all in
    // from the ante.
    const std::vector<int> top = cards("3D AS 4D 5D  6D AH 7D 8D  9D AD 10D JD  QD AC KD 2D  3H KS 4H 5H");
    const std::int32_t shortStacks[4] = {1000, 8, 8, 8};
    Table t = dealFrom(stacked(top), shortStacks);
    int steps = 0;
    while (!t.over && steps < 20) {
        ASSERT_EQ(t.turn, 0) << "only seat 0 has chips to bet";
        ASSERT_TRUE(act(t, 0, kCheck, 0));
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(t.showdown);
    EXPECT_EQ(t.winner, 1);
    EXPECT_EQ(t.stacks[1], 34);
    EXPECT_EQ(t.hands[1].size(), 5u);
    EXPECT_TRUE(t.hidden[1][4]);

    // Nobody can bet at all: the hand is dealt out at once.
    const std::int32_t tiny[4] = {5, 5, 5, 5};
    const Table none = dealFrom(stacked({}), tiny);
    EXPECT_TRUE(none.over);
    EXPECT_TRUE(none.showdown);
    EXPECT_EQ(none.street, 4);
    for (const auto& h : none.hands) EXPECT_EQ(h.size(), 5u);
    EXPECT_EQ(none.stacks[0] + none.stacks[1] + none.stacks[2] + none.stacks[3], 20);

    // Everyone all in on the first street: the rest follows at once.
    Table all = dealFrom(stacked({}), nullptr);
    ASSERT_TRUE(act(all, all.turn, kAllIn, 0));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(act(all, all.turn, kCall, 0));
    EXPECT_TRUE(all.over);
    EXPECT_TRUE(all.showdown);
    EXPECT_EQ(all.lastPot, 4000);
    EXPECT_EQ(all.stacks[all.winner], 4000);
}

TEST(ShowHandTable, ShowdownOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const std::vector<Case> cases{
        {"AS 2D 3H 4C 5S", "KS QD JH 10C 9S", 1},   // the wheel above K-high here
        {"AS 2D 3H 4C 5S", "AH KD QH JC 10S", -1},
        {"AS KD QH JC 9S", "AH KC QS JD 9H", 1},    // equal ranks: spades decide
        {"AD KD QD JD 9D", "AC KC QC JC 9C", -1},   // clubs above diamonds
    };
    for (const Case& c : cases) {
        const int r = compareShowdown(cards(c.a), cards(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(ShowHandTable, KeysAndMatchStatus) {
    EXPECT_EQ(matchStatus(2001), 1);
    EXPECT_EQ(matchStatus(2000), 0);
    EXPECT_EQ(matchStatus(1), 0);
    EXPECT_EQ(matchStatus(0), -1);
    EXPECT_EQ(matchStatus(-30), -1);
    EXPECT_STREQ(seatKey(0), "ui.showhand.seat.0");
    EXPECT_STREQ(seatKey(2), "ui.showhand.seat.2");
    EXPECT_STREQ(seatKey(9), "ui.showhand.seat.3");
    EXPECT_STREQ(handNameKey(cards("AS 2D 3H 4C 5S")), "ui.showhand.hand.4");
    EXPECT_STREQ(handNameKey(cards("AS AD AH AC")), "ui.showhand.hand.7");
    EXPECT_STREQ(handNameKey({}), "ui.showhand.hand.0");
}

// Short hands (a hand ended by folds) name only their rank groups: a suited
// holding of two to four cards is a high card, not a flush.
TEST(ShowHandTable, ShortHandsNameOnlyRankGroups) {
    const std::pair<const char*, const char*> rows[] = {
        {"5H 9H", "ui.showhand.hand.0"},          {"5H 9H JH", "ui.showhand.hand.0"},
        {"2S 3S 4S 5S", "ui.showhand.hand.0"},    {"9H 9C", "ui.showhand.hand.1"},
        {"9H 9C KD KS", "ui.showhand.hand.2"},    {"9H 9C 9D", "ui.showhand.hand.3"},
        {"2H 7H 9H JH KH", "ui.showhand.hand.5"},
    };
    for (const auto& [hand, key] : rows) EXPECT_STREQ(handNameKey(cards(hand)), key) << hand;
}

// Whole hands of four computer seats, each hand carrying the stacks of the
// last: every step is accepted, chips stay put within a hand, and between
// hands only broke seats add their fresh 1000. Two seats start short so
// that going broke and coming back happens early.
TEST(ShowHandTable, ComputerSoak) {
    core::CountedRng rng(20240611);
    std::array<std::int32_t, 4> carried{1000, 25, 60, 1000};
    int reentries = 0;
    int showdowns = 0;
    for (int hand = 0; hand < 300; ++hand) {
        int fresh = 0;
        int before = 0;
        for (int s = 0; s < kSeats; ++s) {
            if (carried[s] <= 0) fresh += kStartChips;
            before += carried[s];
        }
        Table t = newMatch(rng, carried.data());
        const int total = chips(t);
        ASSERT_EQ(total, before + fresh) << "hand " << hand;
        reentries += fresh / kStartChips;
        int steps = 0;
        while (!t.over) {
            ASSERT_LT(++steps, 500) << "hand " << hand;
            const int seat = t.turn;
            ASSERT_TRUE(legalActions(t, seat).ok) << "hand " << hand;
            ASSERT_TRUE(aiStep(t, rng)) << "hand " << hand;
            ASSERT_EQ(chips(t), total) << "hand " << hand;
            ASSERT_LE(t.log.size(), 8u);
        }
        EXPECT_EQ(t.pot, 0);
        ASSERT_GE(t.winner, 0);
        std::set<int> seen;
        for (const auto& h : t.hands) {
            ASSERT_LE(h.size(), 5u);
            seen.insert(h.begin(), h.end());
        }
        EXPECT_EQ(static_cast<int>(seen.size()), t.next);
        showdowns += t.showdown;
        for (int s = 0; s < kSeats; ++s) carried[s] = t.stacks[s];
    }
    EXPECT_GT(reentries, 0);
    EXPECT_GT(showdowns, 0);
}

}  // namespace showhand::table_test
