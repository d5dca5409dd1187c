/*
 * Chooses a computer seat's play, and the player's hint, by listing the valid subsets of a hand
 * and ranking them. aiChoosePlay is the entry: tier 1 or below goes straight to hintPlay, while
 * higher tiers copy what they need from the game into an AiContext and continue in aiFollow or
 * aiLead. Following sets a stake from 0 to 3 and drops candidates through skipFollow, so a seat
 * can pass although it could beat the table. The survivors are ranked mainly by playCost, where a
 * lower number is the better play. The game itself is only read.
 */
#include "games/cards/qiwang523/qiwang523_ai.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "games/cards/card_utils.h"

namespace qiwang523 {
namespace {

int countPowerAtLeast(const ComboInfo& c, int power) {
    return static_cast<int>(std::count_if(c.cards.begin(), c.cards.end(), [&](CardId id) {
        return cards::rankPower(cards::rankOf(id)) >= power;
    }));
}

int highestPower(const ComboInfo& c) {
    int best = 0;
    for (CardId id : c.cards) best = std::max(best, cards::rankPower(cards::rankOf(id)));
    return best;
}

// The empty test matters because all_of is true for an empty range.
bool onlyRank(const ComboInfo& c, int rank) {
    return !c.cards.empty() && std::all_of(c.cards.begin(), c.cards.end(),
                                           [&](CardId id) { return cards::rankOf(id) == rank; });
}

int countRank(const std::vector<CardId>& ids, int rank) {
    return static_cast<int>(
        std::count_if(ids.begin(), ids.end(), [&](CardId id) { return cards::rankOf(id) == rank; }));
}

// Candidates are subsets of the hand, so an equal count means the play empties it.
std::vector<ComboInfo> wholeHand(const std::vector<ComboInfo>& list, const std::vector<CardId>& hand) {
    std::vector<ComboInfo> out;
    for (const ComboInfo& c : list)
        if (c.count == static_cast<int>(hand.size())) out.push_back(c);
    return out;
}

// Rules that keep a following candidate off the table at the given stakes.
bool skipFollow(const ComboInfo& c, const std::vector<CardId>& hand, const AiContext& ctx, int stake) {
    const bool bomb = isBomb(c);
    const int high10 = countPowerAtLeast(c, 10);
    const int high13 = countPowerAtLeast(c, 13);
    // At the two lowest stakes a single card of power 13 or more is enough to reject a play, as is
    // a bomb.
    if (stake <= 1 && (high13 > 0 || bomb)) return true;
    if (stake == 2) {
        // The one bomb let through at stake 2 is a triple of a rank other than 7. At stake 3 this
        // limit is gone, and bombs face only the later tests.
        if (bomb && !(c.type == Triple && !onlyRank(c, 7))) return true;
        if (!bomb && high10 > 1) return true;
    }
    if (stake == 3 && !bomb && high10 > 2) return true;

    // Marks a single or pair of 7s taken out of exactly three held, with at least 10 points to
    // win. The flag works both ways: tier 4 may hold the 7s back just below, but otherwise they
    // are exempt from the split rule further down.
    const bool seven = ctx.trickPoints >= 10 && (c.type == Single || c.type == Pair) && onlyRank(c, 7) &&
                       countRank(hand, 7) == 3;
    if (ctx.tier >= 4 && seven) {
        const int s = ctx.ownScore;
        const int t = ctx.trickPoints;
        const bool bigHandLeft = std::any_of(ctx.opponentHandSizes.begin(), ctx.opponentHandSizes.end(),
                                             [](int n) { return n >= 4; });
        // Restricts the hold-back to tricks that neither reach 50 nor carry the seat across 35.
        // With score 20 and 10 points on the table the sum is 30, so the check goes on; with 30
        // and 10 the trick crosses 35 and the 7s are not held back here.
        if (s + t < 50 && (s >= 35 || s + t < 35) && bigHandLeft) {
            std::array<int, 18> seen{};
            // Adds up the own hand and all played cards by rank; the clamp keeps the index inside
            // the 18 slots. The 7s stay in hand while some rank from 3 to 15 has fewer than two
            // cards accounted for.
            for (CardId id : hand) ++seen[static_cast<size_t>(std::clamp(cards::rankOf(id), 0, 17))];
            for (CardId id : ctx.played) ++seen[static_cast<size_t>(std::clamp(cards::rankOf(id), 0, 17))];
            for (int r = 3; r <= 15; ++r)
                if (seen[static_cast<size_t>(r)] < 2) return true;
        }
    }
    if (ctx.tier >= 3 && ctx.trickPoints < 20 && splitPenalty(c, hand) > 0 && !seven) return true;
    // Plays without a card of power 10 or more must also cost no more than a ceiling that grows
    // with the trick. For 15 points it is 0.25 + 0.35 = 0.6, and tier 4 stretches that to 0.72.
    // Points above 30 raise it no further.
    if (!bomb && high10 == 0) {
        double u = std::min(ctx.trickPoints, 30) * 0.5 / 30 + 0.35;
        if (hand.size() <= 2) u += 0.1;
        if (ctx.pileEmpty) u += 0.2;
        if (ctx.tier >= 4) u *= 1.2;
        if (playCost(c, hand) > u) return true;
    }
    return false;
}

// Strictly better lead for tiers 2 to 4.
bool betterLead(const ComboInfo& a, const ComboInfo& b, const std::vector<CardId>& hand) {
    const bool pa = comboPoints(a) > 0;
    const bool pb = comboPoints(b) > 0;
    if (pa != pb) return !pa;
    if (isBomb(a) != isBomb(b)) return !isBomb(a);
    const double ca = playCost(a, hand);
    const double cb = playCost(b, hand);
    if (ca != cb) return ca < cb;
    return a.count > b.count;
}

}  // namespace

// The seat must be a valid index, which aiChoosePlay checks before calling. Scores here are those
// of this game alone, without the carried points.
AiContext makeContext(const Game& g, int seat, int tier) {
    AiContext ctx;
    ctx.tier = tier;
    ctx.trickPoints = cards::sumRankPoints(g.trick);
    ctx.pileEmpty = g.drawPile.empty();
    ctx.target = g.target;
    ctx.ownScore = g.seats[seat].score;
    for (int s = 0; s < kSeats; ++s) {
        if (s == seat) continue;
        const int size = static_cast<int>(g.seats[s].hand.size());
        ctx.maxOpponentScore = std::max(ctx.maxOpponentScore, g.seats[s].score);
        // A value of 0 stands for "not set yet", so the first opponent's size is taken as it is.
        if (ctx.minOpponentHand == 0 || ctx.minOpponentHand > size) ctx.minOpponentHand = size;
        ctx.opponentHandSizes.push_back(size);
    }
    ctx.played = g.played;
    return ctx;
}

std::vector<ComboInfo> allCombos(const std::vector<CardId>& hand) {
    std::vector<ComboInfo> out;
    const int n = static_cast<int>(hand.size());
    // Besides an empty hand this turns away one above kHandSize, which bounds the loop at 31
    // subsets.
    if (n == 0 || n > kHandSize) return out;
    // Bit j selects hand[j], so mask 5 (binary 101) picks the first and third cards. The result
    // order follows the hand order, which decides ties in aiLead.
    for (int mask = 1; mask < (1 << n); ++mask) {
        std::vector<CardId> pick;
        for (int j = 0; j < n; ++j)
            if (mask & (1 << j)) pick.push_back(hand[static_cast<size_t>(j)]);
        ComboInfo c = analyzeCombo(pick);
        if (c.type != None) out.push_back(std::move(c));
    }
    return out;
}

std::vector<ComboInfo> beatingCombos(const std::vector<CardId>& hand, const ComboInfo& current) {
    std::vector<ComboInfo> out;
    for (ComboInfo& c : allCombos(hand))
        if (current.type == None || beats(c, current)) out.push_back(std::move(c));
    // This pair need not beat the single by itself: playCards joins it to the table card as a
    // triple. It is analysed from its own two cards, so the ranking code sees a pair and not the
    // triple it becomes.
    if (current.type == Single && !current.cards.empty()) {
        const int rank = cards::rankOf(current.cards[0]);
        std::vector<CardId> same;
        for (CardId id : hand)
            if (cards::rankOf(id) == rank) same.push_back(id);
        std::stable_sort(same.begin(), same.end(), [](CardId a, CardId b) {
            return cards::suitPower(cards::suitOf(a)) < cards::suitPower(cards::suitOf(b));
        });
        if (same.size() >= 2) out.push_back(analyzeCombo({same[0], same[1]}));
    }
    return out;
}

// When following, any non-bomb goes before a bomb, then the weakest combination, then the fewest
// points, then the sorted ids. Only a strictly better candidate replaces the current best.
std::vector<CardId> hintPlay(const std::vector<CardId>& hand, const ComboInfo& current) {
    const std::vector<ComboInfo> candidates = beatingCombos(hand, current);
    if (candidates.empty()) return {};
    const bool following = current.type != None;
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        const ComboInfo& c = candidates[i];
        const ComboInfo& b = candidates[best];
        bool better = false;
        if (!following) {
            better = preferLead(c, b);
        } else if (isBomb(c) != isBomb(b)) {
            better = !isBomb(c);
        } else if (const int cmp = compareCombos(c, b); cmp != 0) {
            better = cmp < 0;
        } else if (comboPoints(c) == comboPoints(b)) {
            better = cards::lessBySortedIds(c.cards, b.cards);
        } else {
            better = comboPoints(c) < comboPoints(b);
        }
        if (better) best = i;
    }
    return candidates[best].cards;
}

