// Hearts: the pass (directions, refusals, the opener), legal cards on the
// first and later tricks, points and the shoot, the end of the match, the
// computer's pass, and a seeded soak of whole matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/cards/trick/hearts_game.h"
#include "support/card_text.h"

namespace hearts::game_test {

using testcards::card;
using testcards::cards;

// A hand in play (the pass done) with the given hands and table.
HandState playing(std::array<std::string, 4> hands, int tricksPlayed = 1, std::vector<Play> trick = {},
                  bool broken = false) {
    HandState s;
    // Without this the state would still be waiting for the pass, when no seat has a legal card.
    s.passing = false;
    for (int i = 0; i < 4; ++i) s.hands[i] = cards(hands[i]);
    // Zero selects the first-trick rules; the default of 1 avoids them.
    s.tricksPlayed = tricksPlayed;
    s.trick = std::move(trick);
    // Leader and turn follow from the table: a trick holding only seat 0's card gives leader 0 and
    // turn 1, and a last card from seat 3 wraps the turn to 0. An empty table makes seat 0 lead.
    s.leader = s.trick.empty() ? 0 : s.trick.front().seat;
    s.turn = s.trick.empty() ? 0 : (s.trick.back().seat + 1) % 4;
    s.heartsBroken = broken;
    return s;
}

TEST(HeartsGame, PassDirectionsCycleOverTheHands) {
    MatchScore m = newMatch();
    // The cycle is four hands long, with -1 for the hand on which nobody passes.
    const int expected[] = {0, 1, 2, -1, 0};
    for (int n = 0; n < 5; ++n) {
        m.handsPlayed = n;
        const HandState s = newHand(m, 42);
        EXPECT_EQ(s.passDirection, expected[n]) << "hand " << n;
        // This holds for direction -1 too: such a hand also waits for a passCards call, with empty
        // lists, before it has a turn or legal cards.
        EXPECT_TRUE(s.passing);
        EXPECT_EQ(s.turn, -1);
        EXPECT_TRUE(legalCards(s, 0).empty());
    }
    // The hands played change the deal; the same record and seed repeat it.
    m.handsPlayed = 0;
    EXPECT_EQ(newHand(m, 42).hands, newHand(m, 42).hands);
    m.handsPlayed = 1;
    EXPECT_NE(newHand(m, 42).hands, newHand(newMatch(), 42).hands);
}

TEST(HeartsGame, BadPassListsAreRefusedWithTheHandsUnchanged) {
    const HandState dealt = newHand(newMatch(), 9);
    const auto firstThree = [&](int s) {
        return std::vector<cards::CardId>(dealt.hands[s].begin(), dealt.hands[s].begin() + 3);
    };
    // The valid lists from which the bad ones are made, each with one change, so that a refusal
    // has a single cause.
    std::array<std::vector<cards::CardId>, 4> good{firstThree(0), firstThree(1), firstThree(2), firstThree(3)};
    struct Case {
        const char* name;
        std::array<std::vector<cards::CardId>, 4> lists;
        int direction;
    };
    auto twoCards = good;
    twoCards[2].pop_back();
    auto notHeld = good;
    notHeld[1][0] = dealt.hands[0].back();
    auto twice = good;
    // The list still has three entries, so checking its length alone would not catch the repeat.
    twice[0][2] = twice[0][0];
    const Case cases[] = {
        {"two cards", twoCards, 0},
        {"card of another seat", notHeld, 0},
        {"card named twice", twice, 0},
        {"cards while nobody passes", good, -1},
        {"no cards while passing", {}, 1},
    };
    for (const Case& c : cases) {
        HandState s = dealt;
        s.passDirection = c.direction;
        EXPECT_FALSE(passCards(s, c.lists)) << c.name;
        // Several cases contain good lists for the other seats. Moving cards seat by seat before
        // checking all four lists would show up here.
        EXPECT_EQ(s.hands, dealt.hands) << c.name;
        EXPECT_TRUE(s.passing) << c.name;
    }
}

TEST(HeartsGame, PassMovesCardsByDirectionAndTheOpenerLeads) {
    // The direction is overwritten on a fresh deal, which covers all four without playing hands in
    // between.
    for (int direction : {0, 1, 2, -1}) {
        HandState s = newHand(newMatch(), 77);
        s.passDirection = direction;
        std::array<std::vector<cards::CardId>, 4> lists;
        if (direction != -1)
            for (int seat = 0; seat < 4; ++seat) lists[seat] = aiChoosePass(s, seat, 1);
        const HandState before = s;
        ASSERT_TRUE(passCards(s, lists)) << direction;
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(s.hands[seat].size(), 13u);
            const int to = passTarget(direction, seat);
            // For direction -1 the lists are empty, so this loop does not run and the value of to
            // is never used as an index.
            for (cards::CardId id : lists[seat]) EXPECT_NE(std::find(s.hands[to].begin(), s.hands[to].end(), id), s.hands[to].end());
            if (direction == -1) {
                // Compares whole vectors, so even the order of the cards must survive a hand
                // without a pass.
                EXPECT_EQ(s.hands[seat], before.hands[seat]);
            }
        }
        // passCards replaces the turn of -1 with the seat holding the opening card. The check for
        // a negative value must stay fatal, as opener indexes the hands next.
        const int opener = s.turn;
        ASSERT_GE(opener, 0);
        EXPECT_NE(std::find(s.hands[opener].begin(), s.hands[opener].end(), kOpeningCard), s.hands[opener].end());
        EXPECT_EQ(s.leader, opener);
        EXPECT_FALSE(s.passing);
        EXPECT_EQ(legalCards(s, opener), std::vector<cards::CardId>{kOpeningCard});
        EXPECT_FALSE(passCards(s, lists)) << "a second pass";
    }
    // Directions 0, 1 and 2 add 3, 1 and 2 to the seat, modulo 4: direction 1 from seat 3 gives 4,
    // which wraps to 0.
    EXPECT_EQ(passTarget(0, 0), 3);
    EXPECT_EQ(passTarget(1, 3), 0);
    EXPECT_EQ(passTarget(2, 1), 3);
}

