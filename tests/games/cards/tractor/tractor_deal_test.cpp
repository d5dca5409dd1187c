// Tractor card classes, the deal, trump declarations and the kitty.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "support/tractor_fixture.h"

// Inside the engine's namespace so that its names win over other games'
// in the same unity batch.
namespace tractor {
namespace {

using testutil::bigJoker;
using testutil::smallJoker;
using testutil::tcard;
using testutil::Clubs;
using testutil::Diamonds;
using testutil::Hearts;
using testutil::Spades;

// A deal in the drawing phase at level five with the given hands (set
// directly: declarations only look at the declaring seat's hand).
RoundState declaringDeal(const std::vector<std::vector<int>>& hands) {
    RoundOptions o;
    o.hasLevelRank = true;
    o.levelRank = 5;
    o.noDealer = true;
    RoundState st = newRound(1, o);
    for (std::size_t s = 0; s < hands.size(); ++s) st.hands[s] = hands[s];
    return st;
}

TEST(TractorCards, SecondDeckCopiesBehaveLikeTheFirst) {
    RoundState st;
    st.levelRank = 5;
    st.trumpSuit = Hearts;
    st.twosTrump = true;
    for (int id = 0; id < 54; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rankClass(id), rankClass(id + 54));
        EXPECT_EQ(suitOf(id), suitOf(id + 54));
        EXPECT_EQ(isTrump(st, id), isTrump(st, id + 54));
        EXPECT_EQ(unitPower(st, id), unitPower(st, id + 54));
        EXPECT_EQ(suitClass(st, id), suitClass(st, id + 54));
        EXPECT_EQ(cardGlyph(id), cardGlyph(id + 54));
        EXPECT_TRUE(displayLess(st, id, id + 54));
    }
    EXPECT_FALSE(sameFace(smallJoker(), bigJoker()));
    EXPECT_TRUE(sameFace(smallJoker(0), smallJoker(1)));
    EXPECT_EQ(cardGlyph(107), cardGlyph(53));
}

TEST(TractorCards, PowerWithPermanentTwosAndNoTrump) {
    struct Case {
        int level;
        int trumpSuit;  // -1 no trump
        bool twos;
        int card;
        int power;
        int cls;
    };
    const Case cases[] = {
        {5, Hearts, true, bigJoker(), 1000, 4},      {5, Hearts, true, smallJoker(1), 900, 4},
        {5, Hearts, true, tcard(Hearts, 5), 800, 4},  {5, Hearts, true, tcard(Spades, 5), 700, 4},
        {5, Hearts, true, tcard(Hearts, 15), 650, 4}, {5, Hearts, true, tcard(Clubs, 15), 640, 4},
        {5, Hearts, true, tcard(Hearts, 14), 114, 4}, {5, Hearts, true, tcard(Spades, 14), 14, Spades},
        {5, -1, true, tcard(Hearts, 5), 700, 4},      {5, -1, true, tcard(Hearts, 15), 640, 4},
        {5, -1, true, tcard(Hearts, 14), 14, Hearts}, {15, Hearts, true, tcard(Hearts, 15), 800, 4},
        {15, Hearts, false, tcard(Spades, 15), 700, 4},
        // Twos neither level nor permanent: the trump two is the lowest trump,
        // a plain two the lowest card of its suit.
        {5, Hearts, false, tcard(Hearts, 15), 102, 4}, {5, Hearts, false, tcard(Spades, 15), 2, Spades},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        RoundState st;
        st.levelRank = c.level;
        st.noTrump = c.trumpSuit < 0;
        st.trumpSuit = c.trumpSuit;
        st.twosTrump = c.twos;
        EXPECT_EQ(unitPower(st, c.card), c.power);
        EXPECT_EQ(suitClass(st, c.card), c.cls);
    }
}

// The one-deck rules page says: big joker, small joker, trump level card,
// other level cards, trump two, other twos, then the rest of the trump suit
// from the ace down; plain suits from the ace down without their level cards
// and twos. The engine's power must read the same at every level.
TEST(TractorCards, OneDeckOrderIsTheOneTheRulesPageStates) {
    for (int level = 3; level <= 14; ++level) {
        SCOPED_TRACE(level);
        RoundState st;
        st.levelRank = level;
        st.trumpSuit = Hearts;
        st.twosTrump = true;
        std::vector<int> expected = {bigJoker(), smallJoker(), tcard(Hearts, level), tcard(Spades, level),
                                     tcard(Hearts, 15), tcard(Spades, 15)};
        for (int rank = 14; rank >= 3; --rank)
            if (rank != level) expected.push_back(tcard(Hearts, rank));
        for (size_t i = 0; i + 1 < expected.size(); ++i) {
            EXPECT_TRUE(isTrump(st, expected[i]));
            EXPECT_GT(unitPower(st, expected[i]), unitPower(st, expected[i + 1])) << i;
        }
        // Every level card and every two ties with its kind off the trump suit.
        for (int suit : {Diamonds, Clubs}) {
            EXPECT_EQ(unitPower(st, tcard(suit, level)), unitPower(st, tcard(Spades, level)));
            EXPECT_EQ(unitPower(st, tcard(suit, 15)), unitPower(st, tcard(Spades, 15)));
        }
        // A plain suit: from the ace down, its level card and two gone to the trumps.
        int previous = 1 << 20;
        for (int rank = 14; rank >= 3; --rank) {
            if (rank == level) continue;
            const int card = tcard(Clubs, rank);
            EXPECT_FALSE(isTrump(st, card)) << rank;
            EXPECT_LT(unitPower(st, card), previous) << rank;
            previous = unitPower(st, card);
        }
    }
}

TEST(TractorCards, ConsecutivePairsAndOrders) {
    EXPECT_TRUE(isConsecutivePairs({{13, 2}, {14, 2}}, 4, 15));
    EXPECT_FALSE(isConsecutivePairs({{14, 2}, {15, 2}}, 4, 5));
    EXPECT_TRUE(isConsecutivePairs({{2, 2}, {3, 2}}, 4, 5));
    EXPECT_FALSE(isConsecutivePairs({{6, 2}, {8, 2}}, 4, 5));
    EXPECT_FALSE(isConsecutivePairs({{6, 2}, {7, 2}}, 4, 7));
    EXPECT_FALSE(isConsecutivePairs({{6, 3}, {7, 2}}, 5, 5));

    RoundState st;
    st.levelRank = 5;
    st.trumpSuit = Hearts;
    // Display: the trump fives together, then the off-suit fives in id order.
    const Cards hand = {tcard(Spades, 5, 1), tcard(Hearts, 5), tcard(Diamonds, 5), tcard(Hearts, 5, 1),
                        tcard(Spades, 14), tcard(Clubs, 5)};
    const Cards want = {tcard(Hearts, 5), tcard(Hearts, 5, 1), tcard(Diamonds, 5), tcard(Spades, 5),
                        tcard(Clubs, 5),  tcard(Spades, 5, 1)};
    Cards sorted = sortedHand(st, hand);
    EXPECT_EQ(sorted[0], want[0]);
    EXPECT_EQ(sorted[1], want[1]);
    EXPECT_EQ(sorted[2], want[2]);
    EXPECT_EQ(sorted.back(), tcard(Spades, 14));

    // Burying: a single face before a face held twice, whatever the ranks.
    const Cards held = {tcard(Clubs, 4), tcard(Clubs, 4, 1), tcard(Clubs, 9)};
    const FaceCounts counts = faceCounts(held);
    EXPECT_TRUE(buryingLess(st, counts, tcard(Clubs, 9), tcard(Clubs, 4)));
    // Tractor candidates with the points flag: fewer points first even when higher.
    EXPECT_TRUE(tractorCandidateLess(st, true, {tcard(Clubs, 8), tcard(Clubs, 8, 1), tcard(Clubs, 9), tcard(Clubs, 9, 1)},
                                     {tcard(Clubs, 5), tcard(Clubs, 5, 1), tcard(Clubs, 6), tcard(Clubs, 6, 1)}));
    EXPECT_TRUE(pairCandidateLess(st, true, {tcard(Clubs, 13), tcard(Clubs, 13, 1)}, {tcard(Clubs, 4), tcard(Clubs, 4, 1)}));
    EXPECT_EQ(rankName(99), "99");
    EXPECT_EQ(rankName(14), cards::rankText(14));
    EXPECT_EQ(maxUnitPower(st, {}), 0);
}

TEST(TractorDeal, SeededShuffleDrawingAndSizes) {
    RoundOptions two;
    const RoundState a = newRound(12345, two);
    const RoundState b = newRound(12345, two);
    EXPECT_EQ(a.drawPile, b.drawPile);
    EXPECT_EQ(a.kitty, b.kitty);
    EXPECT_EQ(a.drawPile.size(), 100u);
    EXPECT_EQ(a.kitty.size(), 8u);
    EXPECT_NE(newRound(54321, two).drawPile, a.drawPile);
    // The documented shuffle: MT19937, j = output mod (i + 1) from the top down.
    std::mt19937 gen(12345);
    Cards pack(108);
    for (int i = 0; i < 108; ++i) pack[static_cast<std::size_t>(i)] = i;
    for (int i = 107; i >= 1; --i) std::swap(pack[static_cast<std::size_t>(i)], pack[gen() % static_cast<unsigned>(i + 1)]);
    EXPECT_EQ(Cards(pack.begin() + 100, pack.end()), a.kitty);

    RoundOptions one;
    one.mode = 1;
    RoundState s = newRound(7, one);
    EXPECT_TRUE(s.twosTrump);
    EXPECT_EQ(s.levelRank, 3);
    EXPECT_EQ(s.kitty.size(), 6u);
    while (drawCard(s).ok) {
    }
    for (const Cards& h : s.hands) EXPECT_EQ(h.size(), 12u);
    const DrawResult extra = drawCard(s);
    EXPECT_EQ(extra.reason, "done");
    EXPECT_TRUE(extra.finished);

    const RoundState fresh;
    RoundState copy = fresh;
    EXPECT_EQ(drawCard(copy).reason, "done");
    EXPECT_EQ(finishDrawing(copy).reason, "drawing");
}

TEST(TractorDeal, StartLevels) {
    const int cases[][3] = {{0, 15, 3}, {1, 15, 3}, {2, 15, 3}, {3, 3, 4}, {8, 5, 6},
                            {19, 11, 12}, {23, 13, 14}, {24, 13, 14}, {25, 14, 14}, {99, 14, 14}};
    for (const auto& c : cases) {
        EXPECT_EQ(startLevelRank(c[0], 2), c[1]) << c[0];
        EXPECT_EQ(startLevelRank(c[0], 1), c[2]) << c[0];
    }
    EXPECT_EQ(firstLevelIndex(true), 1);
    EXPECT_EQ(firstLevelIndex(false), 0);
}

TEST(TractorDeal, DeclarationSequence) {
    const int h5 = tcard(Hearts, 5), h5b = tcard(Hearts, 5, 1), s5 = tcard(Spades, 5), s5b = tcard(Spades, 5, 1);
    const int c5 = tcard(Clubs, 5), c5b = tcard(Clubs, 5, 1), d5 = tcard(Diamonds, 5), d5b = tcard(Diamonds, 5, 1);
    const int sj = smallJoker(), sjb = smallJoker(1), bj = bigJoker(), bjb = bigJoker(1);
    struct Step {
        int seat;
        Cards shown;
        std::string reason;  // empty: accepted
        int trumpSuit;
        bool noTrump;
    };
    struct Sequence {
        std::vector<std::vector<int>> hands;
        std::vector<Step> steps;
    };
    const Sequence sequences[] = {
        {{{h5, h5b, sj, sjb, tcard(Hearts, 9)}, {s5, bj, bjb}, {c5, c5b}, {s5, s5b}},
         {
             {1, {bj}, "pattern", -1, false},                // a single joker
             {0, {tcard(Hearts, 9)}, "pattern", -1, false},  // not a level card
             {1, {tcard(Spades, 6)}, "cards", -1, false},    // not held
             {0, {}, "cards", -1, false},
             {0, {sj, sj}, "dup", -1, false},
             {0, {sj, bj}, "cards", -1, false},
             {7, {h5}, "seat", -1, false},
             {1, {s5}, "", Spades, false},         // single, strength 1
             {3, {s5, s5b}, "", Spades, false},    // the own team reinforces
             {0, {h5, h5b}, "weak", Spades, false},  // 2 is not above 2
             {2, {c5, c5b}, "weak", Spades, false},
             {0, {sj, sjb}, "", -1, true},         // the joker pair counters
             {1, {bj, bjb}, "team", -1, true},     // the other team cannot top it
         }},
        {{{d5, d5b}, {d5, d5b}, {}, {}},
         {{1, {d5, d5b}, "", Diamonds, false}, {0, {d5, d5b}, "weak", Diamonds, false}}},
        {{{h5, h5b}, {h5}, {}, {c5, c5b}},
         {{1, {h5}, "", Hearts, false},
          {0, {h5, h5b}, "sameSuit", Hearts, false},
          {3, {c5, c5b}, "team", Hearts, false}}},
        {{{bj, bjb}, {sj, sjb}, {}, {bj, bjb}},
         {{1, {sj, sjb}, "", -1, true}, {0, {bj, bjb}, "team", -1, true}, {3, {bj, bjb}, "", -1, true}}},
    };
    for (const Sequence& seq : sequences) {
        RoundState st = declaringDeal(seq.hands);
        for (std::size_t i = 0; i < seq.steps.size(); ++i) {
            const Step& s = seq.steps[i];
            SCOPED_TRACE(i);
            const DeclareResult r = declareTrump(st, s.seat, s.shown);
            EXPECT_EQ(r.ok, s.reason.empty());
            EXPECT_EQ(r.reason, s.reason);
            EXPECT_EQ(st.trumpSuit, s.trumpSuit);
            EXPECT_EQ(st.noTrump, s.noTrump);
            if (r.ok) {
                EXPECT_EQ(canDeclare(st, s.seat, r.declaration), false);  // never twice the same strength
                EXPECT_EQ(st.declarations.back().seat, s.seat);
            }
        }
    }
    // Options list only what would be accepted, pair before single.
    RoundState st = declaringDeal({{h5, h5b, s5}, {}, {}, {}});
    const std::vector<Declaration> opts = declarationOptions(st, 0);
    ASSERT_EQ(opts.size(), 3u);
    EXPECT_EQ(opts[0].suit, Spades);
    EXPECT_EQ(opts[1].suit, Hearts);
    EXPECT_TRUE(opts[1].isPair);
    EXPECT_TRUE(declarationOptions(st, 4).empty());
    EXPECT_FALSE(passDeclare(st, -1));
    EXPECT_TRUE(passDeclare(st, 2));
}

TEST(TractorDeal, ClosingTheDrawingAndBurying) {
    // Nobody declares and the kitty starts with a joker: no trump, seat 0 deals.
    RoundOptions o;
    o.noDealer = true;
    for (std::uint32_t seed = 1;; ++seed) {
        RoundState st = newRound(seed, o);
        if (!isJoker(st.kitty.front())) continue;
        const CardId turned = st.kitty.front();
        while (drawCard(st).ok) {
        }
        const FinishDrawingResult f = finishDrawing(st);
        ASSERT_TRUE(f.ok);
        EXPECT_TRUE(st.noTrump);
        EXPECT_EQ(st.dealer, 0);
        EXPECT_TRUE(st.dealerByDefault);
        EXPECT_TRUE(f.declaration.fromKitty);
        EXPECT_TRUE(handHolds(st.hands[0], turned));
        EXPECT_EQ(st.hands[0].size(), 33u);
        EXPECT_EQ(finishDrawing(st).reason, "phase");
        Cards seven = aiChooseKitty(st);
        seven.pop_back();
        EXPECT_FALSE(buryKitty(st, seven));
        Cards stranger = aiChooseKitty(st);
        stranger.back() = st.hands[1].front();
        EXPECT_FALSE(buryKitty(st, stranger));
        EXPECT_EQ(st.phase, Burying);
        const Cards kitty = aiChooseKitty(st);
        int plain = 0;
        for (CardId id : st.hands[0]) plain += isTrump(st, id) ? 0 : 1;
        if (plain >= 8) {
            for (CardId id : kitty) EXPECT_FALSE(isTrump(st, id));
        }
        EXPECT_TRUE(buryKitty(st, kitty));
        EXPECT_EQ(st.phase, Playing);
        EXPECT_EQ(st.hands[0].size(), 25u);
        break;
    }
}

TEST(TractorDeal, OutOfRangeSeatsAndPresets) {
    RoundOptions o;
    o.dealer = 7;  // counts as no dealer
    o.hasDrawSeat = true;
    o.drawSeat = 9;
    RoundState st = newRound(3, o);
    EXPECT_EQ(st.dealer, -1);
    EXPECT_TRUE(st.dealerOpen);
    EXPECT_EQ(st.drawSeat, 0);
    EXPECT_TRUE(drawCard(st).ok);

    RoundOptions p;
    p.presetDeal = true;
    p.startPhase = 2;
    p.presetHands = {{1, 2, 500}, {2, -4, 3}};
    p.presetKitty = {107};
    EXPECT_EQ(presetDealProblem(p), "cards");
    p.presetHands = {{1, 2}, {2, 3}};
    EXPECT_EQ(presetDealProblem(p), "dup");
    p.presetHands.assign(5, Cards{});
    EXPECT_EQ(presetDealProblem(p), "seats");
    p.presetHands = {{1, 2, 500}, {2, -4, 3}};
    const RoundState q = newRound(1, p);
    EXPECT_EQ(q.hands[0], (Cards{1, 2}));
    EXPECT_EQ(q.hands[1], (Cards{3}));
    p.presetHands = {{1}, {2}};
    p.startPhase = 9;  // no such phase: the deal starts at play
    EXPECT_EQ(newRound(1, p).phase, Playing);
    EXPECT_EQ(presetDealProblem(p), "");
}

}  // namespace
}  // namespace tractor
