// Paodekuai: the 48-card deal, the combinations and bombs, the must-beat
// check against a brute-force search, passes, the single-card warning, the
// payments, the computer keeping its bombs, and a seeded soak of matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "games/cards/shedding/paodekuai_game.h"
#include "support/card_text.h"

namespace paodekuai::game_test {

using testcards::cards;

// Builds a hand in progress from card texts. Hands go through the game's own sortHand, so they are
// ordered as the rules code expects, and unused cards are simply left out.
GameState playing(std::array<std::string, 3> hands, int turn = 0) {
    GameState s;
    for (int i = 0; i < 3; ++i) {
        s.hands[static_cast<std::size_t>(i)] = cards(hands[static_cast<std::size_t>(i)]);
        sortHand(s.hands[static_cast<std::size_t>(i)]);
    }
    s.turn = turn;
    return s;
}

TEST(PaodekuaiGame, DealsSixteenEachFromFortyEightCards) {
    const std::vector<int> deck = deck48();
    ASSERT_EQ(deck.size(), 48u);
    // With 13 ids to a suit starting at the 3, these are the ace and the 2 of diamonds and the 2s
    // of hearts and clubs. That leaves the 2S as the only 2 and three aces.
    for (int missing : {11, 12, 25, 51}) EXPECT_EQ(std::count(deck.begin(), deck.end(), missing), 0) << missing;
    const GameState s = newGame(newMatch(), 9, -1);
    std::vector<int> all;
    for (const auto& h : s.hands) {
        EXPECT_EQ(h.size(), 16u);
        all.insert(all.end(), h.begin(), h.end());
    }
    std::sort(all.begin(), all.end());
    // The sorted hands equal the deck as returned, so deck48 also has to list its cards in
    // ascending order.
    EXPECT_EQ(all, deck);
    EXPECT_EQ(s.hands, newGame(newMatch(), 9, -1).hands);
    MatchScore later = newMatch();
    later.handsPlayed = 2;
    // The seat after the last winner opens: (2 + 1) % 3 = 0.
    EXPECT_EQ(newGame(later, 9, 2).turn, 0);
}

TEST(PaodekuaiGame, ClassifiesCombinations) {
    struct Case {
        const char* cards;
        int type;
        int key;
    };
    // Keys are ranks alone, with 15 for the 2, so suits never break a tie. A triple with one card
    // is keyed by the triple, and runs of pairs or singles by their top rank. Two neighbouring
    // pairs are enough for a run, singles need at least five, and the 2 joins neither.
    const Case cases[] = {
        {"7D", kSingle, 7},
        {"2S", kSingle, 15},
        {"7D 7H", kPair, 7},
        {"7D 8H", kNone, 0},
        {"7D 7H 7S", kTriple, 7},
        {"7D 7H 7S 4C", kThreeWithOne, 7},
        {"7D 7H 7S 7C", kBomb, 7},
        {"7D 7H 4S 4C", kNone, 0},
        {"7D 7H 8S 8C", kConsecutivePairs, 8},
        {"7D 7H 8S 8C 9D 9H", kConsecutivePairs, 9},
        {"3D 4H 5S 6C", kNone, 0},
        {"3D 4H 5S 6C 7D", kStraight, 7},
        {"10D JH QS KC AH", kStraight, 14},
        {"3D 4H 5S 6C 7D 8H 9S", kStraight, 9},
        {"JH QS KC AH 2S", kNone, 0},
        {"KD KH AS AH 2S 2S", kNone, 0},
        {"7D 7H 7S 8C 8D", kNone, 0},
    };
    // Refused choices carry a key of 0 as well.
    for (const Case& c : cases) {
        const Combo combo = classifyCombo(cards(c.cards));
        EXPECT_EQ(combo.type, c.type) << c.cards;
        EXPECT_EQ(combo.key, c.key) << c.cards;
    }
    // Cards the deck does not have form nothing.
    EXPECT_EQ(classifyCombo(cards("2D")).type, kNone);
}

TEST(PaodekuaiGame, WhatBeatsWhat) {
    struct Case {
        const char* play;
        const char* table;
        bool beats;
    };
    // Apart from bombs, type and length must both match before the key counts. The odd card beside
    // a triple plays no part: nines with a 3 beat eights with a K.
    const Case cases[] = {
        {"4D 5H 6S 7C 8D 9H", "3D 4H 5S 6C 7D", false},  // a six-card straight never meets a five
        {"3D 4H 5S 6C 7D", "4D 5H 6S 7C 8D 9H", false},
        {"4D 5H 6S 7C 8D", "3D 4H 5S 6C 7D", true},
        {"3D 3H 3S 3C", "3D 4H 5S 6C 7D 8H 9S 10C", true},  // a bomb beats any straight
        {"4D 4H 4S 4C", "3D 3H 3S 3C", true},
        {"3D 3H 3S 3C", "4D 4H 4S 4C", false},
        {"2S", "4D 4H 4S 4C", false},                        // nothing but a bomb beats a bomb
        {"9D 9H 9S 3C", "8D 8H 8S KC", true},
        {"9D 9H", "8D", false},
    };
    for (const Case& c : cases) {
        const Combo table = classifyCombo(cards(c.table));
        // Makes sure the table is a real combination, so that a false below comes from the rule
        // and not from a typing slip.
        ASSERT_NE(table.type, kNone) << c.table;
        EXPECT_EQ(comboBeats(classifyCombo(cards(c.play)), &table), c.beats) << c.play << " on " << c.table;
    }
}

// The candidates answer "can this hand beat the table" exactly as trying
// every choice of cards out of the hand does.
TEST(PaodekuaiGame, CanBeatMatchesABruteForceSearch) {
    // The fixed seed repeats the same rounds on each run, though std::shuffle may order cards
    // differently with another standard library.
    std::mt19937 rng(2024);
    const std::vector<int> deck = deck48();
    int yes = 0, no = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<int> shuffled = deck;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        // Takes 5 to 10 cards from the front. The table's cards start at position 12, so the two
        // can never share a card.
        const std::vector<int> hand(shuffled.begin(), shuffled.begin() + 5 + static_cast<int>(rng() % 6));
        // A table: some combination formed out of other cards of the deck.
        const std::vector<int> rest(shuffled.begin() + 12, shuffled.end());
        const std::vector<Combo> options = candidatePlays(rest);
        // 36 cards always offer at least a single, so the options are not empty and the modulo has
        // no zero divisor.
        const Combo table = options[rng() % options.size()];
        bool brute = false;
        const unsigned n = static_cast<unsigned>(hand.size());
        // Each bit of the mask picks one card of the hand. Starting at 1 skips the empty choice,
        // and ten cards give at most 1023 choices, few enough to try them all. The search stops at
        // the first choice that beats the table.
        for (unsigned mask = 1; mask < (1u << n) && !brute; ++mask) {
            std::vector<int> pick;
            for (unsigned i = 0; i < n; ++i)
                if (mask & (1u << i)) pick.push_back(hand[i]);
            brute = comboBeats(classifyCombo(pick), &table);
        }
        EXPECT_EQ(canBeat(hand, &table), brute) << "round " << round;
        (brute ? yes : no)++;
    }
    // Agreement would prove little if nearly all rounds had the same answer, so both have to occur
    // more than 20 times.
    EXPECT_GT(yes, 20);
    EXPECT_GT(no, 20);
    // With no table to beat, any card will do.
    EXPECT_TRUE(canBeat(cards("3D"), nullptr));
}

