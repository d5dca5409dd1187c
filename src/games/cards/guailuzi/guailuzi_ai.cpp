/*
 * Lists plays a hand can make and picks one, for a hint or for a computer seat. Candidates are
 * gathered from equal ranks, suits and straights, with jokers filling gaps, and go through
 * addCandidate(), which keeps a valid set of cards once. The pickers then drop what does not beat
 * the table, take a play that empties the hand if there is one, and otherwise choose by lowest
 * score. An empty answer means no play or a pass.
 */
#include "games/cards/guailuzi/guailuzi_ai.h"

namespace guailuzi {

// Counts cards per suit and, for each straight, how many of its ranks are present. Copies add to a
// suit but not to a straight: ranks 5, 5, 6, 7 cover three ranks of a straight from 5 to 9. Jokers
// count nowhere.
Shape handShape(const std::vector<int>& cards) {
    Shape shape;
    std::array<bool, 15> ranks{};  // straight ranks 2..14
    for (int id : cards) {
        if (isJokerId(id)) continue;
        ++shape.suitCounts[static_cast<std::size_t>(cardSuit(id))];
        ranks[static_cast<std::size_t>(straightRank(id))] = true;
    }
    const std::vector<Straight>& list = straights();
    for (std::size_t i = 0; i < list.size() && i < shape.coverage.size(); ++i)
        for (int r : list[i].ranks) shape.coverage[i] += ranks[static_cast<std::size_t>(r)] ? 1 : 0;
    return shape;
}

namespace {
// 6 for breaking a group of five or more, 2 for breaking a group of four.
double breakCost(int before, int taken) {
    // Six cards less one leaves five and costs nothing; six less two leaves four and costs 6; four
    // less one costs 2.
    const int after = before - taken;
    if (before >= 5 && after < 5) return 6;
    if (before == 4 && after < 4) return 2;
    return 0;
}
}  // namespace

double shapeBreakCost(const std::vector<int>& hand, const Combo& candidate) {
    return shapeBreakCost(handShape(hand), candidate);
}

// Charges a play for the suits and straights it breaks up in the hand. Taking a ready Shape lets a
// caller that scores many plays measure the hand once. A flush is not charged for its own suit,
// nor a straight for itself.
double shapeBreakCost(const Shape& h, const Combo& candidate) {
    const Shape c = handShape(candidate.cards);
    int flushSuit = -1;
    if (candidate.kind == kFlush || candidate.kind == kStraightFlush)
        for (int id : candidate.cards)
            if (!isJokerId(id)) {
                flushSuit = cardSuit(id);
                break;
            }
    const int straightTop =
        (candidate.kind == kStraight || candidate.kind == kStraightFlush) ? candidate.rank : -1;
    double cost = 0;
    for (int s = 0; s < 4; ++s)
        if (s != flushSuit) cost += breakCost(h.suitCounts[s], c.suitCounts[s]);
    const std::vector<Straight>& list = straights();
    for (std::size_t i = 0; i < list.size() && i < h.coverage.size(); ++i)
        if (list[i].top != straightTop) cost += breakCost(h.coverage[i], c.coverage[i]);
    return cost;
}

// Sorting the ids makes the key independent of the order offered, while the combination is
// analyzed from the cards as offered. Sets that form no valid play are not remembered and are
// analyzed again if they return.
void addCandidate(Candidates& into, const std::vector<int>& cards) {
    if (cards.empty()) return;
    // The search offers the same few cards many times: a play's ids, sorted,
    // packed into one number where they fit.
    std::array<int, 7> sorted{};
    bool packable = cards.size() <= sorted.size();
    for (std::size_t i = 0; packable && i < cards.size(); ++i) {
        packable = cards[i] >= 0 && cards[i] < 255;
        std::size_t at = i;
        for (; packable && at > 0 && sorted[at - 1] > cards[i]; --at) sorted[at] = sorted[at - 1];
        sorted[at] = cards[i];
    }
    if (packable) {
        std::uint64_t key = 0;
        // One byte per card, so seven cards fit in 56 bits, and id + 1 must not exceed 255. Adding
        // 1 keeps id 0 visible: {0, 5} gives 1 * 256 + 6 = 262, while {5} gives 6.
        for (std::size_t i = 0; i < cards.size(); ++i) key = key << 8 | static_cast<std::uint64_t>(sorted[i] + 1);
        const auto at = std::lower_bound(into.packedKeys.begin(), into.packedKeys.end(), key);
        if (at != into.packedKeys.end() && *at == key) return;
        Combo combo = analyzeCombo(cards, into.level, into.maxId);
        if (combo.kind == kNone) return;
        into.packedKeys.insert(at, key);
        into.list.push_back(std::move(combo));
        return;
    }
    // Larger sets, or ids outside 0 to 254, use whole vectors as keys. Whether a set can be packed
    // depends on its cards alone, so no set ends up in both stores.
    std::vector<int> key = cards;
    std::sort(key.begin(), key.end());
    if (into.keys.count(key)) return;
    Combo combo = analyzeCombo(cards, into.level, into.maxId);
    if (combo.kind == kNone) return;
    into.keys.insert(std::move(key));
    into.list.push_back(std::move(combo));
}

namespace {

std::vector<int> firstOf(const std::vector<int>& ids, std::size_t n) {
    return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(n, ids.size()))};
}

