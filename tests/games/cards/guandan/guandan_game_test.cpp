// Guandan's rules: the classification of every combination type with wild
// cards, which play beats which, the deal, plays and passes with their
// refusals, booking a hand, the computer's choices, the engine's list of
// legal plays against every subset of a hand, and a seeded soak of whole
// hands played by the computer for all four seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/cards/guandan/guandan_engine.h"
#include "games/cards/guandan/guandan_game.h"

namespace guandan {
namespace {

// Card ids: rank 3..15 (the 2 is 15) of a suit (0 diamonds, 1 hearts,
// 2 spades, 3 clubs) from deck 0 or 1.
int card(int rank, int suit, int deck = 0) { return deck * 54 + suit * 13 + (rank - 3); }
// Worked out as suit 1 times 13 plus rank 15 - 3, which is 25. The second deck adds 54 and gives
// 79.
constexpr int kWildA = 25;  // 2 of hearts, first deck
constexpr int kWildB = 79;  // 2 of hearts, second deck
// The jokers follow the 4 × 13 = 52 suited cards of a deck; adding 54 gives those of the second
// deck.
constexpr int kSmallJoker = 52;
constexpr int kBigJoker = 53;

// Puts a state into one string so that two states can be compared at once and a mismatch shows in
// the failure text. Hands are written in stored order, so a reordered hand counts as a change. Of
// the standing play it holds the type, key and number of cards, but not the ids.
std::string stateText(const GameState& s) {
    std::string out;
    for (const auto& h : s.hands) {
        for (int id : h) out += std::to_string(id) + ",";
        out += "|";
    }
    out += std::to_string(s.turn) + ":" + std::to_string(s.lastPlayer) + ":" + std::to_string(s.passCount) + ":" +
           std::to_string(s.over) + ":" + std::to_string(s.winner) + ":" + std::to_string(s.playCount) + ":" +
           std::to_string(s.current.type) + ":" + std::to_string(s.current.key) + ":" +
           std::to_string(s.current.cards.size());
    return out;
}

// A hand in progress: the given hands (sorted), seat 0 to move, empty table.
GameState table(std::array<std::vector<int>, 4> hands, int turn = 0) {
    GameState s;
    s.hands = std::move(hands);
    // Dealt hands come sorted, so a hand-made table is sorted too; tests can list cards in any
    // order and still compare hands exactly.
    for (auto& h : s.hands) sortHand(h);
    s.turn = turn;
    return s;
}

TEST(GuandanCards, RanksSuitsAndWildCardsOfBothDecks) {
    EXPECT_EQ(cardRank(0), 3);
    EXPECT_EQ(cardRank(card(14, 2)), 14);
    EXPECT_EQ(cardRank(card(15, 3, 1)), 15);
    // Id 106 is the second deck's small joker; the deck has to be taken off before the rank is
    // read.
    EXPECT_EQ(cardRank(kSmallJoker + 54), 16);
    EXPECT_EQ(cardRank(kBigJoker), 17);
    EXPECT_EQ(cardSuit(kBigJoker + 54), -1);
    EXPECT_EQ(cardSuit(card(9, 3, 1)), 3);
    EXPECT_TRUE(isWild(kWildA));
    EXPECT_TRUE(isWild(kWildB));
    // Being a 2 is not enough and being a heart is not enough: only the two cards that are both
    // are wild.
    EXPECT_FALSE(isWild(card(15, 2)));
    EXPECT_FALSE(isWild(card(14, 1)));
    // Keys up to the ace equal the rank. The 2 jumps to 16 and the jokers follow at 17 and 18, so
    // comparing keys puts the 2 above the ace and below both jokers.
    EXPECT_EQ(levelKey(14), 14);
    EXPECT_EQ(levelKey(15), 16);
    EXPECT_EQ(levelKey(16), 17);
    EXPECT_EQ(levelKey(17), 18);
    EXPECT_EQ(teamOf(2), 0);
    EXPECT_EQ(teamOf(3), 1);
    // The value -1, which lastPlayer has on an empty table, also comes out as team 1. The team
    // number alone therefore doesn't show that there is a seat behind it.
    EXPECT_EQ(teamOf(-1), 1);
}

struct ClassifyCase {
    // Printed when a check fails, since a row of card ids says little by itself.
    const char* name;
    std::vector<int> cards;
    int type;
    // The rank value that decides between plays of one shape: 16 for 2s, and for sequences the top
    // rank, so A-2-3-4-5 has key 5 and 10-J-Q-K-A has 14.
    int key;
    // Number of cards in a bomb made of one rank. Flush straights and the king bomb keep 0 here
    // although they count as bombs in a comparison.
    int bombSize;
};

// Several rows fix which reading a wild card gets when more than one fits. 3-4-5-6 with a wild is
// 2-6 with key 6, not 3-7 with key 7; 3-3-4-4 with a wild is three 3s, not three 4s; three 3s with
// two wilds are a bomb of five, not a triple with a pair.
TEST(GuandanClassify, EveryTypeWithAndWithoutWildCards) {
    // All the 7s that two decks contain, which makes this the largest bomb of one rank without a
    // wild card.
    const std::vector<int> eightSevens{card(7, 0), card(7, 1), card(7, 2), card(7, 3),
                                       card(7, 0, 1), card(7, 1, 1), card(7, 2, 1), card(7, 3, 1)};
    // A wild card does not stretch the bomb any further: nine and ten cards of one rank are no
    // combination at all.
    std::vector<int> nineSevens = eightSevens;
    nineSevens.push_back(kWildA);
    std::vector<int> tenSevens = nineSevens;
    tenSevens.push_back(kWildB);
    const std::vector<ClassifyCase> cases{
        {"empty", {}, kNone, 0, 0},
        {"wild alone is a single of the level", {kWildA}, kSingle, 16, 0},
        {"joker alone", {kBigJoker}, kSingle, 18, 0},
        {"3-4-5-6 + wild reads 2-6", {card(3, 0), card(4, 2), card(5, 3), card(6, 0), kWildA}, kStraight, 6, 0},
        {"10-J-Q-K-A", {card(10, 0), card(11, 2), card(12, 3), card(13, 0), card(14, 2)}, kStraight, 14, 0},
        {"A-2-3-4-5", {card(14, 0), card(15, 2), card(3, 3), card(4, 0), card(5, 2)}, kStraight, 5, 0},
        {"J-Q-K-A-2 does not wrap", {card(11, 0), card(12, 2), card(13, 3), card(14, 0), card(15, 2)}, kNone, 0, 0},
        {"A-A-2-2-3-3", {card(14, 0), card(14, 2), card(15, 0), card(15, 3), card(3, 0), card(3, 2)},
         kDoubleStraight, 3, 0},
        {"A-A-A-2-2-2 is the lowest steel", {card(14, 0), card(14, 2), card(14, 3), card(15, 0), card(15, 2), card(15, 3)},
         kSteel, 2, 0},
        {"K-K-K-A-A-A", {card(13, 0), card(13, 2), card(13, 3), card(14, 0), card(14, 2), card(14, 3)}, kSteel, 14, 0},
        {"3-3-4-4 + wild is three 3s", {card(3, 0), card(3, 2), card(4, 0), card(4, 3), kWildA}, kTriplePair, 3, 0},
        {"9-9-9-K-K", {card(9, 0), card(9, 2), card(9, 3), card(13, 0), card(13, 3)}, kTriplePair, 9, 0},
        {"3-3-3 + two wilds is a bomb of five", {card(3, 0), card(3, 2), card(3, 3), kWildA, kWildB}, kBomb, 3, 5},
        {"two wilds are a pair of the level", {kWildA, kWildB}, kPair, 16, 0},
        {"5 + wild", {card(5, 0), kWildA}, kPair, 5, 0},
        {"5-5 + wild", {card(5, 0), card(5, 3), kWildB}, kTriple, 5, 0},
        {"natural 2s pair", {card(15, 0), card(15, 2)}, kPair, 16, 0},
        {"joker pair", {kSmallJoker, kSmallJoker + 54}, kNone, 0, 0},
        {"joker with a wild", {kBigJoker, kWildA}, kNone, 0, 0},
        {"four jokers", {kSmallJoker, kBigJoker, kSmallJoker + 54, kBigJoker + 54}, kKingBomb, 18, 0},
        {"three jokers", {kSmallJoker, kBigJoker, kSmallJoker + 54}, kNone, 0, 0},
        {"four 2s", {card(15, 0), card(15, 2), card(15, 3), card(15, 0, 1)}, kBomb, 16, 4},
        {"eight 7s", eightSevens, kBomb, 7, 8},
        {"nine cards of one rank", nineSevens, kNone, 0, 0},
        {"ten cards of one rank", tenSevens, kNone, 0, 0},
        {"three and one", {card(3, 0), card(3, 2), card(3, 3), card(4, 0)}, kNone, 0, 0},
        {"spades 3-6 + wild", {card(3, 2), card(4, 2), card(5, 2), card(6, 2), kWildA}, kFlushStraight, 6, 0},
        {"hearts 3-7", {card(3, 1), card(4, 1), card(5, 1), card(6, 1), card(7, 1)}, kFlushStraight, 7, 0},
        {"two pairs", {card(3, 0), card(3, 2), card(4, 0), card(4, 2)}, kNone, 0, 0},
    };
    for (const ClassifyCase& c : cases) {
        const Combo combo = classifyCombo(c.cards);
        EXPECT_EQ(combo.type, c.type) << c.name;
        EXPECT_EQ(combo.key, c.key) << c.name;
        EXPECT_EQ(combo.bombSize, c.bombSize) << c.name;
        // A rejected set leaves the result empty, with count 0 and no cards, so callers can't
        // mistake the input for a play.
        EXPECT_EQ(combo.count, c.type == kNone ? 0 : static_cast<int>(c.cards.size())) << c.name;
        // For a valid play the ids come back in the order given, not sorted.
        EXPECT_EQ(combo.cards, c.type == kNone ? std::vector<int>{} : c.cards) << c.name;
    }
}

TEST(GuandanClassify, FillTestUsesEveryWildAndLeavesNoNaturalCard) {
    // {3:1, 4:1} against the needs {3:2, 4:2}: two short.
    EXPECT_TRUE(fillsWithWilds({{3, 1}, {4, 1}}, {{3, 2}, {4, 2}}, 2));
    // One wild covers only one of the two gaps.
    EXPECT_FALSE(fillsWithWilds({{3, 1}, {4, 1}}, {{3, 2}, {4, 2}}, 1));
    // Two wilds fill the gaps and the third has no place. It must be used, so the shape fails.
    EXPECT_FALSE(fillsWithWilds({{3, 1}, {4, 1}}, {{3, 2}, {4, 2}}, 3));
    // The needs have no room for the 5, so the number of wilds doesn't matter.
    EXPECT_FALSE(fillsWithWilds({{3, 1}, {5, 1}}, {{3, 2}, {4, 2}}, 2));
    // A rank that is needed still fails when there is too much of it: the third 3 would be left
    // over.
    EXPECT_FALSE(fillsWithWilds({{3, 3}}, {{3, 2}, {4, 2}}, 1));
}

TEST(GuandanBeats, BombTiersAndSameShapeKeys) {
    // These have the high key 16, while the five 3s below have key 3. The pair shows that a bomb's
    // size counts before its rank.
    const std::vector<int> fourTwos{card(15, 0), card(15, 2), card(15, 3), card(15, 0, 1)};
    const std::vector<int> fiveThrees{card(3, 0), card(3, 1), card(3, 2), card(3, 3), card(3, 0, 1)};
    const std::vector<int> fiveAces{card(14, 0), card(14, 1), card(14, 2), card(14, 3), card(14, 0, 1)};
    const std::vector<int> sixThrees{card(3, 0), card(3, 1), card(3, 2), card(3, 3), card(3, 0, 1), card(3, 1, 1)};
    const std::vector<int> sixFours{card(4, 0), card(4, 1), card(4, 2), card(4, 3), card(4, 0, 1), card(4, 1, 1)};
    // Five spades in sequence. As a bomb it stands between five and six cards of one rank, which
    // the cases test from both sides.
    const std::vector<int> flush{card(3, 2), card(4, 2), card(5, 2), card(6, 2), card(7, 2)};
    const std::vector<int> higherFlush{card(4, 3), card(5, 3), card(6, 3), card(7, 3), card(8, 3)};
    const std::vector<int> kings{kSmallJoker, kBigJoker, kSmallJoker + 54, kBigJoker + 54};
    const std::vector<int> eightSevens{card(7, 0), card(7, 1), card(7, 2), card(7, 3),
                                       card(7, 0, 1), card(7, 1, 1), card(7, 2, 1), card(7, 3, 1)};
    const std::vector<int> pair5{card(5, 0), card(5, 2)};
    const std::vector<int> pair6{card(6, 0), card(6, 2)};
    const std::vector<int> triple9{card(9, 0), card(9, 2), card(9, 3)};
    const std::vector<int> straight7{card(3, 0), card(4, 2), card(5, 3), card(6, 0), card(7, 2)};
    const std::vector<int> straight8{card(4, 0), card(5, 2), card(6, 3), card(7, 0), card(8, 2)};
    const std::vector<int> bigJoker{kBigJoker};
    const std::vector<int> smallJoker{kSmallJoker};
    struct Case {
        const char* name;
        std::vector<int> candidate, current;
        bool beats;
    };
    const std::vector<Case> cases{
        {"anything on an empty table", pair5, {}, true},
        {"five 3s over four 2s", fiveThrees, fourTwos, true},
        {"four 2s under five 3s", fourTwos, fiveThrees, false},
        {"flush straight over five aces", flush, fiveAces, true},
        {"flush straight under six 3s", flush, sixThrees, false},
        {"six 3s over a flush straight", sixThrees, flush, true},
        {"equal bombs by key", sixFours, sixThrees, true},
        {"equal bombs need a higher key", sixThrees, sixThrees, false},
        {"flush straights by key", higherFlush, flush, true},
        {"king bomb over eight 7s", kings, eightSevens, true},
        {"eight 7s under the king bomb", eightSevens, kings, false},
        {"a bomb over any plain play", fourTwos, straight8, true},
        {"a plain play under a bomb", straight8, fourTwos, false},
        {"higher pair", pair6, pair5, true},
        {"lower pair", pair5, pair6, false},
        {"other type", triple9, pair5, false},
        {"higher straight", straight8, straight7, true},
        {"big joker over small", bigJoker, smallJoker, true},
        {"none never beats", {card(3, 0), card(4, 0)}, {}, false},
    };
    for (const Case& c : cases) {
        const Combo candidate = classifyCombo(c.candidate);
        const Combo current = classifyCombo(c.current);
        // The empty table is passed as a null pointer, not as an empty combination, which is also
        // how currentCombo reports it.
        EXPECT_EQ(comboBeats(candidate, c.current.empty() ? nullptr : &current), c.beats) << c.name;
    }
    // The tiers give the order directly: four cards 100, five 200, a flush straight 300, eight
    // 600, the king bomb 700. A plain straight has 0 and so is no bomb. The key matters only
    // between bombs with the same power.
    EXPECT_EQ(bombPower(classifyCombo(fourTwos)), 100);
    EXPECT_EQ(bombPower(classifyCombo(fiveThrees)), 200);
    EXPECT_EQ(bombPower(classifyCombo(flush)), 300);
    EXPECT_EQ(bombPower(classifyCombo(eightSevens)), 600);
    EXPECT_EQ(bombPower(classifyCombo(kings)), 700);
    EXPECT_EQ(bombPower(classifyCombo(straight7)), 0);
}

TEST(GuandanDeal, OneSeedOneDealEveryCardOnceWildCardsLast) {
    Score score;
    const GameState a = newGame(score, 12345);
    const GameState b = newGame(score, 12345);
    EXPECT_EQ(stateText(a), stateText(b));
    // The four hands hold 4 × 27 = 108 cards. If the set also has 108 members, running from 0 to
    // 107, every id was dealt exactly once.
    std::set<int> all;
    for (const auto& h : a.hands) {
        ASSERT_EQ(h.size(), 27u);
        all.insert(h.begin(), h.end());
        std::vector<int> sorted = h;
        sortHand(sorted);
        // Sorting a copy changes nothing, so the deal itself already delivers each hand in order.
        EXPECT_EQ(sorted, h);
    }
    EXPECT_EQ(all.size(), 108u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), 107);
    EXPECT_EQ(a.lastPlayer, -1);
    EXPECT_FALSE(a.over);

