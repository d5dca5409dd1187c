// Guailuzi cards: per-card values over several decks, the combination
// classes of both games at two levels, what beats what, the straights and
// the card orders behind tribute and return.
#include <gtest/gtest.h>

#include "games/cards/card_table.h"
#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/zhongguailuzi_game.h"

namespace guailuzi::combo_test {

// These values are positions in the card id, not strength. An id is deck * 54 + suit * 13 + (rank
// - 3), so spades start at 26 and clubs end at 51, right below the jokers. Strength of suits is a
// separate order, read through suitPowerOf.
enum Suit { D = 0, H = 1, S = 2, C = 3 };
// Rank value 3..15 (two) in suit s of deck d.
int card(int s, int rank, int d = 0) { return d * 54 + s * 13 + (rank - 3); }
// A two sits at the end of its suit in the id, hence 15. The game may still read it as 2:
// cardPower gives 15 for it at level 2, but 2 at level 3.
constexpr int J = 11, Q = 12, K = 13, A = 14, Two = 15;
constexpr int kSmall = 52, kBig = 53;

// One hand with the kind and rank expected at level 2 and at level 5. Rows of kNone carry rank 0,
// because a refused hand must equal a default Combo.
struct ComboCase {
    const char* name;
    std::vector<int> cards;
    int kind;
    int rankAtLevel2;
    int rankAtLevel5;
};

// Both games run through the same rows. Ids of the third deck, such as kSmall + 108 = 160, lie
// outside the 0..107 of zhongguailuzi, so there the rows with three and five jokers are refused on
// the id as well.
TEST(GuailuziCombo, ClassifiesPlaysInBothGamesAtLevelsTwoAndFive) {
    // Jokers stand in for other cards: a seven with two jokers is a triple of rank 7. Without a
    // natural card, two equal jokers are a pair of rank 16 or 17, while a mixed pair is nothing.
    // The level moves ranks of equal cards: twos count 15 at level 2 and 2 at level 5, fives the
    // other way round. Straights ignore it, so A-2-3-4-5 has rank 5 at both levels. Where a joker
    // fits two classes the higher one wins: 9-9-9-K with a joker is four with one, not a full
    // house.
    const std::vector<ComboCase> cases{
        {"small and big joker", {kSmall, kBig}, kNone, 0, 0},
        {"two small jokers", {kSmall, kSmall + 54}, kPair, 16, 16},
        {"two big jokers", {kBig, kBig + 54}, kPair, 17, 17},
        {"three small jokers", {kSmall, kSmall + 54, kSmall + 108}, kNone, 0, 0},
        {"seven and a joker", {card(S, 7), kSmall}, kPair, 7, 7},
        {"seven and two jokers", {card(S, 7), kSmall, kBig}, kTriple, 7, 7},
        {"pair of twos", {card(S, Two), card(H, Two)}, kPair, 15, 2},
        {"pair of fives", {card(S, 5), card(H, 5)}, kPair, 5, 15},
        {"level card and joker", {card(D, Two), kBig}, kPair, 15, 2},
        {"four of a kind", {card(S, 7), card(H, 7), card(D, 7), card(C, 7)}, kNone, 0, 0},
        {"five jokers", {kSmall, kBig, kSmall + 54, kBig + 54, kSmall + 108}, kNone, 0, 0},
        {"queen and four jokers", {card(S, Q), kSmall, kBig, kSmall + 54, kBig + 54}, kFiveOfAKind, 12, 12},
        {"7-7-8-9-10 mixed", {card(S, 7), card(H, 7), card(S, 8), card(S, 9), card(S, 10)}, kNone, 0, 0},
        {"7-7-8-9-10 one suit", {card(S, 7), card(S, 7, 1), card(S, 8), card(S, 9), card(S, 10)}, kFlush, 10, 10},
        {"9-9-9-K and joker", {card(S, 9), card(H, 9), card(D, 9), card(C, K), kBig}, kFourWithOne, 9, 9},
        {"full house", {card(S, 9), card(H, 9), card(D, 9), card(C, K), card(S, K)}, kFullHouse, 9, 9},
        {"Q-K-A-2-3", {card(S, Q), card(H, K), card(S, A), card(D, Two), card(C, 3)}, kNone, 0, 0},
        {"A-2-3-4-5", {card(S, A), card(H, Two), card(S, 3), card(D, 4), card(C, 5)}, kStraight, 5, 5},
        {"3-4-5-6 and joker", {card(S, 3), card(H, 4), card(S, 5), card(D, 6), kSmall}, kStraight, 6, 6},
        // The joker completes the lowest straight that holds the cards: 9..K.
        {"10-J-Q-K and joker", {card(S, 10), card(H, J), card(S, Q), card(D, K), kBig}, kStraight, 13, 13},
        {"J-Q-K-A and joker", {card(S, J), card(H, Q), card(S, K), card(D, A), kBig}, kStraight, 14, 14},
        {"straight flush", {card(H, 3), card(H, 4), card(H, 5), card(H, 6), card(H, 7)}, kStraightFlush, 7, 7},
        {"repeated id", {card(S, 7), card(S, 7)}, kNone, 0, 0},
        {"negative id", {-1}, kNone, 0, 0},
        {"six cards", {card(S, 3), card(S, 4), card(S, 5), card(S, 6), card(S, 7), card(S, 8)}, kNone, 0, 0},
    };
    for (const ComboCase& c : cases) {
        for (int level : {2, 5}) {
            const int rank = level == 2 ? c.rankAtLevel2 : c.rankAtLevel5;
            // The trace below names the row and the level but not the game. The list is walked in
            // order, so the first result belongs to daguailuzi and the second to zhongguailuzi.
            for (const Combo& got : {daguailuzi::analyzeCombo(c.cards, level), zhongguailuzi::analyzeCombo(c.cards, level)}) {
                SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
                EXPECT_EQ(got.kind, c.kind);
                EXPECT_EQ(got.rank, rank);
                if (c.kind == kNone) {
                    // Comparing the whole value also catches cards or a count left behind in a
                    // refused hand.
                    EXPECT_EQ(got, Combo{});
                } else {
                    // The cards come back in the order they were given, with joker ids kept and
                    // not replaced by the cards they stand for.
                    EXPECT_EQ(got.cards, c.cards);
                    EXPECT_EQ(got.cardCount, static_cast<int>(c.cards.size()));
                }
            }
        }
    }
}

// Three decks give ids 0..161, two decks 0..107, so 161 and 107 are the last legal ids, both big
// jokers.
TEST(GuailuziCombo, IdsBeyondTheGamesDecksAreNoCombination) {
    EXPECT_EQ(daguailuzi::analyzeCombo({162}, 2).kind, kNone);
    EXPECT_EQ(daguailuzi::analyzeCombo({161}, 2).kind, kSingle);
    EXPECT_EQ(daguailuzi::analyzeCombo({card(S, 7), 162}, 2).kind, kNone);
    EXPECT_EQ(zhongguailuzi::analyzeCombo({108}, 2).kind, kNone);
    EXPECT_EQ(zhongguailuzi::analyzeCombo({107}, 2).kind, kSingle);
    // One id out of range spoils the whole hand. With three decks these two sevens of spades would
    // be a pair.
    EXPECT_EQ(zhongguailuzi::analyzeCombo({card(S, 7), 108 + card(S, 7)}, 2).kind, kNone);
}

TEST(GuailuziCombo, LaterDecksReadAsTheFirst) {
    // Ids of the second and third deck are the same cards as the first's.
    for (int id = 54; id < 162; ++id) {
        // The remainder drops the deck: the ace of spades of the third deck is 108 + 26 + 11 =
        // 145, and 145 % 54 = 37 is the same ace in the first.
        const int base = id % 54;
        EXPECT_EQ(cardRank(id), cardRank(base)) << id;
        EXPECT_EQ(cardSuit(id), cardSuit(base)) << id;
        EXPECT_EQ(cardPower(id, 3), cardPower(base, 3)) << id;
        EXPECT_EQ(daguailuzi::cardLabel(id), daguailuzi::cardLabel(base)) << id;
    }
    EXPECT_EQ(daguailuzi::cardLabel(kSmall + 108), "poker.rank.jokerSmall");
    EXPECT_EQ(daguailuzi::cardLabel(kBig + 54), "poker.rank.jokerBig");
    EXPECT_EQ(daguailuzi::cardLabel(card(S, A, 2)), cards::suitSymbol(S) + cards::rankText(14));
}

// Power orders the cards, while cost is a second scale that agrees with it up to the ace and then
// jumps: a level card has power 15 but cost 18, the jokers 16 and 17 but 26 and 27. A two that is
// not the level card drops to 2 on both.
TEST(GuailuziCombo, PowersPutTheLevelAboveTheAces) {
    struct Row {
        int id, level, power, cost;
    };
    const std::vector<Row> rows{
        {kBig, 2, 17, 27},       {kSmall + 54, 4, 16, 26}, {card(S, Two), 2, 15, 18}, {card(S, Two), 3, 2, 2},
        {card(S, 3), 3, 15, 18}, {card(S, A), 5, 14, 14},  {card(S, 5), 4, 5, 5},     {card(C, 4, 2), 4, 15, 18},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(cardPower(r.id, r.level), r.power) << r.id << " level " << r.level;
        EXPECT_EQ(cardCost(r.id, r.level), r.cost) << r.id << " level " << r.level;
    }
}

// A hand that forms no combination comes back as an empty Combo without any failure here, so a
// hand added below must really form the class its name says, or rows expecting false would pass
// for the wrong reason.
Combo play(std::vector<int> cards, int level = 2) { return daguailuzi::analyzeCombo(cards, level); }

// Singles, pairs and triples meet only their own kind. The five-card classes form one ladder,
// where the class decides first, then the rank, and between flushes of equal rank the suit.
TEST(GuailuziCombo, BeatsWithinAClassOnly) {
    const Combo single7 = play({card(S, 7)});
    const Combo single8 = play({card(S, 8)});
    const Combo pair7 = play({card(S, 7), card(H, 7)});
    const Combo pairA = play({card(S, A), card(H, A)});
    // At the default level 2 this pair has rank 15 and so tops the aces at 14.
    const Combo pair2 = play({card(S, Two), card(H, Two)});
    const Combo triple9 = play({card(S, 9), card(H, 9), card(D, 9)});
    const Combo straight5 = play({card(S, A), card(H, Two), card(S, 3), card(D, 4), card(C, 5)});
    const Combo straight6 = play({card(S, Two), card(H, 3), card(S, 4), card(D, 5), card(C, 6)});
    // The gaps between the ranks keep this a flush; five neighbours in one suit would be a
    // straight flush.
    const Combo flushD = play({card(D, 3), card(D, 5), card(D, 7), card(D, 9), card(D, J)});
    const Combo flushS = play({card(S, 3), card(S, 5), card(S, 7), card(S, 9), card(S, J)});
    // Same suit and same top card as flushS but four other cards. The two count as equal, so the
    // lower cards of a flush do not break a tie.
    const Combo flushS2 = play({card(S, 4), card(S, 6), card(S, 8), card(S, 9), card(S, J, 1)});
    const Combo fullHouse = play({card(S, A), card(H, A), card(D, A), card(C, K), card(S, K)});
    // Rank 3 against the aces of the full house above: the higher class has to win although its
    // rank is far lower.
    const Combo fourOne = play({card(S, 3), card(H, 3), card(D, 3), card(C, 3), card(S, K)});
    const Combo straightFlush = play({card(H, 3), card(H, 4), card(H, 5), card(H, 6), card(H, 7)});
    const Combo fiveKind = play({card(S, 3), card(H, 3), card(D, 3), card(C, 3), card(S, 3, 1)});
    struct Row {
        const char* name;
        Combo candidate, current;
        bool beats;
    };
    const std::vector<Row> rows{
        {"anything on an empty table", single7, Combo{}, true},
        {"no combination never", Combo{}, Combo{}, false},
        {"higher single", single8, single7, true},
        {"lower single", single7, single8, false},
        {"equal single", single7, play({card(H, 7)}), false},
        {"pair on single", pair7, single7, false},
        {"single on pair", single8, pair7, false},
        {"triple on pair", triple9, pair7, false},
        {"level pair on aces", pair2, pairA, true},
        {"five-card play on a triple", fiveKind, triple9, false},
        {"straight 2-6 on A-5", straight6, straight5, true},
        {"flush on straight", flushD, straight6, true},
        {"full house on flush", fullHouse, flushS, true},
        {"four with one on full house", fourOne, fullHouse, true},
        {"full house on four with one", fullHouse, fourOne, false},
        {"straight flush on four with one", straightFlush, fourOne, true},
        {"five of a kind on straight flush", fiveKind, straightFlush, true},
        {"equal flush rank, stronger suit", flushS, flushD, true},
        {"equal flush rank, weaker suit", flushD, flushS, false},
        {"complete equality", flushS2, flushS, false},
    };
    // The two rows on flush suits rest on this order. If it changed, the test stops here and not
    // with a puzzling row.
    ASSERT_GT(suitPowerOf(S), suitPowerOf(D));
    for (const Row& r : rows) EXPECT_EQ(daguailuzi::comboBeats(r.candidate, r.current), r.beats) << r.name;
}

// The tops run from 5 to 14. The ace is written 14 even in the lowest straight, where it stands
// first, before the 2.
TEST(GuailuziCombo, StraightsAreTenFromAceLowToAceHigh) {
    const std::vector<Straight>& list = straights();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().top, 5);
    EXPECT_EQ(list.front().ranks, (std::array<int, 5>{14, 2, 3, 4, 5}));
    EXPECT_EQ(list[1].top, 6);
    EXPECT_EQ(list.back().ranks, (std::array<int, 5>{10, 11, 12, 13, 14}));
    // Comparing addresses shows that both games hand out one shared table, not two equal copies.
    EXPECT_EQ(&zhongguailuzi::straights(), &list);
    // The lowest straight holding the cards.
    EXPECT_EQ(daguailuzi::matchStraight({card(S, A), card(S, 3), card(H, 4), card(D, 5)})->top, 5);
    // No match is an empty result, so callers must test it before reading top. A repeated rank
    // fits no straight.
    EXPECT_FALSE(daguailuzi::matchStraight({card(S, 3), card(H, 3)}));
    // Jokers are not accepted here, even where they could fill a gap. The natural cards have to be
    // matched without them.
    EXPECT_FALSE(daguailuzi::matchStraight({card(S, 3), kSmall}));
}

