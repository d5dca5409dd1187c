/*
 * Turns card ids into ranks, powers and costs, classifies plays on them and decides which play
 * beats another. An id is first reduced to its card; rank and suit follow from that, and the level
 * then lifts one rank above the aces for power and cost. Straights and flushes ignore that lift
 * and use natural ranks. analyzeCombo fills a Combo whose rank and subRank are what comboBeats
 * later compares, so both must keep to the same scales. The sorts feed the tribute and return
 * choices, and the daguailuzi functions at the end apply the same rules with a fixed highest id.
 */
#include "games/cards/guailuzi/guailuzi_cards.h"

#include <algorithm>
#include <cstdint>

#include "games/cards/card_table.h"

namespace guailuzi {

// subRank stays 0 here; analyzeCombo sets it afterwards for the two flush kinds.
Combo makeCombo(int kind, int rank, std::vector<int> cards, int count) {
    Combo c;
    c.kind = kind;
    c.rank = rank;
    c.cardCount = count;
    c.cards = std::move(cards);
    return c;
}

// The remainder of a negative id is negative in C++, hence the added deck and second modulo. An id
// of -1 thus becomes 53, a big joker, so a -1 meaning "no card" has to be tested before it gets
// here.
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

// The level test must come before the test for twos: at level 2 the twos are the level rank and
// get 15. At level 5 the fives get 15 and the twos drop to 2, below the threes.
int rankPower(int rank, int level) {
    if (rank >= 16) return rank;
    if (rank == levelRank(level)) return 15;
    if (rank == 15) return 2;
    return rank;
}

int cardPower(int id, int level) { return rankPower(cardRank(id), level); }

// The level plays no part, so a level card keeps its natural place in a straight.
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

// The surcharges widen the gap to ordinary cards: an ace costs 14, a level card 15 + 3 = 18, the
// jokers 26 and 27.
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

// comboBeats compares these numbers because the kind values run the other way: five of a kind is
// kind 4, a straight kind 9.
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

// The order matters: tops rise from 5 to 14, and searches that stop at the first fit therefore
// return the lowest straight.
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

// Jokers have suit -1 and come first. Copies of one card from different decks share a suit and are
// ordered by id.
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

// Jokers get groups of their own under 16 and 17, which bestFullHouse would treat like any other
// rank.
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
            // The jokers must fill the gaps exactly, with none left over. Two nines and two kings
            // with one joker fit both ways round; the comparison of powers makes the kings the
            // triple.
            if ((3 - ct) + (2 - cp) != jokers) continue;
            const int power = rankPower(t, level);
            // The strict comparison keeps the first pair found for a triple, which is the lowest
            // rank key since the map is ascending.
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

namespace {

// The straight holding every card's straight rank, without allocating: the
// index into straights(), or -1 (a joker, a repeated rank, no such straight).
int straightIndex(const int* ids, std::size_t n) {
    // One bit per straight rank: a bit already set means a repeated rank. Jokers are refused
    // first, as their rank 0 would set a bit no straight has.
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (isJokerId(ids[i])) return -1;
        const std::uint32_t bit = 1u << straightRank(ids[i]);
        if (seen & bit) return -1;
        seen |= bit;
    }
    return straightOfRanks(seen);
}

}  // namespace