    // Another hand number or seed deals differently; first seats vary over seeds.
    score.handsPlayed = 1;
    EXPECT_NE(stateText(newGame(score, 12345)), stateText(a));
    EXPECT_NE(stateText(newGame(Score{}, 12346)), stateText(a));
    std::set<int> firstSeats;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) firstSeats.insert(newGame(Score{}, seed).turn);
    // Over forty seeds each of the four seats gets the first turn at least once.
    EXPECT_EQ(firstSeats.size(), 4u);

    // Hand order: jokers, natural 2s, aces ... 3s, the wild 2s of hearts last.
    std::vector<int> hand{card(3, 0), kWildA, card(14, 3), kBigJoker, card(15, 0), card(14, 0), kSmallJoker};
    // Deliberately out of order, with two aces to show the tie rule: the diamond, suit 0, goes
    // before the club, suit 3. The wild 2 goes last although its key is above the ace.
    sortHand(hand);
    EXPECT_EQ(hand, (std::vector<int>{kBigJoker, kSmallJoker, card(15, 0), card(14, 0), card(14, 3), card(3, 0), kWildA}));
}

TEST(GuandanPlay, RefusalsChangeNothing) {
    GameState s = table({std::vector<int>{card(5, 0), card(5, 2), card(9, 0), card(3, 0)},
                         {card(6, 0), card(6, 2), card(4, 0)},
                         {card(7, 0)},
                         {card(8, 0)}});
    // Taken before the first refusal. Every case is compared with this same text, so a change that
    // two refusals hid between them would still show.
    const std::string before = stateText(s);
    struct Case {
        const char* name;
        int seat;
        std::vector<int> cards;
    };
    // Two rows would pass a check of the shape alone. The 6 belongs to seat 1, and the same 5
    // named twice looks like a pair by rank, so the hand has to be searched for each copy.
    const std::vector<Case> cases{
        {"out of turn", 1, {card(6, 0)}},
        {"no combination", 0, {card(5, 0), card(9, 0)}},
        {"card not held", 0, {card(6, 0)}},
        {"card named twice", 0, {card(5, 0), card(5, 0)}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(playCards(s, c.seat, c.cards)) << c.name;
        EXPECT_EQ(stateText(s), before) << c.name;
    }
    Combo played;
    ASSERT_TRUE(playCards(s, 0, {card(5, 2), card(5, 0)}, &played));
    EXPECT_EQ(played.type, kPair);
    // The cards were named spade first, and the play keeps that order although the hand holds them
    // the other way round.
    EXPECT_EQ(played.cards, (std::vector<int>{card(5, 2), card(5, 0)}));
    EXPECT_EQ(s.turn, 1);
    // Only the two played cards leave, and the rest keep their order.
    EXPECT_EQ(s.hands[0], (std::vector<int>{card(9, 0), card(3, 0)}));
    const std::string afterPlay = stateText(s);
    EXPECT_FALSE(playCards(s, 1, {card(4, 0)}));  // not the same shape
    // As a pair of 6s this would beat the 5s, but it names one card twice, and seat 1's other 6 is
    // a different id.
    EXPECT_FALSE(playCards(s, 1, {card(6, 0), card(6, 0)}));
    EXPECT_EQ(stateText(s), afterPlay);
}

TEST(GuandanPlay, ThreePassesReturnTheLeadAndAPlayResetsTheCount) {
    GameState s = table({std::vector<int>{card(5, 0), card(9, 0), card(3, 0)},
                         {card(6, 0), card(4, 0)},
                         {card(7, 0), card(3, 2)},
                         {card(8, 0), card(3, 3)}});
    ASSERT_TRUE(playCards(s, 0, {card(5, 0)}));
    // A value no seat can have, so the check for -1 proves that pass wrote to it even though the
    // lead did not change hands.
    int leader = 99;
    EXPECT_FALSE(pass(s, 1, &leader));
    EXPECT_EQ(leader, -1);
    ASSERT_TRUE(playCards(s, 2, {card(7, 0)}));
    // Seat 1's pass had brought the count to 1. The play clears it, so three new passes are needed
    // before the lead returns.
    EXPECT_EQ(s.passCount, 0);
    EXPECT_FALSE(pass(s, 3));
    EXPECT_FALSE(pass(s, 0));
    // The third pass in a row makes the call return true and names seat 2, the last to play, as
    // leader.
    EXPECT_TRUE(pass(s, 1, &leader));
    EXPECT_EQ(leader, 2);
    EXPECT_EQ(s.turn, 2);
    // The table is cleared completely when the lead returns, so seat 2 may now play any
    // combination.
    EXPECT_EQ(s.lastPlayer, -1);
    EXPECT_EQ(currentCombo(s), nullptr);
    EXPECT_TRUE(s.current.cards.empty());
    // Counts the two plays; the four passes don't enter it.
    EXPECT_EQ(s.playCount, 2);

    // Seat 2 goes out: the hand ends on that play, the turn stays, team 0 wins.
    ASSERT_TRUE(playCards(s, 2, {card(3, 2)}));
    // Seat 2's last card ends the hand at once. The other seats get no answer, and the turn stays
    // with the winner.
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 2);
    EXPECT_EQ(s.turn, 2);
    const std::string over = stateText(s);
    EXPECT_FALSE(playCards(s, 2, {card(8, 0)}));
    EXPECT_EQ(stateText(s), over);

    Score score;
    // Booking credits the winner's team, seat 2 belonging to team 0, and moves the hand counter
    // that the next deal depends on.
    ASSERT_TRUE(recordResult(score, s));
    EXPECT_EQ(score.wins[0], 1);
    EXPECT_EQ(score.wins[1], 0);
    EXPECT_EQ(score.handsPlayed, 1);
}

