// GenHua: the deal and its opening card, the follow rule (next rank, next
// suit, jokers), big jokers and passes, refusals, the computer's card with
// two decks, follow targets and card texts, and a seeded soak of whole games.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/genhua/genhua_game.h"
#include "support/card_text.h"

namespace genhua::game_test {

int id(const std::string& t) { return testcards::deckCard(t); }

// Cards in card order.
std::vector<int> ids(const std::string& text) {
    std::vector<int> out = testcards::deckCards(text);
    std::sort(out.begin(), out.end(), cardLess);
    return out;
}

// Seat `seat` to act on `follow` with the given hand; every other seat holds
// a few unrelated cards.
GameState table(const std::string& follow, const std::string& hand, int seat = 1, int decks = 1) {
    GameState s;
    s.decks = decks;
    for (auto& h : s.hands) h = ids("9C 10C");
    s.hands[seat] = ids(hand);
    s.turn = seat;
    s.follow = follow.empty() ? -1 : normalise(id(follow));
    s.lastPlayer = s.tableSeat = follow.empty() ? -1 : (seat + 3) % 4;
    return s;
}

int handTotal(const GameState& s) {
    int n = 0;
    for (const auto& h : s.hands) n += static_cast<int>(h.size());
    return n;
}

int copiesOfOpening(const GameState& s) {
    int n = 0;
    for (const auto& h : s.hands)
        n += static_cast<int>(std::count_if(h.begin(), h.end(), [](int c) { return normalise(c) == kOpeningCard; }));
    return n;
}

TEST(GenHuaGame, TheOpeningTwoIsAlwaysDealtAndPlayedFirst) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        for (int decks : {1, 2}) {
            const GameState s = newGame(decks, seed);
            SCOPED_TRACE("seed " + std::to_string(seed) + " decks " + std::to_string(decks));
            ASSERT_EQ(s.decks, decks);
            // 13 each of one deck (two cards stay out), 27 each of two; the
            // opener has given up one two of suit 0.
            ASSERT_EQ(handTotal(s), decks == 1 ? 51 : 107);
            for (int seat = 0; seat < 4; ++seat) {
                const int expected = decks == 1 ? 13 : 27;
                EXPECT_EQ(static_cast<int>(s.hands[seat].size()), seat == s.lastPlayer ? expected - 1 : expected);
                EXPECT_TRUE(std::is_sorted(s.hands[seat].begin(), s.hands[seat].end(), cardLess));
            }
            EXPECT_EQ(copiesOfOpening(s), decks - 1);
            EXPECT_EQ(s.follow, kOpeningCard);
            EXPECT_EQ(s.tableSeat, s.lastPlayer);
            EXPECT_EQ(s.turn, (s.lastPlayer + 1) % 4);
            EXPECT_EQ(s.passCount, 0);
            EXPECT_EQ(s.lastPasser, -1);
            EXPECT_FALSE(s.over);
        }
    }
}

TEST(GenHuaGame, OneSeedGivesOneDealAndOpener) {
    for (int decks : {1, 2}) {
        const GameState a = newGame(decks, 77), b = newGame(decks, 77), c = newGame(decks, 78);
        EXPECT_EQ(a.hands, b.hands);
        EXPECT_EQ(a.lastPlayer, b.lastPlayer);
        EXPECT_NE(a.hands, c.hands);
    }
    // Seed 0 plays as seed 1; any deck count from two up is two decks.
    EXPECT_EQ(newGame(1, 0).hands, newGame(1, 1).hands);
    EXPECT_EQ(newGame(5, 9).hands, newGame(2, 9).hands);
    EXPECT_EQ(newGame(0, 9).decks, 1);
}

