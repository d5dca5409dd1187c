/*
 * Turns a set of card ids into a combination and decides which combination beats which.
 * analyzeCombo rejects bad input, sorts the rest by card count and rank groups, and fills the
 * type, length and key that beats compares; type None means no legal shape. Keys use different
 * scales (rank less 2, top rank, suit power), which works because beats compares them only within
 * one type. Nothing here knows the hand, so finishOnly marks planes that the caller must accept
 * only when they empty it.
 */
#include "games/cards/fivetenk/fivetenk_rules.h"

#include <algorithm>
#include <set>

#include "games/cards/climbing_core.h"

namespace fivetenk {

int aceRank() { return cards::rankFromText("A"); }
int twoRank() { return cards::rankFromText("2"); }
int fiveRank() { return cards::rankFromText("5"); }
int tenRank() { return cards::rankFromText("10"); }
int kingRank() { return cards::rankFromText("K"); }

double cardValue(int card) {
    const int rank = cards::rankOf(card);
    // The half never lifts a point card past the next rank, as ranks are whole numbers.
    return rank - 2 + (cards::rankPoints(rank) > 0 ? 0.5 : 0.0);
}

// Class 0 covers the ordinary combinations; a higher class beats a lower one whatever the keys and
// lengths.
int bombClass(int type) {
    switch (type) {
        case Bomb: return 3;
        case PureFiveTenK: return 2;
        case MixedFiveTenK: return 1;
        default: return 0;
    }
}

// Callers read the map in ascending rank order to look for runs; within a rank the weakest suit
// comes first.
std::map<int, std::vector<int>> groupByRank(const std::vector<int>& cards) {
    cards::RankGroups groups = cards::cardsByRank(cards);
    for (auto& [rank, ids] : groups) {
        std::stable_sort(ids.begin(), ids.end(), [](int a, int b) {
            return cards::suitPower(cards::suitOf(a)) < cards::suitPower(cards::suitOf(b));
        });
    }
    return groups;
}

ComboInfo makeCombo(int type, int length, int key, const std::vector<int>& cards) {
    ComboInfo c;
    c.type = type;
    c.length = length;
    c.key = key;
    c.cards = cards;
    return c;
}

bool analyzeFiveTenK(const std::vector<int>& cards, ComboInfo& out) {
    if (cards.size() != 3) return false;
    std::vector<int> ranks;
    for (int c : cards) ranks.push_back(cards::rankOf(c));
    std::sort(ranks.begin(), ranks.end());
    // The list has to be in ascending rank order to match the sorted one.
    if (ranks != std::vector<int>{fiveRank(), tenRank(), kingRank()}) return false;
    const int suit = cards::suitOf(cards[0]);
    if (cards::suitOf(cards[1]) == suit && cards::suitOf(cards[2]) == suit) {
        // Suit power as key lets one pure 5-10-K beat another; mixed ones get 0, since beats never
        // ranks them against each other.
        out = makeCombo(PureFiveTenK, 1, cards::suitPower(suit), cards);
    } else {
        out = makeCombo(MixedFiveTenK, 1, 0, cards);
    }
    return true;
}

bool analyzePlane(const std::vector<int>& cards, ComboInfo& out) {
    const int n = static_cast<int>(cards.size());
    const auto groups = groupByRank(cards);
    std::vector<int> ranks;
    for (const auto& [rank, ids] : groups) ranks.push_back(rank);
    const int distinct = static_cast<int>(ranks.size());
    const int ace = aceRank();

    struct Shape {
        bool allowed;
        int triples;
        int attachments;
        bool finishOnly;
    };
    // Two extras per triple, or one. No count up to 18 fits both rows, as 20 is the first
    // divisible by 5 and 4: 10 or 15 cards use the first row, 8, 12 or 16 the second.
    const Shape shapes[] = {
        {n >= 10 && n % 5 == 0, n / 5, 2 * (n / 5), false},
        {n >= 8 && n % 4 == 0, n / 4, n / 4, true},
    };
    for (const Shape& shape : shapes) {
        const int t = shape.triples;
        if (!shape.allowed || t < 2 || distinct < t) continue;
        for (int start = 0; start + t <= distinct; ++start) {
            if (!cards::isRun(std::vector<int>(ranks.begin() + start, ranks.begin() + start + t), ace)) continue;
            int inWindow = 0;
            bool triples = true;
            for (int i = start; i < start + t; ++i) {
                const int count = static_cast<int>(groups.at(ranks[i]).size());
                triples = triples && count >= 3;
                inWindow += count;
            }
            // This also forces exactly three cards of each window rank. 3334445566 has 10 cards, 6
            // in the window and the 4 extras required; 3333444556 has 7 in the window, so its 3
            // extras do not fit.
            if (!triples || n - inWindow != shape.attachments) continue;

            const int low = ranks[start];
            const int high = ranks[start + t - 1];
            std::vector<int> ordered;
            for (int i = start; i < start + t; ++i) {
                const auto& ids = groups.at(ranks[i]);
                ordered.insert(ordered.end(), ids.begin(), ids.begin() + 3);
            }
            for (int c : cards) {
                const int r = cards::rankOf(c);
                // The window has no gaps, so a rank outside low to high is one that belongs to no
                // triple of the plane.
                if (r < low || r > high) ordered.push_back(c);
            }
            out = makeCombo(Plane, t, high, ordered);
            out.planeRanks.assign(ranks.begin() + start, ranks.begin() + start + t);
            out.finishOnly = shape.finishOnly;
            return true;
        }
    }
    return false;
}

ComboInfo analyzeCombo(const std::vector<int>& cards) {
    const int n = static_cast<int>(cards.size());
    // 18 is the leader's deal, the largest hand there is.
    if (n == 0 || n > 18) return {};
    for (int c : cards) {
        if (c < 0 || c > 51) return {};
    }
    // Without this, one id given twice would pass for a pair.
    if (std::set<int>(cards.begin(), cards.end()).size() != cards.size()) return {};

    const auto groups = groupByRank(cards);
    std::vector<int> ranks;
    std::vector<int> sizes;
    for (const auto& [rank, ids] : groups) {
        ranks.push_back(rank);
        sizes.push_back(static_cast<int>(ids.size()));
    }
    const int m = static_cast<int>(ranks.size());
    const int ace = aceRank();
    const auto tripleRank = [&]() {
        for (int i = 0; i < m; ++i) {
            // Exactly three, so four of a rank is no triple. The 0 below stands for none, which
            // the callers test in their if.
            if (sizes[i] == 3) return ranks[i];
        }
        return 0;
    };

    ComboInfo out;
    if (n == 1) return makeCombo(Single, 1, ranks[0] - 2, cards);
    if (n == 2) return m == 1 ? makeCombo(Pair, 1, ranks[0] - 2, cards) : ComboInfo{};
    // Three of a rank alone is no combination; three cards count only as 5-10-K.
    if (n == 3) return analyzeFiveTenK(cards, out) ? out : ComboInfo{};
    if (n == 4) {
        if (m == 1) return makeCombo(Bomb, 1, ranks[0] - 2, cards);
        if (const int r = tripleRank()) return makeCombo(TripleWithOne, 1, r - 2, cards);
        if (m == 2 && sizes[0] == 2 && sizes[1] == 2 && ranks[1] == ranks[0] + 1 && ranks[1] <= ace) {
            return makeCombo(PairRun, 2, ranks[1], cards);
        }
        return {};
    }
    const bool runOk = cards::isRun(ranks, ace);
    if (m == n && runOk) return makeCombo(Straight, n, ranks[m - 1], cards);
    if (n % 2 == 0 && m == n / 2 && runOk &&
        std::all_of(sizes.begin(), sizes.end(), [](int s) { return s == 2; })) {
        return makeCombo(PairRun, m, ranks[m - 1], cards);
    }
    if (n == 5) {
        // The extras may pair up or not: 33344 and 33345 are both accepted.
        if (const int r = tripleRank()) return makeCombo(TripleWithTwo, 1, r - 2, cards);
    }
    if ((n % 5 == 0 || n % 4 == 0) && analyzePlane(cards, out)) return out;
    return {};
}

bool beats(const ComboInfo& candidate, const ComboInfo& current) {
    if (candidate.type == None) return false;
    if (current.type == None) return true;
    const int a = bombClass(candidate.type);
    const int b = bombClass(current.type);
    if (a != b) return a > b;
    // The classes are equal here, so both are mixed, and the one already lying stands until a
    // higher class is played.
    if (candidate.type == MixedFiveTenK) return false;
    if (a > 0) return candidate.key > current.key;
    if (candidate.type != current.type || candidate.length != current.length) return false;
    // Planes of two triples may have 8 or 10 cards, and length alone does not tell them apart.
    if (candidate.type == Plane && candidate.cards.size() != current.cards.size()) return false;
    // Strictly higher: a straight of five topped by 9 beats one topped by 8, but not another
    // topped by 9.
    return candidate.key > current.key;
}

}  // namespace fivetenk
