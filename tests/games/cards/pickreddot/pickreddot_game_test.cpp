// Pick-red-dot rules: the deal's deck checks and redeals, pairing and points,
// the turned card's pending choice, the computer's choices (equal options in
// listing order), ranks, and whole games played by the computer.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "games/cards/card_utils.h"
#include "games/cards/fishing/fishing_game.h"
#include "games/cards/pickreddot/pickreddot_game.h"
#include "support/single_deck.h"

// Named per file: the test sources are compiled in unity batches.
namespace pickreddot::game_test {

const auto card = testutil::cardOf;

// Seat 0 to move with this hand, sea and stock; the other seats hold a card.
Game position(std::vector<int> hand, std::vector<int> sea, std::vector<int> deck) {
    Game g;
    g.seats[0].hand = std::move(hand);
    g.seats[1].hand = {card(3, 12)};
    g.seats[2].hand = {card(3, 13)};
    g.sea = std::move(sea);
    g.deck = std::move(deck);
    g.turn = 0;
    return g;
}

TEST(PickRedDotDeal, ChecksTheDeckInOrder) {
    std::vector<int> shortDeck = cards::orderedDeck52();
    shortDeck.pop_back();
    shortDeck[0] = 60;  // the size is looked at before the ids
    std::vector<int> badId = cards::orderedDeck52();
    badId[5] = 52;
    badId[51] = 5;  // the bad id comes first in deck order
    std::vector<int> repeated = cards::orderedDeck52();
    repeated[40] = 39;
    const std::pair<std::vector<int>, std::string> cases[] = {
        {shortDeck, "捡红点：牌堆必须恰好 52 张，实际 51"},
        {badId, "捡红点：非法牌 id 52"},
        {repeated, "捡红点：牌堆存在重复牌"},
    };
    for (const auto& [deck, message] : cases) {
        try {
            setupFromDeck(deck, 0);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    const Game g = setupFromDeck(cards::orderedDeck52(), 1);
    // The start seat takes the first card of each round.
    EXPECT_EQ(g.seats[1].hand, (std::vector<int>{12, 0, 15, 3, 18, 6, 21, 9}));
    EXPECT_EQ(g.sea, (std::vector<int>{24, 25, 26, 27}));
    EXPECT_EQ(g.deck.size(), 24u);
    EXPECT_EQ(g.turn, 1);
    for (const Seat& s : g.seats) {
        EXPECT_EQ(s.hand.size(), 8u);
        EXPECT_TRUE(std::is_sorted(s.hand.begin(), s.hand.end(), fishing::handLess));
    }
}

TEST(PickRedDotDeal, ASeaWithThreeOfARankIsDealtAgainFromTheSameGenerator) {
    const std::pair<std::vector<int>, bool> seas[] = {
        {{card(0, 5), card(1, 5), card(2, 9), card(3, 1)}, true},
        {{card(0, 5), card(1, 5), card(2, 5), card(3, 1)}, false},
        {{card(0, 5), card(1, 5), card(2, 5)}, true},
        {{card(0, 13), card(1, 13), card(2, 13), card(3, 13)}, false},
    };
    for (const auto& [sea, legal] : seas) EXPECT_EQ(seaIsLegal(sea), legal);

    std::uint32_t seed = 1;
    Game g = newGame(seed, 0);
    while (g.redeals == 0 && seed < 5000) g = newGame(++seed, 0);
    ASSERT_GT(g.redeals, 0) << "no seed below 5000 needs a second deal";
    std::mt19937 gen(seed);
    for (int attempt = 0; attempt <= g.redeals; ++attempt) {
        std::vector<int> deck = cards::orderedDeck52();
        cards::shuffleFromEnd(deck, gen);
        const Game dealt = setupFromDeck(deck, 0);
        EXPECT_EQ(seaIsLegal(dealt.sea), attempt == g.redeals) << attempt;
        if (attempt == g.redeals) {
            EXPECT_EQ(dealt.sea, g.sea);
            EXPECT_EQ(dealt.deck, g.deck);
        }
    }
    const Game again = newGame(seed, 0);
    EXPECT_EQ(again.seats[0].hand, g.seats[0].hand);
    EXPECT_EQ(again.redeals, g.redeals);
}

TEST(PickRedDotRules, PairsAndPoints) {
    struct Pair {
        int a, b;
        bool pair;
    };
    const Pair pairs[] = {
        {card(0, 1), card(2, 9), true},   {card(1, 5), card(3, 5), true},  {card(0, 2), card(1, 8), true},
        {card(0, 10), card(2, 10), true}, {card(0, 10), card(0, 11), false}, {card(1, 13), card(3, 13), true},
        {card(1, 4), card(1, 4) + 1, false}, {card(0, 3), card(2, 7), true}, {-1, card(0, 9), false},
        {card(0, 9), card(2, 11), false},
    };
    for (const Pair& p : pairs) EXPECT_EQ(canPair(p.a, p.b), p.pair) << p.a << "," << p.b;
    const std::pair<int, int> points[] = {
        {card(0, 1), 20}, {card(3, 1), 15}, {card(1, 2), 2},  {card(2, 2), 0}, {card(0, 3), 3},
        {card(1, 8), 8},  {card(0, 9), 10}, {card(1, 13), 10}, {card(2, 13), 0}, {card(3, 7), 0},
    };
    for (auto [c, p] : points) EXPECT_EQ(cardPoints(c), p) << c;
    int deck = 0;
    for (int c = 0; c < 52; ++c) deck += cardPoints(c);
    EXPECT_EQ(deck, kDeckPoints);
    // A red ace takes a red nine: 30; a black three takes a black seven: 0.
    Game g = position({card(1, 1), card(2, 3)}, {card(0, 9), card(3, 7)}, {});
    EXPECT_EQ(playCard(g, 0, card(1, 1), card(0, 9)).points, 30);
    g.turn = 0;
    EXPECT_EQ(playCard(g, 0, card(2, 3), card(3, 7)).points, 0);
}

TEST(PickRedDotRules, TheTurnedCardWaitsForItsSeat) {
    // Seat 0 lays a six; the turned four can capture that six or the sea's six.
    const int six = card(2, 6), seaSix = card(1, 6), four = card(0, 4);
    Game g = position({six, card(3, 13)}, {seaSix, card(3, 11)}, {four, card(0, 12)});
    PlayResult r = playCard(g, 0, six, -1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.flipped, four);
    EXPECT_TRUE(r.pending);
    EXPECT_EQ(r.flipOptions, (std::vector<int>{seaSix, six}));
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.pendingCard, four);
    EXPECT_EQ(playCard(g, 0, card(3, 13), -1).reason, "pending");
    EXPECT_EQ(flip(g, 1, -1).reason, "turn");
    EXPECT_EQ(flip(g, 0, card(3, 11)).reason, "eat");
    const FlipResult f = flip(g, 0, six);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(f.collected);
    EXPECT_EQ(f.points, 4);
    EXPECT_EQ(g.seats[0].captured, (std::vector<int>{four, six}));
    EXPECT_EQ(g.last.kind, "flipCollect");
    EXPECT_FALSE(g.pending);
    EXPECT_EQ(g.turn, 1);
    EXPECT_EQ(flip(g, 1, -1).reason, "noflip");
    // Laying a card that could capture is accepted, and a turned card without
    // a partner joins the sea.
    Game h = position({card(0, 5)}, {card(1, 5)}, {card(2, 12)});
    r = playCard(h, 0, card(0, 5), -1);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.pending);
    EXPECT_EQ(h.sea, (std::vector<int>{card(1, 5), card(0, 5), card(2, 12)}));
    const std::pair<int, const char*> refusals[] = {{card(2, 12), "hand"}};
    for (auto [c, why] : refusals) EXPECT_EQ(playCard(h, 1, c, -1).reason, why);
    Game k = position({card(0, 5)}, {card(1, 5)}, {});
    EXPECT_EQ(playCard(k, 0, card(0, 5), card(2, 5)).reason, "table");
    EXPECT_EQ(playCard(k, 2, card(0, 5), -1).reason, "turn");
    k.sea.push_back(card(2, 6));
    EXPECT_EQ(playCard(k, 0, card(0, 5), card(2, 6)).reason, "eat");
}

TEST(PickRedDotAi, ChoosesCapturesLaysAndTurnedCards) {
    // Equal options keep the listing order: two pointless black threes on one
    // black seven.
    Game g = position({card(2, 3), card(3, 3)}, {card(3, 7)}, {});
    std::vector<CaptureOption> options = captureOptions(g, 0);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].handCard, card(2, 3));
    EXPECT_EQ(aiChooseMove(g, 0).card, card(2, 3));
    // Points first: the red ace on a red nine beats a pointless pair.
    g = position({card(2, 3), card(1, 1)}, {card(3, 7), card(0, 9)}, {});
    const AiMove m = aiChooseMove(g, 0);
    EXPECT_EQ(m.action, "collect");
    EXPECT_EQ(m.card, card(1, 1));
    EXPECT_EQ(m.target, card(0, 9));
    // No pair: the card of fewest points, then the lowest face value.
    g = position({card(1, 8), card(3, 9), card(2, 4)}, {card(0, 13)}, {});
    EXPECT_EQ(aiChooseMove(g, 0).action, "play");
    EXPECT_EQ(aiChooseMove(g, 0).card, card(2, 4));
    g.seats[0].hand.clear();
    EXPECT_EQ(aiChooseMove(g, 0).action, "");
    EXPECT_EQ(aiChooseMove(g, 3).action, "");
    // A turned black six with only pointless partners is kept; a red partner
    // is taken.
    g = position({}, {card(2, 4), card(3, 4)}, {});
    g.pending = true;
    g.pendingSeat = 0;
    g.pendingCard = card(2, 6);
    g.pendingOptions = {card(2, 4), card(3, 4)};
    EXPECT_EQ(bestPendingCapture(g, 0), -1);
    EXPECT_EQ(bestPendingCapture(g, 1), -1);
    g.sea.push_back(card(1, 4));
    g.pendingOptions.push_back(card(1, 4));
    EXPECT_EQ(bestPendingCapture(g, 0), card(1, 4));
}

