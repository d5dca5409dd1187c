#include "games/cards/guailuzi/guailuzi_adapter.h"

#include <array>

namespace guailuzi::adapter {

namespace {

// Picks of non-joker cards that can still grow into a combination of `size`.
bool mayComplete(const std::vector<int>& picks, int size) {
    if (picks.empty()) return true;
    std::array<bool, 18> seen{};
    int ranks = 0;
    bool oneSuit = true;
    for (int id : picks) {
        if (!seen[static_cast<std::size_t>(cardRank(id))]) ++ranks;
        seen[static_cast<std::size_t>(cardRank(id))] = true;
        oneSuit = oneSuit && cardSuit(id) == cardSuit(picks[0]);
    }
    if (size <= 3) return ranks == 1;
    if (ranks <= 2 || oneSuit) return true;  // five of a kind, four with one, full house, flush
    return matchStraight(picks).has_value();
}

struct Search {
    const std::vector<std::pair<int, std::vector<int>>>& types;  // non-joker base card -> ids ascending
    const Combo& table;
    int level;
    int maxId;
    int size;
    std::vector<int> jokers;
    std::vector<std::vector<int>>& out;
    std::vector<int> buffer{};

    void run(std::size_t from, std::vector<int>& picks, int left) {
        if (left == 0) {
            buffer.assign(picks.begin(), picks.end());
            buffer.insert(buffer.end(), jokers.begin(), jokers.end());
            std::sort(buffer.begin(), buffer.end());
            const Combo c = analyzeCombo(buffer, level, maxId);
            if (c.kind != kNone && (table.kind == kNone || comboBeats(c, table))) out.push_back(buffer);
            return;
        }
        for (std::size_t t = from; t < types.size(); ++t) {
            const std::vector<int>& ids = types[t].second;
            std::size_t taken = 0;
            for (; taken < ids.size() && static_cast<int>(taken) < left; ++taken) {
                picks.push_back(ids[taken]);
                if (!mayComplete(picks, size)) {
                    ++taken;
                    break;
                }
                run(t + 1, picks, left - static_cast<int>(taken) - 1);
            }
            picks.resize(picks.size() - taken);
        }
    }
};

}  // namespace

std::vector<std::vector<int>> canonicalPlays(const std::vector<int>& hand, const Combo& table, int level, int maxId) {
    std::map<int, std::vector<int>> byCard;
    for (int id : hand) byCard[baseCard(id)].push_back(id);
    std::vector<std::pair<int, std::vector<int>>> types;
    std::vector<int> small, big;
    for (auto& [base, ids] : byCard) {
        std::sort(ids.begin(), ids.end());
        if (base == kSmallJoker)
            small = ids;
        else if (base == kBigJoker)
            big = ids;
        else
            types.emplace_back(base, ids);
    }
    std::vector<std::vector<int>> out;
    for (int size : {1, 2, 3, 5}) {
        if (table.kind != kNone && table.cardCount != size) continue;
        for (std::size_t s = 0; s <= small.size() && static_cast<int>(s) <= size; ++s)
            for (std::size_t b = 0; b <= big.size() && static_cast<int>(s + b) <= size; ++b) {
                Search search{types, table, level, maxId, size, {}, out};
                search.jokers.assign(small.begin(), small.begin() + static_cast<std::ptrdiff_t>(s));
                search.jokers.insert(search.jokers.end(), big.begin(), big.begin() + static_cast<std::ptrdiff_t>(b));
                std::vector<int> picks;
                search.run(0, picks, size - static_cast<int>(s + b));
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

}  // namespace guailuzi::adapter
