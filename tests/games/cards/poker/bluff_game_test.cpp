// Bluff: sequences of claims, challenges and a pending winner; refused
// claims; the history limit; the computer's challenge chance and claim; and
// a seeded soak of games played by the computer on every seat.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "games/cards/card_table.h"
#include "games/cards/poker/bluff_game.h"
#include "support/card_text.h"

namespace bluff::game_test {

using testcards::cards;
// The jokers take the two ids after the suited cards 0 to 51, completing the deck of 54.
constexpr int kSmallJoker = 52;
constexpr int kBigJoker = 53;

// "7S 7H SJ": cards, with SJ and BJ for the jokers.
std::vector<int> ids(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    // Splitting on white space makes an empty string an empty list, which the refused claim of no
    // cards depends on.
    for (std::string t; in >> t;) out.push_back(t == "SJ" ? kSmallJoker : t == "BJ" ? kBigJoker : testcards::card(t));
    return out;
}

// The rules read ranks, jokers and glyphs from the shipped card table.
class BluffGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the table.
        ASSERT_NE(cards::tryCardTable(error), nullptr) << error;
    }
};

// Only the hands are set. The rest keeps the defaults of Game, which put seat 0 on turn with no
// claim standing.
Game withHands(const char* h0, const char* h1, const char* h2) {
    Game g;
    g.hands = {ids(h0), ids(h1), ids(h2)};
    for (auto& h : g.hands) sortHand(h);
    return g;
}

// One call and its expected return value. The cards and rank matter only for a Claim, and Accept
// ignores the seat because acceptPendingWin takes just the game.
struct Step {
    enum Kind { Claim, Challenge, Accept } kind;
    int seat;
    const char* cards = "";
    int rank = 0;
    bool ok = true;
};

// The fields after the steps describe the game once the last step is done; -1 means no winner or
// no pending winner.
struct Sequence {
    const char* name;
    const char* hands[3];
    std::vector<Step> steps;
    bool over;
    int winner;
    int turn;
    int pendingWinner;
    std::array<std::size_t, 3> sizes;
};

