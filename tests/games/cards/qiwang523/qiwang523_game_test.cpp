// QiWang523 game flow: the deal, tricks and passes, drawing up, the ends of a
// game, the result tables, the computer seats' choices, and a soak of seeded
// whole games played by the computer on every seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "games/cards/qiwang523/qiwang523_ai.h"
#include "games/cards/qiwang523/qiwang523_game.h"

// Named per file: the test sources are compiled in unity batches.
namespace qiwang523::game_test {

enum Suit { D = 0, H = 1, S = 2, C = 3 };
constexpr int kSmall = 52;
constexpr int kBig = 53;
int card(int rank, int s) { return s * 13 + rank - 3; }

std::vector<int> identityDeck() {
    std::vector<int> deck(54);
    std::iota(deck.begin(), deck.end(), 0);
    return deck;
}

// A game in the middle of play with the given hands and pile; seat `turn` leads.
Game table(std::array<std::vector<int>, 3> hands, std::vector<int> pile, int turn) {
    Game g;
    for (int s = 0; s < 3; ++s) g.seats[s].hand = hands[s];
    g.drawPile = std::move(pile);
    g.turn = turn;
    return g;
}

std::multiset<int> everyCard(const Game& g) {
    std::multiset<int> all(g.drawPile.begin(), g.drawPile.end());
    all.insert(g.played.begin(), g.played.end());
    for (const Seat& s : g.seats) all.insert(s.hand.begin(), s.hand.end());
    return all;
}

TEST(QiWang523Game, DealTakesFifteenCardsFromTheEndRoundRobin) {
    const Game g = dealFromDeck(identityDeck(), -5);
    EXPECT_EQ(g.seats[0].hand, (std::vector<int>{53, 50, 47, 44, 41}));
    EXPECT_EQ(g.seats[1].hand, (std::vector<int>{52, 49, 46, 43, 40}));
    EXPECT_EQ(g.seats[2].hand, (std::vector<int>{51, 48, 45, 42, 39}));
    ASSERT_EQ(g.drawPile.size(), 39u);
    EXPECT_EQ(g.drawPile.front(), 0);
    EXPECT_EQ(g.drawPile.back(), 38);
    EXPECT_EQ(g.target, 0);
    // The leader holds the lowest of the three lowest cards.
    for (int s = 0; s < 3; ++s)
        for (int id : g.seats[s].hand) EXPECT_LE(compareCards(g.lowestCard[s], id), 0);
    int lowest = 0;
    for (int s = 1; s < 3; ++s)
        if (compareCards(g.lowestCard[s], g.lowestCard[lowest]) < 0) lowest = s;
    EXPECT_EQ(g.leader, lowest);
    EXPECT_EQ(g.turn, lowest);

    const Game a = newGameSeeded(42, 60);
    const Game b = newGameSeeded(42, 60);
    EXPECT_EQ(a.seats[0].hand, b.seats[0].hand);
    EXPECT_EQ(a.drawPile, b.drawPile);
    EXPECT_EQ(newGameSeeded(0, 0).drawPile, newGameSeeded(1, 0).drawPile);
    const auto all = everyCard(a);
    EXPECT_EQ(all.size(), 54u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 54u);
}

TEST(QiWang523Game, DrawUpGoesRoundRobinFromTheTaker) {
    Game g = table({std::vector<int>{0, 1, 2}, {3, 4, 5, 6, 7}, {8, 9, 10, 11}}, {20, 21, 22, 23}, 0);
    drawUp(g, 2);
    EXPECT_EQ(g.seats[2].hand, (std::vector<int>{8, 9, 10, 11, 23}));
    EXPECT_EQ(g.seats[0].hand, (std::vector<int>{0, 1, 2, 22, 21}));
    EXPECT_EQ(g.seats[1].hand.size(), 5u);
    EXPECT_EQ(g.drawPile, (std::vector<int>{20}));
}

TEST(QiWang523Game, TrickEndsAfterTwoPassesAndTheTakerScores) {
    Game g = table({std::vector<int>{card(13, D), card(4, D)}, {card(9, D), card(6, D)}, {card(8, D), card(6, S)}},
                   {card(11, D), card(11, S), card(11, H), card(12, D), card(12, S), card(12, H)}, 0);
    ASSERT_TRUE(playCards(g, 0, {card(13, D)}).ok);
    ActionResult r = pass(g, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.trickTaken);
    EXPECT_EQ(g.turn, 2);
    r = pass(g, 2);
    ASSERT_TRUE(r.trickTaken);
    EXPECT_EQ(r.seat, 0);
    EXPECT_EQ(r.points, 10);
    EXPECT_EQ(g.seats[0].score, 10);
    EXPECT_EQ(g.seats[0].lastCaptured, (std::vector<int>{card(13, D)}));
    EXPECT_EQ(g.tricksTaken, 1);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.current.type, None);
    // Six cards drawn one at a time from the taker: 1+2, 2+2, 2+2.
    EXPECT_EQ(g.seats[0].hand.size(), 3u);
    EXPECT_EQ(g.seats[1].hand.size(), 4u);
    EXPECT_EQ(g.seats[2].hand.size(), 4u);