TEST(GuandanScore, AnUnfinishedHandBooksNothing) {
    Score score;
    // The return value tells the caller that nothing was booked, and the score must stay
    // untouched.
    EXPECT_FALSE(recordResult(score, newGame(score, 7)));
    EXPECT_EQ(score.handsPlayed, 0);
    EXPECT_EQ(score.wins[0], 0);
    EXPECT_EQ(score.wins[1], 0);
}

TEST(GuandanAi, LeadsTheLargestPlainPlayAndFollowsCheaply) {
    struct Case {
        const char* name;
        std::vector<int> hand;
        std::vector<int> onTable;  // played by seat 3 before seat 0 answers; empty: seat 0 leads
        std::vector<int> expected;  // as a set; empty: a pass
    };
    // The second row shows what cheap means here: 6 with the wild has key 6, and the 9s have key
    // 9, so the lower pair is chosen even though it spends a wild card. In the third row the bomb
    // of 8s comes out because no single of the hand beats an ace.
    const std::vector<Case> cases{
        {"four 5s lead the triple, not the bomb", {card(5, 0), card(5, 1), card(5, 2), card(5, 3)}, {},
         {card(5, 0), card(5, 1), card(5, 2)}},
        {"6 + wild answers a pair of 5s", {card(6, 0), kWildA, card(9, 0), card(9, 2)}, {card(5, 0, 1), card(5, 2, 1)},
         {card(6, 0), kWildA}},
        {"a bomb only when nothing else beats", {card(8, 0), card(8, 1), card(8, 2), card(8, 3), card(3, 0)},
         {card(14, 0, 1)}, {card(8, 0), card(8, 1), card(8, 2), card(8, 3)}},
        {"nothing beats: pass", {card(3, 0), card(4, 0)}, {card(14, 0, 1)}, {}},
    };
    for (const Case& c : cases) {
        // Seat 3 holds the cards of all the table plays and a king besides, so it still has cards
        // after its play and the hand goes on to seat 0.
        GameState s = table({c.hand, {card(10, 3, 1), card(11, 3, 1)}, {card(12, 3, 1)},
                             {card(14, 0, 1), card(5, 0, 1), card(5, 2, 1), card(13, 3, 1)}},
                            c.onTable.empty() ? 0 : 3);
        if (!c.onTable.empty()) {
            ASSERT_TRUE(playCards(s, 3, c.onTable)) << c.name;
        }
        std::vector<int> chosen;
        const bool plays = aiChoosePlay(s, 0, &chosen);
        EXPECT_EQ(plays, !c.expected.empty()) << c.name;
        // The choice may list its cards in any order, so both sides are sorted before they are
        // compared.
        std::sort(chosen.begin(), chosen.end());
        std::vector<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(chosen, expected) << c.name;
    }
}