TEST(GenHuaGame, FollowsTheNextRankOrTheNextSuit) {
    struct Case {
        const char* follow;
        const char* hand;
        const char* legal;
    };
    const Case cases[] = {
        // Ranks run 3 ... K, A, 2, 3 round.
        {"AD", "2D 3D AC KD", "2D AC"},
        {"2D", "3D 4D 2C 2H", "3D 2C"},
        {"KH", "AH QH KS KC", "AH KS"},
        // Suits run 0 -> 3 -> 1 -> 2 -> 0: after suit 2 comes suit 0.
        {"7S", "7D 8S 7H 7C", "7D 8S"},
        {"7C", "7H 7S 8C", "7H 8C"},
        // Jokers only without a suited card; after a small joker only a big one.
        {"7S", "7D SJ BJ", "7D"},
        {"7S", "9H SJ BJ", "SJ BJ"},
        {"SJ", "3D SJ BJ", "BJ"},
        {"SJ", "3D 8S", ""},
        {"BJ", "BJ SJ 3D", ""},
        // A free lead takes any ordinary card, jokers only from a hand of jokers.
        {"", "SJ 5H BJ 3D", "3D 5H"},
        {"", "BJ SJ", "SJ BJ"},
        // Two decks: both copies follow, in raw order.
        {"6S", "+7S 7S 9H", "7S +7S"},
    };
    for (const Case& c : cases) {
        const GameState s = table(c.follow, c.hand, 1, 2);
        const std::vector<int> legal = ids(c.legal);
        EXPECT_EQ(legalCards(s, 1), legal) << c.follow << " with " << c.hand;
        for (int card : s.hands[1])
            EXPECT_EQ(isLegal(s, 1, card), std::find(legal.begin(), legal.end(), card) != legal.end());
    }
    EXPECT_TRUE(legalCards(table("7S", "7D"), 4).empty());
    EXPECT_TRUE(legalCards(table("7S", "7D"), -1).empty());
}

TEST(GenHuaGame, ABigJokerLeadsAgainUnlessItIsTheLastCard) {
    GameState s = table("SJ", "BJ 3D");
    PlayResult r = playCard(s, 1, id("BJ"));
    EXPECT_TRUE(r.ok && r.bigJokerLead && !r.over);
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(s.follow, -1);
    EXPECT_EQ(s.tableSeat, 1);
    // A free lead cannot be passed.
    const GameState before = s;
    EXPECT_FALSE(pass(s, 1).ok);
    EXPECT_EQ(s.turn, before.turn);
    EXPECT_EQ(s.passCount, before.passCount);

    GameState last = table("SJ", "BJ");
    r = playCard(last, 1, id("BJ"));
    EXPECT_TRUE(r.ok && r.over && !r.bigJokerLead);
    EXPECT_TRUE(last.over);
    EXPECT_EQ(last.winner, 1);
    EXPECT_EQ(last.turn, 1);
    // Nothing moves once over.
    EXPECT_FALSE(pass(last, 1).ok);
    EXPECT_FALSE(playCard(last, 2, id("9C")).ok);
}

TEST(GenHuaGame, ThreePassesGiveTheLeadBackToTheLastPlayer) {
    GameState s = table("6D", "7D 8D", 1);
    ASSERT_TRUE(playCard(s, 1, id("7D")).ok);
    ASSERT_EQ(s.turn, 2);
    // Seat 2 holds 9C 10C: it could not follow anyway; seat 3 passes too; seat 0
    // gets the third.
    PassResult p = pass(s, 2);
    EXPECT_TRUE(p.ok && !p.cleared);
    EXPECT_EQ(s.lastPasser, 2);
    p = pass(s, 3);
    EXPECT_TRUE(p.ok && !p.cleared);
    EXPECT_EQ(s.passCount, 2);
    p = pass(s, 0);
    EXPECT_TRUE(p.ok && p.cleared);
    EXPECT_EQ(p.leader, 1);
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(s.follow, -1);
    EXPECT_EQ(s.passCount, 0);
    EXPECT_EQ(s.tableSeat, -1);
    EXPECT_EQ(s.lastPasser, -1);

    // A seat may pass while holding a legal card.
    GameState holding = table("6D", "7D 8D");
    EXPECT_TRUE(pass(holding, 1).ok);
}

