/*
 * Recognises the units that cards form and searches larger sets for them. analyzePlay names the
 * single unit a whole set makes; listPairs and listTractors find candidates inside a hand, and the
 * counting functions and decomposeThrow take such candidates one at a time out of a shrinking copy
 * of the cards. analyzeLead sits on top: it tries the cards as one unit, then as a throw, and
 * tests each thrown unit against the other hands. The RoundState is only read here, and a set that
 * fits no pattern comes back with kind None.
 */
#include "games/cards/tractor/tractor_patterns.h"

#include <algorithm>
#include <map>

#include "games/cards/tractor/tractor_cards.h"
#include "games/cards/tractor/tractor_deal.h"

namespace tractor {

namespace {

// Both tractor searches try the trump group only when this holds, so in a deal without a trump
// suit tractors come from plain suits alone.
bool hasTrumpSuit(const RoundState& st) { return !st.noTrump && st.trumpSuit >= 0; }

// Checks that every card belongs to the one group asked for (plain cards of the trump suit, or
// non-trump cards of the first card's suit) while counting cards per rank. One foreign card fails
// the whole set. The set must not be empty, and top, the highest rank, is written only on success.
bool tractorTest(const RoundState& st, const Cards& played, bool trumpGroup, int& top) {
    std::map<int, int> counts;
    const int suit = suitOf(played.front());
    for (CardId id : played) {
        if (trumpGroup ? !isTrumpSuitPlain(st, id) : (isTrump(st, id) || suitOf(id) != suit)) return false;
        ++counts[plainRank(st, id)];
    }
    if (!isConsecutivePairs(counts, static_cast<int>(played.size()), st.levelRank)) return false;
    top = counts.rbegin()->first;
    return true;
}

}  // namespace

Cards cardsOfClass(const RoundState& st, const Cards& ids, int cls) {
    Cards out;
    for (CardId id : ids)
        if (suitClass(st, id) == cls) out.push_back(id);
    return out;
}

// Kind, class and power are filled in only once a pattern is certain, so each early return hands
// back a blank unit. Repeated ids are refused first, since one card given twice would otherwise
// look like a pair.
PlayUnit analyzePlay(const RoundState& st, const Cards& played) {
    PlayUnit u;
    if (played.empty() || !allDistinct(played)) return u;
    const std::size_t n = played.size();
    if (n == 1) {
        u.kind = Single;
        u.suitClass = suitClass(st, played[0]);
        u.power = unitPower(st, played[0]);
    } else if (n == 2) {
        // Two cards of equal rank but different suits are no pair, even when both are trumps: the
        // face must match.
        if (st.decks < 2 || !sameFace(played[0], played[1])) return u;
        u.kind = Pair;
        if (isTrump(st, played[0]) && isTrump(st, played[1])) {
            u.suitClass = kTrumpClass;
            u.power = std::max(powerScore(st, played[0]), powerScore(st, played[1]));
        } else {
            u.suitClass = suitOf(played[0]);
            u.power = plainRank(st, played[0]);
        }
    } else if (n >= 4 && n % 2 == 0 && st.decks >= 2) {
        int top = 0;
        // The plain suit is tried first and rejects trumps, so a run in the trump suit falls
        // through to the second test. Pairs of 5 and 6 in one suit give a power of 6.
        if (suitOf(played.front()) >= 0 && tractorTest(st, played, false, top)) {
            u.suitClass = suitOf(played.front());
        } else if (hasTrumpSuit(st) && tractorTest(st, played, true, top)) {
            u.suitClass = kTrumpClass;
        } else {
            return u;
        }
        u.kind = Tractor;
        u.power = top;
    } else {
        return u;
    }
    u.count = static_cast<int>(n);
    u.cards = played;
    return u;
}

std::vector<CardGroup> groupCards(const Cards& ids, const std::function<int(CardId)>& keyA,
                                  const std::function<int(CardId)>& keyB) {
    std::vector<CardGroup> groups;
    for (CardId id : ids) {
        // The colon keeps the numbers apart: without it 1 and 23 would share a key with 12 and 3.
        const std::string key = std::to_string(keyA(id)) + ":" + std::to_string(keyB(id));
        auto it = std::find_if(groups.begin(), groups.end(), [&](const CardGroup& g) { return g.key == key; });
        if (it == groups.end()) {
            groups.push_back({key, {id}});
        } else {
            it->cards.push_back(id);
        }
    }
    return groups;
}

std::vector<Cards> listPairs(const Cards& ids) {
    // Grouping by face is grouping by suit and rank: a face fixes both.
    std::vector<Cards> pairs;
    std::array<int, 54> firstAt{};
    firstAt.fill(-1);
    std::array<bool, 54> paired{};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto f = static_cast<std::size_t>(faceOf(ids[i]));
        if (firstAt[f] < 0) {
            firstAt[f] = static_cast<int>(i);
        } else if (!paired[f]) {
            // Further copies of a face that already has its pair are ignored, so a face yields at
            // most one pair.
            paired[f] = true;
            // Pairs arrive in the order of their second card: faces A B B A are stored as B, A,
            // which is why the list is sorted afterwards.
            pairs.push_back({ids[static_cast<std::size_t>(firstAt[f])], ids[i]});
        }
    }
    // In order of each face's first appearance.
    std::stable_sort(pairs.begin(), pairs.end(), [&](const Cards& a, const Cards& b) {
        return firstAt[static_cast<std::size_t>(faceOf(a[0]))] < firstAt[static_cast<std::size_t>(faceOf(b[0]))];
    });
    return pairs;
}