TEST(GuandanAi, NeverLeadsABombFromDealtHands) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const GameState s = newGame(Score{}, seed);
        for (int seat = 0; seat < 4; ++seat) {
            std::vector<int> chosen;
            // A copy with the turn moved, so that all four dealt hands can be asked for a lead on
            // an empty table.
            GameState lead = s;
            lead.turn = seat;
            // A leader may not pass, so a choice is required here and not just allowed.
            ASSERT_TRUE(aiChoosePlay(lead, seat, &chosen));
            EXPECT_EQ(bombPower(classifyCombo(chosen)), 0) << "seed " << seed << " seat " << seat;
        }
    }
}

// Every subset of a small hand that playCards takes is a listed play, and
// every listed play is taken.
TEST(GuandanEngine, ListedPlaysAreExactlyTheAcceptedSubsets) {
    // Built to cross the special rules: two wilds among a straight, a flush straight beside a bomb
    // of 3s, and all four jokers. Eleven cards keep the search small, 2047 subsets for each hand
    // and table.
    std::vector<std::vector<int>> hands{
        {card(3, 0), card(4, 2), card(5, 3), card(6, 0), card(7, 2), kWildA, kWildB, card(3, 2), card(14, 0),
         card(15, 2), card(9, 1)},
        {card(3, 2), card(4, 2), card(5, 2), card(6, 2), card(7, 2), card(3, 0), card(3, 1), card(3, 3), kWildA,
         kSmallJoker, kBigJoker},
        {kSmallJoker, kBigJoker, kSmallJoker + 54, kBigJoker + 54, card(14, 0), card(14, 1), card(15, 0), card(15, 3),
         card(3, 0), card(3, 3), kWildB},
    };
    const GameState dealt = newGame(Score{}, 99);
    // Adds the first eleven cards of two dealt hands, to have some that were not picked for a
    // purpose.
    for (int seat = 0; seat < 2; ++seat)
        hands.emplace_back(dealt.hands[static_cast<std::size_t>(seat)].begin(),
                           dealt.hands[static_cast<std::size_t>(seat)].begin() + 11);
    // Plays seat 1 may have made before seat 0 answers: nothing, each shape
    // the listing narrows to, and bombs.
    const std::vector<std::vector<int>> tablePlays{
        {},
        {card(4, 1, 1)},
        {card(4, 1, 1), card(4, 3, 1)},
        {card(4, 1, 1), card(4, 3, 1), card(4, 0, 1)},
        {card(4, 1, 1), card(4, 3, 1), card(4, 0, 1), card(6, 0, 1), card(6, 3, 1)},
        {card(3, 1, 1), card(4, 1, 1), card(5, 3, 1), card(6, 0, 1), card(7, 3, 1)},
        {card(3, 1, 1), card(3, 3, 1), card(4, 1, 1), card(4, 3, 1), card(5, 0, 1), card(5, 3, 1)},
        {card(3, 1, 1), card(3, 3, 1), card(3, 0, 1), card(4, 1, 1), card(4, 3, 1), card(4, 0, 1)},
        {card(4, 0, 1), card(4, 1, 1), card(4, 2, 1), card(4, 3, 1)},
        {card(8, 2, 1), card(9, 2, 1), card(10, 2, 1), card(11, 2, 1), card(12, 2, 1)},
    };
    for (std::size_t h = 0; h < hands.size(); ++h) {
        for (const std::vector<int>& onTable : tablePlays) {
            std::vector<int> seat1 = onTable;
            // One card more than the play needs. Without it seat 1 would go out with its play, the
            // hand would be over, and seat 0 could answer nothing.
            seat1.push_back(card(13, 1, 1));
            GameState s = table({hands[h], seat1, {card(13, 0, 1)}, {card(13, 3, 1)}}, onTable.empty() ? 0 : 1);
            if (!onTable.empty()) {
                ASSERT_TRUE(playCards(s, 1, onTable));
                // Two passes bring the turn to seat 0 with the play still standing; a third would
                // clear the table.
                pass(s, 2);
                pass(s, 3);
            }
            std::set<std::vector<int>> listed;
            for (std::vector<int> play : legalPlays(s, 0)) {
                std::sort(play.begin(), play.end());
                // The cards are sorted first, so the same set listed twice in a different order is
                // caught as well.
                EXPECT_TRUE(listed.insert(play).second) << "listed twice";
            }
            std::set<std::vector<int>> accepted;
            const std::vector<int>& hand = s.hands[0];
            const int n = static_cast<int>(hand.size());
            // Each bit of the mask stands for one card of the hand. Counting starts at 1 because
            // the empty set is never a play.
            for (int mask = 1; mask < (1 << n); ++mask) {
                std::vector<int> pick;
                for (int i = 0; i < n; ++i)
                    if (mask & (1 << i)) pick.push_back(hand[static_cast<std::size_t>(i)]);
                // An accepted play changes the state, so each subset is tried on a copy of its
                // own.
                GameState trial = s;
                if (playCards(trial, 0, pick)) {
                    std::sort(pick.begin(), pick.end());
                    accepted.insert(pick);
                }
            }
            // Equal sets cover both directions: no listed play is refused, and no accepted play is
            // absent from the list.
            EXPECT_EQ(listed, accepted) << "hand " << h << " on a table of " << onTable.size() << " cards";
        }
    }
}

