/*
 * Works on tile histograms with one count for each kind, where kinds 0..26 are three suits of nine
 * and 27..33 the honours. splitHand and hasAnySplit share one plan: check the total, let pairGroup
 * narrow down where the pair can lie, take each candidate pair out, then split the rest
 * recursively from its lowest kind. The first collects readings through splitMelds, the second
 * stops at the first success through anyMelds, so a change to the meld rules has to be made in
 * both. splitWaits tries tiles through hasAnySplit, and appendStandardReadings joins splitHand's
 * concealed melds with declared ones.
 */
#include "games/mahjong/common/hand_shapes.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "games/mahjong/common/tiles.h"

namespace mahjong {
namespace {

// Both ends of each suit (0 and 8, 9 and 17, 18 and 26), then the seven honours.
constexpr int kOrphanKinds[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

// Looks only at the two kinds above; the caller makes sure that `kind` itself is held. The rank
// limit keeps the run within its suit, since kinds 8 and 9 are neighbours by number but not by
// suit.
bool startsChow(const std::vector<int>& counts, int kind) {
    return isSuited(kind) && tileRank(kind) <= 7 && counts[static_cast<std::size_t>(kind + 1)] > 0 &&
           counts[static_cast<std::size_t>(kind + 2)] > 0;
}

int lowestHeld(const std::vector<int>& counts) {
    for (int k = 0; k < kKinds; ++k)
        if (counts[static_cast<std::size_t>(k)] != 0) return k;
    return -1;
}

using KindCounts = std::array<int, kKinds>;

// The counts go by plain pointer: hasAnySplit runs for every tile a waits
// search tries, in unoptimised test builds too.
int lowestHeldKind(const int* c) {
    for (int k = 0; k < kKinds; ++k)
        if (c[k] != 0) return k;
    return -1;
}

// The lowest kind left can only be in a pung of itself or at the bottom of a chow, so these two
// branches cover every split. Each branch puts its tiles back before returning, also on success,
// because hasAnySplit goes on using the same array.
bool anyMelds(int* c, int meldsNeeded) {
    const int k = lowestHeldKind(c);
    if (meldsNeeded == 0) return k < 0;
    if (k < 0) return false;
    if (c[k] >= 3) {
        c[k] -= 3;
        const bool found = anyMelds(c, meldsNeeded - 1);
        c[k] += 3;
        if (found) return true;
    }
    if (isSuited(k) && tileRank(k) <= 7 && c[k + 1] > 0 && c[k + 2] > 0) {
        --c[k], --c[k + 1], --c[k + 2];
        const bool found = anyMelds(c, meldsNeeded - 1);
        ++c[k], ++c[k + 1], ++c[k + 2];
        if (found) return true;
    }
    return false;
}

// Without its pair a reading leaves every suit a multiple of three tiles and
// every honour 0 or 3 copies, so the pair lies in the one group that breaks
// this: the suit 0..2, or the honour kind 27..33; -1 when no pair can fit.
// A cheap filter of pair candidates that never drops one leading to a reading.
int pairGroup(const KindCounts& counts) {
    const int* const c = counts.data();
    int group = -1;
    for (int suit = 0; suit < 3; ++suit) {
        int total = 0;
        for (int r = 0; r < 9; ++r) total += c[suit * 9 + r];
        if (total % 3 == 0) continue;
        // A remainder of 2 can only come from the pair, and only one group may have it. Suit
        // totals 5, 9 and 0 give group 0; totals 4, 4 and 6 give -1, as 4 leaves 1.
        if (total % 3 != 2 || group >= 0) return -1;
        group = suit;
    }
    for (int k = 27; k < kKinds; ++k) {
        const int n = c[k];
        // Honours form no runs, so one or four concealed copies can never be used up.
        if (n == 0 || n == 3) continue;
        if (n != 2 || group >= 0) return -1;
        group = k;
    }
    return group;
}

// The two ranges of group values, 0..2 and 27..33, do not overlap, so one int can hold either.
bool inPairGroup(int group, int kind) { return group >= 27 ? kind == group : (kind < 27 && kind / 9 == group); }

}  // namespace

bool isSevenPairs(const std::vector<int>& counts, int meldCount, int tileCount) {
    if (meldCount != 0 || tileCount != 14 || counts.size() < kKinds) return false;
    int pairs = 0;
    for (int k = 0; k < kKinds; ++k) {
        const int c = counts[static_cast<std::size_t>(k)];
        if (c % 2 != 0) return false;
        pairs += c / 2;
    }
    return pairs == 7;
}

bool isThirteenOrphans(const std::vector<int>& counts, int meldCount, int tileCount) {
    if (meldCount != 0 || tileCount != 14 || counts.size() < kKinds) return false;
    int doubled = 0;
    for (int k : kOrphanKinds) {
        const int c = counts[static_cast<std::size_t>(k)];
        if (c < 1) return false;
        if (c >= 2) ++doubled;
    }
    // Rules out a third copy and any tile outside the list: thirteen kinds with one of them held
    // three times pass the loop with doubled at 1, but sum to 15.
    const int sum = std::accumulate(counts.begin(), counts.begin() + kKinds, 0);
    return doubled == 1 && sum == 14;
}

bool hasPairAndMore(std::vector<int> counts) {
    if (counts.size() < kKinds) return false;
    for (int p = 0; p < kKinds; ++p) {
        const auto ps = static_cast<std::size_t>(p);
        if (counts[ps] < 2) continue;
        counts[ps] -= 2;
        bool more = false;
        for (int k = 0; k < kKinds && !more; ++k) {
            const auto ks = static_cast<std::size_t>(k);
            // The tiles left after this pung or chow are not looked at, so on more than five tiles
            // a true result does not mean that the whole hand splits.
            more = counts[ks] >= 3 || (counts[ks] > 0 && startsChow(counts, k));
        }
        counts[ps] += 2;
        if (more) return true;
    }
    return false;
}

// `counts` and `melds` are working state shared by the whole recursion: each branch undoes its own
// change, and a finished reading gets a copy of `melds`. Three each of kinds 0, 1 and 2 with three
// melds needed give two readings, three pungs and then three chows.
void splitMelds(std::vector<int>& counts, int meldsNeeded, int pairTile, std::vector<MeldShape>& melds,
                std::vector<MeldSplit>& out) {
    if (meldsNeeded == 0) {
        if (lowestHeld(counts) < 0) out.push_back(MeldSplit{pairTile, melds});
        return;
    }
    const int k = lowestHeld(counts);
    if (k < 0) return;
    const auto ks = static_cast<std::size_t>(k);
    if (counts[ks] >= 3) {
        counts[ks] -= 3;
        melds.push_back(MeldShape{false, false, k, {k, k, k}});
        splitMelds(counts, meldsNeeded - 1, pairTile, melds, out);
        melds.pop_back();
        counts[ks] += 3;
    }
    // Tried even when the pung branch ran. With four of kind 0 and one each of 1 and 2, both
    // branches succeed and `out` receives the same two melds in either order.
    if (startsChow(counts, k)) {
        --counts[ks], --counts[ks + 1], --counts[ks + 2];
        melds.push_back(MeldShape{true, false, k, {k, k + 1, k + 2}});
        splitMelds(counts, meldsNeeded - 1, pairTile, melds, out);
        melds.pop_back();
        ++counts[ks], ++counts[ks + 1], ++counts[ks + 2];
    }
}

std::vector<MeldSplit> splitHand(std::vector<int> counts, int meldsNeeded) {
    std::vector<MeldSplit> out;
    if (meldsNeeded < 0 || counts.size() < kKinds) return out;
    // Four melds need 14 tiles; declared melds are not part of the histogram, so each one lowers
    // `meldsNeeded` by one and the total by three.
    if (std::accumulate(counts.begin(), counts.begin() + kKinds, 0) != 3 * meldsNeeded + 2) return out;
    std::vector<MeldShape> melds;
    KindCounts all{};
    std::copy(counts.begin(), counts.begin() + kKinds, all.begin());
    const int group = pairGroup(all);
    if (group < 0) return out;
    for (int p = 0; p < kKinds; ++p) {
        const auto ps = static_cast<std::size_t>(p);
        if (counts[ps] < 2 || !inPairGroup(group, p)) continue;
        counts[ps] -= 2;
        splitMelds(counts, meldsNeeded, p, melds, out);
        counts[ps] += 2;
    }
    return out;
}

bool hasAnySplit(const std::vector<int>& counts, int meldsNeeded) {
    if (meldsNeeded < 0 || counts.size() < kKinds) return false;
    KindCounts kinds{};
    std::copy(counts.begin(), counts.begin() + kKinds, kinds.begin());
    // anyMelds changes the counts in place, so it gets this local copy and the caller's histogram
    // stays as it was.
    int* const c = kinds.data();
    int total = 0;
    for (int k = 0; k < kKinds; ++k) total += c[k];
    if (total != 3 * meldsNeeded + 2) return false;  // no reading can use a different count
    const int group = pairGroup(kinds);
    if (group < 0) return false;
    for (int p = 0; p < kKinds; ++p) {
        if (c[p] < 2 || !inPairGroup(group, p)) continue;
        c[p] -= 2;
        const bool found = anyMelds(c, meldsNeeded);
        c[p] += 2;
        if (found) return true;
    }
    return false;
}

bool nearHeld(const std::vector<int>& counts, int tile) {
    // The isKind test comes first because tile + d can fall outside the histogram, for example -2
    // for tile 0.
    auto held = [&counts](int t) { return isKind(t) && counts[static_cast<std::size_t>(t)] > 0; };
    bool near = held(tile);
    for (int d = -2; !near && d <= 2; ++d)
        near = d != 0 && isSuited(tile) && isSuited(tile + d) && tileSuit(tile + d) == tileSuit(tile) && held(tile + d);
    return near;
}

std::vector<int> splitWaits(const std::vector<int>& concealed, int meldsNeeded) {
    std::vector<int> out;
    std::vector<int> counts = tileHistogram(concealed);
    for (int t = 0; t < kKinds; ++t) {
        if (!nearHeld(counts, t)) continue;
        // The split needs 3 * meldsNeeded + 2 tiles with this one included, so a `concealed` of
        // any size but 3 * meldsNeeded + 1 yields no waits. Only the shape is tested, not how many
        // copies of the kind are already held.
        ++counts[static_cast<std::size_t>(t)];
        if (hasAnySplit(counts, meldsNeeded)) out.push_back(t);
        --counts[static_cast<std::size_t>(t)];
    }
    return out;
}

void appendStandardReadings(std::vector<Decomposition>& out, const std::vector<int>& counts, int meldsNeeded,
                            const std::vector<MeldShape>& declared) {
    for (MeldSplit& split : splitHand(counts, meldsNeeded)) {
        Decomposition d;
        d.readingKind = kStandardReading;
        d.pairTile = split.pairTile;
        d.melds = std::move(split.melds);
        d.melds.insert(d.melds.end(), declared.begin(), declared.end());
        out.push_back(std::move(d));
    }
}

std::vector<MeldShape> meldShapes(const std::vector<Meld>& melds) {
    std::vector<MeldShape> out;
    out.reserve(melds.size());
    for (const Meld& m : melds) {
        MeldShape s;
        s.isChow = m.kind == kChow;
        // The three kong kinds fall together into one flag here; code that must tell a concealed
        // kong from an exposed one has to read the Meld, which has the same index as its shape.
        s.isKong = m.kind == kExposedKong || m.kind == kConcealedKong || m.kind == kAddedKong;
        s.tiles = m.tiles;
        s.firstTile = m.tiles.empty() ? 0 : m.tiles.front();
        out.push_back(std::move(s));
    }
    return out;
}

bool isKongShape(const MeldShape& shape) { return shape.isKong || shape.tiles.size() == 4; }

void addFan(std::vector<FanEntry>& fans, const std::string& key, int value) {
    fans.push_back(FanEntry{key, value, {}});
}

// Lines with the same key add up, as addFan never merges them. A result of 0 can mean that the key
// is absent or that its values sum to 0.
int fanValueOf(const std::vector<FanEntry>& fans, const std::string& key) {
    int sum = 0;
    for (const FanEntry& f : fans)
        if (f.key == key) sum += f.value;
    return sum;
}

}  // namespace mahjong
