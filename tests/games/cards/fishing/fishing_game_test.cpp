// Fishing rules and the single-deck card helpers: the helpers' values, the
// deal and its deck check, the order of the capture checks, the computer's
// choice, whole games played by the computer on every seat, ranks, the score
// text and the outcome for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"
#include "games/cards/fishing/fishing_game.h"
#include "support/single_deck.h"

// Named per file: the test sources are compiled in unity batches.
namespace fishing::game_test {

// Takes suit, then face value, with ace as 1 and king as 13. Suit 0 is diamonds and 2 is spades;
// the suit matters because it sets a card's weight.
const auto card = testutil::cardOf;

// Seat 0 to move with the given hand and table; everything else dealt away.
Game position(std::vector<int> hand, std::vector<int> table, std::vector<int> deck = {}) {
    Game g;
    g.seats[0].hand = std::move(hand);
    // The other seats get one card each because a seat with an empty hand is skipped, and the
    // tests expect the turn to pass to seat 1.
    g.seats[1].hand = {card(3, 9)};
    g.seats[2].hand = {card(3, 10)};
    g.table = std::move(table);
    g.deck = std::move(deck);
    g.turn = 0;
    return g;
}

TEST(SingleDeckHelpers, FaceValuesLabelsAndDecks) {
    // Within a suit, ids run from 3 up to king, then ace, then two. So 10 is a king, 11 an ace
    // worth 1 and 12 a two, and 13 starts the next suit at 3. The low ace is what lets ace and
    // king add up to 14.
    const std::pair<int, int> faces[] = {{0, 3}, {8, 11}, {10, 13}, {11, 1}, {12, 2}, {13, 3}, {51, 2}};
    for (auto [id, face] : faces) EXPECT_EQ(cards::faceValue52(id), face) << id;
    EXPECT_EQ(cards::cardLabel52(11), cards::suitSymbol(0) + "A");
    EXPECT_EQ(cards::cardLabel52(11), "\u2666A");
    EXPECT_EQ(cards::cardGlyph52(11), cards::cardGlyphOrBack(11));
    std::vector<int> ordered(52);
    std::iota(ordered.begin(), ordered.end(), 0);
    EXPECT_EQ(cards::orderedDeck52(), ordered);
    // The last two seeds are the largest signed and unsigned 32-bit values, where arithmetic on
    // the seed would be most likely to overflow or change sign.
    for (std::uint32_t seed : {1u, 5u, 2147483647u, 4294967295u})
        EXPECT_EQ(shuffledDeck(seed), cards::shuffledDeck52(seed)) << seed;
}

TEST(FishingDeal, DealsFiveEachFiveUpAndSortsHands) {
    for (int start : {0, 2}) {
        const Game g = newGame(99, start);
        for (const Seat& s : g.seats) {
            EXPECT_EQ(s.hand.size(), 5u);
            EXPECT_TRUE(std::is_sorted(s.hand.begin(), s.hand.end(), handLess));
        }
        EXPECT_EQ(g.table.size(), 5u);
        // Three hands of five and five table cards use 20 cards, and 52 - 20 = 32 remain.
        EXPECT_EQ(g.deck.size(), 32u);
        EXPECT_EQ(g.turn, start);
        const std::vector<int> deck = shuffledDeck(99);
        // The first 15 cards go to the hands, so the table is positions 15 to 19 in shuffled
        // order, and drawing goes on from position 20.
        EXPECT_EQ(g.table, std::vector<int>(deck.begin() + 15, deck.begin() + 20));
        EXPECT_EQ(g.deck.front(), deck[20]);
        const Game again = newGame(99, start);
        EXPECT_EQ(again.seats[1].hand, g.seats[1].hand);
        EXPECT_EQ(again.deck, g.deck);
    }
    // The start seat takes the first card of each round.
    const std::vector<int> deck = shuffledDeck(99);
    const Game g = newGame(99, 2);
    // Starting at seat 2, the deal wraps round: deck[0] goes to seat 2 and deck[1] to seat 0. The
    // hands are sorted afterwards, so the cards are searched for and not looked up by position.
    EXPECT_NE(std::find(g.seats[2].hand.begin(), g.seats[2].hand.end(), deck[0]), g.seats[2].hand.end());
    EXPECT_NE(std::find(g.seats[0].hand.begin(), g.seats[0].hand.end(), deck[1]), g.seats[0].hand.end());
}

TEST(FishingDeal, RefusesDecksThatAreNotOneWholeDeck) {
    // Each deck breaks one rule only. The bad id and the repeated card replace an entry, which
    // keeps the count at 52 and gets them past the size check.
    std::vector<int> shortDeck = cards::orderedDeck52();
    shortDeck.pop_back();
    std::vector<int> badId = cards::orderedDeck52();
    badId[7] = 52;
    std::vector<int> repeated = cards::orderedDeck52();
    repeated[51] = 3;
    const std::pair<std::vector<int>, std::string> cases[] = {
        {shortDeck, "钓鱼：牌堆必须恰好 52 张，实际 51"},
        {badId, "钓鱼：非法牌 id 52"},
        {repeated, "钓鱼：牌堆存在重复牌"},
        {{}, "钓鱼：牌堆必须恰好 52 张，实际 0"},
    };
    for (const auto& [deck, message] : cases) {
        try {
            dealFromDeck(deck, 0);
            // Reached only when the deal did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "accepted: " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(FishingRules, CaptureChecksInOrder) {
    const int ace = card(0, 1), king = card(2, 13), seven = card(1, 7), seven2 = card(3, 7);
    const int five = card(0, 5), ten = card(2, 10);
    struct Case {
        const char* what;
        int seat, hand, table;
        bool over;
        const char* reason;
        int sum;
    };
    // The checks run in the order over, turn, hand, table, sum. Most refusal rows break more than
    // one rule, so the reason shows which check comes first: card 99 is in no hand and not on the
    // table, yet seat 1 gets "turn". The sum stays 0 until both cards have been found, so only
    // five and ten report a wrong total, 15.
    const Case cases[] = {
        {"ace takes king", 0, ace, king, false, "", 14},
        {"seven takes seven", 0, seven, seven2, false, "", 14},
        {"five and ten", 0, five, ten, false, "sum", 15},
        {"over first", 1, 99, 99, true, "over", 0},
        {"turn before cards", 1, 99, 99, false, "turn", 0},
        {"seat out of range", 3, ace, king, false, "turn", 0},
        {"hand before table", 0, card(2, 4), 99, false, "hand", 0},
        {"table card missing", 0, ace, card(1, 13), false, "table", 0},
    };
    for (const Case& c : cases) {
        Game g = position({ace, five, seven}, {king, seven2, ten});
        g.over = c.over;
        const MoveResult check = checkCollect(g, c.seat, c.hand, c.table);
        EXPECT_EQ(check.ok, std::string(c.reason).empty()) << c.what;
        EXPECT_EQ(check.reason, c.reason) << c.what;
        EXPECT_EQ(check.sum, c.sum) << c.what;
        // Copied so that a refused capture can be shown to leave the table, the hand and the turn
        // as they were.
        const Game before = g;
        const MoveResult done = collect(g, c.seat, c.hand, c.table);
        EXPECT_EQ(done.reason, c.reason) << c.what;
        if (!done.ok) {
            EXPECT_EQ(g.table, before.table) << c.what;
            EXPECT_EQ(g.seats[0].hand, before.seats[0].hand) << c.what;
            EXPECT_EQ(g.turn, before.turn) << c.what;
        }
    }
}

TEST(FishingRules, CaptureAndPlayMoveCardsDrawAndPassTheTurn) {
    const int ace = card(0, 1), king = card(2, 13), queen = card(1, 12);
    Game g = position({ace, card(3, 2)}, {king, card(0, 6)}, {queen, card(0, 9)});
    ASSERT_TRUE(collect(g, 0, ace, king).ok);
    // The captured pile takes the hand card first, then the table card.
    EXPECT_EQ(g.seats[0].captured, (std::vector<int>{ace, king}));
    // The ace is spent and the queen drawn from the front of the deck, so the hand keeps its size
    // while the deck lasts.
    EXPECT_EQ(g.seats[0].hand, (std::vector<int>{card(3, 2), queen}));
    EXPECT_EQ(g.table, std::vector<int>{card(0, 6)});
    EXPECT_EQ(g.last.kind, "collect");
    EXPECT_EQ(g.last.sum, 14);
    EXPECT_EQ(g.turn, 1);
    // Playing a card that could capture is allowed; the card goes to the end.
    Game h = position({card(3, 2), queen}, {card(0, 2)}, {});
    ASSERT_TRUE(playToTable(h, 0, card(3, 2)).ok);
    EXPECT_EQ(h.table, (std::vector<int>{card(0, 2), card(3, 2)}));
    EXPECT_EQ(h.last.kind, "play");
    // -1 stands for no table card, since nothing was captured.
    EXPECT_EQ(h.last.tableCard, -1);
    // Seat 0 does hold the queen, but its turn has passed, so the turn is reported. In the next
    // check seat 1 is to move and lacks the card, which gives "hand".
    EXPECT_EQ(playToTable(h, 0, queen).reason, "turn");
    EXPECT_EQ(playToTable(h, 1, queen).reason, "hand");
}

TEST(FishingRules, AdvanceSkipsEmptyHandsAndFinishesWhenAllAreOut) {
    // The deck is empty, so nothing refills a hand: seat 0 is out after its only card, and seat 1
    // is emptied below so that the turn must jump to seat 2.
    Game g = position({card(0, 3)}, {card(1, 11)});
    g.seats[1].hand.clear();
    ASSERT_TRUE(playToTable(g, 0, card(0, 3)).ok);
    EXPECT_EQ(g.turn, 2);
    ASSERT_TRUE(playToTable(g, 2, card(3, 10)).ok);
    // Seat 2's card was the last one in any hand. Finishing sets the turn to -1 and fills in the
    // standings in the same step.
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.turn, -1);
    EXPECT_EQ(g.standings.size(), 3u);
    EXPECT_EQ(playToTable(g, 0, card(0, 3)).reason, "over");
}

TEST(FishingAi, TakesTheHeaviestSuitThenPlaysTheLightestLowCard) {
    // A king in hand captures an ace of spades (12) or an ace of diamonds (3).
    Game g = position({card(2, 13), card(3, 13)}, {card(0, 1), card(2, 1)});
    // Both kings can take either ace, so four captures are open. Only the table card is checked:
    // the spade has to win over the diamond, which is listed first on the table.
    AiMove m = aiChooseMove(g, 0);
    EXPECT_EQ(m.action, "collect");
    EXPECT_EQ(m.tableCard, card(2, 1));
    // No capture: diamonds weigh least, and the ace comes before the two.
    g = position({card(1, 3), card(0, 2), card(0, 1), card(2, 4)}, {card(3, 5)});
    // Against the five on the table the hand makes 8, 7, 6 and 9, never 14, so a card has to be
    // played.
    m = aiChooseMove(g, 0);
    EXPECT_EQ(m.action, "play");
    EXPECT_EQ(m.handCard, card(0, 1));
    // Equal options keep the listing order: two threes on one jack.
    g = position({card(1, 3), card(0, 3)}, {card(2, 11)});
    // position() keeps the hand as given, hearts first. Sorting puts the diamond three ahead, and
    // the options are then listed in hand order.
    sortHand(g.seats[0].hand);
    const std::vector<CaptureOption> options = captureOptions(g, 0);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].handCard, card(0, 3));
    EXPECT_EQ(options[1].handCard, card(1, 3));
    g.seats[0].hand.clear();
    // With an empty hand there is no move to make, and -1 says so.
    EXPECT_EQ(aiChooseMove(g, 0).handCard, -1);
}