TEST(PickRedDotRanking, EqualEntriesShareARank) {
    Game g;
    g.seats[0].captured = {card(0, 9), card(0, 1)};  // 30, one red ace
    g.seats[1].captured = {card(1, 1), card(1, 9)};  // 30, one red ace
    g.seats[2].captured = {card(2, 1), card(0, 8), card(1, 7)};  // 30, none
    std::vector<Standing> r = computeRanking(g);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].seat, 0);
    EXPECT_EQ(r[1].seat, 1);
    EXPECT_EQ(r[2].seat, 2);
    EXPECT_EQ(r[0].rank, 1);
    EXPECT_EQ(r[1].rank, 1);
    EXPECT_EQ(r[2].rank, 3);
    EXPECT_EQ(redAceCount(g, 2), 0);
    EXPECT_EQ(fishing::resultKey(true, fishing::seatRanks(r)), "win");
}

TEST(PickRedDotGame, ComputerGamesConserveCardsAndPoints) {
    for (std::uint32_t seed : {1u, 5u, 77u, 9001u, 2147483647u, 4294967295u}) {
        Game g = newGame(seed, static_cast<int>(seed % 3));
        int turns = 0, steps = 0;
        while (!g.over && steps < 200) {
            const int seat = g.turn;
            if (g.pending) {
                ASSERT_TRUE(flip(g, seat, bestPendingCapture(g, seat)).ok) << seed;
            } else {
                const AiMove m = aiChooseMove(g, seat);
                const PlayResult r = playCard(g, seat, m.card, m.target);
                ASSERT_TRUE(r.ok) << seed << ": " << r.reason;
                ++turns;
            }
            ++steps;
            int count = static_cast<int>(g.sea.size() + g.deck.size()) + (g.pending ? 1 : 0);
            int points = 0;
            for (int c : g.sea) points += cardPoints(c);
            for (int c : g.deck) points += cardPoints(c);
            if (g.pending) points += cardPoints(g.pendingCard);
            for (int s = 0; s < kSeats; ++s) {
                const Seat& st = g.seats[static_cast<size_t>(s)];
                count += static_cast<int>(st.hand.size() + st.captured.size());
                for (int c : st.hand) points += cardPoints(c);
                points += seatPoints(g, s);
            }
            ASSERT_EQ(count, 52) << seed;
            ASSERT_EQ(points, kDeckPoints) << seed;
        }
        EXPECT_TRUE(g.over) << seed;
        EXPECT_EQ(turns, 24) << seed;
        EXPECT_EQ(g.turn, -1);
        EXPECT_TRUE(g.deck.empty());
        EXPECT_EQ(g.ranking.size(), 3u);
        int total = 0;
        for (const Standing& s : g.ranking) total += s.points;
        for (int c : g.sea) total += cardPoints(c);
        EXPECT_EQ(total, kDeckPoints) << seed;
    }
}

}  // namespace pickreddot::game_test
