/*
 * Turns a hand into candidate combinations, keeps those that beat the trick's current one, and
 * picks a single winner with an ordering function. The computer's choice and the hint share that
 * path; the computer's choice then narrows the candidates by tier, trick points and opponents'
 * hand sizes. No state is kept between calls, so the result depends on the arguments alone. Ties
 * go to the candidate found first, which makes the order of the enumeration part of the behaviour.
 */
#include "games/cards/fivetenk/fivetenk_ai.h"

#include <algorithm>

#include "games/cards/card_utils.h"
#include "games/cards/climbing_core.h"

namespace fivetenk {
namespace {

constexpr double kBombBonus = 30.0;
// Starting value for the smallest opponent hand. It remains when no other seat is still playing,
// and then counts as a large hand.
constexpr int kNoOpponent = 99;

bool containsRank(const std::vector<int>& ids, int rank) {
    return std::any_of(ids.begin(), ids.end(), [rank](int c) { return cards::rankOf(c) == rank; });
}

// The hand's cards whose rank is not in `ranks`, in hand order.
std::vector<int> othersOutside(const std::vector<int>& hand, const std::vector<int>& ranks) {
    std::vector<int> out;
    for (int c : hand) {
        if (std::find(ranks.begin(), ranks.end(), cards::rankOf(c)) == ranks.end()) out.push_back(c);
    }
    return out;
}

// The following order: cheaper first, then the lower key, then the lower
// sorted ids; a full tie keeps the earlier.
bool cheaperFollow(const ComboInfo& a, const ComboInfo& b) {
    const double va = comboValue(a);
    const double vb = comboValue(b);
    if (va != vb) return va < vb;
    if (a.key != b.key) return a.key < b.key;
    return cards::lessBySortedIds(a.cards, b.cards);
}

// The leading order: the lower bomb class, then more cards, then cheaper.
bool betterLead(const ComboInfo& a, const ComboInfo& b) {
    // Class 0 means no bomb, so ordinary combinations lead before bombs. Within a class size
    // outweighs cost: a five-card straight is led before a pair, even when the pair is cheaper.
    const int ca = bombClass(a.type);
    const int cb = bombClass(b.type);
    if (ca != cb) return ca < cb;
    if (a.cards.size() != b.cards.size()) return a.cards.size() > b.cards.size();
    return comboValue(a) < comboValue(b);
}

// Returns a pointer into `pool`, so the pool must outlive its use; an empty pool gives null.
// `better` has to be strict, or a later equal candidate would replace the earlier one.
template <class Better>
const ComboInfo* pickBest(const std::vector<ComboInfo>& pool, Better better) {
    const ComboInfo* best = nullptr;
    for (const ComboInfo& c : pool) {
        if (!best || better(c, *best)) best = &c;
    }
    return best;
}

std::vector<ComboInfo> beating(const std::vector<int>& hand, const ComboInfo& current) {
    std::vector<ComboInfo> out;
    // The loop keeps the returned vector alive until it ends, so its elements can be moved out
    // instead of copied.
    for (ComboInfo& c : enumerateCombos(hand)) {
        if (beats(c, current)) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

double comboValue(const ComboInfo& combo) {
    double v = 0;
    for (int c : combo.cards) v += cardValue(c);
    // The bonus is added once, whatever the bomb class: bomb cards summing to 12 count as 42,
    // which sorts them behind most ordinary answers.
    return v + (bombClass(combo.type) > 0 ? kBombBonus : 0.0);
}

std::vector<int> lowestValueCards(const std::vector<int>& ids, int n) {
    std::vector<int> out = ids;
    std::stable_sort(out.begin(), out.end(), [](int a, int b) { return cardValue(a) < cardValue(b); });
    // A negative n cuts nothing, and an n beyond the size returns all the cards, so a caller
    // needing exactly n must check the count first.
    if (n >= 0 && static_cast<int>(out.size()) > n) out.resize(n);
    return out;
}

std::vector<std::vector<int>> rankWindows(const std::vector<int>& ranks, int n) {
    cards::RankHistogram once;
    for (int r : ranks) once[r] = 1;
    return cards::runWindows(once, 1, n, aceRank());
}

void addCandidate(const std::vector<int>& hand, const std::vector<int>& ids,
                  std::set<std::vector<int>>& seen, std::vector<ComboInfo>& out) {
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Duplicates are matched on sorted ids, while the analysis and the stored combination use the
    // caller's order. Rejected sets are not remembered and are analysed again if offered again.
    if (seen.count(sorted)) return;
    ComboInfo combo = analyzeCombo(ids);
    if (combo.type == None) return;
    if (combo.finishOnly && ids.size() != hand.size()) return;
    if (combo.type == TripleWithOne && hand.size() != 4) return;
    seen.insert(std::move(sorted));
    out.push_back(std::move(combo));
}

std::vector<ComboInfo> enumerateCombos(const std::vector<int>& hand) {
    std::vector<ComboInfo> out;
    std::set<std::vector<int>> seen;
    const auto groups = groupByRank(hand);
    const auto add = [&](const std::vector<int>& ids) { addCandidate(hand, ids, seen, out); };
    // Takes the first `count` cards of each rank. Every rank passed must exist in `groups` with at
    // least that many cards, which the lists of distinct, pair and triple ranks below guarantee.
    const auto firstOf = [&](const std::vector<int>& ranks, int count) {
        std::vector<int> ids;
        for (int r : ranks) {
            const auto& g = groups.at(r);
            ids.insert(ids.end(), g.begin(), g.begin() + count);
        }
        return ids;
    };
    std::vector<int> distinct, pairRanks, tripleRanks;
    for (const auto& [rank, ids] : groups) {
        distinct.push_back(rank);
        if (ids.size() >= 2) pairRanks.push_back(rank);
        if (ids.size() >= 3) tripleRanks.push_back(rank);
    }

    for (int c : hand) add({c});

    // One pair per rank is enough here, made of the group's first two cards. Three of a rank adds
    // nothing beyond its pair at this step; the triple needs attachments and is built below.
    for (const auto& [rank, ids] : groups) {
        if (ids.size() >= 2) add({ids[0], ids[1]});
        if (ids.size() == 4) add(ids);
    }

    const int five = fiveRank(), ten = tenRank(), king = kingRank();
    if (groups.count(five) && groups.count(ten) && groups.count(king)) {
        // Tries one 5-10-K per suit, then one from the cheapest card of each rank. If that last
        // one happens to be of one suit, the duplicate check drops it.
        for (int suit = 0; suit < 4; ++suit) {
            std::vector<int> pure;
            for (int rank : {five, ten, king}) {
                for (int c : groups.at(rank)) {
                    if (cards::suitOf(c) == suit) {
                        pure.push_back(c);
                        break;
                    }
                }
            }
            if (pure.size() == 3) add(pure);
        }
        add({lowestValueCards(groups.at(five), 1)[0], lowestValueCards(groups.at(ten), 1)[0],
             lowestValueCards(groups.at(king), 1)[0]});
    }

    for (int rank : tripleRanks) {
        const auto others = othersOutside(hand, {rank});
        std::vector<int> ids = firstOf({rank}, 3);
        // A triple takes one card only when the hand is exactly those four cards, otherwise the
        // two cheapest others. Four of a rank plus one card makes a hand of 5 with a single other,
        // so no triple is offered.
        if (hand.size() == 4 && others.size() == 1) {
            ids.push_back(others[0]);
        } else if (others.size() >= 2) {
            const auto two = lowestValueCards(others, 2);
            ids.insert(ids.end(), two.begin(), two.end());
        } else {
            continue;
        }
        add(ids);
    }

    for (int len = 5; len <= static_cast<int>(distinct.size()); ++len) {
        for (const auto& w : rankWindows(distinct, len)) add(firstOf(w, 1));
    }

    for (int len = 2; len <= static_cast<int>(pairRanks.size()); ++len) {
        for (const auto& w : rankWindows(pairRanks, len)) add(firstOf(w, 2));
    }

    const int triples = static_cast<int>(tripleRanks.size());
    // Each triple in the run needs two attachments: t = 2 takes 6 cards plus the 4 cheapest
    // others. A fourth card of a rank in the run is not among the others, so it is never attached.
    for (int t = 2; t <= triples; ++t) {
        for (const auto& w : rankWindows(tripleRanks, t)) {
            const auto others = othersOutside(hand, w);
            if (static_cast<int>(others.size()) < 2 * t) continue;
            std::vector<int> ids = firstOf(w, 3);
            const auto att = lowestValueCards(others, 2 * t);
            ids.insert(ids.end(), att.begin(), att.end());
            add(ids);
        }
    }
    for (int t = 2; t <= triples; ++t) {
        // One attachment per triple is tried only when it empties the hand: for t = 2 that is 8
        // cards, 6 plus 2. Eight cards made of two fours leave no others and are skipped below.
        if (static_cast<int>(hand.size()) != 4 * t) continue;
        for (const auto& w : rankWindows(tripleRanks, t)) {
            const auto others = othersOutside(hand, w);
            if (static_cast<int>(others.size()) < t) continue;
            std::vector<int> ids = firstOf(w, 3);
            const auto att = lowestValueCards(others, t);
            ids.insert(ids.end(), att.begin(), att.end());
            add(ids);
        }
    }
    return out;
}

std::vector<int> aiChoosePlay(const Game& g, int seat, int tier) {
    if (seat < 0 || seat >= kSeats) return {};
    const std::vector<int>& hand = g.seats[seat].hand;
    if (hand.empty()) return {};
    const bool leading = g.current.type == None;
    const std::vector<ComboInfo> candidates = beating(hand, g.current);
    if (candidates.empty()) return {};

    // Going out wins the round's bonus whatever the tier.
    const ComboInfo* finish = nullptr;
    for (const ComboInfo& c : candidates) {
        if (c.cards.size() == hand.size() && (!finish || comboValue(c) < comboValue(*finish))) finish = &c;
    }
    if (finish) return finish->cards;

    if (!leading) {
        const int points = cards::sumRankPoints(g.trickCards);
        int closest = kNoOpponent;
        for (int s = 0; s < kSeats; ++s) {
            if (s == seat || g.seats[s].finished) continue;
            closest = std::min(closest, static_cast<int>(g.seats[s].hand.size()));
        }
        // Opponents with 2 and 7 cards give a closest of 2, so the seat is not calm and none of
        // the holding-back rules below apply.
        const bool calm = closest > 2;

        std::vector<ComboInfo> pool = candidates;
        // From tier 2 a cheap trick is not worth a bomb. When the current combination is itself a
        // bomb, the emptied pool makes the seat pass.
        if (tier >= 2 && points < 10 && calm) {
            if (bombClass(g.current.type) > 0) {
                pool.clear();
            } else {
                pool.erase(std::remove_if(pool.begin(), pool.end(),
                                          [](const ComboInfo& c) { return bombClass(c.type) > 0; }),
                           pool.end());
            }
        }
        const ComboInfo* best = pickBest(pool, cheaperFollow);
        if (!best) return {};
        // The tier 2 filter has already run whenever this test can pass, so the 20 is compared
        // with plain card values, free of the bomb bonus.
        if (tier >= 3 && calm && points < 5 && comboValue(*best) > 20) return {};
        if (tier >= 4 && calm && points < 10 &&
            std::any_of(best->cards.begin(), best->cards.end(),
                        [ace = aceRank()](int c) { return cards::rankOf(c) >= ace; })) {
            return {};
        }
        return best->cards;
    }

    std::vector<ComboInfo> pool;
    for (const ComboInfo& c : candidates) {
        if (bombClass(c.type) == 0) pool.push_back(c);
    }
    if (pool.empty()) pool = candidates;
    // With three or more cards, twos are kept back unless every remaining candidate contains one.
    // `pool` therefore never becomes empty, and the final pick can be dereferenced without a null
    // check.
    if (hand.size() >= 3) {
        const int two = twoRank();
        std::vector<ComboInfo> withoutTwos;
        for (const ComboInfo& c : pool) {
            if (!containsRank(c.cards, two)) withoutTwos.push_back(c);
        }
        if (!withoutTwos.empty()) pool = std::move(withoutTwos);
    }
    return pickBest(pool, betterLead)->cards;
}

// No tier rules and no preference for going out apply here: the first choice in the plain ordering
// is suggested, bombs included when following.
std::vector<int> hintPlay(const std::vector<int>& hand, const ComboInfo* current) {
    const bool leading = !current || current->type == None;
    const std::vector<ComboInfo> candidates = beating(hand, leading ? ComboInfo{} : *current);
    if (candidates.empty()) return {};
    return pickBest(candidates, leading ? betterLead : cheaperFollow)->cards;
}

}  // namespace fivetenk