// Every move spends one hand card, whether it captures or not. The hands see 15 dealt and 32 drawn
// cards, so a whole game takes 47 moves for any seed and either start seat.
TEST(FishingGame, ComputerOnEverySeatEndsAfterFortySevenMoves) {
    for (std::uint32_t seed : {1u, 5u, 77u, 123456u, 4000000000u}) {
        for (int start : {0, 1}) {
            Game g = newGame(seed, start);
            int moves = 0;
            // The limit of 100 stops a game that fails to end from hanging the test.
            while (!g.over && moves < 100) {
                const int seat = g.turn;
                const AiMove m = aiChooseMove(g, seat);
                const MoveResult r = m.action == "collect" ? collect(g, seat, m.handCard, m.tableCard)
                                                           : playToTable(g, seat, m.handCard);
                ASSERT_TRUE(r.ok) << seed << " move " << moves << ": " << r.reason;
                ++moves;
                int cardsSeen = static_cast<int>(g.table.size() + g.deck.size());
                for (const Seat& s : g.seats) cardsSeen += static_cast<int>(s.hand.size() + s.captured.size());
                // Table, deck, hands and captured piles must hold 52 cards together after every
                // move, so a lost or doubled card is caught at the move that caused it.
                ASSERT_EQ(cardsSeen, 52);
            }
            EXPECT_EQ(moves, 47) << seed;
            EXPECT_EQ(g.turn, -1);
            EXPECT_TRUE(g.deck.empty());
            int captured = 0, weight = 0;
            for (int s = 0; s < kSeats; ++s) {
                EXPECT_TRUE(g.seats[static_cast<size_t>(s)].hand.empty());
                captured += capturedCount(g, s);
                weight += suitWeightSum(g, s);
            }
            // Cards nobody captured stay on the table and score for no seat, so their weight is
            // added before comparing with the whole deck's.
            for (int c : g.table) weight += suitWeight(c);
            EXPECT_EQ(captured + static_cast<int>(g.table.size()), 52);
            EXPECT_EQ(weight, kDeckWeight);
            ASSERT_EQ(g.standings.size(), 3u);
            EXPECT_EQ(g.standings[0].rank, 1);
        }
    }
}

