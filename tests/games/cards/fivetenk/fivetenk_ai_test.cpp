// The 510K computer player: the enumeration, the choices by tier, the hint,
// and a soak of whole seeded matches at every tier.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/fivetenk/fivetenk_ai.h"
#include "fivetenk_cards.h"

// Inside the engine namespace: the test suites are compiled in unity batches.
namespace fivetenk {
namespace {

using fivetenk_test::ids;

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The rank values, ascending: suits inside a rank group follow suit power.
std::vector<int> ranks(const std::vector<int>& cards) {
    std::vector<int> out;
    for (int c : cards) out.push_back(cards::rankOf(c));
    return sorted(out);
}

// Seat 1 to answer `current`, played by seat 0 into a trick holding
// `trickCards`; the other seats hold `size0` and `size2` cards drawn from the
// cards nobody else uses.
Game following(const std::string& hand, const std::string& current, const std::string& trickCards,
               int size0, int size2) {
    Game g;
    g.seats[1].hand = ids(hand);
    g.current = analyzeCombo(ids(current));
    g.trickCards = ids(trickCards);
    g.lastPlayer = 0;
    g.turn = 1;
    std::vector<int> spare;
    for (int c = 51; c >= 0; --c) {
        const auto& h = g.seats[1].hand;
        if (std::find(h.begin(), h.end(), c) == h.end()) spare.push_back(c);
    }
    for (int i = 0; i < size0; ++i) g.seats[0].hand.push_back(spare[i]);
    for (int i = 0; i < size2; ++i) g.seats[2].hand.push_back(spare[size0 + i]);
    return g;
}

struct TierCase {
    const char* name;
    const char* hand;
    const char* current;
    const char* trick;  // the trick's cards (their points matter)
    int size0, size2;
    int tier;
    const char* expected;  // "" for a pass
};

TEST(FiveTenKAi, FollowingByTier) {
    const TierCase cases[] = {
        {"tier 1 bombs a single 2", "7 7 7 7 3 4", "2", "2", 10, 12, 1, "7 7 7 7"},
        {"tier 2 keeps the bomb when calm", "7 7 7 7 3 4", "2", "2", 10, 12, 2, ""},
        {"tier 2 bombs when an opponent is close", "7 7 7 7 3 4", "2", "2", 10, 2, 2, "7 7 7 7"},
        {"tier 2 bombs for points", "7 7 7 7 3 4", "2", "2 K", 10, 12, 2, "7 7 7 7"},
        {"tier 1 answers a bomb", "8 8 8 8 3 4", "6 6 6 6", "6 6 6 6", 10, 12, 1, "8 8 8 8"},
        {"tier 2 lets a bomb stand", "8 8 8 8 3 4", "6 6 6 6", "6 6 6 6", 10, 12, 2, ""},
        {"tier 2 plays a dear pair run", "8 8 9 9 3", "6 6 7 7", "6 6 7 7", 10, 12, 2, "8 8 9 9"},
        {"tier 3 holds a dear answer", "8 8 9 9 3", "6 6 7 7", "6 6 7 7", 10, 12, 3, ""},
        {"tier 3 spends the ace", "A 3 4", "Q", "Q", 10, 12, 3, "A"},
        {"tier 4 keeps the ace", "A 3 4", "Q", "Q", 10, 12, 4, ""},
        {"tier 4 spends the ace for points", "A 3 4", "Q", "10 Q", 10, 12, 4, "A"},
        {"the cheapest answer", "9 J A 3", "8", "8", 10, 12, 1, "9"},
        {"nothing beats", "3", "9", "9", 10, 12, 1, ""},
        {"a finishing bomb at tier 4", "9 9 9 9", "3", "3", 10, 12, 4, "9 9 9 9"},
        {"a finishing pair", "Q Q", "J J", "J J", 10, 12, 4, "Q Q"},
    };
    for (const TierCase& c : cases) {
        const Game g = following(c.hand, c.current, c.trick, c.size0, c.size2);
        EXPECT_EQ(sorted(aiChoosePlay(g, 1, c.tier)), sorted(ids(c.expected))) << c.name;
    }
}

struct LeadCase {
    const char* hand;
    const char* expected;
};

TEST(FiveTenKAi, Leading) {
    const LeadCase cases[] = {
        {"7 8 9 10 J 3 4", "7 8 9 10 J"},  // the longest ordinary play
        {"2 2 3 4 8", "3"},                // the pair of 2s is held back
        {"2 2", "2 2"},
        {"3", "3"},
        {"6 6 6 6 9", "6 6"},              // the pair, not the bomb
        {"9 9 4 4 4 K Q", "4 4 4 9 9"},    // attachments of lowest value (9s < Q, K)
    };
    for (const LeadCase& c : cases) {
        Game g;
        g.seats[1].hand = ids(c.hand);
        g.seats[0].hand = {ids("2s")[0], ids("2c")[0], ids("As")[0]};
        g.seats[2].hand = {ids("Ac")[0], ids("Kc")[0], ids("Qs")[0]};
        g.turn = 1;
        EXPECT_EQ(ranks(aiChoosePlay(g, 1, 4)), ranks(ids(c.expected))) << c.hand;
    }
}

bool offers(const std::vector<ComboInfo>& list, int type, const std::vector<int>& cards) {
    return std::any_of(list.begin(), list.end(), [&](const ComboInfo& c) {
        return c.type == type && sorted(c.cards) == sorted(cards);
    });
}

int countType(const std::vector<ComboInfo>& list, int type) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [type](const ComboInfo& c) { return c.type == type; }));
}