// Splits the cards into plain suits and the plain cards of the trump suit, then slides a window
// over the ranks of each group. Trumps that are not plain trump-suit cards enter no group and so
// never join a tractor.
std::vector<Cards> listTractors(const RoundState& st, const Cards& ids, int cardCount) {
    std::vector<Cards> out;
    if (st.decks < 2 || cardCount < 4 || cardCount % 2 != 0) return out;
    const int len = cardCount / 2;
    std::vector<Cards> groups;
    std::vector<int> groupSuit;
    for (CardId id : ids) {
        if (isTrump(st, id)) continue;
        const int s = suitOf(id);
        auto it = std::find(groupSuit.begin(), groupSuit.end(), s);
        if (it == groupSuit.end()) {
            groupSuit.push_back(s);
            groups.push_back({id});
        } else {
            groups[static_cast<std::size_t>(it - groupSuit.begin())].push_back(id);
        }
    }
    if (hasTrumpSuit(st)) {
        Cards trumps;
        for (CardId id : ids)
            if (isTrumpSuitPlain(st, id)) trumps.push_back(id);
        if (!trumps.empty()) groups.push_back(trumps);
    }
    for (const Cards& g : groups) {
        std::map<int, int> counts;
        for (CardId id : g) ++counts[plainRank(st, id)];
        std::vector<int> ranks;
        for (const auto& [r, n] : counts) ranks.push_back(r);
        const int k = static_cast<int>(ranks.size());
        // The map keeps ranks ascending, so within a group the lowest window comes first; callers
        // that take front() rely on that. Pairs of 5, 6 and 7 with cardCount 4 give 5-6 and 6-7,
        // but if 6 is the level rank neither window passes.
        for (int i = 0; i + len <= k; ++i) {
            const int base = ranks[static_cast<std::size_t>(i)];
            bool ok = true;
            for (int r = base; r < base + len && ok; ++r) {
                auto c = counts.find(r);
                ok = r <= 14 && r != st.levelRank && c != counts.end() && c->second >= 2;
            }
            if (!ok) continue;
            Cards t;
            for (int r = base; r < base + len; ++r) {
                int taken = 0;
                for (CardId id : g)
                    if (taken < 2 && plainRank(st, id) == r) {
                        t.push_back(id);
                        ++taken;
                    }
            }
            if (static_cast<int>(t.size()) == cardCount) out.push_back(std::move(t));
        }
    }
    return out;
}

int countPairs(const RoundState& st, const Cards& ids, int cls) {
    return static_cast<int>(listPairs(cardsOfClass(st, ids, cls)).size());
}

// Each round removes the tractor it found, so the loop ends. Pairs of 3, 4, 5 and 6 count as two
// tractors of four cards, though they hold three overlapping windows.
int countTractors(const RoundState& st, const Cards& ids, int cls, int cardCount) {
    Cards pool = cardsOfClass(st, ids, cls);
    int count = 0;
    for (;;) {
        const std::vector<Cards> found = listTractors(st, pool, cardCount);
        if (found.empty()) return count;
        removeCards(pool, found.front());
        ++count;
    }
}

ThrowShape throwShape(const PlayUnit& thrown) {
    ThrowShape shape;
    for (const PlayUnit& p : thrown.parts) {
        if (p.kind == Tractor) {
            ++shape.tractors[p.count];
            // A four-card tractor thrown with a separate pair asks for one tractor of four and
            // three pairs in all.
            shape.pairs += p.count / 2;
        } else if (p.kind == Pair) {
            ++shape.pairs;
        }
    }
    return shape;
}

