// GenPai: the deal and the starter, following by suit or rank, court cards
// and the draws they force, jokers, pairs of two decks, drawing and the dead
// round, scoring and the match target, the computer's card, and a seeded soak
// of whole matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "games/cards/genpai/genpai_game.h"
#include "support/card_text.h"

namespace genpai::game_test {

int id(const std::string& t) { return testcards::deckCard(t); }
std::vector<int> ids(const std::string& text) { return testcards::deckCards(text); }

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end(), cardLess);
    return v;
}

// Seat 0 to move on `top`, holding `mine`; the other seats hold two cards
// each; the stock's last card is its top.
GameState table(const std::string& top, const std::string& mine, const std::string& stock = "3C 4C 5C 6C",
                int decks = 1) {
    GameState s;
    s.decks = decks;
    s.target = targetScore(decks);
    s.hands = {sorted(ids(mine)), sorted(ids("9C 10C")), sorted(ids("9S 10S")), sorted(ids("9D 10D"))};
    s.stock = ids(stock);
    s.turn = 0;
    s.topCard = id(top);
    s.suit = cardSuit(s.topCard);
    s.rank = cardRank(s.topCard);
    s.lastAction = kStarter;
    s.seed = 12345;
    return s;
}

int cardsIn(const GameState& s) {
    int n = static_cast<int>(s.stock.size());
    for (const auto& h : s.hands) n += static_cast<int>(h.size());
    return n;
}

TEST(GenPaiGame, DealsFiveOrSevenEachAndTurnsANumberedStarter) {
    struct Case {
        int decks;
        int each;
        int stock;
        int target;
    };
    const Case cases[] = {{1, 5, 33, 200}, {0, 5, 33, 200}, {-3, 5, 33, 200}, {2, 7, 79, 500}, {4, 7, 79, 500}};
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const GameState s = newGame(c.decks, seed);
            SCOPED_TRACE("decks " + std::to_string(c.decks) + " seed " + std::to_string(seed));
            for (const auto& h : s.hands) {
                ASSERT_EQ(static_cast<int>(h.size()), c.each);
                EXPECT_TRUE(std::is_sorted(h.begin(), h.end(), cardLess));
            }
            ASSERT_EQ(static_cast<int>(s.stock.size()), c.stock);
            EXPECT_EQ(s.target, c.target);
            EXPECT_LT(s.topCard, kSmallJoker);
            EXPECT_EQ(s.suit, s.topCard / 13);
            EXPECT_EQ(s.rank, s.topCard % 13 + 3);
            EXPECT_EQ(s.lastAction, kStarter);
            EXPECT_EQ(s.lastCard, s.topCard);
            EXPECT_EQ(s.round, 1);
            EXPECT_EQ(s.seed % 2, 1u);
            EXPECT_LT(s.seed, 2147483648u);
        }
    }
    // One seed, one deal; seed 0 plays as seed 1.
    EXPECT_EQ(newGame(1, 9).hands, newGame(1, 9).hands);
    EXPECT_EQ(newGame(1, 9).turn, newGame(1, 9).turn);
    EXPECT_NE(newGame(1, 9).hands, newGame(1, 10).hands);
    EXPECT_EQ(newGame(1, 0).hands, newGame(1, 1).hands);
    EXPECT_EQ(newGame(1, 0).stock, newGame(1, 1).stock);
}

TEST(GenPaiGame, AJokerTurnedAsStarterGoesUnderTheStock) {
    // Deals whose stock top is a joker: it moves to the bottom and the next
    // card is turned.
    int seen = 0;
    for (std::uint32_t seed = 1; seed <= 3000 && seen < 3; ++seed) {
        std::mt19937 gen(seed);
        std::vector<int> deck = buildDeck(1);
        for (std::size_t i = deck.size(); i >= 2; --i) std::swap(deck[i - 1], deck[gen() % i]);
        if (deck.back() < kSmallJoker) continue;
        ++seen;
        const GameState s = newGame(1, seed);
        EXPECT_EQ(s.stock.front(), deck.back());
        EXPECT_LT(s.topCard, kSmallJoker);
        EXPECT_EQ(s.stock.size(), 33u);
    }
    EXPECT_EQ(seen, 3);
}

TEST(GenPaiGame, FollowsBySuitOrRankAndCourtCardsBySuitOnly) {
    struct Case {
        const char* top;
        const char* hand;
        const char* legal;
    };
    const Case cases[] = {
        {"7H", "7S 3H AH 8S", "3H AH 7S"},
        {"7H", "7S SJ", "7S"},          // a joker only without a numbered card
        {"7H", "8S 9C SJ BJ", "SJ BJ"},
        {"JH", "3H JS QH", "3H QH"},    // J follows only by suit
        {"KD", "KS KC", ""},
    };
    for (const Case& c : cases) {
        const GameState s = table(c.top, c.hand);
        EXPECT_EQ(legalCards(s, 0), sorted(ids(c.legal))) << c.top << " with " << c.hand;
    }
    EXPECT_TRUE(canFollow(1, 7, id("7S")));
    EXPECT_FALSE(canFollow(1, 11, id("JS")));
    EXPECT_FALSE(canFollow(-1, 7, id("7H")));
    EXPECT_FALSE(canFollow(1, 7, kSmallJoker));
    // Without a suit to follow: anything but J, Q and K first.
    GameState free = table("7H", "JD 4C SJ");
    free.suit = free.rank = -1;
    EXPECT_EQ(legalCards(free, 0), ids("4C"));
    free.hands[0] = sorted(ids("JD SJ"));
    EXPECT_EQ(legalCards(free, 0), ids("JD"));
}

