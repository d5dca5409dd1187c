#include "games/cards/guailuzi/guailuzi_cards.h"

#include <algorithm>
#include <set>

#include "games/cards/card_table.h"

namespace guailuzi {

Combo makeCombo(int kind, int rank, std::vector<int> cards, int count) {
    Combo c;
    c.kind = kind;
    c.rank = rank;
    c.cardCount = count;
    c.cards = std::move(cards);
    return c;
}

int baseCard(int id) { return ((id % kDeckCards) + kDeckCards) % kDeckCards; }

bool isJokerId(int id) { return baseCard(id) >= kSmallJoker; }

int cardRank(int id) {
    const int c = baseCard(id);
    if (c == kSmallJoker) return 16;
    if (c == kBigJoker) return 17;
    const cards::CardTable& t = cards::cardTable();
    return c % t.ranksPerSuit + t.rankMin;
}

int cardSuit(int id) {
    const int c = baseCard(id);
    if (c >= kSmallJoker) return -1;
    return c / cards::cardTable().ranksPerSuit;
}

int levelRank(int level) { return level == 2 ? 15 : level; }

int rankPower(int rank, int level) {
    if (rank >= 16) return rank;
    if (rank == levelRank(level)) return 15;
    if (rank == 15) return 2;
    return rank;
}

int cardPower(int id, int level) { return rankPower(cardRank(id), level); }

int straightRank(int id) {
    if (isJokerId(id)) return 0;
    const int r = cardRank(id);
    return r == 15 ? 2 : r;
}

int suitPowerOf(int suit) {
    const cards::SuitInfo* info = cards::suitInfo(suit);
    return info ? info->power : 0;
}

int cardSuitPower(int id) { return suitPowerOf(cardSuit(id)); }

namespace {
bool isLevelCard(int id, int level) { return !isJokerId(id) && cardRank(id) == levelRank(level); }
}  // namespace

int cardCost(int id, int level) {
    const int p = cardPower(id, level);
    if (isJokerId(id)) return p + 10;
    if (isLevelCard(id, level)) return p + 3;
    return p;
}

double cardsCost(const std::vector<int>& cards, int level) {
    double sum = 0;
    for (int id : cards) sum += cardCost(id, level);
    return sum;
}

int levelCardCount(const std::vector<int>& cards, int level) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [&](int id) { return isLevelCard(id, level); }));
}

int jokerCount(const std::vector<int>& cards) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), isJokerId));
}

int fiveCardOrder(int kind) {
    switch (kind) {
        case kFiveOfAKind: return 6;
        case kStraightFlush: return 5;
        case kFourWithOne: return 4;
        case kFullHouse: return 3;
        case kFlush: return 2;
        case kStraight: return 1;
        default: return 0;
    }
}

int jokerPenalty(const Combo& candidate) {
    const int j = jokerCount(candidate.cards);
    if (j == 0) return 0;
    return j * (candidate.cardCount == 5 ? 12 : 45);
}

std::vector<Straight> straightRanks() {
    std::vector<Straight> list;
    list.push_back({{14, 2, 3, 4, 5}, 5});
    list.push_back({{2, 3, 4, 5, 6}, 6});
    for (int r = 7; r <= 14; ++r) list.push_back({{r - 4, r - 3, r - 2, r - 1, r}, r});
    return list;
}

// One list serves both games: the two would be identical.
const std::vector<Straight>& straights() {
    static const std::vector<Straight> list = straightRanks();
    return list;
}

std::optional<Straight> matchStraight(const std::vector<int>& cards) {
    std::vector<int> ranks;
    for (int id : cards) {
        if (isJokerId(id)) return std::nullopt;
        ranks.push_back(straightRank(id));
    }
    std::sort(ranks.begin(), ranks.end());
    if (std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) return std::nullopt;
    for (const Straight& s : straights()) {
        const bool holds = std::all_of(ranks.begin(), ranks.end(), [&](int r) {
            return std::find(s.ranks.begin(), s.ranks.end(), r) != s.ranks.end();
        });
        if (holds) return s;
    }
    return std::nullopt;
}