bool preferLead(const ComboInfo& a, const ComboInfo& b) {
    const int pa = comboPoints(a);
    const int pb = comboPoints(b);
    if (pa != pb) return pa < pb;
    const int ha = highestPower(a);
    const int hb = highestPower(b);
    if (ha != hb) return ha < hb;
    if (a.count != b.count) return a.count > b.count;
    return cards::lessBySortedIds(a.cards, b.cards);
}

std::vector<CardId> aiChoosePlay(const Game& g, int seat, int tier) {
    if (seat < 0 || seat >= kSeats) return {};
    const std::vector<CardId>& hand = g.seats[seat].hand;
    if (hand.empty()) return {};
    // A named object is needed because `current` is a reference: both branches are const lvalues,
    // so nothing is copied and `none` lives until the return.
    const ComboInfo none;
    const ComboInfo& current = g.current.type != None ? g.current : none;
    if (tier <= 1) return hintPlay(hand, current);
    const AiContext ctx = makeContext(g, seat, tier);
    return current.type != None ? aiFollow(hand, current, ctx) : aiLead(hand, ctx);
}

std::vector<CardId> aiFollow(const std::vector<CardId>& hand, const ComboInfo& current, const AiContext& ctx) {
    const std::vector<ComboInfo> candidates = beatingCombos(hand, current);
    if (candidates.empty()) return {};
    // With the pile empty, playing the whole hand triggers the sweep in playCards, so such a play
    // is taken before any stake rule can reject it.
    if (ctx.pileEmpty) {
        const std::vector<ComboInfo> out = wholeHand(candidates, hand);
        if (!out.empty()) return bestPlay(out, hand).cards;
    }
    // Points on the table give the base stake: 0, 1 to 9, 10 to 19, and 20 or more map to 0, 1, 2
    // and 3. An opponent near the target, or one with a single card left at tier 4, adds a step up
    // to 3. A trick that could bring the leading opponent to 50 sets 3 outright, for example 5
    // points against a score of 45.
    int stake = ctx.trickPoints <= 0 ? 0 : ctx.trickPoints < 10 ? 1 : ctx.trickPoints < 20 ? 2 : 3;
    if (ctx.target > 0 && ctx.maxOpponentScore >= ctx.target - 10) stake = std::min(stake + 1, 3);
    if (ctx.tier >= 4 && ctx.minOpponentHand <= 1) stake = std::min(stake + 1, 3);
    if (ctx.trickPoints + ctx.maxOpponentScore >= 50) stake = 3;

    std::vector<ComboInfo> kept;
    for (const ComboInfo& c : candidates)
        if (!skipFollow(c, hand, ctx, stake)) kept.push_back(c);
    if (kept.empty()) return {};
    return bestPlay(kept, hand).cards;
}