TEST(PaodekuaiGame, TheSecondPassClearsAndOneCardLeftIsAnnounced) {
    GameState s = playing({"3D 8H 9S", "5D 6D", "7D 10D JS"});
    ASSERT_TRUE(playCards(s, 0, cards("9S")));
    EXPECT_EQ(s.playCount, 1);
    // Seat 0 still has two cards, so there is no one to warn about yet.
    EXPECT_EQ(s.lastSingleSeat, -1);
    ASSERT_FALSE(pass(s, 1));
    ASSERT_NE(currentCombo(s), nullptr);
    // With three seats two passes are enough. The return value turns true only on the one that
    // clears the table and gives seat 0 the lead.
    ASSERT_TRUE(pass(s, 2));
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(currentCombo(s), nullptr);

    ASSERT_TRUE(playCards(s, 0, cards("3D")));
    ASSERT_TRUE(playCards(s, 1, cards("5D")));
    // Seat 0 came down to one card a moment earlier, but the mark follows the latest play that
    // leaves a single card: here seat 1, with its 6D.
    EXPECT_EQ(s.lastSingleSeat, 1);
    pass(s, 2);
    EXPECT_EQ(s.lastSingleSeat, 1);  // a pass leaves it
    ASSERT_TRUE(playCards(s, 0, cards("8H")));
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 0);
    // Playing the last card leaves none, not one, so going out does not move the mark.
    EXPECT_EQ(s.lastSingleSeat, 1);
    // The plays are 9S, 3D, 5D and 8H; the three passes are not counted.
    EXPECT_EQ(s.playCount, 4);
}