TEST(FiveTenKAi, Enumeration) {
    const auto pure = enumerateCombos(ids("5s 10s Ks 3 8"));
    EXPECT_TRUE(offers(pure, PureFiveTenK, ids("5s 10s Ks")));
    EXPECT_EQ(countType(pure, MixedFiveTenK), 0);
    const auto mixed = enumerateCombos(ids("5s 10s Ks 5d"));
    EXPECT_TRUE(offers(mixed, MixedFiveTenK, ids("5d 10s Ks")));

    EXPECT_TRUE(offers(enumerateCombos(ids("8 8 8 4")), TripleWithOne, ids("8 8 8 4")));
    const auto five = enumerateCombos(ids("8 8 8 4 9"));
    EXPECT_TRUE(offers(five, TripleWithTwo, ids("8 8 8 4 9")));
    EXPECT_EQ(countType(five, TripleWithOne), 0);

    const auto planes = enumerateCombos(ids("3 3 3 4 4 4 9 J"));
    EXPECT_TRUE(offers(planes, Plane, ids("3 3 3 4 4 4 9 J")));  // thin, the whole hand
    EXPECT_EQ(countType(enumerateCombos(ids("3 3 3 4 4 4 9 J Q")), Plane), 0);

    // One candidate per set of cards; every one playable from the hand.
    const auto hand = ids("3 3 3 4 4 4 5 5 5 6 7 8 9 10 J 2 2 K");
    const auto all = enumerateCombos(hand);
    std::set<std::vector<int>> seen;
    for (const ComboInfo& c : all) {
        EXPECT_TRUE(seen.insert(sorted(c.cards)).second);
        EXPECT_NE(analyzeCombo(c.cards).type, None);
    }
    EXPECT_TRUE(offers(all, Straight, ids("3 4 5 6 7 8 9 10 J")));
    EXPECT_TRUE(offers(all, Plane, ids("3 3 3 4 4 4 5 5 5 6 7 8 9 10 J")));

    EXPECT_EQ(rankWindows({3, 4, 5, 7, 8, 9, 14, 15}, 3),
              (std::vector<std::vector<int>>{{3, 4, 5}, {7, 8, 9}}));
    EXPECT_EQ(lowestValueCards(ids("K 5 3 9"), 2), ids("3 5"));
}

TEST(FiveTenKAi, Hint) {
    const auto hand = ids("2 2 3 4 8 8 8 8");
    // Leading: the longest ordinary play, 2s allowed.
    EXPECT_EQ(ranks(hintPlay(hand, nullptr)), ranks(ids("8 8 8 3 4")));
    const ComboInfo single = analyzeCombo(ids("Ks"));
    EXPECT_EQ(hintPlay(hand, &single), ids("2"));  // no tier: the cheapest beat
    const ComboInfo bomb = analyzeCombo(ids("9 9 9 9"));
    EXPECT_TRUE(hintPlay(hand, &bomb).empty());
    const ComboInfo none;
    EXPECT_EQ(hintPlay(ids("5"), &none), ids("5"));
}

// Whole matches at every tier, every seat played by the computer (seat 0 as
// the automatic player plays it: the hint, else a pass): every move is
// accepted, no card is lost, and every score change is accounted for.
TEST(FiveTenKAi, SoakOfSeededMatches) {
    for (int tier = 1; tier <= 4; ++tier) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            Game g = newGameSeeded(seed * 131 + tier, 100);
            int rounds = 0;
            while (!g.matchOver) {
                ASSERT_LT(++rounds, 60) << "seed " << seed;
                std::array<int, kSeats> start{}, taken{};
                for (int s = 0; s < kSeats; ++s) start[s] = g.seats[s].score;
                for (int steps = 0; !g.roundOver; ++steps) {
                    ASSERT_LT(steps, 1000);
                    std::size_t held = g.roundPlayed.size();
                    for (const Seat& s : g.seats) held += s.hand.size();
                    ASSERT_EQ(held, 52u);
                    const int seat = g.turn;
                    ASSERT_FALSE(g.seats[seat].finished);
                    std::vector<int> cards = seat == 0
                        ? hintPlay(g.seats[0].hand, &g.current)
                        : aiChoosePlay(g, seat, tier);
                    const int openPoints = cards::sumRankPoints(g.trickCards) + cards::sumRankPoints(cards);
                    const MoveResult r = cards.empty() ? pass(g, seat) : playCards(g, seat, cards);
                    ASSERT_TRUE(r.ok) << "seed " << seed << " seat " << seat << ": " << r.reason;
                    if (r.trickTaken) taken[r.trickWinner] += r.trickPoints;
                    if (r.roundEnded) taken[seat] += openPoints;
                }
                for (int s = 0; s < kSeats; ++s) {
                    const int bonus = g.seats[s].place == 1 ? 20 : 0;
                    EXPECT_EQ(g.seats[s].score - start[s], taken[s] + bonus - g.seats[s].handPenalty);
                }
                EXPECT_EQ(taken[0] + taken[1] + taken[2] + g.roundLastPenalty, 100);
                if (!g.matchOver) {
                    ASSERT_TRUE(nextRound(g));
                }
            }
            EXPECT_FALSE(resultKey(g).empty());
        }
    }
}

}  // namespace
}  // namespace fivetenk