    // A play after one pass resets the count: two more passes are needed.
    ASSERT_TRUE(playCards(g, 0, {card(4, D)}).ok);
    ASSERT_TRUE(pass(g, 1).ok);
    ASSERT_TRUE(playCards(g, 2, {card(8, D)}).ok);
    EXPECT_EQ(g.passCount, 0);
    EXPECT_FALSE(pass(g, 0).trickTaken);
    EXPECT_EQ(pass(g, 1).seat, 2);
}

TEST(QiWang523Game, RefusalsChangeNothing) {
    Game g = table({std::vector<int>{card(9, D), card(9, S), card(4, C)}, {card(8, D)}, {card(6, D)}}, {card(11, D)}, 0);
    struct Case {
        int seat;
        std::vector<int> ids;
        bool isPass;
        const char* reason;
    };
    const Case cases[] = {
        {1, {card(8, D)}, false, "turn"},
        {0, {}, true, "leadRequired"},
        {0, {card(9, D), card(4, C)}, false, "combo"},
        {0, {card(8, D)}, false, "cards"},
    };
    for (const Case& c : cases) {
        const Game before = g;
        const ActionResult r = c.isPass ? pass(g, c.seat) : playCards(g, c.seat, c.ids);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(g.seats[0].hand, before.seats[0].hand);
        EXPECT_EQ(g.turn, before.turn);
        EXPECT_EQ(g.passCount, before.passCount);
    }
    ASSERT_TRUE(playCards(g, 0, {card(9, S)}).ok);
    EXPECT_EQ(playCards(g, 1, {card(8, D)}).reason, "beat");
    g.over = true;
    EXPECT_EQ(pass(g, 1).reason, "over");
}

TEST(QiWang523Game, TwoCardsOfTheSinglesRankMakeATriple) {
    // Even on the strongest single: a 7 with two more 7s is a triple bomb.
    Game g = table({std::vector<int>{card(7, S), card(4, D)}, {card(7, D), card(7, H), card(9, C)}, {card(6, D)}},
                   {card(11, D)}, 0);
    ASSERT_TRUE(playCards(g, 0, {card(7, S)}).ok);
    const std::vector<ComboInfo> offered = beatingCombos(g.seats[1].hand, g.current);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back().type, Pair);
    const ActionResult r = playCards(g, 1, {card(7, D), card(7, H)});
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(g.current.type, Triple);
    EXPECT_EQ(g.current.count, 3);
    EXPECT_EQ(g.trick.size(), 3u);
}