TEST(GenHuaGame, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        int seat;
        const char* card;  // "" for a pass
    };
    const Case cases[] = {
        {"wrong seat plays", 2, "9C"},
        {"card that does not follow", 1, "9H"},
        {"card not in the hand", 1, "+7D"},
        {"wrong seat passes", 0, ""},
    };
    for (const Case& c : cases) {
        GameState s = table("6D", "7D 9H");
        const GameState before = s;
        const bool ok = *c.card ? playCard(s, c.seat, id(c.card)).ok : pass(s, c.seat).ok;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(s.hands, before.hands) << c.name;
        EXPECT_EQ(s.turn, before.turn) << c.name;
        EXPECT_EQ(s.follow, before.follow) << c.name;
        EXPECT_EQ(s.passCount, before.passCount) << c.name;
    }
}

TEST(GenHuaGame, TheComputerPlaysItsLowestFollowAndNeverPassesWithOne) {
    struct Case {
        const char* follow;
        const char* hand;
        const char* choice;  // "" passes
    };
    const Case cases[] = {
        {"6S", "+7S 7S 6H", "7S"},  // the smaller raw id of two copies
        {"6S", "7S 6D BJ", "6D"},   // suit 0 orders first
        {"9H", "SJ BJ 4C", "SJ"},   // small joker before big
        {"SJ", "3D 4D", ""},
        {"", "SJ KS 5C", "5C"},
    };
    for (const Case& c : cases) {
        const GameState s = table(c.follow, c.hand, 1, 2);
        EXPECT_EQ(aiChooseCard(s, 1), *c.choice ? id(c.choice) : -1) << c.follow << " with " << c.hand;
    }
}

TEST(GenHuaGame, FollowTargetsAndNames) {
    const std::array<SuitRank, 2> afterTwo = followTargets(id("2S"));
    EXPECT_EQ(afterTwo[0].suit, 2);
    EXPECT_EQ(afterTwo[0].rank, 3);
    EXPECT_EQ(afterTwo[1].suit, 0);
    EXPECT_EQ(afterTwo[1].rank, 15);
    const std::array<SuitRank, 2> afterAce = followTargets(id("+AD"));
    EXPECT_EQ(afterAce[0].rank, 15);
    EXPECT_EQ(afterAce[1].suit, 3);
    EXPECT_EQ(afterAce[1].rank, 14);
    for (int none : {-1, kSmallJoker, kBigJoker + 54}) {
        const auto t = followTargets(none);
        EXPECT_EQ(t[0].suit, -1);
        EXPECT_EQ(t[1].rank, -1);
    }
    EXPECT_EQ(cardName(id("2S")), "♠2");
    EXPECT_EQ(cardName(id("+10H")), "♥10");
    EXPECT_EQ(cardName(kBigJoker), cards::jokerLabel(kBigJoker));
    // Second-deck ids draw as their twins; the big joker of either deck alike.
    EXPECT_EQ(cardGlyph(66), cardGlyph(12));
    EXPECT_EQ(cardGlyph(107), cardGlyph(53));
    EXPECT_NE(cardGlyph(107), cards::cardGlyph(107));
    EXPECT_EQ(cardGlyph(12), cards::cardGlyph(12));
}

TEST(GenHuaGame, SeededGamesPlayedByTheComputerEndWithCardsConserved) {
    for (int decks : {1, 2}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            GameState s = newGame(decks, seed);
            int played = 1;  // the opening card
            int moves = 0;
            while (!s.over && moves < 1000) {
                const int seat = s.turn;
                const int card = aiChooseCard(s, seat);
                if (card < 0) {
                    ASSERT_TRUE(pass(s, seat).ok) << "seed " << seed;
                } else {
                    ASSERT_TRUE(playCard(s, seat, card).ok) << "seed " << seed;
                    ++played;
                }
                ASSERT_EQ(handTotal(s) + played, dealtCount(decks));
                ++moves;
            }
            ASSERT_TRUE(s.over) << "seed " << seed;
            EXPECT_TRUE(s.hands[s.winner].empty());
        }
    }
}

}  // namespace genhua::game_test
