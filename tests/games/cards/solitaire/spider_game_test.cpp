/*
 * Checks the Spider rules on State values, then through the engine. Small helpers build cards from
 * a rank and a block of 13 ids, so a test can lay out just the columns it needs. moveRun and
 * dealRow change the state, collect finished runs and report their number through an optional
 * pointer; collectCompleted does the collecting alone. The tests compare columns, stock, selection
 * and move count after each call, for refused calls too. The last two tests play engines under a
 * move cap.
 */
#include "games/cards/solitaire/spider_game.h"

#include <gtest/gtest.h>

#include <random>

#include "games/cards/solitaire/spider_engine.h"

namespace spider {
namespace {

// Card ids by rank (1 ace .. 13 king) and block of 13: in the four-suit game
// blocks 0, 1, 2, 3 are suits 2, 1, 0, 3.
int id(int rank, int block) { return block * 13 + rank - 1; }
// up(13, 0) has id 12, and up(1, 7) has id 7 * 13 = 91.
Card up(int rank, int block) { return {id(rank, block), true}; }
Card down(int rank, int block) { return {id(rank, block), false}; }
// Both ends are included and the highest rank comes first, as in a column: run(13, 2, 0) gives
// twelve cards, a full run short of its ace.
std::vector<Card> run(int fromRank, int toRank, int block) {
    std::vector<Card> out;
    for (int r = fromRank; r >= toRank; --r) out.push_back(up(r, block));
    return out;
}
// A finished run as State::completed stores it: plain ids, king first, with no face state.
std::vector<int> runIds(int block) {
    std::vector<int> out;
    for (int r = 13; r >= 1; --r) out.push_back(id(r, block));
    return out;
}

// Four columns of six and six of five take 54 cards, and five packets of ten take the other 50 of
// the 104.
TEST(SpiderDeal, ColumnsPacketsAndFaceUpTops) {
    const State s = newGame(12345, 4);
    const std::vector<int> deck = shuffledDoubleDeck(12345);
    for (int c = 0; c < kColumns; ++c) {
        const auto& col = s.columns[static_cast<std::size_t>(c)];
        ASSERT_EQ(col.size(), c < 4 ? 6u : 5u) << c;
        for (std::size_t j = 0; j < col.size(); ++j) EXPECT_EQ(col[j].faceUp, j + 1 == col.size()) << c << "/" << j;
    }
    EXPECT_EQ(s.columns[0][0].id, deck[0]);
    // Columns are filled one after the other, not in rounds, so the last card of column 9 is
    // deck[53] and the first packet starts at deck[54].
    EXPECT_EQ(s.columns[9][4].id, deck[53]);
    ASSERT_EQ(s.stock.size(), 5u);
    for (const auto& p : s.stock) EXPECT_EQ(p.size(), 10u);
    EXPECT_EQ(s.stock[0][0], deck[54]);
    EXPECT_EQ(cardsLeft(s), 104);
    EXPECT_EQ(s.moves, 0);
    EXPECT_FALSE(s.won);
    // One seed, one deal; seed 0 deals as seed 1 rather than at random.
    EXPECT_EQ(shuffledDoubleDeck(0), shuffledDoubleDeck(1));
    EXPECT_EQ(newGame(77, 2).columns, newGame(77, 2).columns);
    EXPECT_NE(shuffledDoubleDeck(77), shuffledDoubleDeck(78));
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the deck must read 0, 1, 2 and so on, which rules out both missing and repeated ids.
    for (int i = 0; i < kDeckSize; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

// The suit follows from the block, card / 13, and repeats every four blocks: card 52 is in block 4
// and matches block 0. With two suits, even blocks give suit 2 and odd blocks suit 1, so card 91
// in block 7 is suit 1.
TEST(SpiderDeal, SuitTables) {
    struct Case {
        int suits, card, suit;
        bool red;
    } cases[] = {
        {1, 0, 2, false}, {1, 103, 2, false}, {0, 40, 2, false},  // one suit, and below one counts as one
        {2, 12, 2, false}, {2, 13, 1, true},  {2, 26, 2, false}, {2, 38, 2, false},
        {2, 39, 1, true},  {2, 64, 2, false}, {2, 78, 2, false}, {2, 91, 1, true},
        {4, 0, 2, false},  {4, 13, 1, true},  {4, 26, 0, true},  {4, 39, 3, false},
        {4, 52, 2, false}, {4, 103, 3, false}, {3, 26, 0, true},  // three counts as four
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suitOf(c.card, c.suits), c.suit) << c.suits << " suits, card " << c.card;
        EXPECT_EQ(isRed(c.card, c.suits), c.red) << c.suits << " suits, card " << c.card;
    }
    // The state keeps the adjusted number of suits, not the one asked for.
    EXPECT_EQ(newGame(5, 3).suits, 4);
    EXPECT_EQ(newGame(5, -1).suits, 1);
    EXPECT_FALSE(cardGlyph(id(1, 0), 4).empty());
    EXPECT_NE(cardGlyph(id(1, 0), 4), cardGlyph(id(1, 1), 4));  // suits differ
    EXPECT_EQ(cardGlyph(id(1, 0), 1), cardGlyph(id(1, 1), 1));  // one suit
}

TEST(SpiderMoves, MoveTable) {
    // Columns 4, 8 and 9 stay empty; the cases use 4 as an empty target and as an empty source.
    State base;
    base.columns[0] = {down(7, 0), up(13, 0), up(12, 0), up(11, 1)};  // the king-queen-jack falls but mixes suits
    base.columns[1] = {up(12, 1)};
    base.columns[2] = {up(12, 2)};
    base.columns[3] = {up(5, 0)};
    base.columns[5] = {up(9, 3), up(8, 3), up(7, 3)};
    base.columns[6] = {down(3, 0), up(10, 0)};
    base.columns[7] = {up(11, 2)};
    struct Case {
        const char* name;
        // start is the index of the first card to move; every card from there to the column's end
        // goes with it.
        int from, start, to;
        bool ok;
    } cases[] = {
        {"a single card onto a queen of its suit", 0, 3, 1, true},
        {"a single card onto a queen of another suit", 0, 3, 2, true},
        {"into an empty column", 0, 3, 4, true},
        {"onto a card not one rank higher", 0, 3, 3, false},
        {"onto its own column", 0, 3, 0, false},
        {"a mixed-suit run", 0, 2, 4, false},
        {"a longer mixed-suit run", 0, 1, 4, false},
        {"a face-down card", 0, 0, 4, false},
        {"a run of one suit, onto any jack", 6, 1, 7, true},
        {"a three-card run of one suit", 5, 0, 4, true},
        {"a run's top part", 5, 1, 4, true},
        {"past the column's end", 5, 3, 4, false},
        {"from a column that does not exist", 10, 0, 4, false},
        {"to a column that does not exist", 0, 3, 10, false},
        {"from an empty column", 4, 0, 8, false},
    };
    for (const Case& c : cases) {
        State s = base;
        // Set so that the checks can tell a carried-out move, which clears the selection, from a
        // refused one, which keeps it.
        s.selection = {true, c.from, c.start};
        // Starting at -1 shows that moveRun writes the count even when it refuses; 0 could have
        // been left over.
        int done = -1;
        EXPECT_EQ(moveRun(s, c.from, c.start, c.to, &done), c.ok) << c.name;
        EXPECT_EQ(done, 0) << c.name;
        if (!c.ok) {
            EXPECT_EQ(s.columns, base.columns) << c.name;
            EXPECT_EQ(s.moves, 0) << c.name;
            EXPECT_TRUE(s.selection.valid) << c.name;
            continue;
        }
        const auto& from = base.columns[static_cast<std::size_t>(c.from)];
        const auto& to = base.columns[static_cast<std::size_t>(c.to)];
        // For column 5 from index 1 this is 3 - 1 = 2 cards.
        const std::size_t moved = from.size() - static_cast<std::size_t>(c.start);
        EXPECT_EQ(s.columns[static_cast<std::size_t>(c.from)].size(), static_cast<std::size_t>(c.start)) << c.name;
        EXPECT_EQ(s.columns[static_cast<std::size_t>(c.to)].size(), to.size() + moved) << c.name;
        EXPECT_EQ(s.moves, 1) << c.name;
        EXPECT_EQ(s.selection, Selection{}) << c.name;
        // The card uncovered must be face up: moving the 10 off column 6 turns up the 3 below.
        // With start 0 the source is empty and back() would have nothing to read.
        if (c.start > 0) {
            EXPECT_TRUE(s.columns[static_cast<std::size_t>(c.from)].back().faceUp) << c.name;
        }
    }
    EXPECT_TRUE(canPickUp(base, 0, 3));
    EXPECT_FALSE(canPickUp(base, 0, 2));
}

TEST(SpiderDeal, DealNeedsAPacketAndNoEmptyColumn) {
    State s;
    // Two decks make only eight blocks, so columns 8 and 9 use blocks 0 and 1 again.
    for (int c = 0; c < kColumns; ++c) s.columns[static_cast<std::size_t>(c)] = {down(2, 0), up(4, c % 8)};
    std::vector<int> packet;
    for (int c = 0; c < kColumns; ++c) packet.push_back(id(9, c % 8));
    s.stock = {packet};
    // A copy with one column emptied: the deal must be refused and the packet must stay in the
    // stock.
    State blocked = s;
    blocked.columns[3].clear();
    EXPECT_FALSE(canDealRow(blocked));
    EXPECT_FALSE(dealRow(blocked));
    EXPECT_EQ(blocked.stock.size(), 1u);
    s.selection = {true, 2, 1};
    int done = -1;
    ASSERT_TRUE(dealRow(s, &done));
    EXPECT_EQ(done, 0);
    for (int c = 0; c < kColumns; ++c) {
        const auto& col = s.columns[static_cast<std::size_t>(c)];
        ASSERT_EQ(col.size(), 3u);
        // Card c of the packet lands face up on column c.
        EXPECT_EQ(col.back(), up(9, c % 8));
    }
    EXPECT_TRUE(s.stock.empty());
    EXPECT_EQ(s.moves, 1);
    EXPECT_FALSE(s.selection.valid);
    EXPECT_FALSE(canDealRow(s));
    // With the stock empty the deal is refused and does not count as a move.
    EXPECT_FALSE(dealRow(s, &done));
    EXPECT_EQ(s.moves, 1);
}

TEST(SpiderCompletion, RunsLeaveTurnUpAndTheEighthWins) {
    // A move completes one run and turns up the card beneath.
    State s;
    s.columns[0] = {down(6, 3)};
    for (const Card& c : run(13, 2, 0)) s.columns[0].push_back(c);
    // The missing ace sits in another column, so moving it completes the run on top of the
    // face-down 6.
    s.columns[1] = {up(1, 0)};
    int done = -1;
    ASSERT_TRUE(moveRun(s, 1, 0, 0, &done));
    EXPECT_EQ(done, 1);
    ASSERT_EQ(s.completed.size(), 1u);
    EXPECT_EQ(s.completed[0], runIds(0));
    EXPECT_EQ(s.columns[0], (std::vector<Card>{up(6, 3)}));
    EXPECT_FALSE(s.won);

    // One deal completes runs in two columns at once.
    State d;
    d.columns[0] = run(13, 2, 0);
    d.columns[1] = run(13, 2, 2);
    // These columns receive a 3 on a 5, which can complete nothing, so only the two aces count.
    for (int c = 2; c < kColumns; ++c) d.columns[static_cast<std::size_t>(c)] = {up(5, 4)};
    d.stock = {{id(1, 0), id(1, 2), id(3, 1), id(3, 1), id(3, 1), id(3, 1), id(3, 1), id(3, 1), id(3, 1), id(3, 1)}};
    ASSERT_TRUE(dealRow(d, &done));
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(d.columns[0].empty());
    EXPECT_TRUE(d.columns[1].empty());

    // A run of the right ranks but two suits stays; in the one-suit game it goes.
    State mixed;
    mixed.columns[0] = run(13, 7, 0);
    for (const Card& c : run(6, 1, 1)) mixed.columns[0].push_back(c);
    // A new State does not play with one suit, so the change from block 0 to block 1 at the 6
    // breaks the run. Once suits is 1, both blocks share a suit.
    EXPECT_EQ(collectCompleted(mixed), 0);
    mixed.suits = 1;
    EXPECT_EQ(collectCompleted(mixed), 1);

    // The eighth run wins; its face state does not matter.
    State w;
    for (int b = 0; b < 7; ++b) w.completed.push_back(runIds(b));
    w.columns[0] = run(13, 2, 7);
    // Index 3 of a run from the king is the 10.
    w.columns[0][3].faceUp = false;
    w.columns[5] = {up(1, 7)};
    ASSERT_TRUE(moveRun(w, 5, 0, 0, &done));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.won);
    EXPECT_TRUE(w.over);
    EXPECT_EQ(cardsLeft(w), 0);
}

TEST(SpiderPlay, RandomLegalMovesKeepEveryCard) {
    for (int suits : {1, 2, 4}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            auto e = newSpiderEngine(seed, {std::to_string(suits), 0});
            std::mt19937 pick(seed);
            for (int n = 0; n < 300 && !e->over(); ++n) {
                std::vector<games::Move> legal = e->legalMoves();
                // Relies on the giving-up move being last in the list. If it is the only move it
                // stays, which keeps the modulo below off zero.
                if (legal.size() > 1) legal.pop_back();  // never give up
                ASSERT_TRUE(e->apply(legal[pick() % legal.size()]).ok);
                ASSERT_EQ(e->invariant(), "") << suits << " suits, seed " << seed << ", move " << n;
            }
        }
    }
}

TEST(SpiderPlay, ComputerFinishesNearlyWonGames) {
    for (auto& e : spiderPositions()) {
        // Each position must be won within ten computer moves; the cap keeps a computer that makes
        // no progress from looping for ever.
        for (int n = 0; n < 10 && !e->over(); ++n) ASSERT_TRUE(e->apply(e->computerMove(1)).ok);
        EXPECT_TRUE(e->outcome().playerWon);
    }
}

}  // namespace
}  // namespace spider