std::map<int, int> countTractorsByLength(const RoundState& st, const Cards& ids, int cls,
                                         const std::map<int, int>& wanted) {
    Cards pool = cardsOfClass(st, ids, cls);
    std::map<int, int> found;
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        int n = 0;
        while (n < it->second) {
            const std::vector<Cards> windows = listTractors(st, pool, it->first);
            if (windows.empty()) break;
            removeCards(pool, windows.front());
            ++n;
        }
        // The entry is stored even when nothing was found, because followsThrow looks up each
        // wanted length with at(), which throws on a missing key.
        found[it->first] = n;
    }
    return found;
}

// Matches by card id, so the second copy of a face stays. The two arguments must be different
// objects, as the list being compacted is read against the other.
void removeCards(Cards& ids, const Cards& toRemove) {
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](CardId id) { return handHolds(toRemove, id); }),
              ids.end());
}

// Splits cards of one class greedily: longest tractors, then pairs, then singles. The output
// arguments are written only on success.
bool decomposeThrow(const RoundState& st, const Cards& ids, int& suitClassOut, std::vector<PlayUnit>& units) {
    if (ids.empty() || !allDistinct(ids)) return false;
    int cls = kTrumpClass;
    if (!std::all_of(ids.begin(), ids.end(), [&](CardId id) { return isTrump(st, id); })) {
        cls = suitOf(ids.front());
        for (CardId id : ids)
            if (isTrump(st, id) || suitOf(id) != cls) return false;
    }
    Cards pool = ids;
    std::vector<PlayUnit> out;
    // The first length tried is the card count rounded down to even, so seven cards start at six.
    for (int n = static_cast<int>(ids.size()) / 2 * 2; n >= 4; n -= 2) {
        for (;;) {
            const std::vector<Cards> found = listTractors(st, pool, n);
            if (found.empty()) break;
            PlayUnit u = analyzePlay(st, found.front());
            // Leaving the loop matters here: the pool has not shrunk, so searching again would
            // find the same cards forever.
            if (u.kind != Tractor || u.suitClass != cls) break;
            removeCards(pool, u.cards);
            out.push_back(std::move(u));
        }
    }
    for (;;) {
        const std::vector<Cards> found = listPairs(pool);
        if (found.empty()) break;
        PlayUnit u = analyzePlay(st, found.front());
        if (u.kind != Pair || u.suitClass != cls) break;
        removeCards(pool, u.cards);
        out.push_back(std::move(u));
    }
    for (CardId id : pool) {
        PlayUnit u = analyzePlay(st, {id});
        if (u.kind == None || u.suitClass != cls) return false;
        out.push_back(std::move(u));
    }
    suitClassOut = cls;
    units = std::move(out);
    return true;
}

LeadInfo analyzeLead(const RoundState& st, int seat, const Cards& ids) {
    LeadInfo info;
    PlayUnit single = analyzePlay(st, ids);
    if (single.kind != None) {
        info.unit = std::move(single);
        return info;
    }
    int cls = -1;
    std::vector<PlayUnit> units;
    if (!decomposeThrow(st, ids, cls, units) || units.size() < 2) return info;
    info.isThrow = true;
    info.throwSuitClass = cls;
    info.units = std::move(units);
    info.cardCount = static_cast<int>(ids.size());
    for (std::size_t i = 0; i < info.units.size(); ++i) {
        const PlayUnit& thrown = info.units[i];
        for (int s = 0; s < kSeats; ++s) {
            if (s == seat) continue;
            // Only cards of the thrown class count, so trumps in another hand do not block a throw
            // in a plain suit.
            const Cards held = cardsOfClass(st, st.hands[static_cast<std::size_t>(s)], cls);
            if (held.empty()) continue;
            std::vector<Cards> candidates;
            if (thrown.kind == Single) {
                for (CardId id : held) candidates.push_back({id});
            } else if (thrown.kind == Pair) {
                candidates = listPairs(held);
            } else {
                candidates = listTractors(st, held, thrown.count);
            }
            bool blocked = false;
            for (const Cards& c : candidates) {
                const PlayUnit u = analyzePlay(st, c);
                // Power must be strictly higher. A thrown 5-6 tractor is blocked by a hand with
                // pairs of 7, 8 and 9, since its 7-8 window has the same length and power 8.
                if (u.kind == thrown.kind && u.count == thrown.count && u.suitClass == thrown.suitClass &&
                    u.power > thrown.power) {
                    info.blockers.push_back({s, static_cast<int>(i), c});
                    blocked = true;
                    break;
                }
            }
            // One blocker per unit is enough, so later seats that could also beat it are not
            // listed.
            if (blocked) break;
        }
    }
    info.throwOk = info.blockers.empty();
    return info;
}

}  // namespace tractor
