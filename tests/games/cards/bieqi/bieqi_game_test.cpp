// BieQi: the deal, the opening, legal cards and joker placements, asking for
// cards, the end and its result table, the computer's choices, and a soak of
// seeded games played by the computer on every seat.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/cards/bieqi/bieqi_game.h"

// Named per file: the test sources are compiled in unity batches.
namespace bieqi::game_test {

enum Suit { D = 0, H = 1, S = 2, C = 3 };
constexpr int kSmall = 52;
constexpr int kBig = 53;
// Natural rank 1..13 (A..K) in suit s.
int nat(int natural, int s) { return cardAt(s, natural); }

// A game in play with spades opened at the seven and the given hands.
Game afterOpening(std::array<std::vector<int>, 3> hands, int turn) {
    Game g;
    g.hands = std::move(hands);
    g.phase = "play";
    g.opener = 0;
    extendChain(g, S, 7);
    g.turn = turn;
    return g;
}

// A card's natural rank runs from the ace (1) to the king (13); ids are the
// card table's (rank 3 first in a suit, the ace 14, the two 15).
TEST(BieQiGame, NaturalRanksFromAceToKing) {
    const std::pair<int, int> cases[] = {{0, 3}, {8, 11}, {10, 13}, {11, 1}, {12, 2}, {2 * 13 + 4, 7}, {52, 0}, {53, 0}};
    for (const auto& [card, natural] : cases) EXPECT_EQ(naturalRank(card), natural) << card;
    for (int suit = 0; suit < 4; ++suit)
        for (int natural = 1; natural <= 13; ++natural) EXPECT_EQ(naturalRank(cardAt(suit, natural)), natural);
    EXPECT_EQ(cardAt(2, 7), spadeSeven());
    EXPECT_EQ(cardAt(2, 14), -1);
    EXPECT_EQ(cardAt(4, 1), -1);
}

TEST(BieQiGame, DealAndOpening) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        Game g(seed);
        std::set<int> all;
        for (const auto& h : g.hands) {
            EXPECT_EQ(h.size(), 18u);
            all.insert(h.begin(), h.end());
        }
        EXPECT_EQ(all.size(), 54u);
        ASSERT_GE(g.opener, 0);
        EXPECT_EQ(g.turn, g.opener);
        EXPECT_EQ(legalMoves(g, g.opener), (std::vector<int>{spadeSeven()}));
        EXPECT_TRUE(legalMoves(g, (g.opener + 1) % 3).empty());
        EXPECT_FALSE(canRequest(g, g.opener));
        EXPECT_EQ(giveCard(g, g.opener, g.hands[(g.opener + 1) % 3][0]).reason, "over");
        EXPECT_EQ(playCard(g, g.opener, Move{1, nat(7, H)}).reason, "opening");
        EXPECT_EQ(playCard(g, (g.opener + 1) % 3, Move{1, spadeSeven()}).reason, "turn");
        ASSERT_TRUE(playCard(g, g.opener, Move{1, spadeSeven()}).ok);
        EXPECT_EQ(g.phase, "play");
        EXPECT_TRUE(g.suitOpen[S]);
        EXPECT_EQ(g.turn, (g.opener + 1) % 3);
        EXPECT_EQ(newGame(seed).hands, Game(seed).hands);
    }
}

