// The computer seats: they always take a win, always declare a kong after a
// draw when they can, claim kongs always and pungs and chows by chance, and
// discard the tile that scores highest by copies, neighbours and the waits the
// remaining hand would have.
#include <algorithm>
#include <array>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

// Quick tests of what one more tile could complete, so that the full shape
// checks run only where they can succeed. Each test is a necessary condition:
// it never rules out a kind that would complete a reading.
class OneTileAway {
public:
    OneTileAway(const std::vector<int>& counts, int tileCount, int meldCount) : counts_(counts) {
        for (int k = 0; k < 27; ++k) suitTotal_[static_cast<std::size_t>(k / 9)] += at(k);
        specialsPossible_ = meldCount == 0 && tileCount + 1 == 14 && anySpecialReachable();
    }

    // A standard reading needs the kind next to held tiles (held itself, or
    // a held tile of its suit within two ranks), and without the pair every
    // suit a multiple of three tiles and every honour 0 or 3 copies.
    bool standardPossible(int kind) const {
        if (!touchesHeld(kind)) return false;
        int pairGroups = 0;
        for (int suit = 0; suit < 3; ++suit) {
            const int r = (suitTotal_[static_cast<std::size_t>(suit)] + (kind < 27 && kind / 9 == suit)) % 3;
            if (r == 1) return false;
            pairGroups += r == 2;
        }
        for (int h = 27; h < kKinds; ++h) {
            const int n = at(h) + (kind == h);
            if (n == 1 || n == 4) return false;
            pairGroups += n == 2;
        }
        return pairGroups == 1;
    }

    bool specialPossible() const { return specialsPossible_; }

private:
    int at(int kind) const { return counts_[static_cast<std::size_t>(kind)]; }

    bool touchesHeld(int kind) const {
        if (at(kind) > 0) return true;
        if (!isSuited(kind)) return false;
        for (int t = kind - 2; t <= kind + 2; ++t)
            if (t >= 0 && t / 9 == kind / 9 && at(t) > 0) return true;
        return false;
    }

    // Seven pairs: one kind short of its pair. Thirteen orphans: nothing but
    // terminals and honours. The knitted shapes: no honour doubled and each
    // suit's tiles single and in one row, or (knitted straight) two suits
    // already holding a whole row.
    bool anySpecialReachable() const {
        int odd = 0;
        bool orphans = true, knitted = true;
        for (int k = 0; k < kKinds; ++k) {
            const int n = at(k);
            odd += n % 2;
            if (n > 0 && !isTerminalOrHonor(k)) orphans = false;
            if (n > 1) knitted = false;
        }
        int suitsWithRow = 0;
        for (int suit = 0; suit < 3; ++suit) {
            int row = -1;
            bool anyRow = false;
            for (int r = 0; r < 9; ++r) {
                if (at(suit * 9 + r) == 0) continue;
                if (row >= 0 && row != r % 3) knitted = false;
                row = r % 3;
            }
            for (int first = 0; first < 3; ++first)
                anyRow = anyRow || (at(suit * 9 + first) > 0 && at(suit * 9 + first + 3) > 0 && at(suit * 9 + first + 6) > 0);
            suitsWithRow += anyRow;
        }
        return odd == 1 || orphans || knitted || suitsWithRow >= 2;
    }

    const std::vector<int>& counts_;
    std::array<int, 3> suitTotal_{};
    bool specialsPossible_ = false;
};

// Kinds 0..33 held fewer than four times that would complete concealed
// tiles of these counts (flowers left out) beside the declared melds.
std::vector<int> kindsCompleting(std::vector<int> counts, int tileCount, int meldCount) {
    std::vector<int> out;
    const std::vector<int> base = counts;
    const OneTileAway away(base, tileCount, meldCount);
    for (int k = 0; k < kKinds; ++k) {
        auto& c = counts[static_cast<std::size_t>(k)];
        if (c >= 4) continue;
        const bool standard = meldCount <= 4 && away.standardPossible(k);
        if (!standard && !away.specialPossible()) continue;
        ++c;
        if ((standard && hasAnySplit(counts, 4 - meldCount)) ||
            (away.specialPossible() && hasSpecialReading(counts, tileCount + 1, meldCount)))
            out.push_back(k);
        --c;
    }
    return out;
}

// The hand's counts and size are those of the whole hand, flowers included
// in the size but never in the counts.
int discardScore(const std::vector<int>& counts, int handSize, int flowersHeld, int meldCount, int tile) {
    int waits = 0;
    if ((handSize - 1) % 3 == 1) {
        std::vector<int> rest = counts;
        if (!isFlower(tile)) --rest[static_cast<std::size_t>(tile)];
        const int concealed = handSize - 1 - (isFlower(tile) ? flowersHeld - 1 : flowersHeld);
        waits = static_cast<int>(kindsCompleting(std::move(rest), concealed, meldCount).size());
    }
    if (isFlower(tile)) return 100 + 20 * waits;
    auto held = [&](int t) { return isKind(t) && counts[static_cast<std::size_t>(t)] > 0; };
    int score = 6 * counts[static_cast<std::size_t>(tile)];
    if (isSuited(tile)) {
        const int r = tileRank(tile);
        if (r > 1 && held(tile - 1)) score += 4;
        if (r > 2 && held(tile - 2)) score += 2;
        if (r < 9 && held(tile + 1)) score += 4;
        if (r < 8 && held(tile + 2)) score += 2;
        if (r == 1 || r == 9) score -= 2;
    } else {
        score -= 2;
    }
    return score + 20 * waits;
}

}  // namespace

int chooseAiDiscard(const TableState& state, int seat) {
    if (!isSeat(seat)) return kNoTile;
    const std::vector<int>& hand = state.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return kNoTile;
    const std::vector<int> counts = tileHistogram(hand);
    const int handSize = static_cast<int>(hand.size());
    const int flowersHeld = static_cast<int>(std::count_if(hand.begin(), hand.end(), isFlower));
    const int meldCount = static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size());
    // A tile held twice scores the same twice: score each kind once.
    std::array<int, kTileIds> score{};
    std::array<bool, kTileIds> scored{};
    int best = -1000000000;
    int choice = kNoTile;
    for (int t : hand) {
        if (t < 0 || t >= kTileIds) continue;
        const auto i = static_cast<std::size_t>(t);
        if (!scored[i]) {
            score[i] = discardScore(counts, handSize, flowersHeld, meldCount, t);
            scored[i] = true;
        }
        if (score[i] > best) {
            best = score[i];
            choice = t;
        }
    }
    return choice >= 0 ? choice : hand.front();
}

std::vector<int> shapeWaits(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    const std::vector<int> concealed = concealedWithoutFlowers(state, seat);
    return kindsCompleting(tileHistogram(concealed), static_cast<int>(concealed.size()),
                           static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size()));
}

AiClaim aiClaimDecision(TableState& state, int, const ClaimOptions& options) {
    return claimByChances(state, tableDescription().aiChances, options);
}

KongChoice aiKongChoice(const TableState& state, int seat) { return firstKong(state, seat); }

}  // namespace mahjong::gb