// The caller must make sure that jokers holds at least from + n cards.
void appendJokers(std::vector<int>& cards, const std::vector<int>& jokers, std::size_t from, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) cards.push_back(jokers[from + k]);
}

// The first card of `pool` of each straight rank (2..14), -1 for none.
std::array<int, 15> firstOfEachRank(const std::vector<int>& pool) {
    std::array<int, 15> first;
    first.fill(-1);
    for (int id : pool) {
        const auto r = static_cast<std::size_t>(straightRank(id));
        if (first[r] < 0) first[r] = id;
    }
    return first;
}

// The cards of a pool covering a straight's ranks (the pool's first card of
// each rank), followed by jokers for the missing ranks; none when too few
// jokers.
void addStraightFrom(Candidates& into, const std::array<int, 15>& firstOfRank, const Straight& s,
                     const std::vector<int>& jokers) {
    std::vector<int> found;
    std::size_t missing = 0;
    for (int r : s.ranks) {
        const int id = firstOfRank[static_cast<std::size_t>(r)];
        if (id < 0)
            ++missing;
        else
            found.push_back(id);
    }
    // For a straight from 5 to 9 and a pool with 5, 6 and 8, two jokers are needed; with one joker
    // nothing is added.
    if (missing > jokers.size()) return;
    appendJokers(found, jokers, 0, missing);
    addCandidate(into, found);
}

}  // namespace