TEST_F(BluffGame, Sequences) {
    const char* deal[3] = {"7S 7H 8D SJ", "9D 10D", "JD QD"};
    // A challenge hands over the whole pile. In the first case seat 0 lays 3 of its 4 cards, the
    // joker passing as a seven, and the wrong challenger goes from 2 to 5 cards while seat 0 leads
    // again. In the second the eight claimed as a nine returns to seat 0 and the challenger leads.
    // A seat that lays its last card wins only once the next seat accepts, tries a claim of its
    // own, or challenges and is wrong.
    const std::vector<Sequence> cases{
        {"true claim challenged", {deal[0], deal[1], deal[2]},
         {{Step::Claim, 0, "7S 7H SJ", 7}, {Step::Challenge, 1}}, false, -1, 0, -1, {1, 5, 2}},
        {"false claim challenged", {deal[0], deal[1], deal[2]},
         {{Step::Claim, 0, "8D", 9}, {Step::Challenge, 1}}, false, -1, 1, -1, {4, 2, 2}},
        {"pending win accepted", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 5}, {Step::Accept, 2}}, true, 1, 2, -1, {3, 0, 2}},
        {"next seat claims instead", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 5}, {Step::Claim, 2, "JD", 11, false}}, true, 1, 2, -1,
         {3, 0, 2}},
        {"bad cards from the next seat still end it", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 5}, {Step::Claim, 2, "AS", 11, false}}, true, 1, 2, -1,
         {3, 0, 2}},
        {"out-of-turn claim changes nothing", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 5}, {Step::Claim, 0, "7S", 11, false}}, false, -1, 2, 1,
         {3, 0, 2}},
        {"pending winner's lie", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 5}, {Step::Challenge, 2}}, false, -1, 2, -1, {3, 2, 2}},
        {"pending winner's truth", {deal[0], "9D", deal[2]},
         {{Step::Claim, 0, "8D", 3}, {Step::Claim, 1, "9D", 9}, {Step::Challenge, 2}}, true, 1, 1, -1, {3, 0, 4}},
        {"refused claims", {"7S 7H 8D 9S SJ", deal[1], deal[2]},
         {{Step::Claim, 1, "9D", 5, false},
          {Step::Claim, 0, "7S 7H 8D 9S SJ", 7, false},
          {Step::Claim, 0, "", 5, false},
          {Step::Claim, 0, "7S 7S", 7, false},
          {Step::Claim, 0, "9D", 9, false},
          {Step::Claim, 0, "7S", 16, false},
          {Step::Challenge, 0, "", 0, false},
          {Step::Accept, 0, "", 0, false},
          {Step::Claim, 0, "8D", 10},
          {Step::Claim, 1, "9D", 10, false},
          {Step::Claim, 1, "9D", 8, false}},
         false, -1, 1, -1, {4, 2, 2}},
    };
    // The refused claims cover a seat out of turn, five cards at once, no cards, one card named
    // twice, a card not held, a rank above 15, and a rank that does not exceed the standing one:
    // after a ten, both ten and eight fail.
    for (const Sequence& c : cases) {
        Game g = withHands(c.hands[0], c.hands[1], c.hands[2]);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // A full copy, so that a refused step can be compared over the whole state and not
            // just the fields listed in the case.
            const Game before = g;
            bool done = false;
            if (s.kind == Step::Claim) done = claim(g, s.seat, ids(s.cards), s.rank);
            if (s.kind == Step::Challenge) done = challenge(g, s.seat, nullptr, nullptr);
            if (s.kind == Step::Accept) done = acceptPendingWin(g);
            EXPECT_EQ(done, s.ok) << c.name << " step " << i;
            // A refusal changes nothing, unless it let a pending win stand.
            if (!done && !g.over) {
                EXPECT_EQ(g, before) << c.name << " step " << i;
            }
        }
        EXPECT_EQ(g.over, c.over) << c.name;
        EXPECT_EQ(g.winner, c.winner) << c.name;
        EXPECT_EQ(g.turn, c.turn) << c.name;
        EXPECT_EQ(g.pendingWinner, c.pendingWinner) << c.name;
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        EXPECT_EQ((std::array<std::size_t, 3>{g.hands[0].size(), g.hands[1].size(), g.hands[2].size()}), c.sizes)
            << c.name;
    }
}

TEST_F(BluffGame, ChallengeOutcomeAndHistory) {
    Game g = withHands("7S 7H 8D SJ", "9D 10D", "JD QD");
    ASSERT_TRUE(claim(g, 0, ids("7S 7H SJ"), 7));
    bool truthful = false;
    int count = 0;
    ASSERT_TRUE(challenge(g, 1, &truthful, &count));
    EXPECT_TRUE(truthful);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(g.history.back(), (Event{1, 1, 3, 7, true, 1}));
    // Seat 1 held two cards and takes the three in the pile.
    EXPECT_EQ(g.hands[1], ids("7H 7S 9D 10D SJ"));  // re-sorted, joker last
    // A settled challenge starts a new round: the pile is gone, claim rank 0 leaves no rank to
    // beat, and the truthful claimer leads.
    EXPECT_TRUE(g.pile.empty());
    EXPECT_EQ(g.lastClaimer, -1);
    EXPECT_EQ(g.claimRank, 0);
    EXPECT_EQ(g.leader, 0);
    EXPECT_EQ(g.roundNumber, 2);

    // Seven events: the six most recent stay.
    Game h = withHands("3D 4D 5D 6D 7D 8D 9D", "3H 4H 5H 6H 7H 8H", "3C 4C 5C 6C 7C 8C");
    // Seats 0, 1 and 2 take turns with ranks rising from 3 to 9, so each claim beats the last. The
    // hands are long enough that none runs out and becomes a pending win. The first event, rank 3,
    // is the one dropped, which leaves 4 to 9.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(claim(h, i % 3, {h.hands[i % 3].front()}, 3 + i));
    ASSERT_EQ(h.history.size(), 6u);
    EXPECT_EQ(h.history.front().rank, 4);
    EXPECT_EQ(h.history.back().rank, 9);
}