void sortSuitOrder(std::vector<int>& cards) {
    std::stable_sort(cards.begin(), cards.end(), [](int a, int b) {
        const int sa = cardSuit(a), sb = cardSuit(b);
        if (sa != sb) return sa < sb;
        return a < b;
    });
}

void sortHandOrder(std::vector<int>& cards, int level) {
    std::stable_sort(cards.begin(), cards.end(), [level](int a, int b) {
        const int pa = cardPower(a, level), pb = cardPower(b, level);
        if (pa != pb) return pa > pb;
        const int sa = cardSuit(a), sb = cardSuit(b);
        if (sa != sb) return sa > sb;
        return a < b;
    });
}

void sortCostOrder(std::vector<int>& cards, int level) {
    std::stable_sort(cards.begin(), cards.end(),
                     [level](int a, int b) { return cardCost(a, level) < cardCost(b, level); });
}

std::map<int, std::vector<int>> groupByRank(const std::vector<int>& cards) {
    std::map<int, std::vector<int>> groups;
    for (int id : cards) groups[cardRank(id)].push_back(id);
    for (auto& [rank, ids] : groups) sortSuitOrder(ids);
    return groups;
}

FullHouse bestFullHouse(const std::map<int, std::vector<int>>& ranks, int jokers, int level) {
    FullHouse best;
    for (const auto& [t, tIds] : ranks) {
        const int ct = static_cast<int>(tIds.size());
        if (ct > 3) continue;
        for (const auto& [p, pIds] : ranks) {
            const int cp = static_cast<int>(pIds.size());
            if (p == t || cp > 2) continue;
            if ((3 - ct) + (2 - cp) != jokers) continue;
            const int power = rankPower(t, level);
            if (!best.found || power > best.power) best = {true, t, p, power, 3 - ct, 2 - cp};
        }
    }
    return best;
}

std::vector<int> takeLowest(std::vector<int> cards, std::size_t n) {
    sortSuitOrder(cards);
    if (cards.size() > n) cards.resize(n);
    return cards;
}

Combo analyzeCombo(const std::vector<int>& cards, int level, int maxId) {
    const int n = static_cast<int>(cards.size());
    if (n == 0) return {};
    std::set<int> seen;
    for (int id : cards) {
        if (id < 0 || id > maxId || !seen.insert(id).second) return {};
    }
    if (n == 1) return makeCombo(kSingle, cardPower(cards[0], level), cards, 1);

    std::vector<int> real;
    for (int id : cards)
        if (!isJokerId(id)) real.push_back(id);
    const int jokers = n - static_cast<int>(real.size());

    if (n == 2 || n == 3) {
        if (real.empty()) {
            if (n == 2 && baseCard(cards[0]) == baseCard(cards[1]))
                return makeCombo(kPair, cardPower(cards[0], level), cards, 2);
            return {};
        }
        const int r = cardRank(real[0]);
        for (int id : real)
            if (cardRank(id) != r) return {};
        return makeCombo(n == 2 ? kPair : kTriple, rankPower(r, level), cards, n);
    }
    if (n != 5) return {};

    const auto groups = groupByRank(real);
    if (groups.empty()) return {};
    if (groups.size() == 1) return makeCombo(kFiveOfAKind, rankPower(groups.begin()->first, level), cards, 5);

    const int suit = cardSuit(real[0]);
    const bool oneSuit = std::all_of(real.begin(), real.end(), [&](int id) { return cardSuit(id) == suit; });
    if (oneSuit) {
        if (const auto s = matchStraight(real)) {
            Combo c = makeCombo(kStraightFlush, s->top, cards, 5);
            c.subRank = suitPowerOf(suit);
            return c;
        }
    }

    int fourPower = -1;
    for (const auto& [rank, ids] : groups) {
        if (rank >= 16) continue;
        if (jokers >= 4 - static_cast<int>(ids.size())) fourPower = std::max(fourPower, rankPower(rank, level));
    }
    if (fourPower >= 0) return makeCombo(kFourWithOne, fourPower, cards, 5);

    const FullHouse fh = bestFullHouse(groups, jokers, level);
    if (fh.found) return makeCombo(kFullHouse, fh.power, cards, 5);

    if (oneSuit) {
        int top = 0;
        for (int id : real) top = std::max(top, straightRank(id));
        Combo c = makeCombo(kFlush, top, cards, 5);
        c.subRank = suitPowerOf(suit);
        return c;
    }
    if (const auto s = matchStraight(real)) return makeCombo(kStraight, s->top, cards, 5);
    return {};
}

