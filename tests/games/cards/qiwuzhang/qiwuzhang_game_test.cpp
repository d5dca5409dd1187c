// QiWuZhang: combinations and the follow rule, tricks and refills, the end of
// a game, the suggestion rule, and a soak of seeded automatic games.
#include <gtest/gtest.h>

#include <set>

#include "games/cards/qiwuzhang/qiwuzhang_game.h"

// Named per file: the test sources are compiled in unity batches.
namespace qiwuzhang::game_test {

// The values are the suit blocks of the card ids: 13 consecutive ids to a suit, in the order
// diamonds, hearts, spades, clubs. Reordering them would break the ids written out as plain
// numbers further down.
enum Suit { D = 0, H = 1, S = 2, C = 3 };
// The jokers follow the 52 suited ids, so a full deck is 0 to 53.
constexpr int kSmall = 52;
constexpr int kBig = 53;
// Ranks run from 3 to 15, with 11 to 14 for J, Q, K, A and 15 for the 2. The 3♦ is 0, and card(9,
// C) is 3 * 13 + 9 - 3 = 45. Jokers have no rank here and need the constants above.
int card(int rank, int s) { return s * 13 + rank - 3; }

// Sets up a position without dealing, so the cards need not add up to 54. The collected piles, the
// trick and the current combination keep their defaults, which means the seat in turn leads. The
// end of the pile vector is its top: the last card is drawn first.
Game table(std::vector<int> me, std::vector<int> ai, std::vector<int> pile, int turn) {
    Game g;
    g.seats[0].hand = std::move(me);
    g.seats[1].hand = std::move(ai);
    g.drawPile = std::move(pile);
    g.turn = turn;
    return g;
}

// Adds up the sizes of the pile, the trick, both hands and both collected piles, and puts the same
// cards in a set. A card held in two places counts twice in the sum but once in the set, so the
// two differ and the result is 0.
size_t cardsInPlay(const Game& g) {
    std::set<int> all(g.drawPile.begin(), g.drawPile.end());
    size_t n = g.drawPile.size() + g.trick.size();
    all.insert(g.trick.begin(), g.trick.end());
    for (const Seat& s : g.seats) {
        all.insert(s.hand.begin(), s.hand.end());
        all.insert(s.collected.begin(), s.collected.end());
        n += s.hand.size() + s.collected.size();
    }
    return all.size() == n ? n : 0;  // 0 flags a card held twice
}

TEST(QiWuZhangRules, AnalyzeAndFollow) {
    struct Case {
        std::vector<int> current;
        std::vector<int> next;
        const char* reason;  // "" accepted
    };
    const std::vector<int> straight10toK = {card(10, D), card(11, S), card(12, H), card(13, C)};
    const std::vector<int> straight10toA = {card(10, D), card(11, S), card(12, H), card(13, C), card(14, D)};
    const std::vector<int> tripleSix = {card(6, D), card(6, S), card(6, H)};
    const Case cases[] = {
        {{card(9, D)}, {card(9, S)}, ""},                                   // equal single
        {{card(9, D)}, {card(8, S)}, "follow"},
        {{card(9, D), card(9, H)}, {card(8, S), card(8, C)}, "follow"},
        {{card(9, D), card(9, H)}, {card(10, S), card(10, C)}, ""},
        {{card(9, D), card(9, H)}, {card(14, S)}, "follow"},                // types differ
        {straight10toK, {card(3, S), card(4, C), card(5, D)}, "follow"},    // lengths differ
        {{card(3, S), card(4, C), card(5, D)}, {card(4, S), card(5, C), card(6, D)}, ""},
        {straight10toA, {card(3, S), card(3, C), card(3, D)}, ""},          // a triple follows anything plain
        {tripleSix, {card(4, S), card(4, C), card(4, D)}, "follow"},
        {tripleSix, {card(8, S), card(8, C), card(8, D)}, ""},
        {tripleSix, {kSmall, kBig}, ""},                                     // joker pair over a triple
        {{kSmall, kBig}, {card(15, S), card(15, C), card(15, D)}, "follow"},
        {{card(9, D)}, {card(8, S), card(8, C), card(8, D), card(8, H)}, "combo"},  // four of a kind
        {{card(9, D)}, {card(13, S), card(14, C), card(15, D)}, "combo"},          // the 2 never runs
        {{card(9, D)}, {card(15, S), kSmall}, "combo"},
    };
    // Seat 0 leads the first combination and seat 1 answers with the second. The lead has to be
    // accepted, otherwise the reason read afterwards would say nothing about following.
    for (const Case& c : cases) {
        std::vector<int> mine = c.next;
        // The one card in the pile keeps the game alive. Seat 0 holds exactly what it leads, and a
        // hand emptied over an empty pile ends the game before seat 1 could answer.
        Game g = table(c.current, mine, {card(11, C)}, 0);
        ASSERT_TRUE(playCards(g, 0, c.current).ok) << ::testing::PrintToString(c.current);
        const ActionResult r = playCards(g, 1, c.next);
        EXPECT_EQ(r.reason, c.reason) << ::testing::PrintToString(c.current) << " <- "
                                      << ::testing::PrintToString(c.next);
        EXPECT_EQ(r.ok, std::string(c.reason).empty());
    }
    // A run is ranked by its top card, and the ace counts as 14 there.
    EXPECT_EQ(analyzeCombo(straight10toA).rank, 14);
    // The same id twice is one card named twice, not a pair of fours.
    EXPECT_EQ(analyzeCombo({card(4, D), card(4, D)}).type, None);
    EXPECT_EQ(analyzeCombo({}).type, None);
}

TEST(QiWuZhangGame, DealIsFixedBySeed) {
    const Game a = newGameSeeded(99);
    const Game b = newGameSeeded(99);
    EXPECT_EQ(a.seats[0].hand, b.seats[0].hand);
    EXPECT_EQ(a.drawPile, b.drawPile);
    EXPECT_EQ(a.firstLeader, b.firstLeader);
    // 54 cards less five for each of the two seats.
    EXPECT_EQ(a.drawPile.size(), 44u);
    EXPECT_EQ(cardsInPlay(a), 54u);

    // An unshuffled deck shows the dealing order: cards come off the back, one at a time, seat 0
    // first. So 53 goes to seat 0, 52 to seat 1, 51 to seat 0 and so on.
    const Game d = dealFromDeck(fullDeck());
    EXPECT_EQ(d.seats[0].hand, (std::vector<int>{53, 51, 49, 47, 45}));
    EXPECT_EQ(d.seats[1].hand, (std::vector<int>{52, 50, 48, 46, 44}));
    // Seat 0's lowest is 9♣ (45), seat 1's is 8♣ (44): seat 1 leads.
    EXPECT_EQ(d.lowCards[0], 45);
    EXPECT_EQ(d.lowCards[1], 44);
    EXPECT_EQ(d.firstLeader, 1);
    EXPECT_EQ(d.turn, 1);
}

TEST(QiWuZhangGame, PassGivesTheTrickAndSeatZeroRefillsFirst) {
    Game g = table({card(9, D), card(4, D)}, {card(10, D), card(6, D)}, {card(11, D), card(12, D), card(13, D)}, 0);
    // Nothing is on the table yet, and a leader may not pass.
    EXPECT_EQ(pass(g, 0).reason, "leadRequired");
    ASSERT_TRUE(playCards(g, 0, {card(9, D)}).ok);
    ASSERT_TRUE(playCards(g, 1, {card(10, D)}).ok);
    // Seat 0 gives up against the 10, so seat 1 collects both cards of the trick in the order they
    // were played. The result names the taker, not the seat that passed.
    const ActionResult r = pass(g, 0);
    ASSERT_TRUE(r.trickTaken);
    EXPECT_EQ(r.seat, 1);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(g.seats[1].collected, (std::vector<int>{card(9, D), card(10, D)}));
    // Seat 0 draws first: K, then seat 1 Q, then seat 0 J.
    EXPECT_EQ(g.seats[0].hand, (std::vector<int>{card(4, D), card(13, D), card(11, D)}));
    EXPECT_EQ(g.seats[1].hand, (std::vector<int>{card(6, D), card(12, D)}));
    // The seat that took the trick leads the next one. The pile is now empty, but both seats still
    // hold cards, so the game goes on.
    EXPECT_EQ(g.turn, 1);
    EXPECT_FALSE(g.over);
}

TEST(QiWuZhangGame, LastCardWithAnEmptyPileTakesTableAndHand) {
    Game g = table({card(9, D)}, {card(10, D), card(6, D), card(5, S)}, {}, 1);
    // Ids 0 to 2 are 3♦, 4♦ and 5♦, which appear in neither hand.
    g.seats[0].collected = {0, 1, 2};
    ASSERT_TRUE(playCards(g, 1, {card(6, D)}).ok);
    const ActionResult r = playCards(g, 0, {card(9, D)});
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(r.endReason, "handEmpty");
    EXPECT_EQ(r.seat, 0);
    EXPECT_EQ(r.count, 7);  // 3 before, the two on the table, two from the other hand
    EXPECT_TRUE(g.seats[1].hand.empty());
    EXPECT_TRUE(g.trick.empty());
    // The result is the winning seat, or -1 for a draw, while resultKey words it from seat 0's
    // side.
    EXPECT_EQ(g.result, 0);
    EXPECT_EQ(resultKey(g), "win");
    // Seat 1's hand was taken as well, so the end of the game is reported ahead of the card not
    // being held.
    EXPECT_EQ(playCards(g, 1, {card(10, D)}).reason, "over");

    // A hand played out while the pile lasts waits; when the refill empties
    // the pile and leaves that hand empty, the game ends on the pass.
    Game p = table({card(9, D)}, {card(10, D)}, {card(13, D)}, 0);
    ASSERT_TRUE(playCards(p, 0, {card(9, D)}).ok);
    ASSERT_TRUE(playCards(p, 1, {card(10, D)}).ok);
    // Both hands are empty here, but one card is left in the pile, so nothing ends yet.
    EXPECT_FALSE(p.over);
    // Seat 1 takes the 9 and the 10. Seat 0 then draws the K, the last card, which leaves seat 1
    // empty over an empty pile. That ends the game in seat 1's favour, and the K is added to its
    // pile from seat 0's hand.
    const ActionResult end = pass(p, 0);
    EXPECT_TRUE(end.trickTaken);
    EXPECT_TRUE(end.gameOver);
    EXPECT_EQ(end.seat, 1);
    EXPECT_EQ(p.seats[1].collected, (std::vector<int>{card(9, D), card(10, D), card(13, D)}));
    EXPECT_EQ(resultKey(p), "lose");
}

TEST(QiWuZhangGame, TwentySevenEachIsADraw) {
    // Seat 0 starts with 27 cards, seat 1 with 26, and the last joker goes to seat 0 as it plays
    // out: 28 against 26 is a win.
    Game g;
    for (int id = 0; id < 27; ++id) g.seats[0].collected.push_back(id);
    for (int id = 27; id < 53; ++id) g.seats[1].collected.push_back(id);
    g.seats[0].hand = {53};
    g.turn = 0;
    const ActionResult r = playCards(g, 0, {53});
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(g.seats[0].collected.size(), 28u);
    EXPECT_EQ(resultKey(g), "win");

    // One card moved to the other side gives 26 + 1 against 27, the only split of 54 that is a
    // draw.
    Game tie;
    for (int id = 0; id < 26; ++id) tie.seats[0].collected.push_back(id);
    for (int id = 26; id < 53; ++id) tie.seats[1].collected.push_back(id);
    tie.seats[0].hand = {53};
    EXPECT_TRUE(playCards(tie, 0, {53}).gameOver);
    EXPECT_EQ(tie.result, -1);
    EXPECT_EQ(resultKey(tie), "draw");
}

TEST(QiWuZhangAi, SuggestionExamples) {
    // An empty current hands suggestPlay a null pointer, which means the seat leads. The trick is
    // filled with id 0, so these cases vary only its size.
    const auto suggest = [](std::vector<int> hand, std::vector<int> current, size_t trickSize) {
        Seat s;
        s.hand = std::move(hand);
        const ComboInfo c = analyzeCombo(current);
        const std::vector<int> trick(trickSize, 0);
        return suggestPlay(s, current.empty() ? nullptr : &c, trick);
    };
    const std::vector<int> threeThreeNine = {card(3, D), card(3, S), card(9, H)};
    // The single 9 answers, and the pair of threes stays whole. The next case shows that an equal
    // single is enough.
    EXPECT_EQ(suggest(threeThreeNine, {card(8, C)}, 1), (std::vector<int>{card(9, H)}));
    EXPECT_EQ(suggest(threeThreeNine, {card(9, C)}, 1), (std::vector<int>{card(9, H)}));
    const std::vector<int> fives = {card(5, D), card(5, S), card(5, H), card(7, C)};
    // A triple could take the king, but not for a trick of one card. With three cards on the table
    // the same hand spends its fives.
    EXPECT_TRUE(suggest(fives, {card(13, C)}, 1).empty());
    EXPECT_EQ(suggest(fives, {card(13, C)}, 3).size(), 3u);
    const std::vector<int> bombs = {card(4, D), card(4, S), card(4, H), kSmall, kBig};
    // The fours are too low for the sixes, which leaves the joker pair. In the next case nothing
    // goes over that pair, so the answer is empty.
    EXPECT_EQ(suggest(bombs, {card(6, D), card(6, S), card(6, H)}, 3), (std::vector<int>{kSmall, kBig}));
    EXPECT_TRUE(suggest({card(4, D), card(4, S), card(4, H), card(9, C)}, {kSmall, kBig}, 2).empty());
    // On a lead the two jokers are not spent together; the small one goes alone.
    EXPECT_EQ(suggest({kSmall, kBig}, {}, 0), (std::vector<int>{kSmall}));
    const std::vector<int> eights = {card(8, C), card(8, S), card(8, H), card(8, D)};
    const std::vector<int> pair = suggest(eights, {card(7, D), card(7, S)}, 2);
    // Of four eights the pair uses the two lowest suits. Sets are compared because the order
    // within a play does not matter.
    EXPECT_EQ(std::set<int>(pair.begin(), pair.end()), (std::set<int>{card(8, D), card(8, H)}));
    // An empty hand yields an empty play.
    EXPECT_TRUE(aiChoosePlay(Game{}, 1).empty());
}

// Automatic games: every suggestion is accepted, cards are conserved, and
// every card ends in a collected pile.
TEST(QiWuZhangSoak, SeededAutomaticGames) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Game g = newGameSeeded(seed);
        int steps = 0;
        // The step limit turns a game that never ends into a failed check on g.over below.
        while (!g.over && steps++ < 1000) {
            const int seat = g.turn;
            const std::vector<int> play = aiChoosePlay(g, seat);
            // An empty choice stands for a pass. Passing is refused to a leader, so the check on
            // r.ok also proves that the computer finds a lead whenever the table is empty.
            const ActionResult r = play.empty() ? pass(g, seat) : playCards(g, seat, play);
            ASSERT_TRUE(r.ok) << "seed " << seed << " " << r.reason;
            ASSERT_EQ(cardsInPlay(g), 54u) << "seed " << seed;
            ASSERT_LE(g.seats[0].hand.size(), 5u);
            ASSERT_LE(g.seats[1].hand.size(), 5u);
            // The combination to follow and the seat that played it are set and cleared together;
            // one without the other would leave the next seat following nobody.
            ASSERT_EQ(g.current.type == None, g.lastPlayer == -1);
        }
        ASSERT_TRUE(g.over) << "seed " << seed;
        const size_t me = g.seats[0].collected.size();
        const size_t ai = g.seats[1].collected.size();
        EXPECT_EQ(me + ai, 54u);
        // The piles share all 54 cards, so 27 for seat 0 means 27 for seat 1.
        EXPECT_EQ(g.result == -1, me == 27u);
    }
}

}  // namespace qiwuzhang::game_test