TEST(FishingStandings, CompetitionRanksShareEqualEntries) {
    // Each seat's captures: points, cards and spades decide.
    struct Case {
        std::vector<std::vector<int>> captured;
        std::vector<int> seats;
        std::vector<int> ranks;
    };
    const int sA = card(2, 1), sK = card(2, 13), hA = card(1, 1), hK = card(1, 13), cA = card(3, 1), cK = card(3, 13);
    const int dA = card(0, 1), d2 = card(0, 2);
    // A spade weighs 12, a heart 6, a club 4 and a diamond 3. In the first row seats 0 and 1 tie
    // on 24 points, two cards and two spades, so they share rank 1 and the next rank is 3. In the
    // third every seat has 12 points and the card counts 3, 2 and 1 decide. In the last, seats 0
    // and 2 both have 18 points from three cards, and seat 2's one spade puts it ahead.
    const Case cases[] = {
        {{{sA, sK}, {sA + 1, sK - 1}, {hA, hK}}, {0, 1, 2}, {1, 1, 3}},
        {{{sA, sK}, {hA, hK}, {hA + 1, hK - 1}}, {0, 1, 2}, {1, 2, 2}},
        // Equal points: more cards first, then more spades.
        {{{sA}, {hA, hK}, {cA, cA + 1, cK}}, {2, 1, 0}, {1, 2, 3}},
        {{{hA, hA + 1, hK}, {cA}, {sA, dA, d2}}, {2, 0, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Game g;
        for (int s = 0; s < kSeats; ++s) g.seats[static_cast<size_t>(s)].captured = c.captured[static_cast<size_t>(s)];
        const std::vector<Standing> st = computeStandings(g);
        ASSERT_EQ(st.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(st[i].seat, c.seats[i]) << i;
            EXPECT_EQ(st[i].rank, c.ranks[i]) << i;
        }
    }
    Game g;
    g.seats[0].captured = {sA, sK, hA};
    EXPECT_EQ(spadeCount(g, 0), 2);
    // Two spades and a heart: 12 + 12 + 6 = 30.
    EXPECT_EQ(suitWeightSum(g, 0), 30);
}

TEST(FishingText, TwelfthsAsPoints) {
    // Scores are kept as whole twelfths and divided only for display: 25 / 12 = 2.083 shows as
    // 2.08. A whole deck weighs 13 * (12 + 6 + 4 + 3) = 325, the largest value here.
    const std::pair<int, const char*> cases[] = {{0, "0.00"}, {3, "0.25"}, {4, "0.33"}, {6, "0.50"},
                                                 {12, "1.00"}, {25, "2.08"}, {325, "27.08"}};
    for (auto [value, text] : cases) EXPECT_EQ(formatTwelfths(value), text) << value;
}

TEST(FishingResult, KeyForThePlayerSeat) {
    struct Case {
        bool over;
        std::vector<SeatRank> ranking;
        const char* key;
    };
    // The player is seat 0, found by seat number and not by place in the list. A shared first rank
    // still wins and a shared second is still "second". The key is empty while the game runs, even
    // with seat 0 in front, and also when seat 0 is not in the ranking.
    const Case cases[] = {
        {false, {{0, 1}, {1, 2}, {2, 3}}, ""},
        {true, {{1, 1}, {0, 2}, {2, 2}}, "second"},
        {true, {{1, 1}, {2, 1}, {0, 3}}, "lose"},
        {true, {{2, 1}, {0, 1}, {1, 3}}, "win"},
        {true, {{1, 1}, {2, 2}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resultKey(c.over, c.ranking), c.key);
}

}  // namespace fishing::game_test
