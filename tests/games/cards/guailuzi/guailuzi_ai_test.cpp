// Guailuzi play search and computer player: the candidate list, going out
// whole, holding back jokers and expensive plays, and seeded matches of both
// games played to the end by the computer and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/zhongguailuzi_game.h"

namespace guailuzi::ai_test {

enum Suit { D = 0, H = 1, S = 2, C = 3 };
// The id is deck * 54 + suit * 13 + (rank - 3), so ranks run from 3 to 15. The seven of spades is
// 2 * 13 + 4 = 30 in the first deck and 84 in the second.
int card(int s, int rank, int d = 0) { return d * 54 + s * 13 + (rank - 3); }
// Jokers follow the 52 suited cards of a deck, so card() cannot build them; these two are the
// first deck's copies.
constexpr int kSmall = 52, kBig = 53;
// A two ranks above the ace, as 15, which makes card(C, Two) equal to 51, the last id before the
// jokers.
constexpr int J = 11, Q = 12, K = 13, A = 14, Two = 15;

int countOf(const std::vector<Combo>& plays, int kind) {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [kind](const Combo& c) { return c.kind == kind; }));
}

TEST(GuailuziSearch, CandidatesAreDistinctCombinations) {
    // Three identical sevens: three singles, one pair, one triple and no more.
    const std::vector<int> sevens{card(S, 7), card(S, 7, 1), card(S, 7, 2)};
    const std::vector<Combo> plays = daguailuzi::enumeratePlays(sevens, 2);
    // The sevens have the ids 30, 84 and 138, and each copy counts as its own single. The three
    // possible id pairs look the same on the table, so they collapse into one candidate.
    EXPECT_EQ(countOf(plays, kSingle), 3);
    EXPECT_EQ(countOf(plays, kPair), 1);
    EXPECT_EQ(countOf(plays, kTriple), 1);
    EXPECT_EQ(plays.size(), 5u);

    // 3-4-5-6 of one suit and a joker: the straight flush 2..6 once.
    const std::vector<int> run{card(H, 3), card(H, 4), card(H, 5), card(H, 6), kSmall};
    const std::vector<Combo> runPlays = zhongguailuzi::enumeratePlays(run, 2);
    EXPECT_EQ(countOf(runPlays, kStraightFlush), 1);
    // Sorting the ids first makes the key independent of card order, so two candidates built from
    // the same cards collide here even if they are read as different combinations.
    std::set<std::vector<int>> keys;
    for (const Combo& c : runPlays) {
        EXPECT_NE(c.kind, kNone);
        std::vector<int> k = c.cards;
        std::sort(k.begin(), k.end());
        EXPECT_TRUE(keys.insert(k).second);
    }
    EXPECT_EQ(daguailuzi::enumeratePlays({kBig}, 2).size(), 1u);
}