TEST(GenPaiGame, CourtCardsMakeTheNextSeatDraw) {
    // K on 7H: seat 1 draws three from the top, 7H stays to follow.
    GameState s = table("7H", "KH 3D", "3C 4C 5C 6C");
    PlayResult r = playCard(s, 0, id("KH"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.penalty, 3);
    EXPECT_EQ(s.penalty, 3);
    EXPECT_EQ(s.stock, ids("3C"));
    EXPECT_EQ(s.hands[1], sorted(ids("9C 10C 4C 5C 6C")));
    EXPECT_EQ(s.topCard, id("7H"));
    EXPECT_EQ(s.suit, 1);
    EXPECT_EQ(s.rank, 7);
    EXPECT_EQ(s.turn, 1);
    EXPECT_FALSE(r.roundOver);

    // A short stock gives what it has.
    GameState shortStock = table("7H", "KH 3D", "3C");
    EXPECT_EQ(playCard(shortStock, 0, id("KH")).penalty, 1);
    EXPECT_TRUE(shortStock.stock.empty());

    // As the last card: nobody draws and the round is won.
    GameState last = table("7H", "KH");
    r = playCard(last, 0, id("KH"));
    EXPECT_TRUE(r.ok && r.roundOver && !r.dead);
    EXPECT_EQ(r.penalty, 0);
    EXPECT_EQ(last.stock.size(), 4u);
    EXPECT_EQ(last.roundWinner, 0);

    // Two decks: a pair of Q on a diamond makes the next seat draw four; a
    // pair of 5 follows without a draw and becomes the card to follow.
    GameState pair = table("9D", "QD +QD 4S", "3C 4C 5C 6C 7C", 2);
    EXPECT_EQ(legalPairs(pair, 0), ids("QD"));
    r = playPair(pair, 0, id("+QD"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.played, 2);
    EXPECT_EQ(r.penalty, 4);
    EXPECT_EQ(pair.hands[0], ids("4S"));
    EXPECT_EQ(pair.topCard, id("9D"));
    GameState fives = table("5S", "5D +5D 4S", "3C 4C 5C 6C 7C", 2);
    EXPECT_TRUE(isLegalPair(fives, 0, id("5D")));
    r = playPair(fives, 0, id("5D"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.penalty, 0);
    EXPECT_EQ(fives.topCard, id("5D"));
    EXPECT_EQ(fives.suit, 0);
    // One deck never pairs.
    EXPECT_TRUE(legalPairs(table("5S", "5D 5H"), 0).empty());
}

TEST(GenPaiGame, JokersPassOnOrPickASuitFromTheSeed) {
    GameState s = table("7H", "SJ 8S");
    PlayResult r = playCard(s, 0, kSmallJoker);
    EXPECT_TRUE(r.ok && r.smallJoker);
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(s.topCard, id("7H"));
    EXPECT_EQ(s.suit, 1);

    GameState big = table("7H", "BJ 8S");
    std::mt19937 gen(big.seed);
    const int suit = static_cast<int>(gen() & 3u);
    const std::uint32_t seed = (static_cast<std::uint32_t>(gen()) % 2147483647u) | 1u;
    r = playCard(big, 0, kBigJoker);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.chosenSuit, suit);
    EXPECT_EQ(big.suit, suit);
    EXPECT_EQ(big.seed, seed);
    EXPECT_EQ(big.rank, 7);
    EXPECT_EQ(big.topCard, id("7H"));
    // The old rank still follows.
    EXPECT_TRUE(canFollow(big.suit, big.rank, id("7C")));
}

TEST(GenPaiGame, DrawingFromAnEmptyStockEndsTheRoundDead) {
    GameState s = table("7H", "8S", "");
    const auto scores = s.scores;
    const DrawResult d = drawCard(s, 0);
    EXPECT_TRUE(d.ok && d.roundOver);
    EXPECT_EQ(d.card, -1);
    EXPECT_TRUE(s.roundOver && s.dead);
    EXPECT_EQ(s.turn, 0);
    EXPECT_EQ(s.lastAction, kStockEmpty);
    EXPECT_EQ(s.roundWinner, -1);
    EXPECT_EQ(s.scores, scores);
    // Nothing moves until the next round.
    EXPECT_FALSE(drawCard(s, 0).ok);
    EXPECT_FALSE(playCard(s, 0, id("8S")).ok);

    // A draw from a stock that has cards ends the turn with the card in hand.
    GameState drawn = table("7H", "8S", "3C 4C");
    const DrawResult ok = drawCard(drawn, 0);
    EXPECT_TRUE(ok.ok && !ok.roundOver);
    EXPECT_EQ(ok.card, id("4C"));
    EXPECT_EQ(drawn.hands[0], sorted(ids("8S 4C")));
    EXPECT_EQ(drawn.turn, 1);
    // Not this seat's turn.
    EXPECT_FALSE(drawCard(drawn, 0).ok);
}

TEST(GenPaiGame, ScoresTheOtherHandsAndWinsAtTheTarget) {
    // A joker, a K and three one-point cards left: 10 + 5 + 3.
    GameState s = table("7H", "8H");
    s.hands[1] = sorted(ids("BJ KS"));
    s.hands[2] = sorted(ids("3D 4D"));
    s.hands[3] = ids("AC");
    s.scores = {182, 0, 0, 0};
    PlayResult r = playCard(s, 0, id("8H"));
    ASSERT_TRUE(r.ok && r.roundOver);
    EXPECT_EQ(r.points, 18);
    EXPECT_EQ(s.lastPoints, 18);
    EXPECT_EQ(s.scores[0], 200);
    // Exactly the target wins the match; nothing is dealt after it.
    EXPECT_TRUE(r.matchOver);
    EXPECT_EQ(s.matchWinner, 0);
    const GameState before = s;
    nextRound(s);
    EXPECT_EQ(s.round, before.round);
    EXPECT_EQ(s.hands, before.hands);

    // Below the target the next round is dealt with the scores kept.
    GameState going = table("7H", "8H");
    r = playCard(going, 0, id("8H"));
    ASSERT_TRUE(r.roundOver && !r.matchOver);
    const auto scores = going.scores;
    nextRound(going);
    EXPECT_EQ(going.round, 2);
    EXPECT_EQ(going.scores, scores);
    EXPECT_FALSE(going.roundOver);
    EXPECT_EQ(going.hands[0].size(), 5u);
}

TEST(GenPaiGame, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        int seat;
        int kind;  // 0 card, 1 pair
        const char* card;
    };
    const Case cases[] = {
        {"wrong seat", 1, 0, "9C"},
        {"does not follow", 0, 0, "8S"},
        {"not in the hand", 0, 0, "3H"},
        {"pair of one card", 0, 1, "4H"},
        {"pair that does not follow", 0, 1, "8S"},
    };
    for (const Case& c : cases) {
        GameState s = table("7H", "4H 8S +8S", "3C 4C", 2);
        const GameState before = s;
        const PlayResult r = c.kind == 0 ? playCard(s, c.seat, id(c.card)) : playPair(s, c.seat, id(c.card));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.chosenSuit, -1);
        EXPECT_EQ(r.played, 1);
        EXPECT_EQ(s.hands, before.hands) << c.name;
        EXPECT_EQ(s.stock, before.stock) << c.name;
        EXPECT_EQ(s.turn, before.turn) << c.name;
    }
}

