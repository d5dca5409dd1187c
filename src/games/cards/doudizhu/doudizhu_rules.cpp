/*
 * Sorts a set of cards into one combination type and compares two such results. analyzeCombo
 * counts cards per rank and tests the counts against each shape; beats then works from type, rank
 * and length alone, so whatever analyzeCombo puts in rank settles a contest between equal shapes.
 */
#include "games/cards/doudizhu/doudizhu_rules.h"

#include <algorithm>

#include "games/cards/card_table.h"
#include "games/cards/climbing_core.h"

namespace doudizhu {
namespace {

ComboInfo make(int type, int rank, int length, const std::vector<int>& cards) {
    return ComboInfo{type, rank, length, cards};
}

}  // namespace

bool isStraightRun(const std::vector<int>& ranks) { return cards::isRun(ranks, kMaxStraightRank); }

ComboInfo analyzeCombo(const std::vector<int>& cards) {
    if (cards.empty()) return {};
    const cards::RankHistogram counts = cards::rankHistogram(cards);
    const size_t n = cards.size();
    const size_t t = counts.size();
    const int r0 = counts.begin()->first;
    const std::vector<int> s1 = cards::ranksWithCount(counts, 1);
    const std::vector<int> s2 = cards::ranksWithCount(counts, 2);
    const std::vector<int> s3 = cards::ranksWithCount(counts, 3);
    const std::vector<int> s4 = cards::ranksWithCount(counts, 4);

    switch (n) {
    case 1:
        return make(Single, r0, 1, cards);
    case 2:
        if (t == 1) return make(Pair, r0, 1, cards);
        if (counts.count(16) && counts.count(17)) return make(Rocket, 17, 1, cards);
        return {};
    case 3:
        return t == 1 ? make(Triple, r0, 1, cards) : ComboInfo{};
    case 4:
        if (t == 1) return make(Bomb, r0, 1, cards);
        if (s3.size() == 1 && s1.size() == 1) return make(TripleWithSingle, s3[0], 1, cards);
        return {};
    case 5:
        if (s3.size() == 1 && s2.size() == 1) return make(TripleWithPair, s3[0], 1, cards);
        if (t == 5 && isStraightRun(s1)) return make(Straight, r0, 5, cards);
        return {};
    default:
        break;
    }

    // The two singles must differ in rank: 4444 with 55 has no entry in s1 and ends as None.
    if (s4.size() == 1 && s3.empty()) {
        if (n == 6 && s1.size() == 2) return make(FourWithTwoSingles, s4[0], 1, cards);
        if (n == 8 && s2.size() == 2) return make(FourWithTwoPairs, s4[0], 1, cards);
    }
    const int ni = static_cast<int>(n);
    if (t == n && isStraightRun(s1)) return make(Straight, r0, ni, cards);
    // Sizes up to 5 have returned above, so n / 2 is at least 3 pairs.
    if (n % 2 == 0 && s2.size() == n / 2 && t == n / 2 && isStraightRun(s2))
        return make(PairStraight, r0, ni / 2, cards);
    if (s3.size() >= 2 && isStraightRun(s3)) {
        const int g = static_cast<int>(s3.size());
        if (ni == 3 * g) return make(Airplane, s3[0], g, cards);
        int wings = 0;
        bool wingsArePairs = true;
        for (const auto& [rank, count] : counts) {
            // The run check has shown s3 to be ascending, as binary_search needs.
            if (std::binary_search(s3.begin(), s3.end(), rank)) continue;
            wings += count;
            if (count != 2) wingsArePairs = false;
        }
        // Wings are counted by card, so 333444 with 55 gives g = 2 and wings = 2 and passes here.
        // 333444 with 5566 has 10 = 5 * 2 cards and needs each wing rank to be a pair.
        if (ni - 3 * g == g && wings == g) return make(AirplaneWithSingles, s3[0], g, cards);
        if (ni == 5 * g && wings == 2 * g && wingsArePairs) return make(AirplaneWithPairs, s3[0], g, cards);
    }
    return {};
}

bool beats(const ComboInfo& a, const ComboInfo& b) {
    if (a.type == None) return false;
    if (b.type == None || a.type == Rocket) return true;
    if (b.type == Rocket) return false;
    // Bombs are settled before types and lengths are compared, because they go over any other
    // shape but a rocket.
    if (a.type == Bomb) return b.type != Bomb || a.rank > b.rank;
    if (b.type == Bomb) return false;
    // A straight from 4 to 8 goes over one from 3 to 7 (4 > 3, both length 5), but not over 3 to
    // 8, whose length is 6.
    if (a.type != b.type || a.length != b.length) return false;
    return a.rank > b.rank;
}

std::vector<int> sortedHand(std::vector<int> hand) {
    std::stable_sort(hand.begin(), hand.end(), [](int a, int b) {
        const int ra = cards::rankOf(a);
        const int rb = cards::rankOf(b);
        if (ra != rb) return ra < rb;
        return a < b;
    });
    return hand;
}

}  // namespace doudizhu