TEST(QiWang523Game, SweepTakesTheRestAndTiedScoresDraw) {
    // Seat 0 plays out with the pile empty and takes the 5 on the table and
    // the 10 still in seat 1's hand.
    Game g = table({std::vector<int>{card(7, D)}, {card(5, D), card(10, S)}, {card(6, H)}}, {}, 1);
    g.seats[0].score = 0;
    g.seats[1].score = 15;
    g.seats[2].score = 20;
    ASSERT_TRUE(playCards(g, 1, {card(5, D)}).ok);  // 5 points on the table
    ASSERT_TRUE(pass(g, 2).ok);
    const ActionResult r = playCards(g, 0, {card(7, D)});
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.sweep);
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(r.points, 15);
    ASSERT_EQ(r.hands.size(), 3u);
    EXPECT_TRUE(r.hands[0].empty());
    EXPECT_EQ(r.hands[1], (std::vector<int>{card(10, S)}));
    EXPECT_EQ(r.hands[2], (std::vector<int>{card(6, H)}));
    EXPECT_EQ(g.endReason, "sweep");
    EXPECT_EQ(g.seats[0].score, 15);
    EXPECT_EQ(g.winner, 2);
    EXPECT_EQ(resultKey(g), "lose");

    Game tie = g;
    tie.seats = {Seat{{}, 20, {}}, Seat{{}, 20, {}}, Seat{{}, 20, {}}};
    tie.winner = winnerByScore(tie);
    EXPECT_EQ(tie.winner, -1);
    EXPECT_EQ(resultKey(tie), "draw");
    tie.seats[0].score = 10;
    EXPECT_EQ(resultKey(tie), "lose");
}

TEST(QiWang523Game, PlayingOutWithCardsInThePileIsNoSweep) {
    Game g = table({std::vector<int>{card(13, D)}, {card(4, S)}, {card(6, H)}}, {card(9, D)}, 0);
    const ActionResult r = playCards(g, 0, {card(13, D)});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.sweep);
    EXPECT_FALSE(g.over);
}

TEST(QiWang523Game, TargetEndsTheGameOnlyForThePlayer) {
    Game g = table({std::vector<int>{card(13, D), card(4, D)}, {card(9, D)}, {card(8, D)}}, {card(11, D)}, 0);
    g.target = 60;
    g.carried = 50;
    ASSERT_TRUE(playCards(g, 0, {card(13, D)}).ok);
    ASSERT_TRUE(pass(g, 1).ok);
    const ActionResult r = pass(g, 2);
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(r.winner, 0);
    EXPECT_EQ(g.endReason, "target");
    EXPECT_EQ(g.drawPile.size(), 1u);  // nothing is drawn
    EXPECT_EQ(resultKey(g), "win");
}