TEST(GenPaiGame, TheComputerShedsLowPointCardsFirst) {
    struct Case {
        const char* top;
        const char* hand;
        const char* choice;  // "" draws
    };
    const Case cases[] = {
        {"5D", "QD 9D 2D 5S", "2D"},
        {"5D", "QD 5S", "5S"},
        {"7H", "SJ BJ 3S", "SJ"},
        {"7H", "BJ 3S", "BJ"},
        {"7H", "3S 4C", ""},
    };
    for (const Case& c : cases) {
        const GameState s = table(c.top, c.hand);
        EXPECT_EQ(aiChooseCard(s, 0), *c.choice ? id(c.choice) : -1) << c.top << " with " << c.hand;
    }
    // Two copies of one card: the smaller raw id, whatever the hand order.
    GameState twin = table("5D", "+9D 9D", "3C", 2);
    EXPECT_EQ(aiChooseCard(twin, 0), id("9D"));
    EXPECT_TRUE(discardLess(id("9D"), id("+9D")));
    EXPECT_FALSE(discardLess(id("+9D"), id("9D")));
}

TEST(GenPaiGame, SeededMatchesPlayedByTheComputerEnd) {
    for (int decks : {1, 2}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            GameState s = newGame(decks, seed);
            int played = 1;  // the starter
            int moves = 0;
            while (!s.matchOver && moves < 100000) {
                if (s.roundOver) {
                    nextRound(s);
                    played = 1;
                    continue;
                }
                const int seat = s.turn;
                const int card = aiChooseCard(s, seat);
                if (card < 0) {
                    ASSERT_TRUE(drawCard(s, seat).ok);
                } else {
                    ASSERT_TRUE(playCard(s, seat, card).ok) << "seed " << seed;
                    ++played;
                }
                ASSERT_EQ(cardsIn(s) + played, decks == 1 ? 54 : 108);
                ++moves;
            }
            ASSERT_TRUE(s.matchOver) << "decks " << decks << " seed " << seed;
            EXPECT_GE(s.scores[s.matchWinner], s.target);
        }
    }
}

}  // namespace genpai::game_test