namespace {
// Single, pair and triple are classes of their own; the five-card plays share one.
int comboClass(int kind) { return kind >= kFiveOfAKind ? 5 : kind; }
}  // namespace

bool comboBeats(const Combo& candidate, const Combo& current) {
    if (candidate.kind == kNone) return false;
    if (current.kind == kNone) return true;
    if (comboClass(candidate.kind) != comboClass(current.kind)) return false;
    if (candidate.kind <= kTriple) return candidate.rank > current.rank;
    const int oa = fiveCardOrder(candidate.kind), ob = fiveCardOrder(current.kind);
    if (oa != ob) return oa > ob;
    if (candidate.rank != current.rank) return candidate.rank > current.rank;
    return candidate.subRank > current.subRank;
}

int chooseTributeCard(const std::vector<int>& hand, int level) {
    std::vector<int> levelCards;
    std::vector<int> real;
    for (int id : hand) {
        if (isJokerId(id)) continue;
        real.push_back(id);
        if (isLevelCard(id, level)) levelCards.push_back(id);
    }
    if (!levelCards.empty()) {
        std::stable_sort(levelCards.begin(), levelCards.end(),
                         [](int a, int b) { return cardSuitPower(a) > cardSuitPower(b); });
        return levelCards.front();
    }
    if (real.empty()) return -1;
    std::stable_sort(real.begin(), real.end(), [level](int a, int b) {
        const int pa = cardPower(a, level), pb = cardPower(b, level);
        if (pa != pb) return pa < pb;
        return cardSuitPower(a) > cardSuitPower(b);
    });
    return real.front();
}

int chooseReturnCard(const std::vector<int>& hand, int level, int excluded) {
    std::vector<int> pool;
    for (int id : hand)
        if (id != excluded && !isJokerId(id)) pool.push_back(id);
    if (pool.empty())
        for (int id : hand)
            if (id != excluded) pool.push_back(id);
    if (pool.empty()) return -1;
    std::stable_sort(pool.begin(), pool.end(), [level](int a, int b) {
        const int pa = cardPower(a, level), pb = cardPower(b, level);
        if (pa != pb) return pa < pb;
        return cardSuitPower(a) < cardSuitPower(b);
    });
    return pool.front();
}

}  // namespace guailuzi

namespace daguailuzi {

namespace {
constexpr int kSixSeatMaxId = 161;
}

bool isJoker(int id) { return guailuzi::isJokerId(id); }

guailuzi::Combo analyzeCombo(const std::vector<int>& cards, int level) {
    return guailuzi::analyzeCombo(cards, level, kSixSeatMaxId);
}

bool comboBeats(const guailuzi::Combo& candidate, const guailuzi::Combo& current) {
    return guailuzi::comboBeats(candidate, current);
}

std::optional<guailuzi::Straight> matchStraight(const std::vector<int>& cards) {
    return guailuzi::matchStraight(cards);
}

std::vector<int> sortedHand(std::vector<int> hand, int level) {
    guailuzi::sortHandOrder(hand, level);
    return hand;
}

std::string cardLabel(int id) {
    const int c = guailuzi::baseCard(id);
    if (c >= guailuzi::kSmallJoker) return cards::jokerRankKey(c);
    return cards::suitSymbol(guailuzi::cardSuit(c)) + cards::rankText(guailuzi::cardRank(c));
}

}  // namespace daguailuzi