// Whole hands with the computer on every seat: each chosen play is taken,
// a pass only ever follows a play, the hand ends within 432 moves with all
// 108 cards accounted for, and its winner's team is booked.
TEST(GuandanSoak, ComputerSeatsPlayWholeHands) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // The multiplier spreads the seeds out, and being unsigned the product wraps instead of
        // overflowing.
        GameState s = newGame(Score{}, seed * 7919u);
        std::size_t played = 0;
        int moves = 0;
        // Each play uses at least one of the 108 cards and can be followed by at most three passes
        // before the lead returns, so 108 × 4 = 432 moves are enough for any hand.
        for (; !s.over && moves < 432; ++moves) {
            std::vector<int> chosen;
            if (aiChoosePlay(s, s.turn, &chosen)) {
                ASSERT_TRUE(playCards(s, s.turn, chosen)) << "seed " << seed << " move " << moves;
                played += chosen.size();
            } else {
                // A refusal to choose is only allowed when there is a play to pass on. A leader
                // who passed would leave the table empty and the hand stuck.
                ASSERT_NE(currentCombo(s), nullptr) << "a leader passed, seed " << seed;
                pass(s, s.turn);
            }
            std::size_t held = 0;
            for (const auto& h : s.hands) held += h.size();
            // Checked after every move, so a lost or doubled card is reported at the move that
            // caused it.
            ASSERT_EQ(held + played, 108u);
        }
        ASSERT_TRUE(s.over) << "seed " << seed;
        // The hand can only end by somebody going out, so the winner holds nothing.
        EXPECT_TRUE(s.hands[static_cast<std::size_t>(s.winner)].empty());
        Score score;
        ASSERT_TRUE(recordResult(score, s));
        EXPECT_EQ(score.wins[static_cast<std::size_t>(teamOf(s.winner))], 1);
    }
}

