// The computer seats: they always take a win, always declare a kong after a
// draw when they can, claim kongs always and pungs and chows by chance, and
// discard the tile that scores highest by copies, neighbours and the waits the
// remaining hand would have.
#include <array>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

// Kinds 0..33 held fewer than four times that would complete the tiles.
std::vector<int> kindsCompleting(std::vector<int> concealed, const std::vector<Meld>& declared) {
    std::vector<int> out;
    const std::vector<int> counts = tileHistogram(concealed);
    concealed.push_back(kNoTile);
    for (int k = 0; k < kKinds; ++k) {
        if (counts[static_cast<std::size_t>(k)] >= 4) continue;
        concealed.back() = k;
        if (hasAnyReading(concealed, declared)) out.push_back(k);
    }
    return out;
}

int discardScore(const std::vector<int>& hand, const std::vector<int>& counts, const std::vector<Meld>& declared,
                 int tile) {
    std::vector<int> rest;
    rest.reserve(hand.size());
    bool skipped = false;
    for (int t : hand) {
        if (t == tile && !skipped) {
            skipped = true;
            continue;
        }
        rest.push_back(t);
    }
    int waits = 0;
    if (rest.size() % 3 == 1) {
        std::vector<int> concealed;
        for (int t : rest)
            if (!isFlower(t)) concealed.push_back(t);
        waits = static_cast<int>(kindsCompleting(std::move(concealed), declared).size());
    }
    if (isFlower(tile)) return 100 + 20 * waits;
    auto held = [&](int t) { return t >= 0 && t < kKinds && counts[static_cast<std::size_t>(t)] > 0; };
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
    if (seat < 0 || seat >= kSeats) return kNoTile;
    const std::vector<int>& hand = state.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return kNoTile;
    const std::vector<int> counts = tileHistogram(hand);
    const std::vector<Meld>& declared = state.melds[static_cast<std::size_t>(seat)];
    // A tile held twice scores the same twice: score each kind once.
    std::array<int, kTileIds> score{};
    std::array<bool, kTileIds> scored{};
    int best = -1000000000;
    int choice = kNoTile;
    for (int t : hand) {
        if (t < 0 || t >= kTileIds) continue;
        const auto i = static_cast<std::size_t>(t);
        if (!scored[i]) {
            score[i] = discardScore(hand, counts, declared, t);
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
    if (seat < 0 || seat >= kSeats) return {};
    return kindsCompleting(concealedWithoutFlowers(state, seat), state.melds[static_cast<std::size_t>(seat)]);
}

AiClaim aiClaimDecision(TableState& state, int, const ClaimOptions& options) {
    return claimByChances(state, tableDescription().aiChances, options);
}

KongChoice aiKongChoice(const TableState& state, int seat) { return firstKong(state, seat); }

}  // namespace mahjong::gb