// Offers representative cards for each shape, not every possible choice: the natural pair of a
// rank, for example, is the first two cards of its group.
std::vector<Combo> enumeratePlays(const std::vector<int>& handIn, int level, int maxId) {
    Candidates into;
    into.level = level;
    into.maxId = maxId;
    std::vector<int> hand = handIn;
    sortHandOrder(hand, level);

    std::vector<int> jokers;
    std::vector<int> real;
    for (int id : hand) (isJokerId(id) ? jokers : real).push_back(id);
    const std::size_t jk = jokers.size();
    const auto groups = groupByRank(hand);
    std::vector<std::pair<int, std::vector<int>>> ranked;  // non-joker groups, ascending rank
    for (const auto& [rank, ids] : groups)
        if (rank < 16) ranked.emplace_back(rank, ids);

    for (int id : hand) addCandidate(into, {id});
    for (const auto& [rank, g] : ranked) {
        if (g.size() >= 2) addCandidate(into, {g[0], g[1]});
        if (g.size() >= 3) addCandidate(into, {g[0], g[1], g[2]});
    }
    for (const auto& [rank, g] : ranked) {
        if (jk >= 1) addCandidate(into, {g[0], jokers[0]});
        if (g.size() >= 2 && jk >= 1) addCandidate(into, {g[0], g[1], jokers[0]});
        if (jk >= 2) addCandidate(into, {g[0], jokers[0], jokers[1]});
    }
    for (const auto& [rank, g] : groups)
        if (rank >= 16 && g.size() >= 2) addCandidate(into, {g[0], g[1]});

    for (const auto& [rank, g] : ranked) {
        // The size is tested first because it is unsigned, and 5 - g.size() would wrap for six
        // cards. Three equal cards need two jokers; six need none and give their first five.
        const std::size_t need = g.size() >= 5 ? 0 : 5 - g.size();
        if (need > jk) continue;
        std::vector<int> cards = firstOf(g, 5);
        appendJokers(cards, jokers, 0, need);
        addCandidate(into, cards);
    }
    for (const auto& [rank, g] : ranked) {
        const std::size_t need = g.size() >= 4 ? 0 : 4 - g.size();
        if (need > jk) continue;
        std::vector<int> base = firstOf(g, 4);
        appendJokers(base, jokers, 0, need);
        std::vector<int> pool;
        // The fifth card must have another rank, or four of a kind would turn into five. A joker
        // not already in base may serve.
        for (int id : hand)
            if (std::find(base.begin(), base.end(), id) == base.end() && cardRank(id) != rank) pool.push_back(id);
        if (pool.empty()) continue;
        sortCostOrder(pool, level);
        base.push_back(pool.front());
        addCandidate(into, base);
    }
    for (const auto& [t, tg] : ranked) {
        for (const auto& [p, pg] : ranked) {
            if (p == t) continue;
            const std::size_t needT = tg.size() >= 3 ? 0 : 3 - tg.size();
            const std::size_t needP = pg.size() >= 2 ? 0 : 2 - pg.size();
            if (needT + needP > jk) continue;
            std::vector<int> cards = firstOf(tg, 3);
            appendJokers(cards, jokers, 0, needT);
            for (int id : firstOf(pg, 2)) cards.push_back(id);
            // Starts after the jokers the triple took, so none is used twice: two cards filled up
            // to a triple and one filled up to a pair take jokers 0 and 1.
            appendJokers(cards, jokers, needT, needP);
            addCandidate(into, cards);
        }
    }
    for (int s = 0; s < 4; ++s) {
        std::vector<int> suited;
        for (int id : real)
            if (cardSuit(id) == s) suited.push_back(id);
        if (suited.size() >= 5) {
            addCandidate(into, takeLowest(suited, 5));
        } else if (suited.size() + jk >= 5) {
            std::vector<int> cards = suited;
            appendJokers(cards, jokers, 0, 5 - suited.size());
            addCandidate(into, cards);
        }
        const std::array<int, 15> firstSuited = firstOfEachRank(suited);
        // Drawing on one suit alone gives straights that are also flushes. The mixed-suit pass
        // below may offer the same cards again, and addCandidate() drops them.
        for (const Straight& st : straights()) addStraightFrom(into, firstSuited, st, jokers);
    }
    const std::array<int, 15> firstReal = firstOfEachRank(real);
    for (const Straight& st : straights()) addStraightFrom(into, firstReal, st, jokers);
    return std::move(into.list);
}

namespace {

std::vector<Combo> beatingPlays(const std::vector<int>& hand, const Combo* current, int level, int maxId) {
    std::vector<Combo> all = enumeratePlays(hand, level, maxId);
    if (!current) return all;
    std::vector<Combo> kept;
    for (Combo& c : all)
        if (comboBeats(c, *current)) kept.push_back(std::move(c));
    return kept;
}

const Combo* goingOut(const std::vector<Combo>& plays, std::size_t handSize) {
    for (const Combo& c : plays)
        if (static_cast<std::size_t>(c.cardCount) == handSize) return &c;
    return nullptr;
}

// The first candidate of the lowest score.
template <class Score>
const Combo* lowest(const std::vector<Combo>& plays, Score score, double* best = nullptr) {
    const Combo* pick = nullptr;
    double low = 0;
    for (const Combo& c : plays) {
        const double s = score(c);
        // Strictly less, so the earlier candidate wins a tie. The result is null when plays is
        // empty, which the callers rule out first.
        if (!pick || s < low) {
            pick = &c;
            low = s;
        }
    }
    if (best) *best = low;
    return pick;
}

}  // namespace