TEST(HeartsGame, LegalCards) {
    struct Case {
        const char* name;
        HandState state;
        int seat;
        std::string legal;
    };
    // The number after the hands is tricksPlayed, and a card on the table turns a lead into a
    // follow. Two restrictions give way when they would leave no card: points on the first trick,
    // and leading hearts before they are broken.
    const std::vector<Case> cases{
        {"first lead is the two of clubs", playing({"AD 2H 2C", "", "", ""}, 0), 0, "2C"},
        {"first lead without it: anything", playing({"AD 2H", "", "", ""}, 0), 0, "AD 2H"},
        {"void on the first trick: no hearts or queen",
         playing({"", "AH QS 3D", "", ""}, 0, {{0, card("2C")}}), 1, "3D"},
        {"void on the first trick with only points", playing({"", "AH QS", "", ""}, 0, {{0, card("2C")}}), 1,
         "AH QS"},
        {"void on a later trick: anything", playing({"", "AH QS 3D", "", ""}, 3, {{0, card("5C")}}), 1,
         "3D AH QS"},
        {"follow suit", playing({"", "AH 5C QS 3C", "", ""}, 3, {{0, card("9C")}}), 1, "5C 3C"},
        {"hearts not led before broken", playing({"4H 5S", "", "", ""}, 2), 0, "5S"},
        {"only hearts may be led", playing({"4H 9H", "", "", ""}, 2), 0, "4H 9H"},
        {"broken hearts may be led", playing({"4H 5S", "", "", ""}, 2, {}, true), 0, "4H 5S"},
    };
    for (const Case& c : cases) {
        std::vector<cards::CardId> expected = cards(c.legal);
        std::vector<cards::CardId> got = legalCards(c.state, c.seat);
        // Both sides are sorted because the order of legalCards is not part of what is tested.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.name;
    }
}