TEST(PaodekuaiGame, PaymentsAndTheMatchEnd) {
    GameState s;
    // Only the sizes are read, so repeated ids are fine. Seat 2's hand stays empty, as a winner's
    // must be.
    s.hands[0] = std::vector<int>(16, 0);
    s.hands[1] = std::vector<int>(10, 0);
    s.winner = 2;
    // 16 cards cost 3 each and 10 cost 2 each, and the winner gets both sums: 48 + 20 = 68.
    EXPECT_EQ(handValues(s), (std::array<int, 3>{-48, -20, 68}));
    s.hands[1] = std::vector<int>(5, 0);
    // The price doubles between 5 and 6 cards, so one more card takes the payment from 5 to 12.
    EXPECT_EQ(handValues(s)[1], -5);
    s.hands[1] = std::vector<int>(6, 0);
    EXPECT_EQ(handValues(s)[1], -12);
    MatchScore m = newMatch();
    // A match is four hands. Each of these pays seat 2 48 + 12 = 60, and the scores still add up
    // to 0.
    for (int i = 0; i < 4; ++i) settleHand(m, s);
    EXPECT_TRUE(m.over);
    EXPECT_EQ(m.winner, 2);
    EXPECT_EQ(std::accumulate(m.scores.begin(), m.scores.end(), 0), 0);
}

TEST(PaodekuaiGame, TheComputerKeepsItsBombForWhenNothingElseBeats) {
    GameState s = playing({"9D 9H 4D 4H 4S 4C 3S", "5D 5H 6C", "KD"}, 1);
    ASSERT_TRUE(playCards(s, 1, cards("5D 5H")));
    std::vector<int> out;
    ASSERT_TRUE(aiChoosePlay(s, 0, 0, &out));
    // The nines beat the fives, so the four 4s stay together.
    EXPECT_EQ(out, cards("9D 9H"));
    s.hands[0] = cards("4D 4H 4S 4C 3S 6D");
    ASSERT_TRUE(aiChoosePlay(s, 0, 0, &out));
    // No pair above the fives is left: two of the 4s are too low and the 6 stands alone. Only now
    // is the bomb used, at the lowest level too.
    EXPECT_EQ(classifyCombo(out).type, kBomb);
    s.hands[0] = cards("3S 4D");
    // False means that nothing in the hand beats the table, so the seat has to pass.
    EXPECT_FALSE(aiChoosePlay(s, 0, 0, &out));
}

TEST(PaodekuaiGame, ConsecutivePairsMeetOnlyAsManyPairs) {
    GameState s = playing({"6D 6H 7S 7C 8D 8H", "3D 3H 4S 4C 5D 5H", "KD"}, 1);
    ASSERT_TRUE(playCards(s, 1, cards("3D 3H 4S 4C 5D 5H")));
    // Three pairs up to 8 meet three pairs up to 5.
    EXPECT_TRUE(canBeat(s.hands[0], currentCombo(s)));
    s.hands[0] = cards("6D 6H 7S 7C");
    // The top pair is still higher, 7 against 5, but two pairs cannot answer three.
    EXPECT_FALSE(canBeat(s.hands[0], currentCombo(s)));
    s.hands[0] = cards("6D 6H 7S 7C 9D 9H 9S 9C");
    // 6, 7 and 9 do not run, so no three pairs fit here. The answer is yes because the four nines
    // are a bomb.
    EXPECT_TRUE(canBeat(s.hands[0], currentCombo(s)));
}

// Whole matches by the computer: every play accepted, no pass while the seat
// could beat, cards kept, payments summing to 0, four hands to a match.
TEST(PaodekuaiGame, SeededMatchesPlayThrough) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        MatchScore m = newMatch();
        int lastWinner = -1;
        while (!m.over) {
            GameState s = newGame(m, seed, lastWinner);
            std::vector<int> played;
            for (int step = 0; !s.over; ++step) {
                // Stops a hand that no longer moves forward.
                ASSERT_LT(step, 300) << "seed " << seed;
                const int seat = s.turn;
                std::vector<int> chosen;
                if (aiChoosePlay(s, seat, 2, &chosen)) {
                    ASSERT_TRUE(playCards(s, seat, chosen)) << "seed " << seed;
                    played.insert(played.end(), chosen.begin(), chosen.end());
                } else {
                    // Without a combination on the table the seat is leading and must play.
                    ASSERT_NE(currentCombo(s), nullptr) << "seed " << seed;
                    // Beating is compulsory in this game, so declining has to mean that canBeat
                    // finds nothing. The computer may keep a bomb for later only while something
                    // else beats the table.
                    ASSERT_FALSE(canBeat(s.hands[static_cast<std::size_t>(seat)], currentCombo(s)))
                        << "passed while able to beat, seed " << seed;
                    pass(s, seat);
                }
            }
            std::vector<int> all = played;
            for (const auto& h : s.hands) all.insert(all.end(), h.begin(), h.end());
            std::sort(all.begin(), all.end());
            // Cards played and cards left over must together be the 48 dealt, with none lost or
            // doubled.
            ASSERT_EQ(all, deck48()) << "seed " << seed;
            const std::array<int, 3> v = handValues(s);
            EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0), 0);
            settleHand(m, s);
            // Decides who opens the next hand of the match.
            lastWinner = s.winner;
        }
        EXPECT_EQ(m.handsPlayed, 4);
    }
}

}  // namespace paodekuai::game_test