TEST(BieQiGame, LegalCardsAndJokerPlacements) {
    Game g = afterOpening({std::vector<int>{nat(6, S), nat(8, S), nat(7, H), nat(9, S), nat(1, C), kSmall},
                           {nat(5, C)}, {nat(13, H)}},
                          0);
    EXPECT_EQ(legalMoves(g, 0), (std::vector<int>{nat(6, S), nat(8, S), nat(7, H)}));
    // A joker only takes the 6 or the 8 of spades: never a seven, never a closed suit.
    const std::vector<Move> jm = jokerMoves(g, 0);
    ASSERT_EQ(jm.size(), 2u);
    EXPECT_EQ(jm[0].covers, nat(6, S));
    EXPECT_EQ(jm[1].covers, nat(8, S));
    EXPECT_TRUE(jokerMoves(g, 1).empty());

    // Covering the 8 of spades that the mover holds itself is legal; the 8 is then dead.
    ASSERT_TRUE(playCard(g, 0, jm[1]).ok);
    EXPECT_TRUE(g.covered[nat(8, S)]);
    EXPECT_EQ(g.chainHigh[S], 8);
    g.turn = 0;
    EXPECT_EQ(legalMoves(g, 0), (std::vector<int>{nat(6, S), nat(7, H), nat(9, S)}));
    EXPECT_EQ(playCard(g, 0, Move{1, nat(8, S)}).reason, "move");
    EXPECT_EQ(playCard(g, 0, Move{1, nat(1, C)}).reason, "move");
    EXPECT_EQ(playCard(g, 0, Move{2, -1, kSmall, S, 9, nat(9, S)}).reason, "move");  // the joker is gone

    // Ends: an ace needs a 2 at the low end, a king a queen at the high end.
    g.chainLow[S] = 2;
    g.chainHigh[S] = 13;
    g.hands[0] = {nat(1, S), kBig};
    EXPECT_EQ(legalMoves(g, 0), (std::vector<int>{nat(1, S)}));
    g.chainLow[S] = 1;
    EXPECT_TRUE(jokerMoves(g, 0).empty());  // nothing past A or K
}

TEST(BieQiGame, AskingForACard) {
    Game g = afterOpening({std::vector<int>{nat(2, C), nat(7, H)}, {}, {nat(3, D), nat(9, D)}}, 0);
    ASSERT_TRUE(canRequest(g, 0));
    EXPECT_EQ(giveCard(g, 0, nat(2, C)).reason, "cards");  // seat 2 gives, seat 1 is empty
    const MoveResult r = giveCard(g, 0, nat(9, D));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.seat, 2);
    EXPECT_EQ(g.turn, 2);  // the giver acts next
    EXPECT_EQ(g.hands[0], (std::vector<int>{nat(2, C), nat(7, H), nat(9, D)}));
    // The giver's last card: it finishes and the turn moves on from it.
    g.turn = 0;
    ASSERT_TRUE(giveCard(g, 0, nat(3, D)).ok);
    EXPECT_EQ(g.finishOrder, (std::vector<int>{2}));
    EXPECT_EQ(g.turn, 0);
    EXPECT_FALSE(canRequest(g, 0));
    EXPECT_EQ(giveCard(g, 0, nat(3, D)).reason, "noTarget");
    EXPECT_FALSE(g.over);  // the 7 of hearts can still be laid

    // A hand-over after which nobody can lay a card ends the game.
    Game end = afterOpening({std::vector<int>{nat(2, C)}, {nat(9, D)}, {nat(3, D)}}, 0);
    ASSERT_TRUE(giveCard(end, 0, nat(9, D)).ok);
    EXPECT_TRUE(end.over);
    EXPECT_EQ(end.phase, "over");
}

TEST(BieQiGame, ResultTable) {
    struct Case {
        std::array<int, 3> counts;
        std::vector<int> finished;
        std::array<bool, 3> winner;
        std::array<bool, 3> loser;
        bool shared;
    };
    const Case cases[] = {
        {{3, 3, 5}, {}, {true, true, false}, {false, false, true}, true},
        {{4, 4, 4}, {}, {true, true, true}, {true, true, true}, true},
        {{0, 0, 0}, {2, 0, 1}, {false, false, true}, {false, true, false}, false},
        {{0, 0, 6}, {1, 0}, {false, true, false}, {false, false, true}, false},
        {{2, 5, 5}, {}, {true, false, false}, {false, true, true}, false},
    };
    for (const Case& c : cases) {
        Game g;
        for (int s = 0; s < 3; ++s) g.hands[s].assign(static_cast<size_t>(c.counts[s]), 0);
        g.finishOrder = c.finished;
        const RoundResult r = computeResult(g);
        EXPECT_EQ(r.winner, c.winner) << c.counts[0] << c.counts[1] << c.counts[2];
        EXPECT_EQ(r.loser, c.loser) << c.counts[0] << c.counts[1] << c.counts[2];
        EXPECT_EQ(r.sharedWin, c.shared);
        EXPECT_EQ(r.humanWon, c.winner[0]);
    }
}

