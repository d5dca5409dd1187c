// DouDiZhu game flow and a soak of seeded whole games played by the computer
// player on every seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/cards/doudizhu/doudizhu_ai.h"
#include "games/cards/doudizhu/doudizhu_game.h"

namespace {

using namespace doudizhu;

Game dealt(std::uint32_t seed) {
    Game g;
    g.rngState = seed;
    deal(g);
    return g;
}

std::multiset<int> allCards(const Game& g, const std::vector<int>& played) {
    std::multiset<int> all(played.begin(), played.end());
    for (const auto& h : g.hands) all.insert(h.begin(), h.end());
    all.insert(g.bottom.begin(), g.bottom.end());
    return all;
}

TEST(DouDiZhuGame, DealIsFixedBySeedAndCarriesOn) {
    Game a = dealt(7);
    const Game b = dealt(7);
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(dealt(0).hands, dealt(1).hands);  // a zero state counts as 1
    const auto first = a.hands;
    deal(a);
    EXPECT_NE(a.hands, first);
    for (const auto& h : a.hands) {
        EXPECT_EQ(h.size(), 17u);
        EXPECT_EQ(h, sortedHand(h));
    }
    EXPECT_EQ(a.bottom.size(), 3u);
    std::multiset<int> all = allCards(a, {});
    EXPECT_EQ(all.size(), 54u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 54u);
}

TEST(DouDiZhuGame, BiddingPassGoesRoundOnceThenRedeals) {
    Game g = dealt(3);
    EXPECT_EQ(answerBid(g, 1, true), BidOutcome::Ignored);  // not asked yet
    EXPECT_EQ(answerBid(g, 0, false), BidOutcome::NextSeat);
    EXPECT_EQ(answerBid(g, 1, false), BidOutcome::NextSeat);
    const auto before = g.hands;
    EXPECT_EQ(answerBid(g, 2, false), BidOutcome::Redeal);
    EXPECT_NE(g.hands, before);
    EXPECT_EQ(g.bidSeat, 0);
    EXPECT_EQ(answerBid(g, 0, true), BidOutcome::Landlord);
    EXPECT_EQ(g.landlord, 0);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.hands[0].size(), 20u);
    EXPECT_TRUE(g.bottom.empty());
    EXPECT_EQ(g.phase, Playing);
}

TEST(DouDiZhuGame, RefusalsAndTrickEnd) {
    Game g = dealt(11);
    setLandlord(g, 0);
    EXPECT_EQ(passTurn(g, 0), "lead");
    EXPECT_EQ(playCards(g, 1, {g.hands[1][0]}), "turn");
    EXPECT_EQ(playCards(g, 0, {g.hands[1][0]}), "cards");
    EXPECT_EQ(playCards(g, 0, {g.hands[0][0], g.hands[0][0]}), "cards");
    const int low = g.hands[0][0];
    EXPECT_EQ(playCards(g, 0, {low}), "");
    EXPECT_EQ(g.turn, 1);
    EXPECT_TRUE(mustAnswer(g, 1));
    EXPECT_EQ(passTurn(g, 1), "");
    EXPECT_TRUE(g.passed[1]);
    EXPECT_EQ(passTurn(g, 2), "");
    // Two passes: the trick ends and the last player leads on an empty table.
    EXPECT_EQ(g.turn, 0);
    EXPECT_FALSE(g.hasCurrent);
    EXPECT_FALSE(g.passed[1]);
    EXPECT_TRUE(g.shown[0].empty());
}

// A farmer passes over its partner's play while the partner holds five cards
// or fewer (after playing), and answers from six on.
TEST(DouDiZhuGame, FarmerLetsAPartnerWithFewCardsRunOut) {
    const std::pair<int, bool> cases[] = {{4, true}, {5, true}, {6, false}};
    for (const auto& [partnerLeft, passes] : cases) {
        Game g = dealt(5);
        setLandlord(g, 0);
        g.hands[1] = {0};  // a single 3 to lead, then `partnerLeft` more cards
        for (int k = 0; k < partnerLeft; ++k) g.hands[1].push_back(26 + k);
        g.hands[1] = sortedHand(g.hands[1]);
        g.hands[2] = sortedHand({14, 15, 16, 17, 18, 19, 20});
        g.turn = 1;
        ASSERT_EQ(playCards(g, 1, {0}), "");  // seat 1 leads a single 3
        ASSERT_EQ(g.hands[1].size(), static_cast<std::size_t>(partnerLeft));
        EXPECT_EQ(aiMove(g, 2).empty(), passes) << partnerLeft << " cards left";
    }
}

TEST(DouDiZhuGame, SideWinsAsLandlordOrFarmer) {
    Game g = dealt(9);
    setLandlord(g, 0);
    g.hands[0] = {g.hands[0][0]};
    ASSERT_EQ(playCards(g, 0, g.hands[0]), "");
    EXPECT_EQ(g.phase, Over);
    EXPECT_TRUE(sideWon(g, 0));
    EXPECT_FALSE(sideWon(g, 1));
    g.landlord = 1;  // had seat 1 been landlord, farmers 0 and 2 won together
    EXPECT_TRUE(sideWon(g, 0));
    EXPECT_TRUE(sideWon(g, 2));
    EXPECT_FALSE(sideWon(g, 1));
}

// Whole games with the computer player on every seat: every move is accepted,
// passes only answer, cards are conserved and every game ends.
TEST(DouDiZhuSoak, SeededGamesKeepEveryInvariant) {
    int landlordWins = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Game g = dealt(seed * 2654435761u);
        int redeals = 0;
        while (g.phase == Bidding) {
            const int seat = g.bidSeat;
            const auto& h = g.hands[seat];
            if (std::count(h.begin(), h.end(), 52) && std::count(h.begin(), h.end(), 53)) {
                ASSERT_TRUE(aiTakesLandlord(h)) << "both jokers always bid, seed " << seed;
            }
            // Seat 0 alternates between the computer's judgement and always taking.
            const bool take = (seat == 0 && seed % 4 == 0) || aiTakesLandlord(g.hands[seat]);
            if (answerBid(g, seat, take) == BidOutcome::Redeal) ++redeals;
            ASSERT_LT(redeals, 50) << seed;
        }
        std::vector<int> played;
        int actions = 0;
        while (g.phase == Playing) {
            ASSERT_LT(++actions, 300) << seed;
            const int seat = g.turn;
            const bool answering = mustAnswer(g, seat);
            const ComboInfo before = g.current;
            const std::vector<int> move = (seat == 0 && seed % 2) ? hintMove(g, seat) : aiMove(g, seat);
            if (move.empty()) {
                ASSERT_TRUE(answering) << "seed " << seed << " seat " << seat << " passed on lead";
                ASSERT_EQ(passTurn(g, seat), "") << seed;
                continue;
            }
            ASSERT_EQ(playCards(g, seat, move), "") << "seed " << seed << " seat " << seat;
            if (answering) {
                ASSERT_TRUE(beats(analyzeCombo(move), before)) << seed;
            }
            played.insert(played.end(), move.begin(), move.end());
            const std::multiset<int> all = allCards(g, played);
            ASSERT_EQ(all.size(), 54u) << seed;
            ASSERT_EQ(std::set<int>(all.begin(), all.end()).size(), 54u) << seed;
        }
        ASSERT_EQ(g.phase, Over);
        ASSERT_TRUE(g.hands[g.winner].empty());
        if (g.winner == g.landlord) ++landlordWins;
    }
    // Both sides win some games: the player is neither helpless nor unbeatable.
    EXPECT_GT(landlordWins, 40);
    EXPECT_LT(landlordWins, 360);
}

}  // namespace