TEST(GuailuziCombo, TributeAndReturnChoices) {
    // The level card of the strongest suit goes first; else the weakest card
    // of the strongest suit; a return is the weakest card of the weakest suit.
    const int level = 4;
    // At level 4 both fours have power 15, and the spade wins by suit. The lower threes do not
    // matter while a level card is held.
    const std::vector<int> withLevel{kBig, card(D, 4), card(S, 4), card(H, 3), card(S, 3)};
    EXPECT_EQ(chooseTributeCard(withLevel, level), card(S, 4));
    const std::vector<int> plain{kBig, card(D, 3), card(S, 3), card(H, A)};
    EXPECT_EQ(chooseTributeCard(plain, level), card(S, 3));
    // Jokers are not paid as tribute, so a hand of nothing else yields -1.
    EXPECT_EQ(chooseTributeCard({kBig, kSmall}, level), -1);
    // The last argument is a card id that must not be returned, with -1 for no such card.
    EXPECT_EQ(chooseReturnCard(plain, level, -1), card(D, 3));
    // With the three of diamonds barred, power decides before suit: the three of spades goes, not
    // the ace of hearts, although spades are the strongest suit.
    EXPECT_EQ(chooseReturnCard(plain, level, card(D, 3)), card(S, 3));
    // Unlike a tribute, a return may fall back on a joker when nothing else is held, and the small
    // one goes first.
    EXPECT_EQ(chooseReturnCard({kBig, kSmall + 54}, level, -1), kSmall + 54);
    EXPECT_EQ(chooseReturnCard({kBig}, level, kBig), -1);
}

// Strongest first. At level 3 the three of spades has power 15 and follows the jokers, while the
// two falls to the end. Equal fives go spade before diamond, and the two spade fives by id, 28
// before 82.
TEST(GuailuziCombo, HandOrderIsPowerThenSuitThenId) {
    const std::vector<int> hand{card(D, 5), card(S, 5, 1), card(S, 5), kSmall, card(H, Two), kBig + 54, card(S, 3)};
    EXPECT_EQ(daguailuzi::sortedHand(hand, 3),
              (std::vector<int>{kBig + 54, kSmall, card(S, 3), card(S, 5), card(S, 5, 1), card(D, 5), card(H, Two)}));
}

}  // namespace guailuzi::combo_test
