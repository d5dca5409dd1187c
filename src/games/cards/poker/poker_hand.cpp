/*
 * Turns card ids into ranks, suits and comparable hand values, and shuffles ids for a deal.
 * evaluateInto does the valuing: it counts ranks, looks for a flush and a straight, groups ranks
 * by count, and writes a category with tie-breaks into the caller's record. evaluateHand wraps it
 * for a single hand, while bestFive runs it on each choice of five and keeps the winner by
 * compareHands.
 */
#include "games/cards/poker/poker_hand.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "games/cards/card_table.h"
#include "rules/records.h"

namespace poker {
namespace {

// The remainder takes the dividend's sign in C++, so 52 is added and the sum reduced again: -1
// becomes 51 and 52 becomes 0.
int reduced(int id) { return ((id % 52) + 52) % 52; }

constexpr std::array<int, 4> kSuitPower{0, 2, 3, 1};

}  // namespace

int rankValue(int id) {
    // Within a suit the ids start at the three: remainder 0 is rank 3, 11 is 14 for the ace, and
    // 12 gives 15, which becomes 2.
    const int rank = reduced(id) % 13 + 3;
    return rank == 15 ? 2 : rank;
}

int suitIndex(int id) { return reduced(id) / 13; }

int suitPower(int id) { return kSuitPower[static_cast<std::size_t>(suitIndex(id))]; }

std::string cardGlyph(int id) {
    // The glyph lookup gets the rank as 3..15, so a two goes in as 15 and not as the 2 that
    // rankValue returns.
    const int card = reduced(id);
    return cards::codePointToUtf8(cards::suitGlyphBase(card / 13) +
                                  static_cast<std::uint32_t>(cards::rankGlyphOffset(card % 13 + 3)));
}

void evaluateInto(const int* cards, std::size_t n, bool showHandOrder, HandValue& out) {
    // Plain arrays and few calls: the census of every five-card hand runs
    // through here in unoptimised test builds too.
    int count[15] = {};
    // With no cards this starts false, so an empty hand falls through to high card.
    bool flush = n > 0;
    const int firstSuit = n ? suitIndex(cards[0]) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int id = ((cards[i] % 52) + 52) % 52;
        const int r = id % 13 + 3;
        ++count[r == 15 ? 2 : r];
        if (id / 13 != firstSuit) flush = false;
    }

    // Distinct ranks, highest first.
    int distinct[13];
    int nd = 0;
    for (int r = 14; r >= 2; --r)
        if (count[r]) distinct[nd++] = r;

    int straightKey = 0;
    // Five distinct ranks that span 4 must be consecutive, such as 9-8-7-6-5. An ace first, a five
    // second and a two last leave only four and three between them.
    if (nd == 5) {
        if (distinct[0] - distinct[4] == 4)
            straightKey = distinct[0];
        else if (distinct[0] == 14 && distinct[1] == 5 && distinct[4] == 2)
            straightKey = 5;
        if (straightKey && showHandOrder) straightKey = straightKey == 5 ? 27 : straightKey * 2;
    }

    // Groups: larger counts first, then higher ranks (a stable insertion pass
    // over the distinct ranks, which are already highest first).
    int group[13];
    // The strict comparison keeps equal counts in rank order: K-9-9-4 has distinct ranks 13, 9, 4
    // and groups as 9, 13, 4.
    for (int i = 0; i < nd; ++i) {
        const int r = distinct[i];
        int j = i;
        for (; j > 0 && count[group[j - 1]] < count[r]; --j) group[j] = group[j - 1];
        group[j] = r;
    }
    // A group the hand lacks has count 0 and adds no entry.
    const int g1 = nd > 0 ? group[0] : 0;
    const int g2 = nd > 1 ? group[1] : 0;
    const int c1 = nd > 0 ? count[g1] : 0;
    const int c2 = nd > 1 ? count[g2] : 0;

    std::vector<int>& tb = out.tiebreaks;
    auto wholeRankList = [&] {
        tb.resize(n);
        std::size_t k = 0;
        for (int i = 0; i < nd; ++i)
            for (int c = 0; c < count[distinct[i]]; ++c) tb[k++] = distinct[i];
    };
    // The first group's rank, then every other distinct rank, highest first.
    auto leadThenOthers = [&] {
        // Used only when the top count is 2 or 3, so tb[0] exists; a pair of nines with K, 7, 4
        // gives 9, 13, 7, 4.
        tb.resize(static_cast<std::size_t>(nd));
        tb[0] = g1;
        std::size_t k = 1;
        for (int i = 0; i < nd; ++i)
            if (distinct[i] != g1) tb[k++] = distinct[i];
    };