std::vector<CardId> aiLead(const std::vector<CardId>& hand, const AiContext& ctx) {
    const std::vector<ComboInfo> candidates = allCombos(hand);
    if (candidates.empty()) return {};
    if (ctx.pileEmpty) {
        const std::vector<ComboInfo> out = wholeHand(candidates, hand);
        if (!out.empty()) return bestPlay(out, hand).cards;
    }
    const ComboInfo* best = nullptr;
    for (const ComboInfo& c : candidates) {
        // From tier 3 on, leads that break up a group are left out. If that removes every
        // candidate, `best` stays null and the return falls back to bestPlay over the full list.
        if (ctx.tier >= 3 && candidates.size() >= 2 && splitPenalty(c, hand) > 0) continue;
        if (!best || betterLead(c, *best, hand)) best = &c;
    }
    return best ? best->cards : bestPlay(candidates, hand).cards;
}

// The result refers into `list`, so the list has to outlive its use; the callers here copy the
// cards out at once.
const ComboInfo& bestPlay(const std::vector<ComboInfo>& list, const std::vector<CardId>& hand) {
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (preferPlay(list[i], list[best], hand)) best = i;
    return list[best];
}

// Bombs are ranked among themselves by bombValue and other plays by playCost. The later
// comparisons only settle ties, ending with the ids in their stored order.
bool preferPlay(const ComboInfo& a, const ComboInfo& b, const std::vector<CardId>& hand) {
    const bool ba = isBomb(a);
    const bool bb = isBomb(b);
    if (ba != bb) return !ba;
    if (ba) {
        const int va = bombValue(a);
        const int vb = bombValue(b);
        if (va != vb) return va < vb;
    } else {
        const double ca = playCost(a, hand);
        const double cb = playCost(b, hand);
        if (ca != cb) return ca < cb;
    }
    if (const int cmp = compareCombos(a, b); cmp != 0) return cmp < 0;
    const int pa = comboPoints(a);
    const int pb = comboPoints(b);
    if (pa != pb) return pa < pb;
    const size_t n = std::min(a.cards.size(), b.cards.size());
    for (size_t i = 0; i < n; ++i)
        if (a.cards[i] != b.cards[i]) return a.cards[i] < b.cards[i];
    return a.cards.size() < b.cards.size();
}