TEST(QiWang523Game, RoundStatusAndTargetTables) {
    struct Case {
        int score, target, carried, round, total, status;
    };
    const Case cases[] = {{20, 0, 0, 1, 20, 0},  {50, 60, 15, 1, 65, 1}, {20, 60, 0, 1, 20, 2},
                          {20, 60, 0, 2, 20, 3}, {40, 60, 0, 1, 40, 3},  {35, 60, 0, 1, 35, 3},
                          {34, 60, 0, 1, 34, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(roundStatus(c.score, c.target, c.carried, c.round), std::make_pair(c.total, c.status))
            << c.score << "/" << c.target;
    EXPECT_EQ(targetScore(0), 50);
    EXPECT_EQ(targetScore(-3), 50);
    EXPECT_EQ(targetScore(1), 60);
    EXPECT_EQ(targetScore(10), 150);
}

TEST(QiWang523Game, SortedHandIsHighestFirst) {
    EXPECT_EQ(sortedHand({card(4, D), card(7, C), kSmall, card(9, S), card(9, H), card(5, D)}),
              (std::vector<int>{card(7, C), kSmall, card(5, D), card(9, S), card(9, H), card(4, D)}));
}

TEST(QiWang523Ai, HintAndTierOneChooseTheCheapestPlay) {
    // Leading: no points, the lowest top card, more cards: the pair of 4s.
    const std::vector<int> hand = {card(9, S), card(4, H), card(14, D), card(4, D), card(13, C)};
    const std::vector<int> lead = hintPlay(hand, ComboInfo{});
    EXPECT_EQ(std::set<int>(lead.begin(), lead.end()), (std::set<int>{card(4, H), card(4, D)}));
    // Following a single 8: the weakest single that beats it.
    EXPECT_EQ(hintPlay(hand, analyzeCombo({card(8, S)})), (std::vector<int>{card(9, S)}));
    // Nothing beats a 7: empty.
    EXPECT_TRUE(hintPlay({card(4, D)}, analyzeCombo({card(7, S)})).empty());
    // A lead always finds a single, even with one rank only.
    EXPECT_EQ(hintPlay({card(9, S)}, ComboInfo{}).size(), 1u);
    EXPECT_TRUE(allCombos({0, 1, 2, 3, 4, 5}).empty());
}

TEST(QiWang523Ai, LowStakesTierTwoKeepsBombsAndHighCards) {
    Game g = table({std::vector<int>{card(9, D)}, {card(7, D), kBig, card(8, S), card(8, H), card(8, C)}, {card(4, D)}},
                   {card(11, D), card(11, S)}, 0);
    ASSERT_TRUE(playCards(g, 0, {card(9, D)}).ok);  // no points on the table
    EXPECT_TRUE(aiChoosePlay(g, 1, 2).empty());     // the 7, the joker and the triple stay home
    EXPECT_FALSE(aiChoosePlay(g, 1, 1).empty());    // tier 1 takes the cheapest beat
    EXPECT_TRUE(aiChoosePlay(g, 2, 2).empty());     // not its turn, and an empty answer is a pass
}

TEST(QiWang523Ai, EmptyPileWholeHandBeatIsPlayedAtOnce) {
    Game g = table({std::vector<int>{card(9, D), card(4, S)}, {card(13, D), card(13, S)}, {card(6, D)}}, {}, 0);
    g.current = analyzeCombo({card(6, S), card(6, H)});
    g.lastPlayer = 2;
    g.turn = 1;
    for (int tier = 1; tier <= 4; ++tier) {
        const std::vector<int> play = aiChoosePlay(g, 1, tier);
        EXPECT_EQ(std::set<int>(play.begin(), play.end()), (std::set<int>{card(13, D), card(13, S)})) << tier;
    }
    EXPECT_TRUE(aiChoosePlay(table({std::vector<int>{}, {}, {}}, {}, 0), 0, 3).empty());
}

// Whole games with the computer on every seat: every answer is accepted,
// cards are conserved, and a game without target hands out all 100 points.
TEST(QiWang523Soak, SeededGamesPlayToTheEnd) {
    int sweeps = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        const int target = seed % 3 == 0 ? targetScore(static_cast<int>(seed % 7)) : 0;
        Game g = newGameSeeded(seed, target);
        const std::array<int, 3> tiers = {static_cast<int>(seed % 4) + 1, static_cast<int>((seed + 1) % 4) + 1,
                                          static_cast<int>((seed + 2) % 4) + 1};
        int steps = 0;
        while (!g.over && steps < 1000) {
            ++steps;
            const int seat = g.turn;
            const std::vector<int> play = aiChoosePlay(g, seat, tiers[seat]);
            const ActionResult r = play.empty() ? pass(g, seat) : playCards(g, seat, play);
            ASSERT_TRUE(r.ok) << "seed " << seed << " seat " << seat << " " << r.reason;
            for (const Seat& s : g.seats) ASSERT_LE(s.hand.size(), 5u);
            if (!g.over) {
                const auto all = everyCard(g);
                ASSERT_EQ(all.size(), 54u);
                ASSERT_EQ(std::set<int>(all.begin(), all.end()).size(), 54u);
            }
        }
        ASSERT_TRUE(g.over) << "seed " << seed;
        if (g.endReason == "sweep") ++sweeps;
        if (target == 0) {
            EXPECT_NE(g.endReason, "target");
            EXPECT_EQ(g.seats[0].score + g.seats[1].score + g.seats[2].score, 100) << "seed " << seed;
        }
        EXPECT_FALSE(resultKey(g).empty());
    }
    EXPECT_GT(sweeps, 0);
}

}  // namespace qiwang523::game_test