TEST_F(BluffGame, RankFifteenForcesAChallenge) {
    Game g = withHands("2S 3D", "4D 5D", "6D 7D");
    // Fifteen, the rank of the twos, is the highest that can be claimed. Nothing can beat it, so
    // the next seat has no claim to choose.
    ASSERT_TRUE(claim(g, 0, ids("3D"), 15));
    EXPECT_TRUE(claimableRanks(g).empty());
    EXPECT_FALSE(aiChooseClaim(g, 1, nullptr, nullptr));
    core::CountedRng rng(5);
    // Returning 1 means the computer challenged. With no claim possible this holds whatever the
    // generator draws.
    EXPECT_EQ(aiTurn(g, 1, rng), 1);
    EXPECT_EQ(g.hands[0].size(), 2u);  // the lie comes back to seat 0
    // Having caught the lie, seat 1 leads the next round.
    EXPECT_EQ(g.turn, 1);
    EXPECT_EQ(aiTurn(g, 0, rng), 0);   // not its turn
}

TEST_F(BluffGame, ChallengeChance) {
    struct Case {
        const char* own;      // the deciding seat 1's hand
        const char* claimed;  // seat 0's claim of nines
        const char* rest;     // what seat 0 keeps
        double chance;
    };
    // The first two cases differ only in what the claimer keeps: one card instead of four raises
    // the chance from 0.4 to 0.6. In the third, four nines and two jokers less the three nines
    // held leave 3 possible cards, but 4 are claimed, so the claim must be false. With no nines
    // held, claiming three instead of one raises 0.3 to 0.75.
    const std::vector<Case> cases{
        {"9D 4D", "9H 9S", "3C 4C 5C 6C", 0.4},
        {"9D 4D", "9H 9S", "3C", 0.6},
        {"9D 9H 9S", "9C SJ BJ 4D", "3C 4C 5C 6C", 1.0},
        {"4D", "9H", "3C 4C 5C 6C", 0.3},
        {"4D", "9H 9S 9C", "3C 4C 5C 6C", 0.75},
        {"9D 9H 4D", "9S", "3C 4C 5C 6C", 0.1},  // clamped
    };
    for (const Case& c : cases) {
        // The claimed cards are put in front of the rest, so that after the claim seat 0 holds
        // exactly the rest.
        std::string hand0 = std::string(c.claimed) + " " + c.rest;
        Game g = withHands(hand0.c_str(), c.own, "KD");
        ASSERT_TRUE(claim(g, 0, ids(c.claimed), 9)) << c.claimed;
        // The chance is a computed floating-point value, so it is compared within a small
        // tolerance.
        EXPECT_NEAR(challengeChance(g, 1), c.chance, 1e-9) << c.own << " / " << c.claimed;
    }
    // A certain challenge makes no draw.
    Game g = withHands("9C SJ BJ 4D 3C", "9D 9H 9S", "KD");
    ASSERT_TRUE(claim(g, 0, ids("9C SJ BJ 4D"), 9));
    core::CountedRng rng(1);
    EXPECT_EQ(aiTurn(g, 1, rng), 1);
    EXPECT_EQ(rng.count(), 0u);
    // With no claim standing there is nothing to challenge, and the chance is zero.
    EXPECT_DOUBLE_EQ(challengeChance(withHands("3D", "4D", "5D"), 0), 0.0);
}