// Sums a price per card, so longer plays tend to cost more. Each card pays for its points, its
// power, its neighbours and its equals in the hand. The other cards of the same play count as
// equals too: a pair played whole still pays 0.2 for each card, though splitPenalty adds nothing.
double playCost(const ComboInfo& c, const std::vector<CardId>& hand) {
    double cost = 0.0;
    for (CardId x : c.cards) {
        const int rx = cards::rankOf(x);
        const int power = cards::rankPower(rx);
        int near = 0;
        int same = 0;
        for (CardId y : hand) {
            if (y == x) continue;
            const int ry = cards::rankOf(y);
            const int d = std::abs(ry - rx);
            // Ranks one or two apart count as neighbours, and 3 and 14 are treated as adjacent as
            // well.
            if (d == 1 || d == 2 || (rx == 3 && ry == 14) || (rx == 14 && ry == 3)) ++near;
            if (ry == rx) ++same;
        }
        cost += cards::rankPoints(rx) / 10.0 * 0.25;
        cost += power / 15.0 * 0.4;
        cost += std::min(near, 4) * 0.05;
        cost += std::min(same, 3) * 0.2;
        cost += power >= 13 ? 0.35 : power >= 10 ? 0.25 : 0.0;
    }
    return cost + splitPenalty(c, hand);
}

double splitPenalty(const ComboInfo& c, const std::vector<CardId>& hand) {
    double penalty = 0.0;
    for (int r = 0; r <= 17; ++r) {
        const int k = countRank(c.cards, r);
        const int h = countRank(hand, r);
        // Only a group used in part is charged. One card from a pair and two from a triple give
        // 0.2 + 0.35 = 0.55, while taking all three of a triple gives 0.
        if (k > 0 && k < h) penalty += h == 2 ? 0.2 : h == 3 ? 0.35 : 0.5;
    }
    return penalty;
}

}  // namespace qiwang523