TEST(GuandanEngine, ComputerFallsBackToAMoveTheTableTakes) {
    GameState s = table({std::vector<int>{card(9, 0), card(3, 0), kWildA}, {card(4, 0)}, {card(5, 0)}, {card(6, 0)}});
    // The wild 2 stands last in the sorted hand, yet the 3 is chosen: the fallback looks for the
    // weakest card by value and not for the last one.
    EXPECT_EQ(fallbackPlay(s, 0), std::vector<int>{card(3, 0)});
    ASSERT_TRUE(playCards(s, 0, {card(9, 0)}));
    EXPECT_TRUE(fallbackPlay(s, 1).empty());  // a play stands: pass

    // Through the contract a leader may not pass, a follower may.
    auto engine = guandanEngineFrom(table({std::vector<int>{card(9, 0), card(3, 0)}, {card(4, 0)}, {card(5, 0)},
                                           {card(6, 0)}}));
    EXPECT_FALSE(engine->apply(games::Move::pass()).ok);
    // The refused pass must leave the engine consistent. An empty text means that no rule was
    // broken; otherwise the text says which one.
    EXPECT_TRUE(engine->invariant().empty()) << engine->invariant();
    ASSERT_TRUE(engine->apply(games::Move::of(kMovePlay, {card(3, 0)})).ok);
    EXPECT_TRUE(engine->apply(games::Move::pass()).ok);
    EXPECT_TRUE(engine->invariant().empty()) << engine->invariant();
    EXPECT_EQ(comboTypeKey(kFlushStraight), "poker.guandan.type.flushStraight");
    // A type number outside the known ones gets the text key for no combination.
    EXPECT_EQ(comboTypeKey(42), "poker.guandan.type.none");
}

}  // namespace
}  // namespace guandan