    // The tests run from the strongest category down, and later ones rely on earlier ones having
    // failed: a plain c1 == 3 further on already excludes a full house.
    if (straightKey && flush) {
        out.category = kStraightFlush;
        tb.assign(1, straightKey);
    } else if (c1 == 4) {
        out.category = kFourOfAKind;
        tb.assign(1, g1);
        if (nd > 1) tb.push_back(g2);
    } else if (c1 == 3 && c2 == 2) {
        out.category = kFullHouse;
        tb.assign(1, g1);
        tb.push_back(g2);
    } else if (flush) {
        out.category = kFlush;
        wholeRankList();
    } else if (straightKey) {
        out.category = kStraight;
        tb.assign(1, straightKey);
    } else if (c1 == 3) {
        out.category = kThreeOfAKind;
        leadThenOthers();
    } else if (nd >= 3 && c1 == 2 && c2 == 2) {
        out.category = kTwoPair;
        tb.resize(3);
        tb[0] = std::max(g1, g2);
        tb[1] = std::min(g1, g2);
        tb[2] = group[2];
    } else if (c1 == 2) {
        out.category = kOnePair;
        leadThenOthers();
    } else {
        out.category = kHighCard;
        wholeRankList();
    }
}

HandValue evaluateHand(const std::vector<int>& cards, bool showHandOrder) {
    HandValue v;
    evaluateInto(cards.data(), cards.size(), showHandOrder, v);
    return v;
}

int compareHands(const HandValue& a, const HandValue& b) {
    if (a.category != b.category) return a.category - b.category;
    const std::size_t n = std::max(a.tiebreaks.size(), b.tiebreaks.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Ranks and straight keys are positive, so -1 lets the longer list win when the shared
        // part is equal.
        const int x = i < a.tiebreaks.size() ? a.tiebreaks[i] : -1;
        const int y = i < b.tiebreaks.size() ? b.tiebreaks[i] : -1;
        if (x != y) return x - y;
    }
    return 0;
}

BestHand bestFive(const std::vector<int>& cards) {
    BestHand best;
    const std::size_t n = cards.size();
    if (n < 5) return best;
    int five[5];
    HandValue value;
    HandValue bestValue;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k)
                for (std::size_t l = k + 1; l < n; ++l)
                    for (std::size_t m = l + 1; m < n; ++m) {
                        five[0] = cards[i], five[1] = cards[j], five[2] = cards[k], five[3] = cards[l],
                        five[4] = cards[m];
                        evaluateInto(five, 5, false, value);
                        if (!best.valid || compareHands(value, bestValue) > 0) {
                            best.valid = true;
                            best.cards.assign(five, five + 5);
                            // Swapping hands the old best's list storage back to value for reuse;
                            // its old content does not matter, since evaluateInto rewrites both
                            // fields.
                            std::swap(bestValue, value);
                        }
                    }
    best.category = bestValue.category;
    best.tiebreaks = std::move(bestValue.tiebreaks);
    return best;
}

int compareSuits(const std::vector<int>& a, const std::vector<int>& b) {
    auto powers = [](const std::vector<int>& ids) {
        std::vector<int> p;
        p.reserve(ids.size());
        for (int id : ids) p.push_back(suitPower(id));
        std::sort(p.begin(), p.end(), std::greater<>());
        return p;
    };
    // A spade and a diamond give 3, 0 and two hearts give 2, 2, so the first list wins by 1.
    const std::vector<int> pa = powers(a);
    const std::vector<int> pb = powers(b);
    const std::size_t n = std::min(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i]) return pa[i] - pb[i];
    return 0;
}

std::vector<int> shuffledIds(int n, core::CountedRng& rng) {
    std::vector<int> ids(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(ids.begin(), ids.end(), 0);
    // The test sees j before the decrement: 52 ids visit positions 51 down to 1, and 0 or 1 ids
    // skip the body.
    for (std::uint32_t j = static_cast<std::uint32_t>(ids.size()); j-- > 1;) {
        const std::uint32_t k = rng.below(0) % (j + 1);
        std::swap(ids[j], ids[k]);
    }
    return ids;
}

}  // namespace poker
