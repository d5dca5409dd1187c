// The computer seats: they always take a win, always declare a kong after a
// draw when they can, claim kongs always and pungs and chows by chance, and
// discard the tile that scores highest by copies, neighbours and the waits the
// remaining hand would have.
#include <algorithm>
#include <array>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

// Whether a kind shares a pung, pair or chow with the held tiles: held
// itself, or a held tile of its suit within two ranks. Any other kind can
// complete only a special shape.
bool touchesHeld(const std::vector<int>& counts, int kind) {
    if (counts[static_cast<std::size_t>(kind)] > 0) return true;
    if (!isSuited(kind)) return false;
    for (int t = kind - 2; t <= kind + 2; ++t)
        if (t >= 0 && t / 9 == kind / 9 && counts[static_cast<std::size_t>(t)] > 0) return true;
    return false;
}

// Kinds 0..33 held fewer than four times that would complete concealed
// tiles of these counts (flowers left out) beside the declared melds.
std::vector<int> kindsCompleting(std::vector<int> counts, int tileCount, int meldCount) {
    std::vector<int> out;
    for (int k = 0; k < kKinds; ++k) {
        auto& c = counts[static_cast<std::size_t>(k)];
        if (c >= 4) continue;
        const bool standard = meldCount <= 4 && touchesHeld(counts, k);
        ++c;
        if ((standard && hasAnySplit(counts, 4 - meldCount)) || hasSpecialReading(counts, tileCount + 1, meldCount))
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
    if (seat < 0 || seat >= kSeats) return {};
    const std::vector<int> concealed = concealedWithoutFlowers(state, seat);
    return kindsCompleting(tileHistogram(concealed), static_cast<int>(concealed.size()),
                           static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size()));
}

AiClaim aiClaimDecision(TableState& state, int, const ClaimOptions& options) {
    return claimByChances(state, tableDescription().aiChances, options);
}

KongChoice aiKongChoice(const TableState& state, int seat) { return firstKong(state, seat); }

}  // namespace mahjong::gb