TEST(BieQiAi, MoveChoiceByTier) {
    Game g = afterOpening({std::vector<int>{nat(7, H), nat(9, S)}, {nat(8, S)}, {nat(1, D)}}, 0);
    g.chainHigh[S] = 8;
    EXPECT_EQ(aiChooseMove(g, 0, 2).card, nat(9, S));  // a new suit is opened last
    g.hands[0] = {nat(7, H)};
    EXPECT_EQ(aiChooseMove(g, 0, 2).card, nat(7, H));

    // A joker can only stand for a card at a free end, and a card of one's
    // own there is legal itself: every tier lays the card, not the joker.
    Game j = afterOpening({std::vector<int>{nat(5, C), kSmall}, {nat(9, H)}, {nat(2, D)}}, 0);
    extendChain(j, C, 6);
    extendChain(j, C, 13);
    for (int tier = 1; tier <= 4; ++tier) EXPECT_EQ(aiChooseMove(j, 0, tier).card, nat(5, C)) << tier;
    // No legal card: the joker goes on the first free end (spades before
    // clubs, low end first), which covers an opponent's card, at every tier.
    j.hands[0] = {kSmall, nat(2, D)};
    j.hands[1] = {nat(5, C), nat(9, H)};
    j.hands[2] = {nat(6, S), nat(8, S)};
    for (int tier = 1; tier <= 4; ++tier) {
        const Move m = aiChooseMove(j, 0, tier);
        EXPECT_EQ(m.kind, 2) << tier;
        EXPECT_EQ(m.covers, nat(6, S)) << tier;
    }
    // Nothing to lay and no joker: ask.
    j.hands[0] = {nat(2, D)};
    EXPECT_EQ(aiChooseMove(j, 0, 3).kind, 0);
}

TEST(BieQiAi, HandOverChoice) {
    Game g = afterOpening({std::vector<int>{nat(13, H), nat(12, D), nat(3, C)}, {}, {}}, 1);
    g.covered[nat(3, C)] = true;
    EXPECT_EQ(aiChooseGive(g, 0), nat(3, C));  // a card nobody can play goes first
    g.covered[nat(3, C)] = false;
    g.hands[0] = {nat(12, H), nat(13, D)};     // alike scores: the higher natural rank
    EXPECT_EQ(aiChooseGive(g, 0), nat(13, D));
    g.hands[0] = {kSmall, kBig};               // jokers only, neither usable: the first
    EXPECT_EQ(aiChooseGive(g, 0), kSmall);
    g.hands[0] = {};
    EXPECT_EQ(aiChooseGive(g, 0), -1);

    // The reasoning goes to the log the caller gives, never to the console.
    g.hands[0] = {nat(9, H), nat(6, S)};
    std::vector<std::string> lines;
    ::testing::internal::CaptureStderr();
    const int given = aiChooseGive(g, 0, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(aiChooseGive(g, 0), given);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(given, nat(9, H));
    EXPECT_EQ(lines, std::vector<std::string>{"[bieqi-give] bieqi::aiChooseGive giver=0 hand=♥9:40 ♠6:5 => ♥9\n"});
}

// Whole games with the computer on every seat; the asked seat's giver uses the
// hand-over choice. Every move is accepted and no card is lost.
TEST(BieQiSoak, SeededGamesEnd) {
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        Game g(seed);
        int laid = 0;
        int steps = 0;
        while (!g.over && steps++ < 2000) {
            const int seat = g.turn;
            const Move m = aiChooseMove(g, seat, static_cast<int>(seed % 4) + 1);
            MoveResult r;
            if (m.kind == 0) {
                ASSERT_TRUE(canRequest(g, seat)) << "seed " << seed;
                const int giver = nextSeatWithCards(g, nextSeat(seat));
                r = giveCard(g, seat, aiChooseGive(g, giver));
            } else {
                r = playCard(g, seat, m);
                ++laid;
            }
            ASSERT_TRUE(r.ok) << "seed " << seed << " " << r.reason;
            size_t held = 0;
            for (const auto& h : g.hands) held += h.size();
            ASSERT_EQ(held + static_cast<size_t>(laid), 54u) << "seed " << seed;
            if (!g.over) {
                ASSERT_FALSE(g.hands[g.turn].empty());
            }
        }
        ASSERT_TRUE(g.over) << "seed " << seed;
        EXPECT_TRUE(g.result.winner[0] || g.result.winner[1] || g.result.winner[2]);
    }
}

}  // namespace bieqi::game_test