// Runs once per candidate in every search, so it works on small arrays.
Combo analyzeCombo(const std::vector<int>& cards, int level, int maxId) {
    const std::size_t n = cards.size();
    if (n != 1 && n != 2 && n != 3 && n != 5) return {};
    for (std::size_t i = 0; i < n; ++i) {
        // Negative ids are refused here because baseCard would quietly map them to real cards.
        if (cards[i] < 0 || cards[i] > maxId) return {};
        for (std::size_t k = 0; k < i; ++k)
            if (cards[k] == cards[i]) return {};
    }
    if (n == 1) return makeCombo(kSingle, cardPower(cards[0], level), cards, 1);

    std::array<int, 5> real{};
    std::size_t nr = 0;
    for (int id : cards)
        if (!isJokerId(id)) real[nr++] = id;
    const int jokers = static_cast<int>(n - nr);

    if (n == 2 || n == 3) {
        if (nr == 0) {
            // Without a real card to copy, two jokers pair up when they are the same joker; small
            // with big is no play, nor are three jokers.
            if (n == 2 && baseCard(cards[0]) == baseCard(cards[1]))
                return makeCombo(kPair, cardPower(cards[0], level), cards, 2);
            return {};
        }
        const int r = cardRank(real[0]);
        for (std::size_t i = 0; i < nr; ++i)
            if (cardRank(real[i]) != r) return {};
        return makeCombo(n == 2 ? kPair : kTriple, rankPower(r, level), cards, static_cast<int>(n));
    }

    if (nr == 0) return {};
    std::array<int, 18> count{};
    int distinct = 0;
    for (std::size_t i = 0; i < nr; ++i)
        if (count[static_cast<std::size_t>(cardRank(real[i]))]++ == 0) ++distinct;
    // From here the kinds are tried from strongest to weakest, so jokers yield the best kind. One
    // real card with four jokers would also fit a straight flush, but stops here.
    if (distinct == 1) return makeCombo(kFiveOfAKind, rankPower(cardRank(real[0]), level), cards, 5);

    const int suit = cardSuit(real[0]);
    bool oneSuit = true;
    for (std::size_t i = 0; i < nr; ++i) oneSuit = oneSuit && cardSuit(real[i]) == suit;
    // Jokers extend a run to the lowest fitting straight: 5-6-7 with two jokers gets top 7, not 9.
    const int straight = straightIndex(real.data(), nr);
    if (oneSuit && straight >= 0) {
        Combo c = makeCombo(kStraightFlush, straights()[static_cast<std::size_t>(straight)].top, cards, 5);
        c.subRank = suitPowerOf(suit);
        return c;
    }

    // -1 lies below every power, even the 2 of twos off level. A nine, a king and three jokers
    // could make four of either; the higher power wins.
    int fourPower = -1;
    for (int rank = 3; rank < 16; ++rank) {
        const int c = count[static_cast<std::size_t>(rank)];
        if (c > 0 && jokers >= 4 - c) fourPower = std::max(fourPower, rankPower(rank, level));
    }
    if (fourPower >= 0) return makeCombo(kFourWithOne, fourPower, cards, 5);

    bool fullHouse = false;
    int fullPower = 0;
    for (int t = 3; t < 16; ++t) {
        const int ct = count[static_cast<std::size_t>(t)];
        if (ct == 0 || ct > 3) continue;
        for (int p = 3; p < 16; ++p) {
            const int cp = count[static_cast<std::size_t>(p)];
            // As five cards are in play, an exact fill also proves there is no third rank. Hands
            // such as three and one plus a joker already left as four with one, so just 3 + 2 and
            // 2 + 2 + joker arrive here.
            if (p == t || cp == 0 || cp > 2 || (3 - ct) + (2 - cp) != jokers) continue;
            if (!fullHouse || rankPower(t, level) > fullPower) fullPower = rankPower(t, level);
            fullHouse = true;
        }
    }
    if (fullHouse) return makeCombo(kFullHouse, fullPower, cards, 5);

    if (oneSuit) {
        int top = 0;
        // Jokers add nothing to the top, and a level card counts at its natural rank: a two is 2
        // even at level 2.
        for (std::size_t i = 0; i < nr; ++i) top = std::max(top, straightRank(real[i]));
        Combo c = makeCombo(kFlush, top, cards, 5);
        c.subRank = suitPowerOf(suit);
        return c;
    }
    if (straight >= 0) return makeCombo(kStraight, straights()[static_cast<std::size_t>(straight)].top, cards, 5);
    return {};
}

// Runs for every partial pick of the play search, so it compares masks.
int straightOfRanks(std::uint32_t ranks) {
    // Built once, in the order of straights(), so that an index here is valid there.
    static const std::vector<std::uint32_t> masks = [] {
        std::vector<std::uint32_t> list;
        for (const Straight& s : straights()) {
            std::uint32_t m = 0;
            for (int r : s.ranks) m |= 1u << r;
            list.push_back(m);
        }
        return list;
    }();
    // A set fits when it has no bit outside the mask. An empty set fits the first straight, index
    // 0.
    for (std::size_t k = 0; k < masks.size(); ++k)
        if ((ranks & ~masks[k]) == 0) return static_cast<int>(k);
    return -1;
}

namespace {
// Single, pair and triple are classes of their own; the five-card plays share one.
int comboClass(int kind) { return kind >= kFiveOfAKind ? 5 : kind; }
}  // namespace

// An empty list therefore matches A-2-3-4-5.
std::optional<Straight> matchStraight(const std::vector<int>& cards) {
    const int k = straightIndex(cards.data(), cards.size());
    if (k < 0) return std::nullopt;
    return straights()[static_cast<std::size_t>(k)];
}

// Equal plays do not beat each other. Five-card plays compare by kind, then rank, then suit power,
// which is 0 for kinds without one.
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
    // A level card goes before any weaker card, whatever else the hand holds.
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
    // With nothing but jokers left the pool takes them, and the sort below offers a small one
    // before a big one.
    if (pool.empty())
        for (int id : hand)
            if (id != excluded) pool.push_back(id);
    if (pool.empty()) return -1;
    std::stable_sort(pool.begin(), pool.end(), [level](int a, int b) {
        const int pa = cardPower(a, level), pb = cardPower(b, level);
        if (pa != pb) return pa < pb;
        // Ties go to the least powerful suit, the reverse of chooseTributeCard.
        return cardSuitPower(a) < cardSuitPower(b);
    });
    return pool.front();
}

}  // namespace guailuzi

namespace daguailuzi {

namespace {
// The ids 0..161 make three decks of 54.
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

// The deck is dropped first, so copies share a label: ids 6 and 60 read the same.
std::string cardLabel(int id) {
    const int c = guailuzi::baseCard(id);
    if (c >= guailuzi::kSmallJoker) return cards::jokerRankKey(c);
    return cards::suitSymbol(guailuzi::cardSuit(c)) + cards::rankText(guailuzi::cardRank(c));
}

}  // namespace daguailuzi
