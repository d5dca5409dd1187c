/*
 * Sorts one to five cards into a combination and decides which of two combinations is higher.
 * analyzeCombo groups the cards by rank, tries the shapes in a fixed order and fills a ComboInfo
 * with a type, a main strength (power) and a tie-break list (key). compareCombos reads those
 * fields, taking bombs by bombValue first and other types by power and then key. beats adds the
 * question of whether the two shapes may meet at all. The functions keep no state between calls,
 * so screen and computer seats can ask about any group of cards.
 */
#include "games/cards/qiwang523/qiwang523_rules.h"

#include <algorithm>
#include <cstdint>

#include "games/cards/climbing_core.h"

namespace qiwang523 {
namespace {

int cardSuitPower(CardId id) { return cards::suitPower(cards::suitOf(id)); }

int rankOfText(const char* text) { return cards::rankFromText(text); }

}  // namespace

bool isBombType(int type) {
    return type == Triple || type == Four || type == SevenJoker523 || type == JokerPair;
}

bool isBomb(const ComboInfo& c) { return isBombType(c.type); }

int compareCards(CardId a, CardId b) {
    const int pa = cards::rankPower(cards::rankOf(a));
    const int pb = cards::rankPower(cards::rankOf(b));
    if (pa != pb) return pa - pb;
    return cardSuitPower(a) - cardSuitPower(b);
}

// The order from high to low matters because compareKeys stops at the first difference: {3, 0}
// beats {2, 1} on its best suit.
std::vector<int> suitPowerKey(const std::vector<CardId>& ids) {
    std::vector<int> key;
    key.reserve(ids.size());
    for (CardId id : ids) key.push_back(cardSuitPower(id));
    std::sort(key.begin(), key.end(), std::greater<int>());
    return key;
}

const std::vector<int>& straightOrder() {
    static const std::vector<int> order{14, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    return order;
}

int straightIndex(const std::vector<int>& ranks, int n) {
    const std::vector<int>& list = straightOrder();
    if (n < 3 || static_cast<int>(list.size()) < n || static_cast<int>(ranks.size()) != n) return -1;
    // Compared as sets of ranks (the computer player asks for every group of
    // cards it weighs); a window that repeats a rank is compared sorted.
    std::uint64_t wantMask = 0;
    bool wantDistinct = true;
    for (int r : ranks) {
        // The range test comes first because shifting a 64-bit value by 64 or more is undefined. A
        // repeated or out-of-range rank leaves the mask incomplete, so wantDistinct keeps it from
        // being compared.
        if (r < 0 || r >= 64 || (wantMask >> r & 1u)) {
            wantDistinct = false;
            break;
        }
        wantMask |= std::uint64_t{1} << r;
    }
    // Three ranks give offsets 0 to 10. Ranks {14, 3, 4} match at 0 and {12, 13, 14} at 10,
    // whatever order they come in.
    for (size_t o = 0; o + static_cast<size_t>(n) <= list.size(); ++o) {
        std::uint64_t mask = 0;
        bool distinct = true;
        for (size_t k = o; k < o + static_cast<size_t>(n); ++k) {
            const int r = list[k];
            if (r < 0 || r >= 64 || (mask >> r & 1u)) {
                distinct = false;
                break;
            }
            mask |= std::uint64_t{1} << r;
        }
        if (distinct) {
            if (wantDistinct && mask == wantMask) return static_cast<int>(o);
            // A window without repeats cannot equal a request that has one, so the sorted
            // comparison is left to windows holding both aces, which takes n = 13.
            continue;
        }
        std::vector<int> want = ranks;
        std::sort(want.begin(), want.end());
        std::vector<int> window(list.begin() + static_cast<long>(o), list.begin() + static_cast<long>(o) + n);
        std::sort(window.begin(), window.end());
        if (window == want) return static_cast<int>(o);
    }
    return -1;
}

// Returns type None for an empty set, more than five cards, a repeated card id or cards that form
// no shape. The returned cards keep the caller's order.
ComboInfo analyzeCombo(const std::vector<CardId>& ids) {
    ComboInfo none;
    const int n = static_cast<int>(ids.size());
    if (n == 0 || n > 5) return none;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ids[i] == ids[j]) return none;

    cards::RankGroups groups = cards::cardsByRank(ids);  // rank ascending, input order within
    const int groupCount = static_cast<int>(groups.size());

    ComboInfo c;
    c.count = n;
    c.cards = ids;
    auto sameRank = [&](int type) {
        const auto& g = *groups.begin();
        c.type = type;
        c.power = cards::rankPower(g.first);
        c.key = suitPowerKey(g.second);
        return c;
    };

    if (n == 2) {
        if (groupCount == 1) return sameRank(Pair);
        // Ranks above 15 are the jokers. Two jokers of different rank make the bomb, while any
        // other two unequal ranks make nothing.
        if (groups.begin()->first > 15 && std::next(groups.begin())->first > 15) {
            c.type = JokerPair;
            c.power = 1;
            return c;
        }
        return none;
    }

    int jokers = 0;
    for (const auto& g : groups)
        if (g.first > 15) jokers += static_cast<int>(g.second.size());

    if (n == 5 && groupCount == 5 && jokers == 1) {
        const int r7 = 7, r5 = 5, r3 = 3, r2 = rankOfText("2");
        if (groups.count(r7) && groups.count(r5) && groups.count(r3) && groups.count(r2)) {
            int jokerRank = 0;
            for (const auto& g : groups)
                if (g.first > 15) jokerRank = g.first;
            c.type = SevenJoker523;
            c.power = 2;
            // The key follows the rank ladder, so two of these bombs are settled by the suit of
            // the 7, then the joker, then the suits of the 5, the 2 and the 3.
            c.key = {cardSuitPower(groups[r7][0]), jokerRank, cardSuitPower(groups[r5][0]),
                     cardSuitPower(groups[r2][0]), cardSuitPower(groups[r3][0])};
            return c;
        }
    }

    if (n >= 3 && groupCount == n && jokers == 0) {
        std::vector<int> ranks;
        for (const auto& g : groups) ranks.push_back(g.first);
        const int offset = straightIndex(ranks, n);
        if (offset >= 0) {
            c.type = Straight;
            // This is the list position of the highest card: A-3-4 gives 0 + 3 - 1 = 2 and Q-K-A
            // gives 10 + 3 - 1 = 12, so the ace counts low or high by its place.
            c.power = offset + n - 1;
            c.key = suitPowerKey(ids);
            c.flush = std::all_of(ids.begin(), ids.end(),
                                  [&](CardId id) { return cardSuitPower(id) == cardSuitPower(ids[0]); });
            return c;
        }
    }

    if (n == 5) {
        const std::vector<CardId>* four = nullptr;
        const std::vector<CardId>* three = nullptr;
        const std::vector<CardId>* two = nullptr;
        int fourRank = 0, threeRank = 0;
        for (const auto& g : groups) {
            if (g.second.size() == 4) { four = &g.second; fourRank = g.first; }
            if (g.second.size() == 3) { three = &g.second; threeRank = g.first; }
            if (g.second.size() == 2) two = &g.second;
        }
        // The odd card adds nothing to power or key. This type is also absent from isBombType, so
        // adding a fifth card to a four gives up its bomb rank.
        if (four) {
            c.type = FourWithOne;
            c.power = cards::rankPower(fourRank);
            c.key = suitPowerKey(*four);
            return c;
        }
        if (three && two) {
            c.type = FullHouse;
            c.power = cards::rankPower(threeRank);
            c.key = suitPowerKey(*three);
            return c;
        }
        return none;
    }

    // The count doubles as the type, which holds only while Single, Triple and Four keep the
    // values 1, 3 and 4.
    if (groupCount == 1) return sameRank(n);  // single, pair, triple, four
    return none;
}

int bombValue(const ComboInfo& c) {
    if (c.type == SevenJoker523) return 1000;
    if (c.type == JokerPair) return 800;
    // A triple is a bomb too but gets 0 here, so two triples are decided by power and key in
    // compareCombos.
    if (c.type != Four || c.cards.empty()) return 0;
    const int rank = cards::rankOf(c.cards[0]);
    if (rank == 7) return 900;
    if (rank == 5) return 700;
    if (rank == rankOfText("2")) return 600;
    if (rank == 3) return 500;
    return cards::rankPower(rank) + 100;
}

int compareKeys(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] - b[i];
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareCombos(const ComboInfo& a, const ComboInfo& b) {
    const bool bombA = isBomb(a);
    const bool bombB = isBomb(b);
    if (!bombA) {
        if (bombB) return -1;
        // Flush outranks height: a flush 3-4-5 (power 3) beats a mixed Q-K-A (power 12). Equal
        // mixed straights tie, while equal flushes compare their one suit.
        if (a.type == Straight) {
            if (a.flush != b.flush) return a.flush ? 1 : -1;
            if (a.power != b.power) return a.power - b.power;
            if (a.flush && !a.key.empty() && !b.key.empty()) return a.key[0] - b.key[0];
            return 0;
        }
        if (a.power != b.power) return a.power - b.power;
        return compareKeys(a.key, b.key);
    }
    if (!bombB) return 1;
    const int va = bombValue(a);
    const int vb = bombValue(b);
    if (va != vb) return va - vb;
    if (a.power != b.power) return a.power - b.power;
    return compareKeys(a.key, b.key);
}

int comboPoints(const ComboInfo& c) { return cards::sumRankPoints(c.cards); }

// A tie does not beat. With nothing on the table (type None) an ordinary combination fails the
// shape test, so a lead must be allowed by the caller and not asked here.
bool beats(const ComboInfo& next, const ComboInfo& current) {
    if (next.type == None) return false;
    const bool shapeOk = isBomb(next) || isBomb(current) ||
                         (next.type == current.type && next.count == current.count);
    return shapeOk && compareCombos(next, current) > 0;
}

}  // namespace qiwang523