TEST(HeartsGame, QueenDoesNotBreakHeartsAHeartDoes) {
    HandState s = playing({"QS 4D", "AS", "3S", "2S"}, 2);
    playCard(s, 0, kQueen);
    EXPECT_FALSE(s.heartsBroken);
    // Seat 1 has no diamond, so the heart is a legal discard on seat 0's lead.
    HandState t = playing({"4D", "5H", "", ""}, 2, {{0, card("3D")}});
    t.turn = 1;
    playCard(t, 1, card("5H"));
    EXPECT_TRUE(t.heartsBroken);
    // A card the seat does not hold changes nothing.
    const HandState before = t;
    // It is seat 2's turn, so only the missing card can be the reason for refusing. The trick is
    // compared as well, to show that nothing was added to it.
    const PlayResult r = playCard(t, 2, card("AC"));
    EXPECT_EQ(r.winner, -1);
    EXPECT_EQ(t.trick, before.trick);
}

TEST(HeartsGame, PointsAndTheShoot) {
    HandState s;
    s.passing = false;
    // Ids 13 to 25 are the thirteen hearts, worth one point each.
    for (int id = 13; id <= 25; ++id) s.piles[2].push_back(id);
    EXPECT_EQ(handScores(s), (std::array<int, 4>{0, 0, 13, 0}));
    s.piles[2].push_back(kQueen);
    // The queen adds 13 and brings seat 2 to 26, which is the shoot: the taker scores 0 and the
    // other three 26 each.
    EXPECT_EQ(handScores(s), (std::array<int, 4>{26, 26, 0, 26}));
    // The order of the pops matters: the first removes the queen, which goes to seat 1, and the
    // second removes heart 25, which goes to seat 0. That leaves 1 + 13 + 12 = 26 with no shoot.
    s.piles[2].pop_back();
    s.piles[1].push_back(kQueen);
    s.piles[2].pop_back();
    s.piles[0].push_back(25);
    EXPECT_EQ(handScores(s), (std::array<int, 4>{1, 13, 12, 0}));
}

TEST(HeartsGame, MatchEndsAtOneHundredAndTheLowestTotalWins) {
    HandState shoot;
    for (int id = 13; id <= 25; ++id) shoot.piles[1].push_back(id);
    shoot.piles[1].push_back(kQueen);  // 26, 0, 26, 26
    struct Case {
        std::array<int, 4> before;
        bool over;
        int winner;
    };
    // Each row is the score before seats 0, 2 and 3 gain 26. The third becomes 76, 90, 76, 106:
    // seat 3 ends the match and the tie at 76 goes to the lower seat. The last becomes 106, 90,
    // 76, 76, so seat 2 wins.
    const Case cases[] = {
        {{73, 10, 60, 60}, false, -1},  // 99 is not the end
        {{74, 10, 60, 60}, true, 1},    // exactly 100
        {{50, 90, 50, 80}, true, 0},    // seats 0 and 2 tie lowest: seat 0
        {{80, 90, 50, 50}, true, 2},    // seats 2 and 3 tie lowest: seat 2
    };
    for (const Case& c : cases) {
        MatchScore m = newMatch();
        m.scores = c.before;
        const HandResult r = settleHand(m, shoot);
        EXPECT_EQ(r.hand, (std::array<int, 4>{26, 0, 26, 26}));
        // settleHand updates the match in place and also returns the new totals; the two must
        // agree.
        EXPECT_EQ(r.totals, m.scores);
        EXPECT_EQ(m.handsPlayed, 1);
        EXPECT_EQ(m.over, c.over);
        EXPECT_EQ(m.winner, c.winner);
    }
}

TEST(HeartsGame, ComputerPassNeverGivesTheOpenerAndPrefersPointSuits) {
    HandState s = newHand(newMatch(), 1);
    s.hands[0] = cards("AD KD QD 4H 2S 2C");
    // The comparison includes order: the heart and the spade come before the ace of diamonds, and
    // the two of clubs stays although it is in the hand.
    EXPECT_EQ(aiChoosePass(s, 0, 1), cards("4H 2S AD"));
    s.hands[0] = cards("AH KS QS JS 3D 2C");
    EXPECT_EQ(aiChoosePass(s, 0, 2), cards("AH KS QS"));
    s.hands[0] = cards("9D 3C 2C");
    // With only two other cards the list comes back short rather than including the opener. A
    // dealt hand of 13 has enough cards to avoid this.
    EXPECT_EQ(aiChoosePass(s, 0, 1), cards("9D 3C"));
}