std::vector<int> hintPlay(const std::vector<int>& hand, const std::optional<Combo>& current, int level, int maxId) {
    const std::vector<Combo> plays = beatingPlays(hand, current ? &*current : nullptr, level, maxId);
    if (plays.empty()) return {};
    if (const Combo* out = goingOut(plays, hand.size())) return out->cards;
    const Combo* pick = current ? lowest(plays,
                                         [&](const Combo& c) {
                                             return cardsCost(c.cards, level) + 0.5 * fiveCardOrder(c.kind);
                                         })
                                : lowest(plays, [&](const Combo& c) {
                                      // When leading, each card takes 4 off the cost: a single
                                      // gets 4 off and a five-card play 20, so longer plays are
                                      // favored.
                                      return cardsCost(c.cards, level) - 4.0 * c.cardCount;
                                  });
    return pick->cards;
}

std::vector<int> aiChoose(const std::vector<int>& hand, int seat, const Combo& table, int lastPlayer,
                          const std::vector<SeatView>& seats, int level, int aiTier, int maxId) {
    if (hand.empty()) return {};
    const bool following = table.kind != kNone;
    std::vector<Combo> plays = beatingPlays(hand, following ? &table : nullptr, level, maxId);
    if (plays.empty()) return {};
    // Going out comes before the partner test below, so a seat finishes even over its partner's
    // cards.
    if (const Combo* out = goingOut(plays, hand.size())) return out->cards;

    if (!following) {
        const Shape shape = handShape(hand);
        const Combo* pick = lowest(plays, [&](const Combo& c) {
            const int n = c.cardCount;
            // Leaving out the cost terms, a single scores 10 - 7 = 3, a pair 6 - 14 = -8, a triple
            // 2 - 21 = -19 and five cards -35. The lowest score wins, so long plays lead unless
            // they cost too much.
            double score = 3 * shapeBreakCost(shape, c) + 4 * levelCardCount(c.cards, level) + jokerPenalty(c) +
                           cardsCost(c.cards, level) / n - 7.0 * n;
            if (c.kind == kSingle) score += 10;
            if (c.kind == kPair) score += 6;
            if (c.kind == kTriple) score += 2;
            return score;
        });
        return pick->cards;
    }

    // Seats of equal parity are partners, so a partner's cards on the table are left to stand. A
    // negative lastPlayer skips the test.
    if (lastPlayer >= 0 && lastPlayer % 2 == seat % 2) return {};
    int opponentLow = 99;
    for (std::size_t s = 0; s < seats.size(); ++s)
        if (static_cast<int>(s) % 2 != seat % 2 && !seats[s].finished)
            opponentLow = std::min(opponentLow, seats[s].cards);
    const bool jokersAllowedAlways = opponentLow <= 2 || hand.size() <= 5;
    std::erase_if(plays, [&](const Combo& c) {
        if (jokerCount(c.cards) == 0 || jokersAllowedAlways) return false;
        // With an opponent at 3 to 5 cards, jokers are allowed in five-card plays alone; at 6 or
        // more, plays with jokers are dropped.
        return !(opponentLow <= 5 && c.cardCount == 5);
    });
    if (plays.empty()) return {};
    double best = 0;
    const Combo* pick = lowest(
        plays,
        [&](const Combo& c) {
            return jokerPenalty(c) + cardsCost(c.cards, level) + 0.5 * fiveCardOrder(c.kind) +
                   4 * levelCardCount(c.cards, level);
        },
        &best);
    // Tiers below 3 play whatever is cheapest. From tier 3 up, a best score above 30 means a pass
    // while the opponents still in hold six or more cards: 30 plays, 31 passes.
    if (aiTier < 3 || opponentLow <= 5 || best <= 30) return pick->cards;
    return {};
}

}  // namespace guailuzi
