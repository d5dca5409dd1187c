// ZhuGong: hand scores, leading and following, the trick, the deal and its
// first leader, the end of the match, the computer's choices, and a seeded
// soak of whole matches.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/trick/zhugong_game.h"
#include "support/card_text.h"

namespace zhugong::game_test {

using testcards::card;
using testcards::cards;

// Hearts occupy the ids 13 to 25, so the loop yields the 13 cards of the suit in id order.
std::vector<cards::CardId> allHearts() {
    std::vector<cards::CardId> out;
    for (int id = 13; id <= 25; ++id) out.push_back(id);
    return out;
}

// Builds a position without a deal: each string is one seat's hand and trick is what already lies
// on the table. The card count is not checked, so a test names just the cards that matter to it.
// By default one trick counts as played.
HandState playing(std::array<std::string, 4> hands, std::vector<Play> trick = {}, int tricksPlayed = 1) {
    HandState s;
    for (int i = 0; i < 4; ++i) s.hands[i] = cards(hands[i]);
    s.trick = std::move(trick);
    s.tricksPlayed = tricksPlayed;
    // This reads s.trick because the parameter has already been moved from. With seat 0's 9S on
    // the table the leader is 0 and seat 1 is to play; an empty trick puts seat 0 on lead.
    s.leader = s.trick.empty() ? 0 : s.trick.front().seat;
    s.turn = s.trick.empty() ? 0 : (s.trick.back().seat + 1) % 4;
    return s;
}

TEST(ZhuGongGame, PileScores) {
    // The pile is taken by value, so each case extends its own copy of the hearts.
    const auto with = [](std::vector<cards::CardId> pile, std::initializer_list<cards::CardId> extra) {
        pile.insert(pile.end(), extra);
        return pile;
    };
    struct Case {
        const char* name;
        std::vector<cards::CardId> pile;
        int score;
    };
    // The transformer is worth 50 alone and otherwise doubles the pile. JD, 5H, AH and 10C make
    // (100 + 10 + 50) * 2 = 320. The pig costs 100, but beside all hearts and the sheep it adds
    // 100: 200 + 100 + 100 = 400, and 800 once doubled.
    const std::vector<Case> cases{
        {"empty pile", {}, 0},
        {"transformer alone", {kTransformer}, 50},
        {"pig and transformer", {kPig, kTransformer}, -200},
        {"heart values", cards("AH KH QH JH 10H 2H 3C"), 160},
        {"sheep and two hearts, doubled", cards("JD 5H AH 10C"), 320},
        {"all hearts", allHearts(), 200},
        {"all hearts and pig", with(allHearts(), {kPig}), 100},
        {"all hearts and sheep", with(allHearts(), {kSheep}), 300},
        {"all hearts, pig and sheep", with(allHearts(), {kPig, kSheep}), 400},
        {"all three and all hearts", with(allHearts(), {kPig, kSheep, kTransformer}), 800},
    };
    for (const Case& c : cases) EXPECT_EQ(pileScore(c.pile), c.score) << c.name;
}

TEST(ZhuGongGame, LegalCards) {
    struct Case {
        const char* name;
        HandState state;
        int seat;
        std::string legal;
    };
    // The bar on the pig and the sheep applies to leading. A seat that follows suit or is void may
    // play them, as the last two cases show.
    const std::vector<Case> cases{
        {"pig and sheep not led while others held", playing({"JD QS 4C", "", "", ""}), 0, "4C"},
        {"pig and sheep led when only they remain", playing({"JD QS", "", "", ""}), 0, "JD QS"},
        {"only the pig left", playing({"QS", "", "", ""}), 0, "QS"},
        {"hearts may be led", playing({"AH 4C", "", "", ""}), 0, "AH 4C"},
        {"follow suit", playing({"", "QS 4S 2D", "", ""}, {{0, card("9S")}}), 1, "QS 4S"},
        {"void: anything", playing({"", "QS JD 2D", "", ""}, {{0, card("9C")}}), 1, "QS JD 2D"},
    };
    for (const Case& c : cases) {
        std::vector<cards::CardId> expected = cards(c.legal), got = legalCards(c.state, c.seat);
        // Both lists are sorted because the order of the legal cards is not under test.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.name;
    }
}

TEST(ZhuGongGame, OnlyTheLedSuitTakesAndTheLastTrickEndsTheHand) {
    // Eleven tricks are done and each seat holds two cards, so the two rounds below are the 12th
    // and 13th tricks.
    HandState s = playing({"3C AD", "AS KD", "AH QD", "KC JD"}, {}, 11);
    PlayResult r;
    // r is overwritten by each play, so the checks see the result of the fourth card, which closes
    // the trick. Clubs are led, so KC takes it over both aces.
    for (auto [seat, c] : {std::pair{0, "3C"}, {1, "AS"}, {2, "AH"}, {3, "KC"}}) r = playCard(s, seat, card(c));
    EXPECT_EQ(r.winner, 3);
    EXPECT_TRUE(r.trickDone);
    EXPECT_FALSE(r.handDone) << "the 12th trick";
    EXPECT_EQ(s.turn, 3);
    // The pile keeps the cards in the order they were played.
    EXPECT_EQ(s.piles[3], cards("3C AS AH KC"));
    for (auto [seat, c] : {std::pair{3, "JD"}, {0, "AD"}, {1, "KD"}, {2, "QD"}}) r = playCard(s, seat, card(c));
    EXPECT_EQ(r.winner, 0);
    EXPECT_TRUE(r.handDone);
    EXPECT_TRUE(s.handOver);
    EXPECT_EQ(r.trick.size(), 4u);
    // A card not held changes nothing.
    const auto piles = s.piles;
    // Every hand is empty by now, so 2H cannot be held; a refused play reports winner -1.
    EXPECT_EQ(playCard(s, 1, card("2H")).winner, -1);
    EXPECT_EQ(s.piles, piles);
}

TEST(ZhuGongGame, DealRepeatsAndTheSeatAfterThePigLeadsNext) {
    MatchScore m = newMatch();
    const HandState a = newHand(m, 123), b = newHand(m, 123);
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_EQ(a.turn, b.turn);
    for (const auto& h : a.hands) EXPECT_EQ(h.size(), 13u);
    HandState played;
    played.piles[2] = {kPig};
    settleHand(m, played);
    EXPECT_EQ(m.lastPigSeat, 2);
    const HandState next = newHand(m, 123);
    // The seed is the same, yet the cards differ: the settled hand changed the match state, and
    // that state enters the deal.
    EXPECT_NE(next.hands, a.hands);
    EXPECT_EQ(next.turn, 3);
    EXPECT_EQ(next.leader, 3);
}

TEST(ZhuGongGame, MatchEndsAfterFourHandsHighestTotalLowestSeat) {
    MatchScore m = newMatch();
    HandState h;
    h.piles[1] = {kSheep};
    h.piles[3] = cards("AH KH 10H");
    for (int n = 0; n < 4; ++n) {
        EXPECT_FALSE(m.over) << n;
        const HandResult r = settleHand(m, h);
        // Seat 1 gets 100 for the sheep and seat 3 gets 50 + 40 + 10 for its hearts. They tie at
        // 400 after four hands, so the lower seat wins.
        EXPECT_EQ(r.hand, (std::array<int, 4>{0, 100, 0, 100}));
        EXPECT_EQ(r.totals, m.scores);
    }
    EXPECT_TRUE(m.over);
    EXPECT_EQ(m.winner, 1);
    EXPECT_EQ(m.lastPigSeat, -1);
}

TEST(ZhuGongGame, ComputerChoices) {
    // Level 2 leads the lowest non-heart, lower levels the lowest card, never
    // the pig or the sheep while another card is held.
    const HandState lead = playing({"2H QS JD 5C", "", "", ""});
    EXPECT_EQ(aiChooseCard(lead, 0, 2, nullptr), card("5C"));
    EXPECT_EQ(aiChooseCard(lead, 0, 1, nullptr), card("2H"));
    // Void: the pig first, else the highest plain card, else the first card.
    EXPECT_EQ(aiChooseCard(playing({"", "AH QS KC", "", ""}, {{0, card("3D")}}), 1, 1, nullptr), kPig);
    // KC wins over the higher AH and over JD because hearts and the sheep do not count as plain
    // cards.
    EXPECT_EQ(aiChooseCard(playing({"", "AH JD 4C KC", "", ""}, {{0, card("3S")}}), 1, 1, nullptr), card("KC"));
    EXPECT_EQ(aiChooseCard(playing({"", "JD AH", "", ""}, {{0, card("3S")}}), 1, 1, nullptr), kSheep);
    // Following: the lowest of the suit.
    EXPECT_EQ(aiChooseCard(playing({"", "AD 2D 9D", "", ""}, {{0, card("3D")}}), 1, 2, nullptr), card("2D"));
    EXPECT_EQ(aiChooseCard(HandState{}, 0, 1, nullptr), -1);
}

TEST(ZhuGongGame, SeededMatchesPlayByTheRules) {
    for (std::uint32_t seed : {1u, 5u, 8086u, 4294967295u}) {
        MatchScore m = newMatch();
        for (int hand = 0; hand < kHandsPerMatch; ++hand) {
            ASSERT_FALSE(m.over);
            HandState s = newHand(m, seed);
            for (int n = 0; n < 52; ++n) {
                const int seat = s.turn;
                // Even seats play at level 1 and odd seats at level 2, so both levels meet in each
                // match.
                const cards::CardId c = aiChooseCard(s, seat, 1 + seat % 2, &seed);
                const auto legal = legalCards(s, seat);
                ASSERT_NE(std::find(legal.begin(), legal.end(), c), legal.end()) << "seed " << seed << " card " << n;
                ASSERT_EQ(playCard(s, seat, c).handDone, n == 51);
                // The 52 cards must be split between the trick, the hands and the piles. A
                // finished trick left on the table after going to a pile would be counted twice
                // and give 56.
                std::size_t held = s.trick.size();
                for (int k = 0; k < 4; ++k) held += s.hands[k].size() + s.piles[k].size();
                ASSERT_EQ(held, 52u);
            }
            settleHand(m, s);
            // A complete hand puts every card in some pile, so a seat must have taken the pig.
            EXPECT_GE(m.lastPigSeat, 0);
        }
        EXPECT_TRUE(m.over);
        EXPECT_EQ(m.scores[m.winner], *std::max_element(m.scores.begin(), m.scores.end()));
    }
}

}  // namespace zhugong::game_test