// Builds a position for one decision, not a playable deal: the other seats hold twelve copies of
// the same id. With an empty table the seat leads and lastPlayer is ignored; otherwise the table
// is analysed at level 2, the level the hand is sorted for.
daguailuzi::Game tableFor(std::vector<int> hand, int seat, std::vector<int> table, int lastPlayer) {
    daguailuzi::Game g = daguailuzi::newGame(3, 0, 0);
    daguailuzi::resetRound(g);
    for (auto& s : g.seats) s.hand.assign(12, card(D, 3));  // everyone far from the end
    g.seats[static_cast<std::size_t>(seat)].hand = daguailuzi::sortedHand(hand, 2);
    g.turn = seat;
    if (!table.empty()) {
        g.tableCards = table;
        g.tableCombo = daguailuzi::analyzeCombo(table, 2);
        g.lastPlayer = lastPlayer;
    }
    return g;
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(GuailuziComputer, DecisionsOnSmallTables) {
    const std::vector<int> fullHouse{card(S, A), card(H, A), card(D, A), card(C, K), card(S, K)};
    std::vector<int> twenty;
    // Both pushes belong to the loop, giving pairs from 3 to Q, twenty cards. The last one, the
    // queen of clubs, is then replaced by the big joker, which leaves a lone queen of diamonds.
    for (int r = 3; r <= 12; ++r) twenty.push_back(card(D, r)), twenty.push_back(card(C, r));
    twenty.back() = kBig;
    struct Case {
        const char* name;
        std::vector<int> hand;
        std::vector<int> table;
        int lastPlayer;
        int tier;
        std::vector<int> expected;  // sorted; empty = pass
    };
    // The deciding seat is always 1 and sides go by odd and even seats, so a lastPlayer of 3 is a
    // partner and 2 is an opponent.
    const std::vector<Case> cases{
        {"a lone joker is led", {kSmall}, {}, -1, 3, {kSmall}},
        {"a whole full house is led", fullHouse, {}, -1, 3, sorted(fullHouse)},
        {"a whole full house goes out over a partner", fullHouse,
         {card(S, 3), card(H, 3), card(D, 3), card(C, 4), card(S, 4)}, 3, 3, sorted(fullHouse)},
        {"a partner's play stands", {card(S, A), card(S, 4)}, {card(H, 9)}, 3, 2, {}},
        {"the cheapest beating single at tier 2", {card(S, Two), card(S, K), card(S, 4), card(S, 6)}, {card(H, J)}, 2, 2,
         {card(S, K)}},
        // A pair of level cards scores 18 + 18 + 2 x 4 = 44, above 30.
        {"an expensive pair held back at tier 3", {card(S, Two), card(H, Two), card(S, 4), card(S, 6), card(H, 5), card(H, 7)},
         {card(H, A), card(D, A)}, 2, 3, {}},
        {"the same pair played at tier 2", {card(S, Two), card(H, Two), card(S, 4), card(S, 6), card(H, 5), card(H, 7)},
         {card(H, A), card(D, A)}, 2, 2, sorted({card(S, Two), card(H, Two)})},
        {"no joker while every opponent is far from the end", twenty, {card(H, Q), card(S, Q)}, 2, 2, {}},
    };
    for (const Case& c : cases) {
        const daguailuzi::Game g = tableFor(c.hand, 1, c.table, c.lastPlayer);
        // Both sides are compared in id order, so a case does not depend on the order in which the
        // cards are returned.
        EXPECT_EQ(sorted(daguailuzi::aiChoosePlay(g, 1, c.tier)), c.expected) << c.name;
    }
    // The hint plays the whole hand too, and passes nothing when it cannot beat.
    EXPECT_EQ(sorted(daguailuzi::hintPlay(fullHouse, std::nullopt, 2)), sorted(fullHouse));
    EXPECT_TRUE(daguailuzi::hintPlay({card(S, 3)}, daguailuzi::analyzeCombo({card(H, 4)}, 2), 2).empty());
}

// Both games behind one face for the soak.
struct Six {
    using Game = daguailuzi::Game;
    // Three decks of 54 cards, with ids 0 to 161.
    static constexpr int kCards = 162;
    static Game start(std::uint32_t seed) { return daguailuzi::newGame(seed, 0, 0); }
    static bool next(Game& g) { return daguailuzi::nextRound(g); }
    static daguailuzi::PlayResult play(Game& g, int s, const std::vector<int>& c) { return daguailuzi::playCards(g, s, c); }
    static daguailuzi::PlayResult pass(Game& g, int s) { return daguailuzi::pass(g, s); }
    static daguailuzi::ReturnResult give(Game& g, int c) { return daguailuzi::giveTributeCard(g, c); }
    static std::vector<int> ai(const Game& g, int s, int tier) { return daguailuzi::aiChoosePlay(g, s, tier); }
    // The hint gets only the hand, the combination to beat and the level, so it cannot look at
    // other seats as ai() can through the game.
    static std::vector<int> hint(const std::vector<int>& h, const std::optional<Combo>& cur, int level) {
        return daguailuzi::hintPlay(h, cur, level);
    }
    static std::string result(const Game& g) { return daguailuzi::resultKey(g); }
};
struct Four {
    using Game = zhongguailuzi::Game;
    // Two decks of 54 cards, with ids 0 to 107.
    static constexpr int kCards = 108;
    static Game start(std::uint32_t seed) { return zhongguailuzi::newGame(seed, 0, 0); }
    static bool next(Game& g) { return zhongguailuzi::nextRound(g); }
    static daguailuzi::PlayResult play(Game& g, int s, const std::vector<int>& c) { return zhongguailuzi::playCards(g, s, c); }
    static daguailuzi::PlayResult pass(Game& g, int s) { return zhongguailuzi::pass(g, s); }
    static daguailuzi::ReturnResult give(Game& g, int c) { return zhongguailuzi::giveTributeCard(g, c); }
    static std::vector<int> ai(const Game& g, int s, int tier) { return zhongguailuzi::aiChoosePlay(g, s, tier); }
    static std::vector<int> hint(const std::vector<int>& h, const std::optional<Combo>& cur, int level) {
        return zhongguailuzi::hintPlay(h, cur, level);
    }
    static std::string result(const Game& g) { return zhongguailuzi::resultKey(g); }
};

// Each step does one thing: start the next round, settle one tribute, or take one turn. It returns
// void because the ASSERT macros need that, and they leave only this function, so callers must
// check for a fatal failure themselves.
template <class T>
void playMatch(std::uint32_t seed, int tier) {
    typename T::Game g = T::start(seed);
    std::vector<int> played;
    int rounds = 1;
    // The step limit turns a match that never finishes into a failed assertion after the loop
    // instead of a hang.
    for (int step = 0; step < 20000 && !g.matchOver; ++step) {
        const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(g.roundNumber) +
                                  " step " + std::to_string(step);
        if (g.roundOver) {
            ASSERT_TRUE(T::next(g)) << where;
            // The next round deals the full set again, so cards kept from the last one would push
            // the total above kCards.
            played.clear();
            ++rounds;
            continue;
        }
        if (g.tributePending) {
            const auto& hand = g.seats[static_cast<std::size_t>(g.pendingReceiver)].hand;
            const int back = chooseReturnCard(hand, g.level, g.pendingCard);
            ASSERT_TRUE(T::give(g, back).ok) << where;
            continue;
        }
        const int seat = g.turn;
        const auto& hand = g.seats[static_cast<std::size_t>(seat)].hand;
        std::optional<Combo> current;
        if (g.tableCombo.kind != kNone) current = g.tableCombo;
        // Seat 0 plays by the hint and the others by the computer, so one match exercises both.
        const std::vector<int> cards = seat == 0 ? T::hint(hand, current, g.level) : T::ai(g, seat, tier);
        // The computer may beat its own side only by going out with its whole hand. Seat 0 is
        // exempt because the hint is not told who played last. This must run before the play,
        // since hand refers into g and changes with it.
        if (seat != 0 && current && !cards.empty() && g.lastPlayer % 2 == seat % 2) {
            ASSERT_EQ(cards.size(), hand.size()) << where << ": seat " << seat << " beat its partner";
        }
        const daguailuzi::PlayResult r = cards.empty() ? T::pass(g, seat) : T::play(g, seat, cards);
        ASSERT_TRUE(r.ok) << where << ": seat " << seat << " refused " << r.reason;
        played.insert(played.end(), cards.begin(), cards.end());

        // Played cards and all hands together must be exactly the ids 0 to kCards - 1. Once
        // sorted, position i must hold i: if id 5 appeared twice and 6 were lost, position 6 would
        // hold 5. The size check comes first so that the indexing stays in range.
        std::vector<int> all = played;
        for (const auto& s : g.seats) all.insert(all.end(), s.hand.begin(), s.hand.end());
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all.size(), static_cast<std::size_t>(T::kCards)) << where;
        for (int i = 0; i < T::kCards; ++i) ASSERT_EQ(all[static_cast<std::size_t>(i)], i) << where;
        // A seat recorded as finished twice would make the set smaller than the list.
        const std::set<int> distinct(g.finishOrder.begin(), g.finishOrder.end());
        ASSERT_EQ(distinct.size(), g.finishOrder.size()) << where;
    }
    ASSERT_TRUE(g.matchOver) << "seed " << seed << " did not end";
    // The count starts at 1 for the first deal, so 4 means at least three successful calls of
    // T::next.
    EXPECT_GE(rounds, 4);
    EXPECT_EQ(g.level, 5);
    EXPECT_FALSE(T::next(g));
    EXPECT_EQ(T::result(g), g.winnerTeam == 0 ? "win" : "lose");
}

// Two seeds unless ORINVALE_SOAK is exactly "deep", which gives 60. The null test must come first,
// as a std::string cannot be built from a null pointer.
int soakSeeds() {
    const char* soak = std::getenv("ORINVALE_SOAK");
    return soak && std::string(soak) == "deep" ? 60 : 2;
}

TEST(GuailuziSoak, SixSeatMatchesPlayToTheEnd) {
    for (int s = 1; s <= soakSeeds(); ++s) {
        // The tier cycles through 3, 4 and 2 as s grows, so the default two seeds play at tiers 3
        // and 4.
        playMatch<Six>(static_cast<std::uint32_t>(s * 7919), 2 + s % 3);
        if (HasFatalFailure()) return;
    }
}

TEST(GuailuziSoak, FourSeatMatchesPlayToTheEnd) {
    // The extra seed makes three by default, enough to reach tiers 3, 4 and 2 once each.
    for (int s = 1; s <= soakSeeds() + 1; ++s) {
        playMatch<Four>(static_cast<std::uint32_t>(s * 104729), 2 + s % 3);
        if (HasFatalFailure()) return;
    }
}

}  // namespace guailuzi::ai_test
