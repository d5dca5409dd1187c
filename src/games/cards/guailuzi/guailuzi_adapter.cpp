#include "games/cards/guailuzi/guailuzi_adapter.h"

#include <array>

namespace guailuzi::adapter {

namespace {

// A kind of non-joker card in the hand: its straight rank and suit, looked
// up once, and its ids ascending.
struct CardType {
    int rank = 0;
    int suit = 0;
    std::vector<int> ids;
};

// Every pick of up to `size` cards, one type after another, that analyzes as
// a play (beating `table` when there is one). The search runs for every
// listing of moves, so the picks' ranks and suits ride along with them.
struct Search {
    const std::vector<CardType>& types;
    const Combo& table;
    int level;
    int maxId;
    int size;
    std::vector<int> jokers;
    std::vector<std::vector<int>>& out;
    std::array<int, 5> picks{};
    std::array<int, 5> ranks{};
    std::array<int, 5> suits{};
    std::size_t count = 0;
    std::vector<int> buffer{};

    // The picks can still grow into a combination of `size`: for a single,
    // pair or triple one rank; for five cards at most two ranks, one suit,
    // or distinct ranks within one straight.
    bool mayComplete() const {
        std::uint32_t seen = 0;
        int distinct = 0;
        bool repeated = false;
        bool oneSuit = true;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t bit = 1u << ranks[i];
            if (seen & bit)
                repeated = true;
            else
                ++distinct;
            seen |= bit;
            oneSuit = oneSuit && suits[i] == suits[0];
        }
        if (size <= 3) return distinct <= 1;
        if (distinct <= 2 || oneSuit) return true;
        return !repeated && straightOfRanks(seen) >= 0;
    }

    void leaf() {
        buffer.assign(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(count));
        buffer.insert(buffer.end(), jokers.begin(), jokers.end());
        for (std::size_t i = 1; i < buffer.size(); ++i)  // at most five ids
            for (std::size_t k = i; k > 0 && buffer[k - 1] > buffer[k]; --k) std::swap(buffer[k - 1], buffer[k]);
        const Combo c = analyzeCombo(buffer, level, maxId);
        if (c.kind != kNone && (table.kind == kNone || comboBeats(c, table))) out.push_back(buffer);
    }

    void run(std::size_t from, int left) {
        if (left == 0) {
            leaf();
            return;
        }
        for (std::size_t t = from; t < types.size(); ++t) {
            const CardType& type = types[t];
            const std::size_t before = count;
            for (std::size_t taken = 0; taken < type.ids.size() && static_cast<int>(taken) < left; ++taken) {
                picks[count] = type.ids[taken];
                ranks[count] = type.rank;
                suits[count] = type.suit;
                ++count;
                if (!mayComplete()) break;
                run(t + 1, left - static_cast<int>(taken) - 1);
            }
            count = before;
        }
    }
};

}  // namespace

std::vector<std::vector<int>> canonicalPlays(const std::vector<int>& hand, const Combo& table, int level, int maxId) {
    std::map<int, std::vector<int>> byCard;
    for (int id : hand) byCard[baseCard(id)].push_back(id);
    std::vector<CardType> types;
    std::vector<int> small, big;
    for (auto& [base, ids] : byCard) {
        std::sort(ids.begin(), ids.end());
        if (base == kSmallJoker)
            small = ids;
        else if (base == kBigJoker)
            big = ids;
        else
            types.push_back({straightRank(base), cardSuit(base), ids});
    }
    std::vector<std::vector<int>> out;
    for (int size : {1, 2, 3, 5}) {
        if (table.kind != kNone && table.cardCount != size) continue;
        for (std::size_t s = 0; s <= small.size() && static_cast<int>(s) <= size; ++s)
            for (std::size_t b = 0; b <= big.size() && static_cast<int>(s + b) <= size; ++b) {
                Search search{types, table, level, maxId, size, {}, out};
                search.jokers.assign(small.begin(), small.begin() + static_cast<std::ptrdiff_t>(s));
                search.jokers.insert(search.jokers.end(), big.begin(), big.begin() + static_cast<std::ptrdiff_t>(b));
                search.run(0, size - static_cast<int>(s + b));
            }
    }
    return out;
}

std::vector<int> canonicalCards(const std::vector<int>& cards, const std::vector<int>& hand) {
    std::map<int, int> wanted;
    for (int id : cards) ++wanted[baseCard(id)];
    std::vector<int> sortedHand = hand;
    std::sort(sortedHand.begin(), sortedHand.end());
    std::vector<int> out;
    for (int id : sortedHand) {
        auto it = wanted.find(baseCard(id));
        if (it != wanted.end() && it->second > 0) {
            out.push_back(id);
            --it->second;
        }
    }
    return out;
}

bool isCanonical(const std::vector<int>& cards, const std::vector<int>& hand) {
    if (!std::is_sorted(cards.begin(), cards.end()) ||
        std::adjacent_find(cards.begin(), cards.end()) != cards.end())
        return false;
    for (int id : cards) {
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) continue;  // the game says "cards"
        for (int other : hand)
            if (other < id && baseCard(other) == baseCard(id) &&
                std::find(cards.begin(), cards.end(), other) == cards.end())
                return false;
    }
    return true;
}

bool eachCardOnce(const std::vector<int>& ids, int count) {
    if (ids.size() != static_cast<std::size_t>(count)) return false;
    std::vector<char> seen(ids.size(), 0);
    for (int id : ids) {
        if (id < 0 || id >= count || seen[static_cast<std::size_t>(id)]) return false;
        seen[static_cast<std::size_t>(id)] = 1;
    }
    return true;
}

}  // namespace guailuzi::adapter