TEST(HeartsGame, ComputerDiscards) {
    // Void in clubs at level 2: the queen goes first; with a point card on the
    // trick the highest safe card; otherwise the lowest safe one.
    HandState s = playing({"", "KD 3D QS AH", "", ""}, 2, {{0, card("5C")}});
    // The same hand is asked at two levels, so the difference comes from the level alone: level 1
    // keeps the queen and throws its lowest diamond.
    EXPECT_EQ(aiChooseCard(s, 1, 2, nullptr), kQueen);
    EXPECT_EQ(aiChooseCard(s, 1, 1, nullptr), card("3D"));
    HandState t = playing({"", "", "KD 3D AH", ""}, 2, {{0, card("5C")}, {1, card("2H")}});
    // The heart from seat 1 means this trick already costs points, so level 2 uses it to shed the
    // king. Level 1 ignores that and still plays the three.
    EXPECT_EQ(aiChooseCard(t, 2, 2, nullptr), card("KD"));
    EXPECT_EQ(aiChooseCard(t, 2, 1, nullptr), card("3D"));
    // Leading at level 2 keeps hearts back once broken.
    HandState u = playing({"2H 9S", "", "", ""}, 3, {}, true);
    EXPECT_EQ(aiChooseCard(u, 0, 2, nullptr), card("9S"));
    EXPECT_EQ(aiChooseCard(u, 0, 1, nullptr), card("2H"));
}

TEST(HeartsGame, SeededMatchesPlayByTheRules) {
    for (std::uint32_t seed : {1u, 2u, 31337u, 4000000000u}) {
        MatchScore m = newMatch();
        int hands = 0;
        while (!m.over) {
            // A hand adds at least 26 points in total, and four totals below 100 sum to at most
            // 396, so a match ends within 16 hands. The limit of 40 only stops a match that fails
            // to progress.
            ASSERT_LT(hands++, 40) << "seed " << seed;
            // The deals differ within a match because handsPlayed, raised by settleHand, enters
            // the deal along with the seed.
            HandState s = newHand(m, seed);
            std::array<std::vector<cards::CardId>, 4> lists;
            if (s.passDirection != -1)
                for (int seat = 0; seat < 4; ++seat) lists[seat] = aiChoosePass(s, seat, seat % 3);
            ASSERT_TRUE(passCards(s, lists));
            for (int n = 0; n < 52; ++n) {
                const int seat = s.turn;
                // Seats 0 and 3 play at level 0, seat 1 at level 1 and seat 2 at level 2, so one
                // match mixes all three.
                const cards::CardId c = aiChooseCard(s, seat, seat % 3, &seed);
                const auto legal = legalCards(s, seat);
                // Checked before the card is played, so a bad choice is reported here and not as a
                // later miscount.
                ASSERT_NE(std::find(legal.begin(), legal.end(), c), legal.end()) << "seed " << seed << " card " << n;
                const PlayResult r = playCard(s, seat, c);
                ASSERT_EQ(r.handDone, n == 51);
                // Each card must be in exactly one place: on the table, in a hand or in a pile.
                // This catches a finished trick that is lost or is left on the table after being
                // collected.
                std::size_t held = s.trick.size();
                for (int k = 0; k < 4; ++k) held += s.hands[k].size() + s.piles[k].size();
                ASSERT_EQ(held, 52u);
            }
            const auto points = handScores(s);
            const int sum = std::accumulate(points.begin(), points.end(), 0);
            // A shoot shows as three scores of 26, summing to 78; otherwise the four scores share
            // 26.
            const bool shot = std::count(points.begin(), points.end(), 26) == 3;
            EXPECT_TRUE(sum == 26 || (sum == 78 && shot)) << "seed " << seed;
            settleHand(m, s);
        }
        EXPECT_GE(*std::max_element(m.scores.begin(), m.scores.end()), kGoal);
        // Compares scores, not seats, so it also holds when two seats tie for lowest.
        EXPECT_EQ(m.scores[m.winner], *std::min_element(m.scores.begin(), m.scores.end()));
    }
}

}  // namespace hearts::game_test