TEST_F(BluffGame, ComputerClaims) {
    struct Case {
        const char* hand;
        int standing;  // rank of a claim by seat 0, 0 for none
        const char* cards;
        int rank;
    };
    // Only ranks above the standing one qualify. After a six the pair of fives is out, so the
    // single eight is laid without the jokers. When no held rank qualifies, the first card of the
    // sorted hand is claimed as 15, even if it is a joker.
    const std::vector<Case> cases{
        {"5D 5H 8D 8H 8C SJ", 0, "8D 8H 8C SJ", 8},   // most cards; jokers fill to four
        {"5D 5H 8D 8C KD", 0, "5D 5H", 5},            // equal counts: the lower rank
        {"5D 8D SJ BJ", 0, "5D", 5},                   // one card: no jokers added
        {"5D 5H 8D SJ BJ", 6, "8D", 8},
        {"5D 5H 4S", 7, "4S", 15},                     // nothing above 7: a bluff
        {"SJ BJ", 7, "SJ", 15},
    };
    for (const Case& c : cases) {
        // Seat 0 holds two threes so that a standing claim leaves it one card and does not turn
        // into a pending win.
        Game g = withHands("3D 3H", c.hand, "AS KS QS");
        if (c.standing) {
            ASSERT_TRUE(claim(g, 0, ids("3D"), c.standing));
        } else {
            // No claim has passed the turn on, so seat 1 is put on turn directly.
            g.turn = 1;
        }
        std::vector<int> chosen;
        int rank = 0;
        ASSERT_TRUE(aiChooseClaim(g, 1, &chosen, &rank)) << c.hand;
        EXPECT_EQ(chosen, ids(c.cards)) << c.hand;
        EXPECT_EQ(rank, c.rank) << c.hand;
        // The choice must also pass the rule check. Bluffs pass too, since a claim's validity does
        // not depend on the cards matching the named rank.
        EXPECT_TRUE(isValidClaim(g, 1, chosen, rank)) << c.hand;
    }
}

TEST_F(BluffGame, DealAndTexts) {
    core::CountedRng rng(99);
    const Game g = newGame(rng);
    // Shuffling 54 cards takes one draw for each position but the last.
    EXPECT_EQ(rng.count(), 53u);
    std::set<int> all;
    for (const auto& h : g.hands) {
        EXPECT_EQ(h.size(), 18u);
        // Hands are ordered by rank and, within a rank, by suit.
        EXPECT_TRUE(std::is_sorted(h.begin(), h.end(), [](int a, int b) {
            const int ra = cards::rankOf(a), rb = cards::rankOf(b);
            return ra != rb ? ra < rb : cards::suitOf(a) < cards::suitOf(b);
        }));
        all.insert(h.begin(), h.end());
    }
    // Three hands of 18 with 54 different ids between them: the whole deck is dealt and no card
    // twice.
    EXPECT_EQ(all.size(), 54u);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.roundNumber, 1);
    EXPECT_STREQ(seatKey(0), "poker.bluff.seat.me");
    EXPECT_STREQ(seatKey(1), "poker.bluff.seat.next");
    EXPECT_STREQ(seatKey(2), "poker.bluff.seat.prev");
    // Ace and two rank above the king, as 14 and 15.
    EXPECT_EQ(rankLabel(14), "A");
    EXPECT_EQ(rankLabel(15), "2");
    EXPECT_EQ(cardGlyph(testcards::card("AS")), "\U0001F0A1");
    EXPECT_EQ(cardGlyph(kBigJoker), cards::codePointToUtf8(static_cast<std::uint32_t>(cards::jokerGlyph(kBigJoker))));
    // 52 and 51 lie on either side of the boundary between jokers and suited cards.
    EXPECT_TRUE(isJoker(kSmallJoker));
    EXPECT_FALSE(isJoker(51));
}

// Games of three computer seats: every turn does something, the 54 cards are
// all somewhere, and each game ends with a winner whose hand is empty.
TEST_F(BluffGame, ComputerSoak) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        core::CountedRng rng(seed);
        Game g = newGame(rng);
        int moves = 0;
        while (!g.over) {
            // The limit turns a game that never ends into a failure that names its seed.
            ASSERT_LT(++moves, 3000) << "seed " << seed;
            // Zero means that the seat did nothing, which would leave this loop repeating the same
            // state.
            ASSERT_NE(aiTurn(g, g.turn, rng), 0) << "seed " << seed << " move " << moves;
            std::multiset<int> all(g.pile.begin(), g.pile.end());
            for (const auto& h : g.hands) all.insert(h.begin(), h.end());
            // The total and the number of different ids are checked separately: a lost card
            // together with a duplicated one would still add up to 54.
            ASSERT_EQ(all.size(), 54u);
            ASSERT_EQ(std::set<int>(all.begin(), all.end()).size(), 54u);
        }
        // This must stop the test before the next line, where a winner of -1 would index outside
        // the hands.
        ASSERT_GE(g.winner, 0) << "seed " << seed;
        EXPECT_TRUE(g.hands[g.winner].empty()) << "seed " << seed;
    }
}

}  // namespace bluff::game_test
