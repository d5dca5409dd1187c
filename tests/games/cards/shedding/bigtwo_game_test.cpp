// BigTwo: the deal, the combinations and what beats what, passes clearing
// the table, the hand's values, the computer's restraint at low levels, and a
// seeded soak of whole matches played by the computer.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/cards/shedding/bigtwo_game.h"
#include "support/card_text.h"

namespace bigtwo::game_test {

using testcards::card;
using testcards::cards;

// A hand in play with these hands and `turn` to move.
GameState playing(std::array<std::string, 4> hands, int turn = 0) {
    GameState s;
    for (int i = 0; i < 4; ++i) {
        s.hands[static_cast<std::size_t>(i)] = cards(hands[static_cast<std::size_t>(i)]);
        // Hands are kept strongest first, hence the swapped arguments to powerLess. This is the
        // order newGame deals them in.
        std::sort(s.hands[static_cast<std::size_t>(i)].begin(), s.hands[static_cast<std::size_t>(i)].end(),
                  [](int a, int b) { return powerLess(b, a); });
    }
    s.turn = turn;
    return s;
}

TEST(BigTwoGame, DealsThirteenEachFromTheSeedAndTheHandsPlayed) {
    MatchScore m = newMatch();
    // A last winner of -1 means that no hand has been played yet.
    const GameState a = newGame(m, 42, -1);
    EXPECT_EQ(a.hands, newGame(m, 42, -1).hands);
    EXPECT_EQ(a.turn, newGame(m, 42, -1).turn);
    std::vector<int> all;
    for (const auto& h : a.hands) {
        EXPECT_EQ(h.size(), 13u);
        EXPECT_TRUE(std::is_sorted(h.begin(), h.end(), [](int x, int y) { return powerLess(y, x); }));
        all.insert(all.end(), h.begin(), h.end());
    }
    std::sort(all.begin(), all.end());
    // 52 cards that sort to exactly 0 to 51 can have neither a gap nor a double.
    for (int i = 0; i < 52; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(a.lastPlayer, -1);
    EXPECT_FALSE(a.over);

    // A later hand is dealt differently and opened after the last winner.
    m.handsPlayed = 1;
    const GameState b = newGame(m, 42, 3);
    // The seed is still 42; the count of hands played changes the shuffle.
    EXPECT_NE(b.hands, a.hands);
    // The seat after the last winner opens: (3 + 1) % 4 = 0, and a winner at seat 1 makes it seat
    // 2.
    EXPECT_EQ(b.turn, 0);
    EXPECT_EQ(newGame(m, 42, 1).turn, 2);
}

TEST(BigTwoGame, ClassifiesCombinations) {
    struct Case {
        const char* cards;
        int type;
        int key;
    };
    // Keys of singles, pairs, triples and flushes are rank * 4 plus a suit value of 0 to 3 for D,
    // C, H, S, taken from the strongest card: the 2S gives 15 * 4 + 3 = 63, and 5D 5H gives 5 * 4
    // + 2 = 22. Straights use the top rank alone, full houses and fours the rank of the triple or
    // the four. The 2 never runs, so A 2 3 4 5 in one suit is only a flush, with the 2D as its
    // key: 60.
    const Case cases[] = {
        {"3D", kSingle, 12},
        {"2S", kSingle, 63},
        {"5D 5H", kPair, 22},
        {"5D 6D", kNone, 0},
        {"9C 9H 9S", kTriple, 39},
        {"3D 4D 5D 6D", kNone, 0},
        {"3D 4H 5S 6C 7D 8D", kNone, 0},
        {"AD 2H 3S 4C 5D", kNone, 0},
        {"JD QH KS AC 2D", kNone, 0},
        {"AD 2D 3D 4D 5D", kFlush, 60},
        {"10D JH QS KC AD", kStraight, 14},
        {"3D 4H 5S 6C 7D", kStraight, 7},
        {"3H 8H 9H QH KH", kFlush, 54},
        {"3D 4D 5D 6D 7D", kStraightFlush, 7},
        {"5D 5H 5S 9C 9D", kFullHouse, 5},
        {"5D 5H 5S 5C 9D", kFourWithOne, 5},
        {"5D 5H 9S 9C KD", kNone, 0},
    };
    for (const Case& c : cases) {
        const Combo combo = classifyCombo(cards(c.cards));
        EXPECT_EQ(combo.type, c.type) << c.cards;
        EXPECT_EQ(combo.key, c.key) << c.cards;
        // A refused choice promises only its type and a key of 0.
        if (c.type != kNone) {
            EXPECT_EQ(combo.count, static_cast<int>(combo.cards.size())) << c.cards;
            // A combination is sorted weakest first, the reverse of a hand, so its last card is
            // the strongest.
            EXPECT_TRUE(std::is_sorted(combo.cards.begin(), combo.cards.end(), powerLess)) << c.cards;
        }
    }
    EXPECT_EQ(classifyCombo({}).type, kNone);
    // 52 is just past the last id of a deck without jokers.
    EXPECT_EQ(classifyCombo({52}).type, kNone);
}

TEST(BigTwoGame, WhatBeatsWhat) {
    struct Case {
        const char* play;
        const char* table;
        bool beats;
    };
    // The number of cards has to match first, then the type decides among five-card plays, then
    // the key. The two straights up to 7 tie because their key ignores suits.
    const Case cases[] = {
        {"3H 5H 8H 9H JH", "10D JH QS KC AD", true},   // a flush beats any straight
        {"3D 3H 3S 4C 4D", "2H 5H 8H 9H JH", true},    // a full house any flush
        {"3D 4D 5D 6D 7D", "AD AH AS AC 3C", true},    // a straight flush four with one
        {"AD AH AS AC 3C", "3D 4D 5D 6D 7D", false},
        {"3H 4D 5D 6D 7D", "3D 4H 5S 6C 7C", false},   // equal keys never beat
        {"5S 5D", "5H 5C", true},                      // the five of suit 2 over suit 1
        {"5H 5C", "5S 5D", false},
        {"3D 4H 5S 6C 7D", "9D 9H", false},            // counts differ
        {"2D", "AS", true},
        {"AS", "2D", false},
        {"6D 6H", "5S", false},
    };
    for (const Case& c : cases) {
        const Combo table = classifyCombo(cards(c.table));
        // A mistyped table would be no combination at all, and the comparison after it would prove
        // nothing.
        ASSERT_NE(table.type, kNone) << c.table;
        EXPECT_EQ(comboBeats(classifyCombo(cards(c.play)), &table), c.beats) << c.play << " on " << c.table;
    }
    // A null table is a lead: any real combination goes, but a choice that forms none is still
    // refused.
    EXPECT_TRUE(comboBeats(classifyCombo(cards("3D")), nullptr));
    EXPECT_FALSE(comboBeats(classifyCombo(cards("3D 4D")), nullptr));
}

TEST(BigTwoGame, PlaysRefuseCardsNotHeldAndTheThirdPassClears) {
    GameState s = playing({"3D 4D 9S", "5D 6D 10S", "7D 8D JS", "QD KD AS"});
    EXPECT_FALSE(playCards(s, 0, cards("5D")));         // not held
    EXPECT_FALSE(playCards(s, 0, cards("3D 3D")));      // named twice
    EXPECT_FALSE(playCards(s, 0, cards("3D 4D")));      // no combination
    // The copy is taken to show that a seat outside 0 to 3 is turned away without touching any
    // hand.
    const GameState before = s;
    EXPECT_FALSE(playCards(s, 7, cards("3D")));
    EXPECT_EQ(s.hands, before.hands);

    Combo shown;
    ASSERT_TRUE(playCards(s, 0, cards("9S"), &shown));
    EXPECT_EQ(shown.cards, cards("9S"));
    EXPECT_EQ(s.turn, 1);
    // The return value tells whether the pass cleared the table, not whether it was accepted.
    EXPECT_FALSE(pass(s, 1));
    EXPECT_FALSE(pass(s, 2));
    ASSERT_NE(currentCombo(s), nullptr);  // two passes leave the table
    int next = -1;
    // The third pass in a row means nobody answered seat 0, so the table is cleared and seat 0
    // leads again. The optional argument reports that leader.
    EXPECT_TRUE(pass(s, 3, &next));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(currentCombo(s), nullptr);
    EXPECT_EQ(s.passes, 0);

    // Going out ends the hand with the turn where it was.
    ASSERT_TRUE(playCards(s, 0, cards("3D")));
    // Puts the turn back so that the check below can show it staying at 0 when the hand ends,
    // rather than moving on to seat 1.
    s.turn = 0;
    ASSERT_TRUE(playCards(s, 0, cards("4D")));
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 0);
    EXPECT_EQ(s.turn, 0);
    // Seat 1 holds the 10S and it beats the 4D; the play is refused because the hand is over.
    EXPECT_FALSE(playCards(s, 1, cards("10S")));
}

TEST(BigTwoGame, HandValuesAndTheMatchEnd) {
    GameState s;
    // Only the number of cards left matters for the payment, so id 0 is repeated as filler.
    s.hands[1] = std::vector<int>(13, 0);
    s.hands[2] = std::vector<int>(10, 0);
    s.hands[3] = std::vector<int>(7, 0);
    s.winner = 0;
    s.over = true;
    const std::array<int, 4> v = handValues(s);
    // The price per card rises with the number left: 13 cost 3 each, 10 cost 2 each and 7 cost 1
    // each. The winner receives the sum, 39 + 20 + 7 = 66.
    EXPECT_EQ(v, (std::array<int, 4>{66, -39, -20, -7}));
    s.hands[3] = std::vector<int>(8, 0);
    // The steps lie between 7 and 8 cards, 7 against 16, and between 10 and 11, 20 against 33.
    EXPECT_EQ(handValues(s)[3], -16);
    s.hands[3] = std::vector<int>(11, 0);
    EXPECT_EQ(handValues(s)[3], -33);

    MatchScore m = newMatch();
    for (int hand = 1; hand <= 4; ++hand) {
        // Checked before each settlement, so the match must not close before the fourth hand.
        EXPECT_FALSE(m.over);
        settleHand(m, s);
        EXPECT_EQ(m.handsPlayed, hand);
        EXPECT_EQ(std::accumulate(m.scores.begin(), m.scores.end(), 0), 0);
    }
    EXPECT_TRUE(m.over);
    EXPECT_EQ(m.winner, 0);
}

TEST(BigTwoGame, LowLevelsKeepHighCardsWhileTheHandIsLong) {
    // Only the king beats the queen on the table.
    GameState s = playing({"3D 4H 5S 6C 8D 9H KD", "QS 3H", "3S 4S", "3C 4C"});
    // Seat 1 plays while the turn is still 0, and it is accepted: playCards does not check whose
    // turn it is, so that is up to the caller.
    ASSERT_TRUE(playCards(s, 1, cards("QS")));
    s.turn = 0;
    std::vector<int> out;
    // Seven cards are still in hand, so level 0 returns false, which means a pass, and keeps the
    // king although it could win the table.
    EXPECT_FALSE(aiChoosePlay(s, 0, 0, &out));
    EXPECT_TRUE(aiChoosePlay(s, 0, 1, &out));  // level 1 keeps only aces and twos
    EXPECT_EQ(out, cards("KD"));
    EXPECT_TRUE(aiChoosePlay(s, 0, 2, &out));
    EXPECT_EQ(out, cards("KD"));
    // With six cards or fewer every level plays it.
    s.hands[0] = cards("KD 9H 8D 6C 5S 4H");
    // The same cards without the 3D: at six the restraint ends and the king is played.
    EXPECT_TRUE(aiChoosePlay(s, 0, 0, &out));
    EXPECT_EQ(out, cards("KD"));
}

TEST(BigTwoGame, LeadsTheLowestSingleOrTheLargestShape) {
    GameState s = playing({"3D 4H 5S 6C 7D 9H 9S KD", "3H", "3S", "3C"});
    std::vector<int> out;
    // Level 0 ignores the straight from 3 to 7 and leads the 3D alone, while level 2 leads all
    // five cards of it.
    ASSERT_TRUE(aiChoosePlay(s, 0, 0, &out));
    EXPECT_EQ(out, cards("3D"));
    ASSERT_TRUE(aiChoosePlay(s, 0, 2, &out));
    EXPECT_EQ(classifyCombo(out).count, 5);
    s.hands[0] = cards("9S 9H 4H");
    ASSERT_TRUE(aiChoosePlay(s, 0, 2, &out));
    // With no five-card shape left, the odd 4 goes first and the pair of nines stays together.
    EXPECT_EQ(out, cards("4H"));
}

// Whole matches with the computer in every seat: every play is accepted, no
// card is lost, each hand's values sum to 0 and the match ends after four.
TEST(BigTwoGame, SeededMatchesPlayThrough) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        MatchScore m = newMatch();
        int lastWinner = -1;
        while (!m.over) {
            GameState s = newGame(m, seed, lastWinner);
            std::vector<int> played;
            for (int step = 0; !s.over; ++step) {
                // A hand that stops making progress fails here instead of looping forever.
                ASSERT_LT(step, 400) << "seed " << seed;
                const int seat = s.turn;
                std::vector<int> chosen;
                // The levels are mixed at one table: with seed 1 the four seats play at 1, 2, 0
                // and 1.
                if (aiChoosePlay(s, seat, static_cast<int>(seed + seat) % 3, &chosen)) {
                    ASSERT_TRUE(playCards(s, seat, chosen)) << "seed " << seed;
                    played.insert(played.end(), chosen.begin(), chosen.end());
                } else {
                    // Declining is allowed only against a combination. On an empty table the
                    // computer has to find a lead.
                    ASSERT_NE(currentCombo(s), nullptr) << "a lead was passed, seed " << seed;
                    pass(s, seat);
                }
            }
            // Cards played plus cards still held must give the full deck again, each id once.
            std::vector<int> all = played;
            for (const auto& h : s.hands) all.insert(all.end(), h.begin(), h.end());
            std::sort(all.begin(), all.end());
            ASSERT_EQ(all.size(), 52u) << "seed " << seed;
            for (int i = 0; i < 52; ++i) ASSERT_EQ(all[static_cast<std::size_t>(i)], i) << "seed " << seed;
            const std::array<int, 4> v = handValues(s);
            EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0), 0);
            EXPECT_TRUE(s.hands[static_cast<std::size_t>(s.winner)].empty());
            settleHand(m, s);
            // Passed to the next newGame, which opens with the seat after this one.
            lastWinner = s.winner;
        }
        EXPECT_EQ(m.handsPlayed, 4);
        // Compares scores rather than seats, so a tie for the highest score is fine too.
        EXPECT_EQ(m.scores[static_cast<std::size_t>(m.winner)],
                  *std::max_element(m.scores.begin(), m.scores.end()));
    }
}

}  // namespace bigtwo::game_test
