// 510K match: the deal and its leader, passes and trick taking, the round end
// with bonus and hand penalty, the match end, and the seeded rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/cards/fivetenk/fivetenk_ai.h"
#include "games/cards/fivetenk/fivetenk_game.h"
#include "games/engine.h"
#include "fivetenk_cards.h"

// Inside the engine namespace: the test suites are compiled in unity batches.
namespace fivetenk {
namespace {

using fivetenk_test::ids;

// A running round with the given hands; seat `turn` to act, nothing played.
Game table(const std::string& h0, const std::string& h1, const std::string& h2, int turn = 0) {
    // Fields not set here keep their defaults, so no combination lies on the table and the seat to
    // act must lead. Setting `leader` to the same seat as `turn` keeps the two consistent.
    Game g;
    g.seats[0].hand = ids(h0);
    g.seats[1].hand = ids(h1);
    g.seats[2].hand = ids(h2);
    g.turn = turn;
    g.leader = turn;
    return g;
}

// Gives one card per word, not just one card: `one("8 8 8 3")` gives four. The same text gives the
// same ids again, which is why a play written this way matches the cards dealt by `table`.
std::vector<int> one(const std::string& word) { return ids(word); }

// Plays every seat by the computer player until the round ends.
void playRoundOut(Game& g, int tier) {
    // The guard ends the loop if the computer player stops making progress. An empty choice stands
    // for a pass, so a seat that must lead has to get cards back or the assertion below fails.
    for (int guard = 0; guard < 2000 && !g.roundOver; ++guard) {
        const auto cards = aiChoosePlay(g, g.turn, tier);
        const MoveResult r = cards.empty() ? pass(g, g.turn) : playCards(g, g.turn, cards);
        // A fatal assertion returns from this helper alone, and the calling test goes on after it.
        ASSERT_TRUE(r.ok) << r.reason;
    }
    // Also reached when the guard runs out, so an endless round shows up here.
    ASSERT_TRUE(g.roundOver);
}

TEST(FiveTenKGame, SeededDealRepeatsAndHoldsTheWholeDeck) {
    const Game a = newGameSeeded(42, 100);
    const Game b = newGameSeeded(42, 100);
    std::set<int> all;
    // The hands hold 18 + 17 + 17 = 52 cards. With 52 distinct ids from 0 to 51 in the set, no
    // card can be missing or dealt twice.
    for (int s = 0; s < kSeats; ++s) {
        EXPECT_EQ(a.seats[s].hand, b.seats[s].hand);
        all.insert(a.seats[s].hand.begin(), a.seats[s].hand.end());
        EXPECT_EQ(a.seats[s].hand.size(), s == a.leader ? 18u : 17u);
    }
    EXPECT_EQ(all.size(), 52u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), 51);
    EXPECT_EQ(a.turn, a.leader);
    // The turned card stays at the front of the leader's hand, so hands are kept in deal order and
    // not sorted.
    EXPECT_EQ(a.seats[a.leader].hand.front(), a.firstCard);
    EXPECT_EQ(a.dealer, 0);
    // Seed 0 deals the same as seed 1, while 2 and 3 must differ. A target of zero or less falls
    // back to 100.
    EXPECT_EQ(newGameSeeded(0, 100).seats[0].hand, newGameSeeded(1, 100).seats[0].hand);
    EXPECT_NE(newGameSeeded(2, 100).seats[0].hand, newGameSeeded(3, 100).seats[0].hand);
    EXPECT_EQ(newGameSeeded(5, 0).targetScore, 100);
    EXPECT_EQ(newGameSeeded(5, -3).targetScore, 100);
    EXPECT_EQ(newGameSeeded(5, 60).targetScore, 60);
}

TEST(FiveTenKGame, TurnedCardCountsOffTheLeader) {
    struct Case {
        const char* card;
        int countValue;
        int leader;
    };
    // Counting starts with seat 0 as one, so the leader is (count - 1) % 3: a queen counts 12, and
    // 11 % 3 gives seat 2; a king counts 13, and 12 % 3 gives seat 0.
    const Case cases[] = {{"A", 1, 0}, {"2", 2, 1}, {"3", 3, 2}, {"4", 4, 0}, {"K", 13, 0}, {"Q", 12, 2}};
    for (const Case& c : cases) {
        std::vector<int> deck;
        const int turned = ids(c.card)[0];
        for (int i = 0; i < 52; ++i) {
            if (i != turned) deck.push_back(i);
        }
        // The deck is dealt from its back, so the card pushed last is the one that gets turned.
        deck.push_back(turned);
        const Game g = initGame(deck, 100, 0);
        EXPECT_EQ(g.firstCard, turned) << c.card;
        EXPECT_EQ(g.countValue, c.countValue) << c.card;
        EXPECT_EQ(g.leader, c.leader) << c.card;
        EXPECT_EQ(g.seats[c.leader].hand.size(), 18u) << c.card;
        EXPECT_EQ(g.seats[c.leader].hand.front(), turned) << c.card;
    }
}

TEST(FiveTenKGame, RefusalsChangeNothing) {
    Game g = table("3 4 8 8 8 9 J", "6 7", "Q K");
    const Game before = g;
    EXPECT_EQ(pass(g, 0).reason, "leadRequired");
    EXPECT_EQ(pass(g, 1).reason, "turn");
    EXPECT_EQ(playCards(g, 1, one("6")).reason, "turn");
    EXPECT_EQ(playCards(g, 0, one("5")).reason, "cards");
    EXPECT_EQ(playCards(g, 0, {}).reason, "combo");
    EXPECT_EQ(playCards(g, 0, one("3 4")).reason, "combo");
    // A single id given twice is refused as a combination, before it could pass for a pair of
    // threes.
    EXPECT_EQ(playCards(g, 0, {ids("3")[0], ids("3")[0]}).reason, "combo");
    // A triple with one card is legal only as the play that empties the hand; here 3 of the 7
    // cards would remain.
    EXPECT_EQ(playCards(g, 0, one("8 8 8 3")).reason, "tripleOneFinish");
    EXPECT_EQ(g.turn, before.turn);
    EXPECT_EQ(g.seats[0].hand, before.seats[0].hand);
    EXPECT_EQ(g.passCount, 0);
    EXPECT_TRUE(g.roundPlayed.empty());

    ASSERT_TRUE(playCards(g, 0, one("9")).ok);
    // After the 9 is led, a refused 7 leaves seat 1 to act, so its pass still counts. That pass
    // moves the turn on, and a second one is refused without raising `passCount`.
    EXPECT_EQ(playCards(g, 1, one("7")).reason, "beat");
    EXPECT_TRUE(pass(g, 1).ok);
    EXPECT_EQ(g.passCount, 1);
    EXPECT_EQ(pass(g, 1).reason, "turn");
    EXPECT_EQ(g.passCount, 1);
}

TEST(FiveTenKGame, FinishOnlyPlays) {
    // Two triples with two loose cards instead of four may only be the last play. The extra 6
    // would stay in hand, so it is refused here and accepted below without it.
    Game thin = table("3 3 3 4 4 4 9 J 6", "7", "8");
    EXPECT_EQ(playCards(thin, 0, one("3 3 3 4 4 4 9 J")).reason, "thinFinish");
    Game thinOut = table("3 3 3 4 4 4 9 J", "7", "8");
    EXPECT_TRUE(playCards(thinOut, 0, one("3 3 3 4 4 4 9 J")).seatFinished);
    Game tripleOut = table("8 8 8 4", "7", "9");
    const MoveResult r = playCards(tripleOut, 0, one("8 8 8 4"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.seatFinished);
    EXPECT_EQ(tripleOut.seats[0].place, 1);
    EXPECT_EQ(tripleOut.turn, 1);
}

TEST(FiveTenKGame, TwoPassesCloseATrickForItsLastPlayer) {
    // The king is worth 10 points. With three seats in play, the two others must pass before the
    // trick closes and the lead returns to its taker.
    Game g = table("K 3 4", "6 7", "8 9");
    ASSERT_TRUE(playCards(g, 0, one("K")).ok);
    const MoveResult first = pass(g, 1);
    EXPECT_TRUE(first.ok);
    EXPECT_FALSE(first.trickTaken);
    const MoveResult second = pass(g, 2);
    EXPECT_TRUE(second.trickTaken);
    EXPECT_EQ(second.trickWinner, 0);
    EXPECT_EQ(second.trickPoints, 10);
    EXPECT_EQ(g.seats[0].score, 10);
    EXPECT_EQ(g.seats[0].lastTrick, one("K"));
    EXPECT_EQ(g.turn, 0);
    // The closed trick has to be cleared completely; a leftover combination would force the taker
    // to beat its own play instead of leading freely.
    EXPECT_EQ(g.current.type, None);
    EXPECT_EQ(g.lastPlayer, -1);
    EXPECT_EQ(g.trickCount, 1);
    EXPECT_TRUE(g.trickCards.empty());
}

TEST(FiveTenKGame, TrickOfASeatThatWentOutNeedsEveryoneToPass) {
    // Seat 1 goes out with its only card while two seats still hold cards, so the round runs on.
    // Both of them must pass, because the taker can no longer act.
    Game g = table("3 4 6", "10", "7 8 9", 1);
    const MoveResult out = playCards(g, 1, one("10"));
    EXPECT_TRUE(out.seatFinished);
    EXPECT_FALSE(out.roundEnded);
    EXPECT_EQ(g.turn, 2);
    EXPECT_FALSE(pass(g, 2).trickTaken);  // seat 1 does not answer
    EXPECT_EQ(g.turn, 0);
    const MoveResult closed = pass(g, 0);
    EXPECT_TRUE(closed.trickTaken);
    EXPECT_EQ(closed.trickWinner, 1);
    EXPECT_EQ(g.seats[1].score, 10);
    EXPECT_EQ(g.turn, 2);  // the lead passes on from the finished taker
}

TEST(FiveTenKGame, RoundEndScoresBonusPenaltyAndOpenTrick) {
    Game h = table("K 5 3", "10h", "9 10d", 1);
    // The 7 from before shows that trick points are added to the score: the king later makes it 7
    // + 10 = 17.
    h.seats[0].score = 7;
    ASSERT_TRUE(playCards(h, 1, ids("10h")).ok);  // seat 1 goes out first
    ASSERT_TRUE(pass(h, 2).ok);
    ASSERT_TRUE(pass(h, 0).trickTaken);           // seat 1 keeps its 10
    ASSERT_TRUE(playCards(h, 2, one("9")).ok);
    ASSERT_TRUE(playCards(h, 0, one("K")).ok);
    ASSERT_TRUE(pass(h, 2).trickTaken);           // two seats left: one pass
    EXPECT_EQ(h.seats[0].score, 17);
    ASSERT_EQ(h.turn, 0);
    ASSERT_TRUE(playCards(h, 0, one("3")).ok);
    // Once seat 2 is out, only seat 0 holds cards, so the round ends at once and the open trick of
    // 3 and 10d goes to seat 2 without any pass.
    const MoveResult last = playCards(h, 2, ids("10d"));
    ASSERT_TRUE(last.ok);
    EXPECT_TRUE(last.roundEnded);
    EXPECT_TRUE(h.roundOver);
    EXPECT_EQ(h.seats[2].score, 10);       // the open trick, nobody passed
    EXPECT_EQ(h.seats[1].score, 10 + 20);  // first out
    EXPECT_EQ(h.seats[0].score, 17 - 5);   // the 5 left in hand
    EXPECT_EQ(h.seats[0].handPenalty, 5);
    EXPECT_EQ(h.seats[0].hand, one("5"));
    EXPECT_EQ(h.roundWinner, 1);
    EXPECT_EQ(h.roundSecond, 2);
    EXPECT_EQ(h.roundLast, 0);
    EXPECT_EQ(h.roundLastPenalty, 5);
    EXPECT_EQ((std::vector<int>{h.seats[0].place, h.seats[1].place, h.seats[2].place}),
              (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(pass(h, 0).reason, "over");
    EXPECT_EQ(playCards(h, 0, one("5")).reason, "over");
}

TEST(FiveTenKGame, MatchEndAndResultKey) {
    struct Case {
        int before[3];  // seat 0 and 1 go out in that order; seat 2 holds a 3
        bool over;
        int winner;
        const char* key;
    };
    const Case cases[] = {
        {{85, 98, 30}, true, 0, "win"},     // 105, 98, 30
        {{90, 110, 20}, true, -1, "win"},   // 110, 110, 20: a shared top
        {{79, 60, 40}, false, -1, ""},      // 99, 60, 40
        {{0, 120, 10}, true, 1, "lose"},
        {{90, 90, 120}, true, 2, "lose"},   // 110, 90, 120
    };
    // Seat 0 gains the 20 for going out first and the 3 costs seat 2 nothing. Reaching 100 does
    // not decide the winner: 90 + 20 = 110 still loses to 120. A shared top has no single winner
    // (-1), yet counts as a win for seat 0.
    for (const Case& c : cases) {
        Game g = table("", "", "3");
        for (int s = 0; s < kSeats; ++s) g.seats[s].score = c.before[s];
        // `endRound` is called directly, so the order and the flags that normal play would have
        // set are filled in by hand.
        g.finishOrder = {0, 1};
        g.seats[0].finished = g.seats[1].finished = true;
        endRound(g);
        EXPECT_EQ(g.matchOver, c.over) << c.before[0];
        EXPECT_EQ(g.matchWinner, c.winner) << c.before[0];
        EXPECT_EQ(resultKey(g), c.key) << c.before[0];
        EXPECT_EQ(nextRound(g), !c.over) << c.before[0];
    }
}

TEST(FiveTenKGame, NextRoundIsLedByTheFirstOut) {
    // The target of 1000 is out of reach for one round, so the match cannot end before `nextRound`
    // is called.
    Game g = newGameSeeded(9, 1000);
    EXPECT_FALSE(nextRound(g));  // the round still runs
    playRoundOut(g, 2);
    const int first = g.finishOrder.front();
    ASSERT_TRUE(nextRound(g));
    EXPECT_EQ(g.roundNumber, 2);
    EXPECT_EQ(g.leader, first);
    EXPECT_EQ(g.turn, first);
    // Later rounds turn no card to find the leader, so the turned card, its count and the dealer
    // are reset to their empty values.
    EXPECT_EQ(g.firstCard, -1);
    EXPECT_EQ(g.countValue, 0);
    EXPECT_EQ(g.dealer, -1);
    EXPECT_TRUE(g.roundPlayed.empty());
    EXPECT_FALSE(g.roundOver);
    EXPECT_EQ(g.seats[first].hand.size(), 18u);
}

// One match seed deals the same later rounds every time, each round from its
// own round seed.
TEST(FiveTenKGame, SeedCarriesAcrossRounds) {
    Game a = newGameSeeded(77, 1000);
    Game b = newGameSeeded(77, 1000);
    // The first out gets the lead and the 18th card, so equal hands need the computer player to
    // repeat its choices too, not just the shuffle.
    for (int round = 2; round <= 4; ++round) {
        playRoundOut(a, 3);
        playRoundOut(b, 3);
        ASSERT_TRUE(nextRound(a));
        ASSERT_TRUE(nextRound(b));
        for (int s = 0; s < kSeats; ++s) EXPECT_EQ(a.seats[s].hand, b.seats[s].hand) << round;
    }
    Game c = newGameSeeded(78, 1000);
    playRoundOut(c, 3);
    ASSERT_TRUE(nextRound(c));
    EXPECT_NE(c.seats[0].hand, a.seats[0].hand);

    // Round 2 of match 77 is the deck of its round seed, led by the first out.
    Game u = newGameSeeded(77, 1000);
    playRoundOut(u, 3);
    const int leader = u.finishOrder.front();
    ASSERT_TRUE(nextRound(u));
    // The round index counts from zero here: round 2 uses index 1. Round 1 is shuffled from the
    // match seed itself, as the last check shows.
    std::mt19937 generator(games::roundSeed(77, 1));
    std::vector<int> deck = shuffledDeck(generator);
    EXPECT_EQ(deckForRound(77, 2), deck);
    // The leader takes the last 18 cards of the deck, back to front, and its hand keeps that
    // order.
    std::vector<int> firstHand(deck.rbegin(), deck.rbegin() + 18);
    EXPECT_EQ(u.seats[leader].hand, firstHand);
    std::mt19937 first(77u);
    EXPECT_EQ(deckForRound(77, 1), shuffledDeck(first));
}

TEST(FiveTenKGame, CardTextsAndHandOrder) {
    const int tenSpades = ids("10s")[0];
    EXPECT_EQ(cardLabel(tenSpades), cards::suitSymbol(2) + "10");
    EXPECT_EQ(cardGlyph(tenSpades), cards::cardGlyph(tenSpades));
    EXPECT_EQ(cardGlyph(52), cards::cardGlyph(60));  // the back, not a joker
    // Ranks fall from the 2 down to the 3, with the ace above the king; of the two tens, the
    // diamond comes before the spade.
    EXPECT_EQ(sortedHand(ids("3 2 K 10d A 10s")), ids("2 A K 10d 10s 3"));
}

}  // namespace
}  // namespace fivetenk
