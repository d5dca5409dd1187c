/*
 * Picks cards for a seat from its hand and the combination on the table, keeping no state between
 * calls. A leading seat plays one group of the split hand. A following seat collects candidates
 * shaped like the table's combination, adds bombs when allowed, and takes the cheapest. Every
 * candidate passes through addCandidate, so the helpers may offer sets that turn out too weak. The
 * split also feeds the bidding strength, where fewer groups count as a better hand.
 */
#include "games/cards/doudizhu/doudizhu_ai.h"

#include <map>

#include "games/cards/card_table.h"
#include "games/cards/climbing_core.h"

namespace doudizhu {
namespace {

// Rank -> the hand's cards of that rank, in hand order; ranks ascending.
using RankMap = cards::RankGroups;

RankMap rankMap(const std::vector<int>& hand) { return cards::cardsByRank(hand); }

std::vector<int> firstOf(const std::vector<int>& ids, size_t n) {
    return std::vector<int>(ids.begin(), ids.begin() + static_cast<long>(std::min(n, ids.size())));
}

// `above` limits only the fours: 0 lets every four through, a bomb's rank only the higher ones.
// The rocket, one card of rank 16 with one of rank 17, is tried whatever `above` is.
void addBombs(std::vector<Candidate>& out, const ComboInfo* current, const RankMap& m, int above) {
    for (const auto& [rank, ids] : m)
        if (ids.size() == 4 && rank > above) addCandidate(out, current, ids);
    const auto small = m.find(16);
    const auto big = m.find(17);
    if (small != m.end() && big != m.end()) addCandidate(out, current, {small->second[0], big->second[0]});
}

void addRuns(std::vector<Candidate>& out, const ComboInfo& current, const RankMap& m, size_t width) {
    if (current.length <= 0) return;
    cards::RankHistogram histogram;
    for (const auto& [rank, ids] : m) histogram[rank] = static_cast<int>(ids.size());
    for (const std::vector<int>& window :
         cards::runWindows(histogram, static_cast<int>(width), current.length, kMaxStraightRank)) {
        // A run has to start higher than the one on the table. With ranks 3 to 9 in hand against
        // five singles from 4, the windows start at 3, 4 and 5, and only 5 to 9 is tried.
        if (window.front() <= current.rank) continue;
        std::vector<int> tried;
        for (int rank : window) {
            const std::vector<int> some = firstOf(m.at(rank), width);
            tried.insert(tried.end(), some.begin(), some.end());
        }
        addCandidate(out, &current, tried);
    }
}

void addTriplesWithKicker(std::vector<Candidate>& out, const ComboInfo& current, const RankMap& m,
                          size_t kickerSize) {
    for (const auto& [rank, ids] : m) {
        if (ids.size() < 3) continue;
        for (const auto& [other, kick] : m) {
            // The kicker must come from another rank, and is taken even when that breaks up a
            // larger group there. The triple's own rank is not compared here; addCandidate drops
            // those that do not beat the table.
            if (other == rank || kick.size() < kickerSize) continue;
            std::vector<int> tried = firstOf(ids, 3);
            const std::vector<int> k = firstOf(kick, kickerSize);
            tried.insert(tried.end(), k.begin(), k.end());
            addCandidate(out, &current, tried);
            break;  // the lowest kicker only
        }
    }
}

}  // namespace

std::vector<HandGroup> splitHand(const std::vector<int>& hand) {
    const RankMap m = rankMap(hand);
    std::vector<HandGroup> groups;
    std::map<int, size_t> used;
    for (const std::vector<int>& run : cards::runsOf(cards::rankHistogram(hand), 1, kMaxStraightRank)) {
        if (run.size() < 5) continue;
        HandGroup g{Straight, run.front(), {}};
        for (int rank : run) {
            g.cards.push_back(m.at(rank).front());
            used[rank] = 1;
        }
        groups.push_back(std::move(g));
    }
    for (const auto& [rank, ids] : m) {
        // A run took the first card of each of its ranks, so the rest starts at index 1 there. For
        // 3 4 5 6 7 7 7 the straight uses one 7 and the other two become a pair.
        const size_t from = used.count(rank) ? used[rank] : 0;
        const size_t left = ids.size() - from;
        if (left == 0) continue;
        const int type = left >= 4 ? Bomb : left == 3 ? Triple : left == 2 ? Pair : Single;
        const size_t take = std::min<size_t>(left, 4);
        groups.push_back({type, rank,
                          std::vector<int>(ids.begin() + static_cast<long>(from),
                                           ids.begin() + static_cast<long>(from + take))});
    }
    return groups;
}

int bidStrength(const std::vector<int>& hand) {
    const RankMap m = rankMap(hand);
    const int ace = cards::rankFromText("A");
    int score = 0;
    // Points go by rank, not by card: two cards of rank 15 add 3 once, while four of them add 8 +
    // 3 = 11. With ranks 15, 16 and 17 present, no fours, no ace and six groups, the score is 3 +
    // 4 + 6 + 4 = 17.
    for (const auto& [rank, ids] : m) {
        if (ids.size() == 4) score += 8;
        if (rank == 17) score += 6;
        if (rank == 16) score += 4;
        if (rank == 15) score += 3;
        if (rank == ace) score += 1;
    }
    const size_t groups = splitHand(hand).size();
    if (groups <= 6)
        score += 4;
    else if (groups <= 8)
        score += 2;
    return score;
}

void addCandidate(std::vector<Candidate>& out, const ComboInfo* current, const std::vector<int>& tried) {
    ComboInfo info = analyzeCombo(tried);
    if (info.type == None) return;
    if (current && current->type != None && !beats(info, *current)) return;
    out.push_back({info.type, info.rank, info.length, std::move(info.cards), tried});
}

std::vector<int> aiChoosePlay(const std::vector<int>& hand, const ComboInfo* current, bool allowBombs) {
    const RankMap m = rankMap(hand);
    if (!current || current->type == None) {
        const std::vector<HandGroup> groups = splitHand(hand);
        const HandGroup* best = nullptr;
        int bestKey = 0;
        for (const HandGroup& g : groups) {
            // The lowest group leads, and the 1000 keeps bombs back until nothing else is left. On
            // equal keys the earlier group stays: 3 3 4 5 6 7 splits into a straight from 3 and a
            // single 3, both with key 3, and the straight is led.
            const int key = g.rank + (isBombType(g.type) ? 1000 : 0);
            if (!best || key < bestKey) {
                best = &g;
                bestKey = key;
            }
        }
        return best ? best->cards : std::vector<int>{};
    }

    std::vector<Candidate> found;
    const ComboInfo& cur = *current;
    switch (cur.type) {
    case Single:
    case Pair:
    case Triple: {
        // Relies on the values of Single, Pair and Triple being their card counts.
        const size_t width = static_cast<size_t>(cur.type);  // 1, 2 or 3 cards
        for (const auto& [rank, ids] : m)
            if (ids.size() >= width) addCandidate(found, current, firstOf(ids, width));
        break;
    }
    case TripleWithSingle:
        addTriplesWithKicker(found, cur, m, 1);
        break;
    case TripleWithPair:
        addTriplesWithKicker(found, cur, m, 2);
        break;
    case Straight:
        addRuns(found, cur, m, 1);
        break;
    case PairStraight:
        addRuns(found, cur, m, 2);
        break;
    case Bomb:
        // A bomb is answered with a higher one even when allowBombs is false.
        addBombs(found, current, m, cur.rank);
        break;
    case Rocket:
        return {};
    default:
        break;  // airplanes and four-with-two: only a bomb answers
    }
    if (allowBombs) addBombs(found, current, m, 0);

    const Candidate* best = nullptr;
    for (const Candidate& c : found) {
        // Within a type the lowest rank wins, and a plain candidate displaces a bomb but never the
        // reverse. Between other types the one found first stays.
        if (!best || (c.type == best->type && c.rank < best->rank) ||
            (isBombType(best->type) && !isBombType(c.type)))
            best = &c;
    }
    return best ? best->tried : std::vector<int>{};
}

}  // namespace doudizhu
