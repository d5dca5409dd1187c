/*
 * Builds, orders and names playing cards identified by small integer ids. The two deck builders
 * fill a vector with consecutive ids and permute it with a generator seeded from their argument,
 * so a nonzero seed repeats its deck. The sort compares suits first and falls back on a private
 * rank key.
 */
#include "games/cards/card_utils.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>
#include <random>

namespace cards {
namespace {

// Ace high, two low within a suit; unsuited ids share the lowest key.
int suitRankKey(CardId id) {
    // Three to king map to 1..11, between the two at 0 and the ace at 12.
    if (id > 51) return 0;
    const int rank = rankOf(id);
    if (rank == 14) return 12;
    if (rank == 15) return 0;
    return rank - 2;
}

}  // namespace

std::uint32_t freshSeed() {
    std::random_device device;
    const auto calendar = static_cast<std::uint64_t>(std::time(nullptr));
    const auto mono = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count());
    // The low 32 bits of the nanosecond count wrap about every 4.3 seconds; the seconds value
    // tells such moments apart.
    return static_cast<std::uint32_t>(device()) ^ static_cast<std::uint32_t>(calendar) ^
           static_cast<std::uint32_t>(mono);
}

void sortBySuitThenRank(std::vector<CardId>& ids) {
    std::sort(ids.begin(), ids.end(), [](CardId a, CardId b) {
        const int sa = suitOf(a);
        const int sb = suitOf(b);
        if (sa != sb) return sa < sb;
        return suitRankKey(a) > suitRankKey(b);
    });
}

void shuffleFromEnd(std::vector<CardId>& deck, std::mt19937& gen) {
    for (int j = static_cast<int>(deck.size()) - 1; j >= 1; --j) {
        const std::uint32_t x = gen();
        // Keeping 24 bits puts unit in [0, 1), so k never exceeds j. With j = 51 and unit = 0.5, k
        // is 26.
        const double unit = static_cast<double>(x >> 8) * (1.0 / 16777216.0);
        const int k = static_cast<int>(unit * (j + 1));
        std::swap(deck[static_cast<size_t>(j)], deck[static_cast<size_t>(k)]);
    }
}

std::vector<CardId> shuffledDeck52(std::uint32_t seed) {
    std::vector<CardId> deck = orderedDeck52();
    if (seed == 0) seed = freshSeed();
    std::mt19937 gen(seed);
    shuffleFromEnd(deck, gen);
    return deck;
}

std::vector<CardId> orderedDeck52() {
    std::vector<CardId> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    return deck;
}

int faceValue52(CardId id) {
    // Within a suit the ids run three to king, ace, two: remainder 0 gives 3 and 10 gives 13.
    const int r = id % 13;
    if (r == 11) return 1;
    if (r == 12) return 2;
    return r + 3;
}

std::string cardGlyph52(CardId id) { return cardGlyphOrBack(id); }

std::string cardLabel52(CardId id) { return suitSymbol(id / 13) + rankText(id % 13 + 3); }

std::vector<CardId> shuffledDeck54(std::uint32_t seed) {
    std::vector<CardId> deck(54);
    std::iota(deck.begin(), deck.end(), 0);
    std::mt19937 gen(seed);
    for (std::uint32_t j = 54; j >= 2; --j) {
        // The remainder lies in 0..j-1, so a card may stay where it is.
        const std::uint32_t k = static_cast<std::uint32_t>(gen()) % j;
        std::swap(deck[j - 1], deck[k]);
    }
    return deck;
}

// Level 7 gives 6 / 7 + 1 = 1 and level 8 gives 7 / 7 + 1 = 2; zero and negative levels count as
// level 1.
int aiTierFromLevel(int level) { return std::min(4, (std::max(level, 1) - 1) / 7 + 1); }

bool lessBySortedIds(const std::vector<CardId>& a, const std::vector<CardId>& b) {
    // Copies are sorted, so the callers' lists keep their order.
    std::vector<CardId> x = a;
    std::vector<CardId> y = b;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

}  // namespace cards
